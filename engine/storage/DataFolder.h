#pragma once
// The folder that keeps everything the game stores: the save, the preferences, the analytics
// log and the game log. The app picks it once at start (from --data-dir, else the user's data
// folder); tests point it at a temporary folder.

#include <filesystem>

#include "engine/core/Result.h"

namespace engine {

class DataFolder {
public:
    // The name of the game's folder under the user's data folder.
    static constexpr const char* APP_FOLDER_NAME = "lanefront";

    // $XDG_DATA_HOME/lanefront when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/lanefront; an error when neither variable is usable.
    static Result<std::filesystem::path> DefaultPath();

    // Uses `folder` from now on (a relative path is taken from the current working directory
    // now); an empty path goes back to DefaultPath(). Nothing is created until the folder is used.
    static void Set(const std::filesystem::path& folder);

    // The current folder, created with its parents if it is missing. The error names the folder
    // and the system's reason.
    static Result<std::filesystem::path> Get();
};

} // namespace engine
