// Scene drawing: culling, instancing, the passes of a camera.
#include "backends/sdl_gl/GlRenderBackend.h"

#include "backends/sdl_gl/GlSceneShaders.h"
#include "backends/sdl_gl/PrimitiveMeshes.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>
#include <tuple>

namespace engine::desktop {

namespace {

// One instance is 16 matrix floats and 4 colour floats: 20 floats, 80 bytes. DrawBatches steps
// through the buffer by this size while DrawCamera uploads by sizeof(Instance), so Instance has to
// stay exactly these two fields without padding.
constexpr std::size_t INSTANCE_FLOATS = sizeof(glm::mat4) / sizeof(float) + 4;
// The share of half the view's height below which Collect picks the coarse mesh of a round shape.
constexpr float COARSE_SIZE = 0.08f;
// Ground modes are open-ended: pattern i has mode 3 + i. MODE_GROUND must stay the highest of the
// four, because AddInstance takes every mode from it upwards as a ground pattern.
constexpr float MODE_LIT = 0.0f, MODE_UNLIT = 1.0f, MODE_SHADOW = 2.0f, MODE_GROUND = 3.0f;
// Shader names "Ground.<pattern>" draw lit with the scene shader's ground pattern of that number.
constexpr std::array<std::string_view, 4> GROUND_PATTERNS{"ground.grass", "ground.sand", "ground.snow", "ground.paving"};
// Materials whose shader name says "outlined" get a dark hull this much wider on every side
// (world units), drawn inside out behind them: an outline around the shape's edges.
constexpr float OUTLINE_WIDTH = 0.45f;
const glm::vec4 OUTLINE_COLOR(0.02f, 0.02f, 0.03f, 1.0f);
// A frame that takes longer than this to draw is not waited for any further.
constexpr GLuint64 FENCE_TIMEOUT_NS = 1'000'000'000;

// Ignores case. The casts to unsigned char are required, as std::tolower is undefined for negative
// char values.
bool Contains(std::string_view haystack, std::string_view needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != haystack.end();
}

// The first match wins, so a name holding both "shadow" and "unlit" is a shadow, which agrees with
// Collect's own test for the shadow pass. A name with "ground.sand", the second pattern, gives
// mode 4.
float DrawMode(std::string_view shader) {
    if (Contains(shader, "shadow")) return MODE_SHADOW;
    if (Contains(shader, "unlit")) return MODE_UNLIT;
    for (std::size_t i = 0; i < GROUND_PATTERNS.size(); ++i) {
        if (Contains(shader, GROUND_PATTERNS[i])) return MODE_GROUND + static_cast<float>(i);
    }
    return MODE_LIT;
}

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The instance grown by OUTLINE_WIDTH beyond each face: each axis spans its length of the unit mesh.
glm::mat4 Outline(glm::mat4 m) {
    for (int axis = 0; axis < 3; ++axis) {
        const float length = glm::length(glm::vec3(m[axis]));
        // An axis 2 units long becomes 2.9, a factor of 1.45, so the rim has the same width on
        // long and short sides. An axis of nearly no length is left alone, as there is nothing to
        // divide by. The position column is not touched.
        if (length > 1e-6f) m[axis] *= (length + 2.0f * OUTLINE_WIDTH) / length;
    }
    return m;
}

// The planes of the view volume, each (normal, offset) with the normal pointing inwards.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm stores columns, so the rows are picked out by hand. A point is in view when each of its
    // clip x, y and z lies between -w and w, and each of those six conditions is a sum or
    // difference of the last row and another.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> planes{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With normals of length 1, the plane equation gives a distance in world units that can be
    // compared with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// Rejects a sphere only when it lies wholly behind one plane. Near a corner of the view volume a
// sphere may pass although it is outside; that costs a draw but does not drop anything visible.
bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

// Scale of a primitive of that size, given that the unit meshes are already shaped.
glm::vec3 PrimitiveScale(PrimitiveKind kind, const glm::vec3& size, float& capsuleRatio) {
    switch (kind) {
    // The size across a flat shape is ignored, and 1 keeps a size of 0 there from collapsing that
    // axis.
    case PrimitiveKind::Plane: return {size.x, 1.0f, size.z};
    case PrimitiveKind::Quad: return {size.x, size.y, 1.0f};
    case PrimitiveKind::Capsule: {
        const float diameter = std::max(std::max(size.x, size.z), 1e-4f);
        // The ratio of height to diameter is built into the capsule mesh, so the y scale is the
        // diameter and not the height; otherwise the round ends would be stretched. Size (1, 3, 1)
        // gives ratio 3 and scale (1, 1, 1). A height below the diameter counts as ratio 1, and
        // the small minimum above avoids dividing by zero.
        capsuleRatio = std::max(size.y / diameter, 1.0f);
        return {size.x, diameter, size.z};
    }
    default: return size;
    }
}

} // namespace

// Needs a current GL context. When a shader fails to build, _ready stays false and the streams and
// the widget painter are not created: DrawCamera then returns at once and DrawUI draws no widgets,
// while BeginFrame still clears the window.
GlRenderBackend::GlRenderBackend(ResourceLibrary* resources) : _resources(resources), _models(resources) {
    _ready = BuildShaders();
    if (!_ready) {
        Log::Error("render: " + _error);
        return;
    }
    _instanceStream = std::make_unique<GlStreamBuffer>();
    _particleStream = std::make_unique<GlStreamBuffer>();
    // A core profile refuses to draw without a bound vertex array, even when a shader takes no
    // attributes, as in the full-screen triangles.
    glGenVertexArrays(1, &_emptyVao);
    // Particles: a corner quad shared by all, and a stream of (position, size, colour) per particle
    // whose buffer is attached at each draw.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleCornerVbo);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Enabling and the divisor belong to the vertex array and are set once. Divisor 1 moves these
    // two attributes on once per particle, while attribute 0 runs through the six corners.
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    _ui = std::make_unique<UiPainter>();
    // Only the widgets are lost in this case; the scene is still drawn.
    if (!_ui->Ready()) Log::Warning("render: the widget painter is unavailable: " + _ui->Error());
}

// The GL objects can be deleted only while the context that made them is current, so the backend
// has to go before the window's context does.
GlRenderBackend::~GlRenderBackend() {
    for (GpuMesh& m : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteBuffers(1, &_particleCornerVbo);
    for (void* fence : _frameFences) {
        if (fence) glDeleteSync(static_cast<GLsync>(fence));
    }
    ReleaseSceneTarget();
}

std::size_t GlRenderBackend::StreamBytes() const {
    std::size_t bytes = _ui ? _ui->StreamBytes() : 0;
    // Both streams are created together, so testing one covers the other.
    if (_instanceStream) bytes += _instanceStream->CapacityBytes() + _particleStream->CapacityBytes();
    return bytes;
}

int GlRenderBackend::StreamAllocations() const {
    int allocations = _ui ? _ui->StreamAllocations() : 0;
    if (_instanceStream) allocations += _instanceStream->Allocations() + _particleStream->Allocations();
    return allocations;
}

// Takes effect at the next BeginFrame, where BindSceneTarget picks the image size. The finite
// check is needed because std::clamp would pass a NaN through.
void GlRenderBackend::SetRenderScale(float scale) {
    _renderScale = std::isfinite(scale) ? std::clamp(scale, MIN_RENDER_SCALE, 1.0f) : 1.0f;
}

// Chooses where this frame's cameras draw and records it in _target: the viewport inside the
// window, or a smaller image starting at 0, 0. The drawing code uses _target, so it works the same
// in both cases.
void GlRenderBackend::BindSceneTarget() {
    // A viewport of 540 by 960 at scale 0.75 gives 405 by 720. The minimum of 1 keeps an empty
    // viewport from asking for an image without pixels.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(_viewport.width) * _renderScale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(_viewport.height) * _renderScale)));
    // A scale just under 1 may round back to the full size; the scene then goes straight to the
    // window.
    _sceneReduced = width < _viewport.width || height < _viewport.height;
    if (!_sceneReduced) {
        _target = _viewport;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // The image is kept between frames and made anew only when its size changes.
    if (!_sceneFbo || width != _sceneWidth || height != _sceneHeight) {
        ReleaseSceneTarget();
        glGenFramebuffers(1, &_sceneFbo);
        glGenTextures(1, &_sceneColor);
        glGenRenderbuffers(1, &_sceneDepth);
        glBindTexture(GL_TEXTURE_2D, _sceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mipmaps, which this texture does not have, so it
        // must be set for the image to be readable at all. Linear filtering smooths the stretch to
        // full size.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps the filter from mixing in pixels of the opposite edge along the border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("render: no reduced-scale image can be made here; drawing at full scale");
            ReleaseSceneTarget();
            // Falling back to full scale also stops the next frames from trying and logging again,
            // until SetRenderScale asks for less. BeginFrame may have left the window's depth
            // uncleared, but the first camera clears it.
            _renderScale = 1.0f;
            _sceneReduced = false;
            _target = _viewport;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        _sceneWidth = width;
        _sceneHeight = height;
    }
    _target = Viewport{0, 0, width, height};
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
}

// Called by both DrawUI and EndFrame. The flag is dropped first, so the second call does nothing,
// and a frame without a DrawUI call still gets its scene onto the window.
void GlRenderBackend::ResolveSceneTarget() {
    if (!_sceneReduced) return;
    _sceneReduced = false;
    // DrawCamera left the scissor in the small image's coordinates, which would cut off part of
    // the stretched picture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Nothing drew into the image this frame: the game area keeps the black it was cleared to.
    if (!_clearedThisFrame) return;
    // A textured triangle rather than a framebuffer blit: the software rasteriser's blit takes
    // a general path that costs several times as much per pixel.
    glViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
    // The window's depth was not cleared for a reduced frame, so testing against it could reject
    // parts of the picture.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _stretch.Use();
    _stretch.Set("uImage", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _sceneColor);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    ++_stats.drawCalls;
}

// Also used on a half-built target. Zeroing the names and sizes makes the next BindSceneTarget
// create everything again.
void GlRenderBackend::ReleaseSceneTarget() {
    if (_sceneFbo) glDeleteFramebuffers(1, &_sceneFbo);
    if (_sceneColor) glDeleteTextures(1, &_sceneColor);
    if (_sceneDepth) glDeleteRenderbuffers(1, &_sceneDepth);
    _sceneFbo = _sceneColor = _sceneDepth = 0;
    _sceneWidth = _sceneHeight = 0;
}

// Builds the scene programs from one source, varied by the defines put in front of it, then the
// sky, tint, stretch and particle programs. It stops at the first failure, leaving that one's
// message in _error.
bool GlRenderBackend::BuildShaders() {
    for (int program = 0; program < static_cast<int>(_scenePrograms.size()); ++program) {
        // GLSL wants the version line before anything else, so it leads the text that the sources
        // are appended to.
        std::string defines = "#version 330 core\n";
        if (program == SHADOW_PROGRAM) defines += "#define BLOB_SHADOW\n";
        // The number is the pattern's place in GROUND_PATTERNS, the same one DrawMode adds to
        // MODE_GROUND, so the list and the shader's patterns must keep the same order.
        if (program >= FIRST_GROUND_PROGRAM) defines += "#define GROUND_PATTERN " + std::to_string(program - FIRST_GROUND_PROGRAM) + "\n";
        const std::string vs = defines + shaders::SCENE_VS;
        const std::string fs =
            defines + shaders::SCENE_FS_HEAD + shaders::SKY_FUNCTIONS + shaders::GROUND_FUNCTIONS + shaders::SCENE_FS_BODY;
        if (!_scenePrograms[static_cast<std::size_t>(program)].Build(vs.c_str(), fs.c_str(), _error)) return false;
    }
    const std::string skyFs = std::string(shaders::SKY_FS_HEAD) + shaders::SKY_FUNCTIONS + shaders::SKY_FS_BODY;
    return _sky.Build(shaders::FULLSCREEN_VS, skyFs.c_str(), _error) &&
           _tint.Build(shaders::FULLSCREEN_VS, shaders::TINT_FS, _error) &&
           _stretch.Build(shaders::FULLSCREEN_VS, shaders::STRETCH_FS, _error) &&
           _particle.Build(shaders::PARTICLE_VS, shaders::PARTICLE_FS, _error);
}

// Returns the place in _meshes of the mesh for this shape, building and uploading it on first use.
// Callers keep the index, not a reference, because _meshes can move its elements when it grows.
int GlRenderBackend::MeshIndex(PrimitiveKind kind, float capsuleRatio, bool coarse) {
    // Capsules differ by shape, in steps of a tenth of their ratio; other kinds have one mesh.
    const int ratioKey = kind == PrimitiveKind::Capsule ? static_cast<int>(std::lround(capsuleRatio * 10.0f)) : 0;
    const bool round = kind == PrimitiveKind::Cylinder || kind == PrimitiveKind::Sphere || kind == PrimitiveKind::Capsule;
    // Shapes without a coarse version drop the flag, so near and far boxes share one mesh and can
    // be drawn in one batch.
    coarse = coarse && round;
    const auto key = std::make_tuple(static_cast<int>(kind), ratioKey, coarse);
    if (auto it = _meshIndex.find(key); it != _meshIndex.end()) return it->second;

    MeshData data;
    switch (kind) {
    case PrimitiveKind::Wedge: data = PrimitiveMeshes::Wedge(); break;
    case PrimitiveKind::Cylinder: data = coarse ? PrimitiveMeshes::Cylinder(8) : PrimitiveMeshes::Cylinder(); break;
    case PrimitiveKind::Sphere: data = coarse ? PrimitiveMeshes::Sphere(4, 8) : PrimitiveMeshes::Sphere(); break;
    case PrimitiveKind::Capsule:
        data = coarse ? PrimitiveMeshes::Capsule(static_cast<float>(ratioKey) / 10.0f, 2, 8)
                      : PrimitiveMeshes::Capsule(static_cast<float>(ratioKey) / 10.0f);
        break;
    case PrimitiveKind::Plane: data = PrimitiveMeshes::Plane(); break;
    case PrimitiveKind::Quad: data = PrimitiveMeshes::Quad(); break;
    // A kind without a case of its own is drawn as a box.
    default: data = PrimitiveMeshes::Box(); break;
    }
    GpuMesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)), data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so this has to be bound while mesh.vao is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = MeshData::FLOATS_PER_VERTEX * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    // Attributes 2 to 5 are the four matrix columns and 6 is the colour, each advancing once per
    // instance. Their pointers are left for DrawBatches, which aims them at the current batch.
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    _meshes.push_back(mesh);
    const int index = static_cast<int>(_meshes.size()) - 1;
    _meshIndex.emplace(key, index);
    return index;
}

// Only notes the sizes. BeginFrame puts them to use, so the call belongs before it, as
// DesktopPlatform does when polling events.
void GlRenderBackend::SetViewport(const Viewport& viewport, int drawableWidth, int drawableHeight) {
    _viewport = viewport;
    _drawableWidth = drawableWidth;
    _drawableHeight = drawableHeight;
}

void GlRenderBackend::BeginFrame(const RenderFrame&) {
    // Waits until the frame that used this slot is drawn, so no more than FRAMES_IN_FLIGHT are queued.
    if (void*& fence = _frameFences[_frameSlot]) {
        // The flush flag sends the fence to the GPU if it is still queued; without it the wait
        // could run to the timeout for nothing. A wait that does time out is simply given up, and
        // the frame goes on.
        glClientWaitSync(static_cast<GLsync>(fence), GL_SYNC_FLUSH_COMMANDS_BIT, FENCE_TIMEOUT_NS);
        glDeleteSync(static_cast<GLsync>(fence));
        fence = nullptr;
    }
    // The counters cover one frame: everything drawn from here to the next BeginFrame adds to
    // them.
    _stats = Stats{};
    _clearedThisFrame = false;
    // The bars around the game area are black; the game area is cleared by the first camera. A
    // reduced image is drawn with its own depth, so the window's is not even cleared.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor rectangle, so a leftover one would leave old pixels in the bars.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _drawableWidth, _drawableHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    const bool reduced = _ready && _renderScale < 1.0f;
    glClear(reduced ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (_ready) BindSceneTarget();
    glViewport(_target.x, _target.y, _target.width, _target.height);
}

void GlRenderBackend::AddInstance(Pass pass, int mesh, const glm::mat4& model, const glm::vec4& color, float mode, float depth,
                                  int queue) {
    Instance instance{model, color};
    // An affine matrix holds 0 at the bottom of its first column, so that place carries the draw
    // mode without a further attribute. The stored matrix is therefore no longer a plain
    // transform.
    instance.model[0][3] = mode;
    // Mode 5 becomes the third ground program. Lit and unlit instances share the world program, so
    // both can sit in one batch.
    const int program = mode >= MODE_GROUND ? FIRST_GROUND_PROGRAM + static_cast<int>(mode - MODE_GROUND)
                        : mode == MODE_SHADOW ? SHADOW_PROGRAM
                                              : WORLD_PROGRAM;
    const Sorted sorted{depth, queue, program, mesh, instance};
    switch (pass) {
    case Pass::Opaque: _opaque.push_back(sorted); break;
    case Pass::Shadow: _shadows.push_back(sorted); break;
    case Pass::Transparent: _transparent.push_back(sorted); break;
    case Pass::Outline: _outlines.push_back(sorted); break;
    }
}

// Sorts the renderers this camera sees into four lists of instances, one for each pass. It makes
// no draw calls, though MeshIndex may upload a new mesh on the way. Hidden layers are skipped
// silently; what fails the distance or view test is counted as culled.
void GlRenderBackend::Collect(const Camera& camera, const RenderFrame& frame, const glm::mat4& viewProj) {
    _opaque.clear();
    _shadows.clear();
    _transparent.clear();
    _outlines.clear();
    if (!frame.renderers) return;
    const auto planes = FrustumPlanes(viewProj);
    const glm::vec3 eye = camera.transform().Position();
    const glm::vec3 forward = camera.transform().Forward();
    static const Material DEFAULT_MATERIAL;
    const float tanHalfFov = std::tan(glm::radians(camera.fieldOfView) * 0.5f);

    for (const Renderer* r : *frame.renderers) {
        if (r->mesh.kind == PrimitiveKind::None) continue;
        const int layer = r->gameObject().Layer();
        // The range is checked first because shifting by a negative or too large layer is
        // undefined. Layer 3 is tested against bit value 8.
        if (layer < 0 || layer >= Camera::LAYER_COUNT || !(camera.cullingMask & (1u << layer))) continue;
        const glm::mat4& world = r->transform().LocalToWorld();
        const bool isModel = r->mesh.kind == PrimitiveKind::Model;
        const Model* model = isModel ? &_models.Get(r->mesh.model) : nullptr;
        // A sphere around what will be drawn.
        const glm::vec3 centre = glm::vec3(world * glm::vec4(r->mesh.center, 1.0f));
        // The largest of the three axis scales makes the sphere big enough under uneven scaling,
        // at the price of some spare room.
        const float axisScale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                          glm::length(glm::vec3(world[2]))});
        // For a primitive the sphere reaches the corners of its box: size (2, 2, 1) has a diagonal
        // of 3, so the radius is 1.5 before scaling. A model brings its own radius, grown by the
        // largest component of its size.
        const float radius = isModel ? model->radius * axisScale * std::max({r->mesh.size.x, r->mesh.size.y, r->mesh.size.z})
                                     : 0.5f * glm::length(r->mesh.size) * axisScale;
        // Distance is judged at the sphere's nearest point, so a large object stays until all of
        // it is beyond the layer's cull distance.
        if (glm::distance(eye, centre) - radius > camera.CullDistanceFor(layer) || !SphereVisible(planes, centre, radius)) {
            ++_stats.culled;
            continue;
        }

        const Material& material = r->DrawMaterial() ? *r->DrawMaterial() : DEFAULT_MATERIAL;
        const glm::vec4 color = material.GetColor().ToVec4();
        const std::string& shader = material.ShaderName();
        const bool shadow = Contains(shader, "shadow");
        // A transparent queue is enough, even with alpha 1, and so is an alpha below 0.999 in any
        // queue. The margin keeps rounding in the colour from making a solid object transparent.
        const bool transparent = !shadow && (material.RenderQueue() >= Material::QUEUE_TRANSPARENT || color.a < 0.999f);
        const float mode = DrawMode(shader);
        const Pass pass = shadow ? Pass::Shadow : (transparent ? Pass::Transparent : Pass::Opaque);
        // Shadows and transparent shapes get no hull, because the hull relies on the depth written
        // by the shape in front of it.
        const bool outlined = pass == Pass::Opaque && Contains(shader, "outlined");
        // Measured along the view direction, not as the distance to the eye. It orders the passes
        // and is negative for a centre behind the camera, hence the floor at 0 below.
        const float depth = glm::dot(centre - eye, forward);
        // Under about 8% of half the view's height, round shapes lose nothing visible at low detail.
        const bool coarse = radius < COARSE_SIZE * std::max(depth, 0.0f) * tanHalfFov;
        // The centre offset is applied before the size, so a larger mesh size does not push the
        // mesh further from its object.
        const glm::mat4 placed = glm::translate(world, r->mesh.center);
        const int queue = material.RenderQueue();

        if (isModel) {
            const glm::mat4 scaled = glm::scale(placed, r->mesh.size);
            for (const ModelPart& part : model->parts) {
                // A part with its own colour ignores the material's red, green and blue but still
                // takes its alpha, so the whole model fades together. Other parts are multiplied
                // by the material's colour.
                const glm::vec4 tint = part.ownColor ? glm::vec4(glm::vec3(part.color), part.color.a * color.a) : color * part.color;
                const int mesh = MeshIndex(part.kind, part.capsuleRatio, coarse);
                AddInstance(pass, mesh, scaled * part.local, tint, mode, depth, queue);
                // The hull reuses the part's mesh, queue and depth; only the matrix, the colour
                // and the unlit mode differ.
                if (outlined) AddInstance(Pass::Outline, mesh, Outline(scaled * part.local), OUTLINE_COLOR, MODE_UNLIT, depth, queue);
            }
        } else {
            float capsuleRatio = 1.0f;
            const glm::vec3 scale = PrimitiveScale(r->mesh.kind, r->mesh.size, capsuleRatio);
            const int mesh = MeshIndex(r->mesh.kind, capsuleRatio, coarse);
            AddInstance(pass, mesh, glm::scale(placed, scale), color, mode, depth, queue);
            if (outlined) AddInstance(Pass::Outline, mesh, Outline(glm::scale(placed, scale)), OUTLINE_COLOR, MODE_UNLIT, depth, queue);
        }
    }
}

// Sorts so that instances sharing queue, program and mesh are neighbours, then turns each run into
// one batch while appending to _upload. A batch finds its data by index, so the batches can be
// reordered later without moving instances. If _upload starts empty, two boxes and a sphere give
// batches starting at 0 and 2.
void GlRenderBackend::GatherByMesh(std::vector<Sorted>& instances, std::vector<Batch>& out) {
    std::sort(instances.begin(), instances.end(), [](const Sorted& a, const Sorted& b) {
        return std::tie(a.queue, a.program, a.mesh, a.depth) < std::tie(b.queue, b.program, b.mesh, b.depth);
    });
    for (const Sorted& s : instances) {
        const Batch* last = out.empty() ? nullptr : &out.back();
        if (!last || last->queue != s.queue || last->program != s.program || last->mesh != s.mesh) {
            // Depth is the last sort key, so the first instance of a run is the nearest and its
            // depth serves for the whole batch.
            out.push_back({s.queue, s.program, s.mesh, _upload.size(), 0, s.depth});
        }
        // Goes through out.back() because the push above may have moved the elements that last
        // points to.
        ++out.back().count;
        _upload.push_back(s.instance);
    }
}

// Draws each batch with one instanced call. It sets no blend, depth or culling state; that is up
// to the caller.
void GlRenderBackend::DrawBatches(const std::vector<Batch>& batches, unsigned buffer) {
    const GLsizei stride = static_cast<GLsizei>(INSTANCE_FLOATS * sizeof(float));
    for (const Batch& b : batches) {
        // _programInUse saves binding the same program again. Code that binds another program in
        // between must set it to -1, or the next batch would draw with the wrong one.
        if (b.program != _programInUse) {
            _scenePrograms[static_cast<std::size_t>(b.program)].Use();
            _programInUse = b.program;
        }
        const GpuMesh& mesh = _meshes[static_cast<std::size_t>(b.mesh)];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // OpenGL 3.3 has no starting instance in its draw calls, so the attribute pointers are
        // moved instead. A batch whose first instance is number 3 starts at byte 240.
        const std::size_t offset = b.first * INSTANCE_FLOATS * sizeof(float);
        for (GLuint a = 0; a < 5; ++a) {
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + a * 4 * sizeof(float)));
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++_stats.drawCalls;
        _stats.instances += static_cast<int>(b.count);
        _stats.triangles += mesh.indexCount / 3 * static_cast<int>(b.count);
    }
}

