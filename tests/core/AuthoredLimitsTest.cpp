#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

// One shipped file with one text replaced: the load must fail naming the file and saying
// `mustContain` (the field and why).
struct BadValue {
    const char* file; // under assets/data
    std::string from, to;
    const char* mustContain;
};

class AuthoredLimitsTest : public GameTestFixture {
protected:
    void ExpectRefused(const BadValue& c) {
        const std::filesystem::path root = std::filesystem::path(folder) / "assets", data = root / "data";
        std::filesystem::remove_all(root);
        std::filesystem::copy(GameAssets::ShippedFolder(), root, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = data / c.file;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        size_t at = s.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.file << " has no " << c.from;
        s.replace(at, c.from.size(), c.to);
        std::ofstream(file, std::ios::trunc) << s;

        GameAssets assets;
        std::string errors = engine::ToString(assets.Load(engine::AssetFolders::Under(root.string())));
        EXPECT_NE(errors.find(c.mustContain), std::string::npos) << c.to << " -> " << errors;
        // A scene that is missing is named by its folder, every other problem by its file.
        const std::string name = std::string(c.mustContain).find("no scene") == 0
                                     ? "/scenes"
                                     : std::filesystem::path(c.file).filename().string();
        EXPECT_NE(errors.find(name), std::string::npos) << c.to << ": " << name << " is named in " << errors;
    }
};

// Each value loads today as a number of the right type, yet leaves the game crashed or stuck: it
// must be refused at load, naming the file and the field.
TEST_F(AuthoredLimitsTest, NumbersTheGameCannotLiveWithAreRefusedWithFileAndField) {
    const std::string rifle = R"("RangeToHit": 6, "RangeToFindTarget": 9, "Speed": 2.5})";
    const BadValue cases[] = {
        {"units/rifleman.json", rifle, R"("RangeToHit": 6, "RangeToFindTarget": 9, "Speed": 1e999})",
         "number overflow"},
        {"units/rifleman.json", rifle, R"("RangeToHit": 6, "RangeToFindTarget": 9, "Speed": 1e300})",
         "\"stats.Speed\": the number 1e+300 is too large"},
        {"units/rifleman.json", rifle, R"("RangeToHit": 6, "RangeToFindTarget": 9, "Speed": 0})",
         "\"stats.Speed\": is 0, outside (0)..100"},
        {"units/rifleman.json", rifle, R"("RangeToHit": 1e9, "RangeToFindTarget": 9, "Speed": 2.5})",
         "\"stats.RangeToHit\": is 1e+09, outside 0..1000"},
        {"units/rifleman.json", R"("spawnCost": 20, "spawnAmount": 1})",
         R"("spawnCost": 20, "spawnAmount": 100000})", "\"cardInfo.spawnAmount\": is 100000, outside 1..50"},
        {"units/rifleman.json", R"("spawnCost": 20,)", R"("spawnCost": -5,)",
         "\"cardInfo.spawnCost\": is -5"},
        {"campaign/1_nevada.json", R"("enemyLevelData": "nevada_1_enemies")", R"("enemyLevelData": null)",
         "\"enemyLevelData\": must name the enemy waves"},
        {"campaign/1_nevada.json", R"("playerBaseMaxHealth": 1000.0)", R"("playerBaseMaxHealth": -1)",
         "\"playerBaseMaxHealth\": is -1"},
        {"campaign/1_nevada.json", R"("units": [")", R"("units": [null, ")", ".units[0]\": must name a unit"},
        {"campaign/1_nevada.json", R"("softCurrencyPerKill": 6)", R"("softCurrencyPerKill": -2)",
         "\"softCurrencyPerKill\": is -2"},
        {"../scenes/02_gameplay.json", R"("buildIndex": 2)", R"("buildIndex": 7)",
         "\"buildIndex\": is 7, outside 0..2"},
        {"../scenes/02_gameplay.json", R"("buildIndex": 2)", R"("buildIndex": 7)",
         "no scene has build index 2"},
        {"battle/money.json", R"("durationBetweenMoneyAdditions": 0.2)",
         R"("durationBetweenMoneyAdditions": 0)", "\"durationBetweenMoneyAdditions\": is 0"},
    };
    for (const BadValue& c : cases) {
        ExpectRefused(c);
    }
}

// The cards, the shop, the projectiles and the numbers of template and scene components: each
// value would hang the battle, flood the field, pay the player for a purchase or fire bullets
// that never leave.
TEST_F(AuthoredLimitsTest, CardsShopProjectilesAndComponentNumbersAreCheckedToo) {
    const char* cards = "roguelike/roguelike.json";
    const char* projectiles = "../templates/projectiles/projectiles.json";
    const BadValue cases[] = {
        {cards, R"("amountToSpawn": 3)", R"("amountToSpawn": 100000)",
         "\"amountToSpawn\": is 100000, outside 1..50"},
        {cards, R"("statsPercentage": -12.5)", R"("statsPercentage": -100)",
         "\"statsPercentage\": is -100, outside (-100)..1000"},
        {cards, R"("amount": 40)", R"("amount": -40)", "\"amount\": is -40, outside 0..1e+06"},
        {cards, R"("percentageToBlock": 12.5)", R"("percentageToBlock": 150)",
         "\"percentageToBlock\": is 150"},
        {cards, R"("timePercentageToDecrease": 20)", R"("timePercentageToDecrease": 1e30)",
         "\"timePercentageToDecrease\": is 1e+30"},
        {cards, R"("amountToIncrease": 1, "affectedClass": "Rifleman")",
         R"("amountToIncrease": 1000, "affectedClass": "Rifleman")",
         "\"amountToIncrease\": is 1000, outside 0..50"},
        {cards, R"("maxCards": 3)", R"("maxCards": 100000)", "\"maxCards\": is 100000, outside 1..10"},
        {"../scenes/00_initialize.json", R"("Amount": 30)", R"("Amount": -30)",
         "\"unitCardPrice.Amount\": is -30, outside 0..1e+06"},
        {"../scenes/01_menu.json", R"("quantityToBuy": 10)", R"("quantityToBuy": 2000000000)",
         "\"quantityToBuy\": is 2e+09, outside 1..1000"},
        {projectiles, R"("projectileSpeed": 15)", R"("projectileSpeed": 0)",
         "\"projectileSpeed\": is 0, outside (0)..500"},
        {projectiles, R"("delayToDestroy": 1.0)", R"("delayToDestroy": 1e30)",
         "\"delayToDestroy\": is 1e+30"},
        {projectiles, R"("minDistanceToHitEnemy": 0.3)", R"("minDistanceToHitEnemy": -1)",
         "\"minDistanceToHitEnemy\": is -1"},
        {projectiles, R"("explosionRadius": 2.0)", R"("explosionRadius": -2)", "\"explosionRadius\": is -2"},
        {projectiles, R"("throwAngle": 45)", R"("throwAngle": 90)", "\"throwAngle\": is 90, outside 1..89"},
        {"../templates/units/unit_shield_player.json", R"("timeToHitOnAnimation": 0.2)",
         R"("timeToHitOnAnimation": -1)", "\"timeToHitOnAnimation\": is -1"},
        {"../templates/effects/coin_drop.json", R"("bounceScale": 0.5)", R"("bounceScale": 2)",
         "\"bounceScale\": is 2, outside 0..1"},
        {"../scenes/02_gameplay.json", R"("delayBetweenSpawns": 0.05)", R"("delayBetweenSpawns": -1)",
         "\"delayBetweenSpawns\": is -1"},
        {"../scenes/02_gameplay.json", R"("squadCount": 3)", R"("squadCount": 1000000)",
         "\"squadCount\": is 1e+06, outside 0..1000"},
        {"../scenes/02_gameplay.json", R"("levelsByEnvironment": 3)", R"("levelsByEnvironment": -3)",
         "\"levelsByEnvironment\": is -3"},
    };
    for (const BadValue& c : cases) {
        ExpectRefused(c);
    }
}

} // namespace
} // namespace lanefront::testing
