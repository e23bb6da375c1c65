// Player options kept in the engine's stored settings. The sound option is read once per launch
// from "Option_Sound" (1 on, 0 off; on when missing) and, with the sound volume
// ("Option_SoundVolume", 0..1, 1 when missing), drives the master audio volume; the music volume
// ("Option_MusicVolume", 0..1) scales the music on top. Values outside 0..1 are clamped.
// Two looks for players who need them, off when missing: dark outlines around every obstacle
// ("Option_HighContrastObstacles", 1 on) and a palette for obstacles and pickups that keeps them
// apart without telling red from green ("Option_ColorBlindPalette", 1 on).
// Accessibility, stored as it is set: reduced motion ("Option_ReducedMotion": no camera shake, no
// white flash, softer field-of-view punches), the slower game speed for new players
// ("Option_SlowSpeed": the speed model runs at SLOW_SPEED_SCALE) and hints kept on after the
// tutorial ("Option_KeepHints") and the HUD and text scale ("Option_HudTextScale", a percentage
// from 100 to 200 in steps of 25; 100 when missing, other values snap to the nearest step).
#pragma once

namespace lanebound {

class Settings {
public:
    // The sound option; the first read loads it and sets the listener volume to match.
    static bool optionSound();
    // Stores the option under "Option_Sound" and sets the listener volume to match.
    static void SetOptionSound(bool on);
    // Sets the listener volume from the option (read first if need be): at launch.
    static void ApplyVolumeFromOption() { ApplyVolume(optionSound()); }
    static float SoundVolume();
    static void SetSoundVolume(float volume);
    static float MusicVolume();
    // Stores it; the sound manager's ApplyMusicVolume puts it in force.
    static void SetMusicVolume(float volume);
    static bool HighContrastObstacles();
    // Stores it; the world's look follows at its next frame.
    static void SetHighContrastObstacles(bool on);
    static bool ColorBlindPalette();
    // Stores it; the world's look follows at its next frame.
    static void SetColorBlindPalette(bool on);

    static constexpr float SLOW_SPEED_SCALE = 0.8f;
    // How much of a field-of-view punch is left with reduced motion.
    static constexpr float REDUCED_FOV_SHARE = 0.3f;

    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static bool SlowSpeed();
    static void SetSlowSpeed(bool on);
    // The speed model's scale for an endless run: SLOW_SPEED_SCALE with the assist, else 1.
    static float GameSpeedScale() { return SlowSpeed() ? SLOW_SPEED_SCALE : 1.0f; }
    static bool KeepHints();
    static void SetKeepHints(bool on);
    // A field-of-view punch's multiplier as it is played: with reduced motion, nearer to 1.
    static float SoftenedPunch(float multiplier);
    static constexpr int MIN_HUD_TEXT_SCALE = 100;
    static constexpr int MAX_HUD_TEXT_SCALE = 200;
    static constexpr int HUD_TEXT_SCALE_STEP = 25;
    static int HudTextScalePercent();
    static void SetHudTextScalePercent(int percent);
    static float HudTextScale() { return static_cast<float>(HudTextScalePercent()) / 100.0f; }

private:
    static void ApplyVolume(bool on);
    static void Load();

    inline static bool _loaded = false;
    inline static bool _optionSound = true;
    inline static float _soundVolume = 1.0f;
    inline static float _musicVolume = 1.0f;
    inline static bool _highContrastObstacles = false;
    inline static bool _colorBlindPalette = false;
    inline static bool _reducedMotion = false;
    inline static bool _slowSpeed = false;
    inline static bool _keepHints = false;
    inline static int _hudTextScale = MIN_HUD_TEXT_SCALE;
};

} // namespace lanebound
