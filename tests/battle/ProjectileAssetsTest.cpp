// What the game assumes of its projectile content: every shot fires a projectile of the right
// kind that can hit something, and a template without one is reported when the assets load.

#include <filesystem>

#include "battle/projectiles/RocketProjectile.h"
#include "battle/projectiles/SimpleGrenadeProjectile.h"
#include "battle/projectiles/SimpleProjectile.h"
#include "battle/units/UnitActions.h"
#include "core/GameAssets.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataError.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

class ProjectileAssetsTest : public GameTestFixture {};

TEST_F(ProjectileAssetsTest, EveryShippedShotFiresAProjectileThatCanHit) {
    GameAssets assets;
    // LoadShipped returns its errors, and comparing them as text prints them on failure. The
    // assert stops here because the lookups below need the loaded content.
    ASSERT_EQ(engine::ToString(assets.LoadShipped()), "");
    const engine::AssetDatabase& db = assets.Database();
    for (const char* id : {"rifle_shot", "sniper_shot", "drone_burst", "rocket_launch"}) {
        SCOPED_TRACE(id);
        const auto* shot = db.Get<ShotProjectileUnitActionData>(id);
        ASSERT_NE(shot, nullptr);
        ASSERT_NE(shot->projectile, nullptr);
        // Looking up SimpleProjectile has to find the rocket as well: the shared fields are
        // checked for all four shots, and the rocket's own fields only where the cast below
        // succeeds.
        const auto* bullet = shot->projectile->Root().GetComponent<SimpleProjectile>();
        ASSERT_NE(bullet, nullptr);
        // A mask of 0 names no layer, so such a shot could meet nothing. Without speed or lifetime
        // it would not get as far as a target.
        EXPECT_NE(bullet->targetLayer, 0u);
        EXPECT_GT(bullet->projectileSpeed, 0);
        EXPECT_GT(bullet->delayToDestroy, 0);
        EXPECT_NE(bullet->HitType, ProjectileHitType::NONE);
        if (const auto* rocket = dynamic_cast<const RocketProjectile*>(bullet)) {
            EXPECT_NE(rocket->groundLayer, 0u);
            EXPECT_GT(rocket->explosionRadius, 0);
        }
    }
    const auto* throwData = db.Get<ShotGrenadeProjectileUnitActionData>("grenade_throw");
    ASSERT_NE(throwData, nullptr);
    const auto* grenade = throwData->projectile->Root().GetComponent<SimpleGrenadeProjectile>();
    ASSERT_NE(grenade, nullptr);
    // The AND is also 0 when either mask is 0, so this check means something only together with
    // the two after it.
    EXPECT_EQ(grenade->groundLayer & grenade->targetLayer, 0u); // the ground is no target
    EXPECT_NE(grenade->groundLayer, 0u);
    EXPECT_NE(grenade->targetLayer, 0u);
    // Both ends are excluded: a throw at 0 degrees has no upward part, and one at 90 degrees makes
    // no way sideways.
    EXPECT_GT(grenade->throwAngle, 0);
    EXPECT_LT(grenade->throwAngle, 90);
}

TEST_F(ProjectileAssetsTest, AShotWithoutAProjectileIsReportedWithItsFileAndField) {
    std::string root = std::string(LF_SOURCE_DIR) + "/tests/data/battle/badprojectile";
    GameAssets assets;
    engine::AssetFolders folders;
    folders.data = root + "/data";
    folders.templates = root + "/templates";
    // Load returns what it found instead of stopping, so one text serves all the searches below
    // and is printed when one of them fails.
    std::string errors = engine::ToString(assets.Load(folders));
    EXPECT_NE(errors.find("attacks.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("box_shot"), std::string::npos) << errors;
    EXPECT_NE(errors.find("projectile"), std::string::npos) << errors;
    EXPECT_NE(errors.find("plain_box"), std::string::npos) << errors;
    EXPECT_NE(errors.find("empty_throw"), std::string::npos) << "a shot must name its projectile: " << errors;
    // The good shot must stay out of the text, or a loader that complained about each shot would
    // pass too.
    EXPECT_EQ(errors.find("good_shot"), std::string::npos) << errors;
}

} // namespace
} // namespace lanefront::testing
