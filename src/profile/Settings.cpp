/*
 * Keeps the player options in static fields that are filled from the engine's settings store on
 * first use and served from memory afterwards. Getters and setters go through the load first, so
 * with a store present a change lands on top of the stored values and is not overwritten by a
 * later load. Setters then write the new value through to the store when there is one. Only the
 * sound switch and the sound volume are pushed to the audio listener from here; the other options
 * are plain values that callers read.
 */
#include "profile/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

namespace {
constexpr const char* OPTION_SOUND_KEY = "Option_Sound";
constexpr const char* SOUND_VOLUME_KEY = "Option_SoundVolume";
constexpr const char* MUSIC_VOLUME_KEY = "Option_MusicVolume";
constexpr const char* HIGH_CONTRAST_KEY = "Option_HighContrastObstacles";
constexpr const char* COLOR_BLIND_KEY = "Option_ColorBlindPalette";
constexpr const char* REDUCED_MOTION_KEY = "Option_ReducedMotion";
constexpr const char* SLOW_SPEED_KEY = "Option_SlowSpeed";
constexpr const char* KEEP_HINTS_KEY = "Option_KeepHints";
constexpr const char* HUD_TEXT_SCALE_KEY = "Option_HudTextScale";

// A stored or asked-for percentage on the stepper's scale.
int SnappedHudTextScale(int percent) {
    const int clamped = std::clamp(percent, Settings::MIN_HUD_TEXT_SCALE, Settings::MAX_HUD_TEXT_SCALE);
    const int step = Settings::HUD_TEXT_SCALE_STEP;
    // Half a step (12 in integer division) is added before dividing, so the result rounds to the
    // nearest step: 112 gives 24 / 25 = 0 and stays 100, 113 gives 25 / 25 = 1 and becomes 125.
    // Clamping first keeps the difference from going negative, where the division would round the
    // other way.
    return Settings::MIN_HUD_TEXT_SCALE + (clamped - Settings::MIN_HUD_TEXT_SCALE + step / 2) / step * step;
}

// NaN and infinities become full volume; the check is needed because std::clamp would hand a NaN
// straight back.
float Clamped(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

// Looked up on each call, since the current world may change or be absent; callers must test for
// null.
engine::SettingsStore* Store() {
    engine::World* world = engine::World::Current();
    return world ? world->FindService<engine::SettingsStore>() : nullptr;
}
} // namespace

void Settings::Load() {
    if (_loaded) return;
    // Without a store (a bare world) the options stay at their defaults and are read again later.
    engine::SettingsStore* store = Store();
    if (!store) return;
    _optionSound = store->GetInt(OPTION_SOUND_KEY, 1) != 0;
    _soundVolume = Clamped(store->GetFloat(SOUND_VOLUME_KEY, 1.0f));
    _musicVolume = Clamped(store->GetFloat(MUSIC_VOLUME_KEY, 1.0f));
    _highContrastObstacles = store->GetInt(HIGH_CONTRAST_KEY, 0) != 0;
    _colorBlindPalette = store->GetInt(COLOR_BLIND_KEY, 0) != 0;
    _reducedMotion = store->GetInt(REDUCED_MOTION_KEY, 0) != 0;
    _slowSpeed = store->GetInt(SLOW_SPEED_KEY, 0) != 0;
    _keepHints = store->GetInt(KEEP_HINTS_KEY, 0) != 0;
    _hudTextScale = SnappedHudTextScale(store->GetInt(HUD_TEXT_SCALE_KEY, MIN_HUD_TEXT_SCALE));
    // Set only after every option is read, so a call made without a store leaves the next one to
    // try again.
    _loaded = true;
}

// Pushes the volume only when the options were not loaded yet. If another getter loaded them
// first, the listener is left alone here, while ApplyVolumeFromOption applies the volume in either
// case.
bool Settings::optionSound() {
    if (!_loaded) {
        Load();
        ApplyVolume(_optionSound);
    }
    return _optionSound;
}

float Settings::SoundVolume() {
    Load();
    return _soundVolume;
}

float Settings::MusicVolume() {
    Load();
    return _musicVolume;
}

void Settings::SetSoundVolume(float volume) {
    Load();
    _soundVolume = Clamped(volume);
    if (engine::SettingsStore* store = Store()) store->SetFloat(SOUND_VOLUME_KEY, _soundVolume);
    // Goes through the switch, so moving the volume while sound is off keeps the listener silent.
    ApplyVolume(_optionSound);
}

void Settings::SetMusicVolume(float volume) {
    Load();
    _musicVolume = Clamped(volume);
    if (engine::SettingsStore* store = Store()) store->SetFloat(MUSIC_VOLUME_KEY, _musicVolume);
}

bool Settings::HighContrastObstacles() {
    Load();
    return _highContrastObstacles;
}

void Settings::SetHighContrastObstacles(bool on) {
    Load();
    _highContrastObstacles = on;
    if (engine::SettingsStore* store = Store()) store->SetInt(HIGH_CONTRAST_KEY, on ? 1 : 0);
}

bool Settings::ColorBlindPalette() {
    Load();
    return _colorBlindPalette;
}

void Settings::SetColorBlindPalette(bool on) {
    Load();
    _colorBlindPalette = on;
    if (engine::SettingsStore* store = Store()) store->SetInt(COLOR_BLIND_KEY, on ? 1 : 0);
}

void Settings::SetOptionSound(bool on) {
    Load();
    _optionSound = on;
    _loaded = true;
    if (engine::SettingsStore* store = Store()) store->SetInt(OPTION_SOUND_KEY, on ? 1 : 0);
    ApplyVolume(on);
}

namespace {
// Stores a switch or a number under its key once the options are loaded.
void StoreInt(const char* key, int value) {
    if (engine::SettingsStore* store = Store()) store->SetInt(key, value);
}
} // namespace

bool Settings::ReducedMotion() {
    Load();
    return _reducedMotion;
}

void Settings::SetReducedMotion(bool on) {
    Load();
    _reducedMotion = on;
    StoreInt(REDUCED_MOTION_KEY, on ? 1 : 0);
}

bool Settings::SlowSpeed() {
    Load();
    return _slowSpeed;
}

void Settings::SetSlowSpeed(bool on) {
    Load();
    _slowSpeed = on;
    StoreInt(SLOW_SPEED_KEY, on ? 1 : 0);
}

bool Settings::KeepHints() {
    Load();
    return _keepHints;
}

void Settings::SetKeepHints(bool on) {
    Load();
    _keepHints = on;
    StoreInt(KEEP_HINTS_KEY, on ? 1 : 0);
}

int Settings::HudTextScalePercent() {
    Load();
    return _hudTextScale;
}

void Settings::SetHudTextScalePercent(int percent) {
    Load();
    // The snapped value is what is kept and stored: 140 becomes 150.
    _hudTextScale = SnappedHudTextScale(percent);
    StoreInt(HUD_TEXT_SCALE_KEY, _hudTextScale);
}

float Settings::SoftenedPunch(float multiplier) {
    // Shrinks the distance from 1, so punches in both directions soften and 1 stays 1: 1.2 becomes
    // 1.06, 0.9 becomes 0.97.
    return ReducedMotion() ? 1.0f + (multiplier - 1.0f) * REDUCED_FOV_SHARE : multiplier;
}

// Off mutes the listener but leaves _soundVolume as it is, so switching on again restores the
// player's level.
void Settings::ApplyVolume(bool on) { engine::AudioListener::SetVolume(on ? _soundVolume : 0.0f); }

} // namespace lanebound
