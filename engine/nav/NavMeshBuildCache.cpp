#include "engine/nav/NavMeshBuildCache.h"

#include <deque>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// A game has a few lanes; more kept meshes than this only ever means an editor or a test
// building many, and the oldest goes first.
constexpr size_t KEPT_NAV_MESHES = 8;

struct KeptNavMeshes {
    std::mutex mutex;
    std::deque<std::pair<std::string, std::vector<unsigned char>>> meshes; // oldest first
    int packed = 0;
};

KeptNavMeshes& Kept() {
    static KeptNavMeshes kept;
    return kept;
}

void AppendBytes(std::string& key, const void* p, size_t size) {
    key.append(static_cast<const char*>(p), size);
}

void AppendVector(std::string& key, const Vector3& v) {
    const float f[3] = {v.x, v.y, v.z};
    AppendBytes(key, f, sizeof f);
}

} // namespace

std::string BuiltNavMeshKey(const NavMeshBuildInput& in) {
    std::string key;
    const float numbers[5] = {in.cellSize, in.cellHeight, in.agentRadius, in.agentHeight, in.agentMaxClimb};
    AppendBytes(key, numbers, sizeof numbers);
    for (const Vector3& c : in.groundCorners) {
        AppendVector(key, c);
    }
    // The count first, so that no two different lists of boxes read the same.
    const size_t boxes = in.obstacles.size();
    AppendBytes(key, &boxes, sizeof boxes);
    for (const NavMeshBuildInput::Box& box : in.obstacles) {
        for (const Vector3& c : box.corners) {
            AppendVector(key, c);
        }
    }
    return key;
}

bool FindBuiltNavMesh(const std::string& key, std::vector<unsigned char>& out) {
    KeptNavMeshes& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    for (const auto& [k, packed] : kept.meshes) {
        if (k == key) {
            out = packed;
            return true;
        }
    }
    return false;
}

namespace {

// A later mesh of the same input replaces the kept one (a mesh packed again because the one kept
// would not load).
void KeepNavMesh(std::string key, const std::vector<unsigned char>& packed, bool packedHere) {
    KeptNavMeshes& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (packedHere) {
        ++kept.packed;
    }
    for (auto& [k, bytes] : kept.meshes) {
        if (k == key) {
            bytes = packed;
            return;
        }
    }
    if (kept.meshes.size() >= KEPT_NAV_MESHES) {
        kept.meshes.pop_front();
    }
    kept.meshes.emplace_back(std::move(key), packed);
}

} // namespace

void KeepBuiltNavMesh(std::string key, const std::vector<unsigned char>& packed) {
    KeepNavMesh(std::move(key), packed, true);
}

void KeepBakedNavMesh(std::string key, const std::vector<unsigned char>& packed) {
    KeepNavMesh(std::move(key), packed, false);
}

int PackedNavMeshCount() {
    KeptNavMeshes& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    return kept.packed;
}

void ForgetBuiltNavMeshes() {
    KeptNavMeshes& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.meshes.clear();
}

} // namespace engine
