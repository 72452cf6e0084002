#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace juce
{
/** A control that drives one processor parameter; the editor asks it which
    one (for the host's control-to-parameter lookup). */
class QSRParametrizable
{
public:
    virtual ~QSRParametrizable() = default;

    /** The parameter this control drives, or null. Not owned. */
    virtual juce::AudioProcessorParameter* getParameter() const = 0;

    virtual void setParameter (juce::AudioProcessorParameter* newParameter) = 0;
};
} // namespace juce
