/*
 * Builds a small shooting range on top of the battle fixture. SetUp makes the effect and
 * projectile templates, hands them to the shot data and lays the ground. A test may then adjust
 * bullet, rocket or grenade, which point into the templates, and goes on to SpawnBody, Fire and
 * RunUntilNoProjectile before it reads Lost. The templates list owns the templates, and everything
 * else holds plain pointers to them.
 */
#pragma once
// The battle fixture with bodies the physics can find: units get a capsule on the unit layer, a
// chest point and a muzzle in front of the chest toward the other side; a ground on its own
// layer; the visual effects manager with one hit-particle template per projectile kind; and
// bullet, rocket and grenade templates fired through the real shot actions.

#include <cmath>
#include <memory>
#include <vector>

#include "battle/effects/GameplayVFXManager.h"
#include "battle/effects/ProjectileHitParticle.h"
#include "battle/projectiles/RocketProjectile.h"
#include "battle/projectiles/SimpleGrenadeProjectile.h"
#include "battle/projectiles/SimpleProjectile.h"
#include "battle/units/UnitsActionManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "tests/battle/BattleTestFixture.h"

namespace lanefront::testing {

using PiercingCards = FakeCardEffects;

// One component that is infinite or not a number makes the whole vector fail.
inline bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class ProjectileTestFixture : public BattleTestFixture {
protected:
    // Two different layers let the masks tell targets from ground: a bullet looks only for units,
    // while rockets and grenades are given both.
    static constexpr int UNIT_LAYER = 8;
    static constexpr int GROUND_LAYER = 10;
    static constexpr float MUZZLE_AHEAD = 0.6f; // outside the shooter's own capsule

    void SetUp() override {
        // Has to run first, since battle and app are used from the next line on.
        BattleTestFixture::SetUp();
        vfx = &battle->GetGameObject().AddComponent<GameplayVFXManager>();
        battle->gameplayVFXManager = vfx;
        for (ProjectileHitType type : {ProjectileHitType::Rifle, ProjectileHitType::Grenade,
                                       ProjectileHitType::Rocket, ProjectileHitType::Airplane}) {
            auto t = std::make_unique<engine::ObjectTemplate>("hit");
            // The hitType is how the manager's instances are told apart later, so each kind gets a
            // template of its own.
            t->Root().AddComponent<ProjectileHitParticle>().hitType = type;
            auto& particle = t->Root().AddComponent<engine::ParticleSystem>();
            particle.playOnAwake = false;
            particle.duration = 0.2f;
            particle.bursts = {{0, 4}};
            particle.startLifetime = {0.1f, 0.2f};
            // The plain pointer is taken before the move, because t is empty afterwards. The
            // template itself stays at the same address.
            vfx->particleHitTemplates.push_back(t.get());
            templates.push_back(std::move(t));
        }

        bullet = &MakeProjectileTemplate<SimpleProjectile>("bullet");
        bullet->HitType = ProjectileHitType::Rifle;
        // 20 a second for 2 s would carry a bullet 40 far. For a shooter of range 12 the distance
        // limit of range plus 7, so 19, comes first.
        bullet->projectileSpeed = 20;
        bullet->delayToDestroy = 2;
        // Together with the capsule radius of 0.4 this makes a hit happen about 0.7 before the
        // unit's centre. The tests work out their positions from it.
        bullet->minDistanceToHitEnemy = 0.3f;
        bullet->targetLayer = engine::Layers::MaskOf(UNIT_LAYER);

        rocket = &MakeProjectileTemplate<RocketProjectile>("rocket");
        rocket->HitType = ProjectileHitType::Rocket;
        rocket->projectileSpeed = 12;
        rocket->delayToDestroy = 3;
        rocket->minDistanceToHitEnemy = 0.3f;
        // Tests place units around this radius, so a change here also changes who is expected to
        // be hurt.
        rocket->explosionRadius = 2;
        rocket->targetLayer = engine::Layers::MaskOf(UNIT_LAYER);
        rocket->groundLayer = engine::Layers::MaskOf(GROUND_LAYER);

        grenade = &MakeProjectileTemplate<SimpleGrenadeProjectile>("grenade");
        grenade->HitType = ProjectileHitType::Grenade;
        grenade->throwAngle = 45;
        grenade->explosionRadius = 2;
        grenade->targetLayer = engine::Layers::MaskOf(UNIT_LAYER);
        grenade->groundLayer = engine::Layers::MaskOf(GROUND_LAYER);

        // Must follow the three calls above, which set these pointers; until then they are null.
        shotBullet.projectile = bulletTemplate;
        shotRocket.projectile = rocketTemplate;
        throwGrenade.projectile = grenadeTemplate;

        auto& ground = app->CreateGameObject("Ground");
        ground.SetLayer(GROUND_LAYER);
        ground.AddComponent<engine::GroundCollider>();
    }

    template <class T>
    T& MakeProjectileTemplate(const char* name) {
        auto t = std::make_unique<engine::ObjectTemplate>(name);
        T& projectile = t->Root().AddComponent<T>();
        // The comparison is by exact type, so a rocket does not end up as the bullet although it
        // derives from it. Any type other than these two lands in the grenade branch.
        if constexpr (std::is_same_v<T, SimpleProjectile>) {
            bulletTemplate = t.get();
        } else if constexpr (std::is_same_v<T, RocketProjectile>) {
            rocketTemplate = t.get();
        } else {
            grenadeTemplate = t.get();
        }
        templates.push_back(std::move(t));
        // The reference stays good after the move, because moving the unique_ptr passes on
        // ownership and leaves the object where it is.
        return projectile;
    }

    // A unit that never attacks by itself (no attack speed), so only the test's shots land.
    const UnitInfo& Target(UnitClass kind = UnitClass::Shield, float range = 1, float health = 100,
                           UnitType type = UnitType::GROUND) {
        // The 10 is the damage of one hit, which the tests expect as lost health; the 0 is the
        // attack speed.
        return Kind(kind, type, range, 10, 0, health);
    }

    UnitBase& SpawnBody(const UnitInfo& info, TeamsType team, engine::Vector3 at) {
        UnitBase& unit = Spawn(info, team, at);
        engine::GameObject& go = unit.GetGameObject();
        go.SetLayer(UNIT_LAYER);
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 2;
        // Height 2 around a centre at 1 puts the feet at the unit's own position and the top at 2.
        capsule.center = {0, 1, 0};
        unit.mainCollider = &capsule;
        auto& chest = app->CreateGameObject("Chest");
        chest.GetTransform().SetParent(&go.GetTransform(), false);
        chest.GetTransform().SetLocalPosition({0, 1, 0});
        // The muzzle hangs on the chest and the chest on the unit, so turning the unit swings the
        // muzzle round, and moving a chest takes its muzzle along.
        auto& muzzle = app->CreateGameObject("Muzzle");
        muzzle.GetTransform().SetParent(&chest.GetTransform(), false);
        muzzle.GetTransform().SetLocalPosition({0, 0, MUZZLE_AHEAD});
        unit.unitChestView = &chest.GetTransform();
        unit.shootSpawnPoint = &muzzle.GetTransform();
        return unit;
    }

    // Turns to the target first, as an attack does.
    void Fire(UnitBase& owner, HittableObject& target, const UnitActionDataBase& data) {
        // The order matters: the shot starts at the muzzle, which points at the target only after
        // the turn.
        owner.LookAt(target.GetTransform());
        battle->UnitsActionManager()->StartAction(&owner, &target, &data);
    }

    // Steps until no projectile is left (or the frame budget runs out); false on running out.
    bool RunUntilNoProjectile(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            // Checked before each step, so with nothing in flight it returns true without running
            // a frame.
            if (app->FindObjectsOfType<ProjectileBase>().empty()) {
                return true;
            }
            app->Step();
        }
        return false;
    }

    float Lost(const UnitBase& unit) const {
        // Measured from the maximum, so it equals the damage taken as long as the unit began at
        // full health.
        return unit.CurrentStats.MaxHealth - unit.CurrentStats.CurrentHealth;
    }

    GameplayVFXManager* vfx = nullptr;
    SimpleProjectile* bullet = nullptr;
    RocketProjectile* rocket = nullptr;
    SimpleGrenadeProjectile* grenade = nullptr;
    const engine::ObjectTemplate* bulletTemplate = nullptr;
    const engine::ObjectTemplate* rocketTemplate = nullptr;
    const engine::ObjectTemplate* grenadeTemplate = nullptr;
    // Held by value in the fixture because Fire passes their address on to the action, so they
    // have to outlive the shot.
    ShotProjectileUnitActionData shotBullet;
    ShotProjectileUnitActionData shotRocket;
    ShotGrenadeProjectileUnitActionData throwGrenade;
    PiercingCards cards;
};

} // namespace lanefront::testing
