#pragma once

#include "editor/ContextualHelpManager.h"
#include "editor/HintClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{
/** An image button with a contextual hint, an optional custom hit area and an
    optional value pop-up shown while the mouse hovers over it. Left at its
    construction values it behaves as a plain ImageButton. */
class QSRImageButton : public ImageButton, public QSR::SettableHintClient
{
public:
    /** The bubble that shows one of `popupTexts` next to the button. */
    class PopupDisplayComponent : public BubbleComponent, public Timer
    {
    public:
        explicit PopupDisplayComponent (QSRImageButton& ownerButton);
        ~PopupDisplayComponent() override;

        void getContentSize (int& width, int& height) override;
        void paintContent (Graphics& g, int width, int height) override;
        void timerCallback() override;

        QSRImageButton& owner;
        Font font;
        String text;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupDisplayComponent)
    };

    /** One distance per side. */
    struct Margins
    {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    QSRImageButton();
    ~QSRImageButton() override;

    void mouseMove (const MouseEvent& e) override;
    void mouseExit (const MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    using ImageButton::clicked;
    void clicked() override;
    void setHintText (const String& newHint) override;

    Margins hitMargins;
    int naturalWidth = 0;
    int naturalHeight = 0;
    bool showPopupOnHover = false;
    std::unique_ptr<PopupDisplayComponent> popupDisplay;
    Component* parentForPopupDisplay = nullptr;
    /** Milliseconds; -1 keeps the pop-up until the mouse leaves. */
    int popupHoverTimeout = 2000;
    /** Time::getMillisecondCounterHiRes when the last pop-up closed. */
    double lastPopupDismissal = 0.0;
    /** How far the pop-up's target is shrunk on each side. */
    Point<int> popupInset;
    bool useHitMargins = false;
    /** The pop-up text while the toggle state is off, and while it is on. */
    String popupTexts[2];
    bool hintEnabled = true;
    String hintText;
    ContextualHelpManager* helpManager = nullptr;

private:
    /** Points the pop-up at this button's bounds, shrunk by `popupInset`. */
    void placePopup();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRImageButton)
};
} // namespace juce
