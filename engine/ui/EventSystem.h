#pragma once
// Pointer routing for screen UI.
//
// The EventSystem service takes the frame's pointer events in the Input phase (an App phase
// hook added when the service is created: events that the window pushes before App::Step, or
// from an Input hook added earlier, are taken in the same frame). Each event hits the top-most
// raycast target under the pointer (canvas sort order, then hierarchy order, later siblings
// above); that element blocks everything below it, whether or not it handles anything. The
// event then goes to the nearest object, from the hit one up its ancestors, with an enabled
// component implementing the handler.
//
// A click is a press and a release on the same click handler. A pointer that moves far enough
// while pressed starts a drag on the nearest drag handler; when that is not the pressed object
// (a button inside a scroll list) the press is released without a click.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class RectTransform;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};                   // since the previous event of this pointer
    Vector2 pressPosition{0, 0};           // where it went down
    Vector2 scrollDelta{0, 0};             // wheel notches of a scroll event (see PointerEvent)
    Ref<GameObject> pointerCurrentRaycast; // the top-most target under the pointer now
    Ref<GameObject> pointerPress;          // the object that took the press
    Ref<GameObject> pointerDrag;           // the object that takes a drag
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// A mouse wheel over the object: the nearest handler from the top-most target under the pointer
// up its ancestors takes it, pressed or not.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

class EventSystem : public Service {
public:
    // Synthetic taps (the autoplay bot, tests) use their own pointer so they never mix with a
    // finger on the glass.
    static constexpr int TAP_POINTER_ID = 1000;

    // Reads `pointers` when given (it belongs to the window, which clears it), otherwise a queue
    // of its own that it empties after each frame.
    explicit EventSystem(App& app, PointerQueue* pointers = nullptr);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current(); // the current App's, if any

    PointerQueue& Queue() { return *queue_; }
    void SetQueue(PointerQueue* pointers);

    // A press and a release at a screen point, or at the centre of an element's rectangle,
    // taken in the next Input phase (or by ProcessPointerEvents); the press also performs the
    // primary action, as a finger's does. False when the element is not active.
    void QueueTap(const Vector2& screenPoint);
    bool QueueTap(const RectTransform& target);
    // The same, taken at once; returns the object that took the click, or null.
    GameObject* TapNow(const Vector2& screenPoint);
    GameObject* TapNow(const RectTransform& target);

    // A synthetic event (a replay of one of the bot's taps), taken with the queued taps.
    void QueueSynthetic(const PointerEvent& e) { taps_.Push(e); }
    // Recording: sees every event before it is routed, and whether it is synthetic.
    std::function<void(const PointerEvent&, bool synthetic)> observer;

    // What the Input hook runs: every queued event in order, then the queued taps.
    void ProcessPointerEvents();
    void Process(const PointerEvent& e);

    // The nearest object from `start` up its ancestors with an enabled component implementing
    // the handler, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start);
    // Runs the handler on every enabled component of `target` implementing it; false if none.
    template <class Handler, class Fn>
    static bool Execute(GameObject* target, Fn&& fn);

    // Whether this pointer is currently pressed over a raycast target.
    bool IsPointerOverGameObject(int pointerId) const;
    // The object that took the last click (any pointer); for tests and the bot.
    GameObject* LastClicked() const { return lastClicked_.Get(); }

    float pixelDragThreshold = 10; // pixels a pressed pointer moves before a drag starts

private:
    void Down(PointerEventData& d, const Vector2& pos);
    void Move(PointerEventData& d, const Vector2& pos);
    void Up(PointerEventData& d, const Vector2& pos);
    GameObject* RaycastTop(const Vector2& pos);

    App& app_;
    App::HookId hook_ = 0;
    PointerQueue ownQueue_;
    PointerQueue taps_;
    PointerQueue* queue_;
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    std::map<int, PointerState> pointers_;
    Ref<GameObject> lastClicked_;
};

template <class Handler>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
    for (GameObject* go = start; go;) {
        for (const auto& c : go->Components()) {
            if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled() && !c->IsMarkedForDestroy()) {
                return go;
            }
        }
        Transform* parent = go->GetTransform().GetParent();
        go = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

template <class Handler, class Fn>
bool EventSystem::Execute(GameObject* target, Fn&& fn) {
    if (!target) {
        return false;
    }
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components()) {
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled() && !c->IsMarkedForDestroy()) {
            handlers.emplace_back(c.get());
        }
    }
    for (const Ref<Component>& h : handlers) {
        // A handler may disable or destroy another one of the same object.
        if (h && h->IsActiveAndEnabled()) {
            fn(*dynamic_cast<Handler*>(h.Get()));
        }
    }
    return !handlers.empty();
}

} // namespace engine
