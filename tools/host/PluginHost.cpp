/*
 * Finds, loads and drives a VST3 plug-in offline, and measures what it plays. A bundle path goes
 * through pluginFileForBundle to describe, and load instantiates the first description found, sets
 * its buses and prepares it. That instance is then handed to render, which takes its sample rate
 * from the plug-in rather than from the caller, so load has to come first. The buffer render
 * returns can go to measure, whole or in part.
 */
#include "PluginHost.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace vh::host
{
juce::File pluginFileForBundle (const juce::File& bundle, BundleLayout layout)
{
    if (layout != BundleLayout::moduleInsideFolder || ! bundle.isDirectory())
        return bundle;

    const auto module = bundle.getChildFile ("Contents/x86_64-win").getChildFile (bundle.getFileNameWithoutExtension() + ".vst3");
    return module.existsAsFile() ? module : bundle;
}

// The format manager takes ownership of the raw pointer.
PluginHost::PluginHost() { formats.addFormat (new juce::VST3PluginFormat()); }

juce::OwnedArray<juce::PluginDescription> PluginHost::describe (const juce::File& bundle, juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;

    // A missing path gets its own message here; on success describe leaves error untouched.
    if (! bundle.exists())
    {
        error = "No plug-in bundle at " + bundle.getFullPathName();
        return found;
    }

    const auto file = pluginFileForBundle (bundle);
    for (auto* format : formats.getFormats())
        format->findAllTypesForFile (found, file.getFullPathName());

    if (found.isEmpty())
        error = "The bundle offers no plug-in: " + bundle.getFullPathName();

    return found;
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::load (const juce::File& bundle,
                                                             double sampleRate,
                                                             int blockSize,
                                                             juce::String& error)
{
    const auto found = describe (bundle, error);

    if (found.isEmpty())
        return {};

    auto instance = formats.createPluginInstance (*found.getFirst(), sampleRate, blockSize, error);

    if (instance == nullptr)
        return {};

    // Stereo out, and stereo in when the plug-in takes that.
    auto layout = instance->getBusesLayout();
    // Only the first bus in each direction becomes stereo; further buses keep the layout they came
    // with.
    if (! layout.outputBuses.isEmpty())
        layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    if (! layout.inputBuses.isEmpty())
        layout.inputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    instance->setBusesLayout (layout);

    // Stores the rate that render reads back through getSampleRate.
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}

juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin,
                                 const std::vector<TimedMidi>& events,
                                 double seconds,
                                 int blockSize)
{
    const auto sampleRate = plugin.getSampleRate();
    const auto totalSamples = (int) std::ceil (seconds * sampleRate);
    // processBlock works in place, so the block needs room for inputs and outputs, whichever are
    // more.
    const auto channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());

    juce::AudioBuffer<float> output (plugin.getTotalNumOutputChannels(), totalSamples);
    juce::AudioBuffer<float> block (channels, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const auto length = juce::jmin (blockSize, totalSamples - start);
        // The last block may be shorter; the final true keeps the memory already allocated.
        block.setSize (channels, length, false, false, true);
        // Gives the plug-in silent input instead of its own previous output.
        block.clear();
        midi.clear();

        for (const auto& event : events)
        {
            const auto at = (int) std::llround (event.seconds * sampleRate);
            // The half-open range puts an event in exactly one block. At 48000 Hz with blocks of
            // 512, an event at 0.02 s is sample 960, so it goes into the block starting at 512
            // with offset 448. Events at or past the end are not sent.
            if (at >= start && at < start + length)
                midi.addEvent (event.message, at - start);
        }

        plugin.processBlock (block, midi);

        for (int c = 0; c < output.getNumChannels(); ++c)
            output.copyFrom (c, start, block, c, 0, length);
    }

    return output;
}

Levels measure (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    // A negative count means everything from startSample to the end.
    if (numSamples < 0)
        numSamples = buffer.getNumSamples() - startSample;

    Levels levels;
    double sumOfSquares = 0.0;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        levels.peak = juce::jmax (levels.peak, buffer.getMagnitude (c, startSample, numSamples));

        for (int i = 0; i < numSamples; ++i)
            sumOfSquares += juce::square ((double) buffer.getSample (c, startSample + i));
    }

    // The RMS pools all channels: one at a constant 1.0 beside a silent one gives peak 1.0 and RMS
    // about 0.71. An empty range gives 0 instead of dividing by zero.
    const auto count = (double) numSamples * buffer.getNumChannels();
    levels.rms = count > 0 ? (float) std::sqrt (sumOfSquares / count) : 0.0f;
    return levels;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    // The match is exact, including case, and the first one wins; the plug-in keeps ownership of
    // the parameter.
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (256) == name)
            return parameter;

    return nullptr;
}
} // namespace vh::host
