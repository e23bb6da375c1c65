// The runner figure's poses through real frames: a roll turns the body once over and stands it up
// again, and running swings the legs at the run clip's own period.
#include "player/RunnerScene.h"
#include "presentation/PresentationTypes.h"
#include "presentation/RunnerPoser.h"
#include "track/TrackTypes.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lanebound {
namespace {

using runner_test::RunnerScene;

struct PosedRunner {
    PosedRunner() {
        RegisterPresentationTypes(engine::ComponentRegistry::Shared());
        RegisterTrackTypes(engine::ComponentRegistry::Shared());
        scene = std::make_unique<RunnerScene>();
        scene->StartRun();
        model = scene->character->characterRoot;
        body = model->Find("Body");
        animation = model->gameObject().GetComponent<engine::Animation>();
    }
    // The body's up direction in the model's space: (0, 1, 0) when upright.
    glm::vec3 BodyUp() const { return body->LocalRotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

    std::unique_ptr<RunnerScene> scene;
    engine::Transform* model = nullptr;
    engine::Transform* body = nullptr;
    engine::Animation* animation = nullptr;
};

TEST(RunnerPoserTest, ARollTurnsTheBodyOnceOverAndEndsUpright) {
    PosedRunner r;
    ASSERT_NE(r.body, nullptr);
    ASSERT_NE(r.animation, nullptr);
    EXPECT_GT(r.BodyUp().y, 0.99f);

    r.scene->SwipeStart(SwipeDir::Down);
    for (int i = 0; i < 10 && !r.scene->character->IsRolling(); ++i) r.scene->Frames(1);
    ASSERT_TRUE(r.scene->character->IsRolling());
    const int rollFrames = static_cast<int>(r.animation->GetState("roll")->Length() * 60.0f);

    // Forward over: the head passes ahead (+z), under (upside down), behind, and back up.
    float lowestUp = 1.0f;
    bool headAhead = false;
    bool headBehind = false;
    for (int i = 0; i < rollFrames; ++i) {
        r.scene->Frames(1);
        const glm::vec3 up = r.BodyUp();
        lowestUp = std::min(lowestUp, up.y);
        if (up.y < 0.5f && up.z > 0.5f) headAhead = true;
        if (up.y < 0.5f && up.z < -0.5f && headAhead) headBehind = true;
    }
    EXPECT_LT(lowestUp, -0.9f) << "never upside down";
    EXPECT_TRUE(headAhead);
    EXPECT_TRUE(headBehind) << "did not turn forward all the way";

    r.scene->Frames(30);
    EXPECT_FALSE(r.scene->character->IsRolling());
    EXPECT_GT(r.BodyUp().y, 0.99f);
}

TEST(RunnerPoserTest, RunningSwingsTheLegsAtTheRunClipsPeriod) {
    PosedRunner r;
    engine::Transform* leg = r.body->FindDeep("LegLeft");
    ASSERT_NE(leg, nullptr);
    engine::AnimationState* run = r.animation->GetState("run");
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(r.animation->IsPlaying("run"));

    // The foot's forward offset: the leg's swing, one cycle per pass of the clip.
    auto foot = [&] { return (leg->LocalRotation() * glm::vec3(0.0f, -1.0f, 0.0f)).z; };
    const float seconds = 3.0f;
    const int frames = static_cast<int>(seconds * 60.0f);
    float previous = foot();
    float widest = 0.0f;
    int crossings = 0;
    for (int i = 0; i < frames; ++i) {
        r.scene->Frames(1);
        const float now = foot();
        widest = std::max(widest, std::abs(now));
        if ((previous < 0.0f) != (now < 0.0f)) ++crossings;
        previous = now;
    }
    const float period = run->Length() / run->speed;
    const float expected = 2.0f * seconds / period;
    EXPECT_GT(widest, 0.4f) << "the legs hardly move";
    EXPECT_NEAR(static_cast<float>(crossings), expected, 1.5f);
}

} // namespace
} // namespace lanebound
