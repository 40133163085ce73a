// What the battle and its effects assume of the shipped unit templates: every visual part under
// "Body", the hit collider on the unit layer, the walking and hit states, a ragdoll whose bones
// sleep while the unit lives and fall when it dies, aim and muzzle points, a blob shadow, and
// team colours that differ in hue and brightness.

#include <string>

#include "battle/BattleLayers.h"
#include "battle/effects/UnitHealthBar.h"
#include "battle/units/UnitBase.h"
#include "battle/units/UnitPresentationHandlers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

// These names, joined with a side, make the template keys: sniper and enemy give
// unit_sniper_enemy. A kind missing here goes unchecked by the test that loops over them.
const char* const KINDS[] = {"rifleman", "shield", "drone", "grenadier", "rocketman", "sniper"};

class UnitTemplatesTest : public GameTestFixture {
protected:
    // Builds the key, looks it up in the shipped database and instantiates the template's root, so
    // a test works on a clone and not on the template. The checks are EXPECT because the ASSERT
    // macros need a function that returns void.
    NormalUnit& Clone(const std::string& kind, const std::string& team) {
        const engine::ObjectTemplate* t = Shipped().Database().GetTemplate("unit_" + kind + "_" + team);
        EXPECT_NE(t, nullptr) << kind << " " << team;
        engine::GameObject& clone = app->Instantiate(t->Root());
        NormalUnit* unit = clone.GetComponent<NormalUnit>();
        EXPECT_NE(unit, nullptr);
        return *unit;
    }
    // Weighted brightness, in which green counts most and blue least. The weights add up to 1, so
    // white gives 1, while pure blue gives 0.11 and pure red 0.3.
    static float Luma(const engine::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
};

TEST_F(UnitTemplatesTest, EveryKindAndSideHasTheBodyTheBattleAndItsEffectsExpect) {
    for (const char* kind : KINDS) {
        engine::Color colours[2];
        int side = 0;
        // The player side comes first, and the colour checks after this loop depend on it: index 0
        // is the player's colour and index 1 the enemy's.
        for (const char* team : {"player", "enemy"}) {
            SCOPED_TRACE(std::string(kind) + " " + team);
            NormalUnit& unit = Clone(kind, team);
            engine::GameObject& root = unit.GetGameObject();
            engine::Transform* body = root.GetTransform().Find("Body");
            ASSERT_NE(body, nullptr);

            ASSERT_NE(unit.mainCollider.Get(), nullptr);
            // The collider must sit on the root itself, so that the layer checked next is the
            // collider's own.
            EXPECT_EQ(&unit.mainCollider->GetGameObject(), &root);
            EXPECT_EQ(root.GetLayer(), BattleLayers::UNIT);
            ASSERT_NE(unit.unitNavMeshAgent.Get(), nullptr);

            ASSERT_NE(unit.renderer.Get(), nullptr);
            EXPECT_TRUE(unit.renderer->GetTransform().IsChildOf(*body));
            // Every visible part rides the body, except the health bar, which stays upright over it.
            engine::Transform* bar = root.GetTransform().Find("HealthBar");
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(unit.healthBar.Get(), bar->GetGameObject().GetComponent<UnitHealthBar>());
            for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
                EXPECT_TRUE(r->GetTransform().IsChildOf(*body) || r->GetTransform().IsChildOf(*bar))
                    << r->GetGameObject().GetName();
            }
            ASSERT_NE(unit.unitChestView.Get(), nullptr);
            ASSERT_NE(unit.shootSpawnPoint.Get(), nullptr);
            EXPECT_TRUE(unit.unitChestView->IsChildOf(*body));
            EXPECT_GT(unit.unitChestView->GetPosition().y, 0.8f) << "others aim above the feet";
            ASSERT_FALSE(unit.weaponsView.empty());
            EXPECT_TRUE(unit.shootSpawnPoint->IsChildOf(unit.weaponsView[0]->GetTransform()))
                << "the muzzle belongs to the weapon";
            EXPECT_NE(unit.deathRagdollMaterial, nullptr);
            EXPECT_NE(root.GetComponent<engine::Decal>(), nullptr);

            ASSERT_NE(unit.animator.Get(), nullptr);
            const auto& controller = unit.animator->GetController();
            ASSERT_NE(controller, nullptr);
            // FindState gives an index, and 0 or more means found. The keys are the animation
            // handler's own constants, so a state renamed in a controller alone fails here.
            EXPECT_GE(controller->layers[0].FindState(AnimationUnitHandler::MOVING_ANIMATION_STATE_KEY), 0);
            EXPECT_GE(controller->layers[0].FindState(AnimationUnitHandler::HITTING_ANIMATION_STATE_KEY), 0);

            ASSERT_NE(unit.ragdollHandler.Get(), nullptr);
            RagdollUnitHandler* ragdoll = unit.ragdollHandler.Get();
            EXPECT_GE(ragdoll->bones.size(), std::string(kind) == "drone" ? 1u : 3u);
            for (const auto& bone : ragdoll->bones) {
                EXPECT_TRUE(bone->GetTransform().IsChildOf(*body));
                EXPECT_EQ(bone->GetGameObject().GetLayer(), BattleLayers::RAGDOLL);
                // A bone may have no joint. Where there is one, its connected body must lie under
                // this clone's root; a link left pointing into the template would tie the bones to
                // the wrong body.
                if (auto* joint = bone->GetGameObject().GetComponent<engine::Joint>()) {
                    ASSERT_NE(joint->connectedBody.Get(), nullptr);
                    EXPECT_TRUE(joint->connectedBody->GetTransform().IsChildOf(root.GetTransform()))
                        << "a clone's joints hold its own bones";
                }
            }
            colours[side++] = unit.renderer->GetSharedMaterial()->color;
        }
        SCOPED_TRACE(kind);
        EXPECT_GT(colours[0].b, colours[0].r) << "the player is blue";
        EXPECT_GT(colours[1].r, colours[1].b) << "the enemy is red";
        // The difference is signed, so the player's colour has to be the brighter one. Blue (0.2,
        // 0.5, 1.0) gives 0.465 and red (0.9, 0.2, 0.2) gives 0.41, a gap of 0.055, so that pair
        // would fail even though the hues are right.
        EXPECT_GT(Luma(colours[0]) - Luma(colours[1]), 0.1f) << "and they differ in brightness";
    }
}

