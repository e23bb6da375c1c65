// Vertex data of the primitive shapes. Flat faces get their own vertices (sharp edges); round
// surfaces share vertices (smooth shading).
#include "backends/sdl_gl/PrimitiveMeshes.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::desktop {

namespace {

// Builds the vertex and index lists of the unit-size shapes. Each shape function starts from an
// empty mesh and passes corner lists to Face for flat sides, a profile to Revolve for round sides
// and a height to Disc for round caps. These helpers append to the mesh, and each reads the vertex
// count before adding its first vertex, so its indices are offset past the parts already there and
// parts can be added in any order. Triangles wind counter-clockwise seen from the side their
// normals point to.
constexpr float PI = std::numbers::pi_v<float>;

// Writes exactly the six floats that MeshData::FLOATS_PER_VERTEX promises; VertexCount, and so
// every index, goes wrong if the two differ.
void Vertex(MeshData& m, const glm::vec3& p, const glm::vec3& n) {
    m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

std::uint32_t Next(const MeshData& m) { return static_cast<std::uint32_t>(m.VertexCount()); }

// A flat polygon (3 or 4 corners, counter-clockwise seen from outside) with its face normal.
void Face(MeshData& m, std::initializer_list<glm::vec3> corners) {
    const glm::vec3* c = corners.begin();
    // The corner order decides the normal: for the wedge's slope the edges (-1, 0, 0) and (-1, 1,
    // 1) give (0, 1, -1), up and to the front. The first three corners must not lie on one line,
    // or there is no direction to normalise.
    const glm::vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
    const std::uint32_t base = Next(m);
    for (const glm::vec3& p : corners) Vertex(m, p, n);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    // The second triangle fans out from corner 0, so a quad has to be convex and flat; its fourth
    // corner takes the normal of the first three.
    if (corners.size() == 4) m.indices.insert(m.indices.end(), {base, base + 2, base + 3});
}

// Rings of a surface of revolution around y: profile points (radius, y, normal radius, normal y).
void Revolve(MeshData& m, const std::vector<glm::vec4>& profile, int segments) {
    const std::uint32_t base = Next(m);
    // One column more than there are segments: the last repeats the position of the first at a
    // full turn, so the quads below can use s + 1 without wrapping round.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const glm::vec4& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            Vertex(m, glm::vec3(dir.x * p.x, p.y, dir.z * p.x), glm::normalize(glm::vec3(dir.x * p.z, p.w, dir.z * p.z)));
        }
    }
    // Written as r + 1 < size because size is unsigned: an empty profile gives no bands instead of
    // wrapping below zero.
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = base + r * columns + s, b = a + columns;
            // Counter-clockwise from outside: up the profile and around.
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// The rim gets vertices of its own, because those of the side wall have horizontal normals and
// would round off the edge. The radius is fixed at 0.5, matching the cylinder's profile.
void Disc(MeshData& m, float y, bool up, int segments) {
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const std::uint32_t centre = Next(m);
    Vertex(m, {0.0f, y, 0.0f}, n);
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
        Vertex(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s;
        if (up) {
            // Angles run from +x towards +z, which is clockwise seen from above, so the upper cap
            // takes the rim backwards and the lower cap forwards.
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        }
    }
}

} // namespace

MeshData PrimitiveMeshes::Box() {
    MeshData m;
    const float h = 0.5f;
    Face(m, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});     // +z
    Face(m, {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}}); // -z
    Face(m, {{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}});     // +x
    Face(m, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}); // -x
    Face(m, {{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}});     // +y
    Face(m, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}); // -y
    return m;
}

MeshData PrimitiveMeshes::Wedge() {
    MeshData m;
    const float h = 0.5f;
    Face(m, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}); // bottom
    Face(m, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});     // back, +z
    Face(m, {{h, -h, -h}, {-h, -h, -h}, {-h, h, h}, {h, h, h}});   // slope
    Face(m, {{h, -h, -h}, {h, h, h}, {h, -h, h}});                 // +x side
    Face(m, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}});              // -x side
    return m;
}

MeshData PrimitiveMeshes::Cylinder(int segments) {
    MeshData m;
    // Both profile points have the normal (1, 0), so the wall is shaded as upright right up to its
    // ends. With 16 segments this is 34 vertices, and each cap adds 18.
    Revolve(m, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}}, segments);
    Disc(m, 0.5f, true, segments);
    Disc(m, -0.5f, false, segments);
    return m;
}

MeshData PrimitiveMeshes::Sphere(int rings, int segments) {
    MeshData m;
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from -90 to +90 degrees, bottom to top, the direction Revolve needs for outward
        // winding. At the poles the radius shrinks to about zero, so one triangle of each quad
        // there has no area.
        const float a = -PI * 0.5f + PI * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
    Revolve(m, profile, segments);
    return m;
}

MeshData PrimitiveMeshes::Capsule(float ratio, int rings, int segments) {
    MeshData m;
    // Ratio 2 gives 0.5: the cap centres sit at y -0.5 and 0.5 and the ends at -1 and 1, a height
    // of 2. Ratios below 1 count as 1.
    const float half = std::max(ratio, 1.0f) * 0.5f - 0.5f; // half the straight part
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) { // lower cap, bottom to equator
        const float a = -PI * 0.5f + PI * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), -half + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
    // The equator is in the profile twice, at -half and +half; the band Revolve puts between these
    // two rings is the straight side.
    for (int r = 0; r <= rings; ++r) { // upper cap, equator to top
        const float a = PI * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), half + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
    Revolve(m, profile, segments);
    return m;
}

MeshData PrimitiveMeshes::Plane() {
    MeshData m;
    Face(m, {{-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, -0.5f}});
    return m;
}

MeshData PrimitiveMeshes::Quad() {
    MeshData m;
    // Starts at +x, unlike the plane, so that the winding and the normal face -z.
    Face(m, {{0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
    return m;
}

} // namespace engine::desktop
