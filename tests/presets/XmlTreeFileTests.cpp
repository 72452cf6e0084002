// Reading XML documents for trees: the nesting guard must refuse only what is
// too deep, never a normal document.
#include "presets/XmlTreeFile.h"
#include "tests/presets/FileFixtures.h"
#include "tests/support/ReturnsWithin.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Puts `depth` start tags before `inner` and as many end tags after it, so nested (2, "x") gives
// two elements `e`, one inside the other, around x. A depth of 0 returns `inner` alone.
std::string nested (int depth, const std::string& inner = {})
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e a=\"1\">";
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

// `parses` says only whether parseXmlText returns a document, not what the document holds.
struct DocumentCase
{
    const char* name;
    std::string text;
    bool parses;
};

void PrintTo (const DocumentCase& c, std::ostream* os) { *os << c.name; }

class XmlDocuments : public ::testing::TestWithParam<DocumentCase>
{};

TEST_P (XmlDocuments, ParseUnlessNestedTooDeeply)
{
    EXPECT_EQ (vh::presets::parseXmlText (GetParam().text) != nullptr, GetParam().parses);
}

// The first two rows pin both sides of the limit: maxXmlDepth levels still parse, one more does
// not. The row with quoted attributes has 60 levels inside `r`, 61 in all, so it also needs the
// limit to be at least 61.
INSTANTIATE_TEST_SUITE_P (
    Table,
    XmlDocuments,
    ::testing::Values (
        DocumentCase { "AtTheDepthLimit", nested (vh::presets::maxXmlDepth), true },
        DocumentCase { "OneLevelTooDeep", nested (vh::presets::maxXmlDepth + 1), false },
        DocumentCase { "ManySiblingsAreNoDepth",
                       "<r>" +
                           [] {
                               // Each round adds two siblings, one closed in its own tag and one
                               // by an end tag, 10000 in all at the second level. A depth count
                               // that missed either way of closing would soon pass the limit.
                               std::string s;
                               for (int i = 0; i < 5000; ++i)
                                   s += "<e/><f></f>";
                               return s;
                           }()
                           + "</r>",
                       true },
        DocumentCase { "TagsInsideCommentsDoNotCount", "<r><!-- " + nested (200) + " --></r>", true },
        DocumentCase { "TagsInsideCdataDoNotCount", "<r><![CDATA[" + nested (200) + "]]></r>", true },
        DocumentCase { "QuotedGreaterThanAndSlashInAttributes", "<r a=\"x>y/\" b='/>'>" + nested (60) + "</r>", true },
        DocumentCase { "DeclarationAndDoctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ELEMENT r ANY>]>\n<r/>", true },
        DocumentCase { "Empty", "", false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (XmlTrees, TextElementsAreSkippedAndAttributesKeptInOrder)
{
    // The attributes stand in reverse alphabetical order, so a tree that sorted them would fail
    // below.
    const auto xml = vh::presets::parseXmlText ("<r b=\"2\" a=\"1\">text<c x=\"y\">more</c>tail<d/></r>");
    ASSERT_NE (xml, nullptr);

    const auto tree = vh::presets::treeFromXml (*xml);
    EXPECT_EQ (tree.getType().toString(), "r");
    ASSERT_EQ (tree.getNumProperties(), 2);
    EXPECT_EQ (tree.getPropertyName (0).toString(), "b");
    EXPECT_EQ (tree.getPropertyName (1).toString(), "a");
    // JUCE keeps text between tags as child elements of their own, so `r` has four XML children:
    // text, `c`, text, `d`. Skipping the texts leaves two and puts `d` at index 1.
    ASSERT_EQ (tree.getNumChildren(), 2);
    EXPECT_EQ (tree.getChild (0)["x"].toString(), "y");
    EXPECT_EQ (tree.getChild (1).getType().toString(), "d");
}

TEST (XmlTrees, BytesAreUtf8WithLatin1FallbackOrUtf16WithAByteOrderMark)
{
    juce::String text;
    EXPECT_TRUE (vh::presets::textFromBytes ("<r/>", 4, text));
    EXPECT_EQ (text, "<r/>");

    // A byte outside a valid sequence is read as Latin-1, including a broken last sequence.
    EXPECT_TRUE (vh::presets::textFromBytes ("<r a=\"\xc3\"/>", 10, text));
    // \xc3 opens a two-byte sequence, but a quote follows, so the byte stands for U+00C3, which is
    // \xc3\x83 in UTF-8.
    EXPECT_EQ (text, juce::String (juce::CharPointer_UTF8 ("<r a=\"\xc3\x83\"/>")));
    EXPECT_TRUE (vh::presets::textFromBytes ("<d>\xff", 4, text));
    EXPECT_EQ (text, juce::String (juce::CharPointer_UTF8 ("<d>\xc3\xbf")));
    EXPECT_TRUE (vh::presets::textFromBytes ("<r a=\"\xc3\xa9\"/>", 11, text));
    // The same \xc3 with a proper second byte is one character and must not turn into two Latin-1
    // ones.
    EXPECT_EQ (text, juce::String (juce::CharPointer_UTF8 ("<r a=\"\xc3\xa9\"/>")));

    // A little-endian mark and four characters, 10 bytes. The size is passed on because the zero
    // bytes would end a C string early.
    const char utf16[] = { '\xff', '\xfe', '<', 0, 'r', 0, '/', 0, '>', 0 };
    EXPECT_TRUE (vh::presets::textFromBytes (utf16, sizeof (utf16), text));
    EXPECT_EQ (text, "<r/>");
}
TEST (XmlTrees, AByteOrderMarkChoosesTheEncodingOfFilesButNotOfUtf8Formats)
{
    juce::String text;
    const char utf16[] = { '\xff', '\xfe', '<', 0, 'r', 0, '/', 0, '>', 0 };
    EXPECT_TRUE (vh::presets::textFromUtf8Bytes (utf16, sizeof (utf16), text));
    // The call succeeds but reads the bytes as UTF-8, so the mark does not switch the encoding
    // here.
    EXPECT_NE (text, "<r/>");

    // A UTF-8 mark is dropped also when a Latin-1 byte follows.
    EXPECT_TRUE (vh::presets::textFromBytes ("\xef\xbb\xbf<r a=\"\xe9\"/>", 13, text));
    EXPECT_EQ (text, juce::String (juce::CharPointer_UTF8 ("<r a=\"\xc3\xa9\"/>")));
    EXPECT_NE (vh::presets::parseXmlText (text), nullptr);
}
TEST (XmlFiles, AFifoIsNeverOpenedWhileALinkToADocumentIsRead)
{
    // Every reader of preset, live-set and MIDI-mapping files comes here;
    // opening a FIFO would block until something writes to it.
    vh::test::TempFolder temp;
    const auto fifo = temp.file ("Pipe.qsrpreset");
    // Asserted, because null results for a path with no FIFO behind it would show nothing about
    // FIFOs.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto document = temp.file ("Real.qsrpreset");
    vh::test::writeBytes (document, "<varnhold/>");
    const auto link = temp.file ("Link.qsrpreset");
    ASSERT_EQ (symlink (document.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    // Without a time limit, a blocked open would hold up the test program for good.
    vh::test::expectReturnsWithin (
        std::chrono::seconds (10),
        [&] {
            EXPECT_EQ (vh::presets::parseXmlFile (fifo), nullptr);
            EXPECT_EQ (vh::presets::parseDocumentFile (fifo, "qsrpreset"), nullptr);
        },
        "reading a FIFO");

    // Whatever keeps FIFOs out must look at what a link points to, not refuse the link itself.
    EXPECT_NE (vh::presets::parseXmlFile (link), nullptr);
}

TEST (XmlFiles, AVerifiedWriteOfNoBytesIsRefusedAndLeavesTheTargetAsItWas)
{
    // No document is empty: no bytes come only from a caller's fault.
    vh::test::TempFolder temp;
    const auto target = temp.file ("Lead.qsrpreset");
    vh::test::writeBytes (target, "<varnhold/>");
    // A valid pointer with a count of 0: the refusal must depend on the count, not just on a null
    // pointer.
    const char none[] = "";

    EXPECT_FALSE (vh::presets::writeFileVerified (target, nullptr, 0));
    EXPECT_FALSE (vh::presets::writeFileVerified (target, none, 0));

    EXPECT_EQ (vh::test::bytesOf (target), "<varnhold/>");
    const auto entries = temp.path().findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    // The whole folder is compared, so a leftover beside the target fails the test whatever its
    // name is.
    EXPECT_EQ (entries, juce::Array<juce::File> { target }) << "no temporary file left";
}
} // namespace
