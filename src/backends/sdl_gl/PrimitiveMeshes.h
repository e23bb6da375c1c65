// The primitive shapes as vertex data (position and normal per vertex, triangle indices), built
// at unit size around the origin so one mesh serves every size: the renderer scales each instance
// by its mesh size. Box, wedge, cylinder and sphere span -0.5..0.5; the plane lies in x-z facing +y;
// the quad lies in x-y facing -z (towards a camera looking along +z); the capsule has diameter 1
// and height `ratio`, so only its height-to-width ratio needs its own mesh.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::desktop {

struct MeshData {
    // x, y, z, nx, ny, nz per vertex.
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    static constexpr int FLOATS_PER_VERTEX = 6;
    std::size_t VertexCount() const { return vertices.size() / FLOATS_PER_VERTEX; }
};

class PrimitiveMeshes {
public:
    static MeshData Box();
    // A ramp: flat bottom, full-height back face at +z, slope rising from the front-bottom edge.
    static MeshData Wedge();
    static MeshData Cylinder(int segments = 16);
    static MeshData Sphere(int rings = 8, int segments = 16);
    // ratio = height / diameter, at least 1 (a sphere).
    static MeshData Capsule(float ratio, int rings = 4, int segments = 16);
    static MeshData Plane();
    static MeshData Quad();
};

} // namespace engine::desktop
