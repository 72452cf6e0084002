// The frame's parameter slider: drags, reset gestures, click modes, the
// value editor, the value pop-up, the hit area and the context menu.
#include "editor/QSRLookAndFeel.h"
#include "editor/QSRSlider.h"
#include "editor/QSRSliderSetup.h"
#include "tests/editor/SyntheticMouse.h"
#include "tests/support/FakeServices.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using vh::test::SyntheticMouse;
using Point = juce::Point<float>;

// The case tables hold modifiers as plain ints, so several keys can be joined with | in one field,
// as in ctrl | alt.
constexpr auto left = SyntheticMouse::left;
constexpr auto right = SyntheticMouse::right;
constexpr auto shift = SyntheticMouse::shift;
constexpr auto ctrl = SyntheticMouse::ctrl;
constexpr auto alt = SyntheticMouse::alt;

/** A slider as the frame sets it up, inside a parent that stands for the
    view; value 0 to 1, dragged vertically, 100 pixels for the full range. */
class SliderTest : public ::testing::Test
{
protected:
    // Runs before the constructors of the derived fixtures, so these can change the range or the
    // value of a slider that is already set up.
    SliderTest()
    {
        parent.setSize (400, 400);
        initQSRSlider (slider, parent, &lookAndFeel, juce::Slider::RotaryVerticalDrag);
        // The width of 60 is what the tests scale their x positions by: a thumb at 0.8 is looked
        // for at x = 48. A new size here moves those points and the expected place of the value
        // editor.
        slider.setBounds (10, 20, 60, 200);
        // With a range of 1 and 100 pixels for the full range, a drag of 20 pixels is a change of
        // 0.2.
        slider.setRange (0.0, 1.0);
        slider.services = &services;
    }

    // The slider and its value editor let go of the look and feel here, while all members still
    // exist, since a destructor's body runs before its members are destroyed.
    ~SliderTest() override
    {
        slider.valueEditor->setLookAndFeel (nullptr);
        slider.setLookAndFeel (nullptr);
    }

    // Declaration order matters: members are destroyed in reverse, so the look and feel and the
    // parent outlive the slider that was set up with them.
    juce::QSRLookAndFeel lookAndFeel;
    juce::Component parent;
    juce::QSRSlider slider;
    // Bound to the slider, so it has to be declared after it.
    SyntheticMouse mouse { slider };
    vh::test::FakeServices services;
    // In the slider's own coordinates: half of 60 by 200, without the slider's offset of (10, 20)
    // in the parent.
    const Point centre { 30.0f, 100.0f };
};

//==============================================================================
struct DragStep
{
    float dy; // upwards is positive
    int modifiers;
};

// One drag made of several moves. The last part of the name becomes part of the test's name, so it
// has to be unique in its table and hold just letters, digits and underscores.
struct DragCase
{
    const char* name;
    // Multiplies the pixels a shift drag needs for the full range: 5 gives 5 x 100 = 500. With 0
    // the cases expect the default of ten times, 1000 pixels.
    float fineDragFactor;
    // Must hold at least one step, because the press takes its modifiers from the first. Each
    // distance counts from the end of the step before.
    std::vector<DragStep> steps;
    double expected;
};

// GoogleTest finds this by argument lookup and prints the name in a failure; without it the
// message would show the raw bytes of the struct.
void PrintTo (const DragCase& c, std::ostream* os) { *os << c.name; }

class Drags : public SliderTest, public ::testing::WithParamInterface<DragCase>
{};

TEST_P (Drags, MoveByTheNormalOrFineDistanceWithoutJumps)
{
    const auto& c = GetParam();
    slider.fineDragFactor = c.fineDragFactor;

    auto y = centre.y;
    // The press carries the first step's modifiers, so "shift from the start" has shift down
    // before any movement.
    mouse.down (centre, c.steps.front().modifiers);
    for (const auto& step : c.steps)
    {
        // Component coordinates grow downwards, so moving up takes away from y.
        y -= step.dy;
        mouse.drag ({ centre.x, y }, step.modifiers);
    }
    mouse.up ({ centre.x, y });

    // The tolerance covers rounding in the pixel to value arithmetic; a jump when shift changes
    // would be far larger.
    EXPECT_NEAR (slider.getValue(), c.expected, 1.0e-9);
}

