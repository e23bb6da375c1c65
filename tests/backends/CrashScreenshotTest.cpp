// A crash in the shipped game as the player sees it, in a hidden OpenGL window: the camera's
// shake moves the whole picture for a moment after the hit (the track's ground still fills its
// bottom edge), then the picture stands still behind the game-over screen. The shots are kept as PNG files in the build folder. Skips only where no GL
// context can be made.
#include "ShippedGameWindow.h"

#include "game/Game.h"
#include "player/Character.h"
#include "profile/GameDataInfo.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <cstdlib>

namespace lanebound {
namespace {

using engine::desktop::FrameImage;

class CrashScreenshotTest : public testing_support::ShippedGameWindow {
protected:
    // Where a world point shows on screen, in pixels of the 540 x 960 window.
    static glm::vec2 OnScreen(const glm::vec3& world) {
        const glm::vec3 v = engine::Camera::Main()->WorldToViewportPoint(world);
        return {v.x * 540.0f, (1.0f - v.y) * 960.0f};
    }
    // Whether the track's own ground (its bed, ballast or land) lies where the bottom edge of the
    // picture meets the ground, at x across it (0 left, 1 right): nothing else (the world's
    // ground a unit below it, a road seen as a grey band) fills the bottom of the picture.
    static bool TrackGroundAtTheBottom(float x) {
        const engine::Camera* camera = engine::Camera::Main();
        const glm::vec3 nearPoint = camera->ViewportToWorldPoint({x, 0.0f, camera->nearClipPlane});
        const glm::vec3 direction = camera->ViewportToWorldPoint({x, 0.0f, camera->nearClipPlane + 1.0f}) - nearPoint;
        if (direction.y >= 0.0f) return false;
        const glm::vec3 onGround = nearPoint + direction * (-nearPoint.y / direction.y);
        for (const engine::Renderer* r : engine::Camera::Main()->world().Get<engine::RenderSystem>().Renderers()) {
            const engine::Material* material = r->DrawMaterial();
            const std::string name = material ? material->Name() : "";
            if (name != "TrackBed" && name != "Ballast" && !name.starts_with("Land")) continue;
            const engine::Bounds b = r->WorldBounds();
            if (b.Max().y > -0.05f && b.Max().y < 0.5f && onGround.x >= b.Min().x && onGround.x <= b.Max().x &&
                onGround.z >= b.Min().z && onGround.z <= b.Max().z) {
                return true;
            }
        }
        return false;
    }
    static void ExpectTrackGroundAtTheBottom(const char* when) {
        for (const float x : {0.02f, 0.5f, 0.98f}) EXPECT_TRUE(TrackGroundAtTheBottom(x)) << when << ", at x " << x;
    }
    // The mean difference of two pictures per channel and pixel.
    static double MeanDifference(const FrameImage& a, const FrameImage& b) {
        double sum = 0.0;
        for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
        return sum / static_cast<double>(a.rgb.size());
    }
};

TEST_F(CrashScreenshotTest, ACrashShakesThePictureAndThenItSettles) {
    // A player past the tutorial, whose crash is the end of the run (the tutorial takes the
    // runner back to its check point instead).
    GameDataInfo::Instance().SetTutorialCompleted(true);
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    Frames(10);
    ASSERT_TRUE(game->IsInRunningMode());
    Character* runner = game->Character();
    ASSERT_NE(runner, nullptr);
    // The hit an obstacle head-on gives.
    runner->NotifyCriticalHit();
    const glm::vec3 hitPoint = runner->Position();
    Frames(2);
    const FrameImage shakeA = Shoot("crash_shake_1.png");
    ExpectTrackGroundAtTheBottom("the first shaken shot");
    const FrameImage shakeB = Shoot("crash_shake_2.png");
    ExpectTrackGroundAtTheBottom("the second shaken shot");
    // The point of the hit jumps about on screen while the camera shakes; the world still fills
    // the picture down to its bottom edge.
    float shakeSpan = 0.0f;
    glm::vec2 first = OnScreen(hitPoint);
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        shakeSpan = std::max(shakeSpan, glm::length(OnScreen(hitPoint) - first));
        ExpectTrackGroundAtTheBottom("shaking");
    }
    EXPECT_TRUE(game->IsDead()) << "the hit did not end the run";

    Frames(120);
    const FrameImage stillA = Shoot("crash_settled_1.png");
    const FrameImage stillB = Shoot("crash_settled_2.png");
    first = OnScreen(hitPoint);
    float settledSpan = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        settledSpan = std::max(settledSpan, glm::length(OnScreen(hitPoint) - first));
    }
    const double shaking = MeanDifference(shakeA, shakeB), settled = MeanDifference(stillA, stillB);
    EXPECT_GT(shakeSpan, 3.0f) << "the camera did not shake";
    EXPECT_LT(settledSpan, 0.5f) << "the picture did not settle";
    EXPECT_GT(shaking, 3.0 * settled + 1.0) << "consecutive frames of the shake differ by " << shaking
                                            << ", of the settled picture by " << settled;
}

} // namespace
} // namespace lanebound
