// The tone synthesiser: filters, envelopes, repeats and melodies as read from data, and the
// shipped coin, crash and jingle told apart by ear-like measures (length, noisiness, notes).
#include "backends/sdl_gl/ToneSynth.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioTone;
using engine::desktop::ToneSynth;

constexpr int RATE = 48000;

float Rms(const std::vector<float>& pcm, float from, float to) {
    const auto a = static_cast<std::size_t>(from * RATE);
    const auto b = std::min(pcm.size(), static_cast<std::size_t>(to * RATE));
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += pcm[i] * pcm[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

AudioClip Parse(const std::string& text) {
    AudioClip clip;
    std::string error;
    EXPECT_TRUE(AudioClip::FromJson(nlohmann::json::parse(text), clip, error)) << error;
    return clip;
}

AudioClip Shipped(const std::string& name) {
    std::ifstream in(std::string(LANEBOUND_RESOURCES_DIR) + "/Sounds/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

TEST(ToneSynthTest, FiltersPassTheirBandAndDampTheRest) {
    struct Case {
        const char* filter;
        float frequency;
        bool passes;
    };
    const Case cases[] = {{"lowpass", 200, true},   {"lowpass", 8000, false}, {"highpass", 100, false},
                          {"highpass", 8000, true}, {"bandpass", 1000, true}, {"bandpass", 100, false},
                          {"bandpass", 10000, false}};
    for (const Case& c : cases) {
        const AudioClip clip = Parse(R"({"name": "f", "tones": [{"waveform": "sine", "duration": 0.5, "frequency": )" +
                                     std::to_string(c.frequency) + R"(, "attack": 0, "release": 0, "filter": ")" +
                                     c.filter + R"(", "cutoff": 1000}]})");
        const float rms = Rms(ToneSynth::Render(clip, RATE), 0.1f, 0.5f);
        if (c.passes) {
            EXPECT_GT(rms, 0.55f) << c.filter << " at " << c.frequency << " Hz";
        } else {
            EXPECT_LT(rms, 0.1f) << c.filter << " at " << c.frequency << " Hz";
        }
    }
}

TEST(ToneSynthTest, ASweptCutoffOpensTheSoundOverTheTone) {
    // White noise through a low-pass opening from 200 Hz to 8 kHz grows louder as it opens.
    const AudioClip clip = Parse(R"({"name": "sweep", "tones": [{"waveform": "noise", "duration": 1.0, "attack": 0,
        "release": 0, "filter": "lowpass", "cutoff": 200, "endCutoff": 8000}]})");
    const std::vector<float> pcm = ToneSynth::Render(clip, RATE);
    EXPECT_GT(Rms(pcm, 0.8f, 1.0f), 3.0f * Rms(pcm, 0.0f, 0.2f));
}

TEST(ToneSynthTest, EnvelopeDecaysToItsSustainAndRepeatsMakeARhythm) {
    const AudioClip clip = Parse(R"({"name": "env", "tones": [
        {"waveform": "square", "duration": 0.5, "frequency": 200, "attack": 0.01, "decay": 0.1, "sustain": 0.25,
         "release": 0.05, "volume": 0.8},
        {"waveform": "square", "start": 1.0, "duration": 0.05, "frequency": 300, "attack": 0, "release": 0,
         "repeat": 3, "every": 0.25}]})");
    EXPECT_NEAR(clip.Length(), 1.55f, 1e-4f); // the last repetition's end
    const std::vector<float> pcm = ToneSynth::Render(clip, RATE);
    EXPECT_NEAR(Rms(pcm, 0.2f, 0.4f), 0.8f * 0.25f, 0.01f); // a square's RMS is its level
    EXPECT_GT(Rms(pcm, 0.02f, 0.05f), 0.6f);                // near the peak before the decay
    for (float burst : {1.0f, 1.25f, 1.5f}) {
        EXPECT_GT(Rms(pcm, burst + 0.01f, burst + 0.04f), 0.9f) << burst;
        EXPECT_LT(Rms(pcm, burst + 0.07f, burst + 0.2f), 0.01f) << burst;
    }
}

TEST(ToneSynthTest, NotesAndMelodiesReadFromData) {
    struct Note {
        const char* name;
        float hz; // 0: not a note
    };
    const Note notes[] = {{"A4", 440.0f}, {"C4", 261.63f}, {"C#5", 554.37f}, {"Bb3", 233.08f},
                          {"H4", 0.0f},   {"A", 0.0f},      {"A10", 0.0f},   {"C#", 0.0f}};
    for (const Note& n : notes) {
        float hz = 0.0f;
        EXPECT_EQ(AudioClip::NoteFrequency(n.name, hz), n.hz > 0.0f) << n.name;
        if (n.hz > 0.0f) {
            EXPECT_NEAR(hz, n.hz, 0.01f) << n.name;
        }
    }
    const AudioClip clip = Parse(R"({"name": "tune", "tones": [{"waveform": "square", "start": 0.5, "duration": 0.1,
        "notes": ["A4", null, 880, "E5"], "step": 0.2}]})");
    ASSERT_EQ(clip.Tones().size(), 3u); // the rest plays nothing
    EXPECT_FLOAT_EQ(clip.Tones()[1].start, 0.9f);
    EXPECT_FLOAT_EQ(clip.Tones()[1].startFrequency, 880.0f);
    EXPECT_NEAR(clip.Tones()[2].endFrequency, 659.26f, 0.01f);
    EXPECT_NEAR(clip.Length(), 1.2f, 1e-4f);
}

