#pragma once

#include <juce_core/juce_core.h>

namespace QSR
{
/** Something that carries a hint text for the contextual help. */
class HintClient
{
public:
    virtual ~HintClient() = default;
    virtual juce::String getHintText() = 0;
};

/** A hint client whose text is set from outside. */
class SettableHintClient : public HintClient
{
public:
    juce::String getHintText() override { return hint; }
    virtual void setHintText (const juce::String& newHint) { hint = newHint; }

    juce::String hint;
};
} // namespace QSR
