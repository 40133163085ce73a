#pragma once
// Whole-file access for the game's stored data. A relative path is taken inside the data
// folder (DataFolder); an absolute path is used as it is.
//
// Every write replaces its file atomically: the bytes go to a temporary file in the same
// folder, which is flushed to disk and renamed over the target, and then the folder itself is
// synced. A crash or a full disk leaves either the old file or the new one, never a mix, and a
// failed write removes its temporary file. Failures come back as messages that name the path and
// the system's reason; nothing throws.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class FileStorage {
public:
    // The absolute path of `path` (see above); fails when the data folder cannot be created.
    static Result<std::filesystem::path> Resolve(const std::filesystem::path& path);

    static Result<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path);
    static Result<std::string> ReadAllText(const std::filesystem::path& path);

    // The target's folder must exist (the data folder is created on demand).
    static Status Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static Status Write(const std::filesystem::path& path, std::string_view text);
    // Adds `text` at the end of the file (made when missing), for logs written a line at a time:
    // a crash can cut at most the last line short. Not atomic like Write.
    static Status Append(const std::filesystem::path& path, std::string_view text);

    // True for an existing regular file (a folder is not a file).
    static bool Exists(const std::filesystem::path& path);
    // Removing a file that is not there succeeds: afterwards it is not there either way.
    static Status Delete(const std::filesystem::path& path);
    // Renames an unreadable file to path + suffix (path + suffix + ".2", ".3"... when that is
    // taken) so that nothing written later destroys it; gives the name it now has.
    static Result<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                   std::string_view suffix);

    // Removes the temporary files that writes of `path` killed before their rename left behind
    // (".NAME.tmp-XXXXXX" next to it); gives how many went. Call it only while no write of the
    // same file can be under way.
    static Result<int> RemoveStaleTemporaries(const std::filesystem::path& path);

    // Test seam for the steps of a write. The hook is asked before each step; returning an errno
    // value (ENOSPC, EIO...) makes that step fail as the system would, 0 lets it run. WriteData is
    // asked after the first half of the bytes is written, so the temporary file is really partial.
    enum class WriteStep { CreateTemporary, WriteData, SyncFile, Rename, SyncFolder };
    using FaultHook = std::function<int(WriteStep)>;
    // An empty hook removes it.
    static void SetFaultHook(FaultHook hook);
};

} // namespace engine
