/*
 * Reads, replaces, removes and renames whole files, and holds the one data folder of the process.
 * The functions take paths as given and do not join the folder to them; that is up to the caller.
 * Replacing goes through raw POSIX calls because the bytes have to be synced to disk before the
 * rename, which file streams do not offer.
 */
#include "persistence/SaveFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lanefront {
namespace {

// Built on first use, so it is ready even for code that runs during static initialization.
std::string& Folder() {
    static std::string folder = ".";
    return folder;
}

} // namespace

const std::string& SaveFileSystem::DataFolder() {
    return Folder();
}

void SaveFileSystem::SetDataFolder(std::string folder) {
    Folder() = std::move(folder);
}

// A folder, or a path that cannot be examined, counts as not existing.
bool SaveFileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool SaveFileSystem::Read(const std::string& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    bytes = ss.str();
    return true;
}

bool SaveFileSystem::WriteAtomic(const std::string& path, const std::string& bytes, std::string& error) {
    std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        // The result is not looked at: if the folder is still missing, the open below fails and
        // gives the reason.
        std::filesystem::create_directories(target.parent_path(), ec);
    }
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        // One write may take only part: if 600 of 1000 bytes go out, the next round sends 400 from
        // offset 600.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Kept before close and unlink, which may change errno.
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The data must be on the disk before the rename makes it the save.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// False also when there was nothing to delete.
bool SaveFileSystem::Delete(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

std::string SaveFileSystem::MoveAside(const std::string& path, const std::string& suffix,
                                      std::string& error) {
    std::string target = path + suffix;
    // A rename would silently replace an existing file, so a free name is sought first: with
    // suffix ".bad" taken, ".bad.2" is tried, then ".bad.3".
    for (int n = 2; Exists(target); ++n) {
        target = path + suffix + "." + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        return {};
    }
    return target;
}

} // namespace lanefront
