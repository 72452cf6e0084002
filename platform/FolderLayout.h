#pragma once

#include <juce_core/juce_core.h>

namespace vh::platform
{
/** The system folders the plug-in reads and writes. Everything else is derived
    from these three roots, so tests point them at temporary folders. */
struct FolderLayout
{
    juce::File commonAppData;      // all-users application data
    juce::File userAppData;        // per-user application data
    juce::File globalApplications; // Program Files, /Applications, /usr

    /** The real folders of this machine. */
    static FolderLayout system();

    /** All three roots below one folder: for tests and tools. */
    static FolderLayout under (const juce::File& root);
};

/** The installed "samples" folder that the manifest's paths are relative to. */
juce::File sampleFolder (const FolderLayout&, const juce::String& maker, const juce::String& product);

/** The all-users presets folder. */
juce::File presetsFolder (const FolderLayout&, const juce::String& maker, const juce::String& product);

/** The per-user folder that holds "plugin.settings" and the "MIDI" and "Live" folders. */
juce::File userDataFolder (const FolderLayout&, const juce::String& maker, const juce::String& product);

/** The folder where the product's manual is installed. */
juce::File manualFolder (const FolderLayout&, const juce::String& maker, const juce::String& product);
} // namespace vh::platform
