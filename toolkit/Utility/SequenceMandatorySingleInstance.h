#pragma once
// Keeps at most one timed sequence alive per slot: starting a new one stops the old one first.
//
//   CoroutineHandle blinkSlot;
//   SequenceMandatorySingleInstance::StartSequenceU(*this, blinkSlot, Blink());

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace QuillPackage::Utility {

class SequenceMandatorySingleInstance {
public:
    SequenceMandatorySingleInstance() = delete;

    // Stops the sequence held in the slot (if any), starts `routine` on `caller`, keeps it there.
    static void StartSequenceU(engine::Component& caller, engine::CoroutineHandle& sequenceSlot,
                               engine::Coroutine routine);
    // Stops the sequence held in the slot and empties it.
    static void StopSequenceU(engine::Component& caller, engine::CoroutineHandle& sequenceSlot);
};

} // namespace QuillPackage::Utility
