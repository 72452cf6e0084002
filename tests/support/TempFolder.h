#pragma once

#include "platform/FolderLayout.h"

#include <juce_core/juce_core.h>

namespace vh::test
{
/** A fresh temporary folder, deleted with everything in it when the object dies. */
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    const juce::File& path() const noexcept { return folder; }
    juce::File file (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

    /** System folders (common, user, applications) all inside this folder. */
    platform::FolderLayout folders() const { return platform::FolderLayout::under (folder); }

private:
    juce::File folder;
};
} // namespace vh::test
