#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QSR
{
/** A speech-bubble hint: a short text pointing at a control, shown for
    500 ms and then faded out; clicks do not dismiss it. */
class BubbleMessageComponent : public juce::BubbleComponent,
                               private juce::Timer
{
public:
    explicit BubbleMessageComponent (int fadeOutLengthMs = 150);
    ~BubbleMessageComponent() override;

    /** Lays `text` out, points the bubble at `target` (in the coordinates of
        the bubble's parent) and shows it for 500 ms. */
    void showAt (juce::Rectangle<int> target, const juce::AttributedString& text);

    /** Balanced line lengths, at most 512 wide. */
    void createLayout (const juce::AttributedString& text);

    /** Hides the bubble, fading it out when `fadeOut` is set. */
    void hide (bool fadeOut);

    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;

    int fadeOutLength;
    /** The desktop's click count above which a click hides the bubble. */
    int mouseClickCounter = 0;
    juce::TextLayout textLayout;
    /** JUCE's millisecond counter when the bubble fades; 0 means never. */
    juce::uint32 expiryTime = 0;
    bool deleteAfterUse = false;

    static constexpr int distanceFromTarget = 15;
    static constexpr int arrowLength = 10;
    static constexpr int shownForMs = 500;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BubbleMessageComponent)
};
} // namespace QSR
