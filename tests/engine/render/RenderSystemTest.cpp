// What reaches the render backend: only enabled renderers on active objects.
#include "backends/null/NullRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class RenderSystemTest : public testing_support::EngineFixture {
protected:
    RenderSystemTest() {
        auto backend = std::make_unique<NullRenderBackend>();
        // The pointer is taken before the move, because the render system owns the backend
        // afterwards. It is valid only while that system keeps this backend.
        null = backend.get();
        world().Get<RenderSystem>().SetBackend(std::move(backend));
    }
    NullRenderBackend* null = nullptr;
};

TEST_F(RenderSystemTest, BackendSeesOnlyActiveRenderers) {
    world().CreateGameObject("Camera").AddComponent<Camera>();
    std::vector<Renderer*> renderers;
    for (int i = 0; i < 4; ++i) renderers.push_back(&world().CreateGameObject("R").AddComponent<Renderer>());
    GameObject& parent = world().CreateGameObject("Piece");
    world().CreateGameObject("Child", &parent.transform()).AddComponent<Renderer>();

    Frames(1);
    // Four loose renderers and the child make five.
    EXPECT_EQ(null->GetCounts().renderers, 5u);
    EXPECT_EQ(null->GetCounts().frames, 1);
    EXPECT_EQ(null->GetCounts().cameraDraws, 1);

    // Four ways to drop out: a disabled renderer, an inactive object, an inactive parent and a
    // destroyed object. Just renderers[3] is left.
    renderers[0]->SetEnabled(false);
    renderers[1]->gameObject().SetActive(false);
    parent.SetActive(false);
    world().Destroy(renderers[2]->gameObject());
    Frames(1);
    EXPECT_EQ(null->GetCounts().renderers, 1u);

    renderers[0]->SetEnabled(true);
    parent.SetActive(true);
    Frames(1);
    // The first renderer and the child are back beside renderers[3]. The second is still on an
    // inactive object and the third is gone.
    EXPECT_EQ(null->GetCounts().renderers, 3u);
    // Frames add up over the whole test, while the renderer count is that of the latest frame.
    EXPECT_EQ(null->GetCounts().frames, 3);
    EXPECT_EQ(null->GetCounts().lastScreenWidth, 540);
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndParticlesAreCounted) {
    Camera& ui = world().CreateGameObject("UICamera").AddComponent<Camera>();
    // This camera is created first but has the greater depth, so main can lead the list only if
    // cameras are sorted by depth.
    ui.depth = 5.0f;
    Camera& main = world().CreateGameObject("Main").AddComponent<Camera>();
    main.gameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(world().Get<RenderSystem>().Cameras().front(), &main);
    EXPECT_EQ(Camera::Main(), &main);

    ParticleSystem& p = world().CreateGameObject("Sparks").AddComponent<ParticleSystem>();
    // Without emission, the seven particles from Emit are the whole count.
    p.emissionRate = 0.0f;
    p.Emit(7);
    Frames(1);
    EXPECT_EQ(null->GetCounts().cameraDraws, 2);
    // Two cameras draw in this frame, yet the particles count once: 7, not 14.
    EXPECT_EQ(null->GetCounts().particles, 7u);
    main.SetEnabled(false);
    // The other camera does not step in, since it lacks the main camera tag.
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
