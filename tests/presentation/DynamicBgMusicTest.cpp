// The layered ambient music through the null audio backend: the master loop plays at once, and
// each layer takes a loop no other layer holds, starts it where the master is, fades it in to a
// drawn level, holds it, fades it out and rests; the player's music volume scales all of it, and
// too few loops for the layers never stalls it.
#include "player/RunnerScene.h"
#include "presentation/DynamicBgMusic.h"
#include "profile/Settings.h"

#include "backends/null/NullAudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <set>

namespace lanebound {
namespace {

using runner_test::RunnerScene;

struct AmbientScene {
    explicit AmbientScene(std::vector<std::string> clips, int layers) {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        sound = backend.get();
        scene.world().Get<engine::AudioSystem>().SetBackend(std::move(backend));
        scene.world().BeginBuild();
        music = &scene.world().CreateGameObject("AmbientMusic").AddComponent<DynamicBgMusic>();
        music->masterClip = "AmbientDrone";
        music->audioClips = std::move(clips);
        music->layerCount = layers;
        // Short enough to watch whole cycles: 1 s fades, 1 s held, 0.5 s of rest.
        music->minFadeTime = music->maxFadeTime = 1.0f;
        music->minPlayingTime = music->maxPlayingTime = 1.0f;
        music->minPauseTime = music->maxPauseTime = 0.5f;
        scene.world().EndBuild();
        scene.Frames(1);
    }
    RunnerScene scene;
    engine::NullAudioBackend* sound = nullptr;
    DynamicBgMusic* music = nullptr;
};

TEST(DynamicBgMusicTest, LayersFadeDistinctLoopsInAndOutInStepWithTheMaster) {
    AmbientScene a({"AmbientPad", "AmbientBells", "AmbientWind", "AmbientPluck", "AmbientShimmer"}, 3);
    DynamicBgMusic& music = *a.music;
    ASSERT_NE(music.master(), nullptr);
    EXPECT_TRUE(music.master()->IsPlaying());
    EXPECT_TRUE(music.master()->loop);
    EXPECT_FLOAT_EQ(music.master()->volume, music.masterSourceVolume * Settings::MusicVolume());
    EXPECT_TRUE(a.sound->IsPlaying("AmbientDrone"));
    ASSERT_EQ(music.layers(), 3);

    // Over three whole cycles, frame by frame: no two layers ever hold one loop, each volume
    // stays within its bounds, reaches a level in the drawn range and comes back to silence.
    std::vector<float> loudest(3, 0.0f);
    std::vector<int> silences(3, 0), restarts(3, 0);
    std::vector<const engine::AudioClip*> held(3, nullptr);
    for (int frame = 0; frame < 3 * 210; ++frame) {
        std::set<const engine::AudioClip*> clips;
        for (int i = 0; i < 3; ++i) {
            engine::AudioSource* layer = music.layer(i);
            EXPECT_TRUE(layer->loop);
            clips.insert(layer->clip().get());
            const float v = music.layerVolume(i);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, music.maxPlayingVolume + 1e-4f);
            loudest[static_cast<std::size_t>(i)] = std::max(loudest[static_cast<std::size_t>(i)], v);
            if (layer->clip().get() != held[static_cast<std::size_t>(i)]) {
                held[static_cast<std::size_t>(i)] = layer->clip().get();
                ++restarts[static_cast<std::size_t>(i)];
                // A new loop starts where the master is.
                EXPECT_NEAR(layer->time(), music.master()->time(), 1.0f / 30.0f) << "layer " << i << " frame " << frame;
            }
            if (frame > 60 && v == 0.0f) ++silences[static_cast<std::size_t>(i)];
        }
        EXPECT_EQ(clips.size(), 3u) << "two layers hold one loop at frame " << frame;
        a.scene.Frames(1);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(loudest[static_cast<std::size_t>(i)], music.minPlayingVolume) << "layer " << i;
        EXPECT_GT(silences[static_cast<std::size_t>(i)], 0) << "layer " << i << " never rested";
        EXPECT_GE(restarts[static_cast<std::size_t>(i)], 3) << "layer " << i << " took no new loops";
    }
}

TEST(DynamicBgMusicTest, ThePlayersMusicVolumeScalesEveryPlayer) {
    AmbientScene a({"AmbientPad", "AmbientBells", "AmbientWind"}, 2);
    a.scene.Frames(60);
    struct Restore {
        float volume = Settings::MusicVolume();
        ~Restore() { Settings::SetMusicVolume(volume); }
    } restore;
    Settings::SetMusicVolume(0.5f);
    a.scene.Frames(1);
    EXPECT_FLOAT_EQ(a.music->master()->volume, 0.5f * a.music->masterSourceVolume);
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(a.music->layer(i)->volume, 0.5f * a.music->layerVolume(i));
}

// Five layers over two loops: a layer that finds every loop taken settles for a repeat.
TEST(DynamicBgMusicTest, FewerLoopsThanLayersNeverStallTheLayers) {
    AmbientScene a({"AmbientPad", "AmbientBells"}, 5);
    ASSERT_EQ(a.music->layers(), 5);
    a.scene.Frames(3 * 60);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(a.music->layer(i)->IsPlaying());
        EXPECT_GT(a.music->layerVolume(i), 0.0f);
    }
}

} // namespace
} // namespace lanebound
