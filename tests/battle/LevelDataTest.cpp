// The enemy timetable's own checks when the assets load: a cycle that would restart on every
// frame, or a negative rest, is named with its asset and field.

#include <filesystem>
#include <fstream>

#include "battle/LevelData.h"
#include "core/GameAssets.h"
#include "engine/data/DataError.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

// Loading needs no battle, so the plain game fixture is enough; its folder holds the asset file
// written here.
class LevelDataTest : public GameTestFixture {};

TEST_F(LevelDataTest, ATimetableThatWouldRestartEveryFrameIsRefused) {
    std::filesystem::path root = std::filesystem::path(folder) / "assets";
    std::filesystem::create_directories(root / "data");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before Load() reads it. "no_rest" has its one wave at 0 and no rest, a cycle of 0 seconds.
    // "negative_rest" would still last 4 s and is refused for the sign alone. "fine" lasts 10 + 15
    // = 25 s.
    std::ofstream(root / "data" / "waves.json") << R"([
        {"id": "no_rest", "type": "EnemyLevelData", "timeToRestartWaves": 0,
         "waveDataList": [{"waveSpawnTime": 0, "units": []}]},
        {"id": "negative_rest", "type": "EnemyLevelData", "timeToRestartWaves": -1,
         "waveDataList": [{"waveSpawnTime": 5, "units": []}]},
        {"id": "fine", "type": "EnemyLevelData", "timeToRestartWaves": 15,
         "waveDataList": [{"waveSpawnTime": 0, "units": []}, {"waveSpawnTime": 10, "units": []}]},
        {"id": "quiet", "type": "EnemyLevelData", "timeToRestartWaves": 0, "waveDataList": []}
    ])";
    GameAssets assets;
    engine::AssetFolders folders;
    folders.data = (root / "data").string();
    // One load has to report every bad asset together; stopping at the first would leave the later
    // names out of the text.
    std::string errors = engine::ToString(assets.Load(folders));
    EXPECT_NE(errors.find("no_rest"), std::string::npos) << errors;
    EXPECT_NE(errors.find("longer than 0 seconds"), std::string::npos) << errors;
    EXPECT_NE(errors.find("negative_rest"), std::string::npos) << errors;
    EXPECT_NE(errors.find("is -1, outside 0.."), std::string::npos) << errors;
    // Searched with its quotation marks, so that the letters inside a longer word cannot match.
    EXPECT_EQ(errors.find("\"fine\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"quiet\": field \"waveDataList\": needs at least one wave"), std::string::npos)
        << "a level without waves would never end: " << errors;
}

} // namespace
} // namespace lanefront::testing
