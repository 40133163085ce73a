#pragma once
// Navigation meshes packed ahead of time and shipped as files, so that a scene on a shipped lane
// loads its mesh instead of building it. A file holds the meshes of one scene, each under the
// exact build input it was packed from (BuiltNavMeshKey); loading hands them to the process's
// kept meshes, where a build of the same input finds them. A scene whose ground or obstacles
// changed since has another input: it builds its mesh as if nothing were baked.
//
// The file, every number little-endian:
//   8 bytes  "LFNAVMSH"
//   u32      format version (BAKED_NAV_MESH_VERSION)
//   u32      number of meshes
//   each mesh:
//     u32    size of the key, then the key's bytes
//     u32    size of the packed mesh, then the packed mesh's bytes (Detour's tile data)
//     u64    FNV-1a of the key's bytes followed by the mesh's bytes
// and nothing after the last mesh.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

inline constexpr std::uint32_t BAKED_NAV_MESH_VERSION = 1;
inline constexpr const char* BAKED_NAV_MESH_EXTENSION = ".navmesh";

struct BakedNavMesh {
    std::string key; // BuiltNavMeshKey of the input
    std::vector<unsigned char> packed;
};

std::vector<unsigned char> EncodeBakedNavMeshes(const std::vector<BakedNavMesh>& meshes);
// False, with `why` saying what is wrong and where, for anything but a whole file of this format.
bool DecodeBakedNavMeshes(const std::vector<unsigned char>& bytes, std::vector<BakedNavMesh>& out,
                          std::string& why);

bool ReadBakedNavMeshFile(const std::string& path, std::vector<BakedNavMesh>& out, std::string& why);
// Written beside the file and renamed over it, so that a reader never sees half a file.
bool WriteBakedNavMeshFile(const std::string& path, const std::vector<BakedNavMesh>& meshes,
                           std::string& why);

// Keeps the meshes of every baked file of `folder` (sorted by name) for this process. A file that
// cannot be read is logged as one warning naming it and skipped: its scenes build their meshes.
// A missing folder bakes nothing. Returns the number of meshes kept.
int KeepBakedNavMeshes(const std::string& folder);

} // namespace engine
