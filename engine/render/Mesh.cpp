/*
 * Builds triangle meshes procedurally and hands out shared ready-made ones by name. Each shape is
 * a function from (u, v) to a position and normal, or a few explicit corners, which small helpers
 * append to one vertex and index list. The helpers offset their indices by the vertices already
 * present, so several pieces can go into the same mesh, and they test each face against its
 * normals to choose the winding. Named lookup builds a shape once with default sizes and then
 * returns the cached object under a lock. Ids come from one process-wide counter, shared by every
 * construction and copy.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

namespace engine {
namespace {
// Atomic, so meshes built on different threads still get distinct ids. Counting starts at 1, so 0
// is not handed out at the start.
std::atomic<std::uint64_t> g_nextMeshId{1};

void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Adds a quad a-b-c-d, flipping the winding if needed so that it faces along `normal`.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
             const Vector3& normal) {
    Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    // A negative dot product means a-b-c faces away from `normal`. Swapping b and d walks the same
    // outline the other way and keeps the a-c diagonal. GroundQuad's corners, for example, give a
    // cross product along -y against a +y normal, so they are swapped.
    if (glm::dot(glm::cross(pb - pa, pc - pa), normal) < 0) {
        std::swap(b, d);
    }
    // Both triangles share the diagonal a-c, so the corners must be passed in order around the
    // outline, not row by row.
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

std::uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A grid of (rows + 1) x (cols + 1) vertices from a surface function, with triangles wound
// to face along each vertex's normal.
void AddGrid(Mesh& m, int rows, int cols,
             const std::function<void(float u, float v, Vector3& p, Vector3& n)>& f) {
    // Taken before anything is appended, so that the grid's indices stay right when the mesh
    // already holds vertices, as with the six faces of RoundedBox.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            // Both ends are included: u and v reach exactly 1 in the last column and row. Rows and
            // cols must be at least 1, or this divides by zero.
            float u = static_cast<float>(c) / static_cast<float>(cols),
                  v = static_cast<float>(r) / static_cast<float>(rows);
            Vector3 p, n;
            // The surface function must set both p and n on every call; nothing here fills them in
            // beforehand.
            f(u, v, p, n);
            AddVertex(m, p, n, {u, v});
        }
    }
    // Vertices lie row by row with cols + 1 in each. With 24 columns, at(1, 0) is base + 25.
    auto at = [&](int r, int c) { return base + static_cast<std::uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            std::uint32_t a = at(r, c), b = at(r, c + 1), cc = at(r + 1, c + 1), d = at(r + 1, c);
            Vector3 n =
                m.vertices[a].normal + m.vertices[b].normal + m.vertices[cc].normal + m.vertices[d].normal;
            // Degenerate triangles at the poles are harmless; keep the winding rule anyway.
            Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[cc].position,
                    pd = m.vertices[d].position;
            // Both triangles are summed because one of them may have no area. In a sphere's bottom
            // row a and b coincide at the pole, so cross1 is about zero and cross2 decides; in the
            // top row it is the other way round.
            Vector3 cross1 = glm::cross(pb - pa, pc - pa), cross2 = glm::cross(pc - pa, pd - pa);
            bool flip = glm::dot(cross1 + cross2, n) < 0;
            if (flip) {
                AddTriangle(m, a, cc, b);
                AddTriangle(m, a, d, cc);
            } else {
                AddTriangle(m, a, b, cc);
                AddTriangle(m, a, cc, d);
            }
        }
    }
}

// A flat disc at height y facing `up` (+1 or -1).
void AddDisc(Mesh& m, float radius, float y, float up, int slices) {
    auto center = AddVertex(m, {0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
    auto first = static_cast<std::uint32_t>(m.vertices.size());
    // The ring has slices + 1 vertices, the last at the same place as the first, so that i + 1 is
    // a valid index for the last slice without wrapping.
    for (int i = 0; i <= slices; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(slices);
        float x = std::cos(a), z = std::sin(a);
        AddVertex(m, {x * radius, y, z * radius}, {0, up, 0}, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
    }
    for (int i = 0; i < slices; ++i) {
        std::uint32_t a = first + i, b = first + i + 1;
        Vector3 pa = m.vertices[center].position, pb = m.vertices[a].position, pc = m.vertices[b].position;
        if (glm::dot(glm::cross(pb - pa, pc - pa), Vector3(0, up, 0)) < 0) {
            AddTriangle(m, center, b, a);
        } else {
            AddTriangle(m, center, a, b);
        }
    }
}
} // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices(other.vertices), indices(other.indices), id_(g_nextMeshId++) {}

Mesh& Mesh::operator=(const Mesh& other) {
    // Self-assignment must leave the id alone: the contents have not changed, so there is no new
    // mesh to tell apart.
    if (this != &other) {
        name = other.name;
        vertices = other.vertices;
        indices = other.indices;
        id_ = g_nextMeshId++;
    }
    return *this;
}

void Mesh::Bounds(Vector3& min, Vector3& max) const {
    if (vertices.empty()) {
        // An empty mesh reports a zero-sized box at the origin, which looks the same as a single
        // vertex there.
        min = max = Vectors::Zero;
        return;
    }
    // Starts from a real vertex, not from zero, which would stretch the box to the origin:
    // vertices between y = 1 and y = 2 would otherwise report a minimum of 0.
    min = max = vertices.front().position;
    for (const Vertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}

namespace Meshes {

// Each face gets its own four vertices, since corners shared between faces could not carry three
// different normals. That makes 24 vertices and 12 triangles.
Mesh Box(const Vector3& size) {
    Mesh m;
    m.name = "box";
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // With v = cross(n, u), cross(u, v) points along n, so the corners below already run the
        // right way round for a positive size.
        Vector3 v = glm::cross(n, u);
        // The product is per component: for n = (-1, 0, 0) and a size of (2, 4, 6), h is (1, 2, 3)
        // and the face centre is (-1, 0, 0).
        Vector3 c = n * h;
        Vector3 uh = u * h, vh = v * h;
        auto a = AddVertex(m, c - uh - vh, n, {0, 0});
        auto b = AddVertex(m, c + uh - vh, n, {1, 0});
        auto cc = AddVertex(m, c + uh + vh, n, {1, 1});
        auto d = AddVertex(m, c - uh + vh, n, {0, 1});
        AddQuad(m, a, b, cc, d, n);
    }
    return m;
}

Mesh Sphere(float radius, int slices, int stacks) {
    Mesh m;
    m.name = "sphere";
    AddGrid(m, stacks, slices, [&](float u, float v, Vector3& p, Vector3& n) {
        float theta = u * 2 * Mathf::PI, phi = v * Mathf::PI;
        // phi runs from the bottom pole (v = 0, y = -1) to the top one (v = 1, y = 1). The u = 0
        // and u = 1 columns coincide in space but keep separate vertices, so the texture can run
        // from 0 to 1 without jumping back across the seam.
        n = {std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
        p = n * radius;
    });
    return m;
}

Mesh Capsule(float radius, float height, int slices, int capStacks) {
    Mesh m;
    m.name = "capsule";
    // Half the length of the straight side. With radius 0.5 and height 2 it is 0.5; a height below
    // two radii gives 0, and the shape becomes a sphere of the full radius, taller than the height
    // asked for.
    float half = std::max(0.0f, height * 0.5f - radius);
    // Each cap takes capStacks rows of cells and the side takes one. With 6 cap stacks that is 13
    // rows of cells, or 14 rows of vertices.
    int rows = capStacks * 2 + 1;
    AddGrid(m, rows, slices, [&](float u, float v, Vector3& p, Vector3& n) {
        float theta = u * 2 * Mathf::PI;
        // Recovers the whole row number from v. Rounding is needed because r / rows * rows can
        // land just below r, and truncating would then pick the row before.
        int r = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        // Rows 0..capStacks: the bottom cap; the middle row joins the caps with the side.
        float phi;
        float yOffset;
        if (r <= capStacks) {
            phi = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(capStacks);
            yOffset = -half;
        } else {
            // Row capStacks + 1 starts again at the equator with the other offset. With 6 cap
            // stacks, rows 6 and 7 both have phi = 90 degrees, at y = -half and y = +half, and the
            // cells between them form the straight side.
            phi = Mathf::PI * 0.5f +
                  Mathf::PI * 0.5f * static_cast<float>(r - capStacks - 1) / static_cast<float>(capStacks);
            yOffset = half;
        }
        n = {std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
        p = n * radius + Vector3(0, yOffset, 0);
    });
    return m;
}

Mesh Cylinder(float radius, float height, int slices) {
    Mesh m;
    m.name = "cylinder";
    float h = height * 0.5f;
    AddGrid(m, 1, slices, [&](float u, float v, Vector3& p, Vector3& n) {
        float theta = u * 2 * Mathf::PI;
        n = {std::cos(theta), 0, std::sin(theta)};
        p = {n.x * radius, -h + v * height, n.z * radius};
    });
    // The caps have vertices of their own, because their normals point along y while the side's
    // point outward; sharing them would smooth the rim.
    AddDisc(m, radius, h, 1, slices);
    AddDisc(m, radius, -h, -1, slices);
    return m;
}

Mesh Cone(float radius, float height, int slices) {
    Mesh m;
    m.name = "cone";
    float h = height * 0.5f;
    // The side's normal leans up by radius / height for each unit outward: 0.5 for radius 0.5 and
    // height 1. The height must not be 0.
    float slope = radius / height;
    AddGrid(m, 1, slices, [&](float u, float v, Vector3& p, Vector3& n) {
        float theta = u * 2 * Mathf::PI;
        Vector3 dir{std::cos(theta), 0, std::sin(theta)};
        n = Normalized(Vector3(dir.x, slope, dir.z));
        // At v = 1 the radius is 0, so the whole top row meets at the apex. Each of its vertices
        // still keeps the normal of its own direction, which shades the side as round up to the
        // tip.
        float r = radius * (1 - v);
        p = {dir.x * r, -h + v * height, dir.z * r};
    });
    AddDisc(m, radius, -h, -1, slices);
    return m;
}

Mesh Plane(float width, float depth, int cells) {
    Mesh m;
    m.name = "plane";
    cells = std::max(1, cells);
    AddGrid(m, cells, cells, [&](float u, float v, Vector3& p, Vector3& n) {
        n = {0, 1, 0};
        p = {(u - 0.5f) * width, 0, (v - 0.5f) * depth};
    });
    return m;
}

Mesh Quad(float width, float height) {
    Mesh m;
    m.name = "quad";
    Vector3 n{0, 0, -1};
    auto a = AddVertex(m, {-width * 0.5f, -height * 0.5f, 0}, n, {0, 0});
    auto b = AddVertex(m, {width * 0.5f, -height * 0.5f, 0}, n, {1, 0});
    auto c = AddVertex(m, {width * 0.5f, height * 0.5f, 0}, n, {1, 1});
    auto d = AddVertex(m, {-width * 0.5f, height * 0.5f, 0}, n, {0, 1});
    AddQuad(m, a, b, c, d, n);
    return m;
}

Mesh GroundQuad(float width, float depth) {
    Mesh m;
    m.name = "ground-quad";
    Vector3 n{0, 1, 0};
    auto a = AddVertex(m, {-width * 0.5f, 0, -depth * 0.5f}, n, {0, 0});
    auto b = AddVertex(m, {width * 0.5f, 0, -depth * 0.5f}, n, {1, 0});
    auto c = AddVertex(m, {width * 0.5f, 0, depth * 0.5f}, n, {1, 1});
    auto d = AddVertex(m, {-width * 0.5f, 0, depth * 0.5f}, n, {0, 1});
    AddQuad(m, a, b, c, d, n);
    return m;
}

Mesh RoundedBox(const Vector3& size, float radius, int segments) {
    // Each face of the box is a grid whose outer cells cover the rounded edges; a grid point p
    // is pulled onto the rounded surface: the nearest point of the inner box plus the radius
    // along the direction to p.
    Mesh m;
    m.name = "rounded-box";
    segments = std::max(1, segments);
    Vector3 half = size * 0.5f;
    // The radius is held to the smallest half extent; beyond that the inner box would have
    // negative size and the clamp below would get its bounds reversed.
    float r = std::min(radius, std::min(half.x, std::min(half.y, half.z)));
    Vector3 inner = half - Vector3(r);
    // Grid lines along one axis, dense in the two rounded margins and with a single wide cell
    // between them. For h = 0.5, in = 0.35 and 4 segments: -0.5, -0.4625, -0.425, -0.3875, -0.35,
    // then 0.35 up to 0.5, so 10 lines and 9 cells.
    auto coords = [&](float h, float in) {
        std::vector<float> c;
        for (int i = 0; i <= segments; ++i) {
            c.push_back(-h + (h - in) * static_cast<float>(i) / static_cast<float>(segments));
        }
        for (int i = segments; i >= 0; --i) {
            c.push_back(h - (h - in) * static_cast<float>(i) / static_cast<float>(segments));
        }
        return c;
    };
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        int axis = std::abs(n.x) > 0.5f ? 0 : (std::abs(n.y) > 0.5f ? 1 : 2);
        // The two other axes in cyclic order; for axis 1 they are 2 and 0. Their handedness does
        // not matter, since AddGrid settles the winding from the normals.
        int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        std::vector<float> cu = coords(half[ua], inner[ua]), cv = coords(half[va], inner[va]);
        int cols = static_cast<int>(cu.size()) - 1, rows = static_cast<int>(cv.size()) - 1;
        AddGrid(m, rows, cols, [&](float u, float v, Vector3& p, Vector3& normal) {
            Vector3 q;
            q[axis] = n[axis] * half[axis];
            // The grid's even u is turned back into a column number to look up the uneven spacing,
            // so the texture coordinates stay even per cell, not per distance.
            q[ua] = cu[static_cast<size_t>(std::lround(u * static_cast<float>(cols)))];
            q[va] = cv[static_cast<size_t>(std::lround(v * static_cast<float>(rows)))];
            Vector3 core = glm::clamp(q, -inner, inner);
            normal = Normalized(q - core);
            // With a positive r, q always lies outside the inner box along the face's axis, so the
            // direction has length 1. With r = 0 q equals core and there is no direction, so the
            // face's own normal is used.
            if (glm::length(normal) < 0.5f) {
                normal = n;
            }
            p = core + normal * r;
        });
    }
    return m;
}

Mesh Torus(float radius, float tube, int slices, int tubeSlices) {
    Mesh m;
    m.name = "torus";
    AddGrid(m, tubeSlices, slices, [&](float u, float v, Vector3& p, Vector3& n) {
        float theta = u * 2 * Mathf::PI, phi = v * 2 * Mathf::PI;
        Vector3 ring{std::cos(theta), 0, std::sin(theta)};
        // phi = 0 points away from the centre, so the outermost ring lies at radius + tube, 0.65
        // for the defaults, and the height reaches tube above and below y = 0.
        n = ring * std::cos(phi) + Vector3(0, std::sin(phi), 0);
        p = ring * radius + n * tube;
    });
    return m;
}

// Kept by hand beside the chain of names in Get: a new primitive has to be added to both.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"box",   "sphere", "capsule",     "cylinder",    "cone",
                                                   "plane", "quad",   "ground-quad", "rounded-box", "torus"};
    return names;
}

std::shared_ptr<const Mesh> Get(std::string_view name) {
    static std::mutex mutex;
    // std::less<> allows lookup by string_view without building a string first. The cache holds a
    // reference to each mesh, so a mesh once built lives on after its users drop it.
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    // Held through the build as well, so two threads asking for the same name get one mesh with
    // one id instead of building it twice.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    Mesh m;
    if (name == "box") {
        m = Box();
    } else if (name == "sphere") {
        m = Sphere();
    } else if (name == "capsule") {
        m = Capsule();
    } else if (name == "cylinder") {
        m = Cylinder();
    } else if (name == "cone") {
        m = Cone();
    } else if (name == "plane") {
        m = Plane();
    } else if (name == "quad") {
        m = Quad();
    } else if (name == "ground-quad") {
        m = GroundQuad();
    } else if (name == "rounded-box") {
        m = RoundedBox();
    } else if (name == "torus") {
        m = Torus();
    } else {
        // Leaves before the cache is touched, so unknown names do not pile up in it.
        return nullptr;
    }
    // Moving keeps the id the builder's mesh received; a copy here would duplicate the vertices
    // and take another id.
    auto shared = std::make_shared<const Mesh>(std::move(m));
    cache.emplace(std::string(name), shared);
    return shared;
}

} // namespace Meshes
} // namespace engine
