#pragma once

#include "platform/Services.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace vh::test
{
/** A services layer that launches nothing: it records every call with its
    exact arguments and answers modal questions from queues that the test
    fills beforehand. An alert is answered by pressing the button with the
    scripted text, so the answer is the result id the dialog gives that
    button. An empty queue answers "cancelled" (an alert closed with Escape,
    which JUCE reports as 0; no files; menu dismissed). */
class FakeServices final : public platform::Services
{
public:
    struct MessageBox
    {
        platform::AlertIcon icon;
        juce::String title, message, buttonText;
        juce::Component* associatedComponent;
    };

    /** The user's answer to one alert window: the text of the button pressed
        and the final text of its combo boxes and text fields, by name. */
    struct AlertChoice
    {
        juce::String button;
        std::map<juce::String, juce::String> texts {};
    };

    struct Menu
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        bool modal;
        std::function<void (int)> onResult;
    };

    // What was asked, in order.
    std::vector<juce::URL> openedUrls;
    std::vector<juce::File> openedDocuments;
    std::vector<juce::File> revealed;
    std::vector<platform::AlertRequest> alerts;
    std::vector<MessageBox> messageBoxes;
    std::vector<platform::FileChooserRequest> fileChoosers;
    std::vector<Menu> menus;

    // The answers to give, taken from the front.
    std::deque<AlertChoice> alertAnswers;
    std::deque<juce::Array<juce::File>> fileChooserAnswers;
    std::deque<int> menuAnswers;

    /** Runs inside every file chooser, before it answers: lets a test look at
        what holds while the chooser is open. */
    std::function<void (const platform::FileChooserRequest&)> whileChoosing;

    /** Runs inside every modal dialog (an alert, a file chooser, a modal
        menu) before it answers: what may happen while its loop runs. */
    std::function<void()> whileInAnyDialog;

    bool openUrl (const juce::URL& url) override
    {
        openedUrls.push_back (url);
        return true;
    }

    bool openDocument (const juce::File& document) override
    {
        openedDocuments.push_back (document);
        return true;
    }

    void revealToUser (const juce::File& fileOrFolder) override { revealed.push_back (fileOrFolder); }

    platform::AlertAnswer runAlert (const platform::AlertRequest& request) override
    {
        alerts.push_back (request);
        if (whileInAnyDialog)
            whileInAnyDialog();
        if (alertAnswers.empty())
            return {};

        const auto choice = take (alertAnswers, AlertChoice {});
        for (const auto& button : request.buttons)
            if (button.text == choice.button)
                return { button.result, choice.texts };

        ADD_FAILURE() << "the dialog \"" << request.title << "\" has no button \"" << choice.button << "\"";
        return {};
    }

    void showMessageBoxAsync (platform::AlertIcon icon,
                              const juce::String& title,
                              const juce::String& message,
                              const juce::String& buttonText,
                              juce::Component* associatedComponent) override
    {
        messageBoxes.push_back ({ icon, title, message, buttonText, associatedComponent });
    }

    juce::Array<juce::File> chooseFiles (const platform::FileChooserRequest& request) override
    {
        fileChoosers.push_back (request);
        if (whileChoosing)
            whileChoosing (request);
        if (whileInAnyDialog)
            whileInAnyDialog();
        return take (fileChooserAnswers, juce::Array<juce::File> {});
    }

    int showMenuModal (juce::PopupMenu menu, const juce::PopupMenu::Options& options) override
    {
        menus.push_back ({ std::move (menu), options, true, {} });
        if (whileInAnyDialog)
            whileInAnyDialog();
        return take (menuAnswers, 0);
    }

    void showMenuAsync (juce::PopupMenu menu,
                        const juce::PopupMenu::Options& options,
                        std::function<void (int)> onResult) override
    {
        menus.push_back ({ std::move (menu), options, false, std::move (onResult) });
    }

private:
    template <typename Value>
    static Value take (std::deque<Value>& queue, Value whenEmpty)
    {
        if (queue.empty())
            return whenEmpty;
        auto value = std::move (queue.front());
        queue.pop_front();
        return value;
    }
};
} // namespace vh::test
