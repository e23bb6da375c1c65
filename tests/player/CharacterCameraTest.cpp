// The chase camera's field-of-view punch and shake, and the white flash, through real frames.
#include "RunnerScene.h"

#include "player/CameraCulling.h"
#include "profile/Settings.h"

#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace lanebound::runner_test {
namespace {

// Starts camera effects in a running scene and reads the camera's public state at chosen frames of
// a sixtieth of a second. Each test builds its own RunnerScene, while the reduced-motion setting
// is shared and has to be put back. The end values of field of view, shake and tint are compared
// exactly, so an effect that leaves a small remainder behind fails.
TEST(CharacterCameraTest, PunchIgnoresASecondOneAndReturnsExactlyToItsStart) {
    RunnerScene scene;
    scene.StartRun();
    engine::Camera* camera = scene.camera;
    const float start = camera->fieldOfView;
    scene.characterCamera->FOVGip(0.5f, 1.2f);
    // Fifteen frames are 0.25 s, half of the punch, where the widening peaks.
    scene.Frames(15);
    EXPECT_NEAR(camera->fieldOfView, start * 1.2f, start * 0.02f);
    scene.characterCamera->FOVGip(1.0f, 2.0f); // ignored while the first runs
    scene.Frames(20);
    // Thirty-five frames are about 0.58 s, past the first punch's 0.5 s. Had the second been
    // accepted, its full second would still be running here.
    EXPECT_FALSE(scene.characterCamera->fovGipping);
    EXPECT_EQ(camera->fieldOfView, start);
}

TEST(CharacterCameraTest, ShakeFadesOutAndLeavesTheCameraOnItsPoint) {
    RunnerScene scene;
    scene.StartRun();
    scene.characterCamera->Shake();
    scene.Frames(3);
    EXPECT_GT(glm::length(scene.characterCamera->shake), 0.0f);
    scene.Frames(20);
    EXPECT_EQ(scene.characterCamera->shake, glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(scene.camera->transform().Position(), scene.characterCamera->position), 0.0f, 1e-4f);
}

TEST(CharacterCameraTest, FlashWhitensInAThirdAndClearsInTwoThirds) {
    RunnerScene scene;
    auto& culling = scene.camera->gameObject().AddComponent<CameraCulling>();
    scene.Frames(1);
    EXPECT_FALSE(culling.Enabled());
    EXPECT_EQ(scene.camera->overlayMaterial, nullptr);
    culling.SetToWhiteAndThenBack(0.3f);
    EXPECT_EQ(scene.camera->overlayMaterial, culling.mat);
    scene.Frames(6); // 0.1 s
    EXPECT_NEAR(culling.mat->GetFloat(CameraCulling::TINT_PROPERTY), 1.0f, 1e-4f);
    // About 0.2 s more: one frame turns the phase, twelve fade, one clears and switches off.
    scene.Frames(11);
    EXPECT_GT(culling.mat->GetFloat(CameraCulling::TINT_PROPERTY), 0.0f);
    scene.Frames(4);
    EXPECT_FALSE(culling.Enabled());
    EXPECT_EQ(culling.mat->GetFloat(CameraCulling::TINT_PROPERTY), 0.0f);
    EXPECT_EQ(scene.camera->overlayMaterial, nullptr);
}

// Reduced motion: the camera never shakes, a punch goes a third as far, and nothing flashes.
TEST(CharacterCameraTest, ReducedMotionKeepsTheCameraStillAndWhiteFree) {
    RunnerScene scene;
    auto& culling = scene.camera->gameObject().AddComponent<CameraCulling>();
    scene.StartRun();
    Settings::SetReducedMotion(true);
    // A failed ASSERT returns from the test at once. The destructor still resets the shared
    // setting, so later tests do not run with reduced motion.
    struct Restore {
        ~Restore() { Settings::SetReducedMotion(false); }
    } restore;
    scene.characterCamera->Shake();
    scene.characterCamera->Shake(5.0f);
    culling.SetToWhiteAndThenBack(0.3f);
    const float start = scene.camera->fieldOfView;
    scene.characterCamera->FOVGip(0.5f, 1.2f);
    for (int frame = 0; frame < 20; ++frame) {
        scene.Frames(1);
        ASSERT_EQ(scene.characterCamera->shake, glm::vec3(0.0f));
        ASSERT_FALSE(culling.Enabled());
        // Only the extra 0.2 of the factor 1.2 is scaled by the share, not the whole factor. The
        // 20 frames include frame 15, where the punch is widest.
        ASSERT_LE(scene.camera->fieldOfView, start * (1.0f + 0.2f * Settings::REDUCED_FOV_SHARE) + 1e-3f);
    }
    EXPECT_NEAR(glm::distance(scene.camera->transform().Position(), scene.characterCamera->position), 0.0f, 1e-4f);
    EXPECT_EQ(scene.camera->overlayMaterial, nullptr);
}

} // namespace
} // namespace lanebound::runner_test
