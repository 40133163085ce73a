#pragma once
// Pointer events (mouse or touch) of one frame, in screen pixels with the origin at the
// bottom-left corner and y up. The window's input backend fills the queue at the start of each
// frame; headless runs and tests push events themselves. The UI takes them in the same frame.

#include <vector>

#include "engine/core/App.h"
#include "engine/math/Math.h"

namespace engine {

struct PointerEvent {
    // Scroll: a mouse wheel turned over `position`, by `scrollDelta` notches (y up: away from
    // the user, which moves a list's content down, as a finger dragging it down would).
    enum class Type { Down, Up, Move, Scroll };
    Type type = Type::Down;
    int pointerId = 0; // 0 for the mouse; touch fingers count up from 1
    Vector2 position{0, 0};
    Vector2 scrollDelta{0, 0};
};

// A service of the App (App::GetService<PointerQueue>()); engine::Input installs it.
class PointerQueue : public Service {
public:
    void Push(const PointerEvent& e) { events_.push_back(e); }
    const std::vector<PointerEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<PointerEvent> events_;
};

} // namespace engine
