// The resources compiled into the plug-in, and the shared constants.
#include "processor/SharedConstants.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>
#include <nlohmann/json.hpp>

#include <set>

namespace
{
// One expected image: the name it is embedded under, its original file name and its size in
// pixels. The row doesn't own its strings, so they must outlive it; imageTable() sees to that for
// the names it builds.
struct ImageCase
{
    const char* resource;
    const char* file;
    int width;
    int height;
};

// Builds the rows in the order in which BinaryData must list them: 3 fixed ones, then 3 + 16 + 4
// numbered ones, 26 in total. Each call clears the shared name storage, so a table from an earlier
// call must not be read after the next one.
std::vector<ImageCase> imageTable()
{
    std::vector<ImageCase> table {
        { "resize_button_png", "resize_button.png", 64, 64 },
        { "help_button_png", "help_button.png", 65, 64 },
        { "background_png", "background.png", 1200, 1154 },
    };

    static std::vector<std::string> names; // keeps the c_str()s alive
    names.clear();
    // Keeps the strings from moving while pointers into them are handed out. The 23 numbered
    // images add 2 names each, 46 in total; past 64 a reallocation would leave the pointers in
    // earlier rows dangling.
    names.reserve (64);
    auto add = [&] (const std::string& stem, int count, int width, int height) {
        for (int i = 1; i <= count; ++i)
        {
            // Numbers start at 1 and have two digits: i = 3 with the stem "voice" gives
            // "voice_03_button_png" and "voice_03_button.png".
            const auto number = juce::String (i).paddedLeft ('0', 2).toStdString();
            names.push_back (stem + "_" + number + "_button_png");
            const auto* resource = names.back().c_str();
            names.push_back (stem + "_" + number + "_button.png");
            table.push_back ({ resource, names.back().c_str(), width, height });
        }
    };
    add ("voice", 3, 242, 132);
    add ("button", 16, 164, 328);
    add ("reaction", 4, 164, 328);
    return table;
}

// Multiplies by 31 and adds each byte, wrapping on overflow: "ab" gives 31 * 97 + 98 = 3105. The
// cast to signed char gives bytes from 0x80 up the same value on platforms where plain char is
// unsigned.
unsigned int resourceHash (const char* name)
{
    unsigned int hash = 0;
    for (; *name != 0; ++name)
        hash = 31 * hash + (unsigned int) (signed char) *name;
    return hash;
}

TEST (EmbeddedResources, ListTheImagesInTableOrderThenTheManifest)
{
    const auto table = imageTable();
    // Must stop the test on a mismatch, because the checks below index both lists by the table's
    // size: 26 images and the manifest make 27.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) table.size() + 1);

    for (size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_STREQ (BinaryData::namedResourceList[i], table[i].resource) << "index " << i;
        EXPECT_STREQ (BinaryData::originalFilenames[i], table[i].file) << "index " << i;
    }

    EXPECT_STREQ (BinaryData::namedResourceList[table.size()], "manifest_qsrmanifest");
    EXPECT_STREQ (BinaryData::originalFilenames[table.size()], "manifest.qsrmanifest");
}

TEST (EmbeddedResources, ImagesArePngsOfTheirSizes)
{
    for (const auto& image : imageTable())
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (image.resource, size);
        ASSERT_NE (data, nullptr) << image.resource;

        juce::PNGImageFormat png;
        // With false the stream reads the embedded bytes in place and makes no copy.
        juce::MemoryInputStream stream (data, (size_t) size, false);
        ASSERT_TRUE (png.canUnderstand (stream)) << image.resource;
        // canUnderstand() has already read the first bytes, and decoding has to start at the PNG
        // signature.
        stream.setPosition (0);
        const auto decoded = png.decodeImage (stream);
        // A failed decode gives a null image of size 0 x 0, which no row expects, so it is caught
        // here too.
        EXPECT_EQ (decoded.getWidth(), image.width) << image.resource;
        EXPECT_EQ (decoded.getHeight(), image.height) << image.resource;
    }
}

TEST (EmbeddedResources, NamesGiveDistinctHashes)
{
    // A set keeps one of several equal hashes, so a collision leaves it smaller than the list.
    std::set<unsigned int> hashes;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        hashes.insert (resourceHash (BinaryData::namedResourceList[i]));

    EXPECT_EQ ((int) hashes.size(), BinaryData::namedResourceListSize);
}

struct LookupCase
{
    const char* name;
    bool found;
};

class ResourceLookup : public ::testing::TestWithParam<LookupCase>
{};

TEST_P (ResourceLookup, FindsResourcesByResourceNameOnly)
{
    // Starts at -1 so that the 0 expected for an unknown name must have been written by the
    // lookup.
    int size = -1;
    const auto* data = BinaryData::getNamedResource (GetParam().name, size);
    EXPECT_EQ (data != nullptr, GetParam().found);
    if (! GetParam().found)
        EXPECT_EQ (size, 0);
}

// The rows that find nothing are near misses: original file names with a dot, a wrong capital, an
// empty name, and number 17 where the buttons end at 16.
INSTANTIATE_TEST_SUITE_P (Table,
                          ResourceLookup,
                          ::testing::Values (LookupCase { "manifest_qsrmanifest", true },
                                             LookupCase { "background_png", true },
                                             LookupCase { "reaction_04_button_png", true },
                                             LookupCase { "manifest.qsrmanifest", false },
                                             LookupCase { "background.png", false },
                                             LookupCase { "Background_png", false },
                                             LookupCase { "", false },
                                             LookupCase { "button_17_button_png", false }));

