#pragma once
// The file operations the save needs, in the persistent data folder: whole-file read, atomic
// replace, exists, delete, and moving a file aside. Failures come back as a reason, never thrown.

#include <string>

namespace lanefront {

class SaveFileSystem {
public:
    // The folder the save lives in; the app sets it from --data-dir or the platform default.
    static const std::string& DataFolder();
    static void SetDataFolder(std::string folder);

    static bool Exists(const std::string& path);
    // False with `error` set when the file cannot be read.
    static bool Read(const std::string& path, std::string& bytes, std::string& error);
    // Writes a sibling file and renames it over `path`, so a crash leaves the old or the new
    // content, never a mix.
    static bool WriteAtomic(const std::string& path, const std::string& bytes, std::string& error);
    static bool Delete(const std::string& path);
    // Renames `path` to `path + suffix`, or to a numbered variant when that name is taken; gives
    // the new path, or an empty string with `error` set.
    static std::string MoveAside(const std::string& path, const std::string& suffix, std::string& error);
};

} // namespace lanefront
