#pragma once

#include "editor/AboutComponent.h"
#include "editor/BubbleMessageComponent.h"
#include "editor/ContextualHelpManager.h"
#include "editor/InputCalibrationComponent.h"
#include "editor/PopupMenuLookAndFeel.h"
#include "editor/QSRComponentSetupHelpers.h"
#include "editor/QSREditorSettings.h"
#include "editor/QSRMainContainerComponent.h"
#include "editor/QSRSlider.h"
#include "editor/QSRTempoBoxComponent.h"
#include "editor/UISizeOption.h"
#include "presets/PresetMenuComponent.h"
#include "presets/QSRMidiLearnComponent.h"
#include "presets/QSRMidiMappingsComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class QSRAudioProcessorBase;

/** The maker's editor frame: the window's containers, the UI-size box and the
    UI scale with its settings file, the hint bubble and the tooltip window,
    and a 33 ms timer that subclasses extend. Serves processors derived from
    QSRAudioProcessorBase. */
class QSRAudioProcessorEditorBase : public juce::AudioProcessorEditor,
                                    public juce::Button::Listener,
                                    public juce::Timer,
                                    public juce::InputCalibrationListener,
                                    public juce::ContextualHelpManager,
                                    public juce::QSRTempoBoxComponent::TempoListener
{
public:
    QSRAudioProcessorEditorBase (QSRAudioProcessorBase* processor,
                                 juce::String maker,
                                 juce::String product,
                                 juce::String version,
                                 juce::String buildId);
    ~QSRAudioProcessorEditorBase() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    int getControlParameterIndex (juce::Component& component) override;

    //==============================================================================
    void showContextualHelp (juce::Component& component, const juce::String& text) override;
    /** Passed on to the processor base's `calibrateInput`. */
    void calibrationCancelled() override;
    /** Runs the timer step at once (the subclass's too). */
    virtual void refreshNow();
    void buttonClicked (juce::Button* button) override;
    /** Passed on to the processor base's `tempoChanged`. */
    void tempoChanged (float tempo) override;
    void timerCallback() override;
    /** A double click, or a mouse-up with Ctrl held, on the editor's own area. */
    virtual void handleResetGesture (juce::Component* component);
    /** Sets a parameter slider up the frame's way: the generic set-up, the
        host's reset modifier, the right-click menu switch and MIDI learn. */
    virtual void setupQSRSlider (juce::QSRSlider& slider,
                                 juce::Component& parent,
                                 juce::LookAndFeel* sliderLookAndFeel,
                                 juce::Slider::SliderStyle style);
    /** Scales the window by `scale` (see the two modes at `transformScaling`). */
    virtual void setUIScale (bool force, float scale);

    /** Applies the UI size with `id` and records its id in the settings tree;
        an id without an entry gets the default option (scale 1, id -1). */
    void setUISize (int id);

    /** The generic slider set-up (see initQSRSlider). */
    static void initSlider (juce::QSRSlider& slider,
                            juce::Component& parent,
                            juce::LookAndFeel* sliderLookAndFeel,
                            juce::Slider::SliderStyle style);

    /** Arms MIDI learn in the processor base for a control's own mapping. */
    void armMidiLearn (const juce::QSRMidiMapping& mapping);

    /** Sets an image button up the frame's way. */
    void setupQSRButton (juce::QSRSimpleImageButton& button,
                         juce::Component& parent,
                         juce::Image& normalImage,
                         juce::Image& overImage,
                         juce::Image& downImage);

    /** The name of the plug-in format that hosts the processor. */
    juce::String getWrapperTypeName() const;

    /** The name of a plug-in format by JUCE's wrapper type number. */
    static juce::String wrapperTypeName (int wrapperType);

    /** The processor as the frame's processor base; null for any other. */
    QSRAudioProcessorBase* getProcessorBase() const;

    /** Fills `optionsMenu` with the sections whose switches are on. */
    void rebuildOptionsMenu();

    //==============================================================================
    std::unique_ptr<QSRComponentSetupHelpers> componentSetupHelpers;
    QSRMainContainerComponent mainContainer;
    /** Built, but placed in no parent. */
    juce::PresetMenuComponent presetBar;
    juce::AboutComponent aboutPanel;
    /** Both hidden children of the main container; the timer shows the overlay while MIDI learn is armed. */
    juce::QSRMidiMappingsComponent midiMappingsPage;
    juce::QSRMidiLearnComponent midiLearnOverlay;
    /** Built, listened to and placed in no parent. */
    juce::QSRTempoBoxComponent tempoBox;
    QSREditorSettings editorSettings;
    /** Every timer step repaints the whole editor. */
    bool repaintOnTimer = true;
    /** The UI scale becomes a transform of the main container (the layout
        keeps its size) instead of a scale handed down through the layout. */
    bool transformScaling = false;
    bool presetOptionsEnabled = true;
    juce::ComboBox uiSizeBox;
    /** Filled once, when the editor is built; nothing in this product opens it. */
    std::unique_ptr<juce::PopupMenu> optionsMenu;
    juce::InputCalibrationComponent calibrationPanel;
    juce::HashMap<int, UISizeOption> uiSizeOptions;
    QSR::PopupMenuLookAndFeel optionsMenuLookAndFeel;
    QSR::BubbleMessageComponent hintBubble;
    /** The scale the layout is computed with; -1 until one is applied. */
    float currentScale = -1.0f;
    float transformScale = 1.0f;
    bool controlMenusEnabled = false;
    bool saveSettingsOnChange = false;
    bool useSharedHintFont = false;
    juce::Font sharedHintFont;
    juce::TooltipWindow tooltipWindow { nullptr, 700 };

    static constexpr int timerIntervalMs = 33;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRAudioProcessorEditorBase)
};