TEST (EmbeddedResources, NullNameGivesNothing)
{
    int size = -1;
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (EmbeddedResources, OriginalFilenameComesFromTheResourceName)
{
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("background_png"), "background.png");
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("manifest_qsrmanifest"), "manifest.qsrmanifest");
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("background.png"), nullptr);
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("BACKGROUND_PNG"), nullptr);
}

// The manifest's content rules: what the engine and the sample installer rely on.
class Manifest : public ::testing::Test
{
protected:
    // After a fatal assertion here GoogleTest skips the test body, so the tests can rely on both
    // members being filled. Malformed JSON makes parse() throw, which fails the test as well.
    void SetUp() override
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource ("manifest_qsrmanifest", size);
        ASSERT_NE (data, nullptr);
        text.assign (data, (size_t) size);
        json = nlohmann::json::parse (text);
    }

    std::string text;
    nlohmann::json json;
};

TEST_F (Manifest, IsPlainAsciiJsonOfTheExpectedSize)
{
    EXPECT_EQ (text.size(), 22315u);
    EXPECT_EQ (text.front(), '{');
    for (const auto c : text)
    {
        ASSERT_NE (c, '\r');
        // The lower bound admits a line feed but refuses a tab (0x09). The casts compare byte
        // values, whether char is signed or not.
        ASSERT_GE ((unsigned char) c, 0x0a);
        ASSERT_LT ((unsigned char) c, 0x80);
    }
}

TEST_F (Manifest, HoldsThreeVoicesOfSixteenInstruments)
{
    const auto& voices = json.at ("voices");
    ASSERT_EQ (voices.size(), 3u);

    // The groups are the instrument number, the voice and the variation. regex_match needs the
    // whole path to fit, so an extra folder or suffix fails.
    const std::regex instrumentPath (R"(varnhold/(\d+)_[A-Za-z0-9]+_voice(\d)_var(\d)_1\.wav)");

    for (size_t v = 0; v < 3; ++v)
    {
        EXPECT_EQ (voices[v].at ("name"), "Voice " + std::to_string (v + 1));
        const auto& instruments = voices[v].at ("instruments");
        ASSERT_EQ (instruments.size(), 16u);

        for (size_t i = 0; i < 16; ++i)
        {
            // Indices count from 0 and the numbers in the paths from 1: v = 1, i = 4, s = 2 is
            // note 40 and needs instrument 5, voice 2, variation 3.
            EXPECT_EQ (instruments[i].at ("midiNote").get<int>(), 36 + (int) i);
            const auto& samples = instruments[i].at ("samples");
            ASSERT_EQ (samples.size(), 3u);

            for (size_t s = 0; s < 3; ++s)
            {
                const auto path = samples[s].get<std::string>();
                std::smatch match;
                ASSERT_TRUE (std::regex_match (path, match, instrumentPath)) << path;
                EXPECT_EQ (std::stoi (match[1]), (int) i + 1) << path;
                EXPECT_EQ (std::stoi (match[2]), (int) v + 1) << path;
                EXPECT_EQ (std::stoi (match[3]), (int) s + 1) << path;
            }
        }
    }
}

TEST_F (Manifest, HoldsFourReactionsInTheirOwnFolders)
{
    const auto& reactions = json.at ("reactions");
    ASSERT_EQ (reactions.size(), 4u);
    const size_t counts[] = { 12, 15, 15, 15 };
    std::set<std::string> folders;

    for (size_t r = 0; r < 4; ++r)
    {
        // The reactions take notes 52 to 55, directly above the instruments' 36 to 51.
        EXPECT_EQ (reactions[r].at ("midiNote").get<int>(), 52 + (int) r);
        const auto& samples = reactions[r].at ("samples");
        ASSERT_EQ (samples.size(), counts[r]);

        const juce::String first (samples[0].get<std::string>());
        ASSERT_TRUE (first.startsWith ("reactbank/")) << first;
        // The part between the first two slashes: "reactbank/abc/1.wav" gives "abc". The first
        // sample sets the folder that the rest of the reaction must share.
        const auto folder = first.fromFirstOccurrenceOf ("/", false, false).upToFirstOccurrenceOf ("/", false, false);
        folders.insert (folder.toStdString());

        for (const auto& sample : samples)
        {
            const juce::String path (sample.get<std::string>());
            EXPECT_TRUE (path.startsWith ("reactbank/" + folder + "/")) << path;
            EXPECT_TRUE (path.endsWith (".wav")) << path;
        }
    }

    EXPECT_EQ (folders.size(), 4u);
}

struct PatternCase
{
    const char* name;
    bool matches;
    const char* order;
    const char* title;
};

class PresetOrderPattern : public ::testing::TestWithParam<PatternCase>
{};

TEST_P (PresetOrderPattern, SplitsOrderAndTitle)
{
    // The match holds iterators into this string, so it must stay alive while the groups are read.
    const std::string name = GetParam().name;
    std::smatch match;
    ASSERT_EQ (std::regex_match (name, match, presetOrderPattern), GetParam().matches) << name;
    if (GetParam().matches)
    {
        EXPECT_EQ (match[1], GetParam().order);
        EXPECT_EQ (match[2], GetParam().title);
    }
}

// Together the rows ask for an underscore, exactly two digits and a blank, followed by a title
// that may be empty.
INSTANTIATE_TEST_SUITE_P (Table,
                          PresetOrderPattern,
                          ::testing::Values (PatternCase { "_01 Warm Pad", true, "01", "Warm Pad" },
                                             PatternCase { "_42 ", true, "42", "" },
                                             PatternCase { "_1 Single Digit", false, "", "" },
                                             PatternCase { "01 No Underscore", false, "", "" },
                                             PatternCase { "_123 Three Digits", false, "", "" },
                                             PatternCase { "_07-No Blank", false, "", "" }));

} // namespace
