// The only file that reads the compile date and time, so that only it is
// compiled again for every build.
#include "editor/BuildId.h"

namespace vh
{
juce::String currentBuildId()
{
    return buildIdFor (__DATE__, __TIME__);
}
} // namespace vh
