/*
 * Paints a translucent shape over each active sphere, capsule and box collider while its debug
 * field is on. The constructor registers the field and subscribes a paint handler that does all
 * the work, reading the scene afresh at each paint; the destructor ends the subscription.
 */
#include "engine/platform/ColliderOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/DebugFields.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter2DService.h"

namespace engine {

ColliderOverlay::ColliderOverlay(App& app) : app_(app) {
    DebugFields::Get().AddBool(FIELD, false);
    paint_ = Painter2DService::Get().OnPaint.Subscribe([this](Painter2D& painter) {
        if (!DebugFields::Get().GetBool(FIELD)) {
            return;
        }
        Camera* camera = Camera::Main();
        if (!camera) {
            return;
        }
        // Pixels per metre of an orthographic view; a perspective one is only roughly right.
        const float scale =
            static_cast<float>(Screen::Height()) / (2.0f * std::max(0.01f, camera->orthographicSize));
        const Color fill{0.2f, 1.0f, 0.9f, 0.28f};
        for (Collider* c : app_.FindObjectsOfType<Collider>()) {
            if (!c->IsActiveAndEnabled()) {
                continue;
            }
            Transform& t = c->GetTransform();
            Vector3 s = t.GetLossyScale();
            Vector3 at = camera->WorldToScreenPoint(t.TransformPoint(c->center));
            float w = 0, h = 0;
            // Sizes are in world units and ignore rotation. Colliders of other kinds are not
            // drawn.
            if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                w = h = 2 * sphere->radius * std::max({s.x, s.y, s.z});
            } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
                w = 2 * capsule->radius * std::max(s.x, s.z);
                // A capsule is never shorter than its diameter: radius 0.5 and height 0.4 give 1
                // before scaling.
                h = std::max(capsule->height, 2 * capsule->radius) * s.y;
            } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                w = box->size.x * s.x;
                // The larger of height and depth is used, so a flat box seen from above still
                // shows: 2 x 0.1 x 3 at scale 1 is drawn 2 by 3.
                h = std::max(box->size.y * s.y, box->size.z * s.z);
            } else {
                continue;
            }
            w *= scale;
            h *= scale;
            // Both limits must be passed. On a 1920 x 1080 screen a 2000 x 600 box is skipped, but
            // a 2000 x 100 one is drawn.
            if (w > static_cast<float>(Screen::Width()) && h > static_cast<float>(Screen::Height()) * 0.5f) {
                continue; // the ground: it would only tint the whole field
            }
            painter.FillRect({at.x - w / 2, at.y - h / 2, w, h}, fill, std::min(w, h) / 2);
        }
    });
}

ColliderOverlay::~ColliderOverlay() {
    // Looked up through the App rather than with Get, because the painter service may already be
    // gone at shutdown.
    if (auto* paint = app_.GetService<Painter2DService>()) {
        paint->OnPaint.Unsubscribe(paint_);
    }
}

} // namespace engine
