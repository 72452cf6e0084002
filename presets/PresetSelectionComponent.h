#pragma once

#include "editor/PopupMenuLookAndFeel.h"
#include "editor/QSRArrowButton.h"
#include "editor/QSRComponentBase.h"

#include <functional>
#include <memory>

namespace juce
{
/** The preset bar's visible strip: a "previous" arrow, the label with the
    current preset's name (double click edits it) and a "next" arrow. It
    hands every user action to its owner through the four callbacks. */
class PresetSelectionComponent : public QSRComponentBase, public Button::Listener, public Label::Listener
{
public:
    PresetSelectionComponent();
    ~PresetSelectionComponent() override;

    void mouseDown (const MouseEvent& event) override;
    void resized() override;
    void labelTextChanged (Label*) override {}
    void editorHidden (Label* label, TextEditor& editor) override;
    void buttonClicked (Button* button) override;
    void editorShown (Label*, TextEditor&) override {}

    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void (const MouseEvent&)> onLabelMouseDown;
    std::function<void (String)> onLabelEdited;

    float arrowWidthFactor = 1.0f;
    QSR::PopupMenuLookAndFeel arrowLookAndFeel;
    Label presetLabel;
    std::unique_ptr<QSRArrowButton> previousButton, nextButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSelectionComponent)
};
} // namespace juce
