#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// --- Canvas ---

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
        if (Canvas* c = ui_detail::FirstEnabled<Canvas>(t->GetGameObject())) {
            root = c;
        }
    }
    return root;
}

bool Canvas::IsRootCanvas() const {
    return RootCanvas() == this;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled()) {
        return 1;
    }
    float s = scaler->ComputeScaleFactor(
        {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    return s > 0 ? s : 1;
}

void Canvas::OnEnable() {
    if (App* app = GetGameObject().GetApp()) {
        UiSystem::Ensure(*app).RegisterCanvas(*this);
    }
    // A root canvas moves onto the screen now, so that positions under it read right at once.
    RectTransform::SyncAncestry(&GetTransform());
}

void Canvas::OnDisable() {
    if (App* app = GetGameObject().GetApp()) {
        if (UiSystem* ui = app->GetService<UiSystem>()) {
            ui->UnregisterCanvas(*this);
        }
    }
}

// --- CanvasScaler ---

void CanvasScaler::OnEnable() {
    RectTransform::SyncAncestry(&GetTransform());
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return 1;
    }
    if (screenMatchMode == ScreenMatchMode::Expand) {
        // The smaller ratio: the whole reference rectangle fits, and the other axis grows.
        return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    }
    // Blending in log space keeps the factor symmetric: a screen twice as wide and half as tall
    // as the reference gives 1 at a half-and-half match.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

// --- CanvasGroup ---

void CanvasGroupState::Apply(const GameObject& object) {
    ui_detail::ForEachActive<CanvasGroup>(object, [this](CanvasGroup& group) {
        CanvasGroup* g = &group;
        if (g->ignoreParentGroups) {
            *this = CanvasGroupState{};
        }
        alpha *= g->alpha;
        interactable = interactable && g->interactable;
        blocksRaycasts = blocksRaycasts && g->blocksRaycasts;
    });
}

CanvasGroupState ResolveCanvasGroups(const GameObject& object) {
    // Fold from the root down so that a group ignoring its parents resets what lies above it.
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
        chain.push_back(&t->GetGameObject());
    }
    CanvasGroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        state.Apply(**it);
    }
    return state;
}

} // namespace engine
