// The shipped game's mixed output recorded through SDL's disk driver over a scripted run (the
// autoplaying bot plays it from the menu): the run's start jingle is heard with the music dipped
// out under it and back after, a passing train is heard while it is near, and a flypack brings its
// jingle and holds the music at half. The recording keeps step with the game's clock, so a game
// moment is found at its sample: rate x the game time since the device opened.
#include "ShippedGameWindow.h"

#include "backends/sdl_gl/SdlAudioBackend.h"
#include "bot/AutoplayBot.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/Game.h"
#include "player/Character.h"
#include "presentation/IngameLoop.h"
#include "presentation/SoundManager.h"
#include "track/EnvironmentSet.h"
#include "track/MovingTrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using lanebound::Game;
using lanebound::MovingTrain;

// Power of one frequency in a window of the recording (Goertzel over a Hann window), per sample.
double Power(const std::vector<float>& pcm, std::size_t from, std::size_t n, double hz, int rate) {
    if (from + n > pcm.size()) return 0.0;
    const double k = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1));
        const double s0 = pcm[from + i] * hann + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / static_cast<double>(n * n);
}

class MixedRecordingTest : public testing_support::ShippedGameWindow {
protected:
    void SetUp() override {
        recording = dataDir() / "mixed.f32";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        ShippedGameWindow::SetUp();
    }
    void TearDown() override {
        ShippedGameWindow::TearDown();
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Small frames: the recording needs the game's clock, not its pictures.
    glm::ivec2 WindowSize() const override { return {108, 192}; }

    void Step() {
        Frames(1);
        seconds += engine::Time::UnscaledDeltaTime();
    }
    void StepFor(float duration) {
        for (const float end = seconds + duration; seconds < end;) Step();
    }

    std::filesystem::path recording;
    // Game time since the output device opened: the recording's time.
    double seconds = 0.0;
};

// The figures a listener would name, each a level over 0.5 s of the recording from `at`.
struct Moment {
    double at;
    double music;   // the run music's bass notes (A2, E3)
    double jingle;  // C6, the top of the start and power-up jingles (the music never plays it)
    double horn;    // a passing train's horn (A#3 and C#4, in no other sound)
};

TEST_F(MixedRecordingTest, AJingleATrainPassAndTheMusicDippingAreHeardInTheRecording) {
    // The menu, before any run: the music plays clear.
    for (int frame = 0; frame < 120; ++frame) Step();
    if (!platform->Audio() || !platform->Audio()->FramePaced())
        GTEST_SKIP() << "no disk audio driver here: " << (platform->Audio() ? platform->Audio()->DriverName() : "no audio");
    const int rate = platform->Audio()->SampleRate();
    const double menuAt = seconds;
    StepFor(3.0f);

    // The bot starts the run from the menu and plays it.
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    world().CreateGameObject("Bot").AddComponent<lanebound::AutoplayBot>();
    std::optional<double> runStart;
    for (int frame = 0; frame < 600 && !runStart; ++frame) {
        Step();
        if (game->IsInGame.Get()) runStart = seconds;
    }
    ASSERT_TRUE(runStart) << "the bot never started a run";
    // The script: past the pieces the intro laid, the track goes over to the train environment
    // (its environment table's first train slot), so moving trains come within the run.
    lanebound::EnvironmentSet::startIndex = 5;

    // The run: note where trains pass the ear (the camera) and where none is near.
    std::vector<double> trainNear, trainFar;
    const engine::Transform* ear = nullptr;
    if (engine::Camera* camera = engine::Camera::Main()) ear = &camera->transform();
    float closest = 1e9f;
    float passPitch = 1.0f; // the closest train's pitch: its horn is heard that much higher
    double passAt = 0.0;
    const auto nearestTrain = [&]() {
        float best = 1e9f;
        for (const MovingTrain* train : MovingTrain::ActiveTrains()) {
            if (!ear || !train->trainPassSource || !train->trainPassSource->IsPlaying()) continue;
            const float distance = glm::length(train->transform().Position() - ear->Position());
            if (distance < best) best = distance;
            if (distance < closest) passPitch = train->trainPassSource->pitch, passAt = seconds;
        }
        return best;
    };
    std::optional<double> flypackAt;
    std::optional<float> halfMusic; // the in-run music volume 3 s into the flight
    bool flyJinglePlayed = false;
    std::optional<double> firstTrain;
    const double runEnd = *runStart + 32.0;
    while (seconds < runEnd && game->IsInGame.Get()) {
        Step();
        const float near = nearestTrain();
        closest = std::min(closest, near);
        if (!firstTrain && near < 1e8f) firstTrain = seconds - *runStart;
        if (near < 60.0f) trainNear.push_back(seconds);
        else if (near > 150.0f) trainFar.push_back(seconds);
        // A flight once a train has passed (or late in the run): its jingle and loop.
        const bool trainPassed = !trainNear.empty() && seconds > trainNear.back() + 1.0;
        if (!flypackAt && (trainPassed || seconds > *runStart + 24.0) && game->IsInRunningMode()) {
            game->StartFlypack();
            flypackAt = seconds;
        }
        if (flypackAt && !flyJinglePlayed) {
            for (const lanebound::SoundInfo& player : lanebound::SoundManager::Instance()->Players())
                flyJinglePlayed = flyJinglePlayed || (player.name == "PowerUpJingle" && !player.available);
        }
        if (flypackAt && !halfMusic && seconds > *flypackAt + 3.0)
            halfMusic = lanebound::SoundManager::Instance()->ingame->ingameMusicVolume;
        if (halfMusic) break;
    }
    ASSERT_TRUE(flypackAt && halfMusic) << "the run ended before the flypack";
    EXPECT_TRUE(flyJinglePlayed) << "the flight started without its jingle";
    StepFor(0.5f);
    const std::uint64_t mixed = platform->Audio()->MixedFrames();
    engineInstance.reset(); // the device closes and the recording is complete

    std::ifstream in(recording, std::ios::binary | std::ios::ate);
    const auto bytes = static_cast<std::size_t>(in.tellg());
    std::vector<float> raw(bytes / sizeof(float));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size() * sizeof(float)));
    std::vector<float> pcm(raw.size() / 2);
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = raw[2 * i];
    ASSERT_GT(pcm.size(), static_cast<std::size_t>(rate * 20));
    // Kept in step: what was mixed is the game's time to within a buffer or two.
    EXPECT_NEAR(static_cast<double>(mixed) / rate, seconds, 0.05) << "the recording drifted from the game's clock";

    // Half a second: long enough to tell the music's notes from the jingles' and the runner's noises.
    const std::size_t window = static_cast<std::size_t>(rate / 2);
    const auto hear = [&](double at) {
        const auto from = static_cast<std::size_t>(std::max(0.0, at) * rate);
        return Moment{at, Power(pcm, from, window, 110.0, rate) + Power(pcm, from, window, 164.81, rate),
                      Power(pcm, from, window, 1046.5, rate),
                      Power(pcm, from, window, 233.08 * passPitch, rate) + Power(pcm, from, window, 277.18 * passPitch, rate)};
    };
    const auto mean = [&](const std::vector<double>& at, double Moment::*field) {
        double sum = 0.0;
        int n = 0;
        for (std::size_t i = 0; i < at.size(); i += 6, ++n) sum += hear(at[i]).*field;
        return n ? sum / n : 0.0;
    };
    const auto averageOver = [&](double from, double to, double Moment::*field) {
        std::vector<double> at;
        for (double t = from; t < to; t += 0.05) at.push_back(t);
        double sum = 0.0;
        for (double t : at) sum += hear(t).*field;
        return sum / static_cast<double>(at.size());
    };

    // The start jingle over the dip: 0.5 s down, 1 s of silence, 2 s back up.
    const double menuMusic = averageOver(menuAt, menuAt + 2.5, &Moment::music);
    const double dipMusic = averageOver(*runStart + 0.55, *runStart + 1.0, &Moment::music);
    const double backMusic = averageOver(*runStart + 4.0, *runStart + 7.0, &Moment::music);
    const double menuJingle = averageOver(menuAt, menuAt + 1.0, &Moment::jingle);
    const double startJingle = averageOver(*runStart, *runStart + 1.3, &Moment::jingle);
    // The flypack: its jingle at once, the music dipped, then back at half its volume (a quarter
    // of its power).
    const double flyJingle = averageOver(*flypackAt, *flypackAt + 0.5, &Moment::jingle);
    const double beforeFly = averageOver(*flypackAt - 3.0, *flypackAt - 0.2, &Moment::music);
    const double flyDip = averageOver(*flypackAt + 0.55, *flypackAt + 2.0, &Moment::music);
    const double hornNear = averageOver(passAt - 0.75, passAt - 0.25, &Moment::horn); // windows around the pass
    // Before the first train was laid: the same notes from everything else (music, the runner).
    const double hornFar = averageOver(*runStart + 4.0, *runStart + firstTrain.value_or(8.0) - 0.5, &Moment::horn);

    std::printf("recording: %.1f s at %d Hz; first moving train %.1f s into the run, closest %.1f units; %zu frames "
                "with a train within 60 units, %zu with none within 150\n",
                static_cast<double>(pcm.size()) / rate, rate, firstTrain.value_or(-1.0), closest, trainNear.size(),
                trainFar.size());
    std::printf("music bass power: menu %.3g, under the start jingle %.3g (%.1f dB), after %.3g; before the flypack "
                "%.3g, under its jingle %.3g (%.1f dB); in-run volume during the flight %.3f\n",
                menuMusic, dipMusic, 10.0 * std::log10(dipMusic / backMusic), backMusic, beforeFly, flyDip,
                10.0 * std::log10(flyDip / beforeFly), *halfMusic);
    std::printf("jingle C6 power: menu %.3g, start jingle %.3g (%.1f dB over the menu), flypack jingle %.3g\n", menuJingle,
                startJingle, 10.0 * std::log10(startJingle / menuJingle), flyJingle);
    std::printf("train horn power (at its pitch %.2f): as it passes %.3g, before any train %.3g (%.1f dB)\n", passPitch, hornNear,
                hornFar, 10.0 * std::log10(hornNear / hornFar));

    EXPECT_GT(menuMusic, 0.0);
    EXPECT_LT(dipMusic, backMusic / 20.0) << "the music does not dip under the start jingle";
    EXPECT_GT(startJingle, menuJingle * 20.0) << "no jingle at the run's start";
    EXPECT_GT(flyJingle, menuJingle * 20.0) << "no jingle at the flypack";
    EXPECT_LT(flyDip, beforeFly / 5.0) << "the music does not dip under the flypack";
    EXPECT_NEAR(*halfMusic, 0.15f, 1e-4f);
    ASSERT_FALSE(trainNear.empty()) << "no train came near in the scripted run";
    EXPECT_GT(hornNear, hornFar * 10.0) << "a passing train is not heard";
    EXPECT_GT(mean(trainFar, &Moment::music), 0.0);
}

} // namespace
