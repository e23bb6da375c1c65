// Device opening with its fallbacks, and the audio callback.
#include "backends/sdl_gl/SdlAudioBackend.h"

#include "backends/sdl_gl/ToneSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>

#include <chrono>

namespace engine::desktop {

// Plays the engine's voices through an SDL device whose callback pulls samples from the mixer on
// SDL's audio thread. Voice calls render the clip first if needed, then change the mixer under
// _mutex, which the callback also takes to mix. With the disk driver, EndFrame and Callback also
// wait for each other through _paceMutex and _paceChanged, comparing frames allowed with frames
// mixed. The two mutexes are not held together here, so they have no lock order to keep.
SdlAudioBackend::SdlAudioBackend() {
    if (!Open()) Log::Warning("audio: no output device; the game plays silently");
}

// Closing the device waits for a running callback, which may be asleep in its pacing wait. Setting
// _closing under the mutex and then notifying wakes it at once; otherwise the close could take the
// whole timeout. The device goes before the subsystem it belongs to.
SdlAudioBackend::~SdlAudioBackend() {
    {
        std::lock_guard lock(_paceMutex);
        _closing = true;
    }
    _paceChanged.notify_all();
    if (_device) SDL_CloseAudioDevice(_device);
    if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    // A recording is written as fast as the game's frames allow, not at the wall clock's pace.
    if (const char* asked = SDL_getenv("SDL_AUDIODRIVER"); asked && std::string(asked) == "disk")
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 0);
    const auto tryOpen = [this]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Tracks the one subsystem reference held here, so that a failed open and the destructor
        // do not both give it back.
        _ownsSubsystem = true;
        SDL_AudioSpec want{};
        want.freq = PREFERRED_RATE;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = &SdlAudioBackend::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Only the rate may differ from the request; SDL converts format and channels itself, so
        // the callback can count on stereo floats.
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (_device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            _ownsSubsystem = false;
            return false;
        }
        // SDL opens devices paused, so the mixer and pacing fields can be set here without a lock.
        // Unpausing has to stay last, since the callback reads them from then on.
        _mixer = AudioMixer(have.freq);
        const char* driver = SDL_GetCurrentAudioDriver();
        _driver = driver ? driver : "unknown";
        _paced = _driver == "disk";
        _bufferFrames = have.samples > 0 ? have.samples : 512;
        SDL_PauseAudioDevice(_device, 0);
        return true;
    };
    if (tryOpen()) return true;
    Log::Info(std::string("audio: default device unavailable (") + SDL_GetError() + "), using the dummy driver");
    // SDL chooses its driver when the audio subsystem starts, so the hint must come before the
    // second attempt.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    return tryOpen();
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A frame is two floats, 8 bytes: a 4096-byte buffer holds 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (backend->_paced) {
        // Up to a few seconds for a slow frame (a scene load); never for ever.
        std::unique_lock pace(backend->_paceMutex);
        // At 48000 Hz a 1/60 s game frame allows 800 frames: the first 512-frame buffer passes,
        // the second needs 1024 and waits for the next EndFrame. After a timeout the buffer is
        // mixed anyway.
        backend->_paceChanged.wait_for(pace, std::chrono::seconds(5), [&] {
            return backend->_closing || backend->_allowedFrames >= static_cast<double>(backend->_mixedFrames + frames);
        });
    }
    {
        std::lock_guard lock(backend->_mutex);
        backend->_mixer.Mix(reinterpret_cast<float*>(stream), frames);
    }
    {
        std::lock_guard pace(backend->_paceMutex);
        // Counted after mixing, so a frame woken by this count knows those samples are done.
        backend->_mixedFrames += static_cast<std::uint64_t>(frames);
    }
    backend->_paceChanged.notify_all();
}

void SdlAudioBackend::EndFrame() {
    if (!_paced) return;
    std::unique_lock pace(_paceMutex);
    // Kept as a double so that fractions of a sample add up over the frames instead of being lost.
    _allowedFrames += static_cast<double>(Time::UnscaledDeltaTime()) * _mixer.SampleRate();
    _paceChanged.notify_all();
    _paceChanged.wait_for(pace, std::chrono::seconds(1), [&] {
        return _closing || static_cast<double>(_mixedFrames + static_cast<std::uint64_t>(_bufferFrames)) >= _allowedFrames;
    });
}

std::uint64_t SdlAudioBackend::MixedFrames() {
    std::lock_guard pace(_paceMutex);
    return _mixedFrames;
}

// Looks clips up by address and keeps each rendering for the backend's lifetime. The cache is not
// covered by _mutex, so calls must come from one thread; the audio callback does not touch it.
std::shared_ptr<const PcmClip> SdlAudioBackend::Rendered(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return nullptr;
    auto it = _cache.find(clip.get());
    if (it != _cache.end()) return it->second.pcm;
    auto pcm = std::make_shared<const PcmClip>(ToneSynth::Render(*clip, _mixer.SampleRate()));
    _cache.emplace(clip.get(), Cached{clip, pcm});
    return pcm;
}

void SdlAudioBackend::Preload(const std::shared_ptr<const AudioClip>& clip) { Rendered(clip); }

void SdlAudioBackend::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _mixer.SetMasterVolume(volume);
}

int SdlAudioBackend::VoiceCount() {
    std::lock_guard lock(_mutex);
    return _mixer.VoiceCount();
}

void SdlAudioBackend::StartVoice(VoiceId voice, const VoiceStart& start) {
    // Rendering happens outside the lock so the audio thread never waits for synthesis.
    std::shared_ptr<const PcmClip> pcm = Rendered(start.clip);
    std::lock_guard lock(_mutex);
    _mixer.Start(voice, std::move(pcm), start.offset, start.params);
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
    std::lock_guard lock(_mutex);
    _mixer.Stop(voice);
}

void SdlAudioBackend::PauseVoice(VoiceId voice, bool paused) {
    std::lock_guard lock(_mutex);
    _mixer.Pause(voice, paused);
}

void SdlAudioBackend::SeekVoice(VoiceId voice, float seconds) {
    std::lock_guard lock(_mutex);
    _mixer.Seek(voice, seconds);
}

void SdlAudioBackend::UpdateVoice(VoiceId voice, const VoiceParams& params) {
    std::lock_guard lock(_mutex);
    _mixer.Update(voice, params);
}

// Pauses the mixer, not the device: the callback keeps running and counting frames, so a paced
// EndFrame does not stall.
void SdlAudioBackend::SetOutputPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _mixer.SetPaused(paused);
}

} // namespace engine::desktop
