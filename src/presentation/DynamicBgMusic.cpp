/*
 * Plays one looping master track with several looping layers over it, whose clips and volumes keep
 * changing at random. Start builds the audio sources and launches one LoopFader routine per layer.
 * Each routine picks a clip, fades it in, holds it, fades it out, pauses and begins again. Fade
 * writes the unscaled volume of a layer, and ApplyVolumes multiplies it by the player's music
 * setting on the way to the source.
 */
#include "presentation/DynamicBgMusic.h"

#include "presentation/SoundManager.h"
#include "profile/Settings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace lanebound {

void DynamicBgMusic::Start() {
    SoundManager* sounds = SoundManager::Instance();
    const auto clipOf = [&](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
        const AudioClipInfo* info = sounds ? sounds->Find(name) : nullptr;
        if (!info || !info->Clip) engine::Log::Warning("DynamicBgMusic: no sound '" + name + "'; it is left out");
        return info ? info->Clip : nullptr;
    };
    _master = &gameObject().AddComponent<engine::AudioSource>();
    _master->loop = true;
    _master->SetClip(clipOf(masterClip));
    for (const std::string& name : audioClips) {
        if (auto clip = clipOf(name)) _clips.push_back(std::move(clip));
    }
    // Set before Play so the master does not start at an unscaled volume.
    ApplyVolumes();
    _master->Play();
    // The layer code draws an index into _clips, so it must not run with an empty list. The master
    // then plays alone.
    if (_clips.empty()) return;
    for (int i = 0; i < layerCount; ++i) {
        Layer layer;
        layer.source = &gameObject().AddComponent<engine::AudioSource>();
        layer.source->loop = true;
        layer.source->SetClip(_clips[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_clips.size())))]);
        _layers.push_back(layer);
    }
    ApplyVolumes();
    // Started only when all layers exist: Fade holds a reference into _layers across frames, and a
    // later push_back could move the elements from under it.
    for (int i = 0; i < layerCount; ++i) StartRoutine(LoopFader(i));
}

void DynamicBgMusic::Update() { ApplyVolumes(); }

// The player's music volume scales every player, as it does the run's music.
void DynamicBgMusic::ApplyVolumes() {
    // Read again on every call, and Update calls each frame, so a changed setting is heard at
    // once. A layer at 0.8 with music at 0.5 plays at 0.4.
    const float music = Settings::MusicVolume();
    if (_master) _master->volume = masterSourceVolume * music;
    for (Layer& layer : _layers) layer.source->volume = layer.volume * music;
}

// Drawn until no layer holds the clip; after MAX_CLIP_DRAWS the last draw stands.
std::shared_ptr<const engine::AudioClip> DynamicBgMusic::FindNotYetPlayingLoop() {
    std::shared_ptr<const engine::AudioClip> clip;
    // The cap matters when there are no more clips than layers: all may then be held, and an open
    // loop would never end. A layer's own last clip counts as held too.
    for (int draw = 0; draw < MAX_CLIP_DRAWS; ++draw) {
        clip = _clips[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_clips.size())))];
        const bool held =
            std::any_of(_layers.begin(), _layers.end(), [&](const Layer& layer) { return layer.source->clip() == clip; });
        if (!held) break;
    }
    return clip;
}

// The volume goes from where it is to target by the frame time x speed each frame.
engine::Routine DynamicBgMusic::Fade(int slot, float target, float speed) {
    Layer& layer = _layers[static_cast<std::size_t>(slot)];
    const float start = layer.volume;
    // f runs from 0 to 1 in 1 / speed seconds, whatever the frame rate.
    for (float f = 0.0f; f < 1.0f; f += engine::Time::DeltaTime() * speed) {
        layer.volume = start + (target - start) * f;
        ApplyVolumes();
        co_yield engine::Routine::NextFrame;
    }
    // The loop leaves before f reaches 1, so the exact target is set here.
    layer.volume = target;
    ApplyVolumes();
}

// Turns a fade time into the speed Fade expects: 4 s gives 0.25. The lower bound of a millisecond
// prevents a division by zero.
float DynamicBgMusic::DrawFadeSpeed() { return 1.0f / std::max(_random.Range(minFadeTime, maxFadeTime), 1e-3f); }

engine::Routine DynamicBgMusic::LoopFader(int slot) {
    for (;;) {
        engine::AudioSource* source = _layers[static_cast<std::size_t>(slot)].source;
        // Stopped first, so the new loop starts where the master is rather than at its beginning.
        std::shared_ptr<const engine::AudioClip> clip = FindNotYetPlayingLoop();
        source->Stop();
        source->SetClip(std::move(clip));
        // Places the loop at the master's current position, so both run in step.
        source->SetTime(_master->time());
        source->Play();
        const float speed = DrawFadeSpeed();
        co_await Fade(slot, _random.Range(minPlayingVolume, maxPlayingVolume), speed);
        co_await engine::WaitForSeconds(_random.Range(minPlayingTime, maxPlayingTime));
        // Reaches silence before the pause, so the clip change at the top of the next pass is not
        // heard.
        co_await Fade(slot, 0.0f, DrawFadeSpeed());
        co_await engine::WaitForSeconds(_random.Range(minPauseTime, maxPauseTime));
    }
}

} // namespace lanebound
