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

namespace engine::desktop {

namespace {

constexpr std::size_t INSTANCE_FLOATS = sizeof(glm::mat4) / sizeof(float) + 4;
constexpr float COARSE_SIZE = 0.08f;
constexpr float MODE_LIT = 0.0f, MODE_UNLIT = 1.0f, MODE_SHADOW = 2.0f;

bool Contains(std::string_view haystack, std::string_view needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != haystack.end();
}

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The planes of the view volume, each (normal, offset) with the normal pointing inwards.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> planes{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

// Scale of a primitive of that size, given that the unit meshes are already shaped.
glm::vec3 PrimitiveScale(PrimitiveKind kind, const glm::vec3& size, float& capsuleRatio) {
    switch (kind) {
    case PrimitiveKind::Plane: return {size.x, 1.0f, size.z};
    case PrimitiveKind::Quad: return {size.x, size.y, 1.0f};
    case PrimitiveKind::Capsule: {
        const float diameter = std::max(std::max(size.x, size.z), 1e-4f);
        capsuleRatio = std::max(size.y / diameter, 1.0f);
        return {size.x, diameter, size.z};
    }
    default: return size;
    }
}

} // namespace

GlRenderBackend::GlRenderBackend(ResourceLibrary* resources) : _resources(resources), _models(resources) {
    _ready = BuildShaders();
    if (!_ready) {
        Log::Error("render: " + _error);
        return;
    }
    glGenBuffers(1, &_instanceVbo);
    glGenVertexArrays(1, &_emptyVao);
    // Particles: a corner quad shared by all, and a stream of (position, size, colour) per particle.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleCornerVbo);
    glGenBuffers(1, &_particleVbo);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>((a - 1) * 4 * sizeof(float)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    _ui = std::make_unique<UiPainter>();
    if (!_ui->Ready()) Log::Warning("render: the widget painter is unavailable: " + _ui->Error());
}

GlRenderBackend::~GlRenderBackend() {
    for (GpuMesh& m : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteBuffers(1, &_particleCornerVbo);
    glDeleteBuffers(1, &_particleVbo);
}

bool GlRenderBackend::BuildShaders() {
    const std::string sceneFs = std::string(shaders::SCENE_FS_HEAD) + shaders::SKY_FUNCTIONS + shaders::SCENE_FS_BODY;
    const std::string skyFs = std::string(shaders::SKY_FS_HEAD) + shaders::SKY_FUNCTIONS + shaders::SKY_FS_BODY;
    return _scene.Build(shaders::SCENE_VS, sceneFs.c_str(), _error) &&
           _sky.Build(shaders::FULLSCREEN_VS, skyFs.c_str(), _error) &&
           _tint.Build(shaders::FULLSCREEN_VS, shaders::TINT_FS, _error) &&
           _particle.Build(shaders::PARTICLE_VS, shaders::PARTICLE_FS, _error);
}

int GlRenderBackend::MeshIndex(PrimitiveKind kind, float capsuleRatio, bool coarse) {
    // Capsules differ by shape, in steps of a tenth of their ratio; other kinds have one mesh.
    const int ratioKey = kind == PrimitiveKind::Capsule ? static_cast<int>(std::lround(capsuleRatio * 10.0f)) : 0;
    const bool round = kind == PrimitiveKind::Cylinder || kind == PrimitiveKind::Sphere || kind == PrimitiveKind::Capsule;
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = MeshData::FLOATS_PER_VERTEX * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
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

void GlRenderBackend::SetViewport(const Viewport& viewport, int drawableWidth, int drawableHeight) {
    _viewport = viewport;
    _drawableWidth = drawableWidth;
    _drawableHeight = drawableHeight;
}

void GlRenderBackend::BeginFrame(const RenderFrame&) {
    _stats = Stats{};
    _clearedThisFrame = false;
    // The bars around the game area are black; the game area is cleared by the first camera.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _drawableWidth, _drawableHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
}

void GlRenderBackend::AddInstance(Pass pass, int mesh, const glm::mat4& model, const glm::vec4& color, float mode, float depth) {
    Instance instance{model, color};
    instance.model[0][3] = mode;
    switch (pass) {
    case Pass::Opaque: _opaque[mesh].push_back(instance); break;
    case Pass::Shadow: _shadows[mesh].push_back(instance); break;
    case Pass::Transparent: _transparent.push_back({depth, mesh, instance}); break;
    }
}

void GlRenderBackend::Collect(const Camera& camera, const RenderFrame& frame, const glm::mat4& viewProj) {
    for (auto& [mesh, list] : _opaque) list.clear();
    for (auto& [mesh, list] : _shadows) list.clear();
    _transparent.clear();
    if (!frame.renderers) return;
    const auto planes = FrustumPlanes(viewProj);
    const glm::vec3 eye = camera.transform().Position();
    const glm::vec3 forward = camera.transform().Forward();
    static const Material DEFAULT_MATERIAL;
    const float tanHalfFov = std::tan(glm::radians(camera.fieldOfView) * 0.5f);

    for (const Renderer* r : *frame.renderers) {
        if (r->mesh.kind == PrimitiveKind::None) continue;
        const int layer = r->gameObject().Layer();
        if (layer < 0 || layer >= Camera::LAYER_COUNT || !(camera.cullingMask & (1u << layer))) continue;
        const glm::mat4& world = r->transform().LocalToWorld();
        const bool isModel = r->mesh.kind == PrimitiveKind::Model;
        const Model* model = isModel ? &_models.Get(r->mesh.model) : nullptr;
        // A sphere around what will be drawn.
        const glm::vec3 centre = glm::vec3(world * glm::vec4(r->mesh.center, 1.0f));
        const float axisScale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                          glm::length(glm::vec3(world[2]))});
        const float radius = isModel ? model->radius * axisScale * std::max({r->mesh.size.x, r->mesh.size.y, r->mesh.size.z})
                                     : 0.5f * glm::length(r->mesh.size) * axisScale;
        if (glm::distance(eye, centre) - radius > camera.CullDistanceFor(layer) || !SphereVisible(planes, centre, radius)) {
            ++_stats.culled;
            continue;
        }

        const Material& material = r->DrawMaterial() ? *r->DrawMaterial() : DEFAULT_MATERIAL;
        const glm::vec4 color = material.GetColor().ToVec4();
        const std::string& shader = material.ShaderName();
        const bool shadow = Contains(shader, "shadow");
        const bool transparent = !shadow && (material.RenderQueue() >= Material::QUEUE_TRANSPARENT || color.a < 0.999f);
        const float mode = shadow ? MODE_SHADOW : (Contains(shader, "unlit") ? MODE_UNLIT : MODE_LIT);
        const Pass pass = shadow ? Pass::Shadow : (transparent ? Pass::Transparent : Pass::Opaque);
        const float depth = glm::dot(centre - eye, forward);
        // Under about 8% of half the view's height, round shapes lose nothing visible at low detail.
        const bool coarse = radius < COARSE_SIZE * std::max(depth, 0.0f) * tanHalfFov;
        const glm::mat4 placed = glm::translate(world, r->mesh.center);

        if (isModel) {
            const glm::mat4 scaled = glm::scale(placed, r->mesh.size);
            for (const ModelPart& part : model->parts) {
                AddInstance(pass, MeshIndex(part.kind, part.capsuleRatio, coarse), scaled * part.local, color * part.color, mode, depth);
            }
        } else {
            float capsuleRatio = 1.0f;
            const glm::vec3 scale = PrimitiveScale(r->mesh.kind, r->mesh.size, capsuleRatio);
            AddInstance(pass, MeshIndex(r->mesh.kind, capsuleRatio, coarse), glm::scale(placed, scale), color, mode, depth);
        }
    }
}

void GlRenderBackend::DrawBatches(const std::vector<Batch>& batches, std::size_t base) {
    const GLsizei stride = static_cast<GLsizei>(INSTANCE_FLOATS * sizeof(float));
    for (const Batch& b : batches) {
        const GpuMesh& mesh = _meshes[static_cast<std::size_t>(b.mesh)];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        const std::size_t offset = (base + b.first) * INSTANCE_FLOATS * sizeof(float);
        for (GLuint a = 0; a < 5; ++a) {
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + a * 4 * sizeof(float)));
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++_stats.drawCalls;
        _stats.instances += static_cast<int>(b.count);
    }
}

void GlRenderBackend::SetSceneUniforms(const Camera& camera, const RenderFrame& frame, const glm::mat4& viewProj) {
    const RenderSettings settings = frame.settings ? *frame.settings : RenderSettings{};
    const PropertyBlock empty;
    const PropertyBlock& globals = frame.shaderGlobals ? *frame.shaderGlobals : empty;
    _scene.Use();
    _scene.Set("uViewProj", viewProj);
    _scene.Set("uCameraPos", camera.transform().Position());
    // The first light lights the scene; without one there is only the ambient light.
    glm::vec3 lightDir(0.0f, -1.0f, 0.0f), lightColor(0.0f);
    if (frame.lights && !frame.lights->empty()) {
        const Light& light = *frame.lights->front();
        lightDir = glm::normalize(light.Direction());
        lightColor = Rgb(light.color) * light.intensity;
    }
    _scene.Set("uLightDir", lightDir);
    _scene.Set("uLightColor", lightColor);
    _scene.Set("uAmbient", Rgb(settings.ambientLight));
    _scene.Set("uFogMode", settings.fog ? static_cast<int>(settings.fogMode) : -1);
    _scene.Set("uFogColor", Rgb(settings.fogColor));
    _scene.Set("uFogRange", glm::vec2(settings.fogStartDistance, settings.fogEndDistance));
    _scene.Set("uFogDensity", settings.fogDensity);
    const bool sky = globals.Has("_SkyGradientTopColor") && globals.Has("_SkyGradientBottomColor");
    _scene.Set("uSkyFog", sky ? 1 : 0);
    _scene.Set("uSkyTop", Rgb(globals.GetColor("_SkyGradientTopColor")));
    _scene.Set("uSkyBottom", Rgb(globals.GetColor("_SkyGradientBottomColor")));
    _scene.Set("uSkyOffset", globals.GetFloat("_SkyGradientOffset"));
    _scene.Set("uSilhouette", globals.Has("_FogSilhouetteColor") ? globals.GetColor("_FogSilhouetteColor").ToVec4() : glm::vec4(0.0f));
    _scene.Set("uViewport", glm::vec4(_viewport.x, _viewport.y, _viewport.width, _viewport.height));
}

void GlRenderBackend::DrawSky(const RenderFrame& frame) {
    const PropertyBlock& globals = *frame.shaderGlobals;
    _sky.Use();
    _sky.Set("uSkyTop", Rgb(globals.GetColor("_SkyGradientTopColor")));
    _sky.Set("uSkyBottom", Rgb(globals.GetColor("_SkyGradientBottomColor")));
    _sky.Set("uSkyOffset", globals.GetFloat("_SkyGradientOffset"));
    _sky.Set("uViewport", glm::vec4(_viewport.x, _viewport.y, _viewport.width, _viewport.height));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
}

void GlRenderBackend::DrawCamera(const Camera& camera, const RenderFrame& frame) {
    if (!_ready) return;
    glViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
    glDepthMask(GL_TRUE);
    if (!_clearedThisFrame) {
        // The first camera paints the background; later ones draw over it.
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const bool sky = frame.shaderGlobals && frame.shaderGlobals->Has("_SkyGradientTopColor") &&
                         frame.shaderGlobals->Has("_SkyGradientBottomColor");
        if (sky) DrawSky(frame);
        _clearedThisFrame = true;
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    Collect(camera, frame, viewProj);

    // One upload for the camera: opaque batches, then shadows, then transparent ones in order.
    _upload.clear();
    std::vector<Batch> opaque, shadows, transparent;
    const auto gather = [&](std::map<int, std::vector<Instance>>& groups, std::vector<Batch>& out) {
        for (auto& [mesh, list] : groups) {
            if (list.empty()) continue;
            out.push_back({mesh, _upload.size(), list.size()});
            _upload.insert(_upload.end(), list.begin(), list.end());
        }
    };
    gather(_opaque, opaque);
    gather(_shadows, shadows);
    std::sort(_transparent.begin(), _transparent.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    for (const Sorted& s : _transparent) {
        if (transparent.empty() || transparent.back().mesh != s.mesh) transparent.push_back({s.mesh, _upload.size(), 0});
        ++transparent.back().count;
        _upload.push_back(s.instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_upload.size() * sizeof(Instance)), _upload.data(), GL_STREAM_DRAW);

    SetSceneUniforms(camera, frame, viewProj);
    // Our meshes wind clockwise seen from outside in this left-handed world.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBatches(opaque, 0);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f); // shadows lie on the ground they darken
    DrawBatches(shadows, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawBatches(transparent, 0);
    glDisable(GL_CULL_FACE);

    DrawParticles(camera, frame, viewProj);
    DrawTint(camera);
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
            _particleData.insert(_particleData.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r,
                                                       p.color.g, p.color.b, p.color.a});
        }
    }
    const auto count = static_cast<GLsizei>(_particleData.size() / 8);
    _stats.particles += count;
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleData.size() * sizeof(float)), _particleData.data(),
                 GL_STREAM_DRAW);
    _particle.Use();
    _particle.Set("uViewProj", viewProj);
    _particle.Set("uRight", camera.transform().Right());
    _particle.Set("uUp", camera.transform().Up());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_particleVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    ++_stats.drawCalls;
}

