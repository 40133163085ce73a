/*
 * Breaks one authored value at a time in a private copy of the shipped assets and checks the text
 * of the load errors. Every case takes the same path: a fresh copy, one text replacement in one
 * JSON file, a load, then a search of the joined errors. A case relies on the shipped file still
 * holding its search text, so an edit to that content can need a matching edit here.
 */
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

class AuthoredLimitsTest : public GameTestFixture {};

// Each value loads today as a number of the right type, yet leaves the game crashed or stuck: it
// must be refused at load, naming the file and the field.
TEST_F(AuthoredLimitsTest, NumbersTheGameCannotLiveWithAreRefusedWithFileAndField) {
    struct Case {
        const char* file;
        std::string from, to;
        const char* mustContain;
    };
    // Matched as exact text, spacing and closing brace included; several cases change a different
    // number inside this same run.
    const std::string rifle = R"("RangeToHit": 6, "RangeToFindTarget": 9, "Speed": 2.5})";
    // 1e999 stops the JSON parser itself, while 1e300 parses and is refused as too large for the
    // field. The round brackets in (0)..100 leave 0 itself out. Moving build index 2 to 7 yields
    // two errors, the bad range and the gap left at 2, so that edit appears twice.
    const Case cases[] = {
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
    const std::filesystem::path root = std::filesystem::path(folder) / "assets", data = root / "data";
    for (const Case& c : cases) {
        // Without this the copy would meet the previous case's files and fail, as its options do
        // not allow overwriting.
        std::filesystem::remove_all(root);
        std::filesystem::copy(GameAssets::ShippedFolder(), root, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = data / c.file;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        size_t at = s.find(c.from);
        // Stops the test before replace, which throws std::out_of_range when given npos.
        ASSERT_NE(at, std::string::npos) << c.file << " has no " << c.from;
        s.replace(at, c.from.size(), c.to);
        // The temporary stream closes at the end of this statement, so the whole text is written
        // before the load reads it.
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
}

} // namespace
} // namespace lanefront::testing
