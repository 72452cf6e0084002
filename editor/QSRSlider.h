#pragma once

#include "editor/ContextualHelpManager.h"
#include "editor/HintClient.h"
#include "editor/QSRParametrizable.h"
#include "platform/Services.h"
#include "presets/QSRMidiMapping.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace juce
{
/** The frame's parameter slider: a juce::Slider with a right-click menu
    (parameter header, "Lock parameter", "MIDI learn..."), a typed-in value
    editor opened by double-click, fine dragging with Shift, reset to the
    default by Ctrl-click (Alt-click in AAX hosts), click-to-step and
    click-to-jump modes, two text substitutions for special values, a custom
    hit area, its own value pop-up bubble and a contextual hint.

    The configuration members are public; owners set them directly. */
class QSRSlider : public juce::Slider,
                  public juce::TextEditor::Listener,
                  public juce::FocusChangeListener,
                  public juce::QSRParametrizable,
                  public QSR::SettableHintClient
{
public:
    QSRSlider();
    ~QSRSlider() override;

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void valueChanged() override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void globalFocusChanged (juce::Component* focusedComponent) override;
    void textEditorFocusLost (juce::TextEditor&) override;
    juce::AudioProcessorParameter* getParameter() const override;
    void setParameter (juce::AudioProcessorParameter* newParameter) override;

    //==============================================================================
    /** Sets the pixels for a full-range drag. A drag in progress restarts from
        the last dragged position with the current value, so the value does
        not jump. */
    void setDragSensitivity (int pixelsForFullDrag);

    /** Sets the value (or the active thumb of a two-value slider) back to its default. */
    void resetToDefault();

    /** Opens the value pop-up, unless one is open, the value editor shows or
        the slider is disabled. */
    void showPopup();

    /** Points the open pop-up at the slider (or its thumb) with `text`. */
    void updatePopup (const juce::String& text);

    void closePopup();

    /** Where `value` lies along the slider's length, in pixels from its
        start (x for horizontal styles, y of the slider area otherwise). */
    double getPositionOfValue (double value);

    /** For two-value styles, the thumb nearer to the event (1 minimum,
        2 maximum); -1 for other styles. */
    int getNearerThumb (const juce::MouseEvent& event);

    //==============================================================================
    /** The value bubble of this slider. */
    class PopupDisplayComponent : public juce::BubbleComponent, public juce::Timer
    {
    public:
        PopupDisplayComponent (QSRSlider& owner, const juce::Font& font);
        ~PopupDisplayComponent() override;

        void getContentSize (int& width, int& height) override;
        void paintContent (juce::Graphics&, int width, int height) override;
        void timerCallback() override;

        QSRSlider& owner;
        juce::Font font;
        juce::String text;
    };

    struct HitMargins
    {
        int left = 0, right = 0, top = 0, bottom = 0;
    };

    //==============================================================================
    std::function<void (const juce::MouseEvent&, int)> onDoubleClick;
    juce::AudioProcessorParameter* parameter = nullptr;
    bool hostIsAAX = false;
    bool stepOnClick = false;
    bool useHitMargins = false;
    HitMargins hitMargins;
    int dragDistance = 100;
    int fineDragDistance = 1000;
    float fineDragFactor = 0.0f;
    float normalDragDistance = 100.0f;
    std::unique_ptr<juce::TextEditor> valueEditor;
    bool textEntryOnDoubleClick = true;
    juce::ContextualHelpManager* helpManager = nullptr;
    int popupPlacement = juce::BubbleComponent::above;
    int thumbWidth = -1, thumbHeight = -1;
    bool contextMenuEnabled = false;
    std::function<bool()> isParameterLocked;
    std::function<void (juce::QSRMidiMapping)> onMidiLearn;
    std::function<void()> onToggleLock;
    bool midiLearnItemEnabled = false, lockItemEnabled = false;
    juce::LookAndFeel_V4 menuLookAndFeel;
    juce::PopupMenu contextMenu;
    juce::Point<int> popupOffset;
    juce::Point<int> valueEditorOffset;
    bool resetOnDoubleClick = false;
    bool showPopupOnHover = false;
    std::unique_ptr<PopupDisplayComponent> popupDisplay;
    juce::Component* parentForPopupDisplay = nullptr;
    int popupHoverTimeout = 2000;
    double lastPopupDismissal = 0.0;
    int popupJustification = juce::Justification::centred;
    float specialValueA = 0.0f;
    juce::String specialTextA;
    float specialValueB = 0.0f;
    juce::String specialTextB;
    float defaultMinValue = 0.0f, defaultMaxValue = 0.0f;
    int activeThumb = -1;
    float popupHeightScale = 1.0f;
    bool fineDragActive = false;
    bool drawGreyscale = false;
    bool thumbHitOnly = false;
    bool popupFollowsThumb = false;
    bool plainTextEntry = false;
    bool jumpToClickPosition = false;

    /** Where the context menu is shown; the frame gives the processor's. */
    vh::platform::Services* services = &vh::platform::Services::system();

    static constexpr int midiLearnItemId = 100;
    static constexpr int lockItemId = 101;

private:
    int currentDragSensitivity() const;
    void showContextMenu();
    void hideValueEditor();

    /** The value of the thumb named by `activeThumb`. */
    double getActiveThumbValue() const;

    /** Whether the last mouse-down reached juce::Slider, so its drags may
        follow (a Ctrl-click reset starts no drag). */
    bool sliderOwnsMouseDown = false;
    juce::Point<float> lastDragPosition;
    juce::ModifierKeys lastDragModifiers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRSlider)
};

/** A QSRSlider that draws nothing (its parent draws it) and can run in the
    inverted direction. */
class InvisibleSlider : public QSRSlider
{
public:
    void paint (juce::Graphics&) override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

    bool invertDirection = false;
};
} // namespace juce
