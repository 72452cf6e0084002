#include "platform/AbsolutePath.h"

namespace vh::platform
{
bool isAbsolutePath (const juce::String& path)
{
    // Stricter than juce::File::isAbsolutePath, which also accepts "~/..."
    // and, on Windows, drive- or root-relative forms such as "C:x" and "\x".
#if JUCE_WINDOWS
    const auto driveRoot = path.length() >= 3 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':'
                           && (path[2] == '\\' || path[2] == '/');
    return driveRoot || path.startsWith ("\\\\");
#else
    return path.startsWithChar ('/');
#endif
}

juce::File fileFromAbsolutePath (const juce::String& path) { return isAbsolutePath (path) ? juce::File (path) : juce::File(); }
} // namespace vh::platform
