#pragma once
// Triangle meshes and the procedural primitives the game is built from (no third-party art).
//
// Every primitive is centred on the origin and fits a unit box unless said otherwise; faces
// wind so that cross(b - a, c - a) points along the face normal.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // triangles

    Mesh();
    // A copy is a new mesh as far as GPU caches go.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) = default;
    Mesh& operator=(Mesh&&) = default;
    size_t TriangleCount() const { return indices.size() / 3; }
    // Smallest and largest corner of the vertices' box.
    void Bounds(Vector3& min, Vector3& max) const;
    // A process-unique id, so that GPU copies can be cached by it.
    std::uint64_t Id() const { return id_; }

private:
    std::uint64_t id_;
};

namespace Meshes {
// The names Get knows, for error messages and tools.
const std::vector<std::string>& Names();
// A shared primitive by name: "box", "sphere", "capsule", "cylinder", "cone", "plane" (10 x 10
// in xz, facing +y), "quad" (1 x 1 in xy, facing -z, toward a camera looking along +z),
// "ground-quad" (1 x 1 in xz, facing +y), "rounded-box", "torus". Null for an unknown name.
std::shared_ptr<const Mesh> Get(std::string_view name);

// Builders, for other sizes and tessellations.
Mesh Box(const Vector3& size = {1, 1, 1});
Mesh Sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
// Along y; `height` includes both caps.
Mesh Capsule(float radius = 0.5f, float height = 2, int slices = 20, int capStacks = 6);
Mesh Cylinder(float radius = 0.5f, float height = 2, int slices = 24);
Mesh Cone(float radius = 0.5f, float height = 1, int slices = 24);
Mesh Plane(float width = 10, float depth = 10, int cells = 1);
Mesh Quad(float width = 1, float height = 1);
Mesh GroundQuad(float width = 1, float depth = 1);
Mesh RoundedBox(const Vector3& size = {1, 1, 1}, float radius = 0.15f, int segments = 4);
// In the xz plane around y.
Mesh Torus(float radius = 0.5f, float tube = 0.15f, int slices = 24, int tubeSlices = 12);
} // namespace Meshes

} // namespace engine
