#include "processor/QSRAudioProcessorBase.h"

#include "platform/AbsolutePath.h"
#include "presets/XmlTreeFile.h"
#include "processor/SharedConstants.h"

#include <cmath>

namespace
{
const juce::String productName { "Varnhold" };
const juce::String makerName { "Ostrelan" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };
const juce::Identifier parameterNodeType { "PARAM" };
const juce::String changedText { "changed" };
const juce::String notChangedText { "not_changed" };

// The four bytes "VC2!" as a little-endian int, JUCE's binary XML magic.
constexpr juce::uint32 stateMagic = 0x21324356;
constexpr int stateHeaderSize = 8;
} // namespace

juce::AudioProcessor::BusesProperties QSRAudioProcessorBase::stereoInAndOut()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

QSRAudioProcessorBase::QSRAudioProcessorBase (vh::platform::FolderLayout folderLayout, vh::platform::Services& systemServices)
    : juce::AudioProcessor (stereoInAndOut()),
      folders (std::move (folderLayout)),
      services (systemServices),
      parameterTree (*this, &undoManager)
{
    presetManager = std::make_unique<juce::PresetManagerModel> (this, productName, makerName, folders);

    const auto defaultPreset = presetManager->getDefaultPresetFile().getFullPathName();
    if (defaultPreset.isNotEmpty())
        presetManager->currentPresetPath.set (defaultPreset);

    midiMappingsModel = std::make_unique<juce::QSRMidiMappingsModel> (productName, makerName, "qsrmidi", folders);
    midiMappingsModel->listeners.add (this);

    liveModel = std::make_unique<juce::LiveModel> (productName, makerName, "qsrliveset", folders);
    liveModel->listeners.add (this);

    matchingMappings.reserve (16);

    // Create the weak-reference master now, so that calls posted later from
    // the audio thread only copy a reference.
    (void) juce::WeakReference<QSRAudioProcessorBase> (this);
}

QSRAudioProcessorBase::~QSRAudioProcessorBase()
{
    masterReference.clear();

    liveModel->listeners.remove (this);
    midiMappingsModel->listeners.remove (this);

    liveModel.reset();
    midiMappingsModel.reset();
    presetManager.reset();
}

//==============================================================================
const juce::String QSRAudioProcessorBase::getName() const { return "Varnhold"; }

void QSRAudioProcessorBase::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    sampleRate = newSampleRate;
    blockSize = maximumExpectedSamplesPerBlock;
}