void GlRenderBackend::SetSceneUniforms(const Camera& camera, const RenderFrame& frame, const glm::mat4& viewProj) {
    const RenderSettings settings = frame.settings ? *frame.settings : RenderSettings{};
    const PropertyBlock empty;
    // The reference may point at the local empty block, which is declared first so that it
    // outlives the use. Missing globals then read as absent properties.
    const PropertyBlock& globals = frame.shaderGlobals ? *frame.shaderGlobals : empty;
    glm::vec3 lightDir(0.0f, -1.0f, 0.0f), lightColor(0.0f);
    // The first light lights the scene; without one there is only the ambient light.
    if (frame.lights && !frame.lights->empty()) {
        const Light& light = *frame.lights->front();
        lightDir = glm::normalize(light.Direction());
        lightColor = Rgb(light.color) * light.intensity;
    }
    const bool sky = globals.Has("_SkyGradientTopColor") && globals.Has("_SkyGradientBottomColor");
    // Uniform values belong to a program, so each scene program needs its own copy even if this
    // camera will not use it.
    for (GlShader& program : _scenePrograms) {
        program.Use();
        program.Set("uViewProj", viewProj);
        program.Set("uCameraPos", camera.transform().Position());
        program.Set("uLightDir", lightDir);
        program.Set("uLightColor", lightColor);
        program.Set("uAmbient", Rgb(settings.ambientLight));
        // -1 stands for no fog, so the shader needs no separate switch.
        program.Set("uFogMode", settings.fog ? static_cast<int>(settings.fogMode) : -1);
        program.Set("uFogColor", Rgb(settings.fogColor));
        program.Set("uFogRange", glm::vec2(settings.fogStartDistance, settings.fogEndDistance));
        program.Set("uFogDensity", settings.fogDensity);
        program.Set("uSkyFog", sky ? 1 : 0);
        program.Set("uSkyTop", Rgb(globals.GetColor("_SkyGradientTopColor")));
        program.Set("uSkyBottom", Rgb(globals.GetColor("_SkyGradientBottomColor")));
        program.Set("uSkyOffset", globals.GetFloat("_SkyGradientOffset"));
        program.Set("uSilhouette",
                    globals.Has("_FogSilhouetteColor") ? globals.GetColor("_FogSilhouetteColor").ToVec4() : glm::vec4(0.0f));
        // The size of the image being drawn into, not of the window, since a reduced image has its
        // own pixel coordinates.
        program.Set("uViewport", glm::vec4(_target.x, _target.y, _target.width, _target.height));
    }
    // The loop left its last program bound; this makes DrawBatches bind the one it needs.
    _programInUse = -1;
}

