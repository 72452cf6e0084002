#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace vh
{
/** One instrument or reaction of a manifest that names at least one sample. */
struct ManifestEntry
{
    /** The `voice` of a reaction. */
    static constexpr int reaction = -1;

    /** Index of the voice in "voices" (any index, also past the third), or `reaction`. */
    int voice;
    /** The note that plays the entry; -1 when it has none. */
    int midiNote;
    /** Sample paths relative to the sample folder, "/" between folder levels; the first is variation 0. */
    juce::StringArray samplePaths;
};

/** Reads a manifest and calls `visit` with each entry that names samples: the
    instruments of every voice in voice order, then the reactions. Entries
    without samples, voices that are not objects and keys that are missing or
    of the wrong kind are skipped. Reading stops at the first value the format
    does not allow (a syntax error, an entry that is not an object, a note that
    is not a number, a path that is not a string); the entries visited until
    then stay visited, and the JSON library's message is returned. Returns an
    empty string when the whole manifest was read. Never throws because of the
    text. */
juce::String walkManifest (const juce::String& manifestText, const std::function<void (const ManifestEntry&)>& visit);
} // namespace vh
