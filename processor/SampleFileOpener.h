#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace vh
{
/** Opens a sample file for decoding: each of JUCE's basic formats in turn that
    handles the file's extension gets a stream on it, and the first that makes
    a reader of it wins. Null when the file is missing, is not a plain file, or
    no format reads it. */
std::unique_ptr<juce::AudioFormatReader> openSampleFile (const juce::File& file);
} // namespace vh
