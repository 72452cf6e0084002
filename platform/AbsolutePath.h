#pragma once

#include <juce_core/juce_core.h>

namespace vh::platform
{
/** The file a stored path names, or an empty juce::File when the text is not
    an absolute path (on Windows: from a drive root or a network path) or has
    a "." or ".." segment (juce::File would resolve "/../x" against the
    working directory). Paths that come from host states and from preset,
    live-set and mapping files pass through here, so that no text can name a
    file relative to whatever the host's working directory happens to be (nor
    the user's home through "~"). */
juce::File fileFromAbsolutePath (const juce::String& path);

/** True when `path` is an absolute path in the sense above. */
bool isAbsolutePath (const juce::String& path);
} // namespace vh::platform