void GlRenderBackend::DrawTint(const Camera& camera) {
    if (!camera.overlayMaterial) return;
    const Material& m = *camera.overlayMaterial;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBindVertexArray(_emptyVao);
    _tint.Use();
    // The material's colour multiplies the image (a tint), then "_TintValue" blends towards white.
    if (m.HasProperty("_Color")) {
        const Color c = m.GetColor();
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        _tint.Set("uColor", glm::vec4(c.r, c.g, c.b, 1.0f));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.drawCalls;
    }
    const float white = std::clamp(m.GetFloat("_TintValue"), 0.0f, 1.0f);
    if (white > 0.0f) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        _tint.Set("uColor", glm::vec4(1.0f, 1.0f, 1.0f, white));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.drawCalls;
    }
}

void GlRenderBackend::DrawUI(const RenderFrame& frame) {
    if (!_ui || !_ui->Ready()) return;
    glViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
    _ui->Begin(_viewport);
    if (frame.ui) {
        for (const UIDrawItem& item : *frame.ui) _ui->Draw(item);
        _stats.uiItems = static_cast<int>(frame.ui->size());
    }
    if (_overlay) _overlay(*_ui, frame);
    _ui->End();
    _stats.drawCalls += _ui->DrawCalls();
}

void GlRenderBackend::EndFrame() {
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

FrameImage GlRenderBackend::ReadViewport() const {
    FrameImage image;
    image.width = _viewport.width;
    image.height = _viewport.height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(image.width) * image.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(_viewport.x, _viewport.y, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    image.rgb.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
    }
    return image;
}

} // namespace engine::desktop
