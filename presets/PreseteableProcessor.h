#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace juce
{
/** What the preset model needs of a processor: apply a preset file, give the
    preset XML of the current state, and name the root tag of valid presets. */
class PreseteableProcessor
{
public:
    virtual ~PreseteableProcessor() = default;

    /** Applies the preset file at `path`; with `pathOnly` only its path is taken over. */
    virtual void loadPreset (juce::String path, bool pathOnly) = 0;

    /** The preset XML of the current state; the caller owns it. */
    virtual std::unique_ptr<juce::XmlElement> getPresetXml() = 0;

    /** The tag the root element of a valid preset file must have. */
    virtual juce::String getPresetTag() = 0;
};
} // namespace juce