void QSRAudioProcessorBase::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numInputs = getTotalNumInputChannels();
    const auto numOutputs = getTotalNumOutputChannels();
    const auto numSamples = buffer.getNumSamples();

    for (auto channel = numInputs; channel < numOutputs && channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    // A mono input is heard on both sides of a stereo output.
    if (numOutputs == 2 && numInputs == 1 && buffer.getNumChannels() >= 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
}

double QSRAudioProcessorBase::getTailLengthSeconds() const { return 0.0; }
bool QSRAudioProcessorBase::acceptsMidi() const { return true; }
bool QSRAudioProcessorBase::producesMidi() const { return false; }
bool QSRAudioProcessorBase::hasEditor() const { return true; }
int QSRAudioProcessorBase::getNumPrograms() { return 1; }
int QSRAudioProcessorBase::getCurrentProgram() { return 0; }
void QSRAudioProcessorBase::setCurrentProgram (int) {}
const juce::String QSRAudioProcessorBase::getProgramName (int) { return {}; }
void QSRAudioProcessorBase::changeProgramName (int, const juce::String&) {}

void QSRAudioProcessorBase::getStateInformation (juce::MemoryBlock& destData)
{
    auto copy = copyLiveState();
    auto node = getOrCreateParameterNode (copy, IDs::additional_data.toString());

    const auto liveSetFile = liveModel->getStateFile();

    juce::File mappingsFile;
    {
        const juce::ScopedLock sl (midiMappingsLock); // the options menu may be loading a file
        mappingsFile = midiMappingsModel->getStateFile();
    }

    node.setProperty (IDs::paramScene, liveModel->activeScene, nullptr);
    node.setProperty (IDs::paramSceneGroup, liveModel->activeGroup, nullptr);
    node.setProperty (IDs::gui_last_view, guiLastView, nullptr);
    node.setProperty (IDs::input_mode, inputMode, nullptr);
    node.setProperty (IDs::preset_changed, presetManager->presetChanged ? changedText : notChangedText, nullptr);
    node.setProperty (IDs::last_live_set_file, liveSetFile.getFullPathName(), nullptr);
    node.setProperty (IDs::last_midi_mappings_file, mappingsFile.getFullPathName(), nullptr);

    writeMidiMappingsToState (node);
    saveAdditionalData (node);

    destData.reset();
    if (const auto xml = copy.createXml())
        copyXmlToBinary (*xml, destData);

    if (liveSetsEnabled)
        liveModel->saveToCurrentFile();

    if (midiMappingsEnabled && ! midiMappingsInState)
    {
        const juce::ScopedLock sl (midiMappingsLock);
        midiMappingsModel->saveToCurrentFile();
    }
}

void QSRAudioProcessorBase::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= stateHeaderSize || juce::ByteOrder::littleEndianInt (data) != stateMagic)
        return;

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0)
        return;

    juce::String text;
    if (! vh::presets::textFromUtf8Bytes (juce::addBytesToPointer (data, stateHeaderSize),
                                          (size_t) juce::jmin (sizeInBytes - stateHeaderSize, length), text))
        return;

    const auto xml = vh::presets::parseXmlText (text);
    if (xml == nullptr)
        return;

    const juce::ScopedLock sl (liveStateLock);

    if (xml->getTagName().equalsIgnoreCase (parameterTree.state.getType().toString()))
    {
        auto newTree = vh::presets::treeFromXml (*xml);
        stateAboutToLoad (newTree);

        // Completed before it goes live, so the live tree needs no structural
        // change outside the parameter tree's lock.
        addMissingParameterDefaults (newTree);
        getOrCreateParameterNode (newTree, IDs::additional_data.toString());

        parameterTree.replaceState (newTree);
    }

    loadAdditionalData (getOrCreateParameterNode (parameterTree.state, IDs::additional_data.toString()));
}

void QSRAudioProcessorBase::addMissingParameterDefaults (juce::ValueTree& newState)
{
    for (auto* p : getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (parameter == nullptr || parameterTree.getParameter (parameter->paramID) != parameter)
            continue;

        auto node = newState.getChildWithProperty (idProperty, parameter->paramID);

        if (! node.isValid())
        {
            node = juce::ValueTree (parameterNodeType);
            node.setProperty (idProperty, parameter->paramID, nullptr);
            newState.appendChild (node, nullptr);
        }

        // A value that is not a number ("nan" in a file or chunk) counts as missing; the range clamps the rest.
        if (! node.hasProperty (valueProperty) || std::isnan ((double) node.getProperty (valueProperty)))
            node.setProperty (valueProperty, parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
    }
}

juce::ValueTree QSRAudioProcessorBase::copyLiveState()
{
    const juce::ScopedLock sl (liveStateLock);
    return parameterTree.copyState();
}

juce::ValueTree QSRAudioProcessorBase::getOrCreateParameterNode (juce::ValueTree tree, const juce::String& key)
{
    auto node = tree.getChildWithProperty (idProperty, key);
    if (node.isValid())
        return node;

    node = juce::ValueTree (parameterNodeType);
    node.setProperty (idProperty, key, nullptr);

    if (tree.isValid())
        tree.appendChild (node, nullptr);

    return node;
}

bool QSRAudioProcessorBase::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    const auto in = layouts.getMainInputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    if (in == out)
        return true;

    return in == juce::AudioChannelSet::mono() && out == juce::AudioChannelSet::stereo();
}

