#include "platform/ProductIdentity.h"

namespace vh::platform
{
// The build writes the names and the version once (the plug-in target in
// CMake) and hands them to every source of the plug-in as these macros.
ProductIdentity ProductIdentity::thisPlugin() { return { JucePlugin_Manufacturer, JucePlugin_Name }; }

juce::String pluginVersion() { return JucePlugin_VersionString; }
} // namespace vh::platform