// frame.shaderGlobals must not be null here; DrawCamera calls this only after checking it and both
// gradient colours.
void GlRenderBackend::DrawSky(const RenderFrame& frame) {
    const PropertyBlock& globals = *frame.shaderGlobals;
    _sky.Use();
    _sky.Set("uSkyTop", Rgb(globals.GetColor("_SkyGradientTopColor")));
    _sky.Set("uSkyBottom", Rgb(globals.GetColor("_SkyGradientBottomColor")));
    _sky.Set("uSkyOffset", globals.GetFloat("_SkyGradientOffset"));
    _sky.Set("uViewport", glm::vec4(_target.x, _target.y, _target.width, _target.height));
    _sky.Set("uDepth", 1.0f);
    // The triangle lies on the far plane: it fills what the cleared depth still holds.
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth equals the cleared value, so a strict GL_LESS would reject all of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++_stats.drawCalls;
}

// Draws one camera into the current target: clear, collect, one upload, then opaque shapes,
// outlines, sky, shadows, transparent shapes, particles and tint. Opaque shapes come first because
// the later passes test against their depth. It expects BeginFrame to have set up _target.
void GlRenderBackend::DrawCamera(const Camera& camera, const RenderFrame& frame) {
    if (!_ready) return;
    glViewport(_target.x, _target.y, _target.width, _target.height);
    // The viewport does not limit glClear. Without the scissor, clearing for the camera would
    // paint over the bars around the game area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(_target.x, _target.y, _target.width, _target.height);
    // A depth clear has no effect while depth writes are masked off.
    glDepthMask(GL_TRUE);
    bool paintSky = false;
    if (!_clearedThisFrame) {
        // The first camera paints the background; later ones draw over it.
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        paintSky = frame.shaderGlobals && frame.shaderGlobals->Has("_SkyGradientTopColor") &&
                   frame.shaderGlobals->Has("_SkyGradientBottomColor");
        // Also tells ResolveSceneTarget that the reduced image holds a picture worth copying to
        // the window.
        _clearedThisFrame = true;
    } else {
        // A later camera keeps the picture but starts with fresh depth, so its objects cover those
        // of earlier cameras at whatever distance.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    Collect(camera, frame, viewProj);

    // One upload for the camera: opaque batches, then shadows, then transparent ones in order.
    // Opaque batches are drawn nearest first, and within a batch nearest first, so what is hidden
    // behind the near ones fails the depth test before it is shaded.
    _upload.clear();
    _opaqueBatches.clear();
    _shadowBatches.clear();
    _transparentBatches.clear();
    _outlineBatches.clear();
    GatherByMesh(_opaque, _opaqueBatches);
    GatherByMesh(_outlines, _outlineBatches);
    std::sort(_opaqueBatches.begin(), _opaqueBatches.end(),
              [](const Batch& a, const Batch& b) { return a.queue != b.queue ? a.queue < b.queue : a.nearest < b.nearest; });
    GatherByMesh(_shadows, _shadowBatches);
    // Blending needs the farthest first, so these are ordered by depth alone and not grouped by
    // mesh.
    std::sort(_transparent.begin(), _transparent.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    for (const Sorted& s : _transparent) {
        const Batch* last = _transparentBatches.empty() ? nullptr : &_transparentBatches.back();
        // Only neighbours in depth order are joined. Box, sphere, box stays three batches, because
        // merging the two boxes would draw one of them out of order.
        if (!last || last->program != s.program || last->mesh != s.mesh) {
            _transparentBatches.push_back({s.queue, s.program, s.mesh, _upload.size(), 0, s.depth});
        }
        ++_transparentBatches.back().count;
        _upload.push_back(s.instance);
    }
    // After this _upload must not change, since each batch's first is a position in the buffer
    // just sent.
    const unsigned instances = _instanceStream->Upload(_upload.data(), _upload.size() * sizeof(Instance));

    SetSceneUniforms(camera, frame, viewProj);
    // Our meshes wind clockwise seen from outside in this left-handed world.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBatches(_opaqueBatches, instances);
    if (!_outlineBatches.empty()) {
        // Only the hulls' far sides, where the shapes in front do not cover them.
        glCullFace(GL_FRONT);
        DrawBatches(_outlineBatches, instances);
        glCullFace(GL_BACK);
    }
    if (paintSky) {
        // Behind everything opaque, so only the pixels nothing covers pay for it.
        DrawSky(frame);
        // DrawSky bound its own program, so the next batch has to bind again.
        _programInUse = -1;
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended shapes are still hidden by opaque ones in front but write no depth, so they do not
    // hide each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f); // shadows lie on the ground they darken
    DrawBatches(_shadowBatches, instances);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawBatches(_transparentBatches, instances);
    // Particles and the tint triangle are drawn whichever way they wind.
    glDisable(GL_CULL_FACE);

    DrawParticles(camera, frame, viewProj);
    DrawTint(camera);
    // Put back for the next BeginFrame, which clears the window's depth without setting the mask
    // itself.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlRenderBackend::DrawParticles(const Camera& camera, const RenderFrame& frame, const glm::mat4& viewProj) {
    if (!frame.particleSystems) return;
    _particleData.clear();
    for (const ParticleSystem* system : *frame.particleSystems) {
        const int layer = system->gameObject().Layer();
        if (layer < 0 || layer >= Camera::LAYER_COUNT || !(camera.cullingMask & (1u << layer))) continue;
        for (const Particle& p : system->Particles()) {
            // Eight floats per particle: position and size fill the first attribute, the colour
            // the second.
            _particleData.insert(_particleData.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r,
                                                       p.color.g, p.color.b, p.color.a});
        }
    }
    const auto count = static_cast<GLsizei>(_particleData.size() / 8);
    _stats.particles += count;
    if (count == 0) return;
    glBindVertexArray(_particleVao);
    // The pointers below attach whatever is bound to GL_ARRAY_BUFFER, so this relies on Upload
    // leaving its buffer bound. They are set again on each draw, as the stream may place its data
    // in another buffer.
    _particleStream->Upload(_particleData.data(), _particleData.size() * sizeof(float));
    for (GLuint a = 1; a <= 2; ++a) {
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>((a - 1) * 4 * sizeof(float)));
    }
    _particle.Use();
    _particle.Set("uViewProj", viewProj);
    // The camera's right and up directions let each flat corner quad be laid out facing the
    // viewer.
    _particle.Set("uRight", camera.transform().Right());
    _particle.Set("uUp", camera.transform().Up());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    ++_stats.drawCalls;
}

void GlRenderBackend::DrawTint(const Camera& camera) {
    if (!camera.overlayMaterial) return;
    const Material& m = *camera.overlayMaterial;
    // The tint covers the whole picture regardless of depth. DrawCamera turns the test on again
    // before its next passes.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBindVertexArray(_emptyVao);
    _tint.Use();
    // The material's colour multiplies the image (a tint), then "_TintValue" blends towards white.
    if (m.HasProperty("_Color")) {
        const Color c = m.GetColor();
        // The result is the picture times the colour: 0.5 grey halves the brightness and white
        // changes nothing.
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        _tint.Set("uColor", glm::vec4(c.r, c.g, c.b, 1.0f));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.drawCalls;
    }
    // With a value of 0.25, each pixel becomes a quarter white and three quarters of what it was.
    const float white = std::clamp(m.GetFloat("_TintValue"), 0.0f, 1.0f);
    if (white > 0.0f) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        _tint.Set("uColor", glm::vec4(1.0f, 1.0f, 1.0f, white));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.drawCalls;
    }
}

