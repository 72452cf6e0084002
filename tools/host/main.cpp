// varnhold-host: loads a VST3 bundle with JUCE's hosting API.
//   varnhold-host info BUNDLE                 what the bundle offers
//   varnhold-host render BUNDLE OUT.wav [RATE] render the demo pattern to a WAV file
//   varnhold-host write-test-samples MANIFEST OUTDIR
//                                             a sine fixture for every sample of a manifest
#include "DemoPattern.h"
#include "fixtures/SampleLibraryWriter.h"
#include "fixtures/WavWriter.h"
#include "PluginHost.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
// Exit status 2 marks a wrong command line, while the commands return 1 when the work itself fails
// and 0 on success.
int usage()
{
    std::cerr << "usage: varnhold-host info BUNDLE\n"
                 "       varnhold-host render BUNDLE OUT.wav [SAMPLE_RATE]\n"
                 "       varnhold-host write-test-samples MANIFEST OUTDIR\n";
    return 2;
}

// Works in two stages: the descriptions are printed first, then an instance is created for what
// only a live plug-in can tell, such as channel counts and parameter values. A bundle whose
// plug-in is listed but fails to load therefore prints its description and still returns 1. With
// several plug-ins, all are described but only the first is loaded.
int info (const juce::File& bundle)
{
    vh::host::PluginHost host;
    juce::String error;
    const auto found = host.describe (bundle, error);

    if (found.isEmpty())
    {
        std::cerr << error << "\n";
        return 1;
    }

    for (const auto* d : found)
        std::cout << "plug-in:      " << d->name << "\n"
                  << "manufacturer: " << d->manufacturerName << "\n"
                  << "version:      " << d->version << "\n"
                  << "category:     " << d->category << "\n"
                  << "instrument:   " << (d->isInstrument ? "yes" : "no") << "\n";

    auto plugin = host.load (bundle, 44100.0, 512, error);
    if (plugin == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }

    std::cout << "accepts MIDI: " << (plugin->acceptsMidi() ? "yes" : "no") << "\n"
              << "produces MIDI:" << (plugin->producesMidi() ? " yes" : " no") << "\n"
              << "channels:     " << plugin->getTotalNumInputChannels() << " in, " << plugin->getTotalNumOutputChannels()
              << " out\n"
              << "editor:       " << (plugin->hasEditor() ? "yes" : "no") << "\n";

    for (auto* parameter : plugin->getParameters())
        std::cout << "parameter:    \"" << parameter->getName (64) << "\" = " << parameter->getCurrentValueAsText() << "\n";

    // Pairs with the prepareToPlay call inside load and must come before the instance is destroyed
    // at the end of the function.
    plugin->releaseResources();
    return 0;
}

// Shares its name with vh::host::render, hence the qualified call below. The block size of 512
// given to load is repeated in that call, and the two should change together, since the plug-in is
// prepared for blocks of at most that size.
int render (const juce::File& bundle, const juce::File& out, double sampleRate)
{
    vh::host::PluginHost host;
    juce::String error;
    auto plugin = host.load (bundle, sampleRate, 512, error);

    if (plugin == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }

    const auto audio = vh::host::render (*plugin, vh::host::demoPattern(), vh::host::demoLengthSeconds(), 512);
    // The audio is a separate buffer by now, so the plug-in can be released before the file is
    // written.
    plugin->releaseResources();

    if (! vh::fixtures::writeWav (out, audio, sampleRate, 24))
    {
        std::cerr << "Could not write " << out.getFullPathName() << "\n";
        return 1;
    }

    // The default arguments measure the whole buffer.
    const auto levels = vh::host::measure (audio);
    // Length is samples divided by rate, so 88200 samples at 44100 Hz print as 2.00 s. Levels are
    // converted from linear gain: 0.5 prints as -6.0, and pure silence as -100.0, the floor of
    // gainToDecibels.
    std::cout << "wrote " << out.getFullPathName() << "\n"
              << "length " << juce::String (audio.getNumSamples() / sampleRate, 2) << " s at " << sampleRate << " Hz\n"
              << "peak " << juce::String (juce::Decibels::gainToDecibels (levels.peak), 1) << " dBFS, "
              << "RMS " << juce::String (juce::Decibels::gainToDecibels (levels.rms), 1) << " dBFS\n";
    return 0;
}
int writeTestSamples (const juce::File& manifest, const juce::File& folder)
{
    if (! manifest.existsAsFile())
    {
        std::cerr << "No manifest at " << manifest.getFullPathName() << "\n";
        return 1;
    }

    const auto sounds = vh::fixtures::writeFixtureLibrary (manifest.loadFileAsString(), folder);
    // An empty list counts as a failure, so a script calling this command does not go on without
    // fixtures.
    if (sounds.empty())
    {
        std::cerr << "The manifest names no sounds: " << manifest.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "wrote fixtures for " << sounds.size() << " sounds below " << folder.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Sets up JUCE's message manager with this thread as the message thread, which PluginHost
    // requires. It is declared first so that it outlives every plug-in instance the commands
    // create.
    juce::ScopedJuceInitialiser_GUI juce;
    // Skips the program name, so args[0] is the command.
    const juce::StringArray args (argv + 1, argc - 1);

    // getChildFile resolves a relative path against the working directory and takes an absolute
    // one as it is, so both forms work for all the commands.
    if (args.size() == 2 && args[0] == "info")
        return info (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]));

    if ((args.size() == 3 || args.size() == 4) && args[0] == "render")
        return render (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]),
                       juce::File::getCurrentWorkingDirectory().getChildFile (args[2]),
                       args.size() == 4 ? args[3].getDoubleValue() : 44100.0);

    if (args.size() == 3 && args[0] == "write-test-samples")
        return writeTestSamples (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]),
                                 juce::File::getCurrentWorkingDirectory().getChildFile (args[2]));

    // Reached for an unknown command as well as for a known one with the wrong number of
    // arguments.
    return usage();
}
