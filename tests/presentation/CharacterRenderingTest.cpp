// The runner's rendering through real frames: a roll lasts exactly its clip, and a jump out of a
// roll ends it once the roll clip has faded out.
#include "player/RunnerScene.h"
#include "presentation/CharacterRendering.h"
#include "presentation/PresentationTypes.h"

#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

using runner_test::RunnerScene;

struct RenderedRunner {
    RenderedRunner() {
        RegisterPresentationTypes(engine::ComponentRegistry::Shared());
        scene = std::make_unique<RunnerScene>();
        scene->StartRun();
    }
    Character& character() { return *scene->character; }
    std::unique_ptr<RunnerScene> scene;
};

TEST(CharacterRenderingTest, ARollEndsWhenItsClipHasPlayed) {
    RenderedRunner r;
    auto* rendering = r.character().gameObject().GetComponent<CharacterRendering>();
    ASSERT_NE(rendering, nullptr);
    auto* animation = r.character().characterRoot->gameObject().GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    const float rollLength = animation->GetState("roll")->Length();

    r.scene->SwipeStart(SwipeDir::Down);
    int frames = 0;
    while (!r.character().IsRolling() && frames < 10) {
        r.scene->Frames(1);
        ++frames;
    }
    ASSERT_TRUE(r.character().IsRolling());
    EXPECT_TRUE(animation->IsPlaying("roll"));
    const int rollFrames = static_cast<int>(rollLength * 60.0f);
    r.scene->Frames(rollFrames - 2);
    EXPECT_TRUE(r.character().IsRolling()) << "ended early";
    r.scene->Frames(4);
    EXPECT_FALSE(r.character().IsRolling());
    EXPECT_FALSE(rendering->IsRollAnimating());
}

TEST(CharacterRenderingTest, AJumpOutOfARollEndsTheRollWhenTheRollClipHasFaded) {
    RenderedRunner r;
    r.scene->Swipe(SwipeDir::Down);
    ASSERT_TRUE(r.character().IsRolling());
    r.scene->Swipe(SwipeDir::Up);
    r.scene->Frames(12); // the jump's 0.15 s cross-fade
    EXPECT_FALSE(r.character().IsRolling());
    EXPECT_TRUE(r.character().IsJumping());
}

} // namespace
} // namespace lanebound
