// Music modes, clip switches, dips and restores.
#include "presentation/IngameLoop.h"

#include "presentation/SoundManager.h"
#include "profile/Settings.h"

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace lanebound {

namespace {
// One source runs from Attach onwards, and modes and faders act on it through SetVolume, which
// stores musicVolume and puts the scaled value on the player. Attach must come first, as it
// creates the source and filter. Fades aim at ingameMusicVolume and read it on every step, so a
// change during a climb moves its target.
float Smooth(float a, float b, float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * (3.0f * u * u - 2.0f * u * u * u);
}
} // namespace

void IngameLoop::Attach(SoundManager& manager) {
    if (const AudioClipInfo* info = manager.Find(endlessBgClip)) _endless = info->Clip;
    if (const AudioClipInfo* info = manager.Find(raceBgClip)) _race = info->Clip;
    _music = &gameObject().AddComponent<engine::AudioSource>();
    _filter = &gameObject().AddComponent<engine::AudioLowPassFilter>();
    _music->SetClip(_endless);
    _music->loop = true;
    _music->spatialBlend = 0.0f;
    _music->bypassEffects = true;
    SetVolume(ingameMusicVolume);
    SetGameSoundVolume();
    // The music never stops: modes change its filter and volume, switches its clip.
    _music->Play();
}

void IngameLoop::SwitchClip(bool endless) {
    const auto& clip = endless ? _endless : _race;
    // A clip that was not found leaves the present one in place, and asking for the clip already
    // set does nothing.
    if (_music && clip && _music->clip() != clip) _music->SetClip(clip);
}

void IngameLoop::Play() {
    if (!_music) return;
    // The first run lets the music begun in Attach carry on. The flag also opens Stop's menu mode
    // from then on.
    if (hasPlayedIntro) {
        _music->Stop();
        _music->Play();
    }
    hasPlayedIntro = true;
    _music->bypassEffects = true;
    SetVolume(ingameMusicVolume);
}

void IngameLoop::Stop() {
    if (!_music || !hasPlayedIntro) return;
    _music->bypassEffects = false;
    SetVolume(menuMusicVolume);
}

engine::Routine IngameLoop::MusicFader(float fadeupTime, float pauseTime) {
    const float start = musicVolume;
    // The small floor keeps a zero fade time from dividing by zero. The fade starts from the
    // volume at the first step, so a dip begun in menu mode does not jump.
    for (float f = 0.0f; f < 1.0f; f += engine::Time::DeltaTime() / std::max(fadeDownTime, 1e-4f)) {
        SetVolume(Smooth(start, 0.0f, f));
        co_yield engine::Routine::NextFrame;
    }
    SetVolume(0.0f);
    co_await engine::WaitForSeconds(pauseTime);
    float f = 0.0f;
    // The step is added before the volume is set, so the climb leaves silence on its first frame.
    do {
        f += engine::Time::DeltaTime() / std::max(fadeupTime, 1e-4f);
        SetVolume(Smooth(0.0f, ingameMusicVolume, f));
        co_yield engine::Routine::NextFrame;
    } while (f < 1.0f);
    SetVolume(ingameMusicVolume);
}

engine::Routine IngameLoop::MusicFader(float fadeupTime) {
    float f = 0.0f;
    do {
        f += engine::Time::DeltaTime() / std::max(fadeupTime, 1e-4f);
        // The fraction applies to the distance still left from the volume just set, so the rise is
        // quicker than a straight line: from 0 towards 1, steps of 0.1 and 0.2 give 0.1, then
        // 0.28.
        SetVolume(musicVolume + (ingameMusicVolume - musicVolume) * std::clamp(f, 0.0f, 1.0f));
        co_yield engine::Routine::NextFrame;
    } while (f < 1.0f);
    SetVolume(ingameMusicVolume);
}

void IngameLoop::SetGameSoundVolume() { Settings::ApplyVolumeFromOption(); }

void IngameLoop::UpdateBackgroundMusic() {
    if (_music) _music->volume = musicVolume * Settings::MusicVolume();
}

bool IngameLoop::Filtered() const { return _music && !_music->bypassEffects; }

void IngameLoop::SetVolume(float volume) {
    musicVolume = volume;
    UpdateBackgroundMusic();
}

} // namespace lanebound
