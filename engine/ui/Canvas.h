#pragma once
// Canvases (screen-space layers of UI, drawn in sort order), their scaler and canvas groups.
//
// A canvas on an object without a parent rectangle covers the whole screen. A canvas nested in
// another one is part of it, unless it overrides the sorting: then it is drawn, and hit-tested,
// as a layer of its own at its own sort order.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;

class Canvas : public Component {
    LF_COMPONENT(Canvas)
public:
    int sortingOrder = 0;         // higher is drawn later, above
    bool overrideSorting = false; // only read on nested canvases

    // Layout units to pixels: the scaler's factor on a root canvas (1 without a scaler); a
    // nested canvas uses its root's.
    float ScaleFactor() const;
    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // Drawn as a layer of its own (a root, or a nested canvas overriding the sorting).
    bool IsLayer() const { return overrideSorting || IsRootCanvas(); }

    void OnEnable() override;
    void OnDisable() override;
};

class CanvasScaler : public Component {
    LF_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;                   // ConstantPixelSize
    Vector2 referenceResolution{1080, 1920}; // ScaleWithScreenSize: the layout's authored size
    // MatchWidthOrHeight blends the two ratios by matchWidthOrHeight; Expand takes the smaller
    // one, so the reference layout is always whole on screen and the canvas grows along the
    // other axis (a portrait screen in a landscape window gains width, never loses height).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0; // 0 follows the width, 1 the height, between blends

    float ComputeScaleFactor(const Vector2& screenSize) const;
    // Changing the fields later takes effect at the next layout pass (before drawing and hit
    // tests) or the next query of a rectangle.
    void OnEnable() override;
};

class CanvasGroup : public Component {
    LF_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the canvas groups on an object and above it add up to.
struct CanvasGroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Folds in the enabled groups of one object.
    void Apply(const GameObject& object);
};

// The groups of `object` and all its ancestors (or up to a group that ignores its parents).
CanvasGroupState ResolveCanvasGroups(const GameObject& object);

} // namespace engine
