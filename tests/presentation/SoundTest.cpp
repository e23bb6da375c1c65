// The game's sounds through the null audio backend: the runner's jump and a coin pickup are heard,
// the coin at its ladder pitch, and the music loops from the start of the scene; the background
// loops (jingles dipping the music, the flypack's hold on it, menu and run modes), the one-shot
// pool, the count-up tick and the click of every button.
#include "player/RunnerScene.h"
#include "presentation/PresentationTypes.h"
#include "presentation/FlybackLoop.h"
#include "presentation/IngameLoop.h"
#include "presentation/ScoreCounterSoundPlayer.h"
#include "presentation/SoundManager.h"
#include "presentation/StartSound.h"
#include "track/TrackTypes.h"
#include "track/pickups/Coin.h"
#include "track/pickups/PickupParticles.h"

#include "backends/null/NullAudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"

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

TEST(SoundTest, AJingleDipsTheMusicOutAndBackIn) {
    HeardRunner r;
    SoundManager& sounds = *SoundManager::Instance();
    IngameLoop& music = *sounds.ingame;
    r.scene->Seconds(5.0f); // the run's own start jingle and its dip are over
    ASSERT_FLOAT_EQ(music.musicVolume, music.ingameMusicVolume);
    r.sound->Clear();
    sounds.SetLoopState(LoopType::endlessStart);
    sounds.BackgroundSoundChange(false);
    EXPECT_EQ(r.sound->PlayCount("StartJingle"), 1);
    // The start jingle's dip: 0.5 s smooth fade-out, 1 s of silence, 2 s smooth fade back in.
    const struct {
        float at;
        float fraction; // of the in-run volume
        float tolerance;
    } timeline[] = {{0.25f, 0.5f, 0.08f}, {0.6f, 0.0f, 0.0f}, {1.4f, 0.0f, 0.0f},
                    {2.5f, 0.5f, 0.08f},  {3.4f, 0.97f, 0.04f}, {3.7f, 1.0f, 0.0f}};
    float now = 0.0f;
    for (const auto& point : timeline) {
        r.scene->Seconds(point.at - now);
        now = point.at;
        EXPECT_NEAR(music.musicVolume, point.fraction * music.ingameMusicVolume, point.tolerance * music.ingameMusicVolume + 1e-5f)
            << "at " << point.at << " s";
    }
    const engine::NullAudioBackend::Active* heard = r.sound->Find("Music");
    ASSERT_NE(heard, nullptr);
    EXPECT_GT(heard->params.volume, 0.0f);
}

TEST(SoundTest, MenuMusicIsMuffledOnlyAfterTheFirstRunAndLaterRunsStartItOver) {
    HeardRunner r; // the run has started: the music is in run mode
    SoundManager& sounds = *SoundManager::Instance();
    IngameLoop& music = *sounds.ingame;
    EXPECT_TRUE(music.hasPlayedIntro);
    sounds.SetLoopState(LoopType::ingame);
    sounds.BackgroundSoundChange(true);
    EXPECT_TRUE(music.Filtered());
    EXPECT_FLOAT_EQ(music.musicVolume, music.menuMusicVolume);
    r.scene->Seconds(1.0f);
    const float played = music.backgroundMusic()->time();
    EXPECT_GT(played, 0.5f);
    sounds.BackgroundSoundChange(false); // the second run
    EXPECT_FALSE(music.Filtered());
    EXPECT_LT(music.backgroundMusic()->time(), played);

    // A fresh music loop before any run: the menu keeps the clear run sound.
    IngameLoop& fresh = r.scene->world().CreateGameObject("FreshMusic").AddComponent<IngameLoop>();
    fresh.Attach(sounds);
    fresh.Stop();
    EXPECT_FALSE(fresh.Filtered());
    EXPECT_FLOAT_EQ(fresh.musicVolume, fresh.ingameMusicVolume);
}

TEST(SoundTest, EachFlypackHalvesTheRunMusicAndEachStopDoublesIt) {
    HeardRunner r;
    SoundManager& sounds = *SoundManager::Instance();
    const float full = sounds.ingame->ingameMusicVolume;
    r.sound->Clear();
    sounds.SetLoopState(LoopType::flypack);
    sounds.BackgroundSoundChange(false);
    EXPECT_TRUE(r.sound->IsPlaying("FlypackLoop"));
    sounds.BackgroundSoundChange(false); // a second flight before the first stopped
    EXPECT_FLOAT_EQ(sounds.ingame->ingameMusicVolume, full / 4.0f);
    sounds.BackgroundSoundChange(true);
    EXPECT_FALSE(r.sound->IsPlaying("FlypackLoop"));
    sounds.BackgroundSoundChange(true);
    EXPECT_FLOAT_EQ(sounds.ingame->ingameMusicVolume, full);
    r.scene->Seconds(6.0f); // both dips and both restores are over
    EXPECT_NEAR(sounds.ingame->musicVolume, full, 1e-4f);
}

TEST(SoundTest, SixEffectsInOneFrameTakeOverTheFirstPlayer) {
    HeardRunner r;
    SoundManager& sounds = *SoundManager::Instance();
    r.scene->Seconds(2.0f);
    const char* names[] = {"Jump", "Roll", "Landing", "Whoosh", "Stumble", "Crash"};
    std::vector<SoundInfo*> players;
    for (const char* name : names) players.push_back(sounds.PlayClip(name));
    EXPECT_EQ(players[5], players[0]);
    EXPECT_EQ(sounds.Players().front().name, "Crash");
    // The same clip once the last one ended: the player that holds it, not reassigned.
    r.scene->Seconds(1.5f);
    EXPECT_EQ(sounds.PlayClip("Roll"), players[1]);
}

TEST(SoundTest, TheCountUpTicksUpAnOctaveAndClosesAtTheTop) {
    HeardRunner r;
    auto& ticks = r.scene->world().CreateGameObject("Count").AddComponent<ScoreCounterSoundPlayer>();
    r.sound->Clear();
    ticks.PlayCoinSound(0.5f);
    r.scene->Frames(1);
    ASSERT_FALSE(r.sound->History().empty());
    EXPECT_NEAR(r.sound->History().back().pitch, std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(r.sound->History().back().clip, "ScoreTick");
    ticks.StopScoreSound();
    r.scene->Seconds(0.2f);
    EXPECT_NEAR(r.sound->History().back().pitch, 2.0f, 1e-4f);
}

TEST(SoundTest, EveryButtonClicksUnlessItIsSilent) {
    HeardRunner r;
    auto& button = r.scene->world().CreateGameObject("Button").AddComponent<engine::UIButton>();
    r.sound->Clear();
    button.Click();
    r.scene->Frames(1);
    EXPECT_EQ(r.sound->PlayCount("ButtonClick"), 1);
    button.silent = true;
    button.Click();
    r.scene->Frames(1);
    EXPECT_EQ(r.sound->PlayCount("ButtonClick"), 1);
}

} // namespace
} // namespace lanebound
