#include "presets/PresetMenuComponent.h"

#include "platform/AbsolutePath.h"
#include "platform/ResolvedPath.h"
#include "presets/CustomComponent.h"
#include "presets/PresetFileComparator.h"

namespace juce
{
const String PresetMenuComponent::resetItemText { "Reset All Parameters" };
const String PresetMenuComponent::importItemText { "Import presets..." };
const String PresetMenuComponent::exportItemText { "Export current preset..." };
const String PresetMenuComponent::openFolderItemText { "Open preset folder" };
const String PresetMenuComponent::overwriteItemText { "Overwrite current preset" };
const String PresetMenuComponent::saveAsNewItemText { "Save as new preset..." };
const String PresetMenuComponent::factoryMenuText { "Factory Presets" };
const String PresetMenuComponent::collaboratorsMenuText { "QSR Collaborators" };
const String PresetMenuComponent::communityMenuText { "QSR Community Presets" };
const String PresetMenuComponent::userMenuText { "User Presets" };
const String PresetMenuComponent::midiLearnItemText { "MIDI learn..." };
const String PresetMenuComponent::labelMenuTitlePrefix { "Preset: " };

namespace
{
constexpr int presetMenuMinimumWidth = 195;
constexpr int nameFontTimerMs = 33;
const Colour cadetBlue { 0xff5f9ea0 };
const Colour outlineGrey = Colour (0xffd3d3d3).darker (0.4f);

File fileOf (const String& path) { return vh::platform::fileFromAbsolutePath (path); }

/** A sub-menu (or bank) is ticked when the current preset lies inside it. */
bool isInside (const File& current, const File& folder) { return vh::platform::isInsideFolder (current, folder); }

/** A sub-menu item that stays enabled when the sub-menu is empty (JUCE's
    addSubMenu disables those). */
void addEnabledSubMenu (PopupMenu& menu, const String& text, const PopupMenu& subMenu, bool ticked)
{
    // The item gets its own copy of the sub-menu, so `subMenu` must be completely filled before
    // the call; items added to the original afterwards would not appear.
    PopupMenu::Item item (text);
    item.subMenu = std::make_unique<PopupMenu> (subMenu);
    item.isEnabled = true;
    item.isTicked = ticked;
    menu.addItem (std::move (item));
}
} // namespace

// Neither pointer may be null, as both are dereferenced for `operations`. The model must outlive
// this component, because the destructor still calls it.
PresetMenuComponent::PresetMenuComponent (PresetManagerModel* model,
                                          PreseteableProcessor* processor,
                                          vh::platform::Services& servicesToUse)
    : presetModel (model),
      presetProcessor (processor),
      services (servicesToUse),
      operations (*model, *processor, servicesToUse)
{
    presetModel->addListener (this);
    operations.onLibraryChanged = [this] { rebuildPresetMenu(); };

    menuLookAndFeel = std::make_unique<QSR::PopupMenuLookAndFeel>();
    comboLookAndFeel = std::make_unique<QSR::PopupMenuLookAndFeel>();
    dialogLookAndFeel = std::make_unique<QSR::PopupMenuLookAndFeel>();

    addComponents();

    // All five menus and the selector must exist before the first rebuild and the first name
    // display, which use them without a null check.
    presetMenu = std::make_unique<PopupMenu>();
    factoryMenu = std::make_unique<PopupMenu>();
    collaboratorsMenu = std::make_unique<PopupMenu>();
    communityMenu = std::make_unique<PopupMenu>();
    userMenu = std::make_unique<PopupMenu>();
    // Only the top menu is given the look, since JUCE's sub-menu windows take theirs from the
    // parent window. It survives rebuilds because clear() removes nothing but the items.
    if (! useDefaultLookAndFeel)
        presetMenu->setLookAndFeel (menuLookAndFeel.get());

    rebuildPresetMenu();

    backgroundColour = cadetBlue;
    hasBackground = true;

    showCurrentPresetName (presetModel->currentPresetPath.get());
    applyModifiedFont();

    startTimer (nameFontTimerMs);
}

// Leaves the model's listener list first, so that a later load cannot call into a destroyed
// object. The members then go in reverse order of declaration: the menus and the selector before
// the look-and-feels.
PresetMenuComponent::~PresetMenuComponent()
{
    presetModel->removeListener (this);
    stopTimer();
}

void PresetMenuComponent::addComponents()
{
    presetSelector = std::make_unique<PresetSelectionComponent>();
    // The lambdas may capture `this` because the selector that stores them is owned here and
    // cannot outlive it.
    presetSelector->onPrevious = [this] { stepPreset (-1); };
    presetSelector->onNext = [this] { stepPreset (1); };
    presetSelector->onLabelMouseDown = [this] (const MouseEvent& e) { handleLabelMouseDown (e); };
    presetSelector->onLabelEdited = [this] (String newName) { renameCurrentPreset (newName); };
    addAndMakeVisible (*presetSelector);
}

//==============================================================================
void PresetMenuComponent::resized()
{
    // Everything scales with the width. At 600 pixels the menu font is 30 high and the margin is 4
    // (4.2 cut to an integer), which leaves the single grid cell 592 wide.
    const auto w = (float) getWidth();
    menuLookAndFeel->fontHeight = w * 0.05f;

    Grid grid;
    grid.templateRows = { Grid::TrackInfo (Grid::Fr (1)) };
    grid.templateColumns = { Grid::TrackInfo (Grid::Fr (4)) };
    grid.columnGap = Grid::Px (w * 0.012f);
    grid.rowGap = Grid::Px (w * 0.012f);
    grid.items = { GridItem (*presetSelector) };
    grid.performLayout (getLocalBounds().reduced ((int) (w * 0.007f)));
}

void PresetMenuComponent::timerCallback() { applyModifiedFont(); }

// Swaps only the style and keeps the height that the selector's resized() has set. Running this on
// every tick is cheap, because a Label ignores a font equal to the one it has.
void PresetMenuComponent::applyModifiedFont()
{
    auto& label = presetSelector->presetLabel;
    label.setFont (label.getFont().withStyle (presetModel->presetChanged ? Font::italic : Font::plain));
}

void PresetMenuComponent::showCurrentPresetName (const String& path)
{
    // The unchecked form takes the path as it is, so an empty path gives an empty name where the
    // File constructor would expect an absolute one. "User/Lead.qsrpreset" shows as "Lead".
    const auto name = File::createFileWithoutCheckingPath (path).getFileNameWithoutExtension();
    auto& label = presetSelector->presetLabel;
    label.setText (name, sendNotification);
    label.setTooltip (name);
}

void PresetMenuComponent::presetLoaded (String path)
{
    showCurrentPresetName (path);
    // No editing on a single click, which opens the menu; a double click edits, and losing the
    // focus discards what was typed.
    presetSelector->presetLabel.setEditable (false, true, true);
    rebuildPresetMenu();
}

// `colourB` is used for surfaces and `colourA` for highlights and input fields. The three looks
// are coloured even when `useDefaultLookAndFeel` keeps them from being handed out.
void PresetMenuComponent::setColours (Colour colourA, Colour colourB)
{
    presetSelector->arrowLookAndFeel.setColour (TextButton::buttonColourId, colourB);
    presetSelector->presetLabel.setColour (Label::backgroundColourId, colourB);

    // The cast selects the overload that takes 0 to 255, not the one that takes a fraction: 0xdc
    // is 220 of 255, about 86 % opaque.
    menuLookAndFeel->setColour (PopupMenu::backgroundColourId, colourB.withAlpha ((uint8) 0xdc));
    menuLookAndFeel->setColour (PopupMenu::highlightedBackgroundColourId, colourA);

    comboLookAndFeel->setColour (ComboBox::backgroundColourId, colourA);
    comboLookAndFeel->setColour (ComboBox::buttonColourId, colourA);
    comboLookAndFeel->setColour (PopupMenu::backgroundColourId, colourB);
    comboLookAndFeel->setColour (PopupMenu::highlightedBackgroundColourId, colourA);

    dialogLookAndFeel->setColour (AlertWindow::backgroundColourId, colourB);
    dialogLookAndFeel->setColour (AlertWindow::outlineColourId, Colours::white);
    dialogLookAndFeel->setColour (AlertWindow::textColourId, Colours::white);
    dialogLookAndFeel->setColour (TextEditor::backgroundColourId, colourA);
    dialogLookAndFeel->setColour (TextEditor::outlineColourId, outlineGrey);
    dialogLookAndFeel->setColour (TextButton::buttonColourId, colourB);
}

//==============================================================================
File PresetMenuComponent::bankFolder (const String& name) const { return presetModel->getPresetsFolder().getChildFile (name); }

// The ids are compared at call time because they are public fields that an owner may change. After
// such a change the menu must be rebuilt, or its items still carry the old ids.
bool PresetMenuComponent::isFixedItemId (int id) const
{
    for (const auto fixed : { overwriteItemId, saveAsNewItemId, openFolderItemId, importItemId, exportItemId, resetItemId })
        if (id == fixed)
            return true;

    return false;
}

void PresetMenuComponent::rebuildPresetMenu()
{
    presetItems.clear();
    for (auto* menu : { presetMenu.get(), factoryMenu.get(), collaboratorsMenu.get(), communityMenu.get(), userMenu.get() })
        menu->clear();

    const auto currentPath = presetModel->currentPresetPath.get();
    const auto current = fileOf (currentPath);

    presetMenu->addItem (resetItemId, resetItemText);
    presetMenu->addSeparator();

    if (showFileOptions)
    {
        presetMenu->addItem (importItemId, importItemText);
        presetMenu->addItem (exportItemId, exportItemText);
        presetMenu->addItem (openFolderItemId, openFolderItemText);
        presetMenu->addSeparator();
    }

    if (showSaveOptions)
    {
        presetMenu->addItem (
            overwriteItemId, overwriteItemText, presetModel->presetChanged && ! presetModel->isFactoryPreset (currentPath));
        presetMenu->addItem (saveAsNewItemId, saveAsNewItemText);
        presetMenu->addSeparator();
    }

    if (const auto defaultPreset = presetModel->getDefaultPresetFile(); defaultPreset.existsAsFile())
        addPresetItem (defaultPreset, *presetMenu);

    const auto factory = bankFolder ("Factory"), user = bankFolder ("User");
    addFolderToMenu (factory, *factoryMenu);
    addFolderToMenu (bankFolder (presetModel->collaboratorsFolderName), *collaboratorsMenu);
    addFolderToMenu (bankFolder ("QSR Community"), *communityMenu);
    addFolderToMenu (user, *userMenu);

    if (showFactoryBank)
        addEnabledSubMenu (*presetMenu, factoryMenuText, *factoryMenu, isInside (current, factory));
    if (showCollaboratorsBank)
        addEnabledSubMenu (*presetMenu, collaboratorsMenuText, *collaboratorsMenu, false);
    if (showCommunityBank)
        addEnabledSubMenu (*presetMenu, communityMenuText, *communityMenu, false);
    addEnabledSubMenu (*presetMenu, userMenuText, *userMenu, isInside (current, user));
}

void PresetMenuComponent::addPresetItem (const File& presetFile, PopupMenu& menu)
{
    // Ids count from 1 in table order but step over the fixed action ids, so
    // a chosen preset can never be taken for an action, however many there are.
    auto id = presetItems.isEmpty() ? 1 : presetItems.getLast().id + 1;
    // With the default action ids 1000 to 1005 the 999th preset gets id 999 and the 1000th gets
    // 1006.
    while (isFixedItemId (id))
        ++id;

    const auto path = presetFile.getFullPathName();
    presetItems.add ({ id, path });

    PopupMenu::Item item (presetFile.getFileNameWithoutExtension());
    item.itemID = id;
    // An exact string comparison: the tick appears only when the current path is spelled like the
    // full path found by the scan.
    item.isTicked = path == presetModel->currentPresetPath.get();
    item.isEnabled = true;

    if (itemIcon.isValid())
    {
        auto image = std::make_unique<DrawableImage> (itemIcon);
        image->setBounds (0, 0, itemIcon.getWidth(), itemIcon.getHeight());
        item.image = std::move (image);
        // The item holds this in a reference-counted pointer, which takes over the raw `new`.
        item.customComponent = new CustomComponent();
    }

    menu.addItem (std::move (item));
}

void PresetMenuComponent::addFolderToMenu (const File& folder, PopupMenu& menu)
{
    // Links are left out, and only folders and regular files are looked at:
    // opening a FIFO would block until something writes to it.
    auto children = vh::platform::findChildFilesWithoutLinks (folder, File::findFilesAndDirectories, false);
    if (children.isEmpty())
        return;

    if (sortNaturally)
    {
        NaturalPresetFileComparator comparator;
        children.sort (comparator);
    }
    else
    {
        PresetFileComparator comparator (presetModel->presetExtension);
        children.sort (comparator);
    }

    const auto current = fileOf (presetModel->currentPresetPath.get());

    for (const auto& child : children)
    {
        if (child.isDirectory())
        {
            PopupMenu subMenu;
            addFolderToMenu (child, subMenu);
            addEnabledSubMenu (
                menu, PresetFileComparator::getFolderTitle (child.getFileName()), subMenu, isInside (current, child));
        }
        else if (presetModel->isValidPresetFile (child.getFullPathName()))
        {
            addPresetItem (child, menu);
        }
    }
}

// Ids start at 1, so -1 cannot be mistaken for an entry.
int PresetMenuComponent::findPresetItemId (const String& path) const
{
    for (int i = presetItems.size(); --i >= 0;)
        if (presetItems.getReference (i).path == path)
            return presetItems.getReference (i).id;

    return -1;
}

// Works on the table of the last rebuild without scanning again. Nothing happens when the current
// preset is not in it, for example when its file lies outside the banks.
void PresetMenuComponent::stepPreset (int offset)
{
    const auto id = findPresetItemId (presetModel->currentPresetPath.get());
    if (id == -1 || presetItems.isEmpty())
        return;

    auto index = presetItems.size();
    while (--index >= 0 && presetItems.getReference (index).id != id)
    {}

    // A copy: the load rebuilds the table while it runs.
    const auto path = presetItems[jlimit (0, presetItems.size() - 1, index + offset)].path;
    // At either end the clamp yields the current preset itself: with three entries, "next" from
    // index 2 gives 3, cut back to 2. Without `force` the model ignores that load.
    presetModel->loadPreset (path, false);
}

//==============================================================================
LookAndFeel* PresetMenuComponent::getDialogLookAndFeel() const
{
    return useDefaultLookAndFeel ? nullptr : dialogLookAndFeel.get();
}

void PresetMenuComponent::showPresetMenu()
{
    rebuildPresetMenu();

    const auto options = PopupMenu::Options().withTargetComponent (this).withItemThatMustBeVisible (0).withMinimumWidth (
        presetMenuMinimumWidth);
    // The menu runs a modal loop, in which the editor, and this bar with it,
    // can be closed: then the choice is dropped.
    const SafePointer<PresetMenuComponent> alive (this);
    const auto result = services.showMenuModal (*presetMenu, options);
    if (alive == nullptr)
        return;

    if (result == overwriteItemId)
        operations.overwriteCurrentPreset (notifyBeforeOverwrite, onBeforeSave);
    else if (result == saveAsNewItemId)
        operations.saveAsNewPreset (onBeforeSave,
                                    { getDialogLookAndFeel(), useDefaultLookAndFeel ? nullptr : comboLookAndFeel.get() });
    else if (result == openFolderItemId)
        operations.revealPresetsFolder();
    else if (result == importItemId)
        operations.chooseAndImportPresets (onImportPreset);
    else if (result == exportItemId)
        operations.exportCurrentPreset (onBeforeSave, getDialogLookAndFeel());
    else if (result == resetItemId)
        operations.resetToDefault();
    else if (result != 0)
        // A table rebuilt while the menu was open may no longer hold the id.
        for (const auto& item : presetItems)
            if (item.id == result)
            {
                // A copy: the load rebuilds the table while it runs.
                const auto path = item.path;
                presetModel->loadPreset (path, true);
                break;
            }
}

bool PresetMenuComponent::confirmOverwrite() { return operations.confirmOverwrite (getDialogLookAndFeel()); }

void PresetMenuComponent::savePresetToFile (const File& file) { operations.savePresetToFile (file, onBeforeSave); }

void PresetMenuComponent::importPresets (const Array<File>& files) { operations.importPresets (files, onImportPreset); }

void PresetMenuComponent::renameCurrentPreset (const String& newName)
{
    operations.renameCurrentPreset (newName, getDialogLookAndFeel());
}

//==============================================================================
void PresetMenuComponent::handleLabelMouseDown (const MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        showPresetMenu();
    else if (event.mods.isRightButtonDown() && showLabelMenu)
        showLabelMidiLearnMenu();
}

void PresetMenuComponent::showLabelMidiLearnMenu()
{
    // Read once, so that the header and the mapping name the same preset even if another one is
    // loaded while the menu is open.
    const auto path = presetModel->currentPresetPath.get();

    QSRMidiMapping mapping;
    mapping.type = QSRMidiMapping::presetTarget;
    mapping.signal = 0;
    mapping.data1 = path;
    mapping.custom_value = -1;
    mapping.number = -1;
    mapping.is_momentary = false;

    // The header keeps the extension, unlike the label: "Preset: Lead.qsrpreset".
    showMidiLearnMenu (labelMenuTitlePrefix + File::createFileWithoutCheckingPath (path).getFileName(),
                       presetSelector->presetLabel.getScreenBounds(),
                       mapping);
}

void PresetMenuComponent::showMidiLearnMenu (const String& title, Rectangle<int>, QSRMidiMapping mapping)
{
    PopupMenu menu;
    if (! useDefaultLookAndFeel)
        menu.setLookAndFeel (menuLookAndFeel.get());

    menu.addSectionHeader (title);
    menu.addSeparator();
    // JUCE runs the action from a posted call once the menu has closed, by
    // when the bar may be gone with its editor: then it does nothing.
    menu.addItem (midiLearnItemText, [bar = SafePointer<PresetMenuComponent> (this), mapping] {
        if (bar != nullptr && bar->onMidiLearn)
            bar->onMidiLearn (mapping);
    });

    services.showMenuModal (menu, PopupMenu::Options().withTargetComponent (this));
}
} // namespace juce
