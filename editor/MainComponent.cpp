#include "editor/MainComponent.h"

#include "editor/EmbeddedImage.h"
#include "processor/SharedConstants.h"
#include "processor/VarnholdAudioProcessor.h"

#include <BinaryData.h>

#include <utility>

namespace vh
{
namespace
{
template <size_t... index>
std::array<KitComponent, sizeof...(index)> makePads (std::index_sequence<index...>)
{
    return { { KitComponent (MainComponent::firstNote + (int) index)... } };
}

struct Position
{
    int x, y;
};

constexpr std::array<Position, 3> voiceButtonPositions { { { 126, 282 }, { 381, 282 }, { 638, 282 } } };

// Four rows of four instrument pads, then the column of four reactions. The
// rows overlap by a few units; the later pad lies in front there.
constexpr std::array<int, 4> padColumns { 122, 320, 518, 716 };
constexpr std::array<int, 4> padRows { 354, 516, 679, 840 };
constexpr int reactionColumn = 914;
constexpr int padSize = 164;

Position padPosition (int pad)
{
    if (pad < 16)
        return { padColumns[(size_t) (pad % 4)], padRows[(size_t) (pad / 4)] };
    return { reactionColumn, padRows[(size_t) (pad - 16)] };
}

struct EmbeddedPng
{
    const void* data;
    int size;
};

EmbeddedPng padImage (int pad)
{
    const auto name = pad < 16 ? juce::String::formatted ("button_%02d_button_png", pad + 1)
                               : juce::String::formatted ("reaction_%02d_button_png", pad - 15);
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name.toRawUTF8(), size);
    return { data, size };
}

juce::Rectangle<int> containerOf (float x, float y, float w, float h)
{
    return juce::Rectangle<float> (x, y, w, h).getSmallestIntegerContainer();
}
} // namespace

const std::array<const char*, 3> MainComponent::linkAddresses {
    "https://ostrelan.example/band",   // the band's web site
    "https://ostrelan.example/",       // the maker's web site
    "https://ostrelan.example/partner" // another company's web site
};

MainComponent::MainComponent (juce::AudioProcessorValueTreeState& parameters,
                              QSRComponentSetupHelpers& setupHelpers,
                              VarnholdAudioProcessor& productProcessor)
    : valueTreeState (&parameters),
      componentSetupHelpers (setupHelpers),
      processor (&productProcessor),
      linkAreas {
          { { 330.0f, 1015.0f, 135.0f, 100.0f }, { 533.0f, 1015.0f, 135.0f, 100.0f }, { 730.0f, 1015.0f, 135.0f, 100.0f } }
      },
      pads (makePads (std::make_index_sequence<numPads>())),
      keyboardState (&productProcessor.keyboardState)
{
    valueTreeState->addParameterListener (IDs::paramVoice.toString(), this);

    background.setImage (loadEmbeddedImage (BinaryData::background_png, BinaryData::background_pngSize));
    background.setInterceptsMouseClicks (false, false); // presses on the picture reach the board
    addAndMakeVisible (background);

    setUpVoiceButton (voiceButton1, BinaryData::voice_01_button_png, BinaryData::voice_01_button_pngSize, 0);
    setUpVoiceButton (voiceButton2, BinaryData::voice_02_button_png, BinaryData::voice_02_button_pngSize, 1);
    setUpVoiceButton (voiceButton3, BinaryData::voice_03_button_png, BinaryData::voice_03_button_pngSize, 2);

    for (int pad = 0; pad < numPads; ++pad)
    {
        const auto png = padImage (pad);
        setUpPad (pads[(size_t) pad], png.data, png.size);
    }

    // From the parameter, not from the tree: the tree follows the parameter
    // only on its next flush, and a host thread may be replacing it.
    showVoice (currentVoice());
}

MainComponent::~MainComponent()
{
    // Once removed, no parameter change can reach this board from any thread;
    // a hand-over still pending is cancelled with the updater.
    valueTreeState->removeParameterListener (IDs::paramVoice.toString(), this);
    cancelPendingUpdate();
}

void MainComponent::setUpVoiceButton (juce::QSRImageButton& button, const void* png, int pngSize, int voice)
{
    const auto halves = splitTwoStateImage (loadEmbeddedImage (png, pngSize));
    button.setImages (true,
                      true,
                      true,
                      halves.top,
                      1.0f,
                      juce::Colours::transparentBlack,
                      halves.top,
                      1.0f,
                      juce::Colours::transparentBlack,
                      halves.bottom,
                      1.0f,
                      juce::Colours::transparentBlack,
                      0.0f);
    button.naturalWidth = halves.top.getWidth();
    button.naturalHeight = halves.top.getHeight();
    addAndMakeVisible (button);
    button.setTriggeredOnMouseDown (true);

    // Through the parameter with a gesture, as a host control would: safe
    // while a host thread saves or restores the state, and the host, the
    // processor, the undo manager (on the tree's next flush) and the toggles
    // all follow. The click does not toggle the button by itself.
    button.onClick = [this, voice] {
        auto* parameter = valueTreeState->getParameter (IDs::paramVoice.toString());
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) voice));
        parameter->endChangeGesture();
    };
}

void MainComponent::setUpPad (KitComponent& pad, const void* png, int pngSize)
{
    const auto halves = splitTwoStateImage (loadEmbeddedImage (png, pngSize));
    pad.normalImage = halves.top;
    pad.pressedImage = halves.bottom;
    pad.onPad = [this] (int note) { keyboardState->noteOn (1, note, 1.0f); };
    addAndMakeVisible (pad);
    kits.push_back (&pad);
}

void MainComponent::resized()
{
    const auto s = scale;
    const auto& image = background.getImage();
    background.setBounds (containerOf (0.0f, 0.0f, (float) image.getWidth() * s, (float) image.getHeight() * s));

    const auto buttons = voiceButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (containerOf ((float) voiceButtonPositions[i].x * s,
                                            (float) voiceButtonPositions[i].y * s,
                                            (float) buttons[i]->naturalWidth * s,
                                            (float) buttons[i]->naturalHeight * s));

    for (int pad = 0; pad < numPads; ++pad)
    {
        const auto at = padPosition (pad);
        pads[(size_t) pad].setBounds (containerOf ((float) at.x * s, (float) at.y * s, (float) padSize * s, (float) padSize * s));
    }
}

void MainComponent::mouseDown (const juce::MouseEvent& e)
{
    const juce::Point<float> position ((float) e.x, (float) e.y);

    for (size_t i = 0; i < linkAreas.size(); ++i)
    {
        if (linkAreas[i].contains (position))
        {
            processor->services.openUrl (juce::URL (linkAddresses[i]));
            return;
        }
    }
}

void MainComponent::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != IDs::paramVoice.toString())
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
        showVoice ((int) newValue);
    else
        triggerAsyncUpdate();
}

void MainComponent::handleAsyncUpdate()
{
    // The parameter's value at delivery: with several changes pending the last
    // one wins, and a later change made on the message thread is never undone.
    showVoice (currentVoice());
}

int MainComponent::currentVoice() const
{
    const auto* parameter = valueTreeState->getParameter (IDs::paramVoice.toString());
    return (int) parameter->convertFrom0to1 (parameter->getValue());
}

void MainComponent::showVoice (int voice)
{
    const auto buttons = voiceButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState (voice == (int) i, juce::dontSendNotification);
}
} // namespace vh
