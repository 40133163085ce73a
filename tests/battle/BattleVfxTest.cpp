/*
 * Checks what a player sees of a fight: hit flashes, health bars, pooled particles, hit animations
 * and falling ragdolls. SetUp adds the visual parts to the inherited unit templates before a
 * battle starts, so units spawned from them carry those parts. The tests then strike units or
 * bases directly, step a counted number of frames at 60 per second and read materials, sprites,
 * bars or bones. Changes made inside the blow itself are read before any step, while timed ones
 * are read on both sides of their end.
 */
#include <gtest/gtest.h>

#include "battle/effects/TeamBaseHealthBar.h"
#include "battle/effects/UnitHealthBar.h"
#include "battle/units/CombatManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "tests/battle/ProjectileTestFixture.h"

namespace lanefront::testing {
namespace {

// The hit state lasts 0.5 s and does not loop, so it ends before the next attack and stays on its
// last frame. The animation test needs that gap to see IsAnimatingHit go false and then true
// again.
std::shared_ptr<const engine::AnimatorController> UnitController() {
    return engine::ParseAnimatorController(R"({
        "parameters": [{"name": "isMoving", "type": "bool"}, {"name": "isHitting", "type": "bool"},
                       {"name": "moveSpeed", "type": "float", "default": 1}],
        "layers": [{"name": "Base", "states": [
            {"name": "idle", "length": 1},
            {"name": "walking", "length": 0.8, "speedParameter": "moveSpeed"},
            {"name": "hit", "length": 0.5, "loop": false}],
          "transitions": [
            {"from": "any", "to": "hit", "conditions": [{"parameter": "isHitting"}]},
            {"from": "any", "to": "walking", "conditions": [{"parameter": "isMoving"}]}]}]})");
}

// Unit templates with a body renderer, a health bar (hidden container) and one ragdoll bone.
class BattleVfxTest : public ProjectileTestFixture {
protected:
    void SetUp() override {
        ProjectileTestFixture::SetUp();
        // Two separate objects with equal content: the tests compare the pointers, so being
        // distinct is what matters.
        baseMaterial = std::make_shared<engine::Material>();
        hitMaterial = std::make_shared<engine::Material>();
        vfx->hitUnitMaterial = hitMaterial;
        for (const auto& t : templates) {
            // Templates without a NormalUnit at their root are not bodies and are left as they
            // are.
            auto* unit = t->Root().GetComponent<NormalUnit>();
            if (!unit) {
                continue;
            }
            unit->renderer =
                &t->Root().AddComponent<engine::MeshRenderer>(engine::Meshes::Get("capsule"), baseMaterial);
            engine::GameObject& barObject = t->CreateChild(t->Root(), "Bar");
            auto& bar = barObject.AddComponent<UnitHealthBar>();
            bar.barContainer = &t->CreateChild(barObject, "Container");
            unit->healthBar = &bar;
            // The bone starts one unit above the root, which leaves it room to fall. It is not
            // registered with the ragdoll handler here; the death test expects the handler to hold
            // exactly this one.
            engine::GameObject& bone = t->CreateChild(t->Root(), "Bone");
            bone.GetTransform().SetLocalPosition({0, 1, 0});
            bone.AddComponent<engine::Rigidbody>();
            bone.AddComponent<engine::SphereCollider>().radius = 0.2f;
            // Keeping the animator to one class lets a test set an animated body against one
            // without, with all other parts equal.
            if (IsRifleman(*t)) {
                unit->animator = &t->Root().AddComponent<engine::Animator>(UnitController());
            }
        }
        auto spawnTemplate = std::make_unique<engine::ObjectTemplate>("spawn");
        auto& spawnParticle = spawnTemplate->Root().AddComponent<engine::ParticleSystem>();
        // With playOnAwake off, a particle that is seen playing was started by the effect code and
        // not by its own creation.
        spawnParticle.playOnAwake = false;
        spawnParticle.bursts = {{0, 3}};
        vfx->spawnUnitParticle = spawnTemplate.get();
        auto blockTemplate = std::make_unique<engine::ObjectTemplate>("block");
        blockTemplate->Root().AddComponent<engine::ParticleSystem>().playOnAwake = false;
        // The tilt gives the template a rotation of its own, so a test can tell whether placing
        // the particle keeps it.
        blockTemplate->Root().GetTransform().SetEulerAngles({30, 0, 0});
        vfx->blockHitParticle = blockTemplate.get();
        // Added after the loop over templates has ended, because growing the vector inside it
        // would invalidate the loop's iterators. The addresses given to vfx survive the move.
        templates.push_back(std::move(spawnTemplate));
        templates.push_back(std::move(blockTemplate));
    }

