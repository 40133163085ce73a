#pragma once
// Runs the started sequences of an App, in the order they were started.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class App;

class CoroutineScheduler {
public:
    explicit CoroutineScheduler(App& app);
    ~CoroutineScheduler();

    CoroutineHandle Start(Component* owner, Coroutine coroutine);
    void Stop(CoroutineHandle handle);
    void StopAll(Component* owner);
    void StopEverything();
    bool IsRunning(CoroutineHandle handle) const;
    size_t RunningCount() const;
    size_t RunningCount(const Component* owner) const;

    // Frame phases.
    void RunFramePhase();
    void RunEndOfFramePhase();

    // Called by the awaiters when a sequence suspends.
    void Arm(CoroutineEntry& entry, WaitKind kind, double duration, std::function<bool()> condition,
             bool conditionValue);

private:
    bool IsReady(const CoroutineEntry& e) const;
    void Resume(CoroutineEntry& e);
    void Kill(CoroutineEntry& e);
    void Compact();

    App& app_;
    std::vector<std::unique_ptr<CoroutineEntry>> entries_;
    std::unordered_map<const Component*, size_t> perOwner_;
    std::uint64_t nextId_ = 1;
    int iterating_ = 0;
    bool dirty_ = false;
    bool inEndOfFrame_ = false;
};

} // namespace engine
