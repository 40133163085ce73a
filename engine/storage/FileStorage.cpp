/*
 * Reads, replaces, appends to, moves and deletes whole files through POSIX calls, turning errno
 * into a Status or Result message. Write does the most work: it fills a temporary file beside the
 * target, syncs it, renames it over the target and then syncs the folder. RemoveStaleTemporaries
 * relies on the temporary name that Write builds, so the two must change together. The only state
 * kept between calls is the test hook, which can make a step of Write fail.
 */
#include "engine/storage/FileStorage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the hook can be set or asked whatever the
// order in which static objects are initialised. It starts empty, which Injected takes as no
// fault.
FileStorage::FaultHook& Hook() {
    static FileStorage::FaultHook hook;
    return hook;
}

// errno of the real call, or the fault the test hook asks for.
int Injected(FileStorage::WriteStep step) {
    return Hook() ? Hook()(step) : 0;
}

std::string Quote(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

Status Failure(const std::string& what, const std::filesystem::path& p, int error) {
    return Status::Fail("cannot " + what + " " + Quote(p) + ": " + std::strerror(error));
}

// Writes all of `size` bytes, resuming after interrupted or partial writes; returns 0 or errno.
int WriteFully(int fd, const std::uint8_t* data, size_t size) {
    // write may take fewer bytes than asked: of 10 bytes with 4 taken, the next call offers the
    // remaining 6. A size of 0 makes no call and returns 0.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

int SyncFolder(const std::filesystem::path& folder) {
    // fsync needs a descriptor, so the folder is opened just for this; O_DIRECTORY makes open fail
    // if the path is something else.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

Result<std::filesystem::path> FileStorage::Resolve(const std::filesystem::path& path) {
    if (path.is_absolute()) {
        return path;
    }
    auto folder = DataFolder::Get();
    if (!folder) {
        return folder;
    }
    return folder.Value() / path;
}

Result<std::vector<std::uint8_t>> FileStorage::ReadAll(const std::filesystem::path& path) {
    auto resolved = Resolve(path);
    if (!resolved) {
        return resolved.ToStatus();
    }
    const std::filesystem::path& p = resolved.Value();
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Failure("read", p, errno);
    }
    struct stat info {};
    // open accepts a folder for O_RDONLY, so it is ruled out here, before its st_size is taken for
    // a file length.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Failure("read", p, EISDIR);
    }
    std::vector<std::uint8_t> bytes;
    // The reported size only saves reallocations. The loop below reads until end of file, so a
    // file that reports 0 or grows meanwhile is still read to its end.
    if (info.st_size > 0) {
        bytes.reserve(static_cast<size_t>(info.st_size));
    }
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            ::close(fd);
            return Failure("read", p, error);
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

Result<std::string> FileStorage::ReadAllText(const std::filesystem::path& path) {
    auto bytes = ReadAll(path);
    if (!bytes) {
        return bytes.ToStatus();
    }
    return std::string(bytes.Value().begin(), bytes.Value().end());
}

Status FileStorage::Write(const std::filesystem::path& path, std::string_view text) {
    return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Status FileStorage::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    auto resolved = Resolve(path);
    if (!resolved) {
        return resolved.ToStatus();
    }
    const std::filesystem::path& target = resolved.Value();
    std::filesystem::path folder = target.parent_path();
    // The temporary file sits in the target's own folder because rename cannot move a file between
    // file systems. mkostemp overwrites the six X characters in place, so pattern holds the real
    // name after the call.
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();

    int error = Injected(WriteStep::CreateTemporary);
    int fd = -1;
    if (error == 0) {
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        error = fd < 0 ? errno : 0;
    }
    if (error != 0) {
        return Failure("write", target, error);
    }
    const std::filesystem::path temporary = pattern;
    // Only for failures while fd is still open; the target has not been touched at that point.
    auto abandon = [&](const std::string& what, int why) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return Failure(what, target, why);
    };

    // Split in two so that the WriteData hook runs on a half-written file: 5 bytes go as 2 and 3.
    // With no bytes both calls do nothing and the target becomes an empty file.
    size_t half = bytes.size() / 2;
    error = WriteFully(fd, bytes.data(), half);
    if (error == 0) {
        error = Injected(WriteStep::WriteData);
    }
    if (error == 0) {
        error = WriteFully(fd, bytes.data() + half, bytes.size() - half);
    }
    if (error != 0) {
        return abandon("write", error);
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on contents that were never stored.
    error = Injected(WriteStep::SyncFile);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (error != 0) {
        return abandon("write", error);
    }
    // close can report a late write error, so its result counts. abandon is not used here because
    // it would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return Failure("write", target, error);
    }
    error = Injected(WriteStep::Rename);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Failure("replace", target, error);
    }
    // Without this the rename itself may not survive a power cut.
    error = Injected(WriteStep::SyncFolder);
    if (error == 0) {
        error = SyncFolder(folder);
    }
    // The new contents already stand under the target's name and no temporary file is left, so
    // there is nothing to undo; the message says that the write itself happened.
    if (error != 0) {
        return Status::Fail("wrote " + Quote(target) + " but cannot sync its folder " + Quote(folder) + ": " +
                            std::strerror(error));
    }
    return Status::Ok();
}

Status FileStorage::Append(const std::filesystem::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Failure("append to", path, errno);
    }
    int error = WriteFully(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ::close(fd);
    return error ? Failure("append to", path, error) : Status::Ok();
}

bool FileStorage::Exists(const std::filesystem::path& path) {
    auto resolved = Resolve(path);
    std::error_code ec;
    return resolved && std::filesystem::is_regular_file(resolved.Value(), ec);
}

Status FileStorage::Delete(const std::filesystem::path& path) {
    auto resolved = Resolve(path);
    if (!resolved) {
        return resolved.ToStatus();
    }
    if (::unlink(resolved.Value().c_str()) != 0 && errno != ENOENT) {
        return Failure("delete", resolved.Value(), errno);
    }
    return Status::Ok();
}

Result<std::filesystem::path> FileStorage::MoveAside(const std::filesystem::path& path,
                                                     std::string_view suffix) {
    auto resolved = Resolve(path);
    if (!resolved) {
        return resolved.ToStatus();
    }
    const std::string base = resolved.Value().string() + std::string(suffix);
    std::filesystem::path target = base;
    std::error_code ec;
    // rename silently replaces an existing file, so a name not yet taken is looked for first.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = base + "." + std::to_string(n);
    }
    if (::rename(resolved.Value().c_str(), target.c_str()) != 0) {
        return Failure("move aside", resolved.Value(), errno);
    }
    return target;
}

Result<int> FileStorage::RemoveStaleTemporaries(const std::filesystem::path& path) {
    auto resolved = Resolve(path);
    if (!resolved) {
        return resolved.ToStatus();
    }
    const std::filesystem::path folder = resolved.Value().parent_path();
    // The same name Write gives its temporary file: the prefix, then mkostemp's six characters.
    const std::string prefix = "." + resolved.Value().filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        return Status::Fail("cannot list " + Quote(folder) + ": " + ec.message());
    }
    int removed = 0;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        // For 'a.json' the prefix '.a.json.tmp-' has 12 characters, so only names of 18 can match.
        // A file that cannot be removed is passed over and not counted.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            entry.is_regular_file(ec) && ::unlink(entry.path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

void FileStorage::SetFaultHook(FaultHook hook) {
    Hook() = std::move(hook);
}

} // namespace engine
