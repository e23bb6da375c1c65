// Audio model on real frames with the recording null backend.
#include "backends/null/NullAudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineFixture.h"

#include <memory>

using namespace engine;

namespace {

class AudioTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move, because afterwards the audio system owns the backend. This
        // pointer only observes, and is good for as long as the system keeps that backend.
        sound = backend.get();
        world().Get<AudioSystem>().SetBackend(std::move(backend));
        source = &world().CreateGameObject("SoundManager").AddComponent<AudioSource>();
    }
    static std::shared_ptr<const AudioClip> Clip(const char* name, float length) {
        return std::make_shared<const AudioClip>(name, length);
    }

    NullAudioBackend* sound = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, OneShotIsRecordedAndEndsAfterItsLengthAtItsPitch) {
    source->pitch = 1.25f;
    source->volume = 0.8f;
    source->PlayOneShot(Clip("coin", 0.25f), 0.5f);

    ASSERT_EQ(sound->History().size(), 1u);
    const NullAudioBackend::Played& played = sound->History()[0];
    EXPECT_EQ(played.clip, "coin");
    EXPECT_EQ(played.source, "SoundManager");
    EXPECT_TRUE(played.oneShot);
    EXPECT_FLOAT_EQ(played.pitch, 1.25f);
    // The source's volume and the one-shot's own scale multiply: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(played.volume, 0.4f);
    EXPECT_FALSE(source->IsPlaying()); // a one-shot is not the source's clip

    // 0.25 s of clip at pitch 1.25 lasts 0.2 s: 12 frames at 60 Hz.
    Frames(11);
    EXPECT_TRUE(sound->IsPlaying("coin"));
    EXPECT_EQ(source->OneShotCount(), 1);
    // Thirteen frames make 0.217 s, and eleven made 0.183 s. The twelfth falls on the 0.2 s end,
    // where rounding decides, so it is not checked.
    Frames(2);
    EXPECT_FALSE(sound->IsPlaying("coin"));
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_EQ(sound->StopCount(), 1);
}

TEST_F(AudioTest, ClipEndsUnlessLoopedAndLoopWrapsItsTime) {
    auto& other = world().CreateGameObject("music").AddComponent<AudioSource>();
    source->SetClip(Clip("jingle", 0.5f));
    other.SetClip(Clip("theme", 0.5f));
    other.loop = true;
    source->Play();
    other.Play();
    // Both clips last 0.5 s. The plain one ends and its time goes back to 0, while the looped one
    // carries on at 0.75 - 0.5 = 0.25.
    Frames(45); // 0.75 s
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_NEAR(other.time(), 0.25f, 1e-4f);
    EXPECT_FALSE(sound->IsPlaying("jingle"));
    EXPECT_TRUE(sound->Find("theme")->params.loop);
}

TEST_F(AudioTest, ListenerVolumeZeroSilencesEveryVoiceAndComesBack) {
    source->SetClip(Clip("theme", 10.0f));
    source->loop = true;
    source->volume = 0.6f;
    source->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(sound->Find("theme")->params.volume, 0.6f);

    AudioListener::SetVolume(0.0f);
    // Started while the listener is silent, so the backend must record it at volume 0 from the
    // outset and not first at full volume.
    source->PlayOneShot(Clip("coin", 1.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(sound->Find("theme")->params.volume, 0.0f);
    EXPECT_FLOAT_EQ(sound->History().back().volume, 0.0f);
    EXPECT_TRUE(source->IsPlaying()); // muted, not stopped

    // The listener's volume is static and not part of the source. The source kept its own 0.6, so
    // restoring the listener is enough to bring that back.
    AudioListener::SetVolume(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(sound->Find("theme")->params.volume, 0.6f);
}

TEST_F(AudioTest, ListenerPauseHoldsPlayPositions) {
    source->SetClip(Clip("theme", 10.0f));
    source->Play();
    Frames(6);
    const float before = source->time();
    AudioListener::SetPaused(true);
    Frames(30);
    EXPECT_FLOAT_EQ(source->time(), before);
    EXPECT_TRUE(sound->OutputPaused());
    // The pause is static as well. Lifting it shows that the clip goes on from the held position,
    // and it leaves no pause set behind.
    AudioListener::SetPaused(false);
    Frames(1);
    EXPECT_GT(source->time(), before);
}

TEST_F(AudioTest, MusicKeepsPlayingAcrossAClipSwitch) {
    source->SetClip(Clip("endlessBg", 30.0f));
    source->loop = true;
    source->Play();
    Frames(10);
    // Changing the clip of a playing source silences the old voice at once, but the new voice is
    // only looked for after the next frame. The position starts over: after that frame it is 1/60
    // s, with none of the ten earlier frames carried across.
    source->SetClip(Clip("raceBg", 30.0f));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(sound->IsPlaying("endlessBg"));
    Frames(1);
    EXPECT_TRUE(sound->IsPlaying("raceBg"));
    EXPECT_NEAR(source->time(), 1.0f / 60.0f, 1e-5f);
}

TEST_F(AudioTest, ClipGivenToABusySourceAndPlayedStartsOnce) {
    source->SetClip(Clip("DodgeLeft", 0.4f));
    source->Play();
    Frames(3);
    source->SetClip(Clip("coin", 0.2f));
    // SetClip on a playing source already leads to a start on the next frame, as the test above
    // shows. The explicit Play must not add a second one, so the count has to be exactly 1.
    source->Play();
    Frames(1);
    EXPECT_EQ(sound->PlayCount("coin"), 1);
    EXPECT_FALSE(sound->IsPlaying("DodgeLeft"));
}

TEST_F(AudioTest, LowPassIsHeardOnlyWhenEffectsAreNotBypassed) {
    auto& filter = source->gameObject().AddComponent<AudioLowPassFilter>();
    filter.cutoffFrequency = 800.0f;
    source->SetClip(Clip("theme", 10.0f));
    source->bypassEffects = true;
    source->Play();
    Frames(1);
    // A cutoff of 0 is how the params say that no low-pass applies. The filter keeps its 800
    // throughout, and switching the bypass reaches the playing voice without a new Play.
    EXPECT_FLOAT_EQ(sound->Find("theme")->params.lowPassCutoff, 0.0f);
    source->bypassEffects = false;
    Frames(1);
    EXPECT_FLOAT_EQ(sound->Find("theme")->params.lowPassCutoff, 800.0f);
}

} // namespace
