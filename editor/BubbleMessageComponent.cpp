/*
 * Shows a text bubble beside a target and hides it after a set time. showAt lays out the text,
 * places the bubble and starts a timer; the timer polls the clock and calls hide, which fades the
 * bubble or removes it at once. Because the time is polled every 77 ms, hiding can come slightly
 * late.
 */
#include "editor/BubbleMessageComponent.h"

namespace QSR
{
namespace
{
constexpr int timerIntervalMs = 77;
constexpr float maximumTextWidth = 512.0f;
// Added to the click count when shown, so that no click can reach it.
constexpr int clicksNeverReached = 0xfffff;
} // namespace

BubbleMessageComponent::BubbleMessageComponent (int fadeOutLengthMs)
    : fadeOutLength (fadeOutLengthMs)
{
}

BubbleMessageComponent::~BubbleMessageComponent()
{
    stopTimer();
}

void BubbleMessageComponent::showAt (juce::Rectangle<int> target, const juce::AttributedString& text)
{
    // The layout must exist before setPosition, which asks getContentSize for the bubble's size.
    createLayout (text);
    setPosition (target, distanceFromTarget, arrowLength);
    // An earlier fade may have left the bubble transparent.
    setAlpha (1.0f);
    setVisible (true);
    // Lets hide() leave the object alive, so it can be shown again.
    deleteAfterUse = false;
    expiryTime = juce::Time::getMillisecondCounter() + (juce::uint32) shownForMs;
    mouseClickCounter = juce::Desktop::getInstance().getMouseButtonClickCounter() + clicksNeverReached;
    startTimer (timerIntervalMs);
    repaint();
}

void BubbleMessageComponent::createLayout (const juce::AttributedString& text)
{
    textLayout.createLayoutWithBalancedLineLengths (text, maximumTextWidth);
}

void BubbleMessageComponent::hide (bool fadeOut)
{
    stopTimer();

    if (fadeOut && fadeOutLength > 0)
        juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeOutLength); // hides it too
    else
        setVisible (false);

    // Must stay last: no member may be touched after the deletion, neither here nor in
    // timerCallback.
    if (deleteAfterUse)
        delete this;
}

void BubbleMessageComponent::getContentSize (int& width, int& height)
{
    // The extra 20 and 14 are twice the margins of 10 and 7 that paintContent leaves around the
    // text, so both places must change together.
    width = (int) (textLayout.getWidth() + 20.0f);
    height = (int) (textLayout.getHeight() + 14.0f);
}

void BubbleMessageComponent::paintContent (juce::Graphics& g, int width, int height)
{
    g.setColour (findColour (juce::TooltipWindow::textColourId, false));
    textLayout.draw (g, juce::Rectangle<float> (10.0f, 7.0f, (float) width - 20.0f, (float) height - 14.0f));
}

void BubbleMessageComponent::timerCallback()
{
    if (juce::Desktop::getInstance().getMouseButtonClickCounter() > mouseClickCounter)
        hide (false);
    else if (expiryTime != 0 && juce::Time::getMillisecondCounter() > expiryTime)
        hide (true);
}
} // namespace QSR
