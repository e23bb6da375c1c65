// A sound as the engine knows it: a name, a length in seconds and a description of tones a
// backend synthesises from (our sounds ship as descriptions, not recordings).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One voice of a clip: a waveform sweeping from startFrequency to endFrequency (Hz) between
// `start` and `start + duration` seconds, shaped by a linear attack and release.
struct AudioTone {
    Waveform waveform = Waveform::Sine;
    float start = 0.0f;
    float duration = 0.1f;
    float startFrequency = 440.0f;
    float endFrequency = 440.0f;
    float volume = 1.0f;
    float attack = 0.005f;
    float release = 0.02f;
};

class AudioClip {
public:
    AudioClip() = default;
    // A clip of that length; with no tones it is silence (tests often need only the timing).
    AudioClip(std::string name, float length, std::vector<AudioTone> tones = {});

    const std::string& Name() const { return _name; }
    // Seconds at pitch 1.
    float Length() const { return _length; }
    const std::vector<AudioTone>& Tones() const { return _tones; }

    // Reads {"name", "length"?, "tones": [{"waveform", "start", "duration", "frequency" or
    // "startFrequency"/"endFrequency", "volume", "attack", "release"}]}. Without a length the
    // clip lasts until its last tone ends. False with a message on a malformed description.
    static bool FromJson(const nlohmann::json& j, AudioClip& out, std::string& error);

private:
    std::string _name;
    float _length = 0.0f;
    std::vector<AudioTone> _tones;
};

} // namespace engine
