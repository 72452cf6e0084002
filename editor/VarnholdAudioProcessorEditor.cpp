/*
 * Builds the plug-in window and keeps its pads in step with the sound engine. The constructor
 * fills the size list, sets up the header buttons, puts the board into the view and then applies
 * the stored or default size. After that, resized() places the header controls and the board from
 * layout constants times currentScale, button presses open or close the menus, and each timer step
 * compares the notes of the voices with the state of the pads. The voices are shared with the
 * audio thread, so they are read under their sampler's lock.
 */
#include "editor/VarnholdAudioProcessorEditor.h"

#include "editor/BuildId.h"
#include "editor/EmbeddedImage.h"
#include "processor/VarnholdAudioProcessor.h"

#include <BinaryData.h>

#include <algorithm>

namespace
{
constexpr int layoutWidth = 1200;
constexpr int viewHeight = 1154;
constexpr int headerHeight = 64;
constexpr float sizeButtonX = 5.0f;
const juce::Rectangle<float> sizeBoxArea { 15.0f, 20.0f, 100.0f, 32.0f };

// Rounds outwards so that no part of the area is cut off: at scale 0.5 the size box spans x 7.5 to
// 57.5, which becomes 7 to 58, 51 pixels wide.
juce::Rectangle<int> containerOf (juce::Rectangle<float> area)
{
    return area.getSmallestIntegerContainer();
}
} // namespace

const std::array<UISizeOption, 4> VarnholdAudioProcessorEditor::uiSizes { {
    { 1, "Mini", 0.5f },
    { 2, "Small", 0.6f },
    { 3, "Medium", 0.7f },
    { 4, "Large", 0.8f },
} };

juce::String VarnholdAudioProcessorEditor::helpLineFor (const juce::String& wrapperName, const juce::String& version,
                                                        const juce::String& buildId)
{
    // For example "VST3", "1.0.0" and "abc" give "VST3 64-bit v1.0.0 (abc)".
    return wrapperName + " " + "64-bit" + " v" + version + " (" + buildId + ")";
}

VarnholdAudioProcessorEditor::VarnholdAudioProcessorEditor (VarnholdAudioProcessor& productProcessor,
                                                            juce::AudioProcessorValueTreeState& parameters)
    : QSRAudioProcessorEditorBase (&productProcessor, JucePlugin_Manufacturer, JucePlugin_Name,
                                   JucePlugin_VersionString, vh::currentBuildId()),
      board (parameters, *componentSetupHelpers, productProcessor),
      processor (&productProcessor),
      valueTreeState (&parameters)
{
    // Only pads whose state changes are repainted, and the UI scale is a
    // transform of the main container, so the layout stays in layout units.
    repaintOnTimer = false;
    transformScaling = true;

    // Each id serves both the options map and the box. Ids start at 1 because a ComboBox uses 0
    // for "nothing selected".
    for (const auto& size : uiSizes)
    {
        uiSizeOptions.set (size.id, size);
        uiSizeBox.addItem (size.name, size.id);
    }

    mainContainer.viewSize = { layoutWidth, viewHeight };
    mainContainer.headerSize = { layoutWidth, headerHeight };
    mainContainer.header.setVisible (true);
    mainContainer.bottomBar.setVisible (false);

    defaultLookAndFeel = std::make_unique<DefaultLookAndFeel>();
    defaultLookAndFeel->fontHeight = 24.0f;
    defaultLookAndFeel->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xdc000000));
    defaultLookAndFeel->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff282828));

    setUpHeaderButton (sizeButton, BinaryData::resize_button_png, BinaryData::resize_button_pngSize, "Set UI Size");
    setUpHeaderButton (helpButton, BinaryData::help_button_png, BinaryData::help_button_pngSize, "Open Help Menu");

    // The box itself stays hidden: only its list shows, in JUCE's default look.
    uiSizeBox.setLookAndFeel (nullptr);
    mainContainer.header.addChildComponent (uiSizeBox);

    mainContainer.view.addAndMakeVisible (board);

    helpMenu.clear();
    helpMenu.addColouredItem (-1, helpLineFor (getWrapperTypeName(), JucePlugin_VersionString, vh::currentBuildId()),
                              juce::Colours::grey, false, false, nullptr);

    // Clearing a vector keeps its capacity, so the timer steps allocate only if there are more
    // than 40 voices.
    soundingNotes.reserve (40);

    // Creates the GUI child when the settings have none; without a stored size, id 3 (Medium, 0.7)
    // applies.
    auto gui = editorSettings.settingsTree.getOrCreateChildWithName (editorSettings.guiKey, nullptr);
    const auto storedId = (int) gui.getProperty (editorSettings.sizeKey, defaultSizeId);

    // The box reports the selection later, which applies the same size again.
    uiSizeBox.setSelectedId (storedId, juce::sendNotificationAsync);
    setUISize (storedId);

    controlMenusEnabled = false;

    // Components that get no look-and-feel of their own or from a parent fall back to this one.
    juce::LookAndFeel::setDefaultLookAndFeel (defaultLookAndFeel.get());
}

