/*
 * Checks the camera's conversions between world, viewport and screen, first against points worked
 * out by hand, then by going there and back and by comparing with the GL matrices. Further tests
 * cover which camera counts as the main one and the order in which cameras are listed. The screen
 * size is global and enters the pixel results, so the fixture sets it before each test and
 * restores the default after. Cameras belong to the fixture's app, which starts without any.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Compares axis by axis with one tolerance, and the label tells which of many points was off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    // A portrait screen with unequal sides, so mixing up width and height cannot go unnoticed.
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

    Camera& MakeCamera(const char* name, bool orthographic, const Vector3& position = {0, 0, 0},
                       const Vector3& euler = {0, 0, 0}) {
        GameObject& go = app.CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        Camera& c = go.AddComponent<Camera>();
        c.orthographic = orthographic;
        return c;
    }
    App app;
};

TEST_F(CameraTest, KnownPointsLandWhereExpected) {
    Camera& ortho = MakeCamera("ortho", true);
    ortho.orthographicSize = 5;
    // The orthographic size is half the height of the view; the width follows from the screen: 5 *
    // 540 / 960 = 2.8125.
    float halfWidth = 5.0f * 540 / 960;
    // Pixels count from the bottom left, so the centre is (270, 480). The third number is the
    // distance ahead of the camera, not a depth between 0 and 1.
    ExpectNear(ortho.WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f, "centre");
    ExpectNear(ortho.WorldToScreenPoint({halfWidth, 5, 3}), {540, 960, 3}, 1e-3f, "top-right corner");
    ExpectNear(ortho.WorldToScreenPoint({-halfWidth, -5, 3}), {0, 0, 3}, 1e-3f, "bottom-left corner");
    // 2.5 is half of the upper 5 units, hence 0.5 + 0.25 = 0.75.
    ExpectNear(ortho.WorldToViewportPoint({0, 2.5f, 1}), {0.5f, 0.75f, 1}, 1e-5f, "viewport");

    // Looking along +x (yaw 90): in a left-handed world its right is -z.
    Camera& turned = MakeCamera("turned", false, {0, 0, 0}, {0, 90, 0});
    Vector3 ahead = turned.WorldToViewportPoint({10, 0, 0});
    ExpectNear(ahead, {0.5f, 0.5f, 10}, 1e-4f, "straight ahead");
    EXPECT_GT(turned.WorldToViewportPoint({10, 0, -3}).x, 0.5f) << "-z is on the right";
    EXPECT_GT(turned.WorldToViewportPoint({10, 3, 0}).y, 0.5f) << "+y is up";

    // Perspective: a point at the top edge of the field of view.
    Camera& persp = MakeCamera("persp", false);
    // The angle is vertical: half of 90 is 45 degrees, whose tangent is 1, so the view reaches as
    // far up as it reaches ahead. At distance 4 a height of 4 is the top edge; at distance 8 it is
    // halfway up, 0.75.
    persp.fieldOfView = 90;
    ExpectNear(persp.WorldToViewportPoint({0, 4, 4}), {0.5f, 1, 4}, 1e-4f, "fov edge");
    ExpectNear(persp.WorldToViewportPoint({0, 4, 8}), {0.5f, 0.75f, 8}, 1e-4f,
               "farther is nearer the centre");
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 position, euler;
        Rect rect;
    };
    // The turned cameras and partial rects matter most: a swapped rotation order or a forgotten
    // rect offset would go unseen with a straight, full-screen camera.
    const Case cases[] = {
        {"ortho, battle view", true, {0, 20, -10}, {55, 0, 0}, {0, 0, 1, 1}},
        {"ortho, tilted, half rect", true, {3, 5, -2}, {30, 40, 10}, {0.5f, 0, 0.5f, 1}},
        {"perspective", false, {0, 6, -9}, {30, -20, 0}, {0, 0, 1, 1}},
        {"perspective, small rect", false, {-4, 2, 1}, {10, 170, 5}, {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1.5f, 0, 4}, {-3, 2, 7}, {0.2f, -1, 12}};
    for (const Case& c : cases) {
        Camera& cam = MakeCamera(c.name, c.orthographic, c.position, c.euler);
        cam.orthographicSize = 7;
        cam.fieldOfView = 55;
        cam.rect = c.rect;
        for (const Vector3& p : points) {
            // The way back must also work for points behind the camera. The last case, turned by
            // 170 degrees, has some of these points at its back.
            Vector3 screen = cam.WorldToScreenPoint(p);
            ExpectNear(cam.ScreenToWorldPoint(screen), p, 1e-3f, std::string(c.name) + " world-screen-world");
            Vector3 viewport = cam.WorldToViewportPoint(p);
            ExpectNear(cam.ViewportToWorldPoint(viewport), p, 1e-3f,
                       std::string(c.name) + " world-viewport-world");
            ExpectNear(cam.ViewportToScreenPoint(viewport), screen, 1e-2f,
                       std::string(c.name) + " viewport-screen");
            ExpectNear(cam.ScreenToViewportPoint(screen), viewport, 1e-5f,
                       std::string(c.name) + " screen-viewport");

            // The GL matrices must agree with the point conversions (handedness flip included).
            Vector4 clip = cam.ProjectionMatrix() * cam.ViewMatrix() * Vector4(p, 1);
            // Only points beyond the near plane are compared with the matrices: behind a
            // perspective camera w is negative.
            if (viewport.z > cam.nearClipPlane) {
                // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 brings that
                // to the viewport's 0 to 1.
                Vector2 ndc{clip.x / clip.w, clip.y / clip.w};
                EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-3f) << c.name << " GL x";
                EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-3f) << c.name << " GL y";
                EXPECT_GT(clip.w, 0) << c.name;
            }
        }
        // The camera is removed before the next case makes its own.
        app.Destroy(&cam.GetGameObject());
        app.Step();
    }
}

TEST_F(CameraTest, MainCameraIsFirstEnabledTaggedElseFirst) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("first", true);
    EXPECT_EQ(Camera::Main(), &first);
    Camera& tagged = MakeCamera("tagged", true);
    tagged.GetGameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), &tagged);
    // Without the tagged camera the choice falls back to the untagged one. Disabling the component
    // and deactivating its object are tried apart, since either alone must rule it out.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    tagged.SetEnabled(true);
    tagged.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, AllCamerasAreOrderedByDepth) {
    Camera& a = MakeCamera("a", true);
    Camera& b = MakeCamera("b", true);
    Camera& c = MakeCamera("c", true);
    a.depth = 2;
    b.depth = -1;
    c.depth = 2;
    // b comes first for its lower depth although it was made second; a and c tie at 2 and keep the
    // order in which they were made.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&b, &a, &c}));
}

} // namespace
