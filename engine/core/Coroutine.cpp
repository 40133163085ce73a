/*
 * Runs timed sequences: Start takes over a coroutine's frame, stores it in an entry and resumes it
 * at once. Awaiting a wait type leads to Arm, which records the wait in the entry, and the two
 * per-frame phases resume entries whose wait is over. Nested sequences share the outermost one's
 * entry, whose current handle names the innermost frame. Endings go through Kill, which destroys
 * the root frame; dead entries stay listed until Compact runs with no phase or resume under way.
 */
#include "engine/core/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/App.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Log.h"

namespace engine {

std::coroutine_handle<>
Coroutine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A finished child hands control straight to its parent, unless a stop was requested; then
    // control returns to Resume, which kills the whole sequence.
    if (p.parent && p.entry && !p.entry->stopRequested) {
        p.entry->current = p.parent;
        return p.parent;
    }
    if (p.entry && !p.parent) {
        p.entry->finished = true;
    }
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
    // An error inside a sequence ends that sequence, not the game.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a timed sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("a timed sequence failed");
    }
    // The final awaiter sees this flag and does not wake the parent, so an error in a nested child
    // ends the outer sequence too.
    if (entry) {
        entry->stopRequested = true;
    }
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    CoroutineEntry* entry = parent.promise().entry;
    // The child borrows the parent's entry, so its waits are armed there, and becomes current so
    // that the next resume lands in it. Returning its handle starts it at once, without losing a
    // frame.
    handle_.promise().entry = entry;
    handle_.promise().parent = parent;
    if (entry) {
        entry->current = handle_;
    }
    return handle_;
}

namespace detail {

void WaitAwaiter::await_suspend(Coroutine::Handle h) {
    CoroutineEntry* entry = h.promise().entry;
    if (!entry) {
        return;
    }
    App::Get().Coroutines().Arm(*entry, kind, duration, std::move(condition), conditionValue);
}

WaitAwaiter MakeAwaiter(NextFrame) {
    return {WaitKind::NextFrame, 0, nullptr, true};
}
WaitAwaiter MakeAwaiter(EndOfFrame) {
    return {WaitKind::EndOfFrame, 0, nullptr, true};
}
WaitAwaiter MakeAwaiter(Seconds s) {
    return {WaitKind::GameSeconds, s.seconds, nullptr, true};
}
WaitAwaiter MakeAwaiter(RealSeconds s) {
    return {WaitKind::RealSeconds, s.seconds, nullptr, true};
}
WaitAwaiter MakeAwaiter(Until u) {
    return {WaitKind::Condition, 0, std::move(u.condition), true};
}
WaitAwaiter MakeAwaiter(While w) {
    return {WaitKind::Condition, 0, std::move(w.condition), false};
}
WaitAwaiter MakeAwaiter(WaitFor w) {
    // IsRunning is false for an empty, unknown or already ended handle, so such a wait ends at its
    // first check.
    CoroutineHandle target = w.handle;
    return {WaitKind::Condition, 0, [target] { return !App::Get().Coroutines().IsRunning(target); }, true};
}

} // namespace detail

// ---------------------------------------------------------------------------------------------

CoroutineScheduler::CoroutineScheduler(App& app) : app_(app) {}

CoroutineScheduler::~CoroutineScheduler() {
    StopEverything();
}

CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine coroutine) {
    if (!coroutine.Valid()) {
        return {};
    }
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = coroutine.Release();
    entry->current = entry->root;
    entry->root.promise().entry = entry.get();
    CoroutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    ++perOwner_[owner];
    CoroutineHandle handle{e.id};
    Resume(e);
    return handle;
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    if (!handle) {
        return false;
    }
    for (const auto& e : entries_) {
        if (e->id == handle.id) {
            return !e->finished;
        }
    }
    return false;
}

size_t CoroutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& e : entries_) {
        n += e->finished ? 0 : 1;
    }
    return n;
}

size_t CoroutineScheduler::RunningCount(const Component* owner) const {
    auto it = perOwner_.find(owner);
    return it == perOwner_.end() ? 0 : it->second;
}

void CoroutineScheduler::Kill(CoroutineEntry& e) {
    if (e.finished && !e.root) {
        return;
    }
    if (e.running) {
        // It is on the stack right now: it ends at its next wait.
        e.stopRequested = true;
        return;
    }
    bool wasCounted = e.root != nullptr;
    // Emptied before destroy(), because destructors in the frame may call back into the scheduler;
    // a second Kill then returns at the top.
    Coroutine::Handle root = std::exchange(e.root, {});
    e.current = {};
    e.finished = true;
    e.condition = nullptr;
    dirty_ = true;
    // perOwner_ counts entries not yet killed: an owner with two goes from 2 to 1, and at 0 its
    // key is erased, which lets StopAll return early.
    if (wasCounted) {
        auto it = perOwner_.find(e.owner);
        if (it != perOwner_.end() && --it->second == 0) {
            perOwner_.erase(it);
        }
    }
    if (root) {
        root.destroy();
    }
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    if (!handle) {
        return;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->id == handle.id) {
            Kill(*entries_[i]);
            break;
        }
    }
    Compact();
}

