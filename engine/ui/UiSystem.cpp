/*
 * Lays out the registered canvases, then walks them layer by layer in sorting order, and that one
 * walk serves both painting and hit testing through a visitor. Draw and RaycastAll each run
 * UpdateCanvases first, so the rectangles read during the walk belong to the current layout. Group
 * alpha, raycast blocking and the clip travel down the tree in a NodeState passed by value, so
 * what one node changes reaches its own subtree and not its siblings. Painting starts from the
 * Draw phase hook that the constructor installs.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Pointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace engine {

namespace {

// The overlap runs from the larger of the two minimums to the smaller of the two maximums.
// Rectangles that do not meet give a negative difference, which is held at zero: spans 0..10 and
// 20..30 give lo 20, hi 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 lo = glm::max(a.Min(), b.Min());
    Vector2 hi = glm::min(a.Max(), b.Max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

template <class T>
T* EnabledComponent(const GameObject& go) {
    return ui_detail::FirstActive<T>(go);
}

// Holds the frozen-pass caches for the length of a walk.
struct FrozenPass {
    FrozenPass() { RectTransform::BeginFrozenPass(); }
    // Tied to scope, so the pass also ends when an exception unwinds the walk.
    ~FrozenPass() { RectTransform::EndFrozenPass(); }
};

} // namespace

UiSystem::UiSystem(App& app) : app_(app) {
    drawHook_ = app_.AddPhaseHook(FramePhase::Draw, [this] {
        // Looked up again for each frame, so a provider registered after this service is still
        // found. Without a painter the frame skips the layout in Draw as well.
        auto* provider = app_.GetService<UiPainterProvider>();
        if (Painter2D* painter = provider ? provider->UiPainter() : nullptr) {
            Draw(*painter);
        }
    });
}

UiSystem::~UiSystem() {
    // The hook's lambda holds this object's address and must not outlive it.
    app_.RemovePhaseHook(drawHook_);
}

UiSystem& UiSystem::Ensure(App& app) {
    if (!app.GetService<EventSystem>()) {
        app.EmplaceService<EventSystem>(app, app.GetService<PointerQueue>());
    }
    if (UiSystem* ui = app.GetService<UiSystem>()) {
        return *ui;
    }
    return app.EmplaceService<UiSystem>(app);
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    // A canvas registered twice keeps its first place, so it is walked once and its rank among
    // equal sorting orders does not change.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

std::vector<Canvas*> UiSystem::Layers() const {
    std::vector<Canvas*> layers;
    for (Canvas* c : canvases_) {
        if (c->IsActiveAndEnabled() && c->IsLayer()) {
            layers.push_back(c);
        }
    }
    // The sort must be stable to keep enabling order among equals: A, B and C with orders 1, 0 and
    // 1 come out as B, A, C.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return layers;
}

Painter2D* UiSystem::TextMeasurer() const {
    auto* provider = app_.GetService<UiPainterProvider>();
    return provider ? provider->UiPainter() : nullptr;
}

Vector2 UiSystem::SpriteSize(const Sprite* sprite) const {
    auto* provider = app_.GetService<UiPainterProvider>();
    return provider ? provider->SpriteSize(sprite) : Vector2{0, 0};
}

// --- layout and transforms ---

namespace {

// Writes places from the top down, each parent before its children. An inactive child is skipped
// together with everything below it.
void SyncTree(GameObject& go) {
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
        rt->Sync();
    }
    ui_detail::ForEachActive<Selectable>(go, [](Selectable& s) { s.RefreshTint(); });
    for (Transform* child : go.GetTransform().Children()) {
        if (child->GetGameObject().ActiveSelf()) {
            SyncTree(child->GetGameObject());
        }
    }
}

} // namespace

void UiSystem::UpdateCanvases() {
    for (Canvas* c : canvases_) {
        if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) {
            continue;
        }
        if (RectTransform* rt = c->GetComponent<RectTransform>()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
        }
        // Sizes stay put while the places are written.
        RectTransform::BeginFrozenPass();
        SyncTree(c->GetGameObject());
        RectTransform::EndFrozenPass();
    }
}

// --- the walk ---

void UiSystem::Walk(Visitor& visitor) {
    FrozenPass frozen;
    for (Canvas* layer : Layers()) {
        GameObject& go = layer->GetGameObject();
        NodeState state;
        // The walk enters a nested layer directly and never passes its ancestors, so the groups
        // above it are resolved here. Its clip starts empty: a mask above a nested layer does not
        // cut it.
        if (Transform* parent = go.GetTransform().GetParent()) {
            CanvasGroupState groups = ResolveCanvasGroups(parent->GetGameObject());
            state.alpha = groups.alpha;
            state.interactable = groups.interactable;
            state.blocksRaycasts = groups.blocksRaycasts;
        }
        state.sortingOrder = layer->sortingOrder;
        WalkNode(go, state, visitor, true);
    }
}

void UiSystem::WalkNode(GameObject& go, NodeState state, Visitor& visitor, bool layerRoot) {
    if (!go.ActiveInHierarchy()) {
        return;
    }
    // The layer's own root is exempt, or a canvas with overrideSorting would be turned away at the
    // start of its own walk.
    if (!layerRoot) {
        Canvas* nested = EnabledComponent<Canvas>(go);
        if (nested && nested->overrideSorting) {
            return; // drawn as a layer of its own
        }
    }
    CanvasGroupState groups{state.alpha, state.interactable, state.blocksRaycasts};
    groups.Apply(go);
    state.alpha = groups.alpha;
    state.interactable = groups.interactable;
    state.blocksRaycasts = groups.blocksRaycasts;

    RectTransform* rt = go.GetComponent<RectTransform>();
    Mask* mask = EnabledComponent<Mask>(go);
    // Decided once, before any callback runs, so that the PushClip and PopClip below stay paired.
    bool clips = rt && (mask || EnabledComponent<RectMask2D>(go));
    if (rt) {
        Rect screen = rt->GetScreenRect();
        bool drawn = !(mask && !mask->showMaskGraphic);
        // Graphics are reported before this node's clip is applied, so a mask's own graphic is cut
        // only by the clips above it.
        ui_detail::ForEachActive<Graphic>(go,
                                          [&](Graphic& g) { visitor.OnGraphic(g, screen, state, drawn); });
        if (clips) {
            // The state carries the intersection of all clips so far for hit tests, while PushClip
            // is given this node's rectangle alone.
            state.clip = state.clipped ? Intersect(state.clip, screen) : screen;
            state.clipped = true;
            visitor.PushClip(screen);
        }
    }
    // By index, re-reading the list: a draw never changes the tree, but a graphic that did would
    // not leave the walk on a dead list, and the walk of every drawn frame copies nothing.
    const Transform& transform = go.GetTransform();
    for (size_t i = 0; i < transform.Children().size(); ++i) {
        WalkNode(transform.Children()[i]->GetGameObject(), state, visitor, false);
    }
    if (clips) {
        visitor.PopClip();
    }
}

// --- drawing ---

void UiSystem::Draw(Painter2D& painter) {
    UpdateCanvases();
    struct DrawVisitor final : Visitor {
        Painter2D& painter;
        explicit DrawVisitor(Painter2D& p) : painter(p) {}
        void OnGraphic(Graphic& g, const Rect& screen, const NodeState& state, bool drawn) override {
            // A graphic at zero alpha is not painted but can still be hit, since the hit visitor
            // does not look at alpha.
            if (drawn && state.alpha > 0) {
                g.Draw(painter, screen, state.alpha);
            }
        }
        void PushClip(const Rect& r) override { painter.PushClipRect(r); }
        void PopClip() override { painter.PopClipRect(); }
    };
    DrawVisitor v(painter);
    Walk(v);
}

// --- hit tests ---

std::vector<RaycastResult> UiSystem::RaycastAll(const Vector2& screenPoint) {
    UpdateCanvases();
    struct HitVisitor final : Visitor {
        Vector2 point;
        std::vector<RaycastResult> hits;
        void OnGraphic(Graphic& g, const Rect& screen, const NodeState& state, bool) override {
            // The interactable flag is not tested here, so graphics of a non-interactable group
            // still appear among the hits and can cover what lies behind them.
            if (!g.raycastTarget || !state.blocksRaycasts || !screen.Contains(point)) {
                return;
            }
            if (state.clipped && !state.clip.Contains(point)) {
                return;
            }
            // A rotated element's bounds are larger than the element: test its own rectangle.
            RectTransform* rt = g.GetRectTransform();
            if (rt && !rt->ContainsScreenPoint(point)) {
                return;
            }
            hits.push_back({&g, &g.GetGameObject(), state.sortingOrder});
        }
    };
    HitVisitor v;
    v.point = screenPoint;
    Walk(v);
    // The walk goes from back to front, so hits gathered as panel, button, label become label,
    // button, panel.
    std::reverse(v.hits.begin(), v.hits.end());
    return v.hits;
}

GameObject* UiSystem::Raycast(const Vector2& screenPoint) {
    std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

} // namespace engine
