#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
/** The process-wide image source: an image by name, from the images
    registered in memory first, else from a file in a given folder, always
    through JUCE's image cache so that each image is decoded once. */
class QSRImageLoader : public DeletedAtShutdown
{
public:
    ~QSRImageLoader() override;

    /** The image named `name` (ignoring case) among the registered ones, else
        the file `name` in `folder`; a null image when neither gives one. */
    Image getImage (const String& name, const String& folder);

    /** Registers encoded image bytes under `name`; the bytes are not copied
        and must outlive the loader. Lookups must not run meanwhile. */
    void registerImage (const String& name, const void* data, int size);

    JUCE_DECLARE_SINGLETON (QSRImageLoader, false)

private:
    QSRImageLoader() = default;

    struct Entry
    {
        String name;
        const void* data = nullptr;
        int size = 0;
    };

    OwnedArray<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRImageLoader)
};
} // namespace juce