//==============================================================================
void QSRAudioProcessorBase::saveAdditionalData (juce::ValueTree&) {}

void QSRAudioProcessorBase::loadAdditionalData (juce::ValueTree node)
{
    // Paths from a host state count only when absolute.
    const auto storedPath = node.getProperty (IDs::preset_path).toString();
    const auto storedPreset = vh::platform::fileFromAbsolutePath (storedPath);
    presetPath = storedPreset == juce::File() ? juce::String() : storedPath;
    if (storedPreset != juce::File())
        presetManager->currentPresetPath.set (storedPreset.getFullPathName());

    liveModel->loadFromFile (vh::platform::fileFromAbsolutePath (node.getProperty (IDs::last_live_set_file).toString()));
    liveModel->selectScene ((int) node.getProperty (IDs::paramSceneGroup), (int) node.getProperty (IDs::paramScene), false, false);

    if (midiMappingsEnabled)
    {
        const juce::ScopedLock sl (midiMappingsLock);

        if (midiMappingsInState)
            midiMappingsModel->loadFromTree (node.getChildWithName (IDs::midi));
        else
            midiMappingsModel->loadFromFile (vh::platform::fileFromAbsolutePath (node.getProperty (IDs::last_midi_mappings_file).toString()));
    }

    guiLastView = (int) node.getProperty (IDs::gui_last_view);
    setInputMode ((int) node.getProperty (IDs::input_mode));
    presetManager->presetChanged = node.getProperty (IDs::preset_changed).toString() == changedText;
}

void QSRAudioProcessorBase::calibrateInput() {}

void QSRAudioProcessorBase::parameterChanged (const juce::String&, float)
{
    presetManager->presetChanged = true;
}

std::unique_ptr<juce::XmlElement> QSRAudioProcessorBase::getPresetXml()
{
    // Built from a copy, so a state restore on a host thread cannot change
    // the tree while it is read.
    auto copy = copyLiveState();
    getOrCreateParameterNode (copy, IDs::additional_data.toString());

    auto xml = copy.createXml();
    if (xml == nullptr)
        return {};

    if (auto* node = xml->getChildByAttribute (idProperty.toString(), IDs::additional_data.toString()))
    {
        for (const auto* key : { &IDs::preset_path, &IDs::preset_changed, &IDs::gui_last_view, &IDs::input_mode,
                                 &IDs::paramSceneGroup, &IDs::paramScene, &IDs::last_live_set_file, &IDs::last_midi_mappings_file })
            node->removeAttribute (*key);

        node->setAttribute (IDs::preset_version, "1.0.0");
    }

    return xml;
}

void QSRAudioProcessorBase::loadPreset (juce::String path, bool pathOnly)
{
    const juce::ScopedLock sl (liveStateLock);

    if (! pathOnly)
    {
        // The model has checked the file; should it have changed since and no
        // longer parse, the state is kept (the model still takes the path).
        const auto xml = vh::presets::parseXmlFile (vh::platform::fileFromAbsolutePath (path));
        if (xml == nullptr)
            return;

        auto newTree = vh::presets::treeFromXml (*xml);
        presetAboutToLoad (newTree);
        addMissingParameterDefaults (newTree);
        getOrCreateParameterNode (newTree, IDs::additional_data.toString());
        parameterTree.replaceState (newTree);
    }

    presetLoaded (path, getOrCreateParameterNode (parameterTree.state, IDs::additional_data.toString()));
}

void QSRAudioProcessorBase::presetAboutToLoad (juce::ValueTree) {}

void QSRAudioProcessorBase::presetLoaded (juce::String path, juce::ValueTree node)
{
    node.setProperty (IDs::preset_path, path, nullptr);
    node.setProperty (IDs::preset_changed, notChangedText, nullptr);

    if (midiMappingsEnabled && midiMappingsInState)
    {
        const juce::ScopedLock sl (midiMappingsLock);
        midiMappingsModel->loadFromTree (node.getChildWithName (IDs::midi));
    }

    presetPath = path;
    presetManager->presetChanged = false;
}

