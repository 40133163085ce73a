#pragma once
// Input for the game: the pointer queue (engine/input/Pointer.h), keyboard shortcuts and the
// input actions, of which the game uses one: the primary action, a tap or click anywhere.
//
// Each frame, in the Input phase: the window's backend (when there is one) appends the
// frame's pointer events and key presses, then the primary action fires once per pointer
// press. The queue is cleared at the end of the frame, so events pushed by code between
// frames (tests, the autoplay bot) are seen by the next frame, exactly once.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/input/Pointer.h"

namespace engine {

class InputAction {
public:
    explicit InputAction(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    bool IsEnabled() const { return enabled_; }
    // Raised when the action happens while enabled (the pointer position, bottom-left origin).
    Event<Vector2> OnPerformed;
    // Whether it happened during the current frame.
    bool WasPerformedThisFrame() const { return performedFrame_ != 0 && performedFrame_ == currentFrame_; }

    void Perform(const Vector2& position, std::uint64_t frame);
    void SetFrame(std::uint64_t frame) { currentFrame_ = frame; }

private:
    std::string name_;
    bool enabled_ = true;
    std::uint64_t performedFrame_ = 0, currentFrame_ = 0;
};

class Input : public Service {
public:
    static constexpr const char* PRIMARY_ACTION = "Primary";

    explicit Input(App& app);
    ~Input() override;
    // The Input of the current App, created (with its pointer queue) on first use.
    static Input& Get();

    PointerQueue& Pointers() { return *pointers_; }

    // --- keyboard shortcuts ---
    // Key names as the window reports them ("F1", "Escape", "Space", "A"); case does not matter.
    using BindingId = std::uint64_t;
    BindingId BindKey(std::string_view keyName, std::function<void()> callback);
    void UnbindKey(BindingId id);
    // A key press, from the window or from a test; runs the bindings of that key in order.
    void PressKey(std::string_view keyName);
    bool IsKeyDown(std::string_view keyName) const;
    void SetKeyDown(std::string_view keyName, bool down);

    // --- actions ---
    InputAction& Action(std::string_view name); // created on first use
    InputAction& PrimaryAction() { return Action(PRIMARY_ACTION); }

    // --- focus ---
    // Whether the window has the player's attention (keyboard focus, not minimised). Headless
    // it always has. The window reports changes; a game pauses when it goes.
    bool HasFocus() const { return focused_; }
    void SetFocus(bool focused);
    Event<bool> OnFocusChanged; // raised on each change, with the new state

    // The window installs this: called first in the Input phase to collect the frame's events.
    void SetEventSource(std::function<void()> source) { source_ = std::move(source); }
    const std::function<void()>& EventSource() const { return source_; }

    // Recording and replays: every key press that acts (has a binding) is raised before its
    // bindings run; while keys are muted (a replay plays its own), presses do nothing.
    Event<const std::string&> OnKeyPressed;
    void SetKeysMuted(bool muted) { keysMuted_ = muted; }
    // While muted (a replay plays its own), the window's focus changes do nothing: a recorded
    // focus loss paused the game, so the replay pauses where the recording says, not where the
    // replaying window happens to lose focus.
    void SetFocusMuted(bool muted) { focusMuted_ = muted; }

private:
    void BeginFrame();
    static std::string Normalise(std::string_view keyName);

    App& app_;
    PointerQueue* pointers_;
    App::HookId hook_;
    ListenerId frameEnd_;
    std::function<void()> source_;
    bool keysMuted_ = false;
    bool focusMuted_ = false;
    bool focused_ = true;
    struct Binding {
        BindingId id;
        std::string key;
        std::function<void()> fn;
    };
    std::vector<Binding> bindings_;
    BindingId nextBinding_ = 1;
    std::map<std::string, bool, std::less<>> keysDown_;
    std::map<std::string, std::unique_ptr<InputAction>, std::less<>> actions_;
};

} // namespace engine
