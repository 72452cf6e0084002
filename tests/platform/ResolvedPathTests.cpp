// Paths judged as the file system follows them: links along a path (absolute,
// relative, chained up to the system's limit, looping, followed by ".."),
// names and link targets that start with "~", components that do not exist
// yet, and containment that a sibling sharing a folder's name prefix or a link
// leading out of the folder cannot pass.
#include "platform/ResolvedPath.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace
{
using vh::platform::isInsideFolder;
using vh::platform::resolvedPath;

class ResolvedPath : public ::testing::Test
{
protected:
    /** `relativePath` below the base, joined as text: getChildFile would
        read a leading "~" as the home folder. */
    juce::File below (const juce::String& relativePath) const
    {
        return juce::File (juce::File::addTrailingSeparator (base.getFullPathName()) + relativePath);
    }

    /** A symbolic link at `relativePath` (below the base) whose text is `target`, as written. */
    void link (const juce::String& relativePath, const juce::String& target)
    {
        const auto at = below (relativePath);
        at.getParentDirectory().createDirectory();
        ASSERT_EQ (symlink (target.toRawUTF8(), at.getFullPathName().toRawUTF8()), 0) << relativePath;
    }

    /** `count` links in `folder` (below the base) named 0, 1, ...: each names
        the next and the last names `target`, so "folder/0" takes `count` links. */
    void chainOfLinks (const juce::String& folder, int count, const juce::String& target)
    {
        for (int i = 0; i < count; ++i)
            link (folder + "/" + juce::String (i), i + 1 < count ? juce::String (i + 1) : target);
    }

    /** `file`'s path from the base, or a mark and its full path when it lies
        elsewhere (getRelativePathFrom gives a relative path such as "~x/y" as
        it is, which would pass for a path below the base). */
    juce::String pathFromBase (const juce::File& file) const
    {
        return file == base || file.isAChildOf (base) ? file.getRelativePathFrom (base) : "(elsewhere) " + file.getFullPathName();
    }

    juce::String resolvedBelowBase (const juce::String& relativePath)
    {
        const auto resolved = resolvedPath (below (relativePath));
        return resolved == juce::File() ? "(loop)" : pathFromBase (resolved);
    }

    /** What realpath(3) makes of the same path; empty when a component is
        missing, which realpath(3) refuses and resolvedPath keeps. */
    juce::String resolvedBelowBaseBySystem (const juce::String& relativePath)
    {
        errno = 0;
        const std::unique_ptr<char, decltype (&std::free)> resolved {
            realpath (below (relativePath).getFullPathName().toRawUTF8(), nullptr), &std::free
        };
        if (resolved == nullptr)
            return errno == ELOOP ? "(loop)" : errno == ENOENT ? "" : "(error " + juce::String (errno) + ")";
        return pathFromBase (juce::File (juce::String::fromUTF8 (resolved.get())));
    }

    vh::test::TempFolder temp;
    // The temporary folder may itself lie below a link (as /tmp does on macOS).
    juce::File base = resolvedPath (temp.path());
};

TEST_F (ResolvedPath, FollowsEveryLinkAlongThePathAsTheSystemDoes)
{
    base.getChildFile ("real/deep").createDirectory();
    below ("~home").createDirectory();
    below ("~").createDirectory();
    link ("absolute", base.getChildFile ("real").getFullPathName());
    link ("sub/relative", "../real");
    link ("chain", "absolute");
    link ("toDeep", "real/deep");
    link ("up", "toDeep/.."); // ".." after a link leaves the link's target
    // "~" in a link target is a name next to the link, not a home folder.
    link ("toTilde", "~home");
    link ("loopA", "loopB");
    link ("loopB", "loopA");
    link ("self", ".");
    link ("climbsFromRoot", "/.." + base.getChildFile ("real").getFullPathName()); // ".." at the root stays there
    // As many links as the system follows in one path, and one more, which it refuses.
    chainOfLinks ("links40", 40, "../real");
    chainOfLinks ("links41", 41, "../real");

    const std::pair<const char*, const char*> cases[] = {
        { "real/deep/x.qsrpreset", "real/deep/x.qsrpreset" },
        { "missing/folders/x.qsrpreset", "missing/folders/x.qsrpreset" },
        { "absolute/x.qsrpreset", "real/x.qsrpreset" },
        { "sub/relative/deep", "real/deep" },
        { "chain/deep/x", "real/deep/x" },
        { "self/self/self/real", "real" },
        { "up/x", "real/x" },
        { "climbsFromRoot/x", "real/x" },
        { "~home/x", "~home/x" },
        { "~/x", "~/x" },
        { "toTilde", "~home" },
        { "links40/0", "real" },
        { "links41/0", "(loop)" },
        { "loopA/x", "(loop)" },
    };

    for (const auto& [path, expected] : cases)
    {
        EXPECT_EQ (resolvedBelowBase (path), expected) << path;
        if (const auto bySystem = resolvedBelowBaseBySystem (path); bySystem.isNotEmpty())
            EXPECT_EQ (bySystem, expected) << path << " as realpath(3) resolves it";
    }
    EXPECT_EQ (resolvedPath (juce::File()), juce::File());
}

TEST_F (ResolvedPath, InsideAFolderMeansBelowItAfterEveryLink)
{
    const auto user = base.getChildFile ("presets/User");
    user.createDirectory();
    base.getChildFile ("presets/User Backup").createDirectory();
    below ("presets/User/~").createDirectory();
    base.getChildFile ("elsewhere").createDirectory();
    link ("presets/User/Shared", base.getChildFile ("elsewhere").getFullPathName());
    link ("presets/User/Alias", "../User Backup");
    link ("linkedUser", user.getFullPathName());

    const std::pair<const char*, bool> cases[] = {
        { "presets/User/Lead.qsrpreset", true },
        { "presets/User/New Bank/Lead.qsrpreset", true },
        { "presets/User", false },
        { "presets/User Backup/Lead.qsrpreset", false },
        { "presets/User Backup", false },
        { "presets/Lead.qsrpreset", false },
        { "presets/User/Shared/Lead.qsrpreset", false },
        { "presets/User/Alias/Lead.qsrpreset", false },
        { "linkedUser/Lead.qsrpreset", true },
        { "presets/User/~/Lead.qsrpreset", true },
        { "presets/User/~Drafts/Lead.qsrpreset", true },
    };

    for (const auto& [path, inside] : cases)
        EXPECT_EQ (isInsideFolder (below (path), user), inside) << path;

    EXPECT_TRUE (isInsideFolder (user.getChildFile ("Lead.qsrpreset"), base.getChildFile ("linkedUser")))
        << "a folder reached through a link holds what lies in its target";
}

TEST_F (ResolvedPath, AnEntryIsItsResolvedFolderPlusItsOwnName)
{
    const auto user = base.getChildFile ("presets/User");
    user.createDirectory();
    base.getChildFile ("elsewhere").createDirectory();
    link ("presets/User/Shared", base.getChildFile ("elsewhere").getFullPathName());
    link ("presets/User/Out.qsrpreset", "../../elsewhere/Lead.qsrpreset");
    link ("favourites/Lead.qsrpreset", user.getChildFile ("Lead.qsrpreset").getFullPathName());
    link ("linkedUser", user.getFullPathName());
    link ("loopA", "loopB");
    link ("loopB", "loopA");

    // A path, the entry it names (below the base), and whether that entry is inside "User".
    const std::tuple<const char*, const char*, bool> cases[] = {
        { "presets/User/Lead.qsrpreset", "presets/User/Lead.qsrpreset", true },
        { "presets/User/Out.qsrpreset", "presets/User/Out.qsrpreset", true }, // a link in User leading out
        { "favourites/Lead.qsrpreset", "favourites/Lead.qsrpreset", false },  // a link outside leading in
        { "presets/User/Shared/Lead.qsrpreset", "elsewhere/Lead.qsrpreset", false },
        { "linkedUser/Out.qsrpreset", "presets/User/Out.qsrpreset", true },
        { "linkedUser/~x", "presets/User/~x", true }, // the name taken literally
        { "linkedUser", "linkedUser", false },
        { "presets/User/..", "(none)", false },
        { "loopA/x", "(none)", false },
    };

    for (const auto& [path, expected, inside] : cases)
    {
        const auto file = juce::File (base.getFullPathName() + "/" + path);
        const auto entry = vh::platform::resolvedEntry (file);
        EXPECT_EQ (entry == juce::File() ? "(none)" : entry.getRelativePathFrom (base), juce::String (expected)) << path;
        EXPECT_EQ (vh::platform::isEntryInsideFolder (file, user), inside) << path;
    }
    EXPECT_TRUE (vh::platform::isEntryInsideFolder (user.getChildFile ("Lead.qsrpreset"), base.getChildFile ("linkedUser")))
        << "a folder reached through a link holds the entries of its target";
    EXPECT_EQ (vh::platform::resolvedEntry (juce::File()), juce::File());
    EXPECT_EQ (vh::platform::resolvedEntry (juce::File ("/")), juce::File());
}
} // namespace
