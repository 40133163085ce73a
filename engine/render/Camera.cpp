/*
 * Keeps enabled cameras listed in the App's RenderRegistry, picks among them, and converts points
 * between world, viewport and screen. A world point goes through the transform and HalfExtents to
 * viewport units, then through PixelRect to pixels; the reverse conversions undo those steps in
 * the opposite order. The view and projection matrices come from the same transform, fields and
 * aspect, so a change to one path must be matched in the other or picked points drift from drawn
 * ones.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

// Null without a current App or a registry. The pointer is to the registry's own list, so it must
// not be held while cameras are enabled or disabled.
const std::vector<Camera*>* EnabledCameras() {
    App* app = App::Current();
    const RenderRegistry* registry = app ? app->GetService<RenderRegistry>() : nullptr;
    return registry ? &registry->cameras : nullptr;
}

// Made earlier, as a scene lists them.
bool MadeBefore(const Camera* a, const Camera* b) {
    return a->GetInstanceID() < b->GetInstanceID();
}

} // namespace

void Camera::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Of(*GetGameObject().GetApp()).cameras, this);
}

void Camera::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Of(*GetGameObject().GetApp()).cameras, this);
}

// Asked every frame by each health bar: one pass over the registry, no copy.
Camera* Camera::Main() {
    const std::vector<Camera*>* cameras = EnabledCameras();
    if (!cameras) {
        return nullptr;
    }
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* c : *cameras) {
        // The registry's order is not relied on: the lowest instance ID wins, both overall and
        // among the tagged.
        if (!first || MadeBefore(c, first)) {
            first = c;
        }
        if (c->GetGameObject().CompareTag(MAIN_CAMERA_TAG) && (!tagged || MadeBefore(c, tagged))) {
            tagged = c;
        }
    }
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::AllCameras() {
    const std::vector<Camera*>* cameras = EnabledCameras();
    if (!cameras) {
        return {};
    }
    // Sorting a copy leaves the registry untouched. Depths 0, 1, 0 with IDs 5, 3, 7 give the order
    // 5, 7, 3.
    std::vector<Camera*> out = *cameras;
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : MadeBefore(a, b);
    });
    return out;
}

Vector4 Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // The floor on width and height keeps Aspect and ScreenToViewportPoint from dividing by zero
    // when the rect or the screen is empty.
    return {rect.x * w, rect.y * h, std::max(1e-3f, rect.width * w), std::max(1e-3f, rect.height * h)};
}

float Camera::Aspect() const {
    Vector4 r = PixelRect();
    return r.z / r.w;
}

namespace {
// Half extents of the view at camera-space depth z (orthographic: independent of z).
Vector2 HalfExtents(const Camera& c, float z) {
    float aspect = c.Aspect();
    if (c.orthographic) {
        return {c.orthographicSize * aspect, c.orthographicSize};
    }
    // With a 60 degree view, depth 10 and aspect 0.5625, the half height is about 5.77 and the
    // half width about 3.25.
    float t = std::tan(c.fieldOfView * Mathf::DEG2RAD * 0.5f) * z;
    return {t * aspect, t};
}
} // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    // Only rotation and position are undone, not scale, so z stays a distance in world units.
    Vector3 local = glm::inverse(t.GetRotation()) * (world - t.GetPosition());
    Vector2 half = HalfExtents(*this, local.z);
    // At depth 0 a perspective view has no extent, so the centre is returned instead of dividing
    // by zero. Behind the camera the extents turn negative and x and y come out mirrored; callers
    // must check z.
    if (std::abs(half.x) < 1e-12f || std::abs(half.y) < 1e-12f) {
        return {0.5f, 0.5f, local.z};
    }
    return {(local.x / half.x + 1) * 0.5f, (local.y / half.y + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector2 half = HalfExtents(*this, viewport.z);
    Vector3 local{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, viewport.z};
    const Transform& t = GetTransform();
    return t.GetPosition() + t.GetRotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Vector4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Vector4 r = PixelRect();
    return {(s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const {
    // Unprojecting one pixel at two depths serves both projections: orthographic rays come out
    // parallel, perspective ones fan out. The two planes must differ for a direction to exist.
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    origin = nearPoint;
    direction = Normalized(farPoint - nearPoint);
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The pose leaves out scale, as WorldToViewportPoint does. A point 10 units ahead ends at z =
    // -10 after the flip.
    Matrix4 pose = glm::translate(Matrix4(1), t.GetPosition()) * glm::mat4_cast(t.GetRotation());
    // Our camera space is left-handed (+z ahead); GL's eye space looks down -z.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * Mathf::DEG2RAD, aspect, nearClipPlane, farClipPlane);
}

} // namespace engine
