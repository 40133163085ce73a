/*
 * Loads a scene from test data, builds it into an App and checks that the toolkit components
 * change their neighbours without help from test code. Component types go into the registry first,
 * then the database loads the assets and builds the scene, and a single step lets the components
 * start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRegistry.h"
#include "engine/platform/EngineComponents.h"
#include "engine/platform/Screen.h"
#include "toolkit/Helpers/UI/UIScaleCanvasScalerByScreenSize.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/UI/UiScaleItemByScreenSize.h"
#include "toolkit/Utility/Misc/CountdownTimer.h"

using namespace engine;

namespace {

TEST(ToolkitComponentsTest, AuthoredScalersAndTimerApplyThemselvesInABuiltScene) {
    Screen::SetSize(540, 960); // aspect 0.5625
    App app;
    AssetRegistry assets;
    ComponentRegistry components;
    RegisterEngineComponents(components);
    QuillPackage::RegisterToolkitComponents(components);
    AssetDatabase db{assets, components};
    // Built from LF_SOURCE_DIR, so the test does not depend on the working directory.
    auto errors = db.Load(AssetFolders::Under(std::string(LF_SOURCE_DIR) + "/tests/data/toolkit/components"));
    ASSERT_TRUE(errors.empty()) << ToString(errors);
    errors = db.BuildScene("Scaled", app);
    ASSERT_TRUE(errors.empty()) << ToString(errors);
    // Needed because the item scaler applies its values when it starts, not while the scene is
    // built.
    app.Step();

    GameObject* canvas = app.FindGameObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasScaler>()->scaleFactor, 0.8f);
    Transform* item = canvas->GetTransform().Find("Item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetLocalScale(), Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(item->GetGameObject().GetComponent<RectTransform>()->GetAnchoredPosition(), Vector2(5, 6));
    EXPECT_FLOAT_EQ(item->GetGameObject().GetComponent<HorizontalLayoutGroup>()->padding.top, 14);
    auto* timer = canvas->GetComponent<QuillPackage::Utility::Misc::CountdownTimer>();
    ASSERT_NE(timer, nullptr);
    // The authored timer is present but stays idle after the step.
    EXPECT_FALSE(timer->timerRunning);
    // The screen size is static and outlives this App, so the defaults are put back for later
    // tests.
    Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
}

} // namespace