void CoroutineScheduler::StopAll(Component* owner) {
    if (perOwner_.find(owner) == perOwner_.end()) {
        return;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->owner == owner) {
            Kill(*entries_[i]);
        }
    }
    Compact();
}

void CoroutineScheduler::StopEverything() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i]->running = false;
        Kill(*entries_[i]);
    }
    entries_.clear();
    perOwner_.clear();
}

void CoroutineScheduler::Arm(CoroutineEntry& e, WaitKind kind, double duration,
                             std::function<bool()> condition, bool conditionValue) {
    e.wait = kind;
    e.waitDuration = duration;
    e.condition = std::move(condition);
    e.conditionValue = conditionValue;
    std::uint64_t frame = app_.FrameCount();
    switch (kind) {
    case WaitKind::NextFrame:
        e.readyFrame = frame + 1;
        break;
    case WaitKind::EndOfFrame:
        // Entered during the end-of-frame phase itself: the next frame's end.
        e.readyFrame = inEndOfFrame_ ? frame + 1 : frame;
        break;
    default:
        e.readyFrame = app_.InCoroutinePhaseOrLater() ? frame + 1 : frame;
        break;
    }
    // The start must come from the clock that IsReady reads for the same kind. Seconds{0.5}
    // entered at game time 3.0 stores 3.0 and is over once the total reaches 3.5, less the slack.
    e.waitStart = kind == WaitKind::RealSeconds ? app_.RealTime() : app_.GameTime();
}

bool CoroutineScheduler::IsReady(const CoroutineEntry& e) const {
    if (e.finished || e.running || app_.FrameCount() < e.readyFrame) {
        return false;
    }
    // Totals are sums of 1/60 steps: allow for the rounding so that a 2 s wait ends on frame 120.
    constexpr double slack = 1e-7;
    switch (e.wait) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::GameSeconds:
        return app_.GameTime() - e.waitStart + slack >= e.waitDuration;
    case WaitKind::RealSeconds:
        return app_.RealTime() - e.waitStart + slack >= e.waitDuration;
    case WaitKind::Condition:
        // An Until or While without a callable counts as met, since calling an empty std::function
        // would throw.
        return !e.condition || e.condition() == e.conditionValue;
    default:
        return false;
    }
}

void CoroutineScheduler::Resume(CoroutineEntry& e) {
    // Cleared before resume(), because Arm fills these fields again if the sequence reaches
    // another wait. Both phases skip an entry whose wait is None.
    e.wait = WaitKind::None;
    e.condition = nullptr;
    e.running = true;
    // A counter, not a flag: a sequence can start another, which nests Resume calls, and Compact
    // must hold off until the outermost is done.
    ++iterating_;
    e.current.resume();
    --iterating_;
    e.running = false;
    if (e.finished || e.stopRequested) {
        e.stopRequested = false;
        e.finished = false; // let Kill account for it
        Kill(e);
    }
}

void CoroutineScheduler::RunFramePhase() {
    ++iterating_;
    // Sequences started during the loop are appended beyond count and left for a later frame. The
    // reference e survives the vector's growth because each entry is its own allocation.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        CoroutineEntry& e = *entries_[i];
        if (e.wait == WaitKind::EndOfFrame || e.wait == WaitKind::None) {
            continue;
        }
        if (IsReady(e)) {
            Resume(e);
        }
    }
    --iterating_;
    Compact();
}

void CoroutineScheduler::RunEndOfFramePhase() {
    // Arm reads this flag: an EndOfFrame entered from here in frame 5 gets readyFrame 6, while one
    // entered earlier in frame 5 gets 5.
    inEndOfFrame_ = true;
    ++iterating_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        CoroutineEntry& e = *entries_[i];
        if (e.wait == WaitKind::EndOfFrame && !e.finished && !e.running &&
            app_.FrameCount() >= e.readyFrame) {
            Resume(e);
        }
    }
    --iterating_;
    inEndOfFrame_ = false;
    Compact();
}

void CoroutineScheduler::Compact() {
    // Erasing during a phase would shift the indices and could free an entry that Resume still
    // uses.
    if (iterating_ > 0 || !dirty_) {
        return;
    }
    std::erase_if(entries_, [](const std::unique_ptr<CoroutineEntry>& e) { return e->finished && !e->root; });
    dirty_ = false;
}

} // namespace engine