// A step of 0 pixels changes the modifier alone and must leave the value as it is. Pressing shift
// midway gives 20/100 + 0 + 10/1000 = 0.21, and releasing it midway gives 20/1000 + 0 + 10/100 =
// 0.12. The slider starts at 0, so the drag of 50 pixels down has nowhere to go.
INSTANTIATE_TEST_SUITE_P (
    QSRSlider,
    Drags,
    ::testing::Values (
        DragCase { "normal_100_pixels_for_the_range", 0.0f, { { 20.0f, 0 } }, 0.2 },
        DragCase { "shift_from_the_start_1000_pixels", 0.0f, { { 20.0f, shift } }, 0.02 },
        DragCase { "shift_pressed_mid_drag_keeps_the_value", 0.0f, { { 20.0f, 0 }, { 0.0f, shift }, { 10.0f, shift } }, 0.21 },
        DragCase { "shift_released_mid_drag_keeps_the_value", 0.0f, { { 20.0f, shift }, { 0.0f, 0 }, { 10.0f, 0 } }, 0.12 },
        DragCase { "fine_factor_5_makes_500_pixels", 5.0f, { { 20.0f, shift } }, 0.04 },
        DragCase { "down_drags_clamp_at_the_start", 0.0f, { { -50.0f, 0 } }, 0.0 }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
struct ResetCase
{
    const char* name;
    bool hostIsAAX;
    int modifiers;
    // Read between the press and the first move, so a reset has to happen in the press and not at
    // the release.
    double afterClick;
    double afterDragUp20; // a drag of 20 pixels up following the same press
};

void PrintTo (const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetGestures : public SliderTest, public ::testing::WithParamInterface<ResetCase>
{};

TEST_P (ResetGestures, ResetWithTheHostsModifier)
{
    const auto& c = GetParam();
    slider.hostIsAAX = c.hostIsAAX;
    // The empty modifier set turns off juce::Slider's own reset on a modified single click, which
    // is on alt by default. Without it, the alt case outside AAX would reset for the wrong reason.
    slider.setDoubleClickReturnValue (true, 0.25, juce::ModifierKeys());
    // Far enough from the end that 20 pixels more, 0.9, is not limited, and different from the
    // default of 0.25.
    slider.setValue (0.7);

    mouse.down (centre, c.modifiers);
    EXPECT_DOUBLE_EQ (slider.getValue(), c.afterClick);

    // The same 20 pixels tell three outcomes apart: a plain press goes on from 0.7 to 0.9, a reset
    // that allows dragging goes from 0.25 to 0.45, and a reset that starts no drag stays at 0.25.
    mouse.drag ({ centre.x, centre.y - 20.0f }, c.modifiers);
    mouse.up ({ centre.x, centre.y - 20.0f }, c.modifiers);
    EXPECT_NEAR (slider.getValue(), c.afterDragUp20, 1.0e-9);
}

// The modifier has to match exactly: on AAX, ctrl and alt together do not count as alt, so that
// case drags from 0.7 like an unmodified press.
INSTANTIATE_TEST_SUITE_P (
    QSRSlider,
    ResetGestures,
    ::testing::Values (ResetCase { "ctrl_click_resets_and_starts_no_drag", false, ctrl, 0.25, 0.25 },
                       ResetCase { "alt_click_outside_aax_is_a_plain_press", false, alt, 0.7, 0.9 },
                       ResetCase { "aax_alt_click_resets_then_drags_from_the_default", true, alt, 0.25, 0.45 },
                       ResetCase { "aax_ctrl_click_is_a_plain_press", true, ctrl, 0.7, 0.9 },
                       ResetCase { "aax_ctrl_alt_click_is_a_plain_press", true, ctrl | alt, 0.7, 0.9 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (SliderTest, DoubleClickResetsWhenTextEntryIsOff)
{
    // Text entry is on in the fixture's setup, as the value editor tests show, and has to be
    // switched off here for the double-click to reset instead.
    slider.textEntryOnDoubleClick = false;
    slider.resetOnDoubleClick = true;
    slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    slider.setMinAndMaxValues (0.3, 0.8);
    slider.defaultMinValue = 0.1f;
    slider.defaultMaxValue = 0.9f;

    // Near the maximum thumb (at 0.8 of the width): only it is reset.
    mouse.doubleClick ({ 0.8f * 60.0f, 100.0f });

    // Compared exactly, since the thumb that was not pointed at must not be written at all.
    EXPECT_DOUBLE_EQ (slider.getMinValue(), 0.3);
    // The defaults are floats, and 0.9f widened to double is not quite 0.9, hence the wider
    // tolerance.
    EXPECT_NEAR (slider.getMaxValue(), 0.9, 1.0e-6);
    EXPECT_FALSE (slider.valueEditor->isVisible());
}

TEST_F (SliderTest, CtrlClickResetsTheThumbLastPointedAt)
{
    slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    slider.setMinAndMaxValues (0.3, 0.8);
    slider.defaultMinValue = 0.1f;
    slider.defaultMaxValue = 0.9f;

    // x = 18 lies on the minimum thumb; the maximum is at 48. The move alone chooses the thumb,
    // before any button is down.
    mouse.move ({ 0.3f * 60.0f, 100.0f });
    // In a two-value style 1 is the minimum thumb and 2 the maximum.
    EXPECT_EQ (slider.activeThumb, 1);
    mouse.click ({ 0.3f * 60.0f, 100.0f }, ctrl);

    // The minimum goes to its own default of 0.1 while the maximum stays at 0.8, so the click must
    // not reset both.
    EXPECT_NEAR (slider.getMinValue(), 0.1, 1.0e-6);
    EXPECT_DOUBLE_EQ (slider.getMaxValue(), 0.8);
}

//==============================================================================
struct StepCase
{
    const char* name;
    // The test uses an interval of 1, so the start should be a whole number of steps above the
    // minimum, or it would be rounded before the click.
    double minimum, maximum, start;
    bool drag;
    int modifiers;
    double expected;
};

void PrintTo (const StepCase& c, std::ostream* os) { *os << c.name; }

class StepOnClick : public SliderTest, public ::testing::WithParamInterface<StepCase>
{};

TEST_P (StepOnClick, StepsByOneIntervalAndWrapsToTheRangesStart)
{
    const auto& c = GetParam();
    slider.stepOnClick = true;
    // The third argument is the interval, and with it the size of one step.
    slider.setRange (c.minimum, c.maximum, 1.0);
    slider.setValue (c.start);

    mouse.down (centre, c.modifiers);
    // One pixel is 10/100 = 0.1 of this range and rounds back to 3. The drag thus leaves the value
    // alone, and a result other than 3 would mean that the release still counted as a click.
    if (c.drag)
        mouse.drag ({ centre.x, centre.y - 1.0f }, c.modifiers);
    mouse.up (centre, c.modifiers);

    EXPECT_DOUBLE_EQ (slider.getValue(), c.expected);
}

// The minimums of 2 and -5 show that wrapping goes to the range's own start and not to zero.
// Wrapping needs the value to be at the end already: from 9 the step gives 10, and from 10 it goes
// back to the start.
INSTANTIATE_TEST_SUITE_P (
    QSRSlider,
    StepOnClick,
    ::testing::Values (StepCase { "inside_the_range_steps_up", 0.0, 10.0, 3.0, false, 0, 4.0 },
                       StepCase { "at_the_end_wraps_to_zero_minimum", 0.0, 10.0, 10.0, false, 0, 0.0 },
                       StepCase { "at_the_end_wraps_to_a_positive_minimum", 2.0, 10.0, 10.0, false, 0, 2.0 },
                       StepCase { "at_the_end_wraps_to_a_negative_minimum", -5.0, 5.0, 5.0, false, 0, -5.0 },
                       StepCase { "below_the_end_reaches_it", 2.0, 10.0, 9.0, false, 0, 10.0 },
                       StepCase { "a_drag_does_not_step", 0.0, 10.0, 3.0, true, 0, 3.0 },
                       // Ctrl-click resets to the default (0 here) and does not step.
                       StepCase { "ctrl_click_does_not_step", 0.0, 10.0, 3.0, false, ctrl, 0.0 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (SliderTest, StepOnClickDoubleClickOnlyCallsItsHandler)
{
    slider.stepOnClick = true;
    slider.setRange (0.0, 10.0, 1.0);
    slider.setValue (4.0);
    // A default that differs from the current 4, so that an unwanted reset would be seen.
    slider.setDoubleClickReturnValue (true, 8.0, juce::ModifierKeys());

    std::vector<int> thumbs;
    slider.onDoubleClick = [&] (const juce::MouseEvent& e, int thumb) {
        EXPECT_EQ (e.getNumberOfClicks(), 2);
        thumbs.push_back (thumb);
    };

    // Calls the handler directly. A full synthetic double-click could bring presses and releases
    // of its own, and those would step the value.
    slider.mouseDoubleClick (mouse.event (centre, left, 2));

    EXPECT_DOUBLE_EQ (slider.getValue(), 4.0);
    EXPECT_FALSE (slider.valueEditor->isVisible());
    // Exactly one call. This slider has a single value, so the thumb passed is -1 and not the 1 or
    // 2 of the two-value styles.
    EXPECT_EQ (thumbs, std::vector<int> { -1 });
}

TEST_F (SliderTest, JumpToClickPositionTakesTheValueFromX)
{
    slider.jumpToClickPosition = true;
    slider.setSliderStyle (juce::Slider::LinearHorizontal);

    mouse.click ({ 15.0f, 100.0f }); // a quarter of 60
    EXPECT_NEAR (slider.getValue(), 0.25, 1.0e-9);

    // The release takes the value from its position again: 90/60 = 1.5, which is limited to 1.
    mouse.up ({ 90.0f, 100.0f }); // released beyond the right edge
    EXPECT_DOUBLE_EQ (slider.getValue(), 1.0);
}

//==============================================================================
TEST_F (SliderTest, DoubleClickOpensTheValueEditorCentredOnTheSlider)
{
    slider.setValue (0.5);
    mouse.doubleClick (centre);

    auto& editor = *slider.valueEditor;
    // The editor is a child of the slider's parent, so its bounds below are in the parent's
    // coordinates.
    EXPECT_EQ (editor.getParentComponent(), &parent);
    EXPECT_TRUE (editor.isVisible());
    // Slider (10, 20, 60, 200), editor 40 x 28: centred on the slider in the parent.
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (20, 106, 40, 28));
    EXPECT_EQ (editor.getText(), slider.getTextFromValue (0.5));

    slider.valueEditorOffset = { 3, -4 };
    // The editor is placed when it opens, so a new offset shows after another double-click: 20 + 3
    // = 23 and 106 - 4 = 102.
    mouse.doubleClick (centre);
    EXPECT_EQ (editor.getPosition(), juce::Point<int> (23, 102));
}

enum class EndKey
{
    returnKey,
    escapeKey
};

struct EntryCase
{
    const char* name;
    const char* typedCharacters; // typed into the emptied editor
    EndKey end;
    // Closing does not rewrite the text: "250" stays in the editor although the value is limited
    // to 10.
    const char* expectedText;
    double expectedValue;
};

void PrintTo (const EntryCase& c, std::ostream* os) { *os << c.name; }

class ValueEditor : public SliderTest, public ::testing::WithParamInterface<EntryCase>
{};

TEST_P (ValueEditor, AcceptsNumbersAndClosesOnReturnOrEscape)
{
    const auto& c = GetParam();
    // The range reaches below zero so that a typed minus sign can give a valid value.
    slider.setRange (-10.0, 10.0);
    slider.setValue (1.0);
    mouse.doubleClick (centre);
    vh::test::pumpMessagesFor (20); // the editor takes its new text as a message, before any typing

    auto& editor = *slider.valueEditor;
    // Opening filled in the current value; without this the typed characters would be mixed with
    // it.
    editor.clear();
    // Typing one key at a time sends each character through the editor's input filter, which
    // setText would go round. Of "a-b3c.x2" the four letters a, b, c and x are dropped and "-3.2"
    // is left.
    for (auto* character = c.typedCharacters; *character != 0; ++character)
        editor.keyPressed (juce::KeyPress (*character, juce::ModifierKeys(), (juce::juce_wchar) *character));
    editor.keyPressed (juce::KeyPress (c.end == EndKey::returnKey ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey));
    vh::test::pumpMessagesFor (20); // Return and Escape arrive as messages

    EXPECT_EQ (editor.getText(), juce::String (c.expectedText));
    EXPECT_DOUBLE_EQ (slider.getValue(), c.expectedValue);
    EXPECT_FALSE (editor.isVisible());
}

// Return takes the text and then limits it, so 250 becomes 10. Escape leaves the 1 set before
// opening, although "7" would have been in range.
INSTANTIATE_TEST_SUITE_P (
    QSRSlider,
    ValueEditor,
    ::testing::Values (EntryCase { "return_sets_the_typed_value", "2.5", EndKey::returnKey, "2.5", 2.5 },
                       EntryCase { "letters_are_refused", "a-b3c.x2", EndKey::returnKey, "-3.2", -3.2 },
                       EntryCase { "a_plus_sign_is_taken", "+4", EndKey::returnKey, "+4", 4.0 },
                       EntryCase { "values_are_limited_to_the_range", "250", EndKey::returnKey, "250", 10.0 },
                       EntryCase { "escape_keeps_the_value", "7", EndKey::escapeKey, "7", 1.0 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (SliderTest, ValueEditorClosesWhenItLosesTheFocusOrTheWheelTurns)
{
    mouse.doubleClick (centre);
    // The listener callback is called directly, so the test needs no window with real keyboard
    // focus.
    slider.textEditorFocusLost (*slider.valueEditor);
    EXPECT_FALSE (slider.valueEditor->isVisible());

    mouse.doubleClick (centre);
    // The braces set all fields to zero; juce::MouseWheelDetails gives them no defaults of its
    // own.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.1f;
    slider.mouseWheelMove (mouse.event (centre, 0), wheel);
    EXPECT_FALSE (slider.valueEditor->isVisible());
}

TEST_F (SliderTest, ValueEditorTextForSpecialValuesPlainEntryAndKilo)
{
    // Wide enough for 1500, which would otherwise be limited and hide the result of the "k".
    slider.setRange (0.0, 5000.0);
    slider.specialValueA = 0.0f;
    slider.specialTextA = "Off";
    slider.setValue (0.0);

    // The editor's text is made when it opens, so each change of value or format in this test
    // needs a new double-click before the text is read.
    mouse.doubleClick (centre);
    EXPECT_EQ (slider.valueEditor->getText(), "Off");

    // "Off" typed back gives the special value; a "k" multiplies by 1000.
    slider.setValue (12.0);
    // The value was moved to 12 first, so getting 0 back shows that the text was understood.
    // setText does not pass the filter that typed keys meet, so words can be put in here.
    slider.valueEditor->setText ("Off");
    // Called directly, so the result is there at once and no messages have to be pumped.
    slider.textEditorReturnKeyPressed (*slider.valueEditor);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);

    slider.valueEditor->setText ("1.5k");
    slider.textEditorReturnKeyPressed (*slider.valueEditor);
    EXPECT_DOUBLE_EQ (slider.getValue(), 1500.0);

    slider.plainTextEntry = true;
    slider.setNumDecimalPlacesToDisplay (2);
    slider.setTextValueSuffix (" Hz");
    slider.setValue (12.345);
    mouse.doubleClick (centre);
    // 12.345 is rounded to two places and gets the suffix. With no places the same value gives "12
    // Hz", without a decimal point.
    EXPECT_EQ (slider.valueEditor->getText(), "12.35 Hz");

    slider.setNumDecimalPlacesToDisplay (0);
    mouse.doubleClick (centre);
    EXPECT_EQ (slider.valueEditor->getText(), "12 Hz");
}

TEST_F (SliderTest, TwoValueEditorEditsTheThumbNearerToTheDoubleClick)
{
    slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    slider.setMinAndMaxValues (0.2, 0.6);

    // x = 33 is 3 pixels from the maximum thumb at 36 and 21 from the minimum at 12, so the
    // maximum is edited.
    mouse.doubleClick ({ 0.55f * 60.0f, 100.0f });
    EXPECT_EQ (slider.activeThumb, 2);
    slider.valueEditor->setText ("0.7");
    slider.textEditorReturnKeyPressed (*slider.valueEditor);
    EXPECT_DOUBLE_EQ (slider.getMaxValue(), 0.7);
    EXPECT_DOUBLE_EQ (slider.getMinValue(), 0.2);

    // The maximum is now at 42. x = 15 is 3 pixels from the minimum at 12 and 27 from the maximum,
    // so the choice is made anew on each double-click.
    mouse.doubleClick ({ 0.25f * 60.0f, 100.0f });
    EXPECT_EQ (slider.activeThumb, 1);
    slider.valueEditor->setText ("0.1");
    slider.textEditorReturnKeyPressed (*slider.valueEditor);
    EXPECT_DOUBLE_EQ (slider.getMinValue(), 0.1);
    EXPECT_DOUBLE_EQ (slider.getMaxValue(), 0.7);
}

//==============================================================================
class ValuePopup : public SliderTest
{
protected:
    ValuePopup()
    {
        slider.showPopupOnHover = true;
        slider.parentForPopupDisplay = &parent;
        // The interval of 0.01 snaps a drag of 20 pixels to 0.7 exactly, so the pop-up's text can
        // be compared with the text for 0.7.
        slider.setRange (0.0, 1.0, 0.01);
        slider.setValue (0.5);
    }

    // Null while no pop-up is open. The slider keeps ownership and can delete the pop-up on a
    // mouse event, so the tests ask again after each event and do not keep the pointer.
    juce::QSRSlider::PopupDisplayComponent* popup() const { return slider.popupDisplay.get(); }
};

TEST_F (ValuePopup, ShowsTheValueInsideItsParentAndFollowsDrags)
{
    mouse.down (centre);
    // An assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE (popup(), nullptr);
    EXPECT_EQ (popup()->getParentComponent(), &parent);
    EXPECT_TRUE (popup()->isVisible());
    EXPECT_EQ (popup()->text, slider.getTextFromValue (0.5));

    // Its size: the text's width rounded up plus 18, by the font's height x 1.6.
    int width = 0, height = 0;
    popup()->getContentSize (width, height);
    EXPECT_EQ (width, (int) std::ceil (juce::Font (15.0f).getStringWidthFloat (popup()->text)) + 18);
    // The font is 15 high, and 15 x 1.6 = 24.
    EXPECT_EQ (height, 24);

    // Placed above the slider (the default placement).
    EXPECT_LT (popup()->getBounds().getCentreY(), slider.getY());

    // Upwards by 20 pixels: 0.5 + 0.2 = 0.7. The text has to change during the drag, before the
    // button is released.
    mouse.drag ({ centre.x, centre.y - 20.0f });
    EXPECT_EQ (popup()->text, slider.getTextFromValue (0.7));

    mouse.up ({ centre.x, centre.y - 20.0f });
    EXPECT_NE (popup(), nullptr); // released inside: stays

    mouse.down (centre);
    mouse.up ({ 500.0f, 100.0f }); // released outside: closes
    EXPECT_EQ (popup(), nullptr);
}

TEST_F (ValuePopup, HeightScaleSpecialTextAndPlacementBelow)
{
    slider.popupHeightScale = 2.0f;
    slider.popupPlacement = juce::BubbleComponent::below;
    // Equal to the value set by the fixture, and 0.5 has an exact float form, so the special text
    // replaces the number.
    slider.specialValueA = 0.5f;
    slider.specialTextA = "Centre";

    mouse.down (centre);
    ASSERT_NE (popup(), nullptr);
    EXPECT_EQ (popup()->text, "Centre");

    int width = 0, height = 0;
    popup()->getContentSize (width, height);
    // The scale multiplies the normal height: 15 x 1.6 x 2 = 48.
    EXPECT_EQ (height, 48);
    EXPECT_GT (popup()->getBounds().getCentreY(), slider.getBottom());
}

TEST_F (ValuePopup, HoverTimeoutAndTheQuarterSecondBeforeReopening)
{
    // In milliseconds; short, so that the test does not wait long for the pop-up to close by
    // itself.
    slider.popupHoverTimeout = 60;

    mouse.move (centre);
    ASSERT_NE (popup(), nullptr);
    // Stops waiting as soon as the pop-up is gone; the 1000 ms are an upper limit for a slow
    // machine.
    EXPECT_TRUE (vh::test::pumpMessagesUntil ([this] { return popup() == nullptr; }, 1000));

    // Has to follow the wait directly. Anything slow put in between could use up the 250 ms, and
    // the pop-up would open.
    mouse.move (centre); // within 250 ms of closing
    EXPECT_EQ (popup(), nullptr);

    // Longer than the 250 ms block, so the next move may open the pop-up again.
    vh::test::pumpMessagesFor (300);
    mouse.move (centre);
    EXPECT_NE (popup(), nullptr);

    // Leaving closes it at once: no messages are pumped before the check, so the timeout plays no
    // part.
    mouse.exit (centre);
    EXPECT_EQ (popup(), nullptr);
}

TEST_F (ValuePopup, NeverOpensWhileTheValueEditorShowsOrTheSliderIsDisabled)
{
    mouse.doubleClick (centre);
    // The double-click may itself have opened a pop-up; closing it makes sure the check sees the
    // result of showPopup alone.
    slider.closePopup();
    slider.showPopup();
    EXPECT_EQ (popup(), nullptr);

    // Removes the first reason for refusing, so that the disabled state is tested by itself.
    slider.valueEditor->setVisible (false);
    // A JUCE component counts as disabled when a parent is, so the slider need not be disabled
    // directly.
    parent.setEnabled (false);
    slider.showPopup();
    EXPECT_EQ (popup(), nullptr);
}

TEST_F (ValuePopup, WithoutHoverNoPopupOfItsOwn)
{
    // Both the move and the press have to respect this flag, as the pop-up would open on either in
    // the other tests.
    slider.showPopupOnHover = false;
    mouse.move (centre);
    mouse.down (centre);
    EXPECT_EQ (popup(), nullptr);
}

//==============================================================================
struct HitCase
{
    const char* name;
    juce::Slider::SliderStyle style;
    double value;
    // In the slider's own coordinates, where (0, 0) is its top left corner.
    int x, y;
    bool expected;
};

void PrintTo (const HitCase& c, std::ostream* os) { *os << c.name; }

class ThumbHitArea : public SliderTest, public ::testing::WithParamInterface<HitCase>
{};

TEST_P (ThumbHitArea, IsA40By40SquareAroundTheThumb)
{
    const auto& c = GetParam();
    slider.setSliderStyle (c.style);
    slider.thumbHitOnly = true;
    // Gives the thumb room for its square: at value 0 its centre is 180, 20 above the bottom, so
    // the square ends at the slider's edge of 200.
    slider.setBounds (0, 0, 100, 200);
    slider.setValue (c.value);

    // Both edges of the square are excluded. For the bottom thumb that means y between 160 and
    // 200: 175 is a hit and 160 is not.
    EXPECT_EQ (slider.hitTest (c.x, c.y), c.expected);
}

INSTANTIATE_TEST_SUITE_P (QSRSlider,
                          ThumbHitArea,
                          ::testing::Values (
                              // Vertical, value 0.5: thumb centre (50, 100); x in (30, 70), y in (80, 120).
                              HitCase { "centre", juce::Slider::LinearVertical, 0.5, 50, 100, true },
                              HitCase { "just_inside_the_corner", juce::Slider::LinearVertical, 0.5, 31, 81, true },
                              HitCase { "left_edge_is_out", juce::Slider::LinearVertical, 0.5, 30, 100, false },
                              HitCase { "right_edge_is_out", juce::Slider::LinearVertical, 0.5, 70, 100, false },
                              HitCase { "top_edge_is_out", juce::Slider::LinearVertical, 0.5, 50, 80, false },
                              HitCase { "bottom_edge_is_out", juce::Slider::LinearVertical, 0.5, 50, 120, false },
                              HitCase { "elsewhere_on_the_track", juce::Slider::LinearVertical, 0.5, 50, 10, false },
                              // Value 0: the thumb sits at the bottom, centre 180.
                              HitCase { "bottom_thumb", juce::Slider::LinearVertical, 0.0, 50, 175, true },
                              HitCase { "bottom_thumb_above_it", juce::Slider::LinearVertical, 0.0, 50, 160, false },
                              HitCase { "rotary_ignores_the_thumb_rule", juce::Slider::RotaryVerticalDrag, 0.5, 5, 5, true }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (SliderTest, HitMarginsBoundTheHitAreaStrictly)
{
    slider.setBounds (0, 0, 100, 50);
    slider.useHitMargins = true;
    // In the order left, right, top, bottom. Left and top count from 0, while right and bottom are
    // added to the size: 100 - 10 = 90 and 50 - 3 = 47. With strict bounds, x from 6 to 89 and y
    // from 3 to 46 are hits.
    slider.hitMargins = { 5, -10, 2, -3 };

    // The first point inside at the top left; (89, 46) below is the last one at the bottom right.
    // Each miss lies on one edge, with its other coordinate well inside.
    EXPECT_TRUE (slider.hitTest (6, 3));
    EXPECT_FALSE (slider.hitTest (5, 20));
    EXPECT_FALSE (slider.hitTest (90, 20));
    EXPECT_TRUE (slider.hitTest (89, 46));
    EXPECT_FALSE (slider.hitTest (50, 2));
    EXPECT_FALSE (slider.hitTest (50, 47));
}

//==============================================================================
/** The menu as lines: "== header", "--", "id text [ticked]". */
std::vector<std::string> describe (const juce::PopupMenu& menu)
{
    std::vector<std::string> lines;
    // The iterator has no current item until next() has returned true. It stays on the top level
    // and does not enter submenus.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        // A disabled item would get " [disabled]" at its end, so a match with the expected lines
        // also shows that the items can be chosen.
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            lines.push_back ("== " + item.text.toStdString());
        else if (item.isSeparator)
            lines.push_back ("--");
        else
            lines.push_back (std::to_string (item.itemID) + " " + item.text.toStdString() + (item.isTicked ? " [ticked]" : "")
                             + (item.isEnabled ? "" : " [disabled]"));
    }
    return lines;
}

struct MenuCase
{
    const char* name;
    bool withParameter, lockItem, learnItem, locked;
    std::vector<std::string> expected;
};

void PrintTo (const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuTest : public SliderTest
{
protected:
    MenuTest() { slider.contextMenuEnabled = true; }

    // The name has 37 characters, more than the header keeps; the first 28 end after the "st" of
    // "stage". The ID "paramGain" is what a MIDI mapping refers to.
    juce::AudioParameterFloat gain { juce::ParameterID { "paramGain", 1 },
                                     "Output gain of the second stage of it",
                                     0.0f,
                                     1.0f,
                                     0.5f };
};

class ContextMenu : public MenuTest, public ::testing::WithParamInterface<MenuCase>
{};

TEST_P (ContextMenu, OffersTheEnabledItemsUnderTheParameterName)
{
    const auto& c = GetParam();
    if (c.withParameter)
        slider.setParameter (&gain);
    slider.lockItemEnabled = c.lockItem;
    slider.midiLearnItemEnabled = c.learnItem;
    // Decides the tick on the lock item. The reference stays valid because the case outlives the
    // test body.
    slider.isParameterLocked = [&c] { return c.locked; };
    slider.setValue (0.3);

    mouse.click (centre, right);

    // An empty menu is shown too, so one entry is expected even with nothing enabled. The
    // assertion protects the access to menus[0].
    ASSERT_EQ (services.menus.size(), 1u);
    EXPECT_TRUE (services.menus[0].modal);
    EXPECT_EQ (services.menus[0].options.getTargetScreenArea(), slider.getScreenBounds());
    EXPECT_EQ (describe (services.menus[0].menu), c.expected);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.3); // the dismissed menu changes nothing
}

// Separators stand between the groups that are present: without a parameter the menu starts with
// the lock item, and no line comes before it.
INSTANTIATE_TEST_SUITE_P (
    QSRSlider,
    ContextMenu,
    ::testing::Values (
        MenuCase { "nothing_enabled_no_parameter_is_empty", false, false, false, false, {} },
        MenuCase { "header_keeps_28_characters", true, false, false, false, { "== Param: Output gain of the second st" } },
        MenuCase { "both_items_without_a_parameter",
                   false,
                   true,
                   true,
                   false,
                   { "101 Lock parameter", "--", "100 MIDI learn..." } },
        MenuCase { "everything",
                   true,
                   true,
                   true,
                   true,
                   { "== Param: Output gain of the second st", "--", "101 Lock parameter [ticked]", "--", "100 MIDI learn..." } },
        MenuCase { "learn_only",
                   true,
                   false,
                   true,
                   false,
                   { "== Param: Output gain of the second st", "--", "100 MIDI learn..." } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (MenuTest, OpensOnlyOnARightClickWhenEnabled)
{
    // One item is enabled, so a menu would have something to show and the empty list is down to
    // the button or the flag.
    slider.midiLearnItemEnabled = true;
    mouse.click (centre, left);
    EXPECT_TRUE (services.menus.empty());

    slider.contextMenuEnabled = false;
    mouse.click (centre, right);
    EXPECT_TRUE (services.menus.empty());
}

struct ChoiceCase
{
    const char* name;
    bool withParameter;
    bool withHandlers;
    // The item ID the fake menu returns: 101 is lock, 100 is MIDI learn, and 0 means dismissed, as
    // in JUCE.
    int answer;
    int expectedLocks;
    int expectedLearns;
};

void PrintTo (const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class MenuChoices : public MenuTest, public ::testing::WithParamInterface<ChoiceCase>
{};

TEST_P (MenuChoices, CallTheirHandlers)
{
    const auto& c = GetParam();
    if (c.withParameter)
        slider.setParameter (&gain);
    slider.lockItemEnabled = slider.midiLearnItemEnabled = true;

    int locks = 0;
    std::vector<juce::QSRMidiMapping> learned;
    // Otherwise both stay empty std::functions, and calling one of those would throw, so the
    // slider has to check before it calls.
    if (c.withHandlers)
    {
        slider.onToggleLock = [&] { ++locks; };
        slider.onMidiLearn = [&] (juce::QSRMidiMapping m) { learned.push_back (m); };
    }

    // Queued before the click, because the modal menu takes its answer while the click is being
    // handled.
    services.menuAnswers.push_back (c.answer);
    mouse.click (centre, right);

    EXPECT_EQ (locks, c.expectedLocks);
    ASSERT_EQ ((int) learned.size(), c.expectedLearns);
    if (! learned.empty())
    {
        juce::QSRMidiMapping expected;
        expected.type = 1;
        expected.signal = 0;
        // The mapping names the parameter by its ID and not by the name shown in the header.
        expected.data1 = "paramGain";
        expected.custom_value = -1;
        expected.number = -1;
        expected.is_momentary = false;
        EXPECT_EQ (learned[0], expected);
    }
}

// MIDI learn without a parameter has no ID to put in the mapping, so its handler is not called
// although it is set.
INSTANTIATE_TEST_SUITE_P (QSRSlider,
                          MenuChoices,
                          ::testing::Values (ChoiceCase { "lock_toggles", true, true, 101, 1, 0 },
                                             ChoiceCase { "learn_builds_a_parameter_mapping", true, true, 100, 0, 1 },
                                             ChoiceCase { "learn_without_a_parameter_does_nothing", false, true, 100, 0, 0 },
                                             ChoiceCase { "no_handlers_nothing_happens", true, false, 101, 0, 0 },
                                             ChoiceCase { "dismissed_does_nothing", true, true, 0, 0, 0 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (SliderTest, HintGoesToTheHelpManagerOnEveryMove)
{
    struct Recorder : juce::ContextualHelpManager
    {
        // Keeps the component's address, so the test can check that it is the slider itself.
        void showContextualHelp (juce::Component& c, const juce::String& text) override { calls.push_back ({ &c, text }); }
        std::vector<std::pair<juce::Component*, juce::String>> calls;
    } recorder;

    slider.setHintText ("Turn me");
    slider.helpManager = &recorder;
    mouse.move (centre);

    ASSERT_EQ (recorder.calls.size(), 1u);
    EXPECT_EQ (recorder.calls[0].first, &slider);
    EXPECT_EQ (recorder.calls[0].second, "Turn me");
}

TEST (InvisibleSlider, DrawsNothingAndCanRunInverted)
{
    juce::InvisibleSlider slider;
    slider.setSize (40, 40);
    slider.setRange (0.0, 10.0);

    // A component that is not opaque gives a snapshot with an alpha channel, so alpha 0 means that
    // nothing was painted on that pixel.
    const auto snapshot = slider.createComponentSnapshot (slider.getLocalBounds());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (snapshot.getPixelAt (x, y).getAlpha(), 0);

    slider.invertDirection = true;
    // 2.5 of 10 is 0.25, and inverted 1 - 0.25 = 0.75. The next line goes the other way: the two
    // conversions must stay each other's inverse.
    EXPECT_DOUBLE_EQ (slider.valueToProportionOfLength (2.5), 0.75);
    EXPECT_DOUBLE_EQ (slider.proportionOfLengthToValue (0.75), 2.5);
}
} // namespace
