#pragma once

#include "editor/DefaultLookAndFeel.h"
#include "editor/MainComponent.h"
#include "editor/QSRAudioProcessorEditorBase.h"
#include "editor/QSRImageButton.h"

#include <memory>
#include <vector>

class VarnholdAudioProcessor;

/** The plug-in's window: the editor frame with the pad board in its view,
    the size and help buttons in its header, the four UI sizes, and the pad
    display that lights each pad while a voice plays its note. */
class VarnholdAudioProcessorEditor : public QSRAudioProcessorEditorBase,
                                     public juce::AudioProcessorValueTreeState::Listener
{
public:
    VarnholdAudioProcessorEditor (VarnholdAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~VarnholdAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The help menu's line: wrapper name, " 64-bit v", version and "(build id)". */
    static juce::String helpLineFor (const juce::String& wrapperName, const juce::String& version, const juce::String& buildId);

    /** The four UI sizes: id, name and scale. */
    static const std::array<UISizeOption, 4> uiSizes;

    /** The size that applies when "plugin.settings" holds none. */
    static constexpr int defaultSizeId = 3;

    std::unique_ptr<DefaultLookAndFeel> defaultLookAndFeel;
    vh::MainComponent board;
    juce::PopupMenu helpMenu;
    juce::QSRImageButton sizeButton;
    juce::QSRImageButton helpButton;
    VarnholdAudioProcessor* processor;
    juce::AudioProcessorValueTreeState* valueTreeState;

private:
    void setUpHeaderButton (juce::QSRImageButton& button, const void* png, int pngSize, const juce::String& tooltip);
    void showSoundingNotes();

    /** The notes the voices play, gathered on each timer step; reserved once. */
    std::vector<int> soundingNotes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnholdAudioProcessorEditor)
};
