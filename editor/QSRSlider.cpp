/*
 * Extends juce::Slider with fine drag, reset clicks, a context menu, a typed-value editor and a
 * value popup. The mouse callbacks record the active thumb, and reset, editor and popup work on
 * it: 1 is the minimum, 2 the maximum, and a slider without two values has -1. sliderOwnsMouseDown
 * tells whether juce::Slider received the press, and mouseDrag forwards drags only while it is
 * set. The popup exists from showPopup to closePopup, and its destructor notes the time that holds
 * back reopening. The subclass at the end paints nothing and can mirror the value direction.
 */
#include "editor/QSRSlider.h"

namespace juce
{
namespace
{
const juce::String parameterHeaderPrefix ("Param: ");
const juce::String lockItemText ("Lock parameter");
const juce::String midiLearnItemText ("MIDI learn...");
// Filters what the user types. Text that the slider itself puts into the editor with setText is
// not filtered and may hold other characters.
const juce::String valueEditorCharacters ("+-.0123456789");

constexpr int parameterNameLength = 28;
// Least time between a popup's end and its reopening by a mouse move; a press opens one without
// this wait.
constexpr double popupReopenDelayMs = 250.0;

bool isHorizontalStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
           || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}

bool isVerticalStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical
           || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
}

bool isLinearStyle (juce::Slider::SliderStyle style)
{
    // Just the two plain single-value styles. Bars and the two- and three-value styles are left
    // out, so hitTest does not limit them to the thumb.
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearVertical;
}

juce::AudioProcessorParameterWithID* parameterWithId (juce::AudioProcessorParameter* parameter)
{
    // Gives null both for a null parameter and for one without an ID; the menu then has no header
    // and MIDI learn does nothing.
    return dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
}
} // namespace

//==============================================================================
QSRSlider::QSRSlider()
    : juce::Slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox),
      valueEditor (std::make_unique<juce::TextEditor> (juce::String(), (juce::juce_wchar) 0))
{
    menuLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff2a2a2a));
    menuLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff464646));
    contextMenu.setLookAndFeel (&menuLookAndFeel);

    addChildComponent (*valueEditor);
    valueEditor->addListener (this);
    // The 0 means no limit on length.
    valueEditor->setInputRestrictions (0, valueEditorCharacters);
    valueEditor->setSize (40, 28);

    setWantsKeyboardFocus (true);
    setDragSensitivity (dragDistance);
    // The `false` stops modifier keys from switching a drag into velocity mode, which leaves Shift
    // free for the fine drag.
    setVelocityModeParameters (1.0, 1, 0.0, false, juce::ModifierKeys::ctrlAltCommandModifiers);
    popupPlacement = juce::BubbleComponent::above;
}

QSRSlider::~QSRSlider()
{
    // The popup's destructor writes to this slider, so it has to run while the slider's members
    // still exist.
    popupDisplay.reset();
    valueEditor->removeListener (this);
    contextMenu.setLookAndFeel (nullptr);
}

//==============================================================================
void QSRSlider::setDragSensitivity (int pixelsForFullDrag)
{
    setMouseDragSensitivity (pixelsForFullDrag);

    // juce::Slider measures a drag from where it started; starting it again
    // at the last position keeps the value where it is under the new scale.
    if (sliderOwnsMouseDown)
    {
        const auto now = juce::Time::getCurrentTime();
        // Both components are `this`, so lastDragPosition is read in the slider's own coordinates.
        // It serves as current and as mouse-down position, which makes the restarted drag begin
        // with no distance covered.
        const juce::MouseEvent restart (juce::Desktop::getInstance().getMainMouseSource(),
                                        lastDragPosition,
                                        lastDragModifiers,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation,
                                        juce::MouseInputSource::defaultRotation,
                                        juce::MouseInputSource::defaultTiltX,
                                        juce::MouseInputSource::defaultTiltY,
                                        this,
                                        this,
                                        now,
                                        lastDragPosition,
                                        now,
                                        1,
                                        false);
        juce::Slider::mouseDown (restart);
    }
}

int QSRSlider::currentDragSensitivity() const
{
    // More pixels for the full range mean a finer drag. A non-zero factor wins over the fixed fine
    // distance: factor 4 with a normal distance of 250 gives 1000 pixels.
    if (! fineDragActive)
        return (int) normalDragDistance;

    if (fineDragFactor != 0.0f)
        return (int) (fineDragFactor * normalDragDistance);

    return fineDragDistance;
}

