#pragma once

#include <juce_core/juce_core.h>

namespace vh::platform
{
/** The path `file` names once every link along it (a symbolic link, or a
    junction on Windows) is followed as the file system follows it: each
    existing component that is a link is replaced by its target, and the
    components that do not exist (yet) are kept as they are. An empty
    juce::File for an empty path and for links that loop. */
juce::File resolvedPath (const juce::File& file);

/** True when `file` lies below `folder`, judged on the resolved paths of
    both, component by component: a link inside `folder` can lead out of it,
    and "User Backup" is not inside "User". */
bool isInsideFolder (const juce::File& file, const juce::File& folder);

/** True for an existing regular file (after links): not a folder, FIFO,
    socket or device. Opening a FIFO blocks until something writes to it. */
bool isRegularFile (const juce::File& file);

/** What juce::File::findChildFiles finds, except that the walk follows no
    link (a link to its own folder would make it endless) and lists none, and
    that of what is not a folder it lists only regular files. */
juce::Array<juce::File> findChildFilesWithoutLinks (const juce::File& folder,
                                                    int whatToLookFor,
                                                    bool searchRecursively,
                                                    const juce::String& wildcard = "*");

/** True when `first` and `second` both exist and are one file under two
    names, as "Caps.qsrpreset" and "caps.qsrpreset" are on a file system that
    ignores letter case. A link in the last place is not followed: two links
    to one preset are two entries, and renaming one onto the other replaces
    an entry. */
bool isSameFile (const juce::File& first, const juce::File& second);

/** `folder`'s child `name` (a single name), taken literally: getChildFile
    would read a name such as "~x" as a home folder. */
juce::File childNamed (const juce::File& folder, const juce::String& name);

/** The directory entry `file` names: the resolved path of the folder that
    holds it plus its own name, taken literally. A link in the last place is
    not followed: it is that entry that a rename, a delete or a write through
    a temporary file changes. An empty juce::File for an empty path, a root,
    a last name "." or "..", and a folder whose links loop. */
juce::File resolvedEntry (const juce::File& file);

/** True when the entry `file` names (resolvedEntry) lies below `folder`
    (resolved as a whole): a link inside the folder is inside wherever it
    leads, and a link outside it is outside even when it leads in. */
bool isEntryInsideFolder (const juce::File& file, const juce::File& folder);
} // namespace vh::platform
