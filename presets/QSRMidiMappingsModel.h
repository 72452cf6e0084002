#pragma once

#include "platform/FolderLayout.h"
#include "presets/QSRMidiMapping.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

namespace juce
{
/** The MIDI mappings of one processor: the list, its file ("qsrmidi") or
    value-tree form, and change notices posted to the message thread.

    The model has no lock of its own: its owner serialises every change and
    walk of `mappings` (the processor base's `midiMappingsLock`). */
class QSRMidiMappingsModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The list was replaced from a file or a tree. */
        virtual void midiMappingsLoaded() {}

        /** A mapping was added or removed. */
        virtual void midiMappingsChanged() {}
    };

    /** `identity` names the product and its maker; `folders` gives the
        per-user folder that holds the "MIDI" folder. */
    QSRMidiMappingsModel (const vh::platform::ProductIdentity& identity,
                          const juce::String& fileExtension,
                          vh::platform::FolderLayout folders = vh::platform::FolderLayout::system());
    ~QSRMidiMappingsModel();

    /** The per-user "MIDI" folder; not created here. */
    juce::File getMidiMappingsFolder() const;

    /** "Default." and the extension, in the MIDI folder. */
    juce::File getDefaultFile() const;

    /** The file form: "midi" (product) / "mappings" / one "mapping" per entry. */
    juce::ValueTree toValueTree() const;

    /** Writes the list to `file`; true when it was written. Does not change `currentFile`. */
    bool saveToFile (const juce::File& file) const;

    /** Reads a mapping file. Only an existing file with the extension that
        parses as XML replaces the list (from its "mappings" child, whatever
        the root) and becomes `currentFile`. A file with the extension that
        does not parse becomes `refusedFile`; a file that does, clears it. */
    void loadFromFile (const juce::File& file);

    /** Replaces the list from the tree's "mappings" child; posts a load notice. */
    void loadFromTree (const juce::ValueTree& tree);

    /** Writes to `currentFile`, choosing the default file when there is none;
        writes nothing while there is no current file and a refused one, so
        that an unreadable file never leads to the default file being
        overwritten. */
    void saveToCurrentFile();

    /** The file a saved state names: `currentFile`, else `refusedFile`, else
        the default file. */
    juce::File getStateFile() const;

    /** Appends a copy; unless `silent`, posts a change notice. */
    void addMapping (const QSRMidiMapping& mapping, bool silent);

    /** Removes every parameter mapping of `parameterId`; always posts a change notice. */
    void removeParameterMappings (const juce::String& parameterId);

    /** Post `midiMappingsChanged` / `midiMappingsLoaded` to the listeners on the
        message thread; a notice still pending when the model dies is dropped. */
    void doNotifyChange();
    void doNotifyLoad();

    const juce::String productName;
    const juce::String companyName;
    const juce::String fileExtension;
    juce::File currentFile;
    juce::File refusedFile; // the file last refused as unreadable; empty once a file is read
    juce::OwnedArray<QSRMidiMapping> mappings;
    juce::ListenerList<Listener> listeners;

private:
    void post (void (Listener::*callback)());

    const vh::platform::FolderLayout folders;
    const vh::platform::ProductIdentity identity; // the names the folders are made of

    JUCE_DECLARE_WEAK_REFERENCEABLE (QSRMidiMappingsModel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRMidiMappingsModel)
};
} // namespace juce
