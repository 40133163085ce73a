#pragma once
// The navigation meshes this process has packed, by their exact build input. Every battle on a
// lane builds the same mesh from the same rectangle and obstacles, and the build is the costliest
// part of a battle's start; a campaign of several battles (or a benchmark's repetitions) packs it
// once, and a shipped lane's mesh is baked (BakedNavMesh.h) so that not even the first packs it. Shared by
// every App of the process, safe across threads.

#include <string>
#include <vector>

#include "engine/nav/NavMeshWorld.h"

namespace engine {

// The input's exact bytes: two inputs share a mesh only if every number is the same.
std::string BuiltNavMeshKey(const NavMeshBuildInput& input);
// Copies the packed mesh kept for `key` into `out`; false when there is none.
bool FindBuiltNavMesh(const std::string& key, std::vector<unsigned char>& out);
// Keeps a mesh packed here from its input; one kept for the same key before is replaced.
void KeepBuiltNavMesh(std::string key, const std::vector<unsigned char>& packed);
// Keeps a mesh packed ahead of time (a baked file, BakedNavMesh.h); it does not count as packed.
void KeepBakedNavMesh(std::string key, const std::vector<unsigned char>& packed);

// For tests: how many meshes were packed from their input (not found kept), and forgetting
// every kept mesh.
int PackedNavMeshCount();
void ForgetBuiltNavMeshes();

} // namespace engine
