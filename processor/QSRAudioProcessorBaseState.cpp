/*
 * Saves the live parameter tree and the frame's own keys as XML behind an eight-byte header, and
 * reads such a chunk or a preset file back. Saving edits a copy, so the live tree stays as it was.
 * Both ways of loading parse first, let a hook change the new tree, fill in missing parameters,
 * replace the live tree and then apply its "additional_data" node. Where a path here needs both
 * locks, liveStateLock is taken before midiMappingsLock.
 */
#include "processor/QSRAudioProcessorBase.h"

#include "platform/AbsolutePath.h"
#include "presets/XmlTreeFile.h"
#include "processor/SharedConstants.h"

#include <cmath>

// The plug-in state (save, restore, the "additional_data" keys) and the
// wiring of the three models: presets, MIDI mappings kept in the state, and
// the live set.

namespace
{
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };
const juce::Identifier parameterNodeType { "PARAM" };
const juce::String changedText { "changed" };
const juce::String notChangedText { "not_changed" };

// The four bytes "VC2!" as a little-endian int, JUCE's binary XML magic.
constexpr juce::uint32 stateMagic = 0x21324356;
// The magic and then the text length, four little-endian bytes each.
constexpr int stateHeaderSize = 8;
} // namespace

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

    // Takes midiMappingsLock itself. The product's hook follows, so it sees the finished node and
    // can still change it before the XML is made.
    writeMidiMappingsToState (node);
    saveAdditionalData (node);

    // Cleared first, so the host gets an empty block rather than old bytes if no XML can be made.
    destData.reset();
    if (const auto xml = copy.createXml())
        copyXmlToBinary (*xml, destData);

    // Saving the state also writes files: the chunk holds only the path of the live set, so its
    // contents must be on disk for a later restore.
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
    // The size test comes before the magic is read, so a shorter block is never read past its end.
    if (data == nullptr || sizeInBytes <= stateHeaderSize || juce::ByteOrder::littleEndianInt (data) != stateMagic)
        return;

    // A stored length above the int range turns negative here and is refused below.
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0)
        return;

    juce::String text;
    // The smaller of the two lengths wins: a 100-byte block that claims 500 bytes of text is read
    // for 92.
    if (! vh::presets::textFromUtf8Bytes (
            juce::addBytesToPointer (data, stateHeaderSize), (size_t) juce::jmin (sizeInBytes - stateHeaderSize, length), text))
        return;

    const auto xml = vh::presets::parseXmlText (text);
    if (xml == nullptr)
        return;

    // Taken only after parsing, so a long text does not hold up other users of the tree; held to
    // the end, so no preset load falls between the new tree and its keys.
    const juce::ScopedLock sl (liveStateLock);

    // Only a root named as the state type (in any case) replaces the state;
    // whatever the root, the frame's keys below still load from the live tree,
    // as the frame's restore always does.
    if (xml->getTagName().equalsIgnoreCase (parameterTree.state.getType().toString()))
    {
        auto newTree = vh::presets::treeFromXml (*xml);
        // The hook runs before the defaults are added, so a parameter node it removes comes back
        // with its default value.
        stateAboutToLoad (newTree);

        // Completed before it goes live, so the live tree needs no structural
        // change outside the parameter tree's lock.
        addMissingParameterDefaults (newTree);
        getOrCreateParameterNode (newTree, IDs::additional_data.toString());

        // This also clears the undo history, so a restore cannot be undone.
        parameterTree.replaceState (newTree);
    }

    loadAdditionalData (getOrCreateParameterNode (parameterTree.state, IDs::additional_data.toString()));
}

