/*
 * Checks how bullets, rockets and grenades fly, hit and end, and the launch arithmetic behind
 * throws. A typical battle test starts the battle, places units that do not attack, fires one
 * through the real shot action, steps frames until the projectile is gone and reads the damage as
 * lost health. One hit costs 10, so 10 means a single hit, 20 would mean a double one and 0 a
 * miss. Changes to the projectile templates come before the shot that uses them. The arithmetic
 * tests call the helpers directly, and the last test lets armed units fight by themselves until a
 * base falls.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/projectiles/ProjectileHelperCalculations.h"
#include "battle/projectiles/ThrowProjectileHelper.h"
#include "tests/battle/ProjectileTestFixture.h"

namespace lanefront::testing {
namespace {

class ProjectileTest : public ProjectileTestFixture {};

struct PierceCase {
    const char* name;
    TeamsType shooterTeam;
    UnitClass shooterClass;
    // Each entry gives a class and the number of extra targets it lets a bullet pass through.
    // UnitClass::NONE applies without naming the shooter's class.
    std::vector<ProjectilePenetrationEffectValues> cards;
    int inLine;       // opposing units standing one behind the other in the bullet's path
    int expectedHits; // the first ones are hit, once each
};

TEST_F(ProjectileTest, BulletPiercesAsManyAsItsClassCardsAllowAndHitsEachObjectOnce) {
    // Expected hits are one plus the matching penetration, limited by the units in line. In the
    // third case only the Rifleman entry matches, so 1 + 1 = 2 of 4 units are hit. In the last, 1
    // + 9 = 10 is cut to the 2 units there.
    const std::vector<PierceCase> cases = {
        {"no card: spent on the first hit", TeamsType::Player, UnitClass::Rifleman, {}, 3, 1},
        {"penetration 2: three hits, spent on the third",
         TeamsType::Player,
         UnitClass::Rifleman,
         {{UnitClass::NONE, 2}},
         4,
         3},
        {"cards of two kinds add for the one that matches",
         TeamsType::Player,
         UnitClass::Rifleman,
         {{UnitClass::Rifleman, 1}, {UnitClass::Shield, 5}},
         4,
         2},
        {"a player Rifleman card lets enemy Riflemen pierce too",
         TeamsType::Enemy,
         UnitClass::Rifleman,
         {{UnitClass::Rifleman, 1}},
         3,
         2},
        {"other kinds do not pierce on a Rifleman card",
         TeamsType::Enemy,
         UnitClass::Shield,
         {{UnitClass::Rifleman, 1}},
         3,
         1},
        {"penetration beyond the targets: one hit each",
         TeamsType::Player,
         UnitClass::Rifleman,
         {{UnitClass::NONE, 9}},
         2,
         2},
    };
    StartBattle();
    cards.Sync();
    float lane = 0;
    for (const PierceCase& c : cases) {
        SCOPED_TRACE(c.name);
        lane += 4; // each case on its own lane, far from the others
        // The list is replaced and synced before the shot, so the bullet meets this case's cards
        // and not those of the case before. Units of earlier cases stay in the scene, which is why
        // the lane has to change as well.
        cards.penetration = c.cards;
        cards.Sync();
        // Player shooters fire toward positive x and enemy shooters toward negative x, so one set
        // of distances serves both.
        float side = c.shooterTeam == TeamsType::Player ? 1.0f : -1.0f;
        TeamsType other = c.shooterTeam == TeamsType::Player ? TeamsType::Enemy : TeamsType::Player;
        UnitBase& shooter = SpawnBody(Target(c.shooterClass, 12), c.shooterTeam, {0, 0, lane});
        std::vector<UnitBase*> line;
        for (int i = 0; i < c.inLine; ++i) {
            // Four units stand at 2, 3.5, 5 and 6.5 from the shooter. The spacing of 1.5 is wider
            // than a capsule (0.8), so the bullet meets them one after another.
            line.push_back(
                &SpawnBody(Target(), other, {side * (2.0f + 1.5f * static_cast<float>(i)), 0, lane}));
        }
        // Aiming at the front unit is enough: the others share its lane and chest height, so they
        // lie on the same straight path.
        Fire(shooter, *line.front(), shotBullet);
        ASSERT_TRUE(RunUntilNoProjectile());
        for (int i = 0; i < c.inLine; ++i) {
            // Each unit is checked by itself, so damage on the wrong unit cannot make up for a
            // missing hit, and a second hit on the same one shows as 20.
            EXPECT_FLOAT_EQ(Lost(*line[i]), i < c.expectedHits ? 10.0f : 0.0f) << "unit " << i;
        }
    }
}

TEST_F(ProjectileTest, EachHitRenewsTheLifetimeButNeverPastRangePlusSeven) {
    struct Case {
        float shooterRange;
        float expectedEndX; // where the bullet is removed
    };
    // Speed 10, lifetime 0.5 s: without a hit the bullet would stop at x = 0.6 + 5, short of the
    // second unit. Each hit (at x ~ 3.3, then ~ 6.7) gives it 0.5 s more, to ~ 11.7, unless the
    // distance limit (range + 7 from the shooter) comes first.
    const std::vector<Case> cases = {{20, 11.7f}, {0.5f, 7.5f}};
    // These fields belong to the template, so the bullets fired below start with them.
    bullet->projectileSpeed = 10;
    bullet->delayToDestroy = 0.5f;
    // Penetration 5 allows six hits. With two units in the path the bullet cannot be used up,
    // which leaves lifetime and distance as the ways it can end.
    cards.penetration = {{UnitClass::NONE, 5}};
    cards.Sync();
    StartBattle();
    cards.Sync();
    float lane = 0;
    for (const Case& c : cases) {
        lane += 4;
        UnitBase& shooter =
            SpawnBody(Target(UnitClass::Rifleman, c.shooterRange), TeamsType::Player, {0, 0, lane});
        // The hit comes at 4 less the capsule radius 0.4 less the hit distance 0.3, so at 3.3.
        // From there 0.5 s at speed 10 would carry the bullet to 8.3, enough to reach the second
        // unit's hit at 6.7.
        UnitBase& first = SpawnBody(Target(), TeamsType::Enemy, {4, 0, lane});
        UnitBase& late =
            SpawnBody(Target(), TeamsType::Enemy, {7.4f, 0, lane}); // reached only thanks to the renewal
        Fire(shooter, first, shotBullet);
        // The bullet of the case before is gone by now, so this finds the one just fired.
        auto* shot = app->FindObjectOfType<SimpleProjectile>();
        ASSERT_NE(shot, nullptr);
        // The Ref turns false once the bullet is destroyed, while the plain pointer would be left
        // dangling. The loop must therefore go through the Ref.
        engine::Ref<SimpleProjectile> alive(shot);
        float lastX = 0;
        for (int i = 0; i < 200 && alive; ++i) {
            // Read before the step, so that after the loop it holds the last place where the
            // bullet still existed. The tolerance below covers the distance flown in that final
            // frame.
            lastX = alive->GetTransform().GetPosition().x;
            app->Step();
        }
        EXPECT_FALSE(alive);
        EXPECT_NEAR(lastX, c.expectedEndX, 0.25f) << "range " << c.shooterRange;
        EXPECT_FLOAT_EQ(Lost(first), 10);
        EXPECT_FLOAT_EQ(Lost(late), 10);
    }
}

TEST_F(ProjectileTest, BulletsAndRocketsPassThroughTheirOwnTeam) {
    StartBattle();
    float lane = 0;
    for (const ShotProjectileUnitActionData* shot : {&shotBullet, &shotRocket}) {
        // Lanes are 6 apart, well beyond the rocket's blast radius of 2, so one case cannot hurt
        // the units of another.
        lane += 6;
        UnitBase& shooter = SpawnBody(Target(UnitClass::Rifleman, 12), TeamsType::Player, {0, 0, lane});
        // The friend stands right in the path. A bullet spent on it would not reach the enemy, and
        // a rocket exploding there would be about 4 away from the enemy, out of its blast. The
        // enemy's loss of 10 therefore shows that the shot flew on.
        UnitBase& friendA = SpawnBody(Target(), TeamsType::Player, {2, 0, lane});
        UnitBase& enemy = SpawnBody(Target(), TeamsType::Enemy, {6, 0, lane});
        Fire(shooter, enemy, *shot);
        ASSERT_TRUE(RunUntilNoProjectile());
        EXPECT_FLOAT_EQ(Lost(friendA), 0);
        EXPECT_FLOAT_EQ(Lost(enemy), 10);
    }
}

TEST_F(ProjectileTest, RocketTouchingTwoEnemiesInOneFrameExplodesOnce) {
    StartBattle();
    UnitBase& shooter = SpawnBody(Target(UnitClass::Rifleman, 12), TeamsType::Player, {0, 0, 0});
    // The two stand 0.7 apart with capsules of radius 0.4, so they overlap and the rocket comes
    // within reach of both together.
    UnitBase& a = SpawnBody(Target(), TeamsType::Enemy, {5, 0, 0.35f});
    UnitBase& b = SpawnBody(Target(), TeamsType::Enemy, {5, 0, -0.35f});
    // The rocket goes off near x = 4.3. This capsule begins at 5.8, 1.5 away and inside the radius
    // of 2; the one at 9 begins at 8.6, more than 4 away.
    UnitBase& nearby = SpawnBody(Target(), TeamsType::Enemy, {6.2f, 0, 0});    // inside the blast
    UnitBase& outside = SpawnBody(Target(), TeamsType::Enemy, {9, 0, 0});      // beyond it
    UnitBase& friendly = SpawnBody(Target(), TeamsType::Player, {5.5f, 0, 1}); // the blast spares its side
    Fire(shooter, a, shotRocket);
    ASSERT_TRUE(RunUntilNoProjectile());
    EXPECT_FLOAT_EQ(Lost(a), 10);
    EXPECT_FLOAT_EQ(Lost(b), 10);
    EXPECT_FLOAT_EQ(Lost(nearby), 10);
    EXPECT_FLOAT_EQ(Lost(outside), 0);
    EXPECT_FLOAT_EQ(Lost(friendly), 0);
    // Counting the effect's instances checks for a single explosion apart from the damage: two
    // explosions at once would need two instances.
    const ParticlePool* explosions = vfx->HitParticles()->Instances(ProjectileHitType::Rocket);
    ASSERT_NE(explosions, nullptr);
    EXPECT_EQ(explosions->size(), 1u);
}

TEST_F(ProjectileTest, RocketExplodesOnTheGroundItFliesInto) {
    StartBattle();
    UnitBase& shooter = SpawnBody(Target(UnitClass::Rifleman, 12), TeamsType::Player, {0, 0, 0});
    UnitBase& enemy = SpawnBody(Target(), TeamsType::Enemy, {3, 0, 1.2f});
    // Aimed into the ground beside the enemy (out of the rocket's path): it meets the ground
    // near x = 2.2 and the blast reaches the enemy.
    enemy.unitChestView->SetPosition({4, -0.5f, 0});
    Fire(shooter, enemy, shotRocket);
    // The budget is 30 frames instead of 600, so a rocket that missed the ground and flew on until
    // its lifetime ran out would fail here.
    ASSERT_TRUE(RunUntilNoProjectile(30));
    EXPECT_FLOAT_EQ(Lost(enemy), 10);
    EXPECT_EQ(vfx->HitParticles()->Instances(ProjectileHitType::Rocket)->size(), 1u);
}

TEST_F(ProjectileTest, GrenadeExplodesOnItsOwnSideButHurtsOnlyTheOther) {
    StartBattle();
    UnitBase& thrower = SpawnBody(Target(UnitClass::Rifleman, 12), TeamsType::Player, {0, 0, 0});
    UnitBase& target = SpawnBody(Target(), TeamsType::Enemy, {8, 0, 0});
    // The friend and the near enemy are 1 apart, so a blast of radius 2 on the friend covers both.
    // The original target is almost 6 away and must stay unhurt.
    UnitBase& friendA = SpawnBody(Target(), TeamsType::Player, {3, 0, 3});
    UnitBase& enemyNear = SpawnBody(Target(), TeamsType::Enemy, {4, 0, 3});
    Fire(thrower, target, throwGrenade);
    // The grenade is thrown by the real action first, so it carries the thrower's side and damage;
    // afterwards only its path is changed.
    auto* thrown = app->FindObjectOfType<SimpleGrenadeProjectile>();
    ASSERT_NE(thrown, nullptr);
    // Redirect the grenade to fall straight onto the friendly unit's head.
    thrown->GetTransform().SetPosition({3, 4, 3});
    thrown->velocity = {0, -1, 0};
    engine::Ref<SimpleGrenadeProjectile> alive(thrown);
    float lastY = 4;
    for (int i = 0; i < 300 && alive; ++i) {
        lastY = alive->GetTransform().GetPosition().y;
        app->Step();
    }
    EXPECT_FALSE(alive);
    EXPECT_GT(lastY, 1.9f); // it went off on the friendly capsule (top at 2), not on the ground
    EXPECT_FLOAT_EQ(Lost(friendA), 0);
    EXPECT_FLOAT_EQ(Lost(enemyNear), 10);
    EXPECT_FLOAT_EQ(Lost(target), 0);
}

TEST_F(ProjectileTest, GrenadeLandsOnItsTargetAndHurtsIt) {
    StartBattle();
    UnitBase& thrower = SpawnBody(Target(UnitClass::Rifleman, 12), TeamsType::Player, {0, 0, 0});
    UnitBase& target = SpawnBody(Target(), TeamsType::Enemy, {8, 0, 0});
    // It stands 6 behind the target, three times the blast radius, so a throw that carries too far
    // shows up as damage here.
    UnitBase& far = SpawnBody(Target(), TeamsType::Enemy, {14, 0, 0});
    Fire(thrower, target, throwGrenade);
    auto* thrown = app->FindObjectOfType<SimpleGrenadeProjectile>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_GT(thrown->velocity.y, 0);
    ASSERT_TRUE(RunUntilNoProjectile());
    EXPECT_FLOAT_EQ(Lost(target), 10);
    EXPECT_FLOAT_EQ(Lost(far), 0);
}

TEST_F(ProjectileTest, AThrowWithNoSolutionDropsTheGrenadeOnTheTargetWithoutNotANumber) {
    // Over 1.5 sideways even a straight line at 10 degrees rises only about 0.26, and the drone
    // hovers at 6. The angle is set on the template, so it has to come before the throw.
    grenade->throwAngle = 10; // too flat to reach a drone high above
    StartBattle();
    UnitBase& thrower = SpawnBody(Target(UnitClass::Rifleman, 12), TeamsType::Player, {0, 0, 0});
    UnitBase& drone = SpawnBody(Target(UnitClass::Drone), TeamsType::Enemy, {1.5f, 0, 0});
    drone.GetTransform().SetPosition({1.5f, 6, 0});
    Fire(thrower, drone, throwGrenade);
    auto* thrown = app->FindObjectOfType<SimpleGrenadeProjectile>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_TRUE(IsFinite(thrown->velocity));
    // Exact equality is right here: the grenade is placed on the drone rather than flown to it,
    // and no frame has run since, so gravity has not yet changed its position or speed.
    EXPECT_EQ(thrown->GetTransform().GetPosition(), drone.GetViewTransform().GetPosition());
    EXPECT_EQ(thrown->velocity, engine::Vector3(0, 0, 0));
    engine::Ref<SimpleGrenadeProjectile> alive(thrown);
    // The values are checked in each frame because a bad one could also arise later, while the
    // grenade falls.
    for (int i = 0; i < 300 && alive; ++i) {
        EXPECT_TRUE(IsFinite(alive->GetTransform().GetPosition()));
        EXPECT_TRUE(IsFinite(alive->velocity));
        app->Step();
    }
    EXPECT_FALSE(alive);
    EXPECT_FLOAT_EQ(Lost(drone), 10);
}

TEST_F(ProjectileTest, AShotAlongADirectionHasNoDistanceLimitAndKeepsItsSide) {
    StartBattle();
    struct Case {
        engine::Vector3 direction;
        engine::Vector3 expected;
    };
    // The first direction has length 5 and must come out as length 1. The second is so short that
    // it counts as no direction and must give zeros instead of a division by almost nothing.
    for (const Case& c : std::vector<Case>{{{0, -3, 4}, {0, -0.6f, 0.8f}}, {{0, 0.000005f, 0}, {0, 0, 0}}}) {
        // The projectile is built by hand, without a shooter. There is no range to limit it, and
        // the team set before ShotDirection must still be there afterwards.
        auto& go = app->CreateGameObject("Strike");
        go.GetTransform().SetPosition({1, 10, 0});
        auto& shot = go.AddComponent<SimpleProjectile>();
        shot.OwnerTeam = TeamsType::Player;
        shot.OwnerClass = UnitClass::NONE;
        shot.ShotDirection(c.direction, 40);
        EXPECT_NEAR(glm::distance(shot.projectileDirection, c.expected), 0, 1e-5f);
        EXPECT_EQ(shot.maxDistanceToDestroy, SimpleProjectile::NO_DISTANCE_LIMIT);
        // The target point lies 100 along the direction: for the first case (1, 10, 0) + (0, -60,
        // 80) = (1, -50, 80). Without a direction it is the start itself.
        EXPECT_EQ(shot.TargetViewPosition, engine::Vector3(1, 10, 0) + 100.0f * c.expected);
        EXPECT_EQ(shot.OwnerAttackStats, 40);
        EXPECT_EQ(shot.OwnerTeam, TeamsType::Player);
    }
}

TEST(ThrowProjectileHelperTest, LaunchSpeedsAndTheCasesWithoutAThrow) {
    struct Case {
        const char* name;
        engine::Vector3 start, end;
        float angle;
        bool solved;
        float speed;
    };
    const float g = 9.81f;
    // For a distance x, a rise y and an angle a, the speed squared is g x x / (2 cos a cos a (x
    // tan a - y)). At 45 degrees over 10 on flat ground this is 981 / 10 = 98.1. Straight below, x
    // is 0 and so is the speed. When y is more than x tan a the divisor is negative and there is
    // no throw: at 10 degrees over 2 the line rises 0.35, not 5.
    const std::vector<Case> cases = {
        {"45 degrees over 10 on flat ground", {0, 0, 0}, {10, 0, 0}, 45, true, std::sqrt(98.1f)},
        {"the direction is horizontal in any heading", {1, 0, 1}, {1, 0, -9}, 45, true, std::sqrt(98.1f)},
        {"straight below: no direction, zero speed", {0, 5, 0}, {0, 0, 0}, 45, true, 0},
        {"straight above: no throw", {0, 0, 0}, {0, 3, 0}, 45, false, 0},
        {"too high for a flat angle: no throw", {0, 0, 0}, {2, 5, 0}, 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so a helper that did not write the flag
        // would fail.
        bool solved = !c.solved;
        engine::Vector3 v =
            ThrowProjectileHelper::CalculateThrowVelocity(c.start, c.end, c.angle, g, &solved);
        EXPECT_EQ(solved, c.solved);
        EXPECT_TRUE(IsFinite(v));
        EXPECT_NEAR(glm::length(v), c.speed, 1e-3f);
        // With no speed there is no flight to follow, and the time below would be divided by zero.
        if (c.speed > 0) {
            // The parabola passes through the end point.
            engine::Vector3 flat{c.end.x - c.start.x, 0, c.end.z - c.start.z};
            // Gravity does not act sideways, so the horizontal distance over the horizontal speed
            // gives the flight time.
            float t = glm::length(flat) / glm::length(engine::Vector3{v.x, 0, v.z});
            engine::Vector3 at = c.start + v * t + 0.5f * engine::Vector3{0, -g, 0} * t * t;
            EXPECT_NEAR(glm::distance(at, c.end), 0, 1e-3f);
        }
    }
}

TEST_F(ProjectileTest, EveryLaunchFormReachesItsEndPointThroughTheApex) {
    const float g = 9.81f;
    engine::Vector3 start{0, 1, 0}, end{6, 0, 3};
    // Flies the launch for its own timeToTarget and returns how far from the wanted point it ends.
    // It assumes gravity 9.81, also for the moving-target form, which takes no gravity argument.
    auto reached = [&](const LaunchData& d, const engine::Vector3& to) {
        engine::Vector3 at = start + d.initialVelocity * d.timeToTarget +
                             0.5f * engine::Vector3{0, -g, 0} * d.timeToTarget * d.timeToTarget;
        return glm::distance(at, to);
    };
    // This form takes gravity as a positive length, while CalculateLaunchData takes it signed,
    // hence g here and -g there.
    LaunchData byLength =
        ProjectileHelperCalculations::CalculateLaunchDataWithGravityLength(4, g, start, end);
    EXPECT_NEAR(reached(byLength, end), 0, 1e-3f);
    // The height of 4 counts from the start, not from the ground: the upward speed is sqrt(78.48),
    // about 8.86, and the apex lies at y = 5.
    EXPECT_NEAR(byLength.initialVelocity.y, std::sqrt(2 * g * 4), 1e-4f);
    LaunchData bySigned = ProjectileHelperCalculations::CalculateLaunchData(4, -g, start, end);
    EXPECT_NEAR(reached(bySigned, end), 0, 1e-3f);
    engine::Vector3 future;
    LaunchData leading =
        ProjectileHelperCalculations::CalculateLaunchDataForMovingTarget(4, start, end, {1, 0, 0}, future);
    // The lead must agree with itself: the point aimed at is where the target will be after
    // exactly the returned flight time.
    EXPECT_NEAR(glm::distance(future, end + engine::Vector3{1, 0, 0} * leading.timeToTarget), 0, 1e-4f);
    EXPECT_NEAR(reached(leading, future), 0, 1e-2f);
    // An apex below the end point has no launch: zeros, never not-a-number.
    LaunchData none = ProjectileHelperCalculations::CalculateLaunchData(0.5f, -g, start, {6, 3, 0});
    EXPECT_EQ(none.timeToTarget, 0);
    EXPECT_EQ(none.initialVelocity, engine::Vector3(0, 0, 0));
    LaunchData noLead = ProjectileHelperCalculations::CalculateLaunchDataForMovingTarget(
        0.5f, start, {6, 3, 0}, {1, 0, 0}, future);
    EXPECT_EQ(noLead.timeToTarget, 0);
    EXPECT_EQ(future, engine::Vector3(6, 3, 0)) << "no flight: aim where the target is";
}

} // namespace
} // namespace lanefront::testing

namespace lanefront::testing {
namespace {

TEST_F(ProjectileTest, ABattleOfRangedAndExplosiveUnitsRunsToItsEndWithoutNotANumber) {
    level.playerBaseMaxHealth = level.enemyBaseMaxHealth = 200;
    // The bases get a box on the unit layer so that shots can find them. With height 3 and its
    // centre at 1.5, the box stands on the ground.
    for (TeamBase* base : {playerBase, enemyBase}) {
        float x = base == playerBase ? -9.0f : 9.0f;
        base->GetTransform().SetPosition({x, 0, 0});
        base->GetGameObject().SetLayer(UNIT_LAYER);
        auto& box = base->GetGameObject().AddComponent<engine::BoxCollider>();
        box.size = {2, 3, 4};
        box.center = {0, 1.5f, 0};
    }
    StartBattle();
    // Unlike Target, these units have an attack speed of 1 and so attack by themselves. Kind
    // appends the new info to infos, so infos.back() is the one just made and can still be given
    // its attack.
    auto armed = [&](UnitClass kind, const UnitActionDataBase& attack, float health = 60) -> const UnitInfo& {
        const UnitInfo& info = Kind(kind, UnitType::GROUND, 15, 10, 1, health);
        infos.back()->baseAttackAction = &attack;
        return info;
    };
    // A drone hovering right above the player's grenadier comes first in the enemy list, so the
    // grenadier's first throw has no solution at 45 degrees.
    UnitBase& drone = SpawnBody(armed(UnitClass::Drone, shotBullet, 30), TeamsType::Enemy, {-4.5f, 0, 1.5f});
    drone.GetTransform().SetPosition({-4.5f, 5, 1.5f});
    engine::Ref<UnitBase> droneAlive(&drone); // a dead drone is removed at once
    struct Post {
        TeamsType team;
        UnitClass kind;
        const UnitActionDataBase* attack;
        engine::Vector3 at;
    };
    const std::vector<Post> posts = {
        {TeamsType::Player, UnitClass::Rifleman, &throwGrenade, {-5, 0, 1.5f}},
        {TeamsType::Player, UnitClass::Rifleman, &shotBullet, {-5, 0, -1.5f}},
        {TeamsType::Player, UnitClass::Rifleman, &shotBullet, {-6, 0, 0}},
        {TeamsType::Player, UnitClass::Shield, &shotRocket, {-5, 0, 3}},
        {TeamsType::Enemy, UnitClass::Rifleman, &shotBullet, {4, 0, 1.5f}},
        {TeamsType::Enemy, UnitClass::Shield, &shotRocket, {4, 0, -1.5f}},
        {TeamsType::Enemy, UnitClass::Rifleman, &throwGrenade, {5, 0, 0}},
    };
    // The player's side is tougher, so the fight cannot end with both sides wiped out.
    for (const Post& p : posts) {
        SpawnBody(armed(p.kind, *p.attack, p.team == TeamsType::Player ? 150.0f : 60.0f), p.team, p.at);
    }
    // Counts a projectile again in each frame it lives, so the numbers are not shots fired; only
    // zero or more than zero matters.
    std::map<std::string, int> seen;
    int frames = 0;
    for (; frames < 120 * 60 && !levelManager->IsGameFinished; ++frames) {
        app->Step();
        for (UnitBase* unit : app->FindObjectsOfType<UnitBase>(true)) {
            // Asserts rather than expectations: the run stops at the first bad frame and names it,
            // instead of repeating the failure for the rest of the battle.
            ASSERT_TRUE(IsFinite(unit->GetTransform().GetPosition())) << "frame " << frames;
            ASSERT_TRUE(std::isfinite(unit->CurrentStats.CurrentHealth)) << "frame " << frames;
            ASSERT_GE(unit->CurrentStats.CurrentHealth, 0);
        }
        for (ProjectileBase* shot : app->FindObjectsOfType<ProjectileBase>(true)) {
            ASSERT_TRUE(IsFinite(shot->GetTransform().GetPosition())) << "frame " << frames;
            if (auto* thrown = dynamic_cast<SimpleGrenadeProjectile*>(shot)) {
                ASSERT_TRUE(IsFinite(thrown->velocity)) << "frame " << frames;
                ++seen["grenade"];
            } else if (dynamic_cast<RocketProjectile*>(shot)) {
                ++seen["rocket"];
            } else {
                ++seen["bullet"];
            }
        }
        ASSERT_TRUE(std::isfinite(playerBase->CurrentHealth()) && std::isfinite(enemyBase->CurrentHealth()));
    }
    EXPECT_TRUE(levelManager->IsGameFinished) << "after " << frames << " frames";
    // The finish must come from a base at exactly 0, so a last hit stronger than the remaining
    // health may not leave a negative value.
    EXPECT_TRUE(playerBase->CurrentHealth() == 0 || enemyBase->CurrentHealth() == 0);
    // Without these counts the battle could end before some kind of projectile had flown, and the
    // checks above would have proved nothing for it.
    EXPECT_GT(seen["bullet"], 0);
    EXPECT_GT(seen["rocket"], 0);
    EXPECT_GT(seen["grenade"], 0);
    EXPECT_FALSE(droneAlive);
}

} // namespace
} // namespace lanefront::testing
