// The OpenGL 3.3 renderer behind the engine's render model. Per camera: the sky gradient (or the
// background colour), then every visible renderer batched by shader family and mesh into instanced
// draws (opaque by render queue, each queue front to back; blob shadows, then transparent back to
// front), particle billboards and the camera's full-screen tint; after the cameras the widget
// kit's draw list. Directional light, ambient light and fog come from the frame's lights, render
// settings and global shader values.
// Below full render scale the cameras draw into a smaller image that is stretched over the game
// area before the widgets, which stay sharp at the window's own resolution.
#pragma once

#include "backends/sdl_gl/GlShader.h"
#include "backends/sdl_gl/GlStreamBuffer.h"
#include "backends/sdl_gl/ModelLibrary.h"
#include "backends/sdl_gl/SdlWindow.h"
#include "backends/sdl_gl/UiPainter.h"
#include "engine/render/RenderBackend.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
class ResourceLibrary;
class Renderer;
}

namespace engine::desktop {

// An RGB image read back from the game viewport, top row first.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class GlRenderBackend : public RenderBackend {
public:
    // What the last frame cost, for benchmarks and the log.
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int triangles = 0;
        int culled = 0;
        int particles = 0;
        int uiItems = 0;
    };

    // Needs the window's context current. Resources are where model data loads from (may be null).
    explicit GlRenderBackend(ResourceLibrary* resources);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // Shaders built; when false nothing is drawn and Error() says why.
    bool Ready() const { return _ready; }
    const std::string& Error() const { return _error; }

    // The game's area inside the window's drawable (letterboxed), and the drawable's size.
    void SetViewport(const Viewport& viewport, int drawableWidth, int drawableHeight);
    // The pixels of the game viewport as drawn so far this frame (call before the swap).
    FrameImage ReadViewport() const;
    const Stats& LastStats() const { return _stats; }
    // Fraction of the game area's resolution the cameras draw at, clamped to [MIN_RENDER_SCALE, 1];
    // takes effect from the next frame.
    void SetRenderScale(float scale);
    float RenderScale() const { return _renderScale; }
    // Size in pixels of the image the cameras draw into (the game area at full scale).
    Viewport SceneTarget() const { return _target; }
    // Bytes of storage the streamed vertex buffers hold, and how often it was reallocated.
    std::size_t StreamBytes() const;
    int StreamAllocations() const;

    static constexpr float MIN_RENDER_SCALE = 0.5f;
    // Frames the driver may still be drawing when the next one starts. More would only queue up
    // work (and its memory) when frames are made faster than they can be drawn.
    static constexpr std::size_t FRAMES_IN_FLIGHT = 2;
    UiPainter& Ui() { return *_ui; }
    // Drawn after the widget kit every frame: the place for a debug or in-run overlay.
    void SetOverlay(std::function<void(UiPainter&, const RenderFrame&)> overlay) { _overlay = std::move(overlay); }

    void BeginFrame(const RenderFrame& frame) override;
    void DrawCamera(const Camera& camera, const RenderFrame& frame) override;
    void DrawUI(const RenderFrame& frame) override;
    void EndFrame() override;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    // One visible instance: its model matrix (mode in the spare row) and colour.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    // Opaque batches are drawn by their materials' render queue, then nearest first.
    struct Batch {
        int queue, program, mesh;
        std::size_t first, count;
        float nearest; // depth of the batch's nearest instance
    };
    struct Sorted {
        float depth;
        int queue, program, mesh;
        Instance instance;
    };
    enum class Pass { Opaque, Shadow, Transparent, Outline };

    bool BuildShaders();
    // coarse: the low-detail version of round shapes, for objects small on screen.
    int MeshIndex(PrimitiveKind kind, float capsuleRatio, bool coarse = false);
    void Collect(const Camera& camera, const RenderFrame& frame, const glm::mat4& viewProj);
    void AddInstance(Pass pass, int mesh, const glm::mat4& model, const glm::vec4& color, float mode, float depth, int queue);
    void DrawBatches(const std::vector<Batch>& batches, unsigned buffer);
    // Appends instances grouped by queue, program and mesh to the upload, each group nearest first.
    void GatherByMesh(std::vector<Sorted>& instances, std::vector<Batch>& out);
    // Binds the image the cameras draw into for this frame (made or resized as needed).
    void BindSceneTarget();
    // Stretches a reduced-scale camera image over the game area.
    void ResolveSceneTarget();
    void ReleaseSceneTarget();
    void DrawSky(const RenderFrame& frame);
    void DrawParticles(const Camera& camera, const RenderFrame& frame, const glm::mat4& viewProj);
    void DrawTint(const Camera& camera);
    void SetSceneUniforms(const Camera& camera, const RenderFrame& frame, const glm::mat4& viewProj);

    ResourceLibrary* _resources;
    ModelLibrary _models;
    bool _ready = false;
    std::string _error;
    // The scene programs: lit and unlit, blob shadows, then one per ground pattern.
    static constexpr int WORLD_PROGRAM = 0, SHADOW_PROGRAM = 1, FIRST_GROUND_PROGRAM = 2, GROUND_PROGRAMS = 4;
    std::array<GlShader, FIRST_GROUND_PROGRAM + GROUND_PROGRAMS> _scenePrograms;
    int _programInUse = -1;
    GlShader _sky, _tint, _particle, _stretch;
    std::vector<GpuMesh> _meshes;
    std::map<std::tuple<int, int, bool>, int> _meshIndex; // (kind, capsule ratio in tenths, coarse) -> mesh
    std::unique_ptr<GlStreamBuffer> _instanceStream, _particleStream;
    unsigned _emptyVao = 0;
    unsigned _particleVao = 0, _particleCornerVbo = 0;
    Viewport _viewport{0, 0, 540, 960};
    // Where the cameras draw this frame: the game area, or the whole of the reduced image.
    Viewport _target{0, 0, 540, 960};
    float _renderScale = 1.0f;
    unsigned _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0;
    int _sceneWidth = 0, _sceneHeight = 0;
    bool _sceneReduced = false;
    // One fence per frame in flight, oldest first to be waited on.
    std::array<void*, FRAMES_IN_FLIGHT> _frameFences{};
    std::size_t _frameSlot = 0;
    int _drawableWidth = 540, _drawableHeight = 960;
    bool _clearedThisFrame = false;
    Stats _stats;
    std::unique_ptr<UiPainter> _ui;
    std::function<void(UiPainter&, const RenderFrame&)> _overlay;

    // Per-camera scratch, kept to avoid reallocating every frame.
    std::vector<Sorted> _opaque, _shadows, _transparent, _outlines;
    std::vector<Batch> _opaqueBatches, _shadowBatches, _transparentBatches, _outlineBatches;
    std::vector<Instance> _upload;
    std::vector<float> _particleData;
};

} // namespace engine::desktop
