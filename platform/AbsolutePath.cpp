#include "platform/AbsolutePath.h"

namespace vh::platform
{
namespace
{
/** True when one of the path's segments is "." or "..": juce::File removes
    them and can leave a relative path ("/../x" becomes "x"), which it then
    resolves against the working directory. */
bool hasDotSegment (const juce::String& path, const juce::String& separators)
{
    juce::StringArray segments;
    segments.addTokens (path, separators, {});
    return segments.contains (".") || segments.contains ("..");
}
} // namespace

bool isAbsolutePath (const juce::String& path)
{
    // Stricter than juce::File::isAbsolutePath, which also accepts "~/..."
    // and, on Windows, drive- or root-relative forms such as "C:x" and "\x".
#if JUCE_WINDOWS
    const auto driveRoot = path.length() >= 3 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':'
                           && (path[2] == '\\' || path[2] == '/');
    return (driveRoot || path.startsWith ("\\\\")) && ! hasDotSegment (path, "\\/");
#else
    return path.startsWithChar ('/') && ! hasDotSegment (path, "/");
#endif
}

juce::File fileFromAbsolutePath (const juce::String& path) { return isAbsolutePath (path) ? juce::File (path) : juce::File(); }
} // namespace vh::platform