void QSRSlider::resetToDefault()
{
    // The `false` forbids pushing the other thumb, so a default beyond it stops there. The thumbs
    // notify later, whereas the single value notifies its listeners before this returns.
    if (activeThumb == 1)
        setMinValue (defaultMinValue, juce::sendNotificationAsync, false);
    else if (activeThumb == 2)
        setMaxValue (defaultMaxValue, juce::sendNotificationAsync, false);
    else
        setValue (getDoubleClickReturnValue(), juce::sendNotificationSync);
}

double QSRSlider::getActiveThumbValue() const
{
    if (activeThumb == 1)
        return getMinValue();
    if (activeThumb == 2)
        return getMaxValue();
    return getValue();
}

//==============================================================================
double QSRSlider::getPositionOfValue (double value)
{
    // Gives a position in the slider's own coordinates. Horizontal styles use the full width from
    // 0, the others the height and top of the layout's slider bounds.
    const auto style = getSliderStyle();
    const auto layout = getLookAndFeel().getSliderLayout (*this);
    const auto horizontal = isHorizontalStyle (style);
    const auto length = horizontal ? (double) getWidth() : (double) layout.sliderBounds.getHeight();
    const auto start = horizontal ? 0.0 : (double) layout.sliderBounds.getY();

    double proportion;
    // An empty range has no proportion to compute, so the middle is taken. Values outside the
    // range are held at its ends.
    if (getMaximum() <= getMinimum())
        proportion = 0.5;
    else if (value < getMinimum())
        proportion = 0.0;
    else if (value > getMaximum())
        proportion = 1.0;
    else
        proportion = valueToProportionOfLength (value);

    // y grows downwards while values grow upwards. With bounds starting at 10 and 100 high, a
    // quarter of the way up the range becomes 0.75 and lands at 10 + 75 = 85.
    if (isVerticalStyle (style))
        proportion = 1.0 - proportion;

    return start + length * proportion;
}

int QSRSlider::getNearerThumb (const juce::MouseEvent& event)
{
    if (! isTwoValue())
        return -1;

    const auto vertical = isVerticalStyle (getSliderStyle());
    const auto m = (double) (vertical ? event.position.y : event.position.x);
    // The 0.1 moves the thumbs slightly apart so that two on the same spot can still be told
    // apart. With both at x = 50, a press at 60 is 10.1 from the minimum and 9.9 from the maximum
    // and takes the maximum; a press at 40 takes the minimum. Vertically the signs swap, because
    // the minimum lies below. A tie goes to the maximum.
    const auto toMinimum = std::abs (getPositionOfValue (getMinValue()) + (vertical ? 0.1 : -0.1) - m);
    const auto toMaximum = std::abs (getPositionOfValue (getMaxValue()) + (vertical ? -0.1 : 0.1) - m);
    return toMaximum <= toMinimum ? 2 : 1;
}

//==============================================================================
void QSRSlider::mouseDown (const juce::MouseEvent& e)
{
    // Must be cleared before setDragSensitivity below, which would otherwise send juce::Slider a
    // made-up press ahead of the real one.
    sliderOwnsMouseDown = false;
    lastDragPosition = e.position;
    lastDragModifiers = e.mods;
    fineDragActive = e.mods.isShiftDown();
    setDragSensitivity (currentDragSensitivity());

    if (showPopupOnHover)
    {
        // showPopup does nothing while a popup exists, so the old one has to go first. Its hover
        // timer goes with it, and the new popup stays until something closes it or a mouse move
        // starts a timer.
        closePopup();
        showPopup();
    }

    const auto ctrl = e.mods.isCtrlDown();
    const auto alt = e.mods.isAltDown();

    if (hostIsAAX && alt && ! ctrl)
    {
        // activeThumb is still the one found by an earlier mouse event, as it is updated at the
        // end of this method. Resetting before the press is passed on makes a following drag start
        // from the default.
        resetToDefault();
        sliderOwnsMouseDown = true;
        juce::Slider::mouseDown (e);
    }
    else if (! hostIsAAX && ctrl)
    {
        // juce::Slider does not get this press, and sliderOwnsMouseDown stays false, so dragging
        // on does not move the value away from the default.
        resetToDefault();
    }
    else
    {
        sliderOwnsMouseDown = true;
        // Listeners called during the press, or the menu's modal loop, may delete the slider.
        // After either, no member may be touched until this pointer has been checked.
        juce::Component::SafePointer<QSRSlider> safeThis (this);
        juce::Slider::mouseDown (e);

        if (safeThis != nullptr && e.mods.isRightButtonDown() && contextMenuEnabled)
            showContextMenu();

        if (safeThis == nullptr)
            return;
    }

    const auto thumb = getNearerThumb (e);
    // The popup shows the value of the previous thumb, so it is closed when the press picks the
    // other one.
    if (thumb != activeThumb && popupDisplay != nullptr && showPopupOnHover)
        closePopup();
    activeThumb = thumb;
}

