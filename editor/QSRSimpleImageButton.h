#pragma once

#include "editor/ContextualHelpManager.h"
#include "presets/QSRMidiMapping.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
/** The image button that the frame's button set-up prepares: its natural
    size, whether it offers a right-click menu, how it starts MIDI learn and
    who shows its hint. */
class QSRSimpleImageButton : public ImageButton
{
public:
    QSRSimpleImageButton() : ImageButton (String()) {}

    int naturalWidth = 0;
    int naturalHeight = 0;
    bool contextMenuEnabled = false;
    std::function<void (const QSRMidiMapping&)> onMidiLearn;
    bool midiLearnItemEnabled = false;
    ContextualHelpManager* helpManager = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRSimpleImageButton)
};
} // namespace juce
