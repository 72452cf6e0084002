#include "processor/QSRAudioProcessorBase.h"

#include "platform/AbsolutePath.h"
#include "processor/SharedConstants.h"

// The frame's MIDI handling on the audio thread: MIDI-learn capture and the
// dispatch of each message kind to the mappings that answer it. The product
// processor overrides handleMidiEvents with its keyswitches, so none of this
// runs in the product; it is the frame's, built and tested as such.

void QSRAudioProcessorBase::handleMidiEvents (juce::MidiBuffer& midi)
{
    // Only channel messages can match a mapping; longer ones (SysEx) are
    // skipped before JUCE would copy them into an allocated message.
    for (const auto metadata : midi)
        if (metadata.numBytes <= 3)
            dispatch (metadata.getMessage());
}

void QSRAudioProcessorBase::dispatch (const juce::MidiMessage& message)
{
    // The flag before the mapping: the editor writes the mapping first.
    const auto learning = midiLearnActive.load (std::memory_order_acquire);
    const juce::ScopedLock sl (midiMappingsLock);

    if (message.isNoteOn())
        dispatchNoteOn (message, learning);
    else if (message.isNoteOff (true))
        dispatchNoteOff (message, learning);
    else if (message.isProgramChange())
        dispatchProgramChange (message, learning);
    else if (message.isController())
        dispatchController (message, learning);
}

const juce::QSRMidiMapping* QSRAudioProcessorBase::lastMappingFor (int signal, int number) const
{
    const auto& mappings = midiMappingsModel->mappings;

    for (int i = mappings.size(); --i >= 0;)
        if (const auto* m = mappings.getUnchecked (i); m->signal == signal && m->number == number)
            return m;

    return nullptr;
}

void QSRAudioProcessorBase::dispatchNoteOn (const juce::MidiMessage& message, bool learning)
{
    using Mapping = juce::QSRMidiMapping;
    const auto note = message.getNoteNumber();

    if (learning)
    {
        capture (Mapping::noteSignal, note);
        return;
    }

    // Unlike the other kinds, every note mapping of the note answers, in
    // list order; they are collected first, then run.
    matchingMappings.clear();
    for (const auto* m : midiMappingsModel->mappings)
        if (m->signal == Mapping::noteSignal && m->number == note)
            matchingMappings.push_back (*m);

    for (const auto& m : matchingMappings)
    {
        if (m.type == Mapping::parameterTarget)
            applyParameterValue (m, message.getVelocity());
        else if (m.type == Mapping::liveActionTarget)
            performLiveAction (m);
        else if (m.type == Mapping::presetTarget)
            if (const auto path = vh::platform::fileFromAbsolutePath (m.data1).getFullPathName(); path.isNotEmpty())
                postLoadPreset (path);
    }
}

void QSRAudioProcessorBase::dispatchNoteOff (const juce::MidiMessage& message, bool learning)
{
    using Mapping = juce::QSRMidiMapping;

    if (learning)
        return;

    // A momentary parameter mapping drops its parameter back to the bottom.
    const auto note = message.getNoteNumber();

    for (const auto* m : midiMappingsModel->mappings)
        if (m->signal == Mapping::noteSignal && m->number == note && m->type == Mapping::parameterTarget && m->is_momentary)
            if (auto* parameter = parameterTree.getParameter (m->data1))
                parameter->setValueNotifyingHost (0.0f);
}

void QSRAudioProcessorBase::dispatchProgramChange (const juce::MidiMessage& message, bool learning)
{
    using Mapping = juce::QSRMidiMapping;
    const auto program = message.getProgramChangeNumber();

    if (learning)
    {
        // Only a live action can be learnt from a program change.
        if (midiLearnMapping.type == Mapping::liveActionTarget)
            capture (Mapping::programChangeSignal, program);
        return;
    }

    if (const auto* m = lastMappingFor (Mapping::programChangeSignal, program);
        m != nullptr && m->type == Mapping::liveActionTarget)
        performLiveAction (*m);
}

void QSRAudioProcessorBase::dispatchController (const juce::MidiMessage& message, bool learning)
{
    using Mapping = juce::QSRMidiMapping;
    const auto controller = message.getControllerNumber();

    if (learning)
    {
        capture (Mapping::controllerSignal, controller);
        return;
    }

    if (const auto* m = lastMappingFor (Mapping::controllerSignal, controller))
    {
        if (m->type == Mapping::liveActionTarget)
            performLiveAction (*m);
        else if (m->type == Mapping::parameterTarget)
            applyParameterValue (*m, message.getControllerValue());
    }
}

void QSRAudioProcessorBase::capture (int signal, int number)
{
    using Mapping = juce::QSRMidiMapping;

    if (signal != Mapping::programChangeSignal && midiLearnReplacesExisting && midiLearnMapping.type == Mapping::parameterTarget)
        midiMappingsModel->removeParameterMappings (midiLearnMapping.data1);

    if (signal == Mapping::noteSignal && midiLearnNoteSetsOne)
        midiLearnMapping.custom_value = 1;

    midiLearnMapping.signal = signal;
    midiLearnMapping.number = number;
    midiMappingsModel->addMapping (midiLearnMapping, false);

    // Publishes the captured fields to the editor.
    midiLearnActive.store (false, std::memory_order_release);
}

void QSRAudioProcessorBase::applyParameterValue (const juce::QSRMidiMapping& mapping, int messageValue)
{
    auto* parameter = parameterTree.getParameter (mapping.data1);
    if (parameter == nullptr)
        return;

    // 126, not 127: the values 126 and 127 both reach the top of the range.
    const auto value = mapping.custom_value != -1 ? (float) mapping.custom_value : (float) messageValue / 126.0f;
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, value));
}

void QSRAudioProcessorBase::postLoadPreset (const juce::String& path)
{
    juce::MessageManager::callAsync ([processor = juce::WeakReference<QSRAudioProcessorBase> (this), path] {
        if (auto* p = processor.get())
            p->presetManager->loadPreset (path, false);
    });
}

void QSRAudioProcessorBase::performLiveAction (const juce::QSRMidiMapping& mapping)
{
    const auto& action = mapping.data1;
    const auto moveBy = action == IDs::livePrevGroup.toString() ? -1 : action == IDs::liveNextGroup.toString() ? 1 : 0;

    if (action == IDs::liveScene.toString())
    {
        juce::MessageManager::callAsync (
            [processor = juce::WeakReference<QSRAudioProcessorBase> (this), scene = mapping.custom_value] {
                if (auto* p = processor.get())
                    p->liveModel->selectScene (p->liveModel->shownGroup, scene, true, false);
            });
    }
    else if (moveBy != 0)
    {
        juce::MessageManager::callAsync ([processor = juce::WeakReference<QSRAudioProcessorBase> (this), moveBy] {
            if (auto* p = processor.get())
            {
                auto& live = *p->liveModel;
                live.shownGroup = juce::jlimit (0, juce::LiveModel::numGroups - 1, live.shownGroup + moveBy);
                live.shownScene = live.shownGroup == live.activeGroup ? live.activeScene : -1;
            }
        });
    }
}