void QSRSlider::showContextMenu()
{
    // The menu is a member and keeps its items, so it is emptied before each use.
    contextMenu.clear();

    auto* withId = parameterWithId (parameter);
    if (withId != nullptr)
        contextMenu.addSectionHeader (parameterHeaderPrefix + withId->getName (parameterNameLength));

    if (lockItemEnabled)
    {
        contextMenu.addSeparator(); // only between items, never doubled
        contextMenu.addItem (lockItemId, lockItemText, true, isParameterLocked != nullptr && isParameterLocked());
    }

    if (midiLearnItemEnabled)
    {
        contextMenu.addSeparator();
        contextMenu.addItem (midiLearnItemId, midiLearnItemText, true, false);
    }

    juce::Component::SafePointer<QSRSlider> safeThis (this);
    const auto result = services->showMenuModal (contextMenu,
                                                 juce::PopupMenu::Options().withTargetScreenArea (getScreenBounds()));

    if (safeThis == nullptr)
        return;

    if (result == lockItemId)
    {
        if (onToggleLock != nullptr)
            onToggleLock();
    }
    else if (result == midiLearnItemId)
    {
        // Looked up again because setParameter may have been called while the menu was open; the
        // pointer taken before could belong to the earlier parameter.
        withId = parameterWithId (parameter);

        if (onMidiLearn != nullptr && withId != nullptr)
        {
            juce::QSRMidiMapping mapping;
            mapping.type = juce::QSRMidiMapping::parameterTarget;
            mapping.signal = 0;
            // The target is named by its ID, so the mapping holds no pointer to the parameter.
            mapping.data1 = withId->getParameterID();
            mapping.custom_value = -1;
            mapping.number = -1;
            mapping.is_momentary = false;
            onMidiLearn (mapping);
        }
    }
}

void QSRSlider::mouseDrag (const juce::MouseEvent& e)
{
    lastDragModifiers = e.mods;

    // Shift may be pressed or released in mid-drag. lastDragPosition still holds the previous
    // event's position here, so the drag restarts from there and the call below applies just the
    // movement since then, at the new sensitivity.
    if (e.mods.isShiftDown() != fineDragActive)
    {
        fineDragActive = ! fineDragActive;
        setDragSensitivity (currentDragSensitivity());
    }

    if (sliderOwnsMouseDown && isEnabled())
        juce::Slider::mouseDrag (e);

    // Stored last, since the restart above needs the position of the event before this one.
    lastDragPosition = e.position;
}

void QSRSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    sliderOwnsMouseDown = false;

    // Ctrl is excluded because outside AAX a Ctrl press is the reset; the step or jump below would
    // move the value off the default again.
    const auto clicked = ! e.mouseWasDraggedSinceMouseDown() && ! e.mods.isCtrlDown();

    if (stepOnClick && clicked)
    {
        // With a range of 0 to 3 and an interval of 1, clicks go 2, 3, 0. An interval of 0 leaves
        // the value where it is.
        auto next = getValue() + getInterval();

        // Past the end the value wraps round to the start of the range.
        if (next > getMaximum())
            next = getMinimum();

        setValue (next, juce::sendNotificationAsync);
    }

    if (! getLocalBounds().contains (e.getPosition()) && showPopupOnHover)
        closePopup();

    if (jumpToClickPosition && clicked)
    {
        // Measured along x whatever the slider's style: x = 50 on a width of 200 gives 0.25. The
        // limit covers a release outside the slider. This runs after the step, so with both
        // switches on the jump decides the value.
        const auto proportion = juce::jlimit (0.0, 1.0, (double) e.position.x / (double) getWidth());
        setValue (proportionOfLengthToValue (proportion), juce::sendNotificationAsync);
    }
}

void QSRSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    // In stepping mode the clicks of a double click have already stepped the value, so just the
    // callback at the end is left to run.
    if (! stepOnClick)
    {
        if (isEnabled())
            juce::Slider::mouseDoubleClick (e);

        if (textEntryOnDoubleClick)
        {
            const auto bounds = getBoundsInParent();
            valueEditor->setTopLeftPosition (
                bounds.getX() + bounds.getWidth() / 2 - valueEditor->getWidth() / 2 + valueEditorOffset.x,
                bounds.getY() + bounds.getHeight() / 2 - valueEditor->getHeight() / 2 + valueEditorOffset.y);

            // Chosen before the value is read, so that the text shown belongs to the thumb under
            // the mouse.
            activeThumb = getNearerThumb (e);
            const auto value = getActiveThumbValue();

            juce::String text;
            // Plain entry rounds to the displayed decimals: with two places 3.14159 becomes
            // "3.14", with none 2.6 becomes "3", each followed by the suffix. The other way goes
            // through getTextFromValue and so can show a special text.
            if (plainTextEntry)
                text = (getNumDecimalPlacesToDisplay() > 0 ? juce::String (value, getNumDecimalPlacesToDisplay())
                                                           : juce::String (juce::roundToInt (value)))
                       + getTextValueSuffix();
            else
                text = getTextFromValue ((double) (float) value);

            valueEditor->setText (text, true);
            valueEditor->setVisible (true);
            valueEditor->toFront (true);

            // Only a component on screen can take the keyboard focus.
            if (valueEditor->isShowing())
                valueEditor->grabKeyboardFocus();
        }
        else if (resetOnDoubleClick)
        {
            resetToDefault();
        }
    }

    if (onDoubleClick != nullptr)
        onDoubleClick (e, activeThumb);
}

void QSRSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Slider::mouseWheelMove (e, wheel);

    // The wheel may have changed the value, which would leave an outdated text in the editor.
    if (valueEditor->isVisible())
        hideValueEditor();
}

void QSRSlider::mouseMove (const juce::MouseEvent& e)
{
    juce::Slider::mouseMove (e);

    const auto thumb = getNearerThumb (e);
    // Closing here also stamps the dismissal time, so the popup for the other thumb comes with a
    // move made after the reopening delay, not with this one.
    if (isTwoValue() && thumb != activeThumb && showPopupOnHover)
        closePopup();
    activeThumb = thumb;

    // Judged by the event's position, so that it holds for a slider that is
    // not on screen too: a move reaches the slider only while the mouse is
    // over it or one of its children.
    auto* underMouse = getComponentAt (e.getEventRelativeTo (this).position);
    const auto mouseOver = underMouse == this || isParentOf (underMouse);

    if (showPopupOnHover && juce::Time::getMillisecondCounterHiRes() - lastPopupDismissal > popupReopenDelayMs && mouseOver)
    {
        if (popupDisplay == nullptr)
            showPopup();

        // Restarted by each move, so the timeout counts from the last one. -1 means no timeout,
        // and 0 is raised to 1 ms.
        if (popupDisplay != nullptr && popupHoverTimeout != -1)
            popupDisplay->startTimer (juce::jmax (1, popupHoverTimeout));
    }

    if (helpManager != nullptr)
        helpManager->showContextualHelp (*this, getHintText());
}

void QSRSlider::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);

    if (showPopupOnHover)
        closePopup();
}

//==============================================================================
bool QSRSlider::hitTest (int x, int y)
{
    if (isLinearStyle (getSliderStyle()) && thumbHitOnly)
    {
        // Half sizes, with 20 where the thumb size is -1. A thumb 30 wide gives 15, so x must lie
        // less than 15 from the middle.
        const auto hw = thumbWidth == -1 ? 20 : thumbWidth / 2;
        const auto hh = thumbHeight == -1 ? 20 : thumbHeight / 2;
        const auto width = getWidth();
        const auto height = (double) getHeight();

        if (! (x > width / 2 - hw && x < width / 2 + hw))
            return false;

        // The thumb's centre runs from hh to height - hh as the position runs
        // from 0 to height.
        const auto p = getPositionOfValue (getValue());
        // Maps the position so that the thumb stays inside the slider. With height 200 and hh 20,
        // p = 0 gives 20, p = 50 gives 60 and p = 200 gives 180; for p = 50 the hit range is then
        // y from 41 to 79.
        const auto centre = (height - hh) + (p - height) * (2.0 * hh - height) / -height;
        return y > centre - hh && y < centre + hh;
    }

    // Right and bottom are added to the size, so negative values shrink the area: left 5 and right
    // -5 on a width of 100 accept x from 6 to 94.
    if (useHitMargins)
        return x > hitMargins.left && x < getWidth() + hitMargins.right && y > hitMargins.top
               && y < getHeight() + hitMargins.bottom;

    return juce::Component::hitTest (x, y);
}

