/*
 * Loads folders of JSON fixtures through an AssetDatabase and compares the components that come
 * out with the values written there. One test clones a template into the app, one builds a whole
 * scene, and one reads only the error text of a folder full of mistakes. The registries, the
 * database and the app are members, new for each test, and the engine's components must be
 * registered before the first load. Objects are inspected straight after they are built, without
 * stepping the app.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRegistry.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "tests/engine/data/TestKinds.h"

using namespace engine;

namespace {

using datatest::Fixture;

class EngineComponentsTest : public ::testing::Test {
protected:
    // The body runs once all members exist, so the registry is filled after db was given it but
    // before a test loads anything.
    EngineComponentsTest() { RegisterEngineComponents(components); }

    App app;
    AssetRegistry assets;
    ComponentRegistry components;
    // Declared after the two registries because it is built from them; members are initialised in
    // the order of declaration and destroyed in reverse.
    AssetDatabase db{assets, components};

    // Looks up a component by a path below "Canvas", such as "Panel/Bar". A missing canvas, a
    // missing child and a missing component all give null, so a test can assert on the result
    // instead of crashing in here.
    template <class T>
    T* On(const char* path) {
        GameObject* root = app.FindGameObject("Canvas");
        Transform* t = root ? root->GetTransform().Find(path) : nullptr;
        return t ? t->GetGameObject().GetComponent<T>() : nullptr;
    }
};

TEST_F(EngineComponentsTest, TemplateBuildsRenderersParticlesDecalAndAnimator) {
    auto errors = db.Load(AssetFolders::Under(Fixture("components")));
    // A fatal check: with load errors the template could be missing, and the lines below would
    // follow null pointers. The message prints the errors themselves.
    ASSERT_TRUE(errors.empty()) << ToString(errors);
    const ObjectTemplate* soldier = db.GetTemplate("soldier");
    ASSERT_NE(soldier, nullptr);
    GameObject& clone = app.Instantiate(soldier->Root());

    auto* animator = clone.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->GetController(), nullptr);
    EXPECT_TRUE(animator->HasParameter("open"));
    // No frame has run yet, so the controller must already stand in its first state right after
    // cloning.
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");

    auto* decal = clone.GetComponent<Decal>();
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->size, Vector2(1.5f, 1.5f));
    EXPECT_FLOAT_EQ(decal->color.a, 0.4f);

    auto* body = clone.GetTransform().Find("Body")->GetGameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // Compares pointers, not shapes: the name in the file must lead to the very mesh that the
    // registry hands out.
    EXPECT_EQ(body->GetMesh(), Meshes::Get("capsule"));
    EXPECT_EQ(body->GetSharedMaterial()->name, "team");
    EXPECT_EQ(body->GetSharedMaterial()->color, Color(0.2f, 0.4f, 1, 1));
    EXPECT_FLOAT_EQ(body->GetSharedMaterial()->Emission(), 0.25f);
    EXPECT_FALSE(body->castShadows);
    // Again the same object, not an equal one: cloning must not copy a material that nobody has
    // changed, or each clone would carry its own.
    EXPECT_EQ(body->GetSharedMaterial(), soldier->Root()
                                             .GetTransform()
                                             .Find("Body")
                                             ->GetGameObject()
                                             .GetComponent<MeshRenderer>()
                                             ->GetSharedMaterial())
        << "clones share the authored material";

    auto* sparks = clone.GetTransform().Find("Sparks")->GetGameObject().GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_FLOAT_EQ(sparks->duration, 0.5f);
    EXPECT_FALSE(sparks->playOnAwake);
    ASSERT_EQ(sparks->bursts.size(), 1u);
    EXPECT_EQ(sparks->bursts[0].count, 12);
    EXPECT_FLOAT_EQ(sparks->startLifetime.min, 0.2f);
    EXPECT_FLOAT_EQ(sparks->startLifetime.max, 0.4f);
    // Equal ends stand for a fixed speed: the range from 3 to 3 leaves nothing to chance, unlike
    // the lifetime of 0.2 to 0.4 above.
    EXPECT_FLOAT_EQ(sparks->startSpeed.min, 3);
    EXPECT_FLOAT_EQ(sparks->startSpeed.max, 3);
    EXPECT_EQ(sparks->startColor.min, Color(1, 0.8f, 0, 1));
    EXPECT_EQ(sparks->shape, ParticleSystem::Shape::Cone);
    EXPECT_EQ(sparks->randomSeed, 7u);
    EXPECT_EQ(sparks->sprite, SpriteRegistry::Get().Find("soft-dot"));
}

TEST_F(EngineComponentsTest, SceneBuildsCameraLightAndTheWholeCanvas) {
    auto errors = db.Load(AssetFolders::Under(Fixture("components")));
    ASSERT_TRUE(errors.empty()) << ToString(errors);
    errors = db.BuildScene("Hud", app);
    ASSERT_TRUE(errors.empty()) << ToString(errors);

    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.5f);
    EXPECT_EQ(camera->GetGameObject().GetTag(), Camera::MAIN_CAMERA_TAG);
    ASSERT_NE(DirectionalLight::Main(), nullptr);
    EXPECT_FLOAT_EQ(DirectionalLight::Main()->intensity, 0.9f);

    GameObject* canvas = app.FindGameObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 2);
    EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);

    auto* panel = On<RectTransform>("Panel");
    ASSERT_NE(panel, nullptr);
    // Read the five values together: the anchors span the parent's full width along its top edge,
    // so a size delta of 0 across means as wide as the parent, and 200 is the height. With the
    // pivot at the top middle, a position of -20 puts the panel's top 20 below the parent's.
    EXPECT_EQ(panel->GetAnchorMin(), Vector2(0, 1));
    EXPECT_EQ(panel->GetAnchorMax(), Vector2(1, 1));
    EXPECT_EQ(panel->GetPivot(), Vector2(0.5f, 1));
    EXPECT_EQ(panel->GetSizeDelta(), Vector2(0, 200));
    EXPECT_EQ(panel->GetAnchoredPosition(), Vector2(0, -20));
    EXPECT_FLOAT_EQ(On<CanvasGroup>("Panel")->alpha, 0.5f);
    EXPECT_FALSE(On<CanvasGroup>("Panel")->interactable);
    auto* row = On<HorizontalLayoutGroup>("Panel");
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->padding.left, 10);
    EXPECT_FLOAT_EQ(row->padding.top, 8);
    EXPECT_EQ(row->childAlignment, TextAlign::MiddleCenter);
    EXPECT_FALSE(row->childForceExpandWidth);

    auto* bar = On<Image>("Panel/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->sprite, SpriteRegistry::Get().Find("rounded"));
    EXPECT_EQ(bar->fillMethod, ImageFill::Method::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.6f);
    EXPECT_FLOAT_EQ(On<LayoutElement>("Panel/Bar")->preferredWidth, 300);

    auto* label = On<Text>("Panel/Label");
    ASSERT_NE(label, nullptr);
    // The placeholder must stay as written, since nothing has supplied a value for it yet.
    EXPECT_EQ(label->text, "LEVEL {0}");
    EXPECT_EQ(label->alignment, TextAlign::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget);
    EXPECT_EQ(On<ContentSizeFitter>("Panel/Label")->horizontalFit, ContentSizeFitter::FitMode::PreferredSize);

    auto* play = On<Button>("Panel/Play");
    ASSERT_NE(play, nullptr);
    // The button refers to a graphic on its own object, so the reference has to resolve to the
    // Image built beside it.
    EXPECT_EQ(play->targetGraphic.Get(), On<Image>("Panel/Play"));
    EXPECT_EQ(play->colors.pressedColor, Color(0.5f, 0.5f, 0.5f, 1));

    auto* scroll = On<ScrollRect>("List");
    ASSERT_NE(scroll, nullptr);
    // The content is a child and the viewport is the scroll view's own object; both references
    // must point into the scene just built.
    EXPECT_EQ(scroll->content.Get(), On<RectTransform>("List/Content"));
    EXPECT_EQ(scroll->viewport.Get(), On<RectTransform>("List"));
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(On<Mask>("List")->showMaskGraphic);
    EXPECT_NE(On<RectMask2D>("List/Clip"), nullptr);
    EXPECT_FLOAT_EQ(On<VerticalLayoutGroup>("List/Content")->spacing, 6);
    auto* grid = On<GridLayoutGroup>("List/Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 3);
}

TEST_F(EngineComponentsTest, BadEngineValuesAreReportedWithFileAndField) {
    auto errors = db.Load(AssetFolders::Under(Fixture("badcomponents")));
    const std::string all = ToString(errors);
    // Fragments of the joined error text: file names, field names and parts of messages. The mesh
    // entry also pins that an unknown name is answered with the list of known ones, starting at
    // "box".
    const char* expected[] = {
        "broken.json",
        "controller",
        "missing.json",
        "no sprite named \"no-such-sprite\"",
        "\"Diagonal\" is not a",
        "no mesh named \"teapot\" (one of: box",
        "field \"mesh\": missing (this field is required)",
    };
    // Only the presence of each fragment counts, so the order and number of errors may change.
    // EXPECT keeps the loop going, and one run lists everything that is absent.
    for (const char* e : expected) {
        EXPECT_NE(all.find(e), std::string::npos) << "missing \"" << e << "\" in:\n" << all;
    }
}

} // namespace
