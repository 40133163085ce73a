#pragma once
// The assets the executables run on, from the command line: --assets DIR (default: the shipped
// folder, found beside the executable) and --set FIELD=VALUE overrides; loaded, and checked by
// the consistency pass, in one call shared by the game, the simulator and the data checker.
//
// The shipped folder is `<folder of the executable>/../share/lanefront/assets`: where
// `cmake --install` puts it next to bin/, and where the build tree links the source's assets/.

#include <cstdint>
#include <string>
#include <vector>

#include "app/common/CommandLine.h"
#include "engine/data/AssetOverride.h"
#include "engine/data/DataError.h"

namespace lanefront {
class GameAssets;
}

namespace app {

struct GameDataChoice {
    std::string folder;
    std::vector<engine::AssetOverride> overrides;
};

std::vector<OptionSpec> GameDataOptionSpecs();

// The shipped assets folder of the running executable; empty when it cannot be found.
std::string ShippedAssetsFolder();

// Reads --assets and every --set. False with `error` (one line for the user) when a value is wrong
// or the folder does not exist.
bool ReadGameDataOptions(const CommandLine& cl, GameDataChoice& choice, std::string& error);

// Loads every asset, template and scene of the folder with the overrides applied, every animation
// controller of its animations/ folder, then runs the consistency pass. Every problem comes back.
std::vector<engine::DataError> LoadGameData(lanefront::GameAssets& assets, const GameDataChoice& choice);

// A hash of every file below `folder` (names and contents, in sorted order): two folders with the
// same hash hold the same assets.
std::string HashAssetsFolder(const std::string& folder);

} // namespace app
