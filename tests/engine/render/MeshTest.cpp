/*
 * Checks the primitives that Meshes hands out by name. The first test walks the whole name list
 * and looks at index ranges, normals, texture coordinates and triangle winding, so a newly listed
 * primitive is covered without an edit here. The second compares bounds with a hand-written table,
 * then builds a box of its own to check vertex counts and that a copy gets a new Id.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

TEST(MeshTest, EveryPrimitiveIsWellFormed) {
    // Closed shapes whose normals all point away from the centre.
    const std::vector<std::string> convex = {"box", "sphere", "capsule", "cylinder", "cone", "rounded-box"};
    for (const std::string& name : Meshes::Names()) {
        SCOPED_TRACE(name);
        auto mesh = Meshes::Get(name);
        // Fatal, because the lines below dereference the mesh.
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh, Meshes::Get(name)) << "primitives are shared";
        ASSERT_FALSE(mesh->vertices.empty());
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (std::uint32_t i : mesh->indices) {
            ASSERT_LT(i, mesh->vertices.size());
        }
        for (const Vertex& v : mesh->vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_TRUE(v.uv.x >= -1e-5f && v.uv.x <= 1 + 1e-5f && v.uv.y >= -1e-5f && v.uv.y <= 1 + 1e-5f);
        }
        // Flat shapes such as plane and quad get the winding check but skip the outward one, which
        // needs a closed body.
        bool isConvex = std::find(convex.begin(), convex.end(), name) != convex.end();
        int wrongWinding = 0, inward = 0;
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            const Vertex& a = mesh->vertices[mesh->indices[t]];
            const Vertex& b = mesh->vertices[mesh->indices[t + 1]];
            const Vertex& c = mesh->vertices[mesh->indices[t + 2]];
            Vector3 cross = glm::cross(b.position - a.position, c.position - a.position);
            // A collapsed triangle has a cross product near zero, whose direction is mere rounding
            // noise, so neither test below could judge it.
            if (glm::length(cross) < 1e-7f) {
                continue; // the poles of a sphere
            }
            // Summing the three normals instead of averaging them is enough, as just the sign of
            // the dot product counts.
            wrongWinding += glm::dot(cross, a.normal + b.normal + c.normal) <= 0 ? 1 : 0;
            Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
            // The centroid doubles as the outward direction because these shapes are centred on
            // the origin.
            inward += isConvex && glm::dot(cross, centroid) < 0 ? 1 : 0;
        }
        EXPECT_EQ(wrongWinding, 0) << "faces wind along their normals";
        EXPECT_EQ(inward, 0) << "faces of a closed shape look outward";
    }
    EXPECT_EQ(Meshes::Get("teapot"), nullptr);
}

TEST(MeshTest, SizesAndCountsMatchTheirDefinitions) {
    struct Case {
        const char* name;
        Vector3 min, max;
    };
    const Case cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"plane", {-5, 0, -5}, {5, 0, 5}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {"ground-quad", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"rounded-box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 mn, mx;
        Meshes::Get(c.name)->Bounds(mn, mx);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mn[k], c.min[k], 1e-3f);
            EXPECT_NEAR(mx[k], c.max[k], 1e-3f);
        }
    }
    Mesh box = Meshes::Box({2, 1, 3});
    EXPECT_EQ(box.vertices.size(), 24u) << "four corners per face, for flat normals";
    // Six faces of two triangles each; the box dimensions do not change the count.
    EXPECT_EQ(box.TriangleCount(), 12u);
    EXPECT_EQ(Meshes::Get("quad")->vertices.front().normal, Vector3(0, 0, -1))
        << "faces a camera looking along +z";
    Mesh copy = box;
    EXPECT_NE(copy.Id(), box.Id()) << "a copy is a separate GPU mesh";
}

} // namespace
