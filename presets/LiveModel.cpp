/*
 * Keeps a board of groups and scenes, each scene naming a preset file, and moves it to and from
 * XML by way of a value tree. Loading clears the board and then fills the slots the tree names;
 * saving writes every slot, also the empty ones. `currentFile` and `refusedFile` remember how the
 * last loads went and decide where a later save may go. selectScene makes a scene active and tells
 * the listeners.
 */
#include "presets/LiveModel.h"

#include "platform/AbsolutePath.h"
#include "presets/XmlTreeFile.h"

namespace juce
{
namespace
{
const juce::Identifier liveType { "live" };
const juce::Identifier groupsType { "groups" };
const juce::Identifier groupType { "group" };
const juce::Identifier sceneType { "scene" };
const juce::Identifier productProperty { "product" };
const juce::Identifier idProperty { "id" };
const juce::Identifier descriptionProperty { "description" };
const juce::Identifier presetProperty { "preset" };
const juce::String untitledGroup { "Untitled group" };
} // namespace

LiveModel::LiveModel (const vh::platform::ProductIdentity& productIdentity,
                      const juce::String& extension,
                      vh::platform::FolderLayout folderLayout)
    : productName (productIdentity.product),
      companyName (productIdentity.maker),
      fileExtension (extension),
      folders (std::move (folderLayout)),
      identity (productIdentity)
{
    // All slots are made here, each with its index as id. Loading and resetting only rewrite their
    // contents, which is why loadFromTree can use getUnchecked after testing an id against
    // numGroups or numScenes.
    for (int g = 0; g < numGroups; ++g)
    {
        auto* group = groups.add (new LiveGroup());
        group->id = g;

        for (int s = 0; s < numScenes; ++s)
            group->scenes.add (new LiveScene())->id = s;
    }
}

juce::File LiveModel::getLiveSetsFolder() const { return vh::platform::userDataFolder (folders, identity).getChildFile ("Live"); }

// The dot is added here, so `fileExtension` is expected without one.
juce::File LiveModel::getDefaultFile() const { return getLiveSetsFolder().getChildFile ("Default." + fileExtension); }

juce::ValueTree LiveModel::toValueTree() const
{
    juce::ValueTree root (liveType);
    root.setProperty (productProperty, productName, nullptr);

    juce::ValueTree groupList (groupsType);

    for (const auto* group : groups)
    {
        juce::ValueTree groupNode (groupType);
        groupNode.setProperty (idProperty, group->id, nullptr);
        groupNode.setProperty (descriptionProperty, group->description, nullptr);

        for (const auto* scene : group->scenes)
        {
            juce::ValueTree sceneNode (sceneType);
            sceneNode.setProperty (idProperty, scene->id, nullptr);
            sceneNode.setProperty (presetProperty, scene->preset.getFullPathName(), nullptr);
            groupNode.appendChild (sceneNode, nullptr);
        }

        groupList.appendChild (groupNode, nullptr);
    }

    root.appendChild (groupList, nullptr);
    return root;
}

bool LiveModel::saveToFile (const juce::File& file) const { return vh::presets::writeTreeFile (toValueTree(), file); }

void LiveModel::loadFromFile (const juce::File& file)
{
    const auto xml = vh::presets::parseDocumentFile (file, fileExtension);
    // A failed parse leaves the board and `currentFile` as they were. Only an existing file with
    // the right extension counts as refused; a missing one does not, so saveToCurrentFile may
    // still create the default file.
    if (xml == nullptr)
    {
        if (file.existsAsFile() && file.hasFileExtension (fileExtension))
            refusedFile = file;
        return;
    }

    currentFile = file;
    refusedFile = juce::File();
    resetGroups(); // also for a file without "groups", which the tree form would leave alone
    loadFromTree (vh::presets::treeFromXml (*xml));
}

// Puts the contents back to empty slots but leaves the active and shown selection alone.
void LiveModel::resetGroups()
{
    for (auto* group : groups)
    {
        group->description = untitledGroup;

        for (int s = 0; s < group->scenes.size(); ++s)
        {
            group->scenes.getUnchecked (s)->id = s;
            group->scenes.getUnchecked (s)->preset = juce::File();
        }
    }
}

void LiveModel::loadFromTree (const juce::ValueTree& tree)
{
    const auto groupList = tree.getChildWithName (groupsType);
    if (! groupList.isValid())
        return;

    // A loaded set replaces the whole board: nothing of the previous set is kept.
    resetGroups();

    for (const auto& groupNode : groupList)
    {
        // A missing or non-numeric id reads as 0 and so means the first slot. An id of -1 or
        // numGroups skips the group with all its scenes. When two nodes share an id, the later
        // description wins and their scenes are merged, because the board was cleared only once.
        const auto g = (int) groupNode.getProperty (idProperty);
        if (! juce::isPositiveAndBelow (g, numGroups))
            continue;

        auto* group = groups.getUnchecked (g);
        // A node without a description gives an empty text here, not "Untitled group".
        group->description = groupNode.getProperty (descriptionProperty).toString();

        for (const auto& sceneNode : groupNode)
        {
            const auto s = (int) sceneNode.getProperty (idProperty);
            if (! juce::isPositiveAndBelow (s, numScenes))
                continue;

            auto* scene = group->scenes.getUnchecked (s);
            // An empty or relative path becomes an empty file, meaning no preset. Whether the file
            // exists is not tested until selectScene, so a set keeps its paths while the presets
            // are away.
            scene->preset = vh::platform::fileFromAbsolutePath (sceneNode.getProperty (presetProperty).toString());
            scene->id = s;
        }
    }
}

void LiveModel::saveToCurrentFile()
{
    // With no current file, a refused one blocks the save altogether, so a board that was never
    // read from it replaces neither that file nor the default. If an earlier load succeeded,
    // `currentFile` is still set and saving goes on there.
    if (currentFile.getFullPathName().isEmpty())
    {
        if (refusedFile.getFullPathName().isNotEmpty())
            return;

        currentFile = getDefaultFile();
    }

    if (currentFile.hasFileExtension (fileExtension))
        saveToFile (currentFile);
}

// Answers the file last loaded or saved as current, then the refused one, then the default. A
// refused file is thus still reported although its contents are not on the board.
juce::File LiveModel::getStateFile() const
{
    if (currentFile.getFullPathName().isNotEmpty())
        return currentFile;

    return refusedFile.getFullPathName().isNotEmpty() ? refusedFile : getDefaultFile();
}

LiveScene* LiveModel::getScene (int group, int scene) const
{
    if (! juce::isPositiveAndBelow (group, groups.size()))
        return nullptr;

    const auto& scenes = groups.getUnchecked (group)->scenes;
    return juce::isPositiveAndBelow (scene, scenes.size()) ? scenes.getUnchecked (scene) : nullptr;
}

// A scene without an existing preset file cannot be selected, not even with `force`, and the old
// selection stays. `force` only allows the active scene to be selected again: with group 1, scene
// 2 active, selecting it once more does nothing and notifies nobody unless `force` is set.
void LiveModel::selectScene (int group, int scene, bool notify, bool force)
{
    const auto differs = scene != activeScene || group != activeGroup;

    const auto* target = getScene (group, scene);
    if (target == nullptr)
        return;

    if (target->preset.getFullPathName().isEmpty() || ! target->preset.existsAsFile())
        return;

    if (! differs && ! force)
        return;

    // All four indices are set before the listeners run, so a callback that asks the model sees
    // the new selection. Note that the callback takes the scene first, then the group.
    activeScene = scene;
    activeGroup = group;
    shownGroup = group;
    shownScene = scene;

    if (notify)
        listeners.call ([this] (Listener& l) { l.liveSceneSelected (activeScene, activeGroup); });
}
} // namespace juce
