// The tempo box: its range and step, what it reports, its layout and where
// double-clicks go.
#include "editor/QSRTempoBoxComponent.h"
#include "tests/editor/SyntheticMouse.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using vh::test::SyntheticMouse;

// Keeps the reports in order, so a comparison of the whole list also finds a repeated or an extra
// one.
struct RecordingListener : juce::QSRTempoBoxComponent::TempoListener
{
    void tempoChanged (float tempo) override { tempos.push_back (tempo); }
    std::vector<float> tempos;
};

class TempoBox : public ::testing::Test
{
protected:
    TempoBox()
    {
        // Listener and callback are both attached before any message is pumped, so neither misses
        // the first report.
        box.tempoListener = &listener;
        box.onTempoChange = [this] (float tempo) { callbackTempos.push_back (tempo); };
        box.setSize (100, 60);
    }

    juce::QSRTempoBoxComponent box;
    RecordingListener listener;
    std::vector<float> callbackTempos;
};

TEST_F (TempoBox, ReportsTheInitialTempoOnceAfterConstruction)
{
    // The first report comes as a message and not from the constructor, which is why a listener
    // attached afterwards still gets it.
    EXPECT_TRUE (listener.tempos.empty());
    vh::test::pumpMessagesFor (30);

    // One element in each list: the listener and the callback are told once each.
    EXPECT_EQ (listener.tempos, std::vector<float> { 120.0f });
    EXPECT_EQ (callbackTempos, std::vector<float> { 120.0f });
    EXPECT_EQ (box.label.getText(), "120");
}

struct TempoCase
{
    const char* name;
    double set;
    float expected;
};

void PrintTo (const TempoCase& c, std::ostream* os) { *os << c.name; }

class TempoValues : public TempoBox, public ::testing::WithParamInterface<TempoCase>
{};

TEST_P (TempoValues, StayWholeBetween1And960)
{
    // Lets the first report of 120 arrive and then drops it, so that it cannot be mixed with the
    // one under test.
    vh::test::pumpMessagesFor (30);
    listener.tempos.clear();
    callbackTempos.clear();

    // The synchronous notification runs the handlers before setValue returns, so no messages have
    // to be pumped before the checks.
    box.slider.setValue (GetParam().set, juce::sendNotificationSync);

    EXPECT_EQ (listener.tempos, std::vector<float> { GetParam().expected });
    EXPECT_EQ (callbackTempos, std::vector<float> { GetParam().expected });
    EXPECT_EQ (box.label.getText(), juce::String ((int) GetParam().expected));
}

// The slider rounds and limits before it reports: 90.6 becomes 91, -5 becomes 1 and 2000 becomes
// 960. Each result differs from the starting 120, because a slider sends no notification when its
// value stays the same.
INSTANTIATE_TEST_SUITE_P (QSRTempoBox,
                          TempoValues,
                          ::testing::Values (TempoCase { "inside", 140.0, 140.0f },
                                             TempoCase { "fraction_snaps_to_a_whole_step", 90.6, 91.0f },
                                             TempoCase { "below_the_range", -5.0, 1.0f },
                                             TempoCase { "above_the_range", 2000.0, 960.0f },
                                             TempoCase { "the_top", 960.0, 960.0f }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (TempoBox, DraggingTheSliderChangesTheTempo)
{
    vh::test::pumpMessagesFor (30);
    listener.tempos.clear();

    SyntheticMouse mouse (box.slider);
    mouse.down ({ 10.0f, 10.0f });
    mouse.drag ({ 10.0f, 0.0f });
    mouse.up ({ 10.0f, 0.0f });

    // Ends the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE (listener.tempos.empty());
    // Ten pixels upwards must raise the tempo; by how much is left open, but the last report and
    // the label have to agree with the slider.
    EXPECT_GT (listener.tempos.back(), 120.0f);
    EXPECT_EQ (listener.tempos.back(), (float) box.slider.getValue());
    EXPECT_EQ (box.label.getText(), juce::String ((int) box.slider.getValue()));
}

TEST_F (TempoBox, LaysOutByItsScale)
{
    box.scale = 0.7f;
    box.setSize (200, 60); // triggers the layout

    // At scale 1 the label is 50 by 30, as checked below, so 0.7 gives 35 by 21. The slider has
    // the same bounds because it lies on top.
    EXPECT_EQ (box.label.getBounds(), juce::Rectangle<int> (0, 12, 35, 21));
    EXPECT_EQ (box.slider.getBounds(), juce::Rectangle<int> (0, 12, 35, 21));
    EXPECT_EQ (box.image.getBounds(), juce::Rectangle<int> (0, -1, 0, 0));
    // The font follows the width and not the scale: 0.15 x 200 = 30.
    EXPECT_FLOAT_EQ (box.label.getFont().getHeight(), 30.0f); // 0.15 x the width

    // An image moves the label and slider to its right.
    box.image.setImage (juce::Image (juce::Image::ARGB, 40, 20, true));
    box.scale = 1.0f;
    // The size has not changed, so nothing would trigger the layout, and it is called by hand. The
    // label then starts at x = 40, the image's width.
    box.resized();
    EXPECT_EQ (box.image.getBounds(), juce::Rectangle<int> (0, -1, 40, 20));
    EXPECT_EQ (box.label.getBounds(), juce::Rectangle<int> (40, 17, 50, 30));
}

TEST_F (TempoBox, DoubleClicksReachTheSliderOverTheLabel)
{
    box.setVisible (true); // hit tests only find visible components

    // The slider lies over the label: a click there is the slider's.
    EXPECT_EQ (box.getComponentAt (box.label.getBounds().getCentre()), &box.slider);

    // A double-click on the box itself goes to the slider, which opens its
    // value editor (inside the box).
    SyntheticMouse onBox (box);
    // The event belongs to the box and is given to its handler directly, so the result does not
    // depend on which child lies under the point.
    box.mouseDoubleClick (onBox.event ({ 90.0f, 50.0f }, SyntheticMouse::left, 2));
    EXPECT_EQ (box.slider.valueEditor->getParentComponent(), &box);
    EXPECT_TRUE (box.slider.valueEditor->isVisible());
    EXPECT_EQ (box.slider.valueEditor->getText(), "120");

    // One that reaches the box from another component is not passed on.
    box.slider.valueEditor->setVisible (false);
    // The same handler gets an event that belongs to the label. The editor was hidden just before,
    // so opening it again would be noticed.
    SyntheticMouse onLabel (box.label);
    box.mouseDoubleClick (onLabel.event ({ 5.0f, 5.0f }, SyntheticMouse::left, 2));
    EXPECT_FALSE (box.slider.valueEditor->isVisible());
}

TEST_F (TempoBox, HasNoFilmStripAndAWhiteTooltipText)
{
    EXPECT_FALSE (box.lookAndFeel.filmStrip.isValid());
    EXPECT_EQ (box.lookAndFeel.numFrames, 0);
    EXPECT_EQ (box.lookAndFeel.findColour (juce::TooltipWindow::textColourId), juce::Colour (0xffffffff));
    // Compares addresses: the slider has to use the box's own look and feel and not an equal or
    // inherited one.
    EXPECT_EQ (&box.slider.getLookAndFeel(), &box.lookAndFeel);
    EXPECT_EQ (box.slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
}
} // namespace
