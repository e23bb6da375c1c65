// The audio model: every enabled AudioSource and its voices, advanced in the Audio phase, and
// the backend that turns them into sound. Without a backend the model still keeps time, so
// headless runs behave the same; tests install the null backend to hear what plays.
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/audio/AudioBackend.h"
#include "engine/scene/World.h"

#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem : public WorldService, public FrameListener {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Replaces the backend; voices already playing are started on the new one where they are.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* Backend() const { return _backend.get(); }

    // Voices playing right now (main clips and one-shots of every source).
    int ActiveVoiceCount() const;
    // The gain a voice of this source would have now (volume, mute, roll-off, listener volume).
    float EffectiveVolume(const AudioSource& source, float volumeScale = 1.0f) const;

    void OnFramePhase(FramePhase phase) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void SetListener(AudioListener* listener) { _listener = listener; }
    void ClearListener(AudioListener* listener);

    VoiceId StartVoice(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float offset,
                       float volumeScale, bool oneShot);
    void StopVoice(VoiceId voice);
    void PauseVoice(VoiceId voice, bool paused);
    void SeekVoice(VoiceId voice, float seconds);
    VoiceParams ParamsFor(const AudioSource& source, float volumeScale, bool loop) const;
    void Advance(AudioSource& source, float dt);

    Engine& _engine;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    AudioListener* _listener = nullptr;
    VoiceId _nextVoice = 0;
    bool _outputPaused = false;
};

} // namespace engine
