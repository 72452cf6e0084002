// Documents larger than any real one, wherever the product reads documents:
// a sparse 40 GB file (which would end the host if it were read whole) and a
// document one byte over the bound are refused at once, as an unreadable
// document is; a document of exactly the bound still reads.
#include "editor/VarnholdAudioProcessorEditor.h"
#include "presets/PresetFileComparator.h"
#include "presets/PresetMenuComponent.h"
#include "presets/XmlTreeFile.h"
#include "tests/presets/PresetLibraryFixture.h"
#include "tests/presets/PresetMenuDescription.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/ReturnsWithin.h"
#include "tests/support/StateChunk.h"

#include <unistd.h>

namespace
{
using namespace vh::test;

// One row: the size a document is brought to, and whether a reader must still accept it. Spaces
// after the closing root tag are allowed in XML, so the row at exactly the bound remains
// well-formed.
struct SizeCase
{
    const char* name;
    juce::int64 bytes;
    bool sparse; // a hole after the document, else spaces
    bool read;
};

void PrintTo (const SizeCase& c, std::ostream* os) { *os << c.name; }

class OversizedDocuments : public PresetLibrary, public ::testing::WithParamInterface<SizeCase>
{
protected:
    /** Writes the document `text` to `file` and makes the file the row's size. */
    void writeDocument (const juce::File& file, std::string text)
    {
        const auto& c = GetParam();
        // The padding is built in memory, which suits sizes near the bound but not the sparse row.
        if (! c.sparse)
            text.resize ((size_t) c.bytes, ' ');

        writeBytes (file, text);

        // Extends the file after the write, so 40 GB are neither held in memory nor written out.
        // The added range reads as zero bytes.
        if (c.sparse)
            ASSERT_EQ (truncate (file.getFullPathName().toRawUTF8(), (off_t) c.bytes), 0);
    }

    bool read() const { return GetParam().read; }

    /** Runs `action` under a watchdog: a refusal is prompt. */
    void promptly (const std::function<void()>& action, const std::string& what)
    {
        // The time limit holds for the accepted row as well: reading a document of exactly the
        // bound must also finish within ten seconds.
        expectReturnsWithin (std::chrono::seconds (10), action, what + ", " + GetParam().name);
    }

    juce::PresetMenuComponent& makeBar()
    {
        // Call this once the test's files are in place, because the bar reads the banks while it
        // is built. A second call would replace the bar.
        bar = std::make_unique<juce::PresetMenuComponent> (&model(), &processor, services);
        return *bar;
    }

    // This body runs before the members are destroyed, so the menus are gone by the time `bar` is.
    ~OversizedDocuments() override
    {
        // The recorded menus refer to the bar's look-and-feels.
        services.menus.clear();
    }

