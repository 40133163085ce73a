#include "engine/nav/BakedNavMesh.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildCache.h"
#include "engine/storage/FileStorage.h"

namespace engine {
namespace {

constexpr char BAKED_MAGIC[8] = {'L', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};

std::uint64_t BakedChecksum(const std::string& key, const std::vector<unsigned char>& packed) {
    Fnv1a fnv;
    fnv.AddText(key);
    fnv.AddBytes(packed.data(), packed.size());
    return fnv.Value();
}

void PutLittleEndian(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// Reads the file front to back; every read says what it was after, for the message of a short
// file.
struct BakedReader {
    const std::vector<unsigned char>& bytes;
    size_t at = 0;

    size_t Left() const { return bytes.size() - at; }
    bool Number(int size, std::uint64_t& value, const std::string& what, std::string& why) {
        if (Left() < static_cast<size_t>(size)) {
            why = "truncated: the file ends " + std::to_string(at) + " bytes in, inside " + what;
            return false;
        }
        value = 0;
        for (int i = 0; i < size; ++i) {
            value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
        }
        at += size;
        return true;
    }
    bool Block(size_t size, const std::string& what, std::string& why) {
        if (Left() < size) {
            why = "truncated or a wrong size: " + what + " is " + std::to_string(size) + " bytes, and only " +
                  std::to_string(Left()) + " are left in the file";
            return false;
        }
        return true;
    }
};

} // namespace

std::vector<unsigned char> EncodeBakedNavMeshes(const std::vector<BakedNavMesh>& meshes) {
    std::vector<unsigned char> out(std::begin(BAKED_MAGIC), std::end(BAKED_MAGIC));
    PutLittleEndian(out, BAKED_NAV_MESH_VERSION, 4);
    PutLittleEndian(out, meshes.size(), 4);
    for (const BakedNavMesh& mesh : meshes) {
        PutLittleEndian(out, mesh.key.size(), 4);
        out.insert(out.end(), mesh.key.begin(), mesh.key.end());
        PutLittleEndian(out, mesh.packed.size(), 4);
        out.insert(out.end(), mesh.packed.begin(), mesh.packed.end());
        PutLittleEndian(out, BakedChecksum(mesh.key, mesh.packed), 8);
    }
    return out;
}

bool DecodeBakedNavMeshes(const std::vector<unsigned char>& bytes, std::vector<BakedNavMesh>& out,
                          std::string& why) {
    out.clear();
    if (bytes.size() < sizeof BAKED_MAGIC ||
        std::memcmp(bytes.data(), BAKED_MAGIC, sizeof BAKED_MAGIC) != 0) {
        why = "not a baked navigation mesh file (it does not start with \"LFNAVMSH\")";
        return false;
    }
    BakedReader in{bytes, sizeof BAKED_MAGIC};
    std::uint64_t version = 0, count = 0;
    if (!in.Number(4, version, "the format version", why)) {
        return false;
    }
    if (version != BAKED_NAV_MESH_VERSION) {
        why = "format version " + std::to_string(version) + ", this build reads version " +
              std::to_string(BAKED_NAV_MESH_VERSION);
        return false;
    }
    if (!in.Number(4, count, "the number of meshes", why)) {
        return false;
    }
    std::vector<BakedNavMesh> meshes;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string which = "mesh " + std::to_string(i + 1) + " of " + std::to_string(count);
        BakedNavMesh mesh;
        std::uint64_t size = 0, checksum = 0;
        if (!in.Number(4, size, "the key size of " + which, why) ||
            !in.Block(size, "the key of " + which, why)) {
            return false;
        }
        mesh.key.assign(reinterpret_cast<const char*>(bytes.data() + in.at), size);
        in.at += size;
        if (!in.Number(4, size, "the data size of " + which, why) ||
            !in.Block(size, "the data of " + which, why)) {
            return false;
        }
        mesh.packed.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(in.at + size));
        in.at += size;
        if (!in.Number(8, checksum, "the checksum of " + which, why)) {
            return false;
        }
        if (checksum != BakedChecksum(mesh.key, mesh.packed)) {
            why = "damaged: the checksum of " + which + " does not match its bytes";
            return false;
        }
        meshes.push_back(std::move(mesh));
    }
    if (in.Left() != 0) {
        why = "a wrong size: " + std::to_string(in.Left()) + " bytes follow the last of its " +
              std::to_string(count) + " meshes";
        return false;
    }
    out = std::move(meshes);
    return true;
}

bool ReadBakedNavMeshFile(const std::string& path, std::vector<BakedNavMesh>& out, std::string& why) {
    Result<std::vector<std::uint8_t>> bytes = FileStorage::ReadAll(std::filesystem::absolute(path));
    if (!bytes) {
        why = bytes.Error();
        return false;
    }
    return DecodeBakedNavMeshes(bytes.Value(), out, why);
}

bool WriteBakedNavMeshFile(const std::string& path, const std::vector<BakedNavMesh>& meshes,
                           std::string& why) {
    Status written = FileStorage::Write(std::filesystem::absolute(path), EncodeBakedNavMeshes(meshes));
    if (!written) {
        why = written.Error();
        return false;
    }
    return true;
}

int KeepBakedNavMeshes(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return 0;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == BAKED_NAV_MESH_EXTENSION) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    int kept = 0;
    for (const fs::path& file : files) {
        std::vector<BakedNavMesh> meshes;
        std::string why;
        if (!ReadBakedNavMeshFile(file.string(), meshes, why)) {
            Log::Warning(file.generic_string() + ": " + why +
                         "; it is ignored, and its scene builds its navigation mesh when it starts");
            continue;
        }
        for (BakedNavMesh& mesh : meshes) {
            KeepBakedNavMesh(std::move(mesh.key), mesh.packed);
            ++kept;
        }
    }
    return kept;
}

} // namespace engine
