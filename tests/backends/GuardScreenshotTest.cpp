// The shipped game in a hidden OpenGL window: a stumble early in a run brings the guard and his
// dog in close behind the runner, between the runner and the chase camera. Saved as
// guard_stumble.png in the build folder. Skips only where no GL context can be made.
#include "ShippedGameWindow.h"

#include "game/Game.h"
#include "player/Character.h"
#include "player/FollowingGuard.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lanebound {
namespace {

using engine::desktop::FrameImage;
using testing_support::ColourDistance;
using testing_support::Pixel;

class GuardScreenshotTest : public testing_support::ShippedGameWindow {};

// The pixel where a world point shows (the camera's screen y runs up from the bottom).
glm::ivec2 OnScreen(const engine::Camera& camera, const FrameImage& shot, const glm::vec3& world) {
    const glm::vec3 p = camera.WorldToScreenPoint(world);
    return {static_cast<int>(p.x), shot.height - 1 - static_cast<int>(p.y)};
}

// Some pixel within 6 of `at` is of about that colour (lighting shades the figures' faces).
bool Near(const FrameImage& shot, glm::ivec2 at, glm::ivec3 colour) {
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            const int x = at.x + dx, y = at.y + dy;
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            if (ColourDistance(Pixel(shot, x, y), colour) < 90) return true;
        }
    }
    return false;
}

TEST_F(GuardScreenshotTest, AStumbleBringsTheGuardInCloseBehindTheRunner) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    FollowingGuard* guard = FollowingGuard::Instance();
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->isShowing) << "the guard is seen as the run starts";
    Frames(30);
    Character* runner = Character::Instance();
    runner->HandleStumble(BasePlayer::StumbleType::Normal, BasePlayer::StumbleHorizontalHit::Center,
                          BasePlayer::StumbleVerticalHit::Lower, "blocker_jump");
    Frames(50);
    ASSERT_TRUE(guard->isShowing);
    ASSERT_NEAR(runner->Position().z - guard->transform().Position().z, guard->distanceToCharacterMin, 0.5f);
    const FrameImage shot = Shoot("guard_stumble.png");
    ASSERT_EQ(shot.width, 540);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    // The guard's navy back and his dog's brown flank, where the camera sees them; the runner's
    // orange shirt beyond the guard's head.
    engine::Transform* torso = guard->transform().FindDeep("Torso");
    engine::Transform* dog = guard->transform().FindDeep("DogBody");
    ASSERT_NE(torso, nullptr);
    ASSERT_NE(dog, nullptr);
    const glm::ivec2 back = OnScreen(*camera, shot, torso->Position() + glm::vec3(0.0f, 1.2f, 0.0f));
    const glm::ivec2 flank = OnScreen(*camera, shot, dog->Position() + glm::vec3(0.0f, 3.4f, 0.0f));
    EXPECT_TRUE(Near(shot, back, {31, 43, 82})) << "no guard at " << back.x << "," << back.y;
    EXPECT_TRUE(Near(shot, flank, {128, 84, 46})) << "no dog at " << flank.x << "," << flank.y;
    EXPECT_GT(back.y, OnScreen(*camera, shot, runner->Position() + glm::vec3(0.0f, 9.0f, 0.0f)).y)
        << "the guard shows in front of (below) the runner";
}

} // namespace
} // namespace lanebound
