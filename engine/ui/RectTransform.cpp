#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// --- anchors, pivot, sizes ---

void RectTransform::SetAnchorMin(const Vector2& v) {
    const LayoutFields before = Fields();
    Adopt();
    anchorMin_ = v;
    StampIfChanged(before);
    Sync();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    const LayoutFields before = Fields();
    Adopt();
    anchorMax_ = v;
    StampIfChanged(before);
    Sync();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    const LayoutFields before = Fields();
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    StampIfChanged(before);
    Sync();
}

void RectTransform::SetPivot(const Vector2& v) {
    const LayoutFields before = Fields();
    Adopt();
    pivot_ = v;
    StampIfChanged(before);
    Sync();
}

Vector2 RectTransform::GetAnchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    const LayoutFields before = Fields();
    Adopt();
    anchoredPosition_ = v;
    StampIfChanged(before);
    Sync();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    const LayoutFields before = Fields();
    Adopt();
    sizeDelta_ = v;
    StampIfChanged(before);
    Sync();
}

Vector2 RectTransform::GetOffsetMin() const {
    return GetAnchoredPosition() - sizeDelta_ * pivot_;
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    const LayoutFields before = Fields();
    Vector2 offset = v - GetOffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2{1, 1} - pivot_);
    StampIfChanged(before);
    Sync();
}

Vector2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + sizeDelta_ * (Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const LayoutFields before = Fields();
    Vector2 offset = v - GetOffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    StampIfChanged(before);
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const LayoutFields before = Fields();
    Adopt();
    int a = static_cast<int>(axis);
    sizeDelta_[a] = size - ParentSize()[a] * (anchorMax_[a] - anchorMin_[a]);
    StampIfChanged(before);
    Sync();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const LayoutFields before = Fields();
    Adopt();
    int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[a] = anchor;
    anchorMax_[a] = anchor;
    sizeDelta_[a] = size;
    anchoredPosition_[a] = fromEnd ? -inset - size * (1 - pivot_[a]) : inset + size * pivot_[a];
    StampIfChanged(before);
    Sync();
}

void RectTransform::Awake() {
    // So that world positions read through the plain Transform are right from the start.
    SyncChain();
}

// --- geometry ---

RectTransform* RectTransform::GetParentRect() const {
    if (!HasGameObject()) {
        return nullptr;
    }
    Transform* p = GetTransform().GetParent();
    if (!p) {
        return nullptr;
    }
    // Asked for at every level of every size query: remember the answer while the parent stays.
    if (p == cachedParent_ && cachedParentRect_) {
        return cachedParentRect_.Get();
    }
    // Reached when the parent changed or has no remembered rectangle; a parent without a
    // RectTransform is therefore looked up again on each call.
    RectTransform* rect = p->GetGameObject().GetComponent<RectTransform>();
    cachedParent_ = p;
    cachedParentRect_ = rect;
    return rect;
}

Canvas* RectTransform::GetCanvas() const {
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        if (Canvas* c = ui_detail::FirstEnabled<Canvas>(t->GetGameObject())) {
            return c;
        }
    }
    return nullptr;
}

Canvas* RectTransform::ScreenRootCanvas() const {
    // Only an element with no rectangle above it can be a screen root; a nested canvas is placed
    // by its anchors like other elements.
    if (!HasGameObject() || GetParentRect()) {
        return nullptr;
    }
    return ui_detail::FirstEnabled<Canvas>(GetGameObject());
}

Vector2 RectTransform::GetSize() const {
    // A cached size counts only for the pass that stored it. Pass numbers start at 1, so the
    // initial 0 never matches.
    if (frozenPass_ != 0 && sizePass_ == frozenPass_) {
        return cachedSize_;
    }
    Vector2 size;
    if (Canvas* root = ScreenRootCanvas()) {
        // Layout units, not pixels: a 1080 pixel wide screen at scale factor 2 is 540 units wide.
        size = Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} /
               root->ScaleFactor();
    } else {
        // With a 400 wide parent, anchors 0.25 and 0.75 and sizeDelta 20, the width is 200 + 20 =
        // 220.
        size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    }
    if (frozenPass_ != 0) {
        cachedSize_ = size;
        sizePass_ = frozenPass_;
    }
    return size;
}