void QSRSlider::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    juce::Slider::modifierKeysChanged (modifiers);    // acts only when enabled
    juce::Component::modifierKeysChanged (modifiers); // passes them to the parent
}

void QSRSlider::valueChanged()
{
    if (showPopupOnHover && popupDisplay != nullptr)
        updatePopup (getTextFromValue (isTwoValue() ? (activeThumb == 1 ? getMinValue() : getMaxValue()) : getValue()));
}

double QSRSlider::getValueFromText (const juce::String& text)
{
    // The check for an empty special text keeps an emptied editor from matching a text that was
    // not set. If both texts are equal, A wins.
    if (specialTextA.isNotEmpty() && specialTextA == text)
        return specialValueA;
    if (specialTextB.isNotEmpty() && specialTextB == text)
        return specialValueB;
    return juce::Slider::getValueFromText (text);
}

juce::String QSRSlider::getTextFromValue (double value)
{
    // Compared exactly, so a value merely close to the special one is shown as a number.
    if (specialTextA.isNotEmpty() && value == (double) specialValueA)
        return specialTextA;
    if (specialTextB.isNotEmpty() && value == (double) specialValueB)
        return specialTextB;
    return juce::Slider::getTextFromValue (value);
}

//==============================================================================
void QSRSlider::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    const auto text = editor.getText();
    auto value = getValueFromText (text);

    // A "k" stands for thousands: "1.5k" is read as 1.5 and becomes 1500. The editor's filter
    // keeps it from being typed, but the text filled in on double click may contain it.
    if (text.containsChar ('k'))
        value *= 1000.0;

    if (activeThumb == 1)
        setMinValue (value, juce::sendNotificationAsync);
    else if (activeThumb == 2)
        setMaxValue (value, juce::sendNotificationAsync);
    else
        setValue (value, juce::sendNotificationAsync);

    hideValueEditor();
}

void QSRSlider::textEditorEscapeKeyPressed (juce::TextEditor&) { hideValueEditor(); }
void QSRSlider::textEditorTextChanged (juce::TextEditor&) {}
void QSRSlider::globalFocusChanged (juce::Component*) { hideValueEditor(); }

void QSRSlider::textEditorFocusLost (juce::TextEditor& editor)
{
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();

    // Focus that moves within the editor, to one of its children, does not end the entry.
    if (focused != nullptr && (focused == &editor || editor.isParentOf (focused)))
        return;

    hideValueEditor();
}

// Hiding an editor that is already hidden changes nothing, so several callbacks may end the same
// entry.
void QSRSlider::hideValueEditor() { valueEditor->setVisible (false); }

//==============================================================================
juce::AudioProcessorParameter* QSRSlider::getParameter() const { return parameter; }

void QSRSlider::setParameter (juce::AudioProcessorParameter* newParameter)
{
    // Swaps the pointer and refreshes text and painting; the slider's value and range stay as they
    // are. The parameter is not owned, so it has to be replaced here before it is destroyed.
    if (newParameter == parameter)
        return;

    parameter = newParameter;
    updateText();
    repaint();
}

