#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace vh::test
{
/** A menu as one line of text: items separated by " | ", a separator as "-",
    a section header as "#text", an item as its text, then ":id" when it has
    one, "*" when ticked and "!" when disabled; a sub-menu as "text>(...)". */
inline std::string describe (const juce::PopupMenu& menu)
{
    std::string out;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (! out.empty())
            out += " | ";

        if (item.isSeparator)
        {
            out += "-";
            continue;
        }

        if (item.isSectionHeader)
            out += "#";

        out += item.text.toStdString();

        if (item.subMenu != nullptr)
            out += ">(" + describe (*item.subMenu) + ")";
        else if (item.itemID != 0)
            out += ":" + std::to_string (item.itemID);

        if (item.isTicked)
            out += "*";
        if (! item.isEnabled)
            out += "!";
    }

    return out;
}

/** The item with `text` anywhere in `menu` (sub-menus included), or null. */
inline const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();

    return nullptr;
}
} // namespace vh::test
