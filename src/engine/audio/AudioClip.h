// A sound as the engine knows it: a name, a length in seconds and a description of tones a
// backend synthesises from (our sounds ship as descriptions, not recordings).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// A resonant filter a tone passes through; its cut-off may sweep over the tone.
enum class ToneFilter { None, LowPass, HighPass, BandPass };

// One voice of a clip: a waveform sweeping from startFrequency to endFrequency (Hz) between
// `start` and `start + duration` seconds, shaped by an envelope (a linear attack to full level,
// a linear decay to the sustain level, held, a linear release at the end), optionally wobbled by
// vibrato and passed through a filter. Layered tones add up; repeat plays the tone again every
// `every` seconds (rhythms, rattles).
struct AudioTone {
    Waveform waveform = Waveform::Sine;
    float start = 0.0f;
    float duration = 0.1f;
    float startFrequency = 440.0f;
    float endFrequency = 440.0f;
    float volume = 1.0f;
    float attack = 0.005f;
    float decay = 0.0f;
    // Level held after the decay, 0..1 of the peak.
    float sustain = 1.0f;
    float release = 0.02f;
    // Vibrato: rate in Hz, depth in semitones either way.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    ToneFilter filter = ToneFilter::None;
    float cutoff = 1000.0f;
    float endCutoff = 1000.0f;
    float resonance = 0.707f;
    int repeat = 1;
    float every = 0.0f;

    // When the tone's last repetition ends, seconds from the clip's start.
    float End() const { return start + static_cast<float>(repeat - 1) * every + duration; }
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

    // Reads {"name", "length"?, "tones": [tone...]}. A tone has "waveform", "start", "duration",
    // "frequency" or "startFrequency"/"endFrequency" (or "note": "A4", "C#5", "Bb3"), "volume",
    // "attack", "decay", "sustain", "release", "vibratoRate", "vibratoDepth", "filter"
    // ("lowpass", "highpass", "bandpass") with "cutoff"/"endCutoff"/"resonance", and "repeat"
    // with "every". A tone with "notes": [..] and "step" is a melody: one copy per note, `step`
    // seconds apart, null for a rest. Without a length the clip lasts until its last tone ends.
    // False with a message on a malformed description.
    static bool FromJson(const nlohmann::json& j, AudioClip& out, std::string& error);
    // Hz of a note name such as "A4" (440), "C#5" or "Eb3"; false when it is not one.
    static bool NoteFrequency(const std::string& note, float& hz);

private:
    std::string _name;
    float _length = 0.0f;
    std::vector<AudioTone> _tones;
};

} // namespace engine
