#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace vh::host
{
/** Where a platform's VST3 format wants the plug-in: on Windows JUCE opens the
    module file inside the bundle folder, on Linux and macOS the folder itself. */
enum class BundleLayout
{
    moduleInsideFolder, // Windows: <name>.vst3/Contents/x86_64-win/<name>.vst3
    folderIsModule,     // Linux and macOS: the .vst3 folder
};

#if JUCE_WINDOWS
inline constexpr BundleLayout platformBundleLayout = BundleLayout::moduleInsideFolder;
#else
inline constexpr BundleLayout platformBundleLayout = BundleLayout::folderIsModule;
#endif

/** The file to hand JUCE for `bundle`: in the Windows layout the module inside
    a bundle folder, when the folder has one; anything else (a module file, a
    folder without that module, a missing path) as it is, so that an error
    names what was given. */
juce::File pluginFileForBundle (const juce::File& bundle, BundleLayout layout = platformBundleLayout);

/** Loads VST3 bundles through JUCE's hosting API. Call on the message thread. */
class PluginHost
{
public:
    PluginHost();

    /** The plug-in classes a bundle (a .vst3 folder, or on Windows also the
        module inside it) offers; `error` says why when there are none. */
    juce::OwnedArray<juce::PluginDescription> describe (const juce::File& bundle, juce::String& error);

    /** A new instance of the bundle's first plug-in, prepared for `sampleRate`
        and `blockSize` in the stereo-out layout; null with `error` on failure. */
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle,
                                                     double sampleRate,
                                                     int blockSize,
                                                     juce::String& error);

private:
    juce::AudioPluginFormatManager formats;
};

/** One timed MIDI message for `render`. */
struct TimedMidi
{
    double seconds;
    juce::MidiMessage message;
};

/** Renders `seconds` of audio through an instance in blocks of `blockSize`,
    sending `events` at their times; the result has the instance's output channels. */
juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin,
                                 const std::vector<TimedMidi>& events,
                                 double seconds,
                                 int blockSize);

/** Peak and RMS of a buffer, over all channels. */
struct Levels
{
    float peak = 0.0f;
    float rms = 0.0f;
};
Levels measure (const juce::AudioBuffer<float>& buffer, int startSample = 0, int numSamples = -1);

/** The host parameter whose name is `name`, or null. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name);
} // namespace vh::host
