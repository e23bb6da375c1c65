// The desktop mixer and tone synthesis: what a voice sounds like at its volume, pitch, loop flag
// and low-pass, and that pausing is silence.
#include "backends/sdl_gl/AudioMixer.h"
#include "backends/sdl_gl/ToneSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::desktop::AudioMixer;
using engine::desktop::PcmClip;
using engine::desktop::ToneSynth;

constexpr int RATE = 48000;

std::shared_ptr<const PcmClip> Tone(float frequency, float length, engine::Waveform wave = engine::Waveform::Sine) {
    engine::AudioTone tone;
    tone.waveform = wave;
    tone.duration = length;
    tone.startFrequency = tone.endFrequency = frequency;
    tone.attack = tone.release = 0.0f;
    const engine::AudioClip clip("tone", length, {tone});
    return std::make_shared<const PcmClip>(ToneSynth::Render(clip, RATE));
}

// Root mean square of the left channel over `frames` mixed frames.
float Rms(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    double sum = 0.0;
    for (int i = 0; i < frames; ++i) sum += out[2 * i] * out[2 * i];
    return static_cast<float>(std::sqrt(sum / frames));
}

engine::VoiceParams Params(float volume, float pitch = 1.0f, bool loop = false, float cutoff = 0.0f) {
    engine::VoiceParams p;
    p.volume = volume;
    p.pitch = pitch;
    p.loop = loop;
    p.lowPassCutoff = cutoff;
    return p;
}

TEST(ToneSynthTest, RendersTheClipsLengthWithItsEnvelope) {
    engine::AudioTone tone;
    tone.start = 0.1f;
    tone.duration = 0.2f;
    tone.attack = 0.05f;
    const engine::AudioClip clip("blip", 0.5f, {tone});
    const std::vector<float> pcm = ToneSynth::Render(clip, RATE);
    EXPECT_EQ(pcm.size(), static_cast<std::size_t>(0.5f * RATE));
    EXPECT_EQ(pcm[RATE / 20], 0.0f);            // before the tone starts
    EXPECT_EQ(pcm[RATE * 4 / 10], 0.0f);        // after it ends
    float peak = 0.0f;
    for (float s : pcm) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 1.0f, 0.01f);
    EXPECT_LT(std::abs(pcm[RATE / 10 + 10]), 0.05f); // the attack starts from silence
}

TEST(AudioMixerTest, VolumeScalesASineAsExpected) {
    AudioMixer mixer(RATE);
    mixer.Start(1, Tone(440.0f, 1.0f), 0.0f, Params(0.5f));
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2).
    EXPECT_NEAR(Rms(mixer, RATE / 10), 0.5f / std::sqrt(2.0f), 0.01f);
}

TEST(AudioMixerTest, PitchShortensAndLoopRepeats) {
    AudioMixer once(RATE), looped(RATE);
    once.Start(1, Tone(220.0f, 0.1f), 0.0f, Params(1.0f, 2.0f));
    looped.Start(1, Tone(220.0f, 0.1f), 0.0f, Params(1.0f, 2.0f, true));
    Rms(once, RATE / 20 + 10); // at twice the speed 0.1 s of clip lasts 0.05 s
    Rms(looped, RATE / 20 + 10);
    EXPECT_NEAR(Rms(once, RATE / 20), 0.0f, 1e-6f);
    EXPECT_GT(Rms(looped, RATE / 20), 0.6f);
}

TEST(AudioMixerTest, PausedOutputAndPausedVoicesAreSilentAndHoldTheirPlace) {
    AudioMixer mixer(RATE);
    mixer.Start(1, Tone(440.0f, 1.0f), 0.0f, Params(1.0f));
    mixer.SetPaused(true);
    EXPECT_EQ(Rms(mixer, 4800), 0.0f);
    mixer.SetPaused(false);
    mixer.Pause(1, true);
    EXPECT_EQ(Rms(mixer, 4800), 0.0f);
    mixer.Pause(1, false);
    EXPECT_GT(Rms(mixer, 4800), 0.6f);
    mixer.Stop(1);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    EXPECT_EQ(Rms(mixer, 4800), 0.0f);
}

TEST(AudioMixerTest, LowPassDampsHighTonesAndKeepsLowOnes) {
    const auto measure = [](float frequency) {
        AudioMixer mixer(RATE);
        mixer.Start(1, Tone(frequency, 1.0f), 0.0f, Params(1.0f, 1.0f, false, 1200.0f));
        Rms(mixer, 2400); // let the filter settle
        return Rms(mixer, 9600);
    };
    EXPECT_GT(measure(200.0f), 0.6f);
    EXPECT_LT(measure(8000.0f), 0.05f);
}

TEST(AudioMixerTest, MasterVolumeAndAStartOffset) {
    AudioMixer mixer(RATE);
    mixer.SetMasterVolume(0.0f);
    mixer.Start(1, Tone(440.0f, 1.0f), 0.0f, Params(1.0f));
    EXPECT_EQ(Rms(mixer, 4800), 0.0f);
    AudioMixer late(RATE);
    late.Start(1, Tone(440.0f, 0.2f), 0.15f, Params(1.0f));
    Rms(late, RATE / 20 + 10);
    EXPECT_EQ(Rms(late, 480), 0.0f); // started 0.15 s into a 0.2 s clip: over after 0.05 s
}

} // namespace
