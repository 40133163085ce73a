// What the game assumes of its shipped content, whatever its size: it loads cleanly, every kind
// has its levels, copy key and rarity, and every level of the campaign has bases and waves. How
// many states, levels and kind levels ship is the content's business, not the tests'.

#include "battle/LevelData.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsLevelUpData.h"
#include "meta/StateData.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

class GameAssetsTest : public GameTestFixture {};

TEST_F(GameAssetsTest, EveryKindHasItsLevelsAndItsOwnCopyItem) {
    const auto& db = Shipped().Database();
    auto available = db.All<AvailableUnitsData>();
    // An assert, not an expect, because the record is read by index 0 below.
    ASSERT_EQ(available.size(), 1u);
    auto levelUp = db.All<UnitsLevelUpData>();
    ASSERT_EQ(levelUp.size(), 1u);
    struct Kind {
        UnitClass unitClass;
        ItemKey copy;
    };
    const Kind kinds[] = {
        {UnitClass::Rifleman, ItemKey::RiflemanCopy},   {UnitClass::Shield, ItemKey::ShieldGuardCopy},
        {UnitClass::Drone, ItemKey::DroneCopy},         {UnitClass::Grenadier, ItemKey::GrenadierCopy},
        {UnitClass::Rocketman, ItemKey::RocketManCopy}, {UnitClass::Sniper, ItemKey::SniperCopy}};
    // Gathered over the whole loop, so a kind may change its rarity as long as both rarities still
    // occur among them.
    bool someRare = false, someNormal = false;
    for (const Kind& k : kinds) {
        const UnitLevels* levels = available[0]->GetUnitLevels(k.unitClass);
        ASSERT_NE(levels, nullptr) << static_cast<int>(k.unitClass);
        const int count = static_cast<int>(levels->UnitInfoPerLevel().size());
        EXPECT_GE(count, 1);
        EXPECT_EQ(levels->ItemCopyKey(), k.copy);
        someRare = someRare || levels->UnitRarity() == UnitRarity::Rare;
        someNormal = someNormal || levels->UnitRarity() == UnitRarity::Normal;
        // Starts at 2 because each level is compared with the one before it. With 3 levels the
        // loop checks 2 against 1 and 3 against 2; with a single level it checks nothing.
        for (int level = 2; level <= count; ++level) {
            EXPECT_TRUE(levelUp[0]->HasLevel(level)) << "the level-up table prices every level a kind has";
            EXPECT_GT(levels->GetUnitInfoForLevel(level)->stats.MaxHealth,
                      levels->GetUnitInfoForLevel(level - 1)->stats.MaxHealth)
                << "a level up makes a kind stronger";
        }
    }
    EXPECT_TRUE(someRare && someNormal);
}

TEST_F(GameAssetsTest, EveryLevelOfTheCampaignHasBasesAndWaves) {
    const auto& db = Shipped().Database();
    auto states = db.All<StateData>();
    // An empty list would let the loops below pass without a single check.
    EXPECT_FALSE(states.empty());
    for (const StateData* state : states) {
        for (const LevelData* level : state->levelData) {
            EXPECT_GT(level->playerBaseMaxHealth, 0) << level->Id();
            EXPECT_GT(level->enemyBaseMaxHealth, 0) << level->Id();
            // Asserted because the next line follows the pointer.
            ASSERT_NE(level->enemyLevelData, nullptr) << level->Id();
            EXPECT_FALSE(level->enemyLevelData->waveDataList.empty()) << level->Id();
        }
    }
    engine::App& a = *app;
    // Scenes are loaded by build index, so each number has to keep its scene.
    Shipped().RegisterScenes(a.Scenes());
    EXPECT_EQ(a.Scenes().NameOf(0), "00 - Initialize");
    EXPECT_EQ(a.Scenes().NameOf(1), "01 - Menu");
    EXPECT_EQ(a.Scenes().NameOf(2), "02 - Gameplay");
}

TEST_F(GameAssetsTest, ABrokenAssetIsReportedWithItsFileAndField) {
    // Written under the fixture's temporary folder, which TearDown removes, so the broken file
    // stays out of the shipped assets.
    std::filesystem::create_directories(folder + "/assets/data");
    // The JSON is well formed and only the level reference is broken: this folder defines no
    // "nowhere", so the load has to fail while resolving levelData, not while parsing.
    std::ofstream(folder + "/assets/data/bad.json")
        << R"([{"id": "s", "type": "StateData", "stateName": "X", "stateKey": "", "softCurrencyPerKill": 1,
               "levelData": ["nowhere"]}])";
    GameAssets assets;
    engine::AssetFolders folders;
    folders.data = folder + "/assets/data";
    std::string errors = engine::ToString(assets.Load(folders));
    // Three separate searches leave the wording and order of the message free.
    EXPECT_NE(errors.find("bad.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("levelData"), std::string::npos) << errors;
    EXPECT_NE(errors.find("nowhere"), std::string::npos) << errors;
}

} // namespace
} // namespace lanefront::testing
