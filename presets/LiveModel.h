#pragma once

#include "platform/FolderLayout.h"

#include <juce_data_structures/juce_data_structures.h>

namespace juce
{
/** One scene of a live set: the preset file it recalls. */
struct LiveScene
{
    juce::File preset; // empty when the scene has none
    int id = 0;        // 0 to 5
};

/** One group of a live set: six scenes and a description. */
struct LiveGroup
{
    juce::OwnedArray<LiveScene> scenes; // exactly six, index = id
    int id = 0;                         // 0 to 9
    juce::String description { "Untitled group" };
};

/** A live set: ten groups of six scenes, its file ("qsrliveset"), the scene
    selected last and the group MIDI browsing looks at. No lock: the owner
    keeps calls to one model on one thread at a time. */
class LiveModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A scene was selected with notification. */
        virtual void liveSceneSelected (int scene, int group) { juce::ignoreUnused (scene, group); }

        /** Nothing calls this. */
        virtual void liveSetChanged() {}
    };

    static constexpr int numGroups = 10;
    static constexpr int numScenes = 6;

    /** `identity` names the product and its maker; `folders` gives the
        per-user folder that holds the "Live" folder. */
    LiveModel (const vh::platform::ProductIdentity& identity,
               const juce::String& fileExtension,
               vh::platform::FolderLayout folders = vh::platform::FolderLayout::system());

    /** The per-user "Live" folder; not created here. */
    juce::File getLiveSetsFolder() const;

    /** "Default." and the extension, in the live-set folder. */
    juce::File getDefaultFile() const;

    /** The file form: "live" (product) / "groups" / ten "group" / six "scene" each. */
    juce::ValueTree toValueTree() const;

    /** Writes the live set to `file`; true when it was written. Does not change `currentFile`. */
    bool saveToFile (const juce::File& file) const;

    /** Reads a live-set file. Only an existing file with the extension that
        parses as XML is applied (from its "groups" child, whatever the root)
        and becomes `currentFile`. A file with the extension that does not
        parse becomes `refusedFile`; a file that does, clears it. No
        notification. */
    void loadFromFile (const juce::File& file);

    /** Applies a tree of the file form: every group and scene goes back to its
        defaults first, then takes what the tree's "groups" child gives. A tree
        without "groups" changes nothing. */
    void loadFromTree (const juce::ValueTree& tree);

    /** Writes to `currentFile`, choosing the default file when there is none;
        writes nothing while there is no current file and a refused one, so
        that an unreadable file never leads to the default file being
        overwritten. */
    void saveToCurrentFile();

    /** The file a saved state names: `currentFile`, else `refusedFile`, else
        the default file. */
    juce::File getStateFile() const;

    /** Selects a scene whose preset file exists, when it differs from the
        last selection or `force` is set; tells the listeners when `notify`. */
    void selectScene (int group, int scene, bool notify, bool force);

    /** The scene of `group` / `scene`, or null when either is out of range. */
    LiveScene* getScene (int group, int scene) const;

    int shownGroup = 0;
    int shownScene = -1;
    const juce::String productName;
    const juce::String companyName;
    const juce::String fileExtension;
    juce::File currentFile;
    juce::File refusedFile; // the file last refused as unreadable; empty once a file is read
    int activeGroup = 0;
    int activeScene = -1;
    juce::ListenerList<Listener> listeners;
    juce::OwnedArray<LiveGroup> groups;

private:
    void resetGroups();

    const vh::platform::FolderLayout folders;
    const vh::platform::ProductIdentity identity; // the names the folders are made of

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiveModel)
};
} // namespace juce
