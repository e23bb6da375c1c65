// The runner's rendering through real frames: a roll lasts exactly its clip, and a jump out of a
// roll ends it once the roll clip has faded out; the shadow shows only on the ground, stumbles
// and crashes bring the dizzy stars (a crash its burst too), and a helmet with its own clips
// mirrors the runner's.
#include "player/RunnerScene.h"
#include "powerups/Helmet.h"
#include "presentation/CharacterRendering.h"
#include "presentation/CharacterRenderingEffects.h"
#include "presentation/PresentationTypes.h"

#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

using runner_test::RunnerScene;

// Plays the runner through real frames and checks what its rendering components make of rolls,
// jumps, stumbles, crashes and helmet rides. RenderedRunner registers the presentation types, then
// builds the scene and starts a run, so each test begins with a running character. Some tests
// swipe and step frames, letting the game itself change the state; others invoke the character's
// or the helmet's events directly, to see the reaction without staging a collision or a pickup.
// Frame counts take a second as 60 frames.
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
    // Read from the clip itself, so the test follows along if the roll is made longer or shorter.
    const float rollLength = animation->GetState("roll")->Length();

    r.scene->SwipeStart(SwipeDir::Down);
    int frames = 0;
    // The swipe may take a few frames to become a roll. The limit of 10 makes a roll that never
    // starts fail at the assert below instead of looping for ever.
    while (!r.character().IsRolling() && frames < 10) {
        r.scene->Frames(1);
        ++frames;
    }
    ASSERT_TRUE(r.character().IsRolling());
    EXPECT_TRUE(animation->IsPlaying("roll"));
    // The roll has to be running two frames before the clip's end and over two frames after it. A
    // clip of 0.75 s, for instance, gives 45 frames, checked at 43 and at 47; the margin absorbs
    // the rounding down and the frame on which the roll was noticed.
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
    // At 60 frames a second the fade takes 9 frames, so 12 leaves three to spare while the jump is
    // still in the air.
    r.scene->Frames(12); // the jump's 0.15 s cross-fade
    EXPECT_FALSE(r.character().IsRolling());
    EXPECT_TRUE(r.character().IsJumping());
}

TEST(CharacterRenderingTest, TheShadowShowsOnlyWhileTheRunnerIsOnTheGround) {
    RenderedRunner r;
    engine::GameObject* shadow = r.character().blobShadow;
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->ActiveSelf());
    r.scene->Swipe(SwipeDir::Up);
    // The runner must already be off the ground here, or the shadow check that follows would prove
    // nothing.
    ASSERT_FALSE(r.character().IsGrounded.Get());
    EXPECT_FALSE(shadow->ActiveSelf());
    ASSERT_TRUE(r.scene->Until([&] { return r.character().IsGrounded.Get(); }, 3.0f));
    EXPECT_TRUE(shadow->ActiveSelf());
}

TEST(CharacterRenderingTest, StumblesAndCrashesBringTheDizzyStarsAndACrashItsBurst) {
    using H = BasePlayer::StumbleHorizontalHit;
    using V = BasePlayer::StumbleVerticalHit;
    using T = BasePlayer::StumbleType;
    // Height decides for a Normal hit in the centre: Lower brings the stars, Upper and Middle do
    // not. The type counts as well, since a Bush stumble with the same Center and Middle values
    // does bring them.
    const struct {
        T type;
        H horizontal;
        V vertical;
        bool stars;
    } cases[] = {
        {T::Normal, H::Left, V::Lower, true},   {T::Normal, H::Center, V::Lower, true},
        {T::Normal, H::Center, V::Upper, false}, {T::Normal, H::Center, V::Middle, false},
        {T::Side, H::Right, V::Middle, true},    {T::Bush, H::Center, V::Middle, true},
    };
    RenderedRunner r;
    auto* effects = r.character().gameObject().GetComponent<CharacterRenderingEffects>();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(effects->crashBurst, nullptr);
    for (const auto& c : cases) {
        // Clears the stars of the case before; otherwise those from the low centre hit would still
        // be showing when the upper one expects none.
        r.character().OnEndStumble.Invoke();
        ASSERT_FALSE(effects->IsStumbleActive());
        r.character().OnStumble.Invoke(c.type, c.horizontal, c.vertical, "");
        EXPECT_EQ(effects->IsStumbleActive(), c.stars) << static_cast<int>(c.type) << " " << static_cast<int>(c.horizontal)
                                                       << " " << static_cast<int>(c.vertical);
    }
    // Stars are cleared once more so that those seen after the crash are the crash's own. The
    // burst is still empty after all the stumbles, which shows that they do not set it off.
    r.character().OnEndStumble.Invoke();
    EXPECT_EQ(effects->crashBurst->ParticleCount(), 0);
    r.character().OnCriticalHit.Invoke(BasePlayer::CriticalHitType::HitObstacle);
    // No frame is stepped in between, so the particles have to be there as soon as the event has
    // been handled.
    EXPECT_GT(effects->crashBurst->ParticleCount(), 20);
    EXPECT_TRUE(effects->IsStumbleActive());
    // The stars circle the head.
    const glm::quat before = effects->stars->transform().LocalRotation();
    r.scene->Frames(5);
    EXPECT_NE(effects->stars->transform().LocalRotation(), before);
}

TEST(CharacterRenderingTest, AHelmetWithItsOwnClipsMirrorsTheRunnersCrossFades) {
    RenderedRunner r;
    // A helmet model with a jump of its own but no roll: the roll falls back to the default clip.
    engine::GameObject& helm = r.scene->world().CreateGameObject("Helm");
    auto& own = helm.AddComponent<engine::Animation>();
    own.AddClip(engine::AnimationClip("run", 0.7f, engine::WrapMode::Loop));
    own.AddClip(engine::AnimationClip("jump", 0.6f));
    r.scene->Frames(1);
    r.scene->helmet->OnSwitchToHelmet.Invoke(&helm, HelmAbility::None);
    auto* rendering = r.character().gameObject().GetComponent<CharacterRendering>();
    // Leaves a single name in the list, one the helmet has too, so the jump below has a clip to be
    // mirrored by.
    rendering->Animations.Jump = {"jump"};
    EXPECT_EQ(rendering->GetHelmetAnimationName("jump"), "jump");
    EXPECT_EQ(rendering->GetHelmetAnimationName("roll"), CharacterRendering::DEFAULT_HELMET_ANIMATION);

    r.scene->SwipeStart(SwipeDir::Up);
    ASSERT_TRUE(r.scene->Until([&] { return r.character().IsJumping(); }, 1.0f));
    r.scene->Frames(2);
    EXPECT_TRUE(own.IsPlaying("jump"));
    ASSERT_TRUE(r.scene->Until([&] { return r.character().IsGrounded.Get(); }, 3.0f));
    // Half a second for the landing to play out and the queued run to take over.
    r.scene->Frames(30);
    EXPECT_TRUE(own.IsPlaying("run")) << "the landing's queued run is mirrored";

    // The ride ends: the runner's clips stay its own.
    r.scene->helmet->OnEndHelmet.Invoke();
    r.scene->Swipe(SwipeDir::Up);
    r.scene->Frames(2);
    // The helmet was last seen playing its run, so a jump here could only come from this swipe
    // still being mirrored after the ride.
    EXPECT_FALSE(own.IsPlaying("jump"));
}

} // namespace
} // namespace lanebound
