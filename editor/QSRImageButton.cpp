/*
 * Lets an image button show a text bubble while the mouse moves over it, and passes its hint to
 * the help manager. The first eligible mouse move builds the bubble; its own timer, the mouse
 * leaving or the button's destruction deletes it. Whichever way it goes, the bubble's destructor
 * stamps the time in its owner, and mouse moves read that stamp to hold off reopening. The toggle
 * state picks which of two texts is shown.
 */
#include "editor/QSRImageButton.h"

namespace juce
{
namespace
{
// A pop-up that has just closed does not reopen within this many milliseconds.
constexpr double popupReopenDelayMs = 250.0;
constexpr int popupDistanceFromTarget = 15;
constexpr int popupArrowLength = 10;
} // namespace

QSRImageButton::PopupDisplayComponent::PopupDisplayComponent (QSRImageButton& ownerButton)
    : owner (ownerButton)
{}

QSRImageButton::PopupDisplayComponent::~PopupDisplayComponent() { owner.lastPopupDismissal = Time::getMillisecondCounterHiRes(); }

void QSRImageButton::PopupDisplayComponent::getContentSize (int& width, int& height)
{
    width = (int) std::ceil (font.getStringWidthFloat (text)) + 18;
    height = (int) (font.getHeight() * 1.6f);
}

void QSRImageButton::PopupDisplayComponent::paintContent (Graphics& g, int width, int height)
{
    g.setFont (font);
    g.setColour (owner.findColour (TooltipWindow::textColourId, true));
    g.drawFittedText (text, Rectangle<int> (width, height), Justification::centred, 1);
}

void QSRImageButton::PopupDisplayComponent::timerCallback()
{
    owner.popupDisplay.reset(); // deletes this; JUCE allows a timer to die in its own callback
}

QSRImageButton::QSRImageButton()
    : ImageButton (String())
{}

// Deleted while the button's members still exist, because the bubble's destructor writes to
// `lastPopupDismissal`.
QSRImageButton::~QSRImageButton() { popupDisplay.reset(); }

void QSRImageButton::mouseMove (const MouseEvent&)
{
    if (helpManager != nullptr && hintText.isNotEmpty() && hintEnabled)
        helpManager->showContextualHelp (*this, hintText);

    if (! showPopupOnHover || Time::getMillisecondCounterHiRes() - lastPopupDismissal <= popupReopenDelayMs)
        return;

    if (popupDisplay == nullptr)
    {
        auto popup = std::make_unique<PopupDisplayComponent> (*this);

        // A bubble on the desktop has no parent to inherit a scale from, so it carries the
        // button's as its own transform.
        if (parentForPopupDisplay == nullptr)
            popup->setTransform (AffineTransform::scale (Component::getApproximateScaleFactorForComponent (this)));

        popup->setAlwaysOnTop (true);
        popup->setLookAndFeel (&getLookAndFeel());
        popupDisplay = std::move (popup);

        if (parentForPopupDisplay != nullptr)
            parentForPopupDisplay->addChildComponent (*popupDisplay);
        else
            popupDisplay->addToDesktop (ComponentPeer::windowIsTemporary | ComponentPeer::windowIgnoresKeyPresses
                                        | ComponentPeer::windowIgnoresMouseClicks);

        // The text must be set before placing, since `setPosition` sizes the bubble through
        // `getContentSize`.
        popupDisplay->text = popupTexts[getToggleState() ? 1 : 0];
        placePopup();
    }

    // Restarted on each move that gets here, so the timeout runs from the last one; -1 leaves the
    // bubble up until the mouse exits.
    if (popupDisplay != nullptr && popupHoverTimeout != -1)
        popupDisplay->startTimer (jmax (1, popupHoverTimeout));
}

void QSRImageButton::mouseExit (const MouseEvent& e)
{
    ImageButton::mouseExit (e);

    if (showPopupOnHover)
        popupDisplay.reset();
}

bool QSRImageButton::hitTest (int x, int y)
{
    if (! useHitMargins)
        return ImageButton::hitTest (x, y);

    // Right and bottom are added to the size, so negative values shrink the area. Both ends are
    // exclusive: width 100 with left 10 and right -10 accepts x from 11 to 89.
    return hitMargins.left < x && x < getWidth() + hitMargins.right && hitMargins.top < y && y < getHeight() + hitMargins.bottom;
}

void QSRImageButton::clicked()
{
    if (popupDisplay == nullptr)
        return;

    // A click may have changed the toggle state, and the other text may need another bubble size.
    popupDisplay->text = popupTexts[getToggleState() ? 1 : 0];
    placePopup();
}

void QSRImageButton::setHintText (const String& newHint)
{
    // Two copies are kept in step: `getHintText` returns the base's, `mouseMove` sends `hintText`.
    QSR::SettableHintClient::setHintText (newHint);
    hintText = newHint;
}

void QSRImageButton::placePopup()
{
    const auto bounds = getLocalBounds();
    const Rectangle<int> shrunk (popupInset.x,
                                 popupInset.y,
                                 jmax (0, bounds.getWidth() - 2 * popupInset.x),
                                 jmax (0, bounds.getHeight() - 2 * popupInset.y));

    // The bubble is placed in its own parent's coordinates, or on the screen
    // when it has none, wherever the button sits below that parent.
    const auto target = popupDisplay->getParentComponent() != nullptr
                            ? popupDisplay->getParentComponent()->getLocalArea (this, shrunk)
                            : localAreaToGlobal (shrunk).transformedBy (popupDisplay->getTransform().inverted());

    popupDisplay->setPosition (target, popupDistanceFromTarget, popupArrowLength);
    popupDisplay->repaint();
    popupDisplay->setVisible (true);
}
} // namespace juce
