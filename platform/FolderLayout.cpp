#include "platform/FolderLayout.h"

namespace vh::platform
{
FolderLayout FolderLayout::system()
{
    return { juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory),
             juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory),
             juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory) };
}

FolderLayout FolderLayout::under (const juce::File& root)
{
    return { root.getChildFile ("common"), root.getChildFile ("user"), root.getChildFile ("applications") };
}

juce::File sampleFolder (const FolderLayout& f, const juce::String& maker, const juce::String& product)
{
   #if JUCE_MAC
    return f.commonAppData.getChildFile ("Application Support").getChildFile (maker).getChildFile (product).getChildFile ("samples");
   #else
    return f.commonAppData.getChildFile (maker).getChildFile (product).getChildFile ("samples");
   #endif
}

juce::File presetsFolder (const FolderLayout& f, const juce::String& maker, const juce::String& product)
{
   #if JUCE_MAC
    return f.commonAppData.getChildFile ("Audio").getChildFile ("Presets").getChildFile (maker).getChildFile (product);
   #else
    return f.commonAppData.getChildFile (maker).getChildFile (product).getChildFile ("Presets");
   #endif
}

juce::File userDataFolder (const FolderLayout& f, const juce::String& maker, const juce::String& product)
{
   #if JUCE_MAC
    return f.userAppData.getChildFile ("Application Support").getChildFile (maker).getChildFile (product);
   #else
    return f.userAppData.getChildFile (maker).getChildFile (product);
   #endif
}

juce::File manualFolder (const FolderLayout& f, const juce::String& maker, const juce::String& product)
{
    return f.globalApplications.getChildFile (maker).getChildFile (product);
}
} // namespace vh::platform
