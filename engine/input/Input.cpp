/*
 * Turns queued pointer presses and key names into callbacks. BeginFrame, hooked to the Input
 * phase, stamps the actions with the frame number, lets the event source add its events, then
 * performs the primary action for each Down event; a frame-end listener empties the queue. Keys
 * take a separate path: PressKey runs matching bindings straight away, while IsKeyDown reads a
 * table that SetKeyDown writes, so a press alone does not mark a key as held.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

void InputAction::Perform(const Vector2& position, std::uint64_t frame) {
    if (!enabled_) {
        return;
    }
    // Both stamps are set before the listeners run, so inside them WasPerformedThisFrame already
    // answers true for a nonzero frame.
    performedFrame_ = frame;
    currentFrame_ = frame;
    OnPerformed.Invoke(position);
}

Input::Input(App& app) : app_(app) {
    pointers_ = app.GetService<PointerQueue>();
    if (!pointers_) {
        pointers_ = &app.EmplaceService<PointerQueue>();
    }
    hook_ = app.AddPhaseHook(FramePhase::Input, [this] { BeginFrame(); });
    frameEnd_ = app.OnFrameEnd.Subscribe([this] { pointers_->Clear(); });
}

Input::~Input() {
    app_.RemovePhaseHook(hook_);
    app_.OnFrameEnd.Unsubscribe(frameEnd_);
}

Input& Input::Get() {
    App& app = App::Get();
    if (auto* in = app.GetService<Input>()) {
        return *in;
    }
    return app.EmplaceService<Input>(app);
}

void Input::BeginFrame() {
    // Stamped before the source runs, so last frame's action no longer counts as current when new
    // input arrives.
    for (auto& [name, action] : actions_) {
        action->SetFrame(app_.FrameCount());
    }
    if (source_) {
        source_();
    }
    InputAction& primary = PrimaryAction();
    for (const PointerEvent& e : pointers_->Events()) {
        if (e.type == PointerEvent::Type::Down) {
            primary.Perform(e.position, app_.FrameCount());
        }
    }
}

std::string Input::Normalise(std::string_view keyName) {
    std::string out(keyName);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

void Input::SetFocus(bool focused) {
    if (focusMuted_ || focused == focused_) {
        return;
    }
    focused_ = focused;
    OnFocusChanged.Invoke(focused);
}

Input::BindingId Input::BindKey(std::string_view keyName, std::function<void()> callback) {
    BindingId id = nextBinding_++;
    bindings_.push_back({id, Normalise(keyName), std::move(callback)});
    return id;
}

void Input::UnbindKey(BindingId id) {
    std::erase_if(bindings_, [id](const Binding& b) { return b.id == id; });
}

void Input::PressKey(std::string_view keyName) {
    if (keysMuted_) {
        return;
    }
    std::string key = Normalise(keyName);
    // Callbacks are copied out first, so one that binds or unbinds keys cannot disturb the search
    // loop; a binding removed by an earlier callback still runs for this press.
    std::vector<std::function<void()>> fns;
    for (const Binding& b : bindings_) {
        if (b.key == key) {
            fns.push_back(b.fn);
        }
    }
    if (!fns.empty()) {
        OnKeyPressed.Invoke(key);
    }
    for (auto& fn : fns) {
        fn();
    }
}

bool Input::IsKeyDown(std::string_view keyName) const {
    auto it = keysDown_.find(Normalise(keyName));
    return it != keysDown_.end() && it->second;
}

void Input::SetKeyDown(std::string_view keyName, bool down) {
    keysDown_[Normalise(keyName)] = down;
}

InputAction& Input::Action(std::string_view name) {
    auto it = actions_.find(name);
    if (it == actions_.end()) {
        it = actions_.emplace(std::string(name), std::make_unique<InputAction>(std::string(name))).first;
        it->second->SetFrame(app_.FrameCount());
    }
    return *it->second;
}

} // namespace engine