void GlRenderBackend::DrawUI(const RenderFrame& frame) {
    // Comes before the painter check, so the scene reaches the window even without a painter. It
    // also leaves the window bound, so that widgets are drawn over the stretched scene at full
    // resolution.
    ResolveSceneTarget();
    if (!_ui || !_ui->Ready()) return;
    glViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
    _ui->Begin(_viewport);
    if (frame.ui) {
        for (const UIDrawItem& item : *frame.ui) _ui->Draw(item);
        _stats.uiItems = static_cast<int>(frame.ui->size());
    }
    // Runs between Begin and End and after the game's widgets, so what it paints lies on top of
    // them.
    if (_overlay) _overlay(*_ui, frame);
    _ui->End();
    _stats.drawCalls += _ui->DrawCalls();
}

void GlRenderBackend::EndFrame() {
    ResolveSceneTarget();
    // The fence follows all of the frame's commands. The slot then moves on, so the next
    // BeginFrame waits on the oldest frame still tracked.
    _frameFences[_frameSlot] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    _frameSlot = (_frameSlot + 1) % FRAMES_IN_FLIGHT;
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Has to run after EndFrame and before the buffers are swapped, as DesktopPlatform::Present does.
// The result is always at the viewport's full size, whatever the render scale.
FrameImage GlRenderBackend::ReadViewport() const {
    FrameImage image;
    image.width = _viewport.width;
    image.height = _viewport.height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(image.width) * image.height * 3);
    // By default GL pads each row to a multiple of 4 bytes. A width of 541 needs 1623 bytes per
    // row but would take 1624, slanting the image and writing past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(_viewport.x, _viewport.y, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y) {
        // GL returns the bottom row first, while the image starts at the top, so row 0 is copied
        // to the last row.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    image.rgb.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
    }
    return image;
}

} // namespace engine::desktop
