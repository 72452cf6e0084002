#pragma once

#include "fixtures/ScratchFolder.h"
#include "platform/FolderLayout.h"

namespace vh::test
{
/** A fresh temporary folder for one test, deleted with everything in it when
    the object dies; it also stands for the system's folders. */
class TempFolder : public fixtures::ScratchFolder
{
public:
    TempFolder()
        : ScratchFolder ("varnhold-test")
    {}

    /** System folders (common, user, applications) all inside this folder. */
    platform::FolderLayout folders() const { return platform::FolderLayout::under (path()); }
};
} // namespace vh::test
