#pragma once
// One running sequence per handler, with a callback that runs when the sequence ends, or when it
// is stopped or replaced: a stopped sequence's callback is called too.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace QuillPackage::Utility {

class SequenceHandler {
public:
    explicit SequenceHandler(engine::Component& ownerComponent) : owner(&ownerComponent) {}
    ~SequenceHandler();
    SequenceHandler(const SequenceHandler&) = delete;
    SequenceHandler& operator=(const SequenceHandler&) = delete;

    // Stops the current one (calling its callback), then starts `sequence` on the owner and
    // watches it: when it ends, `callback` is called and both fields are cleared.
    void StartSequence(engine::Coroutine sequence, std::function<void()> callback = {});
    // If a sequence runs: stops it, clears both fields, then calls its callback.
    void StopSequence();
    bool IsRunning() const { return static_cast<bool>(currentSequence); }

    engine::Ref<engine::Component> owner; // sequences run on it; nothing starts once it is gone
    engine::CoroutineHandle currentSequence;
    std::function<void()> currentCallback;

private:
    engine::Coroutine Watch(engine::CoroutineHandle sequence);
    void Finish();
    engine::CoroutineHandle watcher_;
};

} // namespace QuillPackage::Utility
