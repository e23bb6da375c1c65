// Clip descriptions and their reading from data.
#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// Takes the largest end rather than that of the last element, since tones may overlap or be listed
// in any order. No tones give 0.
float LastToneEnd(const std::vector<AudioTone>& tones) {
    float end = 0.0f;
    for (const AudioTone& t : tones) end = std::max(end, t.End());
    return end;
}

// A missing key counts as success and leaves out alone, so callers put the default in out
// beforehand. On a bad value out is also untouched and error names the key and its minimum.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out, float minimum, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>()) || j[key].get<float>() < minimum) {
        error = std::string("'") + key + "' must be a number of at least " + std::to_string(minimum);
        return false;
    }
    out = j[key].get<float>();
    return true;
}

// Follows the same contract as ReadNumber: a missing key succeeds and keeps the default. Taking
// the table by reference lets N be deduced, and the error lists every name in it.
template <typename E, std::size_t N>
bool ReadName(const nlohmann::json& j, const char* key, const std::pair<const char*, E> (&names)[N], E& out,
              std::string& error) {
    if (!j.contains(key)) return true;
    if (j[key].is_string()) {
        for (const auto& [name, value] : names) {
            if (j[key].get<std::string>() == name) return (out = value, true);
        }
    }
    error = std::string("'") + key + "' must be one of";
    for (const auto& [name, value] : names) error += std::string(" ") + name;
    return false;
}

// Accepts a plain number in Hz or a note name. A rejected number has still been written to hz, so
// the result must be checked before hz is used.
bool ReadFrequency(const nlohmann::json& value, float& hz) {
    if (value.is_number()) {
        hz = value.get<float>();
        return std::isfinite(hz) && hz >= 0.0f;
    }
    return value.is_string() && AudioClip::NoteFrequency(value.get<std::string>(), hz);
}

bool ReadTone(const nlohmann::json& t, AudioTone& tone, std::string& why) {
    static const std::pair<const char*, Waveform> WAVES[] = {{"sine", Waveform::Sine},
                                                             {"square", Waveform::Square},
                                                             {"triangle", Waveform::Triangle},
                                                             {"saw", Waveform::Saw},
                                                             {"noise", Waveform::Noise}};
    static const std::pair<const char*, ToneFilter> FILTERS[] = {{"none", ToneFilter::None},
                                                                 {"lowpass", ToneFilter::LowPass},
                                                                 {"highpass", ToneFilter::HighPass},
                                                                 {"bandpass", ToneFilter::BandPass}};
    // -1 marks that no frequency was given. Data cannot produce it, because ReadNumber rejects
    // anything below 0.
    float frequency = -1.0f;
    float repeat = 1.0f;
    // The chain stops at the first field that fails, so why describes that one. Fields read before
    // it have already been stored in tone.
    if (!ReadName(t, "waveform", WAVES, tone.waveform, why) || !ReadName(t, "filter", FILTERS, tone.filter, why) ||
        !ReadNumber(t, "start", tone.start, 0.0f, why) || !ReadNumber(t, "duration", tone.duration, 0.0f, why) ||
        !ReadNumber(t, "frequency", frequency, 0.0f, why) ||
        !ReadNumber(t, "startFrequency", tone.startFrequency, 0.0f, why) ||
        !ReadNumber(t, "endFrequency", tone.endFrequency, 0.0f, why) || !ReadNumber(t, "volume", tone.volume, 0.0f, why) ||
        !ReadNumber(t, "attack", tone.attack, 0.0f, why) || !ReadNumber(t, "decay", tone.decay, 0.0f, why) ||
        !ReadNumber(t, "sustain", tone.sustain, 0.0f, why) || !ReadNumber(t, "release", tone.release, 0.0f, why) ||
        !ReadNumber(t, "vibratoRate", tone.vibratoRate, 0.0f, why) ||
        !ReadNumber(t, "vibratoDepth", tone.vibratoDepth, 0.0f, why) || !ReadNumber(t, "cutoff", tone.cutoff, 1.0f, why) ||
        !ReadNumber(t, "endCutoff", tone.endCutoff, 1.0f, why) ||
        !ReadNumber(t, "resonance", tone.resonance, 0.1f, why) || !ReadNumber(t, "repeat", repeat, 1.0f, why) ||
        !ReadNumber(t, "every", tone.every, 0.0f, why))
        return false;
    if (tone.sustain > 1.0f) return (why = "'sustain' must be at most 1", false);
    // Bounded before the cast, so the value fits an int. The cast drops a fraction: 2.7 repeats
    // become 2.
    if (repeat > 10000.0f) return (why = "'repeat' must be at most 10000", false);
    tone.repeat = static_cast<int>(repeat);
    // Read after "frequency" and into the same variable, so a note wins when both are present.
    if (t.contains("note") && !ReadFrequency(t["note"], frequency)) return (why = "'note' must be a note such as A4", false);
    // The common frequency fills only the ends that the data leaves out: "frequency" 440 with
    // "endFrequency" 220 gives 440 at the start and 220 at the end.
    if (frequency >= 0.0f) {
        if (!t.contains("startFrequency")) tone.startFrequency = frequency;
        if (!t.contains("endFrequency")) tone.endFrequency = frequency;
    }
    // Without its own value the end cut-off equals the start, so the cut-off stays constant.
    if (!t.contains("endCutoff")) tone.endCutoff = tone.cutoff;
    return true;
}

} // namespace

