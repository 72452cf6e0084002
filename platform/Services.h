#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

namespace vh::platform
{
/** The icon of an alert window or message box. */
enum class AlertIcon
{
    none,
    info,
    warning,
    question
};

/** One button of an alert window: its text, the result it returns and an
    optional shortcut key. */
struct AlertButton
{
    juce::String text;
    int result = 0;
    juce::KeyPress shortcut {};
};

/** An editable or fixed combo box inside an alert window. */
struct AlertComboBox
{
    juce::String name;
    juce::String label;
    juce::StringArray items;
    bool editableText = false;
    /** Set (with asynchronous notification) after the items; empty keeps the first item. */
    juce::String text;
    juce::LookAndFeel* lookAndFeel = nullptr;
};

/** A text field inside an alert window. */
struct AlertTextEditor
{
    juce::String name;
    juce::String label;
    juce::String text;
};

/** Everything a modal alert window shows. */
struct AlertRequest
{
    juce::String title;
    juce::String message;
    AlertIcon icon = AlertIcon::none;
    std::vector<AlertButton> buttons;
    std::vector<AlertComboBox> comboBoxes;
    std::vector<AlertTextEditor> textEditors;
    /** The window's look-and-feel; null keeps the default one. */
    juce::LookAndFeel* lookAndFeel = nullptr;
};

/** What the user answered: the button's result and the final text of every
    combo box and text field, by name. */
struct AlertAnswer
{
    int result = 0;
    std::map<juce::String, juce::String> texts;

    juce::String text (const juce::String& name) const
    {
        const auto found = texts.find (name);
        return found == texts.end() ? juce::String() : found->second;
    }
};

/** A native file chooser, run modally. `flags` are juce::FileBrowserComponent's. */
struct FileChooserRequest
{
    juce::String title;
    juce::File initialFileOrDirectory;
    juce::String filePatterns;
    int flags = 0;
    bool useNativeDialog = true;
    bool treatFilePackagesAsDirectories = false;
};

/** What the plug-in asks of the system outside its own window: the default
    browser and document viewer, the file browser, native file choosers,
    alert windows, message boxes and pop-up menus. Everything goes through
    this interface so that tests replace it with a recording fake; the real
    one (`system()`) forwards to JUCE. Every call is made on the message thread. */
class Services
{
public:
    virtual ~Services() = default;

    /** Opens `url` in the default browser; answers whether the system took it. */
    virtual bool openUrl (const juce::URL& url) = 0;

    /** Opens `document` with the system's default application for it. */
    virtual bool openDocument (const juce::File& document) = 0;

    /** Shows `fileOrFolder` in the system's file browser. */
    virtual void revealToUser (const juce::File& fileOrFolder) = 0;

    /** Runs an alert window modally and answers what the user chose. */
    virtual AlertAnswer runAlert (const AlertRequest& request) = 0;

    /** Shows a message box with one button ("OK" when `buttonText` is empty)
        and returns at once. */
    virtual void showMessageBoxAsync (AlertIcon icon,
                                      const juce::String& title,
                                      const juce::String& message,
                                      const juce::String& buttonText = {},
                                      juce::Component* associatedComponent = nullptr) = 0;

    /** Runs a native file chooser modally; the chosen files, empty when cancelled. */
    virtual juce::Array<juce::File> chooseFiles (const FileChooserRequest& request) = 0;

    /** Shows `menu` modally; the chosen item id, 0 when dismissed. */
    virtual int showMenuModal (juce::PopupMenu menu, const juce::PopupMenu::Options& options) = 0;

    /** Shows `menu` and returns at once; `onResult` (may be empty) receives the chosen id later. */
    virtual void showMenuAsync (juce::PopupMenu menu,
                                const juce::PopupMenu::Options& options,
                                std::function<void (int)> onResult) = 0;

    /** The real services of this machine, forwarding to JUCE. */
    static Services& system();
};

/** JUCE's icon type for `icon`. */
juce::MessageBoxIconType toJuceIcon (AlertIcon icon);
} // namespace vh::platform
