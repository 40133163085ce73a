#pragma once
// The screen UI service: keeps the enabled canvases, lays them out, draws them and hit-tests
// them. Created on demand by the first canvas that is enabled (with the EventSystem beside it).
//
// Drawing happens in the Draw phase (an App phase hook; so never headless) through the painter
// of the UiPainterProvider service, which the window's renderer registers: it composites what
// is painted here over the 3-D scene. Without a provider nothing is drawn, but layout and hit
// tests work all the same, so game rules and the autoplay bot read the UI headless.

#include <cstdint>
#include <vector>

#include "engine/core/App.h"
#include "engine/math/Math.h"
#include "engine/render/Painter2D.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;
class Sprite;

// Register as App::AddService<UiPainterProvider>(std::make_unique<YourProvider>()) so that it
// is found under this type.
class UiPainterProvider : public Service {
public:
    // The painter for this frame's UI (also used to measure text); null draws nothing.
    virtual Painter2D* UiPainter() = 0;
    // A sprite's size in pixels, for images that keep their proportions; zero when unknown.
    virtual Vector2 SpriteSize(const Sprite*) const { return {0, 0}; }
};

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int sortingOrder = 0;
};

class UiSystem : public Service {
public:
    explicit UiSystem(App& app);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The app's UiSystem, created (with an EventSystem when there is none) on first use.
    static UiSystem& Ensure(App& app);

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Canvases drawn as layers of their own, in drawing order (sort order, then enabling order).
    std::vector<Canvas*> Layers() const;

    // Lays out every root canvas, writes every element's place into its Transform and
    // refreshes the controls' tints. Run before each draw and each hit test.
    void UpdateCanvases();
    // Lays out, then draws every layer.
    void Draw(Painter2D& painter);
    // Raycast targets under the point, top-most first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // The object of the top-most raycast target under the point, or null.
    GameObject* Raycast(const Vector2& screenPoint);

    Painter2D* TextMeasurer() const;
    Vector2 SpriteSize(const Sprite* sprite) const;

    // The walk shared by drawing and hit tests: every active graphic in drawing order with the
    // state of the canvas groups and clips above it.
    struct NodeState {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
        int sortingOrder = 0;
    };
    class Visitor {
    public:
        virtual ~Visitor() = default;
        // `drawn` is false for a mask's hidden graphic, which is still hit.
        virtual void OnGraphic(Graphic& graphic, const Rect& screenRect, const NodeState& state,
                               bool drawn) = 0;
        virtual void PushClip(const Rect&) {}
        virtual void PopClip() {}
    };
    void Walk(Visitor& visitor);

private:
    void WalkNode(GameObject& object, NodeState state, Visitor& visitor, bool layerRoot);

    App& app_;
    App::HookId drawHook_ = 0;
    std::vector<Canvas*> canvases_; // enabling order
};

} // namespace engine
