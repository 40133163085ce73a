#pragma once
// A camera component: where the scene is seen from and how it maps onto the screen.
//
// The camera looks along its transform's +z with +y up (world space is left-handed). Points
// are converted without any graphics device, so the conversions work headless:
//   viewport point: (0,0) bottom-left to (1,1) top-right of the camera's rect; z is the
//                   distance in world units in front of the camera
//   screen point:   pixels of the drawing surface (engine::Screen), origin bottom-left, y up
//                   (the same convention as the 2-D painter and pointer events)

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Painter2D.h"

namespace engine {

class Camera : public Component {
    LF_COMPONENT(Camera)
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    void OnEnable() override;
    void OnDisable() override;

    bool orthographic = true;
    float orthographicSize = 5; // half the visible height, world units
    float fieldOfView = 60;     // vertical, degrees (perspective only)
    float nearClipPlane = 0.3f; // world units in front of the camera
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1}; // part of the screen it draws to, in viewport units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool clearColor = true; // false: draw over what earlier cameras drew (only depth is cleared)
    float depth = 0;        // cameras draw in increasing depth

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* Main();
    // Enabled cameras on active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> AllCameras();

    // Width over height of the camera's pixel rect.
    float Aspect() const;
    // The camera's pixel rect on the screen: x, y (bottom-left), width, height.
    Vector4 PixelRect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // The ray from the camera through a screen point (origin on the near plane, unit direction).
    void ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;

    // For the renderer: world to GL eye space (right-handed, looking down -z) and the GL
    // projection for this camera's aspect.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
};

} // namespace engine
