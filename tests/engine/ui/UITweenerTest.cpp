// Tweens stepped by real frames: end value on the right frame, one OnFinished, time scale.
#include "engine/core/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIWidget.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class UITweenerTest : public testing_support::EngineFixture {
protected:
    // The time scale is static and would carry over into later tests, so it is put back even when
    // a check fails.
    ~UITweenerTest() override { Time::SetTimeScale(1.0f); }
};

TEST_F(UITweenerTest, ReachesItsEndOnTheLastFrameAndFinishesOnce) {
    GameObject& o = world().CreateGameObject("Badge");
    int finished = 0;
    // Half a second at 60 frames per second: 30 frames.
    TweenPosition& tween = TweenPosition::Begin(o, 0.5f, {100.0f, 0.0f, 0.0f});
    tween.OnFinished.Subscribe([&](UITweener&) { ++finished; });

    Frames(15);
    EXPECT_NEAR(o.transform().LocalPosition().x, 50.0f, 1e-3f);
    // At 29 of 30 frames the tween must still be short of its end; the next frame has to land on
    // exactly 100.
    Frames(14);
    EXPECT_LT(o.transform().LocalPosition().x, 100.0f);
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(o.transform().LocalPosition().x, 100.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween.Enabled());
    // Frames after the end must not raise OnFinished again.
    Frames(10);
    EXPECT_EQ(finished, 1);

    // Back again in reverse, with a delay of 10 frames first.
    tween.delay = 10.0f / 60.0f;
    tween.PlayReverse();
    Frames(10);
    EXPECT_EQ(o.transform().LocalPosition().x, 100.0f);
    // The delay comes on top of the duration: 10 frames of waiting, then 30 of movement.
    Frames(30);
    EXPECT_EQ(o.transform().LocalPosition().x, 0.0f);
    EXPECT_EQ(finished, 2);
}

TEST_F(UITweenerTest, PausedGameFreezesTweensUnlessTheyIgnoreTimeScale) {
    GameObject& a = world().CreateGameObject("Menu");
    GameObject& b = world().CreateGameObject("Hud");
    UIWidget& menu = a.AddComponent<UIWidget>();
    UIWidget& hud = b.AddComponent<UIWidget>();
    TweenAlpha& fadeMenu = a.AddComponent<TweenAlpha>();
    TweenAlpha& fadeHud = b.AddComponent<TweenAlpha>();
    for (TweenAlpha* t : {&fadeMenu, &fadeHud}) {
        t->from = 1.0f;
        t->to = 0.0f;
        t->duration = 0.25f;
        t->ResetToBeginning();
        t->PlayForward();
    }
    fadeMenu.ignoreTimeScale = true;
    Time::SetTimeScale(0.0f);
    // 15 frames at 60 per second are the full 0.25 seconds. With the time scale at zero, only the
    // tween that ignores it reaches its end; the other keeps its starting alpha.
    Frames(15);
    EXPECT_EQ(menu.alpha, 0.0f);
    EXPECT_EQ(hud.alpha, 1.0f);
}

} // namespace
