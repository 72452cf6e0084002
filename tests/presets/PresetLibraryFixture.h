#pragma once

#include "platform/FolderLayout.h"
#include "processor/SharedConstants.h"
#include "tests/presets/FileFixtures.h"
#include "tests/processor/StateFixtures.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace vh::test
{
/** A product processor over a temporary presets folder, with the fake
    services, and helpers that write preset files into it. */
class PresetLibrary : public ::testing::Test
{
public:
    juce::PresetManagerModel& model() { return *processor.presetManager; }

    juce::File presetsFolder() { return model().getPresetsFolder(); }
    juce::File inPresets (const juce::String& relativePath) { return presetsFolder().getChildFile (relativePath); }

    /** The text of a preset file holding Volume `volumeDb`; `rootAttributes`
        go into the root's start tag as they are. */
    static std::string presetText (float volumeDb, const std::string& rootAttributes = {})
    {
        return "<varnhold" + (rootAttributes.empty() ? std::string() : " " + rootAttributes)
               + ">"
                 "<PARAM id=\"paramVolume\" value=\""
               + juce::String (volumeDb, 1).toStdString()
               + "\"/>"
                 "<PARAM id=\"paramVoice\" value=\"0\"/></varnhold>";
    }

    /** Writes a preset file below the presets folder ("User/A" gives "User/A.qsrpreset"). */
    juce::File writePreset (const juce::String& relativeName, float volumeDb = -6.0f, const std::string& rootAttributes = {})
    {
        const auto file = inPresets (relativeName + ".qsrpreset");
        writeBytes (file, presetText (volumeDb, rootAttributes));
        return file;
    }

    /** Writes a preset file anywhere in the temporary folder. */
    juce::File writePresetAt (const juce::File& file, float volumeDb = -6.0f, const std::string& rootAttributes = {})
    {
        writeBytes (file, presetText (volumeDb, rootAttributes));
        return file;
    }

    /** Loads `file` as the current preset, its modified mark cleared. */
    void makeCurrent (const juce::File& file)
    {
        model().loadPreset (file.getFullPathName(), true);
        ASSERT_EQ (model().currentPresetPath.get(), file.getFullPathName());
    }

    /** Makes a current preset that no load could: as a host state names one. */
    void nameAsCurrent (const juce::File& file) { model().currentPresetPath.set (file.getFullPathName()); }

    float volume() { return valueOf (processor, IDs::paramVolume); }
    void editVolume (float db) { setValue (processor, IDs::paramVolume, db); }

    /** The answer that presses the alert's button `button`, with texts by name. */
    static FakeServices::AlertChoice answer (const juce::String& button, std::map<juce::String, juce::String> texts = {})
    {
        return { button, std::move (texts) };
    }

    /** The Volume a preset file holds, NaN when it holds none. */
    static float volumeIn (const juce::File& file)
    {
        if (const auto xml = juce::parseXML (file))
            if (const auto* node = xml->getChildByAttribute ("id", "paramVolume"))
                return (float) node->getDoubleAttribute ("value");
        return std::numeric_limits<float>::quiet_NaN();
    }

    TempFolder temp;
    FakeServices services;
    VarnholdAudioProcessor processor { temp.folders(), services };
};
} // namespace vh::test
