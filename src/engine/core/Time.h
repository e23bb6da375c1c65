// Game time, real time and the frame count, driven by the frame loop.
// Game time advances by the real delta times the time scale, so it stands still at time scale 0.
#pragma once

namespace engine {

class Time {
public:
    // Scaled game time in seconds since the clock was reset.
    static float GameTime() { return State().gameTime; }
    // Scaled delta of the current frame (0 while paused).
    static float DeltaTime() { return State().deltaTime; }
    // Unscaled delta of the current frame.
    static float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
    // Real (unscaled) seconds since the clock was reset; headless runs feed it the fixed step.
    static float RealTime() { return static_cast<float>(State().realTime); }
    // Fixed delta used by physics steps.
    static float FixedDeltaTime() { return State().fixedDeltaTime; }
    static float TimeScale() { return State().timeScale; }
    static void SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
    static int FrameCount() { return State().frameCount; }

    // Frame loop only: starts a new frame that lasted realDelta seconds.
    static void BeginFrame(float realDelta);
    // Back to time 0, scale 1, frame 0.
    static void Reset(float fixedDeltaTime = 1.0f / 60.0f);

private:
    struct Clock {
        double gameTimeAccurate = 0.0;
        float gameTime = 0.0f;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double realTime = 0.0;
        float fixedDeltaTime = 1.0f / 60.0f;
        float timeScale = 1.0f;
        int frameCount = 0;
    };
    static Clock& State() {
        static Clock clock;
        return clock;
    }
};

} // namespace engine