void QSRAudioProcessorBase::tempoChanged (float) {}

void QSRAudioProcessorBase::writeMidiMappingsToState (juce::ValueTree& node)
{
    if (! (midiMappingsEnabled && midiMappingsInState))
        return;

    juce::ValueTree tree;
    {
        const juce::ScopedLock sl (midiMappingsLock);
        tree = midiMappingsModel->toValueTree();
    }

    const auto mappings = tree.getNumChildren() > 0 ? tree.getChild (0).createCopy() : juce::ValueTree();

    const auto old = node.getChildWithName (IDs::midi);
    if (old.isValid())
        node.removeChild (old, nullptr);

    juce::ValueTree midi (IDs::midi);
    if (mappings.isValid())
        midi.appendChild (mappings, nullptr);
    node.appendChild (midi, nullptr);
}

void QSRAudioProcessorBase::updateMidiMappingsInState()
{
    const juce::ScopedLock sl (liveStateLock);
    auto node = getOrCreateParameterNode (parameterTree.state, IDs::additional_data.toString());
    writeMidiMappingsToState (node);
}

void QSRAudioProcessorBase::midiMappingsChanged()
{
    if (midiMappingsEnabled && midiMappingsInState)
        updateMidiMappingsInState();
}

void QSRAudioProcessorBase::liveSceneSelected (int scene, int group)
{
    if (const auto* target = liveModel->getScene (group, scene))
        presetManager->loadPreset (target->preset.getFullPathName(), false);
}

void QSRAudioProcessorBase::setInputMode (int mode) { inputMode = mode; }
void QSRAudioProcessorBase::stateAboutToLoad (juce::ValueTree&) {}

//==============================================================================
void QSRAudioProcessorBase::handleMidiEvents (juce::MidiBuffer& midi)
{
    // Only channel messages can match a mapping; longer ones (SysEx) are
    // skipped before JUCE would copy them into an allocated message.
    for (const auto metadata : midi)
        if (metadata.numBytes <= 3)
            dispatch (metadata.getMessage());
}

void QSRAudioProcessorBase::dispatch (const juce::MidiMessage& message)
{
    using Mapping = juce::QSRMidiMapping;

    const auto learning = midiLearnActive.load (std::memory_order_acquire);
    const juce::ScopedLock sl (midiMappingsLock);
    const auto& mappings = midiMappingsModel->mappings;

    // The last mapping in list order that answers `signal` / `number`.
    const auto lastMatching = [&mappings] (int signal, int number) -> const Mapping*
    {
        for (int i = mappings.size(); --i >= 0;)
            if (const auto* m = mappings.getUnchecked (i); m->signal == signal && m->number == number)
                return m;

        return nullptr;
    };

    if (message.isNoteOn())
    {
        const auto note = message.getNoteNumber();

        if (learning)
        {
            capture (Mapping::noteSignal, note);
            return;
        }

        matchingMappings.clear();
        for (const auto* m : mappings)
            if (m->signal == Mapping::noteSignal && m->number == note)
                matchingMappings.push_back (*m);

        for (const auto& m : matchingMappings)
        {
            if (m.type == Mapping::parameterTarget)
                applyParameterValue (m, message.getVelocity());
            else if (m.type == Mapping::liveActionTarget)
                performLiveAction (m);
            else if (m.type == Mapping::presetTarget)
                if (const auto path = vh::platform::fileFromAbsolutePath (m.data1).getFullPathName(); path.isNotEmpty())
                    postLoadPreset (path);
        }
    }
    else if (message.isNoteOff (true))
    {
        if (learning)
            return;

        const auto note = message.getNoteNumber();

        for (const auto* m : mappings)
            if (m->signal == Mapping::noteSignal && m->number == note && m->type == Mapping::parameterTarget && m->is_momentary)
                if (auto* parameter = parameterTree.getParameter (m->data1))
                    parameter->setValueNotifyingHost (0.0f);
    }
    else if (message.isProgramChange())
    {
        const auto program = message.getProgramChangeNumber();

        if (learning)
        {
            if (midiLearnMapping.type == Mapping::liveActionTarget)
                capture (Mapping::programChangeSignal, program);
            return;
        }

        if (const auto* m = lastMatching (Mapping::programChangeSignal, program); m != nullptr && m->type == Mapping::liveActionTarget)
            performLiveAction (*m);
    }
    else if (message.isController())
    {
        const auto controller = message.getControllerNumber();

        if (learning)
        {
            capture (Mapping::controllerSignal, controller);
            return;
        }

        if (const auto* m = lastMatching (Mapping::controllerSignal, controller))
        {
            if (m->type == Mapping::liveActionTarget)
                performLiveAction (*m);
            else if (m->type == Mapping::parameterTarget)
                applyParameterValue (*m, message.getControllerValue());
        }
    }
}

