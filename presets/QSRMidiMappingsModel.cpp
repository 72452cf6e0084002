/*
 * Holds the mapping list and moves it to and from disk by way of a ValueTree. Loading parses a
 * file to XML, turns that into a tree and rebuilds the list from it; saving goes the other way
 * with the same property names. Two remembered files, the last one read and the last one refused,
 * decide where a later save goes. Notices are posted rather than called directly, so listeners run
 * on the message thread and see the list as it stands by then.
 */
#include "presets/QSRMidiMappingsModel.h"

#include "presets/XmlTreeFile.h"

namespace juce
{
namespace
{
// These names are the stored format: writer and reader share them, and after a rename the values
// in existing files would no longer be found.
const juce::Identifier midiType { "midi" };
const juce::Identifier mappingsType { "mappings" };
const juce::Identifier mappingType { "mapping" };
const juce::Identifier productProperty { "product" };
const juce::Identifier typeProperty { "type" };
const juce::Identifier signalProperty { "signal" };
const juce::Identifier data1Property { "data1" };
const juce::Identifier numberProperty { "number" };
const juce::Identifier customValueProperty { "custom_value" };
const juce::Identifier isMomentaryProperty { "is_momentary" };
} // namespace

QSRMidiMappingsModel::QSRMidiMappingsModel (const vh::platform::ProductIdentity& productIdentity,
                                            const juce::String& extension,
                                            vh::platform::FolderLayout folderLayout)
    : productName (productIdentity.product),
      companyName (productIdentity.maker),
      fileExtension (extension),
      folders (std::move (folderLayout)),
      identity (productIdentity)
{
    // Create the weak-reference master now, so that notices posted later from
    // the audio thread only copy a reference.
    (void) juce::WeakReference<QSRMidiMappingsModel> (this);
}

// Cleared before the members go, so a callback still queued finds a null reference.
QSRMidiMappingsModel::~QSRMidiMappingsModel() { masterReference.clear(); }

juce::File QSRMidiMappingsModel::getMidiMappingsFolder() const
{
    return vh::platform::userDataFolder (folders, identity).getChildFile ("MIDI");
}

juce::File QSRMidiMappingsModel::getDefaultFile() const
{
    return getMidiMappingsFolder().getChildFile ("Default." + fileExtension);
}

juce::ValueTree QSRMidiMappingsModel::toValueTree() const
{
    juce::ValueTree root (midiType);
    root.setProperty (productProperty, productName, nullptr);

    juce::ValueTree list (mappingsType);

    for (const auto* m : mappings)
    {
        juce::ValueTree entry (mappingType);
        entry.setProperty (typeProperty, m->type, nullptr);
        entry.setProperty (signalProperty, m->signal, nullptr);
        entry.setProperty (data1Property, m->data1, nullptr);
        entry.setProperty (numberProperty, m->number, nullptr);
        entry.setProperty (customValueProperty, m->custom_value, nullptr);
        entry.setProperty (isMomentaryProperty, m->is_momentary, nullptr);
        list.appendChild (entry, nullptr);
    }

    root.appendChild (list, nullptr);
    return root;
}

bool QSRMidiMappingsModel::saveToFile (const juce::File& file) const { return vh::presets::writeTreeFile (toValueTree(), file); }

void QSRMidiMappingsModel::loadFromFile (const juce::File& file)
{
    const auto xml = vh::presets::parseDocumentFile (file, fileExtension);
    if (xml == nullptr)
    {
        // A missing file, or one with another extension, leaves both remembered files as they
        // were. With A loaded and B then refused, currentFile stays A, so the next save still
        // writes A.
        if (file.existsAsFile() && file.hasFileExtension (fileExtension))
            refusedFile = file;
        return;
    }

    currentFile = file;
    refusedFile = juce::File();
    loadFromTree (vh::presets::treeFromXml (*xml));
}

void QSRMidiMappingsModel::loadFromTree (const juce::ValueTree& tree)
{
    mappings.clear (true);

    for (const auto& entry : tree.getChildWithName (mappingsType))
    {
        QSRMidiMapping m;
        m.data1 = entry.getProperty (data1Property).toString();
        m.signal = (int) entry.getProperty (signalProperty);
        m.number = (int) entry.getProperty (numberProperty);
        m.type = (int) entry.getProperty (typeProperty);
        m.custom_value = (int) entry.getProperty (customValueProperty);
        m.is_momentary = (bool) entry.getProperty (isMomentaryProperty, false);
        // Added silently, because the one load notice after the loop covers the whole list.
        addMapping (m, true);
    }

    doNotifyLoad();
}

void QSRMidiMappingsModel::saveToCurrentFile()
{
    if (currentFile.getFullPathName().isEmpty())
    {
        if (refusedFile.getFullPathName().isNotEmpty())
            return;

        currentFile = getDefaultFile();
    }

    // currentFile can be set from outside, so its extension is checked before anything is written.
    if (currentFile.hasFileExtension (fileExtension))
        saveToFile (currentFile);
}

juce::File QSRMidiMappingsModel::getStateFile() const
{
    if (currentFile.getFullPathName().isNotEmpty())
        return currentFile;

    return refusedFile.getFullPathName().isNotEmpty() ? refusedFile : getDefaultFile();
}

void QSRMidiMappingsModel::addMapping (const QSRMidiMapping& mapping, bool silent)
{
    mappings.add (new QSRMidiMapping (mapping));

    if (! silent)
        doNotifyChange();
}

void QSRMidiMappingsModel::removeParameterMappings (const juce::String& parameterId)
{
    // Going backwards keeps the indexes still to be visited valid: removing entry 2 of three moves
    // neither 1 nor 0.
    for (int i = mappings.size(); --i >= 0;)
        if (mappings.getUnchecked (i)->type == QSRMidiMapping::parameterTarget && mappings.getUnchecked (i)->data1 == parameterId)
            mappings.remove (i, true);

    doNotifyChange();
}

void QSRMidiMappingsModel::doNotifyChange() { post (&Listener::midiMappingsChanged); }
void QSRMidiMappingsModel::doNotifyLoad() { post (&Listener::midiMappingsLoaded); }

void QSRMidiMappingsModel::post (void (Listener::*callback)())
{
    // Captures a weak reference rather than the bare pointer, as the model may be gone when the
    // message arrives. No listener runs inside this call, so a caller that holds the owner's lock
    // does not keep it for the length of their work.
    juce::MessageManager::callAsync ([model = juce::WeakReference<QSRMidiMappingsModel> (this), callback] {
        if (auto* target = model.get())
            target->listeners.call ([callback] (Listener& l) { (l.*callback)(); });
    });
}
} // namespace juce
