// The shipped battle takes its lane's navigation mesh from the baked file the assets load with:
// its start packs nothing. (That the baked bytes are those its input packs is NavMeshBakeTest's.)

#include "engine/nav/NavMeshBuildCache.h"
#include "engine/nav/NavMeshWorld.h"
#include "tests/battle/ShippedBattleFixture.h"

namespace lanefront::testing {
namespace {

class BattleNavMeshTest : public ShippedBattleFixture {};

TEST_F(BattleNavMeshTest, TheFirstBattleOfAProcessLoadsTheBakedLaneInsteadOfBuildingIt) {
    engine::ForgetBuiltNavMeshes(); // as in a fresh process: only what the assets' load keeps
    const int packedBefore = engine::PackedNavMeshCount();
    IntoTheFirstBattle();
    engine::NavMeshWorld* world = engine::NavMeshWorld::Find(*app);
    ASSERT_TRUE(world && world->HasMesh());
    EXPECT_EQ(engine::PackedNavMeshCount(), packedBefore)
        << "the battle packed its lane's mesh: assets/navmesh/ has none of this input (rebake with "
           "`build/dev/bin/lanefront-check --bake-navmesh`)";

    engine::ForgetBuiltNavMeshes();
}

} // namespace
} // namespace lanefront::testing
