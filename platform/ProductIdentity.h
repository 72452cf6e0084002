#pragma once

#include <juce_core/juce_core.h>

namespace vh::platform
{
/** Who makes the product and what it is called: the two names that the
    system's folders and the files' product mark are made of. Held as one
    value so that the two cannot change places between a caller and a callee. */
struct ProductIdentity
{
    juce::String maker;
    juce::String product;

    /** This plug-in's names, as the build gives them. */
    static ProductIdentity thisPlugin();
};

/** This plug-in's version text ("major.minor.patch"), as the build gives it. */
juce::String pluginVersion();
} // namespace vh::platform