void QSRAudioProcessorBase::addMissingParameterDefaults (juce::ValueTree& newState)
{
    for (auto* p : getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        // Skips parameters that the tree does not manage, since a node for them would have no
        // effect.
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

    // A ValueTree is a shared handle, so appending here changes the caller's tree although it came
    // by value. For an invalid tree the node stays detached, and what is written to it reaches no
    // state.
    if (tree.isValid())
        tree.appendChild (node, nullptr);

    return node;
}

void QSRAudioProcessorBase::saveAdditionalData (juce::ValueTree&) {}

void QSRAudioProcessorBase::loadAdditionalData (juce::ValueTree node)
{
    // Paths from a host state count only when absolute.
    const auto storedPath = node.getProperty (IDs::preset_path).toString();
    const auto storedPreset = vh::platform::fileFromAbsolutePath (storedPath);
    // A path that is not absolute empties presetPath, but the preset manager keeps the path it
    // had.
    presetPath = storedPreset == juce::File() ? juce::String() : storedPath;
    if (storedPreset != juce::File())
        presetManager->currentPresetPath.set (storedPreset.getFullPathName());

    // The file is loaded before the scene is selected, because the stored group and scene are
    // positions in that set. A missing number reads as 0.
    liveModel->loadFromFile (vh::platform::fileFromAbsolutePath (node.getProperty (IDs::last_live_set_file).toString()));
    liveModel->selectScene (
        (int) node.getProperty (IDs::paramSceneGroup), (int) node.getProperty (IDs::paramScene), false, false);

    if (midiMappingsEnabled)
    {
        const juce::ScopedLock sl (midiMappingsLock);

        if (midiMappingsInState)
            midiMappingsModel->loadFromTree (node.getChildWithName (IDs::midi));
        else
            midiMappingsModel->loadFromFile (
                vh::platform::fileFromAbsolutePath (node.getProperty (IDs::last_midi_mappings_file).toString()));
    }

    guiLastView = (int) node.getProperty (IDs::gui_last_view);
    setInputMode ((int) node.getProperty (IDs::input_mode));
    // Comes last, so the stored answer overrides a change flagged earlier in the restore. Anything
    // but "changed", a missing key included, counts as unchanged.
    presetManager->presetChanged = node.getProperty (IDs::preset_changed).toString() == changedText;
}

void QSRAudioProcessorBase::parameterChanged (const juce::String&, float) { presetManager->presetChanged = true; }

// A preset is the saved state without what belongs to one session: paths, view, input mode and
// live scene are stripped, while parameters and a "midi" child stay.
std::unique_ptr<juce::XmlElement> QSRAudioProcessorBase::getPresetXml()
{
    // Built from a copy, so a state restore on a host thread cannot change
    // the tree while it is read.
    auto copy = copyLiveState();
    getOrCreateParameterNode (copy, IDs::additional_data.toString());

    auto xml = copy.createXml();
    if (xml == nullptr)
        return {};

    // Tree properties become XML attributes, so the node is found by its "id" and the keys are
    // removed from the XML alone.
    if (auto* node = xml->getChildByAttribute (idProperty.toString(), IDs::additional_data.toString()))
    {
        for (const auto* key : { &IDs::preset_path,
                                 &IDs::preset_changed,
                                 &IDs::gui_last_view,
                                 &IDs::input_mode,
                                 &IDs::paramSceneGroup,
                                 &IDs::paramScene,
                                 &IDs::last_live_set_file,
                                 &IDs::last_midi_mappings_file })
            node->removeAttribute (*key);

        node->setAttribute (IDs::preset_version, vh::platform::pluginVersion());
    }

    return xml;
}

void QSRAudioProcessorBase::loadPreset (juce::String path, bool pathOnly)
{
    const juce::ScopedLock sl (liveStateLock);

    // With pathOnly the parameters keep their values, and only presetLoaded below runs.
    if (! pathOnly)
    {
        // The model has checked the file; should it have changed since and no
        // longer parse, the state is kept (the model still takes the path).
        const auto xml = vh::presets::parseXmlFile (vh::platform::fileFromAbsolutePath (path));
        // Returning here also skips presetLoaded, so presetPath and the changed flag keep their
        // values.
        if (xml == nullptr)
            return;

        auto newTree = vh::presets::treeFromXml (*xml);
        // Passed by value, yet the handle shares its data, so properties and children an override
        // changes do reach newTree.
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
    // Cleared after the tree was replaced, since parameters moved by the load may have set it
    // through parameterChanged.
    presetManager->presetChanged = false;
}

void QSRAudioProcessorBase::writeMidiMappingsToState (juce::ValueTree& node)
{
    if (! (midiMappingsEnabled && midiMappingsInState))
        return;

    juce::ValueTree tree;
    {
        // Held only while the list is turned into a tree; the edits of node below do not need it.
        const juce::ScopedLock sl (midiMappingsLock);
        tree = midiMappingsModel->toValueTree();
    }

    // A copy, because a node can have only one parent and this one already belongs to tree.
    const auto mappings = tree.getNumChildren() > 0 ? tree.getChild (0).createCopy() : juce::ValueTree();

    const auto old = node.getChildWithName (IDs::midi);
    // Without the removal each update would add another "midi" child, and getChildWithName would
    // keep finding the oldest.
    if (old.isValid())
        node.removeChild (old, nullptr);

    juce::ValueTree midi (IDs::midi);
    // An empty list still leaves an empty "midi" node, so mappings that were deleted do not live
    // on in the state.
    if (mappings.isValid())
        midi.appendChild (mappings, nullptr);
    node.appendChild (midi, nullptr);
}

void QSRAudioProcessorBase::updateMidiMappingsInState()
{
    // The lock is re-entrant, so this also works on a thread that already holds it, such as during
    // a preset load.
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
    // getScene takes the group first, the reverse of the parameters here. A null scene is ignored
    // and the current preset stays.
    if (const auto* target = liveModel->getScene (group, scene))
        presetManager->loadPreset (target->preset.getFullPathName(), false);
}

void QSRAudioProcessorBase::stateAboutToLoad (juce::ValueTree&) {}
