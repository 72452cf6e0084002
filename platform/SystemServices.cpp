/*
 * Turns the plain request structs of the services interface into JUCE calls and hands the answers
 * back as plain values. Alert, file chooser and modal menu calls block in a nested message loop,
 * so other events run before they return and a caller must check afterwards that it still exists.
 * The asynchronous calls return at once. Where the build permits no modal loops, the blocking
 * calls assert and answer as if the user had cancelled.
 */
#include "platform/Services.h"

namespace vh::platform
{
juce::MessageBoxIconType toJuceIcon (AlertIcon icon)
{
    switch (icon)
    {
        case AlertIcon::info:
            return juce::MessageBoxIconType::InfoIcon;
        case AlertIcon::warning:
            return juce::MessageBoxIconType::WarningIcon;
        case AlertIcon::question:
            return juce::MessageBoxIconType::QuestionIcon;
        case AlertIcon::none:
            break;
    }
    // Reached by `none` through its break, and by a value outside the enum.
    return juce::MessageBoxIconType::NoIcon;
}

namespace
{
// Holds no data: whatever a call needs lives in its arguments and locals, so a call made from
// inside another's modal loop disturbs nothing.
class SystemServices final : public Services
{
public:
    bool openUrl (const juce::URL& url) override { return url.launchInDefaultBrowser(); }

    bool openDocument (const juce::File& document) override { return document.startAsProcess(); }

    void revealToUser (const juce::File& fileOrFolder) override { fileOrFolder.revealToUser(); }

    AlertAnswer runAlert (const AlertRequest& request) override
    {
        AlertAnswer answer;
#if JUCE_MODAL_LOOPS_PERMITTED
        juce::AlertWindow window (request.title, request.message, toJuceIcon (request.icon));

        for (const auto& editor : request.textEditors)
            window.addTextEditor (editor.name, editor.text, editor.label);

        for (const auto& combo : request.comboBoxes)
        {
            window.addComboBox (combo.name, combo.items, combo.label);
            auto* box = window.getComboBoxComponent (combo.name);
            box->setEditableText (combo.editableText);
            // A box's own look wins over the one it would inherit from the window; a null look
            // leaves it inheriting.
            if (combo.lookAndFeel != nullptr)
                box->setLookAndFeel (combo.lookAndFeel);
            // Comes after the items are added, because setText selects the item whose text matches
            // and otherwise shows the text with no item selected.
            if (combo.text.isNotEmpty())
                box->setText (combo.text, juce::sendNotificationAsync);
        }

        for (const auto& button : request.buttons)
            window.addButton (button.text, button.result, button.shortcut);

        if (request.lookAndFeel != nullptr)
            window.setLookAndFeel (request.lookAndFeel);

        answer.result = window.runModalLoop();

        // Read while the window still exists, since it owns the fields. The texts are filled in
        // whatever button was pressed, so callers test `result` first.
        for (const auto& editor : request.textEditors)
            answer.texts[editor.name] = window.getTextEditorContents (editor.name);

        for (const auto& combo : request.comboBoxes)
        {
            auto* box = window.getComboBoxComponent (combo.name);
            answer.texts[combo.name] = box->getText();
            // The window is about to go; its boxes must not keep a look-and-feel they do not own.
            box->setLookAndFeel (nullptr);
        }
        window.setLookAndFeel (nullptr);
#else
        juce::ignoreUnused (request);
        jassertfalse; // the plug-in's build enables modal loops
#endif
        return answer;
    }

    void showMessageBoxAsync (AlertIcon icon,
                              const juce::String& title,
                              const juce::String& message,
                              const juce::String& buttonText,
                              juce::Component* associatedComponent) override
    {
        juce::AlertWindow::showMessageBoxAsync (toJuceIcon (icon), title, message, buttonText, associatedComponent);
    }

    juce::Array<juce::File> chooseFiles (const FileChooserRequest& request) override
    {
#if JUCE_MODAL_LOOPS_PERMITTED
        juce::FileChooser chooser (request.title,
                                   request.initialFileOrDirectory,
                                   request.filePatterns,
                                   request.useNativeDialog,
                                   request.treatFilePackagesAsDirectories);
        // A cancelled dialog falls through to the empty array below.
        if (chooser.showDialog (request.flags, nullptr))
            return chooser.getResults();
#else
        juce::ignoreUnused (request);
        jassertfalse;
#endif
        return {};
    }

    int showMenuModal (juce::PopupMenu menu, const juce::PopupMenu::Options& options) override
    {
#if JUCE_MODAL_LOOPS_PERMITTED
        // What PopupMenu::showMenu does, except that this copy of the menu is
        // let go once its window is open (the window holds the look-and-feel
        // from then on): a copy would keep using the look while the loop
        // runs, in which the look's owner may die with a closing editor.
        auto& modal = *juce::ModalComponentManager::getInstance();
        // The count tells whether a menu window really opened. With one dialog already modal it is
        // 1: a menu raises it to 2 and the loop runs, while an empty menu opens no window, leaves
        // it at 1 and yields 0. Without the test, the loop would wait on the dialog underneath.
        const auto openBefore = modal.getNumModalComponents();
        menu.showMenuAsync (options);
        menu = juce::PopupMenu();
        return modal.getNumModalComponents() > openBefore ? modal.runEventLoopForCurrentComponent() : 0;
#else
        juce::ignoreUnused (menu, options);
        jassertfalse;
        return 0;
#endif
    }

    void showMenuAsync (juce::PopupMenu menu,
                        const juce::PopupMenu::Options& options,
                        std::function<void (int)> onResult) override
    {
        menu.showMenuAsync (options, std::move (onResult));
    }
};
} // namespace

Services& Services::system()
{
    // Built on the first call and shared by every caller after that.
    static SystemServices services;
    return services;
}
} // namespace vh::platform
