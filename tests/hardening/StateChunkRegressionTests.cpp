// Host state chunks that the fuzz_state harness found harmful, kept as
// regression cases: each restores without a crash, a sanitizer report or a
// JUCE assertion, and leaves a processor that saves a state it can restore.
#include "processor/SharedConstants.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/StateChunk.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
struct HostileChunk
{
    const char* name;
    std::string bytes; // the whole chunk, header included
};

void PrintTo (const HostileChunk& c, std::ostream* os) { *os << c.name; }

using vh::test::rawStateChunk;

// The length field counts the closing zero here, as these chunks were found.
std::string chunk (juce::uint32 declaredLength, const std::string& text) { return rawStateChunk (declaredLength, text); }
std::string chunk (const std::string& text) { return rawStateChunk ((juce::uint32) text.size() + 1, text + '\0'); }

class StateChunkRegression : public ::testing::TestWithParam<HostileChunk>
{
protected:
    vh::test::TempFolder temp;
    VarnholdAudioProcessor processor { temp.folders() };
};

// JUCE's XML parser reads past the end of text that ends in a broken UTF-8
// sequence; the restore must refuse such text before it parses it.
TEST_P (StateChunkRegression, RestoresHarmlesslyAndStillSaves)
{
    const auto& bytes = GetParam().bytes;
    processor.setStateInformation (bytes.data(), (int) bytes.size());

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName (IDs::varnhold.toString()));
}

INSTANTIATE_TEST_SUITE_P (
    FoundByFuzzing,
    StateChunkRegression,
    ::testing::Values (
        // heap-buffer-overflow in XmlDocument::readChildElements (length claims more than is there)
        HostileChunk { "LeadByteWithoutContinuationAtTheEnd", chunk (0x15b, "<d>\xff") },
        // String::fromUTF8 asserts on the broken sequence
        HostileChunk { "BrokenSequenceInsideTheText", chunk ("<varnhold><PARAM id=\"paramVoice\" value=\"\xc3\"/></varnhold>") },
        // ValueTree::fromXml asserts on XML text elements
        HostileChunk { "TextInsideTheRoot", chunk ("<varnhold>text<PARAM id=\"paramVoice\" value=\"1\"/></varnhold>") }),
    [] (const auto& info) { return std::string (info.param.name); });
} // namespace
