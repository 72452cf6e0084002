#pragma once

#include "editor/QSRComponentBase.h"
#include "editor/QSRLookAndFeel.h"
#include "editor/QSRSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
/** A tempo from 1 to 960 beats per minute, shown as a label over an
    optional image and changed by dragging an invisible rotary slider laid
    over the label. Every change goes to the tempo listener and `onTempoChange`. */
class QSRTempoBoxComponent : public juce::QSRComponentBase, public juce::SettableTooltipClient
{
public:
    class TempoListener
    {
    public:
        virtual ~TempoListener() = default;
        virtual void tempoChanged (float tempo) = 0;
    };

    QSRTempoBoxComponent();
    ~QSRTempoBoxComponent() override;

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void resized() override;

    std::function<void (float)> onTempoChange;
    juce::QSRLookAndFeel lookAndFeel;
    juce::InvisibleSlider slider;
    juce::Label label;
    juce::ImageComponent image;
    TempoListener* tempoListener = nullptr;

private:
    void tempoChangedBySlider();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRTempoBoxComponent)
};
} // namespace juce