void QSRAudioProcessorBase::capture (int signal, int number)
{
    using Mapping = juce::QSRMidiMapping;

    if (signal != Mapping::programChangeSignal && midiLearnReplacesExisting && midiLearnMapping.type == Mapping::parameterTarget)
        midiMappingsModel->removeParameterMappings (midiLearnMapping.data1);

    if (signal == Mapping::noteSignal && midiLearnNoteSetsOne)
        midiLearnMapping.custom_value = 1;

    midiLearnMapping.signal = signal;
    midiLearnMapping.number = number;
    midiMappingsModel->addMapping (midiLearnMapping, false);

    // Publishes the captured fields to the editor.
    midiLearnActive.store (false, std::memory_order_release);
}

void QSRAudioProcessorBase::applyParameterValue (const juce::QSRMidiMapping& mapping, int messageValue)
{
    auto* parameter = parameterTree.getParameter (mapping.data1);
    if (parameter == nullptr)
        return;

    // 126, not 127: the values 126 and 127 both reach the top of the range.
    const auto value = mapping.custom_value != -1 ? (float) mapping.custom_value : (float) messageValue / 126.0f;
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, value));
}

void QSRAudioProcessorBase::postLoadPreset (const juce::String& path)
{
    juce::MessageManager::callAsync ([processor = juce::WeakReference<QSRAudioProcessorBase> (this), path]
                                     {
                                         if (auto* p = processor.get())
                                             p->presetManager->loadPreset (path, false);
                                     });
}

void QSRAudioProcessorBase::performLiveAction (const juce::QSRMidiMapping& mapping)
{
    const auto& action = mapping.data1;
    const auto moveBy = action == IDs::livePrevGroup.toString() ? -1
                      : action == IDs::liveNextGroup.toString() ? 1
                                                                : 0;

    if (action == IDs::liveScene.toString())
    {
        juce::MessageManager::callAsync ([processor = juce::WeakReference<QSRAudioProcessorBase> (this), scene = mapping.custom_value]
                                         {
                                             if (auto* p = processor.get())
                                                 p->liveModel->selectScene (p->liveModel->shownGroup, scene, true, false);
                                         });
    }
    else if (moveBy != 0)
    {
        juce::MessageManager::callAsync ([processor = juce::WeakReference<QSRAudioProcessorBase> (this), moveBy]
                                         {
                                             if (auto* p = processor.get())
                                             {
                                                 auto& live = *p->liveModel;
                                                 live.shownGroup = juce::jlimit (0, juce::LiveModel::numGroups - 1, live.shownGroup + moveBy);
                                                 live.shownScene = live.shownGroup == live.activeGroup ? live.activeScene : -1;
                                             }
                                         });
    }
}
