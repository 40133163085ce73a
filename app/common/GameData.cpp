#include "app/common/GameData.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/common/ConsistencyChecks.h"
#include "core/GameAssets.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Fnv1a.h"

namespace app {

namespace fs = std::filesystem;

std::vector<OptionSpec> GameDataOptionSpecs() {
    return {
        {"--assets", "DIR", "read the assets from DIR instead of the shipped folder"},
        {"--set", "FIELD=VALUE",
         "override one authored value for this run, e.g. rifleman_1.stats.Attack=14 (repeatable)", true},
    };
}

// Goes up from the real path of the running program, so a start through a symbolic link still
// finds the folder: /opt/x/bin/game gives /opt/x/share/lanefront/assets. Whether that folder
// exists is left to the caller to test.
std::string ShippedAssetsFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return (exe.parent_path().parent_path() / "share" / "lanefront" / "assets").lexically_normal().string();
}

// A folder named by the user is never replaced by the shipped one when it is wrong. On false,
// `choice` may be partly filled and must not be used.
bool ReadGameDataOptions(const CommandLine& cl, GameDataChoice& choice, std::string& error) {
    if (auto dir = cl.Value("--assets")) {
        if (dir->empty()) {
            error = "option '--assets' needs a folder, not an empty value";
            return false;
        }
        std::error_code ec;
        if (!fs::is_directory(*dir, ec)) {
            error = "option '--assets': the folder " + *dir + " does not exist";
            return false;
        }
        // Made absolute, so the choice still names the same folder if the working directory
        // changes later.
        choice.folder = fs::absolute(*dir, ec).lexically_normal().string();
    } else {
        choice.folder = ShippedAssetsFolder();
        std::error_code ec;
        if (choice.folder.empty() || !fs::is_directory(choice.folder, ec)) {
            error = "the shipped assets are not where they belong (" +
                    (choice.folder.empty() ? std::string("no executable path") : choice.folder) +
                    "); reinstall, or name a folder with --assets DIR";
            return false;
        }
    }
    // Cleared so that a choice used before does not keep its old overrides. The new ones keep the
    // order of the command line.
    choice.overrides.clear();
    for (const std::string& text : cl.Values("--set")) {
        engine::AssetOverride override;
        std::string why;
        if (!engine::AssetOverride::Parse(text, override, why)) {
            error = "option '--set " + text + "' " + why;
            return false;
        }
        choice.overrides.push_back(std::move(override));
    }
    return true;
}

std::vector<engine::DataError> LoadGameData(lanefront::GameAssets& assets, const GameDataChoice& choice) {
    engine::AssetFolders folders = engine::AssetFolders::Under(choice.folder);
    // The overrides must be in place before Load, which receives them together with the folders.
    folders.overrides = choice.overrides;
    std::vector<engine::DataError> errors = assets.Load(folders);
    // The animators load the controllers they name; one that nothing names yet is read here, so
    // a broken file is found before a template starts to use it.
    fs::path animations = fs::path(choice.folder) / "animations";
    std::error_code ec;
    if (fs::is_directory(animations, ec)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(animations, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
        // A directory is listed in no fixed order; sorting makes the errors come out in the same
        // order on each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            try {
                (void)engine::LoadAnimatorController(file);
            } catch (const engine::AnimatorControllerError& e) {
                // Caught for each file, so one broken controller does not keep the others from
                // being read.
                errors.push_back({file.generic_string(), 0, 0, "animator controller", "", e.what()});
            }
        }
    }
    // Runs even when the load has reported errors, so its findings may follow from an asset that
    // failed to load.
    std::vector<engine::DataError> rules = RunConsistencyChecks(assets.Database());
    errors.insert(errors.end(), rules.begin(), rules.end());
    return errors;
}

std::string HashAssetsFolder(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) {
            files.push_back(fs::relative(it->path(), folder));
        }
    }
    std::sort(files.begin(), files.end());
    engine::Fnv1a hash;
    for (const fs::path& rel : files) {
        std::string name = rel.generic_string();
        hash.AddBytes(name.c_str(), name.size() + 1);
        std::ifstream in(fs::path(folder) / rel, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        hash.AddBytes(content.data(), content.size());
        hash.AddBytes("\0", 1);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return hex;
}

} // namespace app
