// The game's sounds through the null audio backend: the runner's jump and a coin pickup are heard,
// the coin at its ladder pitch, and the music loops from the start of the scene.
#include "player/RunnerScene.h"
#include "presentation/PresentationTypes.h"
#include "presentation/SoundManager.h"
#include "track/TrackTypes.h"
#include "track/pickups/Coin.h"
#include "track/pickups/PickupParticles.h"

#include "backends/null/NullAudioBackend.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lanebound {
namespace {

using runner_test::RunnerScene;

struct HeardRunner {
    HeardRunner() {
        RegisterPresentationTypes(engine::ComponentRegistry::Shared());
        RegisterTrackTypes(engine::ComponentRegistry::Shared());
        scene = std::make_unique<RunnerScene>();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        sound = backend.get();
        scene->world().Get<engine::AudioSystem>().SetBackend(std::move(backend));
        scene->StartRun();
    }
    std::unique_ptr<RunnerScene> scene;
    engine::NullAudioBackend* sound = nullptr;
};

TEST(SoundTest, AJumpIsHeard) {
    HeardRunner r;
    r.sound->Clear();
    r.scene->Swipe(SwipeDir::Up);
    ASSERT_TRUE(r.scene->character->IsJumping());
    r.scene->Frames(1);
    EXPECT_EQ(r.sound->PlayCount("Jump"), 1);
}

TEST(SoundTest, CoinPickupsAreHeardUpTheCoinLadder) {
    HeardRunner r;
    PickupParticles* particles = r.scene->character->CharacterPickupParticleSystem;
    ASSERT_NE(particles, nullptr);
    Coin& coin = r.scene->world().CreateGameObject("Coin").AddComponent<Coin>();
    r.sound->Clear();
    // A coin on the ground, then two in the air: one semitone up per consecutive air coin.
    const float heights[] = {0.0f, 20.0f, 20.0f};
    for (float y : heights) {
        coin.transform().SetPosition({0.0f, y, 0.0f});
        particles->PickedupCoin(coin);
        r.scene->Frames(1);
    }
    ASSERT_EQ(r.sound->PlayCount("CoinPickup"), 3);
    const float semitone = std::pow(2.0f, 1.0f / 12.0f);
    const auto& history = r.sound->History();
    EXPECT_NEAR(history[0].pitch, 1.0f, 1e-4f);
    EXPECT_NEAR(history[1].pitch, semitone, 1e-4f);
    EXPECT_NEAR(history[2].pitch, semitone * semitone, 1e-4f);
}

TEST(SoundTest, TheMusicLoopsThroughTheRun) {
    HeardRunner r;
    const engine::NullAudioBackend::Active* music = r.sound->Find("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->params.loop);
    EXPECT_GT(music->params.volume, 0.0f);
}

} // namespace
} // namespace lanebound
