#pragma once

#include "platform/ProductIdentity.h"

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

    /** Where the samples are read from when that is not the installed folder
        below `commonAppData`; empty for the installed one. Only a test build's
        system layout sets it (see system()). */
    juce::File samplesOverride;

    /** The real folders of this machine. A build configured with a test
        sample folder (the debug and hosts presets) reads its samples from that
        folder instead, so that a test bundle loaded by a host plays the
        fixtures and never needs the installed library. */
    static FolderLayout system();

    /** All three roots below one folder: for tests and tools. */
    static FolderLayout under (const juce::File& root);
};

/** The "samples" folder that the manifest's paths are relative to: the
    installed one, or the layout's `samplesOverride` when it has one. */
juce::File sampleFolder (const FolderLayout&, const ProductIdentity&);

/** The all-users presets folder. */
juce::File presetsFolder (const FolderLayout&, const ProductIdentity&);

/** The per-user folder that holds "plugin.settings" and the "MIDI" and "Live" folders. */
juce::File userDataFolder (const FolderLayout&, const ProductIdentity&);

/** The folder where the product's manual is installed. */
juce::File manualFolder (const FolderLayout&, const ProductIdentity&);
} // namespace vh::platform
