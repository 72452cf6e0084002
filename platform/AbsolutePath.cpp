#include "platform/AbsolutePath.h"

namespace vh::platform
{
bool isAbsolutePath (const juce::String& path)
{
    // juce::File also counts "~/..." as absolute; it is not, for a stored path.
    return path.isNotEmpty() && ! path.startsWithChar ('~') && juce::File::isAbsolutePath (path);
}

juce::File fileFromAbsolutePath (const juce::String& path)
{
    return isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace vh::platform
