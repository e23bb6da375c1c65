// Recording audio backend for headless runs and tests.
#include "backends/null/NullAudioBackend.h"

#include <algorithm>

namespace engine {

int NullAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(_history.begin(), _history.end(), [clip](const Played& p) { return p.clip == clip; }));
}

// A paused voice still counts, as pausing leaves its entry in _voices.
bool NullAudioBackend::IsPlaying(std::string_view clip) const { return Find(clip) != nullptr; }

const NullAudioBackend::Active* NullAudioBackend::Find(std::string_view clip) const {
    // Voice ids only grow, so the last match is the most recent voice.
    const Active* found = nullptr;
    for (const auto& [id, active] : _voices) {
        if (active.clip == clip) found = &active;
    }
    return found;
}

// The stop count restarts too, but the frame count runs on. A voice started earlier can then have
// PlayCount 0 while IsPlaying is still true.
void NullAudioBackend::Clear() {
    _history.clear();
    _stops = 0;
}

void NullAudioBackend::StartVoice(VoiceId voice, const VoiceStart& start) {
    // A start without a clip is recorded under an empty name.
    const std::string clip = start.clip ? start.clip->Name() : std::string();
    _history.push_back(Played{voice, clip, start.sourceName, start.params.pitch, start.params.volume, start.oneShot,
                              start.params.loop});
    // Later updates change only this entry; the history keeps the starting pitch and volume.
    _voices[voice] = Active{clip, start.params, false, start.offset};
}

void NullAudioBackend::StopVoice(VoiceId voice) {
    // Stopping the same id twice counts once, as the second erase removes nothing.
    if (_voices.erase(voice) > 0) ++_stops;
}

void NullAudioBackend::PauseVoice(VoiceId voice, bool paused) {
    // Uses find rather than operator[], which would bring a stopped voice back as a new entry.
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = paused;
}

void NullAudioBackend::SeekVoice(VoiceId voice, float seconds) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.seekedTo = seconds;
}

void NullAudioBackend::UpdateVoice(VoiceId voice, const VoiceParams& params) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.params = params;
}

} // namespace engine
