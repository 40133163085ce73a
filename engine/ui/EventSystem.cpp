#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem::EventSystem(App& app, PointerQueue* pointers)
    : app_(app), queue_(pointers ? pointers : &ownQueue_) {
    // The hook captures this, so the destructor has to remove it before the object goes away.
    hook_ = app_.AddPhaseHook(FramePhase::Input, [this] { ProcessPointerEvents(); });
}

EventSystem::~EventSystem() {
    app_.RemovePhaseHook(hook_);
}

EventSystem* EventSystem::Current() {
    App* app = App::Current();
    return app ? app->GetService<EventSystem>() : nullptr;
}

void EventSystem::SetQueue(PointerQueue* pointers) {
    // Null switches back to the own queue, which keeps queue_ from ever being null.
    queue_ = pointers ? pointers : &ownQueue_;
}

void EventSystem::QueueTap(const Vector2& screenPoint) {
    taps_.Push({PointerEvent::Type::Down, TAP_POINTER_ID, screenPoint});
    taps_.Push({PointerEvent::Type::Up, TAP_POINTER_ID, screenPoint});
}

bool EventSystem::QueueTap(const RectTransform& target) {
    if (!target.GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    // The tap lands where the element will be drawn, so lay the canvases out first.
    if (UiSystem* ui = app_.GetService<UiSystem>()) {
        ui->UpdateCanvases();
    }
    QueueTap(target.GetScreenRect().Center());
    return true;
}

GameObject* EventSystem::TapNow(const Vector2& screenPoint) {
    // Cleared first, so a tap that clicks nothing returns null and not the object of an earlier
    // click.
    lastClicked_ = nullptr;
    Process({PointerEvent::Type::Down, TAP_POINTER_ID, screenPoint});
    Process({PointerEvent::Type::Up, TAP_POINTER_ID, screenPoint});
    return lastClicked_.Get();
}

GameObject* EventSystem::TapNow(const RectTransform& target) {
    if (!target.GetGameObject().ActiveInHierarchy()) {
        return nullptr;
    }
    if (UiSystem* ui = app_.GetService<UiSystem>()) {
        ui->UpdateCanvases();
    }
    return TapNow(target.GetScreenRect().Center());
}

void EventSystem::ProcessPointerEvents() {
    // Copies: a handler may queue a tap, which then waits for the next frame.
    std::vector<PointerEvent> events = queue_->Events();
    if (queue_ == &ownQueue_) {
        ownQueue_.Clear();
    }
    std::vector<PointerEvent> taps = taps_.Events();
    taps_.Clear();
    for (const PointerEvent& e : events) {
        if (observer) {
            observer(e, false);
        }
        Process(e);
    }
    for (const PointerEvent& e : taps) {
        if (observer) {
            observer(e, true);
        }
        // A synthetic tap stands for a finger: its press is also the primary action, as the
        // window's presses are (Input performs those before this hook runs).
        if (e.type == PointerEvent::Type::Down) {
            if (Input* input = app_.GetService<Input>()) {
                input->PrimaryAction().Perform(e.position, app_.FrameCount());
            }
        }
        Process(e);
    }
}

void EventSystem::Process(const PointerEvent& e) {
    // A std::map keeps its elements in place when others are added, so this reference survives a
    // handler that calls TapNow and brings in a new pointer id.
    PointerState& state = pointers_[e.pointerId];
    PointerEventData& d = state.data;
    d.pointerId = e.pointerId;
    switch (e.type) {
    case PointerEvent::Type::Down:
        if (state.pressed) {
            Up(d, d.position); // a release we never saw
        }
        state.pressed = true;
        Down(d, e.position);
        break;
    case PointerEvent::Type::Move:
        if (state.pressed) {
            Move(d, e.position);
        } else {
            d.position = e.position;
        }
        break;
    case PointerEvent::Type::Scroll: {
        d.position = e.position;
        d.scrollDelta = e.scrollDelta;
        GameObject* target = GetEventHandler<IScrollHandler>(RaycastTop(e.position));
        Execute<IScrollHandler>(target, [&d](IScrollHandler& h) { h.OnScroll(d); });
        // The same data serves this pointer's later events, which must not carry an old wheel
        // movement.
        d.scrollDelta = {0, 0};
        break;
    }
    case PointerEvent::Type::Up:
        if (state.pressed) {
            // A release away from the last known position counts as a movement first. Pressed at
            // (0, 0) and released at (30, 0) with nothing between, a drag handler still gets
            // begin, drag and end.
            if (e.position != d.position) {
                Move(d, e.position);
            }
            Up(d, e.position);
            state.pressed = false;
        }
        break;
    }
}

GameObject* EventSystem::RaycastTop(const Vector2& pos) {
    UiSystem* ui = app_.GetService<UiSystem>();
    return ui ? ui->Raycast(pos) : nullptr;
}

void EventSystem::Down(PointerEventData& d, const Vector2& pos) {
    d.position = pos;
    d.pressPosition = pos;
    d.delta = {0, 0};
    d.dragging = false;
    d.eligibleForClick = true;
    GameObject* hit = RaycastTop(pos);
    d.pointerCurrentRaycast = hit;
    GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Up compares the click handler with pointerPress, so without this fallback an object that
    // handles only clicks could not be clicked.
    if (!press) {
        press = GetEventHandler<IPointerClickHandler>(hit);
    }
    d.pointerPress = press;
    d.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& d, const Vector2& pos) {
    d.delta = pos - d.position;
    d.position = pos;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) {
        return;
    }
    // With the default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10
    // away and starts the drag. Coming back closer does not stop it.
    if (!d.dragging && glm::length(pos - d.pressPosition) >= pixelDragThreshold) {
        Execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // Another object held the press: it gets its release and loses the click. When press and
        // drag are the same object, the click stays possible.
        if (d.pointerPress.Get() != drag) {
            Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                       [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    if (d.dragging) {
        Execute<IDragHandler>(drag, [&d](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Up(PointerEventData& d, const Vector2& pos) {
    d.position = pos;
    GameObject* press = d.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* hit = RaycastTop(pos);
    d.pointerCurrentRaycast = hit;
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    // The pressed object must itself be the nearest click handler at the release point. A child
    // that took the press with only a down handler does not click its parent.
    if (press && press == clickHandler && d.eligibleForClick) {
        Execute<IPointerClickHandler>(press, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
        lastClicked_ = press;
    }
    if (d.dragging) {
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Up leaves pointerCurrentRaycast set, so the pressed flag is what makes the answer false
    // after a release.
    return it != pointers_.end() && it->second.pressed &&
           it->second.data.pointerCurrentRaycast.Get() != nullptr;
}

} // namespace engine
