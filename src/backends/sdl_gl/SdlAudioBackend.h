// The desktop audio backend: the engine's voices mixed on SDL's audio callback. Clips are
// rendered from their tone descriptions the first time they play (or when preloaded). Without a
// sound device it falls back to SDL's dummy driver, and without that to silence: never a failure.
#pragma once

#include "backends/sdl_gl/AudioMixer.h"
#include "engine/audio/AudioBackend.h"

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

    void StartVoice(VoiceId voice, const VoiceStart& start) override;
    void StopVoice(VoiceId voice) override;
    void PauseVoice(VoiceId voice, bool paused) override;
    void SeekVoice(VoiceId voice, float seconds) override;
    void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
    void SetOutputPaused(bool paused) override;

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
};

} // namespace engine::desktop
