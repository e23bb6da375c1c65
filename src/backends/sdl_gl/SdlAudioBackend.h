// The desktop audio backend: the engine's voices mixed on SDL's audio callback. Clips are
// rendered from their tone descriptions the first time they play (or when preloaded). Without a
// sound device it falls back to SDL's dummy driver, and without that to silence: never a failure.
// On SDL's disk driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=path) the output is a recording
// that follows the game's clock rather than the wall clock: the mixer writes exactly the frames'
// time, as fast as the game runs, so a recording lines up with the game's events.
#pragma once

#include "backends/sdl_gl/AudioMixer.h"
#include "engine/audio/AudioBackend.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine::desktop {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int PREFERRED_RATE = 48000;

    // Opens the default output device (dummy driver when that fails).
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // A device is open (perhaps the dummy one); false means plain silence.
    bool DeviceOpen() const { return _device != 0; }
    // The SDL audio driver in use, or "none".
    const std::string& DriverName() const { return _driver; }
    int SampleRate() const { return _mixer.SampleRate(); }
    void SetMasterVolume(float volume);
    // Renders the clip now so its first play costs nothing.
    void Preload(const std::shared_ptr<const AudioClip>& clip);
    int VoiceCount();
    // Stereo frames mixed so far; the output keeps step with the game (the disk recording).
    std::uint64_t MixedFrames();
    bool FramePaced() const { return _paced; }

    void StartVoice(VoiceId voice, const VoiceStart& start) override;
    void StopVoice(VoiceId voice) override;
    void PauseVoice(VoiceId voice, bool paused) override;
    void SeekVoice(VoiceId voice, float seconds) override;
    void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
    void SetOutputPaused(bool paused) override;
    void EndFrame() override;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    bool Open();
    std::shared_ptr<const PcmClip> Rendered(const std::shared_ptr<const AudioClip>& clip);

    struct Cached {
        std::shared_ptr<const AudioClip> clip; // kept alive so its address is never reused
        std::shared_ptr<const PcmClip> pcm;
    };
    std::mutex _mutex; // the mixer is shared with the audio thread
    AudioMixer _mixer{PREFERRED_RATE};
    std::uint32_t _device = 0;
    bool _ownsSubsystem = false;
    std::string _driver = "none";
    std::unordered_map<const AudioClip*, Cached> _cache;
    // Frame pacing: the callback mixes no further than the game's time allows, and a frame
    // waits until the callback has caught up to within one buffer.
    bool _paced = false;
    int _bufferFrames = 512;
    std::mutex _paceMutex;
    std::condition_variable _paceChanged;
    double _allowedFrames = 0.0;
    std::uint64_t _mixedFrames = 0;
    bool _closing = false;
};

} // namespace engine::desktop
