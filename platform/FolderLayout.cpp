/*
 * Derives the plug-in's folders from a layout of three system roots and the maker and product
 * names. system() or under() fills the layout, and the functions after them only append child
 * names to one of its roots: they create nothing and do not check that a folder exists.
 */
#include "platform/FolderLayout.h"

namespace vh::platform
{
FolderLayout FolderLayout::system()
{
    FolderLayout layout { juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory),
                          juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory),
                          juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory),
                          {} };
#ifdef VARNHOLD_TEST_SAMPLE_FOLDER
    layout.samplesOverride = juce::File (VARNHOLD_TEST_SAMPLE_FOLDER);
#endif
    return layout;
}

FolderLayout FolderLayout::under (const juce::File& root)
{
    return { root.getChildFile ("common"), root.getChildFile ("user"), root.getChildFile ("applications"), {} };
}

juce::File sampleFolder (const FolderLayout& f, const ProductIdentity& id)
{
    // An empty juce::File means no override. An override is answered as it stands, with no maker,
    // product or "samples" appended; without one, under("/tmp/t") leads to
    // /tmp/t/common/Maker/Product/samples outside macOS.
    if (f.samplesOverride != juce::File())
        return f.samplesOverride;

#if JUCE_MAC
    // On macOS JUCE's application-data roots are the Library folders themselves, so "Application
    // Support" has to be added here and in userDataFolder.
    return f.commonAppData.getChildFile ("Application Support")
        .getChildFile (id.maker)
        .getChildFile (id.product)
        .getChildFile ("samples");
#else
    return f.commonAppData.getChildFile (id.maker).getChildFile (id.product).getChildFile ("samples");
#endif
}

juce::File presetsFolder (const FolderLayout& f, const ProductIdentity& id)
{
#if JUCE_MAC
    return f.commonAppData.getChildFile ("Audio").getChildFile ("Presets").getChildFile (id.maker).getChildFile (id.product);
#else
    return f.commonAppData.getChildFile (id.maker).getChildFile (id.product).getChildFile ("Presets");
#endif
}

juce::File userDataFolder (const FolderLayout& f, const ProductIdentity& id)
{
#if JUCE_MAC
    return f.userAppData.getChildFile ("Application Support").getChildFile (id.maker).getChildFile (id.product);
#else
    return f.userAppData.getChildFile (id.maker).getChildFile (id.product);
#endif
}

juce::File manualFolder (const FolderLayout& f, const ProductIdentity& id)
{
    return f.globalApplications.getChildFile (id.maker).getChildFile (id.product);
}
} // namespace vh::platform