    std::unique_ptr<juce::PresetMenuComponent> bar;
};

TEST_P (OversizedDocuments, AreLeftOutOfThePresetBarItsMenuAndTheOrderSort)
{
    writePreset ("User/Pads/A", -6.0f, "order=\"9\"");
    const auto huge = inPresets ("User/Pads/Huge.qsrpreset");
    writeDocument (huge, presetText (-3.0f, "order=\"5\""));

    // By name A comes before Huge; by the order attribute Huge (5) comes before A (9). The two
    // orders differ only if Huge was read, and a refused Huge is missing from both.
    const std::string natural = read() ? "Pads>(A:1 | Huge:2)" : "Pads>(A:1)";
    const std::string ranked = read() ? "Pads>(Huge:1 | A:2)" : "Pads>(A:1)";

    promptly (
        [&] {
            // Built with every editor: the bar scans the banks at once.
            EXPECT_EQ (describe (*makeBar().userMenu), natural);

            auto& selector = *bar->presetSelector;
            // The menu opened by a click must list the same presets as the bar's own userMenu.
            selector.mouseDown (mouseEventAt (selector.presetLabel, {}));
            ASSERT_EQ (services.menus.size(), 1u);
            EXPECT_EQ (describe (*findItem (services.menus[0].menu, "User Presets")->subMenu), natural);

            bar->sortNaturally = false;
            bar->rebuildPresetMenu();
            EXPECT_EQ (describe (*bar->userMenu), ranked);
            // Asked directly, without a menu, the comparator finds order 5 in a document it reads
            // and answers 0 for one it refuses.
            EXPECT_EQ (juce::PresetFileComparator ("qsrpreset").getRank (huge), read() ? 5 : 0);
        },
        "the preset bar");
}

TEST_P (OversizedDocuments, AreNotImportedFromAFolder)
{
    const auto pack = temp.file ("pack");
    // Small in every row, so a refusal of Huge must still import this one: the count is then 1,
    // not 0.
    writePresetAt (pack.getChildFile ("Lead.qsrpreset"));
    writeDocument (pack.getChildFile ("Huge.qsrpreset"), presetText (-3.0f));
    makeBar();

    // The answers are queued before the import asks: first the folder, then the bank name "Pack",
    // which is why the copies are looked for under User/Pack.
    services.fileChooserAnswers = { { pack } };
    services.alertAnswers = { answer ("Import", { { "bank_name", "Pack" } }) };
    promptly (
        [this] {
            bar->getFileOperations().importPresetsFromFolder (
                [this] (const juce::Array<juce::File>& files) { bar->importPresets (files); });
        },
        "the folder import");

    ASSERT_EQ (services.messageBoxes.size(), 1u);
    EXPECT_EQ (services.messageBoxes[0].message, read() ? "2 preset/s imported" : "1 preset/s imported");
    EXPECT_TRUE (inPresets ("User/Pack/Lead.qsrpreset").existsAsFile());
    const auto copy = inPresets ("User/Pack/Huge.qsrpreset");
    EXPECT_EQ (copy.existsAsFile(), read());
    // The copy has the full padded size, so the import carries the file over whole.
    if (read())
        EXPECT_EQ (copy.getSize(), GetParam().bytes);
}

TEST_P (OversizedDocuments, AreNotCopiedByTheImportWhenAPresetGrowsWhileItAsks)
{
    // The preset is judged before the question whether to replace the bank's
    // preset of its name, and grows while the question is open.
    const auto source = writePresetAt (temp.file ("pack/Lead.qsrpreset"), -3.0f);
    // Has the same name as the source, which makes the import ask whether to replace it.
    const auto target = writePreset ("User/Pack/Lead", -9.0f);
    const auto before = bytesOf (target);
    services.alertAnswers = { answer ("Import", { { "bank_name", "Pack" } }), answer ("Yes") };
    // Runs while a dialog is open. The first alert asks for the bank and the second about
    // replacing, so at a count of 2 the source has already passed its first check.
    services.whileInAnyDialog = [&] {
        if (services.alerts.size() == 2)
            writeDocument (source, presetText (-3.0f));
    };
    makeBar();

    promptly ([&] { bar->importPresets ({ source }); }, "the import's copy");

    ASSERT_EQ (services.alerts.size(), 2u);
    ASSERT_EQ (services.messageBoxes.size(), 1u);
    EXPECT_EQ (services.messageBoxes[0].message, read() ? "1 preset/s imported" : "0 preset/s imported");
    // Even after the answer "Yes", a source that has grown too large must leave the old preset
    // byte for byte as it was.
    if (read())
        EXPECT_EQ (target.getSize(), GetParam().bytes);
    else
        EXPECT_EQ (bytesOf (target), before);
}

TEST_P (OversizedDocuments, LeaveTheSettingsAtTheirDefaultsAsTheEditorOpens)
{
    const auto settings = QSREditorSettings::fileIn (
        vh::platform::userDataFolder (temp.folders(), vh::platform::ProductIdentity::thisPlugin()));
    // Must be on disk before the editor is created, since the stored size decides the width it
    // opens with.
    writeDocument (settings, "<settings><gui size=\"2\"/></settings>");

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    promptly ([&] { editor.reset (processor.createEditorIfNeeded()); }, "opening the editor");

    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), read() ? 720 : 840) << "the stored size 2, or the default";
    // The processor still holds the editor as its active one; this clears that before the
    // unique_ptr deletes it.
    processor.editorBeingDeleted (editor.get());
}

TEST_P (OversizedDocuments, AreNotTakenAsTheLiveSetOrTheMappingsAStateNames)
{
    const auto liveSet = temp.file ("sets/Huge.qsrliveset");
    writeDocument (liveSet, "<live product=\"Varnhold\"><groups><group id=\"4\" description=\"Four\"/></groups></live>");
    const auto mappings = temp.file ("sets/Huge.qsrmidi");
    writeDocument (mappings,
                   "<midi product=\"Varnhold\"><mappings><mapping type=\"1\" signal=\"1\" data1=\"paramVolume\" number=\"7\""
                   " custom_value=\"-1\" is_momentary=\"0\"/></mappings></midi>");
    processor.midiMappingsEnabled = true;

    const auto chunk = chunkOf ("<varnhold><PARAM id=\"additional_data\" last_live_set_file=\""
                                + liveSet.getFullPathName().toStdString() + "\" last_midi_mappings_file=\""
                                + mappings.getFullPathName().toStdString() + "\"/></varnhold>");
    promptly ([&] { restore (processor, chunk); }, "the state restore");

    // A state that merely names a file is not enough: it becomes the current file only if its
    // document was read, and a refused one leaves the default groups and no mappings.
    EXPECT_EQ (processor.liveModel->currentFile == liveSet, read());
    EXPECT_EQ (processor.liveModel->groups[4]->description, read() ? "Four" : "Untitled group");
    EXPECT_EQ (processor.midiMappingsModel->currentFile == mappings, read());
    EXPECT_EQ (processor.midiMappingsModel->mappings.size(), read() ? 1 : 0);
}

// The cast applies before the shift, so 40 << 30 is computed in 64 bits, giving 42949672960; an
// int could not hold it. The other two rows sit on either side of the bound, one byte apart, which
// pins the comparison exactly.
INSTANTIATE_TEST_SUITE_P (Table,
                          OversizedDocuments,
                          ::testing::Values (SizeCase { "Sparse40GB", (juce::int64) 40 << 30, true, false },
                                             SizeCase { "OneByteOverTheBound", vh::presets::maxDocumentBytes + 1, false, false },
                                             SizeCase { "ExactlyTheBound", vh::presets::maxDocumentBytes, false, true }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
