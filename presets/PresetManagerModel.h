#pragma once

#include "platform/FolderLayout.h"
#include "presets/PreseteableProcessor.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace juce
{
/** The preset library: where preset files live, which banks exist, which file
    is the current preset and whether it was modified since, how a file is
    tested and loaded. Its operations run on the message thread; the current
    path and the modified mark may be touched from other threads. */
class PresetManagerModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A preset file was just loaded. */
        virtual void presetLoaded (juce::String path) = 0;
    };

    /** A string that is only read and written under its own lock. */
    class GuardedPath
    {
    public:
        juce::String get() const;
        void set (const juce::String& newPath);

    private:
        mutable juce::CriticalSection lock;
        juce::String path;
    };

    /** `identity` names the product and its maker; `folders` gives the
        all-users folder that holds the presets folder. */
    PresetManagerModel (PreseteableProcessor* processor,
                        const vh::platform::ProductIdentity& identity,
                        vh::platform::FolderLayout folders = vh::platform::FolderLayout::system());

    /** The presets folder; not created here. */
    juce::File getPresetsFolder() const;

    /** "Default" with the preset extension, in the presets folder; need not exist. */
    juce::File getDefaultPresetFile() const;

    /** An existing regular file (not a folder, FIFO or device) with the preset
        extension (any case), that parses as XML with the processor's preset tag
        as its root (exact). */
    bool isValidPresetFile (const juce::String& path) const;

    /** The validity test's judgement of a document's bytes: they parse as XML
        with the processor's preset tag as its root (exact). */
    bool isPresetDocument (const juce::MemoryBlock& bytes) const;

    /** A preset file whose root's first attribute has the value "factory". */
    bool isFactoryPreset (const juce::String& path) const;

    /** Names of the folders directly inside "User" that are not links, in the
        order found. */
    juce::StringArray getUserBanks() const;

    /** "User" for an empty name (and for a name that is not a plain folder
        name), else "User" / bank; created when missing. */
    juce::File getUserBankFolder (const juce::String& bankName) const;

    /** Loads a valid preset file unless it is the current one (or `force`). */
    void loadPreset (const juce::String& path, bool force);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** A single name that stays inside the folder it is added to: not empty,
        no path separators or ":", not "." or "..", and (outside Windows) not
        starting with "~". */
    static bool isPlainName (const juce::String& name);

    std::function<void (juce::String)> onPresetLoad;
    const juce::String productName;
    const juce::String companyName;
    const juce::String defaultPresetName { "Default" };
    const juce::String presetExtension { "qsrpreset" };
    GuardedPath currentPresetPath;
    std::atomic<bool> presetChanged { false };
    juce::ListenerList<Listener> listeners;
    PreseteableProcessor* const presetProcessor;
    const juce::String collaboratorsFolderName { "QSR Collaborators" };

private:
    /** Steps 1 to 3 of the validity test: the file, when it is an existing
        non-folder file with the preset extension. */
    juce::File existingPresetFile (const juce::String& path) const;

    const vh::platform::FolderLayout folders;
    const vh::platform::ProductIdentity identity; // the names the folders are made of

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerModel)
};
} // namespace juce
