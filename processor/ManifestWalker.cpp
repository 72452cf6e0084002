#include "processor/ManifestWalker.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace vh
{
namespace
{
using json = nlohmann::json;

// The entry's note; -1 when it has none. Reading a non-object throws, as does
// a note that is no number. The JSON library reads true and false as 1 and 0
// and truncates fractions; a note beyond any int can never play, so it is -1.
int readMidiNote (const json& entry)
{
    const auto& note = entry.value ("midiNote", json (-1));

    if (note.is_boolean())
        return note.get<bool>() ? 1 : 0;

    if (note.is_number_float())
    {
        const auto d = note.get<double>();
        const bool fits = d > (double) std::numeric_limits<int>::min() - 1.0
                          && d < (double) std::numeric_limits<int>::max() + 1.0;
        return fits ? (int) d : -1;
    }

    const auto n = note.get<long long>(); // throws when it is not a number
    return (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) ? (int) n : -1;
}

bool isArrayAt (const json& object, const char* key) { return object.contains (key) && object[key].is_array(); }

void visitEntry (const json& entry, int voice, const std::function<void (const ManifestEntry&)>& visit)
{
    // The note is read first, so an entry that is not an object stops the walk.
    ManifestEntry found { voice, readMidiNote (entry), {} };

    if (! entry.is_object() || ! isArrayAt (entry, "samples") || entry["samples"].empty())
        return;

    for (const auto& path : entry["samples"])
        found.samplePaths.add (juce::String (path.get<std::string>())); // throws when it is not a string

    visit (found);
}
} // namespace

juce::String walkManifest (const juce::String& manifestText, const std::function<void (const ManifestEntry&)>& visit)
{
    try
    {
        const auto root = json::parse (manifestText.toStdString());

        if (! root.is_object())
            return {};

        if (isArrayAt (root, "voices"))
        {
            const auto& voices = root["voices"];

            for (size_t v = 0; v < voices.size(); ++v)
                if (voices[v].is_object() && isArrayAt (voices[v], "instruments"))
                    for (const auto& instrument : voices[v]["instruments"])
                        visitEntry (instrument, (int) v, visit);
        }

        if (isArrayAt (root, "reactions"))
            for (const auto& reaction : root["reactions"])
                visitEntry (reaction, ManifestEntry::reaction, visit);
    }
    catch (const json::exception& e)
    {
        return juce::String (e.what());
    }

    return {};
}
} // namespace vh