    // Riflemen carry an animator; the other kinds none.
    bool IsRifleman(const engine::ObjectTemplate& t) const {
        // Matches by address, since the class is stored in the catalog entry and not in the
        // template. A template that is not listed counts as no rifleman.
        for (const auto& info : templatesData.unitTemplatesInfo) {
            if (info.unitBase == &t) {
                return info.unitClass == UnitClass::Rifleman;
            }
        }
        return false;
    }

    // Rounds to the nearest frame: 0.08 s is 4.8 frames and runs 5, 0.04 s is 2.4 and runs 2.
    // Truncating would run 4 in the first case and shift the timings the tests rely on.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(std::lround(seconds * 60))); }

    std::shared_ptr<engine::Material> baseMaterial;
    std::shared_ptr<engine::Material> hitMaterial;
};

// The blows are 3 frames apart. The checks fall 8 frames after the first blow, when a flash timed
// from it would be over, and 7 frames after the second, when the restarted flash has to be over. A
// flash therefore lasts more than 5 frames and at most 7.
TEST_F(BattleVfxTest, AUnitHurtTwiceWithinTheFlashKeepsTheHitMaterialUntilAFlashAfterTheSecondBlow) {
    StartBattle();
    UnitBase& unit = SpawnBody(Target(), TeamsType::Player, {0, 0, 0});
    engine::MeshRenderer& body = *unit.Renderer();
    EXPECT_EQ(body.GetSharedMaterial(), baseMaterial);
    unit.GetHit(TeamsType::Enemy, 5);
    EXPECT_EQ(body.GetSharedMaterial(), hitMaterial);
    StepSeconds(0.05f);
    unit.GetHit(TeamsType::Enemy, 5);
    StepSeconds(0.08f); // 0.13 s after the first blow
    EXPECT_EQ(body.GetSharedMaterial(), hitMaterial);
    StepSeconds(0.04f); // 0.12 s after the second
    EXPECT_EQ(body.GetSharedMaterial(), baseMaterial);
}

TEST_F(BattleVfxTest, AUnitsBarIsHiddenUntilItIsFirstHurtAndFacesTheCamera) {
    app->SetHeadless(false); // bars turn only where they are drawn
    auto& cameraObject = app->CreateGameObject("Camera");
    cameraObject.AddComponent<engine::Camera>();
    // Turned on two axes, so a bar that kept its default direction, or copied just one angle,
    // would fail the check below.
    cameraObject.GetTransform().SetEulerAngles({40, 30, 0});
    StartBattle();
    UnitBase& unit = SpawnBody(Target(), TeamsType::Player, {0, 0, 0});
    StepFrames(2);
    UnitHealthBar& bar = *unit.healthBar;
    EXPECT_FALSE(bar.IsShown());
    EXPECT_FLOAT_EQ(bar.Fill(), 1);
    unit.GetHit(TeamsType::Enemy, 25);
    // The fill could be read at once, but the bar needs a frame to turn to the camera.
    StepFrames(1);
    EXPECT_TRUE(bar.IsShown());
    // A loss of 25 leaves three quarters, so this target starts with 100 health.
    EXPECT_FLOAT_EQ(bar.Fill(), 0.75f);
    engine::Vector3 facing = bar.GetTransform().Forward();
    EXPECT_NEAR(glm::distance(facing, cameraObject.GetTransform().Forward()), 0, 1e-4f);
    // Hurt on the frame it spawns, before its bar has started: the bar stays shown.
    UnitBase& early = SpawnBody(Target(), TeamsType::Player, {0, 0, 4});
    early.GetHit(TeamsType::Enemy, 10);
    StepFrames(2);
    EXPECT_TRUE(early.healthBar->IsShown());
}

TEST_F(BattleVfxTest, TheBaseBarRoundsUpFlashesAndPunchesAlsoWhilePaused) {
    // Has to precede StartBattle, after which the text already reads 150/150.
    level.playerBaseMaxHealth = 150;
    engine::Sprite normal("normal", 4, 4);
    engine::Sprite flash("flash", 4, 4);
    auto& barObject = app->CreateGameObject("BaseBar");
    auto& fill = barObject.AddComponent<engine::Image>();
    fill.sprite = &normal;
    auto& text = barObject.AddComponent<engine::Text>();
    auto& bar = barObject.AddComponent<TeamBaseHealthBar>();
    bar.fillInImage = &fill;
    bar.hpQuantityText = &text;
    bar.flashSprite = &flash;
    bar.barTransform = &barObject.GetTransform();
    playerBase->healthBar = &bar;
    StartBattle();
    EXPECT_EQ(text.text, "150/150");
    // Game time stands still from here on, so the flash and the punch can end just by real time.
    app->SetTimeScale(0);
    playerBase->GetHit(TeamsType::Enemy, 50.8f);
    // 150 - 50.8 leaves 99.2, which the text rounds up to 100 while the fill keeps the exact
    // share, 99.2 / 150 or about 0.661.
    EXPECT_EQ(text.text, "100/150");
    EXPECT_NEAR(fill.fillAmount, 99.2f / 150, 1e-5f);
    EXPECT_EQ(fill.sprite, &flash);
    StepFrames(2);
    // Two frames in, the punch has to be under way; the exact scale is left open.
    EXPECT_NE(barObject.GetTransform().GetLocalScale(), engine::Vector3(1, 1, 1));
    StepFrames(5); // 0.117 s of real time, none of game time
    EXPECT_EQ(fill.sprite, &normal);
    // Compared exactly, so the punch has to restore the scale and not merely come close to it.
    EXPECT_EQ(barObject.GetTransform().GetLocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(BattleVfxTest, HitParticlesOfOneKindComeFromAPoolThatReusesFinishedOnes) {
    StartBattle();
    // The second rifle hit comes while the first still plays, so it needs an instance of its own.
    // NONE makes no particle and no pool.
    vfx->ShowHitParticle({1, 0, 0}, ProjectileHitType::Rifle);
    vfx->ShowHitParticle({2, 0, 0}, ProjectileHitType::Rifle);
    vfx->ShowHitParticle({3, 0, 0}, ProjectileHitType::NONE);
    // The reference is kept for the whole test, so the sizes read later are those of the live pool
    // and not of a copy.
    const ParticlePool& pool = *vfx->HitParticles()->Instances(ProjectileHitType::Rifle);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_NE(pool[0].Get(), pool[1].Get());
    EXPECT_EQ(vfx->HitParticles()->Instances(ProjectileHitType::NONE), nullptr);
    // Long enough for both particles to finish, which is what makes them free for reuse.
    StepSeconds(0.6f);
    EXPECT_FALSE(pool[0]->IsAlive());
    EXPECT_FALSE(pool[1]->IsAlive());
    vfx->ShowHitParticle({5, 0, 0}, ProjectileHitType::Rifle);
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_TRUE(pool[0]->IsAlive());
    // The first free instance is taken and moved to the new hit, while the second stays finished
    // and the pool does not grow.
    EXPECT_EQ(pool[0]->GetTransform().GetPosition(), engine::Vector3(5, 0, 0));
    EXPECT_FALSE(pool[1]->IsAlive());
    // Another kind has its own pool, from its own template.
    vfx->ShowHitParticle({5, 0, 0}, ProjectileHitType::Grenade);
    ASSERT_NE(vfx->HitParticles()->Instances(ProjectileHitType::Grenade), nullptr);
    EXPECT_EQ(pool.size(), 2u);
}

TEST_F(BattleVfxTest, SpawnsAndBlockedBlowsShowTheirParticles) {
    StartBattle();
    // Both filters stay at none and the blow is blocked all the same, so none here acts as no
    // restriction.
    cards.block = {{UnitClass::NONE, UnitRangeClass::None, 100}};
    cards.Sync();
    // Sync clears before it adds, so the second call replaces the block effect instead of stacking
    // another one.
    cards.Sync();
    UnitBase& unit = SpawnBody(Target(), TeamsType::Player, {2, 0, 1});
    EXPECT_EQ(vfx->SpawnUnitParticleInstances().size(), 1u);
    // Turned after the spawn, so the block particle has to read the unit's direction when the blow
    // lands.
    unit.GetTransform().SetEulerAngles({0, 70, 0});
    // Strikes through the combat manager without an attacking unit, so no targeting or timing can
    // affect the outcome.
    battle->CombatManager()->HitOpponent(UnitClass::Rifleman, TeamsType::Enemy, UnitRangeClass::Ranged, 10,
                                         &unit);
    EXPECT_FLOAT_EQ(Lost(unit), 0);
    ASSERT_EQ(vfx->BlockParticleInstances().size(), 1u);
    engine::Transform& particle = vfx->BlockParticleInstances()[0]->GetTransform();
    EXPECT_EQ(particle.GetPosition(), engine::Vector3(2, 0, 1));
    // The turn about y comes from the unit and the tilt about x from the template, so the two
    // rotations are combined and neither replaces the other.
    EXPECT_NEAR(particle.GetEulerAngles().y, 70, 1e-3f);
    EXPECT_NEAR(particle.GetEulerAngles().x, 30, 1e-3f); // its own tilt is kept
}

TEST_F(BattleVfxTest, TheAnimationNeverChangesAFightAndEveryAttackReplaysTheHit) {
    // Two duels side by side, one with animated bodies and one without: the same blows land.
    StartBattle();
    // Both kinds share all their numbers and differ in class alone, which decides whether the body
    // has an animator. The pairs stand 20 apart, far beyond the search range of 4.5, and the
    // opponents 1 apart, within the hit range of 1.5.
    const UnitInfo& plain = Kind(UnitClass::Shield, UnitType::GROUND, 1.5f, 10, 1, 100);
    const UnitInfo& animated = Kind(UnitClass::Rifleman, UnitType::GROUND, 1.5f, 10, 1, 100);
    UnitBase& plainA = SpawnBody(plain, TeamsType::Player, {0, 0, -10});
    UnitBase& plainB = SpawnBody(plain, TeamsType::Enemy, {1, 0, -10});
    UnitBase& animA = SpawnBody(animated, TeamsType::Player, {0, 0, 10});
    UnitBase& animB = SpawnBody(animated, TeamsType::Enemy, {1, 0, 10});
    ASSERT_NE(animA.animator.Get(), nullptr);
    EXPECT_EQ(plainA.animator.Get(), nullptr);
    engine::Animator& animator = *animA.animator;
    StepFrames(2);
    EXPECT_TRUE(animA.AnimationUnitHandler()->IsAnimatingHit());
    EXPECT_FALSE(plainA.AnimationUnitHandler()->IsAnimatingHit());
    // 2 + 36 frames make about 0.63 s, past the 0.5 s clip: the state is still hit, but it no
    // longer counts as animating.
    StepSeconds(0.6f);
    EXPECT_EQ(animator.GetCurrentStateName(), "hit");
    EXPECT_FALSE(animA.AnimationUnitHandler()->IsAnimatingHit()); // played to its end
    StepSeconds(0.5f);                                            // the next attack has started
    EXPECT_TRUE(animA.AnimationUnitHandler()->IsAnimatingHit());
    StepSeconds(3);
    // Guards the comparisons below, which would also hold if no blow had landed at all.
    EXPECT_GT(Lost(plainA), 0);
    EXPECT_FLOAT_EQ(Lost(plainA), Lost(animA));
    EXPECT_FLOAT_EQ(Lost(plainB), Lost(animB));
    // Called by hand, and the state is read without a step, so the animator has to switch to
    // walking at once.
    animA.AnimationUnitHandler()->SetMovingAnimation();
    EXPECT_TRUE(animator.GetBool("isMoving"));
    EXPECT_FALSE(animator.GetBool("isHitting"));
    EXPECT_EQ(animator.GetCurrentStateName(), "walking");
}

// The first blow leaves the unit alive with its flash and bar showing, so the fatal second one has
// something to end. All the changes are checked before a frame runs, so they have to happen within
// GetHit.
TEST_F(BattleVfxTest, DeathEndsTheFlashHidesTheBarStopsTheAnimatorAndDropsTheRagdoll) {
    StartBattle();
    UnitBase& unit = SpawnBody(Target(UnitClass::Rifleman, 1, 20), TeamsType::Player, {0, 0, 0});
    RagdollUnitHandler& ragdoll = *unit.RagdollHandler();
    ASSERT_EQ(ragdoll.bones.size(), 1u);
    // While the unit lives its bones follow the body and their colliders are off; death reverses
    // both.
    EXPECT_TRUE(ragdoll.bones[0]->IsKinematic());
    EXPECT_FALSE(ragdoll.colliders[0]->IsEnabled());
    unit.GetHit(TeamsType::Enemy, 5);
    EXPECT_TRUE(unit.healthBar->IsShown());
    unit.GetHit(TeamsType::Enemy, 50);
    EXPECT_EQ(unit.Renderer()->GetSharedMaterial(), baseMaterial);
    EXPECT_FALSE(unit.healthBar->IsShown());
    EXPECT_FALSE(unit.animator->IsEnabled());
    EXPECT_FALSE(ragdoll.bones[0]->IsKinematic());
    EXPECT_TRUE(ragdoll.colliders[0]->IsEnabled());
    // Read after death but before any step, so the drop over the next 18 frames is due to physics
    // alone.
    float startY = ragdoll.bones[0]->GetTransform().GetPosition().y;
    StepSeconds(0.3f);
    EXPECT_LT(ragdoll.bones[0]->GetTransform().GetPosition().y, startY); // it falls
}

} // namespace
} // namespace lanefront::testing
