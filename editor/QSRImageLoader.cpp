/*
 * Looks names up among the registered images first, then in the folder, and leaves decoding to
 * ImageCache.
 */
#include "editor/QSRImageLoader.h"

namespace juce
{
JUCE_IMPLEMENT_SINGLETON (QSRImageLoader)

QSRImageLoader::~QSRImageLoader()
{
    clearSingletonInstance();
    entries.clear(); // from the last entry to the first
}

Image QSRImageLoader::getImage (const String& name, const String& folder)
{
    // The earliest registration wins when a name was added twice.
    for (auto* entry : entries)
        if (entry->name.equalsIgnoreCase (name))
            return ImageCache::getFromMemory (entry->data, entry->size);

    if (folder.isEmpty())
        return {};

    const File directory (folder);

    if (! directory.exists())
        return {};

    return ImageCache::getFromFile (directory.getChildFile (name));
}

void QSRImageLoader::registerImage (const String& name, const void* data, int size)
{
    // Only the pointer is stored; the array owns the entry, not the bytes.
    entries.add (new Entry { name, data, size });
}
} // namespace juce
