/*
 * Stateless helpers working on a handle the caller stores, so the single-instance rule holds per
 * slot, not per component.
 */
#include "toolkit/Utility/SequenceMandatorySingleInstance.h"

#include <utility>

namespace QuillPackage::Utility {

void SequenceMandatorySingleInstance::StartSequenceU(engine::Component& caller,
                                                     engine::CoroutineHandle& sequenceSlot,
                                                     engine::Coroutine routine) {
    // Must precede the assignment below, which overwrites the handle needed to stop the old
    // routine.
    StopSequenceU(caller, sequenceSlot);
    sequenceSlot = caller.StartCoroutine(std::move(routine));
}

void SequenceMandatorySingleInstance::StopSequenceU(engine::Component& caller,
                                                    engine::CoroutineHandle& sequenceSlot) {
    if (sequenceSlot) {
        caller.StopCoroutine(sequenceSlot);
    }
    sequenceSlot = {};
}

} // namespace QuillPackage::Utility
