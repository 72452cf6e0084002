// The component base's scale hand-down and the window's three containers.
#include "editor/QSRMainContainerComponent.h"

#include <gtest/gtest.h>

namespace
{
// Small component trees show how a scale travels: setScale writes it into children of the same
// base class and continues through them, while the root's own field stays as its owner left it.
// Later tests read pixels from snapshots to check the debug drawing, and compare the container's
// child bounds with sizes multiplied by the scale and rounded half to even. Everything runs
// without a window.
TEST (QSRComponentBase, HandsItsScaleDownOnlyThroughComponentsOfItsKind)
{
    juce::QSRComponentBase root, child, grandChild, hiddenBehindPlainComponent;
    juce::Component plain;
    root.addChildComponent (child);
    child.addChildComponent (grandChild);
    root.addChildComponent (plain);
    plain.addChildComponent (hiddenBehindPlainComponent);

    root.setScale (0.5f);

    EXPECT_EQ (root.scale, 1.0f); // its owner sets it
    EXPECT_EQ (child.scale, 0.5f);
    EXPECT_EQ (grandChild.scale, 0.5f);
    EXPECT_EQ (hiddenBehindPlainComponent.scale, 1.0f);
}

TEST (QSRComponentBase, LeavesAChildThatHasTheScaleAndEverythingBelowItAlone)
{
    juce::QSRComponentBase root, child, grandChild;
    root.addChildComponent (child);
    child.addChildComponent (grandChild);
    // The child already holds the scale about to be handed down, so the walk stops there and the
    // grandchild keeps its different 0.25.
    child.scale = 0.5f;
    grandChild.scale = 0.25f;

    root.setScale (0.5f);
    EXPECT_EQ (grandChild.scale, 0.25f);

    // NaN compares unequal even to itself, so the child never looks up to date and the value
    // reaches the grandchild.
    root.setScale (std::numeric_limits<float>::quiet_NaN()); // a NaN counts as a change
    EXPECT_TRUE (std::isnan (grandChild.scale));
}

TEST (QSRComponentBase, DrawsItsBackgroundOnlyInTheDebugFrameMode)
{
    juce::QSRComponentBase component;
    component.setBounds (0, 0, 10, 10);
    component.backgroundColour = juce::Colour (0xff008000);

    for (const auto debug : { false, true })
        for (const auto background : { false, true })
        {
            component.drawDebugFrame = debug;
            component.hasBackground = background;
            // The snapshot paints the component into an image at scale 1, so image pixels match
            // component coordinates: (5, 5) shows the fill and (0, 0) the frame.
            const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
            const auto drawn = debug && background;
            EXPECT_EQ (image.getPixelAt (5, 5), drawn ? juce::Colour (0xff008000) : juce::Colours::transparentBlack);
            EXPECT_EQ (image.getPixelAt (0, 0), drawn ? juce::Colour (0xffffff00) : juce::Colours::transparentBlack);
        }
}

int roundedHalf (float value) { return roundHalfToEven (value); }

TEST (RoundHalfToEven, SendsAnExactHalfToTheEvenNeighbour)
{
    // Rounding halves upwards would turn 0.5 into 1 and 2.5 into 3; here they become 0 and 2. The
    // values 44.8, 807.8 and 852.6 are 64, 1154 and 1218 times 0.7, which the layout cases below
    // use.
    const std::pair<float, int> cases[] = { { 0.5f, 0 }, { 1.5f, 2 }, { 2.5f, 2 }, { 44.8f, 45 }, { 807.8f, 808 },
                                            { 852.6f, 853 }, { 2.49f, 2 }, { -0.5f, 0 }, { -1.5f, -2 }, { -2.5f, -2 } };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ (roundedHalf (value), expected) << value;
}

struct LayoutCase
{
    float scale;
    juce::Rectangle<int> header, view, bottomBar;
};

void PrintTo (const LayoutCase& c, std::ostream* os) { *os << "scale " << c.scale; }

class MainContainerLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P (MainContainerLayout, PlacesHeaderViewAndBottomBarFromTheSizesTimesTheScale)
{
    QSRMainContainerComponent container;
    // The sizes and the scale are plain fields and must be set before the layout runs. The
    // container's bounds stay at full size in each case, so smaller children come from the scale
    // alone.
    container.viewSize = { 1200, 1154 };
    container.headerSize = { 1100, 64 }; // its width is not used
    container.scale = GetParam().scale;
    container.setBounds (0, 0, 1200, 1218);
    container.resized();

    EXPECT_EQ (container.header.getBounds(), GetParam().header);
    EXPECT_EQ (container.view.getBounds(), GetParam().view);
    EXPECT_EQ (container.bottomBar.getBounds(), GetParam().bottomBar);
    EXPECT_TRUE (container.header.isVisible());
    EXPECT_TRUE (container.view.isVisible());
    EXPECT_FALSE (container.bottomBar.isVisible());
    EXPECT_TRUE (container.view.isOpaque());
    EXPECT_TRUE (container.isOpaque());
}

// At 0.7 the header is 840 wide and 44.8, so 45, high. The view starts at 45 and is 807.8, so 808,
// high, and the empty bottom bar sits at 853. The width 840 is 1200 x 0.7, taken from the view
// size.
INSTANTIATE_TEST_SUITE_P (Scales, MainContainerLayout, ::testing::Values (
    LayoutCase { 1.0f, { 0, 0, 1200, 64 }, { 0, 64, 1200, 1154 }, { 0, 1218, 0, 0 } },
    LayoutCase { 0.7f, { 0, 0, 840, 45 }, { 0, 45, 840, 808 }, { 0, 853, 0, 0 } },
    LayoutCase { 0.5f, { 0, 0, 600, 32 }, { 0, 32, 600, 577 }, { 0, 609, 0, 0 } }),
    [] (const auto& info) { return "Scale" + std::to_string ((int) (info.param.scale * 10.0f)); });

TEST (ViewContainer, GivesItsWholeAreaToChildrenOfTheFramesKindOnly)
{
    QSRViewContainerComponent view;
    juce::QSRComponentBase framed;
    juce::Component plain;
    // The plain child gets distinctive bounds beforehand, so a layout that touched it would show.
    plain.setBounds (1, 2, 3, 4);
    view.addChildComponent (framed);
    view.addChildComponent (plain);

    // Resizing triggers the layout, so both children must be added before this call.
    view.setBounds (0, 0, 300, 200);

    EXPECT_EQ (framed.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    EXPECT_EQ (plain.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
}
} // namespace
