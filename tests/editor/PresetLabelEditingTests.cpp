// The preset bar's label edited in a real window: Return renames the current
// preset, Escape renames nothing.
#include "presets/PresetMenuComponent.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/FakeServices.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace vh::test;

// The renames flag drives all four final checks: which of the two files exists, which path is
// current and what the label shows.
struct EditCase
{
    const char* name;
    int key;
    bool renames;
};

void PrintTo (const EditCase& c, std::ostream* os) { *os << c.name; }

class PresetLabelEditing : public ::testing::TestWithParam<EditCase>
{
protected:
    PresetLabelEditing()
    {
        // This body runs after the members below are built, so the processor and its presets
        // folder are available. The folder must exist before the file is written, and the file
        // before it is loaded as the current preset.
        lead.getParentDirectory().createDirectory();
        lead.replaceWithText ("<varnhold><PARAM id=\"paramVolume\" value=\"-3.0\"/></varnhold>");
        processor.presetManager->loadPreset (lead.getFullPathName(), true);
    }

    // The declaration order matters: the processor needs the folders and services, the preset file
    // is located through the processor, and the bar points at all of these. Destruction runs in
    // reverse, so the bar goes first.
    TempFolder temp;
    FakeServices services;
    VarnholdAudioProcessor processor { temp.folders(), services };
    juce::File lead = processor.presetManager->getPresetsFolder().getChildFile ("User/Lead.qsrpreset");
    juce::PresetMenuComponent bar { processor.presetManager.get(), &processor, services };
};

TEST_P (PresetLabelEditing, EndsWithTheKeyPressed)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    // In a window, so that the label's editor can take the keyboard focus.
    bar.setBounds (0, 0, 600, 80);
    bar.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    bar.setVisible (true);
    ASSERT_NE (bar.getPeer(), nullptr);

    auto& label = bar.presetSelector->presetLabel;
    label.showEditor();
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    label.getCurrentTextEditor()->setText ("Solo Lead");
    // The key goes straight to the text editor, so the test does not depend on the window system
    // delivering a keystroke.
    label.getCurrentTextEditor()->keyPressed (juce::KeyPress (GetParam().key));
    // The label must have closed its editor before the results are read; the editor pointer is not
    // used after this.
    ASSERT_TRUE (pumpMessagesUntil ([&label] { return label.getCurrentTextEditor() == nullptr; }));

    const auto renamed = lead.getSiblingFile ("Solo Lead.qsrpreset");
    // The two checks together show a move and not a copy: after Return only the new name exists,
    // after Escape only the old one.
    EXPECT_EQ (renamed.existsAsFile(), GetParam().renames);
    EXPECT_EQ (lead.existsAsFile(), ! GetParam().renames);
    EXPECT_EQ (processor.presetManager->currentPresetPath.get(), (GetParam().renames ? renamed : lead).getFullPathName());
    // After Escape the typed text is dropped and the label shows "Lead" again, taken from the
    // unchanged preset.
    EXPECT_EQ (label.getText(), GetParam().renames ? "Solo Lead" : "Lead");
}

INSTANTIATE_TEST_SUITE_P (Keys,
                          PresetLabelEditing,
                          ::testing::Values (EditCase { "Return", juce::KeyPress::returnKey, true },
                                             EditCase { "Escape", juce::KeyPress::escapeKey, false }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