Rect RectTransform::GetRect() const {
    Vector2 size = GetSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* p = GetParentRect();
    return p ? p->GetSize() : Vector2{0, 0};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = GetParentRect();
    if (!p) {
        return {0, 0};
    }
    Rect pr = p->GetRect();
    // The pivot also picks the point between the anchors. In a 400 wide parent with pivot 0.5,
    // anchors 0 and 1 and an own pivot of 0.25 give -200 + 100 = -100, measured from the parent's
    // pivot.
    Vector2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.Min() + anchorPoint * Vector2{pr.width, pr.height};
}

void RectTransform::Adopt() const {
    // A screen root is placed by the screen size, so its Transform position is never turned into
    // an anchored one.
    if (!HasGameObject() || ScreenRootCanvas()) {
        return;
    }
    Vector3 lp = GetTransform().GetLocalPosition();
    Vector2 local{lp.x, lp.y};
    // Compared with the last value written, not with the place the anchors now ask for: after a
    // parent resize those two differ, yet nobody moved the element.
    if (local != written_) {
        anchoredPosition_ = local - AnchorReference();
        written_ = local;
    }
}

void RectTransform::Sync() const {
    if (!HasGameObject()) {
        return;
    }
    Transform& t = GetTransform();
    if (Canvas* root = ScreenRootCanvas()) {
        // A screen canvas covers the screen: its pivot sits on the matching screen point and
        // its scale turns layout units into pixels.
        float s = root->ScaleFactor();
        Vector3 pos{pivot_.x * static_cast<float>(Screen::Width()),
                    pivot_.y * static_cast<float>(Screen::Height()), t.GetPosition().z};
        // The local scale is divided by the parent's so that the world scale comes out as the
        // canvas factor; a zero parent scale is left out of the division.
        Vector3 parentScale = t.GetParent() ? t.GetParent()->GetLossyScale() : Vector3{1, 1, 1};
        Vector3 scale{parentScale.x != 0 ? s / parentScale.x : s, parentScale.y != 0 ? s / parentScale.y : s,
                      parentScale.z != 0 ? s / parentScale.z : s};
        if (t.GetLocalScale() != scale) {
            t.SetLocalScale(scale);
        }
        if (t.GetPosition() != pos) {
            t.SetPosition(pos);
        }
        return;
    }
    // Takes over a foreign position before the target is computed; otherwise the write below would
    // erase it.
    Adopt();
    Vector2 target = AnchorReference() + anchoredPosition_;
    Vector3 lp = t.GetLocalPosition();
    // Writes only on a real difference, and keeps the local z, which the rectangle does not
    // control.
    if (lp.x != target.x || lp.y != target.y) {
        t.SetLocalPosition({target.x, target.y, lp.z});
    }
    // Remembered even when nothing was written, so the next Adopt sees this position as our own.
    written_ = target;
}

void RectTransform::SyncChain() const {
    SyncAncestry(&GetTransform());
}

