// The shipped game's background sound as a player starts it: the run's start jingle over a dip of
// the music, a flight's loop with the music held at half, trains heard as they come.
#include "bot/AutoplayBot.h"
#include "powerups/ShippedRun.h"
#include "presentation/DynamicBgMusic.h"
#include "presentation/IngameLoop.h"
#include "presentation/SoundManager.h"
#include "track/MovingTrain.h"

#include "backends/null/NullAudioBackend.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

class ShippedSoundTest : public ShippedRun {
protected:
    void SetUp() override {
        Launch();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        sound = backend.get();
        world().Get<engine::AudioSystem>().SetBackend(std::move(backend));
        UntilMenu();
        game = Game::Instance();
        ASSERT_NE(game, nullptr);
        Track::Instance()->tutorial = false;
        game->SetGameManager(true);
        game->StartNewRun(false);
        Frames(1);
        music = SoundManager::Instance()->ingame;
    }
    engine::NullAudioBackend* sound = nullptr;
    IngameLoop* music = nullptr;
};

TEST_F(ShippedSoundTest, ARunStartsWithItsJingleOverADipAndAFlightHoldsTheMusicAtHalf) {
    EXPECT_EQ(sound->PlayCount("StartJingle"), 1);
    const float full = music->ingameMusicVolume;
    Frames(60); // inside the dip's silence
    EXPECT_EQ(music->musicVolume, 0.0f);
    ASSERT_TRUE(Until([this] { return game->IsInRunningMode(); }, 5.0f));
    Frames(4 * 60);
    EXPECT_FLOAT_EQ(music->musicVolume, full);

    sound->Clear();
    game->StartFlypack();
    Frames(2);
    EXPECT_EQ(sound->PlayCount("PowerUpJingle"), 1);
    EXPECT_TRUE(sound->IsPlaying("FlypackLoop"));
    EXPECT_FLOAT_EQ(music->ingameMusicVolume, full / 2.0f);
    ASSERT_TRUE(Until([this] { return !game->IsInFlypackMode(); }, 30.0f));
    Frames(1);
    EXPECT_FALSE(sound->IsPlaying("FlypackLoop"));
    EXPECT_FLOAT_EQ(music->ingameMusicVolume, full);
}

TEST_F(ShippedSoundTest, ARaceStartsWithItsOwnJingleAndMusicAndTheMenuKeepsTheRaceMusicMuffled) {
    Until([this] { return game->IsInRunningMode(); }, 5.0f);
    game->StartTopMenu();
    Frames(2);
    sound->Clear();
    game->SetGameManager(false);
    game->StartNewRun(false);
    Frames(1);
    EXPECT_EQ(sound->PlayCount("RaceStartJingle"), 1);
    ASSERT_TRUE(Until([this] { return game->IsInRunningMode(); }, 10.0f));
    EXPECT_EQ(music->backgroundMusic()->clip()->Name(), "RaceMusic");
    EXPECT_FALSE(music->Filtered());
    game->StartTopMenu();
    Frames(2);
    EXPECT_TRUE(music->Filtered());
    EXPECT_EQ(music->backgroundMusic()->clip()->Name(), "RaceMusic");
}

TEST_F(ShippedSoundTest, MovingTrainsPlayTheirPassingSound) {
    // Moving trains come with the train pieces ahead (the bot keeps the run going till then); each
    // active one loops its passing sound.
    world().CreateGameObject("Bot").AddComponent<AutoplayBot>();
    ASSERT_TRUE(Until([] { return !MovingTrain::ActiveTrains().empty(); }, 120.0f)) << "no moving train was laid";
    Frames(1);
    for (const MovingTrain* train : MovingTrain::ActiveTrains()) {
        ASSERT_NE(train->trianPassClip, nullptr);
        EXPECT_EQ(train->trianPassClip->Name(), "TrainPass");
        EXPECT_TRUE(train->trainPassSource->IsPlaying());
    }
    EXPECT_TRUE(sound->IsPlaying("TrainPass"));
}

// The game scene carries the layered ambient music: its master loop plays from the start, every
// loop it names is one of the game's sounds, and its layers come and go over the run.
TEST_F(ShippedSoundTest, TheAmbientLayersPlayUnderTheMusic) {
    auto* ambient = world().FindObjectOfType<DynamicBgMusic>();
    ASSERT_NE(ambient, nullptr) << "the game scene has no DynamicBgMusic";
    SoundManager* sounds = SoundManager::Instance();
    ASSERT_NE(sounds->Find(ambient->masterClip), nullptr);
    EXPECT_GT(ambient->audioClips.size(), static_cast<std::size_t>(ambient->layerCount)) << "a free loop for every layer";
    for (const std::string& clip : ambient->audioClips) EXPECT_NE(sounds->Find(clip), nullptr) << clip;
    EXPECT_TRUE(sound->IsPlaying(ambient->masterClip));
    ASSERT_EQ(ambient->layers(), ambient->layerCount);
    Frames(20 * 60);
    int heard = 0;
    for (int i = 0; i < ambient->layers(); ++i) heard += ambient->layerVolume(i) > 0.0f ? 1 : 0;
    EXPECT_GT(heard, 0) << "no layer is heard 20 s in";
}

} // namespace
} // namespace lanebound
