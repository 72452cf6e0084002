#include "platform/ResolvedPath.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace vh::platform
{
namespace
{
// As many links as Linux follows in one path before it gives up (ELOOP).
constexpr int maxLinksFollowed = 40;

#if JUCE_WINDOWS
const juce::String separators { "\\/" };
#else
const juce::String separators { "/" };
#endif

/** The root folder of an absolute path. */
juce::File rootOf (juce::File file)
{
    for (auto parent = file.getParentDirectory(); parent != file; parent = file.getParentDirectory())
        file = parent;
    return file;
}

/** The root an absolute link target starts from. Outside Windows not read
    through juce::File, which first drops ".." segments lexically and turns a
    target such as "/../x" into a relative path. */
juce::File rootOfLinkTarget (const juce::String& target)
{
#if JUCE_WINDOWS
    return rootOf (juce::File (target));
#else
    juce::ignoreUnused (target);
    return juce::File (juce::File::getSeparatorString());
#endif
}

/** The names of `path` below its root, as written (dot segments included). */
juce::StringArray namesBelowRoot (const juce::String& path, const juce::File& root)
{
    juce::StringArray names;
    names.addTokens (path.substring (root.getFullPathName().length()), separators, {});
    names.removeEmptyStrings();
    return names;
}

bool isAbsoluteLinkTarget (const juce::String& target)
{
#if JUCE_WINDOWS
    return juce::File::isAbsolutePath (target);
#else
    // Not juce::File::isAbsolutePath: the system reads "~x" as a name.
    return target.startsWithChar ('/');
#endif
}
} // namespace

juce::File childNamed (const juce::File& folder, const juce::String& name)
{
    return juce::File (juce::File::addTrailingSeparator (folder.getFullPathName()) + name);
}

juce::File resolvedPath (const juce::File& file)
{
    if (file == juce::File())
        return {};

    auto current = rootOf (file);
    auto pending = namesBelowRoot (file.getFullPathName(), current);
    auto linksFollowed = 0;

    while (! pending.isEmpty())
    {
        const auto name = pending[0];
        pending.remove (0);

        if (name == ".")
            continue;

        if (name == "..")
        {
            // `current` holds no link, so its parent is where ".." leads.
            current = current.getParentDirectory();
            continue;
        }

        // A reparse point that names no target (a cloud placeholder on
        // Windows) stands for itself.
        const auto next = childNamed (current, name);
        const auto target = next.isSymbolicLink() ? next.getNativeLinkedTarget() : juce::String();
        if (target.isEmpty())
        {
            current = next;
            continue;
        }

        if (++linksFollowed > maxLinksFollowed)
            return {};

        // The target's names go before the ones still to come; an absolute
        // target starts again from its root, a relative one from `current`.
        if (isAbsoluteLinkTarget (target))
            current = rootOfLinkTarget (target);

        auto names = namesBelowRoot (target, isAbsoluteLinkTarget (target) ? current : juce::File());
        names.addArray (pending);
        pending = std::move (names);
    }

    return current;
}

namespace
{
/** True when `resolved`, a path already resolved, lies below `folder` once that is resolved. */
bool liesBelow (const juce::File& resolved, const juce::File& folder)
{
    const auto resolvedFolder = resolvedPath (folder);
    return resolvedFolder != juce::File() && resolved != juce::File() && resolved.isAChildOf (resolvedFolder);
}
} // namespace

bool isInsideFolder (const juce::File& file, const juce::File& folder) { return liesBelow (resolvedPath (file), folder); }

#if JUCE_WINDOWS
bool isRegularFile (const juce::File& file) { return file.existsAsFile(); }

bool isSameFile (const juce::File& first, const juce::File& second)
{
    // Names compare without letter case here, as the file system does.
    return first.exists() && second.exists() && resolvedEntry (first) == resolvedEntry (second);
}
#else
namespace
{
bool statOf (const juce::File& file, struct stat& info)
{
    return file.getFullPathName().isNotEmpty() && stat (file.getFullPathName().toRawUTF8(), &info) == 0;
}

/** statOf for the entry itself: a link in the last place is not followed. */
bool entryStatOf (const juce::File& file, struct stat& info)
{
    return file.getFullPathName().isNotEmpty() && lstat (file.getFullPathName().toRawUTF8(), &info) == 0;
}
} // namespace

bool isRegularFile (const juce::File& file)
{
    struct stat info = {};
    return statOf (file, info) && S_ISREG (info.st_mode);
}

bool isSameFile (const juce::File& first, const juce::File& second)
{
    struct stat a = {}, b = {};
    return entryStatOf (first, a) && entryStatOf (second, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
#endif

juce::Array<juce::File> findChildFilesWithoutLinks (const juce::File& folder,
                                                    int whatToLookFor,
                                                    bool searchRecursively,
                                                    const juce::String& wildcard)
{
    auto children = folder.findChildFiles (whatToLookFor, searchRecursively, wildcard, juce::File::FollowSymlinks::no);
    children.removeIf (
        [] (const juce::File& child) { return child.isSymbolicLink() || ! (child.isDirectory() || isRegularFile (child)); });
    return children;
}

juce::File resolvedEntry (const juce::File& file)
{
    const auto name = file.getFileName();
    const auto parent = file.getParentDirectory();
    if (name.isEmpty() || name == "." || name == ".." || parent == file)
        return {};

    const auto folder = resolvedPath (parent);
    return folder == juce::File() ? juce::File() : childNamed (folder, name);
}

bool isEntryInsideFolder (const juce::File& file, const juce::File& folder) { return liesBelow (resolvedEntry (file), folder); }
} // namespace vh::platform