void RectTransform::SyncAncestry(const Transform* from) {
    // Root first: a child's place reads its parent's rectangle, not its position, but the world
    // matrix reads every ancestor's position.
    std::vector<const RectTransform*> chain;
    for (const Transform* t = from; t; t = t->GetParent()) {
        if (const RectTransform* r = t->GetGameObject().GetComponent<RectTransform>()) {
            chain.push_back(r);
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Sync();
    }
}

Matrix4 RectTransform::LocalToWorld() const {
    if (frozenPass_ != 0) {
        if (matrixPass_ != frozenPass_) {
            // The Transform is read as it stands, so positions must be synced before the pass
            // begins. Parents cache their matrix too, and siblings then share that work.
            const Transform& t = GetTransform();
            if (RectTransform* parent = GetParentRect()) {
                Matrix4 local = glm::translate(Matrix4(1.0f), t.GetLocalPosition()) *
                                glm::mat4_cast(t.GetLocalRotation()) *
                                glm::scale(Matrix4(1.0f), t.GetLocalScale());
                cachedMatrix_ = parent->LocalToWorld() * local;
            } else {
                cachedMatrix_ = t.LocalToWorldMatrix();
            }
            matrixPass_ = frozenPass_;
        }
        return cachedMatrix_;
    }
    SyncChain();
    return GetTransform().LocalToWorldMatrix();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Matrix4 m = LocalToWorld();
    Rect r = GetRect();
    auto world = [&m](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
            world(r.x + r.width, r.y)};
}

Rect RectTransform::GetScreenRect() const {
    auto corners = GetWorldCorners();
    Vector2 lo{corners[0].x, corners[0].y}, hi = lo;
    for (const Vector3& c : corners) {
        // A rotated element gets a box larger than itself: a 100 by 100 square turned by 45
        // degrees yields about 141 by 141.
        lo = glm::min(lo, Vector2{c.x, c.y});
        hi = glm::max(hi, Vector2{c.x, c.y});
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector3 RectTransform::GetPosition() const {
    Matrix4 m = LocalToWorld();
    // The pivot is the origin of local space, so the matrix's translation column is its world
    // position.
    return Vector3(m[3]);
}

Vector2 RectTransform::GetLocalPosition() const {
    // Syncing this element alone is enough, because its local position depends on the parent's
    // rectangle and not on where the parent is.
    Sync();
    Vector3 lp = GetTransform().GetLocalPosition();
    return {lp.x, lp.y};
}

Vector2 RectTransform::LocalToScreenPoint(const Vector2& local) const {
    Vector4 w = LocalToWorld() * Vector4(local.x, local.y, 0, 1);
    return {w.x, w.y};
}

Vector2 RectTransform::ScreenToLocalPoint(const Vector2& screen) const {
    Matrix4 m = LocalToWorld();
    // The screen point lies on the element's plane: keep the world z of the pivot.
    Vector4 l = glm::inverse(m) * Vector4(screen.x, screen.y, m[3].z, 1);
    return {l.x, l.y};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    // Tested in local space, so a rotated element is hit on its true shape and not on its screen
    // bounds.
    return GetRect().Contains(ScreenToLocalPoint(screen));
}

bool RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    layoutStamp_ = ++latestLayoutStamp_; // a new chain above it
    SyncChain();
    SyncAncestry(parent); // the world matrix the Transform keeps the position under
    Vector2 size = GetSize();
    if (!GetTransform().SetParent(parent, worldPositionStays)) {
        return false;
    }
    if (worldPositionStays) {
        sizeDelta_ = size - ParentSize() * (anchorMax_ - anchorMin_);
        Vector3 lp = GetTransform().GetLocalPosition();
        written_ = {lp.x, lp.y};
        anchoredPosition_ = written_ - AnchorReference();
    }
    Sync();
    return true;
}

void RectTransform::StampIfChanged(const LayoutFields& before) const {
    if (!(Fields() == before)) {
        layoutStamp_ = ++latestLayoutStamp_;
    }
}

std::uint64_t RectTransform::LayoutStamp() const {
    std::uint64_t stamp = layoutStamp_;
    for (const RectTransform* r = GetParentRect(); r; r = r->GetParentRect()) {
        stamp = std::max(stamp, r->layoutStamp_);
    }
    return stamp;
}

void RectTransform::BeginFrozenPass() {
    // A fresh number makes every cache of earlier passes stale at once, without visiting the
    // elements.
    frozenPass_ = ++nextPass_;
}
void RectTransform::EndFrozenPass() {
    // Passes do not nest: this ends caching whatever number of begins came before.
    frozenPass_ = 0;
}

// --- utilities ---

namespace RectTransformUtility {
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                        Vector2& localPoint) {
    localPoint = rect.ScreenToLocalPoint(screenPoint);
    // True even for a point outside the rectangle; RectangleContainsScreenPoint is the hit test.
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint) {
    return rect.ContainsScreenPoint(screenPoint);
}
} // namespace RectTransformUtility

RectTransform& CreateUiObject(App& app, std::string name, Transform* parent) {
    GameObject& go = app.CreateGameObject(std::move(name), parent);
    return go.AddComponent<RectTransform>();
}

} // namespace engine
