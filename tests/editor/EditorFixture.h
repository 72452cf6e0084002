#pragma once

#include "editor/VarnholdAudioProcessorEditor.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace vh::test
{
/** A product processor on temporary folders and recording services, and the
    editor it creates. */
class EditorFixture : public ::testing::Test
{
protected:
    juce::File settingsFile() const
    {
        return QSREditorSettings::fileIn (platform::userDataFolder (temp.folders(), "Ostrelan", "Varnhold"));
    }

    juce::File sampleFolder() const { return platform::sampleFolder (temp.folders(), "Ostrelan", "Varnhold"); }

    void storeSettings (const juce::String& xml)
    {
        settingsFile().getParentDirectory().createDirectory();
        settingsFile().replaceWithText (xml);
    }

    /** The "size" the settings file holds; empty when it holds none. */
    juce::String storedSize() const
    {
        const auto xml = juce::parseXML (settingsFile());
        if (xml == nullptr)
            return {};
        const auto* gui = xml->getChildByName ("gui");
        return gui != nullptr ? gui->getStringAttribute ("size") : juce::String();
    }

    VarnholdAudioProcessor& makeProcessor (platform::Services& servicesToUse)
    {
        processor = std::make_unique<VarnholdAudioProcessor> (temp.folders(), servicesToUse);
        return *processor;
    }

    VarnholdAudioProcessorEditor& openEditor()
    {
        if (processor == nullptr)
            makeProcessor (services);
        editor.reset (dynamic_cast<VarnholdAudioProcessorEditor*> (processor->createEditorIfNeeded()));
        EXPECT_NE (editor, nullptr);
        return *editor;
    }

    /** As a wrapper closes the window: the processor is told, then the editor dies. */
    void closeEditor()
    {
        if (editor != nullptr)
            processor->editorBeingDeleted (editor.get());
        editor.reset();
    }

    void TearDown() override
    {
        closeEditor();
        processor.reset();
    }

    TempFolder temp;
    FakeServices services;
    std::unique_ptr<VarnholdAudioProcessor> processor;
    std::unique_ptr<VarnholdAudioProcessorEditor> editor;
};
} // namespace vh::test
