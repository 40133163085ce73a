#pragma once
// The rectangle of a screen UI element, kept beside the object's Transform.
//
// The rectangle is placed in its parent's rectangle by anchors (fractions of the parent's
// size), a pivot (the fraction of its own size that sits at its position) and an anchored
// position (the pivot's offset from the anchor reference point). Its size is the span between
// the anchors plus `sizeDelta`.
//
// The Transform stays the authority for rotation and scale (tweens punch a button's scale) and
// mirrors the position: every query writes the pivot's place into the Transform's local
// position, and a local position that somebody else wrote (a tween, Transform::SetPosition, a
// re-parenting that kept the world position) is taken over as the new anchored position.
//
// Under a screen-space canvas world space is screen space: pixels, origin bottom-left, y up.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Painter2D.h"

namespace engine {

class App;
class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Bottom, Top };

class RectTransform : public Component {
    LF_COMPONENT(RectTransform)
public:
    RectTransform() = default;

    Vector2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    Vector2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 GetPivot() const { return pivot_; }
    // The anchored position is kept, so the rectangle moves around its position.
    void SetPivot(const Vector2& v);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    Vector2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    // The corners' offsets from their anchors (lower-left and upper-right).
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in its own local space: x, y is the lower-left corner relative to the pivot.
    Rect GetRect() const;
    Vector2 GetSize() const;
    float GetWidth() const { return GetSize().x; }
    float GetHeight() const { return GetSize().y; }
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-aligned bounds of the world corners, in screen pixels.
    Rect GetScreenRect() const;
    // The pivot in world (= screen) space.
    Vector3 GetPosition() const;
    // The pivot in the parent's local space.
    Vector2 GetLocalPosition() const;

    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the rectangle to one edge of its parent, `inset` units inside it (layout groups).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Moves the element under another parent. With `worldPositionStays` it keeps where it is on
    // the screen and its size (the anchors stay; the anchored position and sizeDelta follow);
    // otherwise it keeps its anchored values. A parent inside its own subtree is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    bool SetParent(RectTransform* parent, bool worldPositionStays = true) {
        return SetParent(parent ? &parent->GetTransform() : nullptr, worldPositionStays);
    }

    Matrix4 LocalToWorld() const;
    Vector2 LocalToScreenPoint(const Vector2& local) const;
    Vector2 ScreenToLocalPoint(const Vector2& screen) const;
    bool ContainsScreenPoint(const Vector2& screen) const;

    // The RectTransform of the parent object, if it has one.
    RectTransform* GetParentRect() const;
    // The canvas drawing this element: the nearest enabled one on it or above it.
    Canvas* GetCanvas() const;
    // Writes the pivot's place into the Transform (and takes over a position written there).
    void Sync() const;
    // Changes each time the anchors, pivot, size or anchored position of this element or of an
    // element above it change (the Transform's own stamps tell of moves, turns and scales): a
    // screen rectangle computed when the stamp was the same is still right, at the same screen
    // size and Transform stamps.
    std::uint64_t LayoutStamp() const;
    // Sync() on every RectTransform from the root down to `from`.
    static void SyncAncestry(const Transform* from);

    void Awake() override;

    // Caches sizes and matrices while the UI walks an unchanging tree (drawing, hit tests).
    // Internal to the UI passes.
    static void BeginFrozenPass();
    static void EndFrozenPass();

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    Canvas* ScreenRootCanvas() const; // the canvas when this is the root of a screen canvas
    void SyncChain() const;
    void Adopt() const;
    struct LayoutFields {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        bool operator==(const LayoutFields&) const = default;
    };
    LayoutFields Fields() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_}; }
    // A setter's end: a new stamp when it changed anything.
    void StampIfChanged(const LayoutFields& before) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{0, 0};
    mutable Vector2 written_{0, 0}; // the local position this component last wrote

    static inline std::uint64_t latestLayoutStamp_ = 0;
    mutable std::uint64_t layoutStamp_ = 0;
    static inline std::uint64_t frozenPass_ = 0;
    static inline std::uint64_t nextPass_ = 0;
    mutable std::uint64_t sizePass_ = 0, matrixPass_ = 0;
    mutable Vector2 cachedSize_{0, 0};
    mutable const Transform* cachedParent_ = nullptr;
    mutable Ref<RectTransform> cachedParentRect_;
    mutable Matrix4 cachedMatrix_{1.0f};
};

// Screen point conversions for screen-space canvases, where world and screen coincide.
namespace RectTransformUtility {
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);
inline Vector2 WorldToScreenPoint(const Vector3& world) {
    return {world.x, world.y};
}
} // namespace RectTransformUtility

// A live object with a RectTransform, under `parent` (keeping local values).
RectTransform& CreateUiObject(App& app, std::string name, Transform* parent = nullptr);
inline RectTransform& CreateUiObject(App& app, std::string name, RectTransform* parent) {
    return CreateUiObject(app, std::move(name), parent ? &parent->GetTransform() : nullptr);
}

} // namespace engine
