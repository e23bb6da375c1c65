// A crash in the shipped game as the player sees it, in a hidden OpenGL window: the camera's
// shake moves the whole picture for a moment after the hit, then the picture stands still behind
// the game-over screen. The shots are kept as PNG files in the build folder. Skips only where no GL
// context can be made.
#include "ShippedGameWindow.h"

#include "game/Game.h"
#include "player/Character.h"
#include "profile/GameDataInfo.h"

#include "engine/render/Camera.h"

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
    const FrameImage shakeB = Shoot("crash_shake_2.png");
    // The point of the hit jumps about on screen while the camera shakes.
    float shakeSpan = 0.0f;
    glm::vec2 first = OnScreen(hitPoint);
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        shakeSpan = std::max(shakeSpan, glm::length(OnScreen(hitPoint) - first));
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
