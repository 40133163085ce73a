#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning `Coroutine` that
// waits with co_await:
//
//   Coroutine Blink() {
//       co_await Seconds{0.5};          // game time: stands still while the time scale is 0
//       co_await RealSeconds{0.1};      // real time: runs during a pause
//       co_await NextFrame{};
//       co_await EndOfFrame{};          // after the frame has been drawn
//       co_await Until{[&] { return ready; }};
//       co_await OtherSequence();       // runs the other one to its end first
//   }
//
// A component starts it with StartCoroutine(Blink()); it runs at once up to its first wait, and
// is resumed once per frame in the frame's coroutine phase (end-of-frame waits in the
// end-of-frame phase). A wait entered before the coroutine phase of a frame is first checked in
// that frame's phase; one entered during or after it is first checked in the next frame.
// `NextFrame` always resumes in the next frame. Sequences belong to the component that started
// them and stop when it is destroyed or its object is deactivated.
//
// Trap: a lambda's captures live in the lambda object, not in the coroutine frame. Start member
// functions, or lambdas that outlive their sequence; pass what the sequence needs as parameters
// (parameters are copied into the frame).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
class CoroutineScheduler;
struct CoroutineEntry;

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    double seconds;
};
struct RealSeconds {
    double seconds;
};
struct Until {
    std::function<bool()> condition;
};
struct While {
    std::function<bool()> condition;
};

// Identifies a started sequence; empty when nothing was started.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const CoroutineHandle&, const CoroutineHandle&) = default;
};

// Waits until another started sequence has finished (or was stopped).
struct WaitFor {
    CoroutineHandle handle;
};

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition, Child };

class Coroutine {
public:
    struct promise_type {
        CoroutineEntry* entry = nullptr;
        std::coroutine_handle<promise_type> parent;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <class W>
        auto await_transform(W&& w);
        Coroutine&& await_transform(Coroutine&& child) { return std::move(child); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a child sequence runs it in place of the parent until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// One running top-level sequence.
struct CoroutineEntry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Coroutine::Handle root;
    Coroutine::Handle current; // innermost running frame
    WaitKind wait = WaitKind::None;
    double waitStart = 0;
    double waitDuration = 0;
    std::uint64_t readyFrame = 0;
    std::function<bool()> condition;
    bool conditionValue = true; // Until waits for true, While waits for false
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double duration = 0;
    std::function<bool()> condition;
    bool conditionValue = true;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};
WaitAwaiter MakeAwaiter(NextFrame);
WaitAwaiter MakeAwaiter(EndOfFrame);
WaitAwaiter MakeAwaiter(Seconds s);
WaitAwaiter MakeAwaiter(RealSeconds s);
WaitAwaiter MakeAwaiter(Until u);
WaitAwaiter MakeAwaiter(While w);
WaitAwaiter MakeAwaiter(WaitFor w);
} // namespace detail

template <class W>
auto Coroutine::promise_type::await_transform(W&& w) {
    return detail::MakeAwaiter(std::forward<W>(w));
}

} // namespace engine
