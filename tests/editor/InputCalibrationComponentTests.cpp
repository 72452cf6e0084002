// The input-calibration panel: its layout, its message, its timer and the
// cancel path to its listener.
#include "editor/InputCalibrationComponent.h"
#include "tests/editor/EditorTestHelpers.h"
#include "tests/editor/SyntheticMouse.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
// A single calibration panel is driven directly through its public members, and the fixture starts
// it visible so that hiding can be observed. The layout cases set a scale and a size and then read
// child bounds; the paint case compares pixels with a reference image. The cancel cases send
// clicks towards a counting listener, which is attached by the test itself, so the fixture alone
// leaves the panel without one.
struct CancelCounter : juce::InputCalibrationListener
{
    void calibrationCancelled() override { ++cancels; }
    int cancels = 0;
};

class CalibrationPanel : public ::testing::Test
{
protected:
    // A JUCE component starts invisible, so without this the checks that something hid the panel
    // would pass before anything happened.
    CalibrationPanel() { panel.setVisible (true); }

    juce::InputCalibrationComponent panel;
    CancelCounter listener;
};

struct LayoutCase
{
    const char* name;
    int width, height;
    float scale;
    juce::Rectangle<int> expectedBar, expectedButton;
};

void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.name; }

class CalibrationLayout : public CalibrationPanel, public ::testing::WithParamInterface<LayoutCase>
{};

TEST_P (CalibrationLayout, PlacesTheBarAndTheButton)
{
    const auto& c = GetParam();
    // The scale is a plain field and has to be in place before setSize, which triggers the layout
    // that the expectations read straight afterwards.
    panel.scale = c.scale;
    panel.setSize (c.width, c.height);

    EXPECT_EQ (panel.progressBar.getBounds(), c.expectedBar);
    EXPECT_EQ (panel.cancelButton.getBounds(), c.expectedButton);
}

// The third case separates truncation from rounding. For 333 x 777 the bar width is 166.5, kept as
// 166, and the button's top is 777 x 0.13 x 5.6 = 565.66, kept as 565; rounding would give 167 and
// 566.
INSTANTIATE_TEST_SUITE_P (
    InputCalibrationComponent,
    CalibrationLayout,
    ::testing::Values (
        // bar trunc(W x 0.5) by trunc(H x 0.07) at trunc(H x 0.13 x 3.2);
        // button trunc(W x 0.1 x scale) by trunc(H x 0.07) at trunc(H x 0.13 x 5.6)
        LayoutCase { "square", 1000, 1000, 1.0f, { 0, 416, 500, 70 }, { 0, 728, 100, 70 } },
        LayoutCase { "scale_widens_only_the_button", 1000, 1000, 2.0f, { 0, 416, 500, 70 }, { 0, 728, 200, 70 } },
        LayoutCase { "truncated", 333, 777, 1.0f, { 0, 323, 166, 54 }, { 0, 565, 33, 54 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (CalibrationPanel, PaintsTheMessageOfItsState)
{
    panel.setSize (400, 500);

    for (const auto done : { false, true })
    {
        panel.done = done;
        // Both images start fully transparent, so the comparison also covers the alpha left by the
        // translucent black fill.
        juce::Image expected (juce::Image::ARGB, 400, 500, true);
        {
            // The inner block ends the drawing context before the image's pixels are read.
            juce::Graphics g (expected);
            g.setColour (juce::Colours::black.withAlpha (0.8f));
            g.fillRect (0, 0, 400, 500);
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font (25.0f)); // 500 x 0.05
            g.drawText (done ? "Process complete" : "Play instrument, strum chords...",
                        0,
                        130,
                        400,
                        50,
                        juce::Justification::centred,
                        true);
        }

        // Only the panel itself: its bar and button are drawn by their own look.
        juce::Image painted (juce::Image::ARGB, 400, 500, true);
        {
            juce::Graphics g (painted);
            panel.paint (g);
        }

        // A fatal assertion stops at the first differing pixel; a non-fatal one could report up to
        // 200,000 failures for a single wrong colour.
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 400; ++x)
                ASSERT_EQ (painted.getPixelAt (x, y), expected.getPixelAt (x, y)) << "done " << done << " at " << x << ", " << y;
    }
}

TEST_F (CalibrationPanel, ACancelReachesTheListenerAndHidesThePanel)
{
    panel.listener = &listener;
    // triggerClick posts the click as a message instead of calling the listener at once, so the
    // counter and the visibility change only while messages are pumped.
    panel.cancelButton.triggerClick();
    vh::test::pumpMessagesFor (20);

    EXPECT_EQ (listener.cancels, 1);
    EXPECT_FALSE (panel.isVisible());
}

TEST_F (CalibrationPanel, WithoutAListenerCancelDoesNothing)
{
    // buttonClicked is called directly and runs synchronously, so the result can be checked
    // without pumping messages.
    panel.buttonClicked (&panel.cancelButton);
    EXPECT_TRUE (panel.isVisible());

    panel.listener = &listener;
    // With a listener attached, the sender decides: a button that is not the panel's own neither
    // hides the panel nor counts as a cancel.
    juce::TextButton other;
    panel.buttonClicked (&other);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (listener.cancels, 0);
}

TEST_F (CalibrationPanel, AClickOnThePanelDoesNotHideIt)
{
    panel.setSize (400, 500);
    vh::test::SyntheticMouse mouse (panel);
    // At 400 x 500 the bar starts near y = 208 and the button near y = 364, so this point hits the
    // panel itself and neither child.
    mouse.click ({ 10.0f, 10.0f });
    EXPECT_TRUE (panel.isVisible());
}

TEST_F (CalibrationPanel, ItsTimerHidesItOnce)
{
    // JUCE timers repeat until stopped. The callback must therefore stop the timer as well as hide
    // the panel, which the second expectation checks. The 1000 ms limit leaves a slow machine
    // plenty of room for a 10 ms timer.
    panel.startTimer (10);
    EXPECT_TRUE (vh::test::pumpMessagesUntil ([this] { return ! panel.isVisible(); }, 1000));
    EXPECT_FALSE (panel.isTimerRunning());
}

TEST_F (CalibrationPanel, StartsEmptyWithItsColours)
{
    EXPECT_EQ (panel.progress, 0.0);
    EXPECT_FALSE (panel.done);
    EXPECT_EQ (panel.listener, nullptr);
    EXPECT_EQ (panel.cancelButton.getButtonText(), "Cancel");
    EXPECT_TRUE (panel.progressBar.isVisible());
    EXPECT_TRUE (panel.cancelButton.isVisible());
    EXPECT_EQ (panel.progressBar.findColour (juce::ProgressBar::backgroundColourId), juce::Colour (0xff808080));
    EXPECT_EQ (panel.progressBar.findColour (juce::ProgressBar::foregroundColourId), juce::Colour (0xff3c3c3c));
    EXPECT_EQ (panel.cancelButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff000000));
    EXPECT_EQ (panel.cancelButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffc0c0c0));
}
} // namespace