//==============================================================================
void QSRSlider::showPopup()
{
    if (valueEditor->isVisible() || popupDisplay != nullptr || ! isEnabled())
        return;

    auto popup = std::make_unique<PopupDisplayComponent> (*this, getLookAndFeel().getSliderPopupFont (*this));

    // A popup on the desktop does not inherit the scale of the slider's parents and needs it set;
    // one inside a parent component does inherit it.
    if (parentForPopupDisplay == nullptr)
        popup->setTransform (juce::AffineTransform::scale (juce::Component::getApproximateScaleFactorForComponent (this)));

    popup->setAlwaysOnTop (true);
    popup->setAllowedPlacement (getLookAndFeel().getSliderPopupPlacement (*this));
    popup->setLookAndFeel (&getLookAndFeel());
    popup->setComponentEffect (nullptr);

    // Stored and attached before updatePopup, which works on popupDisplay and picks its coordinate
    // space by whether there is a parent. It is made visible last, so it does not appear at a
    // wrong place first.
    popupDisplay = std::move (popup);

    if (parentForPopupDisplay != nullptr)
        parentForPopupDisplay->addChildComponent (*popupDisplay);
    else
        popupDisplay->addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses
                                    | juce::ComponentPeer::windowIgnoresMouseClicks);

    updatePopup (getTextFromValue (isTwoValue() ? (activeThumb == 1 ? getMinValue() : getMaxValue()) : getValue()));
    popupDisplay->setVisible (true);
}

void QSRSlider::updatePopup (const juce::String& text)
{
    if (popupDisplay == nullptr)
        return;

    popupDisplay->text = text;

    juce::Rectangle<int> target;
    if (auto* parent = popupDisplay->getParentComponent())
        target = parent->getLocalArea (this, getLocalBounds());
    else
        target = getScreenBounds().transformedBy (popupDisplay->getTransform().inverted());

    if (popupFollowsThumb)
    {
        const auto value = getValue();
        const auto position = getPositionOfValue (value);

        // In the lower half of the range the popup is lifted by twice its approximate height: a
        // font height of 10 gives (16 + 13) * 2 = 58, so with an offset of 5 it moves by -53.
        if (valueToProportionOfLength (value) < 0.5)
            target.setY ((int) position + (int) ((float) popupOffset.y - (popupDisplay->font.getHeight() * 1.6f + 13.0f) * 2.0f));
        else
            target.setY ((int) position + popupOffset.y);

        target.setX (target.getX() + popupOffset.x);
    }
    else
    {
        target += popupOffset;
    }

    // This asks getContentSize for the size, so the text has to be set beforehand.
    popupDisplay->setPosition (target, 15, 10);
    popupDisplay->repaint();
}

void QSRSlider::closePopup() { popupDisplay.reset(); }

//==============================================================================
QSRSlider::PopupDisplayComponent::PopupDisplayComponent (QSRSlider& o, const juce::Font& f)
    : owner (o),
      font (f)
{}

QSRSlider::PopupDisplayComponent::~PopupDisplayComponent()
{
    // Done in the destructor so that each way of closing the popup, by timer, mouse or thumb
    // change, starts the reopening delay.
    owner.lastPopupDismissal = juce::Time::getMillisecondCounterHiRes();
}

void QSRSlider::PopupDisplayComponent::getContentSize (int& width, int& height)
{
    // Rounded up and widened by 18 so that the text has room on both sides: 40.2 gives 41 + 18 =
    // 59.
    width = (int) std::ceil (font.getStringWidthFloat (text)) + 18;
    height = (int) (font.getHeight() * 1.6f * owner.popupHeightScale);
}

void QSRSlider::PopupDisplayComponent::paintContent (juce::Graphics& g, int width, int height)
{
    g.setFont (font);
    g.setColour (owner.findColour (juce::TooltipWindow::textColourId, true));
    g.drawFittedText (text, juce::Rectangle<int> (0, 0, width, height), juce::Justification (owner.popupJustification), 1);
}

void QSRSlider::PopupDisplayComponent::timerCallback()
{
    stopTimer();
    // Has to stay the last statement, as no member may be used after it.
    owner.closePopup(); // deletes this
}

//==============================================================================
void InvisibleSlider::paint (juce::Graphics&) {}

double InvisibleSlider::proportionOfLengthToValue (double proportion)
{
    // Mirrored here and in valueToProportionOfLength alike, so the two remain inverses of each
    // other. When inverted, 0.2 is looked up as 0.8, and the value at 0.8 is reported as 0.2.
    // Changing one without the other would make the value jump during a drag.
    return QSRSlider::proportionOfLengthToValue (invertDirection ? 1.0 - proportion : proportion);
}

double InvisibleSlider::valueToProportionOfLength (double value)
{
    const auto proportion = QSRSlider::valueToProportionOfLength (value);
    return invertDirection ? 1.0 - proportion : proportion;
}
} // namespace juce