// Accepts a letter in either case, an optional # or b, and a single octave digit. The semitones
// from A4 give the pitch: "Bb3" is 11 - 1 = 10, then (3 - 4) * 12 + 10 - 9 = -11, about 233.1 Hz.
// hz is written only on success.
bool AudioClip::NoteFrequency(const std::string& note, float& hz) {
    static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = SEMITONES[letter - 'A'];
    std::size_t i = 1;
    // An accidental may cross the octave border without special care: "Cb4" becomes semitone -1
    // and comes out the same as "B3".
    if (note[i] == '#') ++semitone, ++i;
    else if (note[i] == 'b') --semitone, ++i;
    // Exactly one character must be left. The size test comes first, so "A#" fails there before
    // note[i] is read as a digit.
    if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return false;
    const int octave = note[i] - '0';
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    hz = 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
    return true;
}

AudioClip::AudioClip(std::string name, float length, std::vector<AudioTone> tones)
    : _name(std::move(name)), _length(std::isfinite(length) && length > 0.0f ? length : 0.0f), _tones(std::move(tones)) {}

// Builds the sound in a local clip and moves it to out at the end, so out is unchanged whenever
// this returns false.
bool AudioClip::FromJson(const nlohmann::json& j, AudioClip& out, std::string& error) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return (error = "a sound needs a name", false);
    AudioClip clip;
    clip._name = j["name"].get<std::string>();
    const auto fail = [&](const std::string& why) { return (error = "sound '" + clip._name + "': " + why, false); };
    if (j.contains("tones")) {
        if (!j["tones"].is_array()) return fail("'tones' must be an array");
        for (const auto& t : j["tones"]) {
            if (!t.is_object()) return fail("each tone must be an object");
            AudioTone tone;
            std::string why;
            if (!ReadTone(t, tone, why)) return fail(why);
            // A tone without "notes" is taken as it is; with "notes" it serves as a template and
            // is not added itself.
            if (!t.contains("notes")) {
                clip._tones.push_back(tone);
                continue;
            }
            // Without "step" the notes are spaced by the tone's duration. With start 0, duration
            // 0.5 and notes A4, null, C5, the two tones start at 0 and 1.
            float step = tone.duration;
            if (!t["notes"].is_array() || !ReadNumber(t, "step", step, 0.0f, why)) {
                // An empty why means the array test failed, since ReadNumber fills it when "step"
                // is the bad value.
                return fail(why.empty() ? "'notes' must be an array of notes" : why);
            }
            float at = tone.start;
            for (const auto& note : t["notes"]) {
                // A null is a rest: nothing is added, yet the time below still moves on.
                if (!note.is_null()) {
                    AudioTone played = tone;
                    if (!ReadFrequency(note, played.startFrequency)) return fail("'notes' holds something that is not a note");
                    // The note sets both ends, so a frequency slide given on the template does not
                    // carry over to its notes.
                    played.endFrequency = played.startFrequency;
                    played.start = at;
                    clip._tones.push_back(played);
                }
                at += step;
            }
        }
    }
    // The computed end acts as the default: ReadNumber leaves it in place when there is no
    // "length", and a given length replaces it, shorter or longer.
    clip._length = LastToneEnd(clip._tones);
    std::string why;
    if (!ReadNumber(j, "length", clip._length, 0.0f, why)) return fail(why);
    out = std::move(clip);
    return true;
}

} // namespace engine