TEST_F(UnitTemplatesTest, TheRagdollSleepsWhileTheUnitLivesAndFallsWhenItIsSwitchedOn) {
    engine::GameObject& ground = app->CreateGameObject("Ground");
    ground.SetLayer(BattleLayers::GROUND);
    ground.AddComponent<engine::GroundCollider>();
    NormalUnit& unit = Clone("rifleman", "enemy");
    app->Step();
    engine::Transform* head = unit.GetTransform().Find("Body/Pelvis/Torso/Head");
    ASSERT_NE(head, nullptr);
    // The height is taken after a first frame and serves both halves of the test: no change while
    // the unit lives, a clear drop once the ragdoll is on.
    float standing = head->GetPosition().y;
    for (int i = 0; i < 60; ++i) {
        app->Step();
    }
    EXPECT_FLOAT_EQ(head->GetPosition().y, standing) << "a living body keeps its pose";

    // Both switches are thrown by hand and the unit takes no hit, so the test depends on the
    // ragdoll alone and not on the death handling.
    unit.mainCollider->SetEnabled(false);
    unit.ragdollHandler->SetRagdollActive(true);
    for (int i = 0; i < 120; ++i) {
        app->Step();
    }
    EXPECT_LT(head->GetPosition().y, standing - 0.8f) << "the body fell";
    EXPECT_GT(head->GetPosition().y, 0.0f) << "onto the ground, not through it";
}

} // namespace
} // namespace lanefront::testing
