// The frame's image, text and arrow buttons.
#include "editor/QSRArrowButton.h"
#include "editor/QSRImageButton.h"
#include "editor/QSRTextButton.h"
#include "tests/editor/EditorTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Checks the image, text and arrow buttons without a window or real mouse input. Handlers such as
// hitTest, mouseMove and clicked are called directly, and painted results are read as pixels from
// a snapshot. Tables drive the hit-area and font-height tests, while the hover tests take one
// button through a sequence in which each step relies on the state left by the one before.
// RecordingHelp stands in for the help manager and keeps what it was asked to show.
struct HitCase
{
    const char* name;
    juce::QSRImageButton::Margins margins;
    int x, y;
    bool hits;
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of its raw bytes.
void PrintTo (const HitCase& c, std::ostream* os) { *os << c.name; }

class ImageButtonHitMargins : public ::testing::TestWithParam<HitCase>
{};

TEST_P (ImageButtonHitMargins, HitStrictlyInsideTheMarginArea)
{
    juce::QSRImageButton button;
    button.setBounds (0, 0, 40, 20);
    button.useHitMargins = true;
    button.hitMargins = GetParam().margins;
    EXPECT_EQ (button.hitTest (GetParam().x, GetParam().y), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          ImageButtonHitMargins,
                          ::testing::Values (HitCase { "LeftBorder", {}, 0, 10, false },
                                             HitCase { "TopBorder", {}, 20, 0, false },
                                             HitCase { "JustInside", {}, 1, 1, true },
                                             HitCase { "LastInside", {}, 39, 19, true },
                                             HitCase { "RightEdge", {}, 40, 10, false },
                                             HitCase { "BottomEdge", {}, 20, 20, false },
                                             HitCase { "InsideALeftMargin", { 5, 0, 0, 0 }, 5, 10, false },
                                             HitCase { "PastALeftMargin", { 5, 0, 0, 0 }, 6, 10, true },
                                             HitCase { "OutsideTheBoundsWithinAGrownRightMargin", { 0, 0, 4, 0 }, 43, 10, true },
                                             HitCase { "AtAGrownRightMargin", { 0, 0, 4, 0 }, 44, 10, false },
                                             HitCase { "AboveANegativeTopMargin", { 0, -3, 0, 0 }, 20, -2, true }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (ImageButton, WithoutMarginsTestsThroughItsImage)
{
    juce::QSRImageButton button;
    juce::Image image (juce::Image::ARGB, 40, 20, true);
    image.clear ({ 0, 0, 20, 20 }, juce::Colours::white); // left half opaque, right half transparent
    // The final 0.5 is the alpha a pixel must reach to count as a hit. The first argument sizes
    // the button to its 40 by 20 image, which is why no bounds are set here.
    button.setImages (true, true, true, image, 1.0f, {}, image, 1.0f, {}, image, 1.0f, {}, 0.5f);
    EXPECT_TRUE (button.hitTest (5, 10));
    EXPECT_FALSE (button.hitTest (30, 10));
}

class RecordingHelp : public juce::ContextualHelpManager
{
public:
    void showContextualHelp (juce::Component& component, const juce::String& text) override
    {
        asked.push_back ({ &component, text });
    }

    // The component pointers are not owned and serve only for comparing addresses.
    std::vector<std::pair<juce::Component*, juce::String>> asked;
};

TEST (ImageButton, AsksItsHelpManagerForItsHintOnMouseMove)
{
    juce::QSRImageButton button;
    button.setBounds (0, 0, 40, 20);
    RecordingHelp help;

    const auto move = [&] { button.mouseMove (vh::test::mouseEventAt (button, { 5.0f, 5.0f })); };

    move(); // no manager
    button.helpManager = &help;
    move(); // no hint
    button.setHintText ("Voice");
    EXPECT_EQ (button.getHintText(), "Voice");
    button.hintEnabled = false;
    move();
    button.hintEnabled = true;
    move();

    // Of the four moves only the last has a manager, a hint and hints enabled together, so a count
    // of one also proves that the earlier three asked for nothing. The assertion stops the test
    // before it indexes an empty list.
    ASSERT_EQ (help.asked.size(), 1u);
    EXPECT_EQ (help.asked[0].first, &button);
    EXPECT_EQ (help.asked[0].second, "Voice");
}

TEST (ImageButton, WithoutHoverPopupNeverMakesOneAndAClickChangesNothing)
{
    juce::QSRImageButton button;
    button.setBounds (0, 0, 40, 20);
    button.mouseMove (vh::test::mouseEventAt (button, { 5.0f, 5.0f }));
    EXPECT_EQ (button.popupDisplay, nullptr);
    button.setToggleState (true, juce::dontSendNotification);
    // Called with no popup open, so the click handler has to cope with a null popupDisplay.
    button.clicked();
    EXPECT_EQ (button.popupDisplay, nullptr);
}

/** How far the bubble's content lies from `target` on its nearer side: its
    arrow's length when it points at the target. */
int gapToTarget (const juce::BubbleComponent& bubble, juce::Rectangle<int> target)
{
    const auto content = bubble.getBounds().reduced (15);
    return juce::jmax (target.getY() - content.getBottom(),
                       content.getY() - target.getBottom(),
                       target.getX() - content.getRight(),
                       content.getX() - target.getRight());
}

TEST (ImageButton, HoverPopupShowsTheTextOfTheToggleStateAndDoesNotReopenAtOnce)
{
    juce::Component parent;
    parent.setBounds (0, 0, 400, 300);
    juce::QSRImageButton button;
    parent.addAndMakeVisible (button);
    button.setBounds (100, 100, 40, 20);
    button.showPopupOnHover = true;
    button.parentForPopupDisplay = &parent;
    button.popupTexts[0] = "Off";
    button.popupTexts[1] = "On";
    button.popupInset = { 5, 3 };

    button.mouseMove (vh::test::mouseEventAt (button, { 5.0f, 5.0f }));
    ASSERT_NE (button.popupDisplay, nullptr);
    EXPECT_EQ (button.popupDisplay->getParentComponent(), &parent);
    EXPECT_EQ (button.popupDisplay->text, "Off");
    EXPECT_TRUE (button.popupDisplay->isVisible());
    EXPECT_TRUE (button.popupDisplay->isTimerRunning());

    // The bubble's content sits 10 (its arrow) from the shrunk target rectangle.
    EXPECT_EQ (gapToTarget (*button.popupDisplay, { 105, 103, 30, 14 }), 10);

    button.setToggleState (true, juce::dontSendNotification);
    button.clicked();
    EXPECT_EQ (button.popupDisplay->text, "On");

    int width = 0, height = 0;
    button.popupDisplay->getContentSize (width, height);
    const auto& font = button.popupDisplay->font;
    EXPECT_EQ (width, (int) std::ceil (font.getStringWidthFloat ("On")) + 18);
    EXPECT_EQ (height, (int) (font.getHeight() * 1.6f));

    button.mouseExit (vh::test::mouseEventAt (button, { 50.0f, 5.0f }));
    EXPECT_EQ (button.popupDisplay, nullptr);
    EXPECT_GT (button.lastPopupDismissal, 0.0);

    button.mouseMove (vh::test::mouseEventAt (button, { 5.0f, 5.0f }));
    EXPECT_EQ (button.popupDisplay, nullptr); // within 250 ms of the close

    button.lastPopupDismissal -= 300.0;
    button.mouseMove (vh::test::mouseEventAt (button, { 5.0f, 5.0f }));
    EXPECT_NE (button.popupDisplay, nullptr);
}

struct NestedPopupCase
{
    const char* name;
    bool onTheDesktop; // else in the outer component
};

void PrintTo (const NestedPopupCase& c, std::ostream* os) { *os << c.name; }

class ImageButtonNestedPopup : public ::testing::TestWithParam<NestedPopupCase>
{};

TEST_P (ImageButtonNestedPopup, PointsAtTheButtonWhereverItSitsBelowThePopupsParent)
{
    // The button two levels below the outer component, which stands away
    // from the screen's origin when it is a window.
    juce::Component outer, middle;
    outer.setBounds (200, 100, 600, 400);
    outer.addAndMakeVisible (middle);
    middle.setBounds (150, 120, 300, 200);
    juce::QSRImageButton button;
    middle.addAndMakeVisible (button);
    button.setBounds (100, 60, 40, 20);
    button.showPopupOnHover = true;
    button.popupTexts[0] = "Off";
    button.popupInset = { 5, 3 };

    if (GetParam().onTheDesktop)
    {
        outer.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        outer.setVisible (true);
    }
    else
    {
        button.parentForPopupDisplay = &outer;
    }

    button.mouseMove (vh::test::mouseEventAt (button, { 5.0f, 5.0f }));
    ASSERT_NE (button.popupDisplay, nullptr);
    EXPECT_EQ (button.popupDisplay->getParentComponent(), GetParam().onTheDesktop ? nullptr : &outer);

    // The shrunk button: at (250, 180) in the outer component, on the screen
    // where the outer window stands.
    const auto inOuter = juce::Rectangle<int> (255, 183, 30, 14);
    const auto target = GetParam().onTheDesktop ? inOuter + outer.getScreenPosition() : inOuter;
    EXPECT_EQ (gapToTarget (*button.popupDisplay, target), 10);
    EXPECT_EQ (button.popupDisplay->getBounds().getCentreX(), target.getCentreX());

    button.popupDisplay.reset();
}

INSTANTIATE_TEST_SUITE_P (Table,
                          ImageButtonNestedPopup,
                          ::testing::Values (NestedPopupCase { "InAParentAbove", false },
                                             NestedPopupCase { "OnTheDesktop", true }),
                          [] (const auto& info) { return std::string (info.param.name); });

struct FontCase
{
    int height;
    float fixed;
    float expected;
};

void PrintTo (const FontCase& c, std::ostream* os) { *os << c.height << " high, fixed " << c.fixed; }

class TextButtonFont : public ::testing::TestWithParam<FontCase>
{};

// A negative fixed height means none is set: 30 high gives 15, half of it. A fixed 12 wins at any
// height in the table, so 30 and 80 both give 12.
TEST_P (TextButtonFont, IsHalfTheHeightUnlessFixed)
{
    juce::QSRTextButton button ("Open Manual");
    button.fixedFontHeight = GetParam().fixed;
    button.setBounds (0, 0, 100, GetParam().height);

    EXPECT_EQ (&button.getLookAndFeel(), &button.lookAndFeel);
    EXPECT_FLOAT_EQ (button.lookAndFeel.getTextButtonFont (button, button.getHeight()).getHeight(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          TextButtonFont,
                          ::testing::Values (FontCase { 30, -1.0f, 15.0f },
                                             FontCase { 40, -1.0f, 20.0f },
                                             FontCase { 30, 12.0f, 12.0f },
                                             FontCase { 80, 12.0f, 12.0f }));

TEST (TextButton, PaintsAndDiesWithoutLeavingItsLookAndFeelInUse)
{
    // JUCE asserts when a look-and-feel dies while a component still uses it.
    auto button = std::make_unique<juce::QSRTextButton> ("Cancel");
    button->setBounds (0, 0, 100, 40);
    vh::test::snapshotOf (*button);
    button.reset();
}

// Samples one pixel 5 in from the right edge at mid-height, (55, 20) on a 60 by 40 button. It
// shows the background only while the arrow stays left of that point.
juce::Colour backgroundPixelOf (juce::QSRArrowButton& button)
{
    const auto image = vh::test::snapshotOf (button);
    return image.getPixelAt (button.getWidth() - 5, button.getHeight() / 2);
}

TEST (ArrowButton, DrawsItsBackgroundAtHalfAlphaWhenDisabled)
{
    juce::QSRArrowButton button ("previous", 0.0f, juce::Colours::white);
    button.setBounds (0, 0, 60, 40);

    EXPECT_EQ (backgroundPixelOf (button).getAlpha(), 0xff);
    button.setEnabled (false);
    // Half of 255 is 127.5, which rounds to 128, or 0x80.
    EXPECT_EQ (backgroundPixelOf (button).getAlpha(), 0x80);
}

TEST (ArrowButton, StrokesAChevronPointingTheWayOfItsDirection)
{
    // The chevron's tip is on the side it points to: left for 0, right for 0.5.
    for (const auto direction : { 0.0f, 0.5f })
    {
        juce::QSRArrowButton button ("arrow", direction, juce::Colour (0xffff0000));
        button.drawBackground = false;
        button.setBounds (0, 0, 120, 80);
        const auto image = vh::test::snapshotOf (button);

        // The path fits (40, 20, 30, 40): its tip sits mid-height at x 40 or x 70.
        const auto tipX = direction == 0.0f ? 41 : 69;
        const auto otherX = direction == 0.0f ? 69 : 41;
        EXPECT_GT (image.getPixelAt (tipX, 40).getRed(), 0x80) << direction;
        EXPECT_LT (image.getPixelAt (otherX, 40).getRed(), 0x80) << direction;
    }
}

TEST (ArrowButton, DrawsNoArrowInAnUnknownMode)
{
    juce::QSRArrowButton button ("arrow", 0.0f, juce::Colour (0xffff0000));
    button.drawBackground = false;
    button.setBounds (0, 0, 120, 80);

    button.mode = 2;
    // Only the shadow of the untransformed unit path remains, in the top-left corner.
    const auto image = vh::test::snapshotOf (button);
    // Starting at 12 skips the corner holding the shadow, and a step of 3 keeps the number of
    // sampled pixels low.
    for (int x = 12; x < image.getWidth(); x += 3)
        for (int y = 12; y < image.getHeight(); y += 3)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}
} // namespace
