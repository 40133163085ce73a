// The helpers that work on UI elements, cameras and renderers.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/core/Stepping.h"
#include "toolkit/Utility/HelperFunctionsUtility.h"

using namespace engine;
using QuillPackage::Utility::HelperFunctionsUtility;

namespace {

class UiRunner : public Component {
    LF_COMPONENT(UiRunner)
};

class HelperFunctionsUiTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1000, 1000); }
    void TearDown() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

    App app;
    UiRunner& runner = app.CreateGameObject("runner").AddComponent<UiRunner>();

    void Steps(int n) { enginetest::StepFrames(app, n); }

    // A 400 x 400 scroll view in the middle of a canvas, with a content column of ten 100-high
    // rows hanging from its top edge.
    struct ScrollView {
        ScrollRect* scroll;
        RectTransform* content;
        std::vector<RectTransform*> rows;
    };
    // Layout numbers the scroll tests rely on: the content is 1000 high around a centred pivot, so
    // at y = -300 its top is at -300 + 500 = 200, half the height of the view.
    ScrollView MakeScrollView() {
        RectTransform& canvas = CreateUiObject(app, "canvas");
        canvas.GetGameObject().AddComponent<Canvas>();
        RectTransform& view = CreateUiObject(app, "view", &canvas);
        view.SetSizeDelta({400, 400});
        RectTransform& content = CreateUiObject(app, "content", &view);
        content.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        content.SetSizeDelta({400, 1000});
        content.SetAnchoredPosition({0, -300}); // top edge on the view's top edge
        ScrollView sv{&view.GetGameObject().AddComponent<ScrollRect>(), &content, {}};
        sv.scroll->content = &content;
        // Unrestricted movement without inertia keeps the scroll view from pulling the content
        // back or letting it drift, so the position read later is the one the helper set.
        sv.scroll->movementType = ScrollRect::MovementType::Unrestricted;
        sv.scroll->inertia = false;
        for (int i = 0; i < 10; ++i) {
            RectTransform& row = CreateUiObject(app, "row" + std::to_string(i), &content);
            row.SetAnchors({0.5f, 1}, {0.5f, 1});
            row.SetSizeDelta({400, 100});
            // Measured from the top edge of the content to the centre of the row. Row 7 is at
            // -750, which is 500 - 750 = -250 from the content's pivot.
            row.SetAnchoredPosition({0, -50.0f - 100.0f * static_cast<float>(i)});
            sv.rows.push_back(&row);
        }
        return sv;
    }
};

TEST_F(HelperFunctionsUiTest, ScrollToItemMovesTheContentByTheItemsOffsetInTheViewsSpace) {
    ScrollView sv = MakeScrollView();
    RectTransform& view = *sv.scroll->GetComponent<RectTransform>();
    Vector3 contentLocal = view.GetTransform().InverseTransformPoint(sv.content->GetPosition());
    Vector3 targetLocal = view.GetTransform().InverseTransformPoint(sv.rows[7]->GetPosition());
    // Computed before the call, because scrolling moves both the content and the row. The values
    // are -300 for the content and -550 for the row, so y becomes -300 + 550 = 250.
    Vector2 goal{contentLocal.x - targetLocal.x, contentLocal.y - targetLocal.y};

    HelperFunctionsUtility::ScrollRect_ScrollToItem(*sv.scroll, *sv.rows[7]);
    EXPECT_EQ(sv.content->GetAnchoredPosition(), goal);
    // The content hangs from the view's pivot, so the row lands on the view's pivot.
    Vector3 rowNow = view.GetTransform().InverseTransformPoint(sv.rows[7]->GetPosition());
    EXPECT_NEAR(rowNow.x, 0, 1e-3f);
    EXPECT_NEAR(rowNow.y, 0, 1e-3f);
    EXPECT_NEAR(sv.content->GetAnchoredPosition().y, 250, 1e-3f) << "row 7's centre sits 250 below the pivot";
}