VarnholdAudioProcessorEditor::~VarnholdAudioProcessorEditor()
{
    editorSettings.save();

    // An open size list or help menu uses the look-and-feel that dies below:
    // close them first so that nothing holds it any more.
    uiSizeBox.hidePopup();
    juce::PopupMenu::dismissAllActiveMenus();
}

void VarnholdAudioProcessorEditor::setUpHeaderButton (juce::QSRImageButton& button, const void* png, int pngSize,
                                                      const juce::String& tooltip)
{
    const auto image = vh::loadEmbeddedImage (png, pngSize);
    button.setImages (true, true, true,
                      image, 1.0f, juce::Colours::transparentBlack,
                      image, 1.0f, juce::Colours::transparentBlack,
                      image, 1.0f, juce::Colours::transparentBlack, 0.0f);
    // resized() scales the button from the image's own size, so this is recorded before the
    // constructor applies a UI size.
    button.naturalWidth = image.getWidth();
    button.naturalHeight = image.getHeight();
    mainContainer.header.addAndMakeVisible (button);
    button.addListener (this);
    // The click is reported on the press, not on the release.
    button.setTriggeredOnMouseDown (true);
    button.setTooltip (tooltip);
}

void VarnholdAudioProcessorEditor::paint (juce::Graphics&)
{
    // The main container covers the whole window.
}

void VarnholdAudioProcessorEditor::resized()
{
    QSRAudioProcessorEditorBase::resized();

    const auto s = currentScale;
    sizeButton.setBounds (containerOf ({ sizeButtonX * s, 0.0f, (float) sizeButton.naturalWidth * s, (float) sizeButton.naturalHeight * s }));
    uiSizeBox.setBounds (containerOf ({ sizeBoxArea.getX() * s, sizeBoxArea.getY() * s, sizeBoxArea.getWidth() * s, sizeBoxArea.getHeight() * s }));
    // Right-aligned: an image 60 wide at scale 0.5 starts at (1200 - 60) * 0.5 = 570 and ends at
    // 600, the scaled layout width.
    helpButton.setBounds (containerOf ({ (float) (layoutWidth - helpButton.naturalWidth) * s, 0.0f,
                                         (float) helpButton.naturalWidth * s, (float) helpButton.naturalHeight * s }));
    board.setBounds (containerOf ({ 0.0f, 0.0f, (float) layoutWidth * s, (float) viewHeight * s }));
}

void VarnholdAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == &sizeButton)
    {
        // The button works as a toggle: a press while the list is open closes it.
        if (uiSizeBox.isPopupActive())
            uiSizeBox.hidePopup();
        else
            uiSizeBox.showPopup();
    }
    else if (button == &helpButton)
    {
        // Attached to the button, without blocking; its only line cannot be chosen.
        processor->services.showMenuAsync (helpMenu, juce::PopupMenu::Options().withTargetComponent (&helpButton), {});
    }
}

void VarnholdAudioProcessorEditor::timerCallback()
{
    QSRAudioProcessorEditorBase::timerCallback();
    showSoundingNotes();
}

// Works in two passes: first gather the note of each voice, then set each pad by whether its note
// is among them. A pad stays lit while at least one voice plays its note, so with 36 gathered
// twice the pad for 36 goes dark only after both voices have stopped.
void VarnholdAudioProcessorEditor::showSoundingNotes()
{
    soundingNotes.clear();

    auto& engine = processor->engine;
    for (auto* sampler : { &engine.voiceSamplers[0], &engine.voiceSamplers[1], &engine.voiceSamplers[2], &engine.reactionSampler })
    {
        for (int i = 0; i < sampler->getNumVoices(); ++i)
        {
            // The audio thread holds the same lock while it renders or starts
            // and stops notes, so the voice is never read half-updated.
            const juce::ScopedLock lock (sampler->getLock());
            // An idle voice reports -1, which matches no real MIDI note (0 to 127), so it needs no
            // filtering. The lock is taken afresh for each voice, which keeps each hold short for
            // the audio thread.
            soundingNotes.push_back (sampler->getVoice (i)->getCurrentlyPlayingNote());
        }
    }

    for (auto* pad : board.kits)
    {
        const auto on = std::find (soundingNotes.begin(), soundingNotes.end(), pad->midiNote) != soundingNotes.end();
        // Repainting only on a difference keeps a steady display free of paint work, however often
        // the timer runs.
        if (on != pad->pressed)
        {
            pad->pressed = on;
            pad->repaint();
        }
    }
}

// The listener interface declares this pure virtual, so the class needs a body even though it does
// nothing with parameter changes.
void VarnholdAudioProcessorEditor::parameterChanged (const juce::String&, float) {}
