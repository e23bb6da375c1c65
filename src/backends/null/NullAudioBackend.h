// The headless audio backend: plays nothing and records what would be heard (clip names,
// pitch, volume, one-shots), so tests and headless runs can assert sounds.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    // One started voice, as it began.
    struct Played {
        VoiceId voice;
        std::string clip;
        std::string source;
        float pitch;
        float volume;
        bool oneShot;
        bool loop;
    };
    // A voice that plays now, with the parameters of the latest frame.
    struct Active {
        std::string clip;
        VoiceParams params;
        bool paused = false;
        float seekedTo = -1.0f;
    };

    // Every voice started since the last Clear, in order.
    const std::vector<Played>& History() const { return _history; }
    // How many times a clip of that name was started.
    int PlayCount(std::string_view clip) const;
    // A voice of that clip is playing now.
    bool IsPlaying(std::string_view clip) const;
    // The voice of that clip started last that still plays, or nullptr.
    const Active* Find(std::string_view clip) const;
    const std::map<VoiceId, Active>& Voices() const { return _voices; }
    bool OutputPaused() const { return _outputPaused; }
    int StopCount() const { return _stops; }
    int FrameCount() const { return _frames; }
    // Forgets the history (voices that play stay known).
    void Clear();

    void StartVoice(VoiceId voice, const VoiceStart& start) override;
    void StopVoice(VoiceId voice) override;
    void PauseVoice(VoiceId voice, bool paused) override;
    void SeekVoice(VoiceId voice, float seconds) override;
    void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
    void SetOutputPaused(bool paused) override { _outputPaused = paused; }
    void EndFrame() override { ++_frames; }

private:
    std::vector<Played> _history;
    std::map<VoiceId, Active> _voices;
    bool _outputPaused = false;
    int _stops = 0;
    int _frames = 0;
};

} // namespace engine