TEST(ToneSynthTest, MalformedTonesAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "x", "tones": [{"sustain": 2}]})", "sustain"},
        {R"({"name": "x", "tones": [{"filter": "comb"}]})", "filter"},
        {R"({"name": "x", "tones": [{"note": "Q9"}]})", "note"},
        {R"({"name": "x", "tones": [{"notes": ["A4", "nope"]}]})", "notes"},
        {R"({"name": "x", "tones": [{"repeat": 0}]})", "repeat"},
        {R"({"name": "x", "tones": [{"cutoff": -5, "filter": "lowpass"}]})", "cutoff"},
    };
    for (const auto& [text, reason] : cases) {
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(AudioClip::FromJson(nlohmann::json::parse(text), clip, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// What an ear tells apart: how long a sound lasts, how noisy it is, how many notes it plays.
struct Heard {
    float seconds = 0.0f;  // until it falls below 2% of its peak for good
    float noisiness = 0.0f; // spectral flatness of its loudest moment, 0 (pure tone) .. 1 (white)
    int notes = 0;          // distinct semitones that lead a 40 ms frame somewhere in it
};

// Power at one frequency over a window (Goertzel), Hann-weighted.
float PowerAt(const std::vector<float>& pcm, std::size_t from, std::size_t n, float hz) {
    const float w = 2.0f * std::numbers::pi_v<float> * hz / RATE;
    const float k = 2.0f * std::cos(w);
    float s1 = 0.0f, s2 = 0.0f;
    for (std::size_t i = 0; i < n && from + i < pcm.size(); ++i) {
        const float hann = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * i / (n - 1));
        const float s0 = pcm[from + i] * hann + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

Heard Listen(const AudioClip& clip) {
    const std::vector<float> pcm = ToneSynth::Render(clip, RATE);
    Heard heard;
    float peak = 0.0f;
    for (float s : pcm) peak = std::max(peak, std::abs(s));
    for (std::size_t i = pcm.size(); i-- > 0;) {
        if (std::abs(pcm[i]) > 0.02f * peak) {
            heard.seconds = static_cast<float>(i) / RATE;
            break;
        }
    }
    const std::size_t frame = RATE / 25; // 40 ms
    std::size_t loudest = 0;
    float loudestRms = 0.0f;
    std::set<int> notes;
    for (std::size_t at = 0; at + frame <= pcm.size(); at += frame) {
        const float rms = Rms(pcm, static_cast<float>(at) / RATE, static_cast<float>(at + frame) / RATE);
        if (rms > loudestRms) loudestRms = rms, loudest = at;
        if (rms < 0.05f) continue;
        int best = 0;
        float bestPower = 0.0f;
        for (int semitone = -21; semitone <= 39; ++semitone) { // C3 .. C8 around A4
            const float power = PowerAt(pcm, at, frame, 440.0f * std::exp2(semitone / 12.0f));
            if (power > bestPower) bestPower = power, best = semitone;
        }
        notes.insert(best);
    }
    heard.notes = static_cast<int>(notes.size());
    // Flatness over 40 log-spaced bands from 200 Hz to 10 kHz.
    double logSum = 0.0, sum = 0.0;
    constexpr int BANDS = 40;
    for (int b = 0; b < BANDS; ++b) {
        const float hz = 200.0f * std::pow(50.0f, static_cast<float>(b) / (BANDS - 1));
        const double power = std::max(1e-12f, PowerAt(pcm, loudest, frame, hz));
        logSum += std::log(power);
        sum += power;
    }
    heard.noisiness = static_cast<float>(std::exp(logSum / BANDS) / (sum / BANDS));
    return heard;
}

TEST(ToneSynthTest, ACoinACrashAndAJingleAreToldApartByEar) {
    const Heard coin = Listen(Shipped("CoinPickup"));
    const Heard crash = Listen(Shipped("Crash"));
    const Heard jingle = Listen(Shipped("StartJingle"));
    // A coin is a blink, a crash a moment, a jingle a tune.
    EXPECT_LT(coin.seconds, 0.3f);
    EXPECT_GT(crash.seconds, 0.35f);
    EXPECT_LT(crash.seconds, 0.9f);
    EXPECT_GT(jingle.seconds, 1.0f);
    // A crash is noise; the coin and the jingle are tones.
    EXPECT_GT(crash.noisiness, 4.0f * coin.noisiness) << crash.noisiness << " vs " << coin.noisiness;
    EXPECT_GT(crash.noisiness, 4.0f * jingle.noisiness) << crash.noisiness << " vs " << jingle.noisiness;
    // A jingle plays a melody; a coin two notes.
    EXPECT_LE(coin.notes, 3);
    EXPECT_GE(jingle.notes, 4);
}

} // namespace