TEST_F(HelperFunctionsUiTest, ScrollToItemGlidesOverTheDurationAndLandsExactly) {
    ScrollView sv = MakeScrollView();
    runner.StartCoroutine(HelperFunctionsUtility::IE_ScrollRect_ScrollToItem(*sv.scroll, *sv.rows[7], 1.0f));
    Steps(31); // the first step places t = 0, then 30 frames of game time
    // Half of the way from -300 to 250 is -25. One frame moves about 9, so a tolerance of 1
    // notices a single frame too many or too few.
    EXPECT_NEAR(sv.content->GetAnchoredPosition().y, -300 + 550 * 0.5f, 1.0f);
    // 71 steps in total run past the one second, and the position must stop exactly at the goal.
    Steps(40);
    EXPECT_FLOAT_EQ(sv.content->GetAnchoredPosition().y, 250);
    EXPECT_EQ(app.Coroutines().RunningCount(&runner), 0u);
}

TEST_F(HelperFunctionsUiTest, ScrollToItemEndsQuietlyWhenTheContentGoes) {
    ScrollView sv = MakeScrollView();
    runner.StartCoroutine(HelperFunctionsUtility::IE_ScrollRect_ScrollToItem(*sv.scroll, *sv.rows[7], 1.0f));
    Steps(5);
    // Destroyed in the middle of the glide. The coroutine has to notice this on a later step and
    // finish instead of moving an object that is gone.
    app.Destroy(&sv.content->GetGameObject());
    // Longer than the full glide, so no coroutine may be left by then.
    Steps(80);
    EXPECT_EQ(app.Coroutines().RunningCount(&runner), 0u);
}

TEST_F(HelperFunctionsUiTest, CopyRectTransformSettingsCopiesSizeAnchorsPivotAndScaleOnly) {
    RectTransform& from = CreateUiObject(app, "from");
    // Uneven values, different for x and y and for minimum and maximum, so that swapped fields
    // would show up.
    from.SetAnchors({0.1f, 0.2f}, {0.7f, 0.9f});
    from.SetPivot({0, 1});
    from.SetSizeDelta({30, 40});
    from.SetAnchoredPosition({5, 6});
    from.GetTransform().SetLocalScale({2, 3, 1});
    RectTransform& to = CreateUiObject(app, "to");
    // Differs from the source's (5, 6) because the position must be left alone.
    to.SetAnchoredPosition({-7, 8});

    HelperFunctionsUtility::CopyRectTransformSettingsToOtherRectTransform(from, to);
    EXPECT_EQ(to.GetAnchorMin(), from.GetAnchorMin());
    EXPECT_EQ(to.GetAnchorMax(), from.GetAnchorMax());
    EXPECT_EQ(to.GetPivot(), from.GetPivot());
    EXPECT_EQ(to.GetSizeDelta(), from.GetSizeDelta());
    EXPECT_EQ(to.GetTransform().GetLocalScale(), Vector3(2, 3, 1));
    EXPECT_EQ(to.GetAnchoredPosition(), Vector2(-7, 8));
}

TEST_F(HelperFunctionsUiTest, AnchoredPositionGoesThroughTheElementsOwnTransform) {
    RectTransform& canvas = CreateUiObject(app, "canvas");
    Canvas& c = canvas.GetGameObject().AddComponent<Canvas>();
    RectTransform& element = CreateUiObject(app, "element", &canvas);
    element.SetAnchoredPosition({100, 50});
    // The scale shows which transform is used: the anchored position (100, 50) is taken as a local
    // point of the element and doubled to (200, 100) from its pivot.
    element.GetTransform().SetLocalScale({2, 2, 1});
    Vector3 pivot = element.GetPosition();
    Vector3 world = HelperFunctionsUtility::ConvertAnchoredPositionToWorldPosition(element, c);
    EXPECT_NEAR(world.x, pivot.x + 200, 1e-3f);
    EXPECT_NEAR(world.y, pivot.y + 100, 1e-3f);
}

