/*
 * Chooses the storage folder and makes sure it exists when asked for. Set only records a choice;
 * Get takes that choice or falls back to DefaultPath, then checks the disk on each call, so a
 * folder removed in the meantime is created again. Failures come back as a Result with a message.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// An empty path means that no folder was chosen. Being local to the function, it is constructed on
// first use.
std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

Result<std::filesystem::path> DataFolder::DefaultPath() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / APP_FOLDER_NAME;
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / APP_FOLDER_NAME;
    }
    return Result<std::filesystem::path>::Fail(
        "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir DIR)");
}

void DataFolder::Set(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Override().clear();
        return;
    }
    std::error_code ec;
    // Made absolute now, so a later change of working directory does not move the folder. If that
    // fails, the path is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    Override() = ec ? folder : absolute;
}

Result<std::filesystem::path> DataFolder::Get() {
    std::filesystem::path folder = Override();
    if (folder.empty()) {
        auto fallback = DefaultPath();
        if (!fallback) {
            return fallback;
        }
        folder = fallback.Value();
    }
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        return folder;
    }
    // Tested before creating, so that a plain file in the way gets its own message.
    if (std::filesystem::exists(folder, ec)) {
        return Result<std::filesystem::path>::Fail("cannot use '" + folder.string() +
                                                   "' as the data folder: it is not a folder");
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return Result<std::filesystem::path>::Fail("cannot create the data folder '" + folder.string() +
                                                   "': " + ec.message());
    }
    return folder;
}

} // namespace engine
