#include "toolkit/Utility/SequenceHandler.h"

#include <utility>

namespace QuillPackage::Utility {

SequenceHandler::~SequenceHandler() {
    // The watcher points back at this handler: it must not outlive it. The sequence itself is the
    // owner's and may go on.
    if (watcher_ && owner) {
        owner->StopCoroutine(watcher_);
    }
}

void SequenceHandler::StartSequence(engine::Coroutine sequence, std::function<void()> callback) {
    StopSequence();
    if (!owner) {
        return;
    }
    currentCallback = std::move(callback);
    currentSequence = owner->StartCoroutine(std::move(sequence));
    if (currentSequence) {
        watcher_ = owner->StartCoroutine(Watch(currentSequence));
    } else {
        currentCallback = nullptr; // the owner is inactive: nothing started, nothing to report
    }
}

void SequenceHandler::StopSequence() {
    if (!currentSequence) {
        return;
    }
    if (owner) {
        owner->StopCoroutine(currentSequence);
        if (watcher_) {
            owner->StopCoroutine(watcher_);
        }
    }
    Finish();
}

void SequenceHandler::Finish() {
    // Cleared before the call, so that the callback may start the next sequence.
    std::function<void()> callback = std::exchange(currentCallback, nullptr);
    currentSequence = {};
    watcher_ = {};
    if (callback) {
        callback();
    }
}

engine::Coroutine SequenceHandler::Watch(engine::CoroutineHandle sequence) {
    co_await engine::WaitFor{sequence};
    if (currentSequence == sequence) {
        Finish();
    }
}

} // namespace QuillPackage::Utility