TEST_F(HelperFunctionsUiTest, FrustumTestUsesTheGivenPoseAndPutsTheCameraBack) {
    GameObject& object = app.CreateGameObject("camera");
    // Away from the pose passed to the test function, so that a camera left at the borrowed pose
    // would be detected.
    object.GetTransform().SetPosition({3, 4, 5});
    Camera& camera = object.AddComponent<Camera>();
    // Half the visible height; with the square screen the view reaches 5 units to each side as
    // well.
    camera.orthographicSize = 5;
    // The w component comes first, so this is the identity rotation, looking along positive z.
    const Quaternion forward = Quaternion(1, 0, 0, 0);
    const Quaternion back = Quaternions::Euler(0, 180, 0);
    struct Case {
        const char* what;
        Quaternion rotation;
        Bounds box;
        bool visible;
    };
    // The box is a centre and a full size. At x = 5.2 it spans 4.7 to 5.7 and crosses the edge at
    // 5, while at y = 5.6 it starts at 5.1 and is outside. From z = -10 a box at -20 is behind the
    // camera until it is turned by 180 degrees.
    const Case cases[] = {
        {"in front, centred", forward, {{0, 0, 0}, {1, 1, 1}}, true},
        {"far to the side", forward, {{100, 0, 0}, {1, 1, 1}}, false},
        {"straddling the right edge", forward, {{5.2f, 0, 0}, {1, 1, 1}}, true},
        {"just past the top edge", forward, {{0, 5.6f, 0}, {1, 1, 1}}, false},
        {"behind the camera", forward, {{0, 0, -20}, {1, 1, 1}}, false},
        {"behind, camera turned round", back, {{0, 0, -20}, {1, 1, 1}}, true},
        {"beyond the far plane", forward, {{0, 0, 2000}, {1, 1, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HelperFunctionsUtility::IsObjectVisibleInFrustum(camera, {0, 0, -10}, c.rotation, c.box),
                  c.visible);
        // Checked after each case, including those with a negative answer, so no result may skip
        // restoring the pose.
        EXPECT_EQ(object.GetTransform().GetPosition(), Vector3(3, 4, 5));
        EXPECT_EQ(object.GetTransform().GetRotation(), Quaternion(1, 0, 0, 0));
    }
}

TEST_F(HelperFunctionsUiTest, DebuggingCubeIsAColouredBoxAtThePlaceAndScale) {
    // No App is passed in; the cube must still come out live.
    GameObject& cube = HelperFunctionsUtility::Debug_SpawnDebuggingCube({1, 2, 3}, {4, 5, 6}, Color::Red());
    EXPECT_TRUE(cube.IsLive());
    EXPECT_EQ(cube.GetTransform().GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(cube.GetTransform().GetLocalScale(), Vector3(4, 5, 6));
    auto* renderer = cube.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMesh(), Meshes::Get("box"));
    EXPECT_EQ(renderer->GetSharedMaterial()->color, Color::Red());
}

TEST_F(HelperFunctionsUiTest, LerpCameraFovDrivesTheCameraAndStopsWithIt) {
    Camera& camera = app.CreateGameObject("camera").AddComponent<Camera>();
    camera.orthographic = false;
    int calls = 0;
    // The 2.0 is a speed, not a duration: the blend advances by two per second and takes half a
    // second, or 30 frames.
    runner.StartCoroutine(HelperFunctionsUtility::IE_LerpCameraFov(camera, 60, 40, 2.0f, [&] { ++calls; }));
    Steps(15);
    // After 15 of the 30 frames the angle is halfway between 60 and 40. A frame changes it by
    // about 0.67, more than the tolerance.
    EXPECT_NEAR(camera.fieldOfView, 50, 0.5f);
    Steps(20);
    // Exact, because the last step has to set the end value itself; the callback follows once.
    EXPECT_EQ(camera.fieldOfView, 40);
    EXPECT_EQ(calls, 1);

    Camera& doomed = app.CreateGameObject("doomed").AddComponent<Camera>();
    runner.StartCoroutine(HelperFunctionsUtility::IE_LerpCameraFov(doomed, 60, 40, 2.0f, [&] { ++calls; }));
    Steps(5);
    // Removed after 5 of 30 frames. The coroutine ends early, and since the blend was not
    // completed its callback must not run, so calls stays at 1 from the first camera.
    app.Destroy(&doomed.GetGameObject());
    Steps(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(app.Coroutines().RunningCount(&runner), 0u);
}

} // namespace
