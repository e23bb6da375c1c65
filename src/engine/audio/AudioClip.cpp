// Clip descriptions and their reading from data.
#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float LastToneEnd(const std::vector<AudioTone>& tones) {
    float end = 0.0f;
    for (const AudioTone& t : tones) end = std::max(end, t.start + t.duration);
    return end;
}

bool ReadNumber(const nlohmann::json& j, const char* key, float& out, float minimum, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>()) || j[key].get<float>() < minimum) {
        error = std::string("'") + key + "' must be a number of at least " + std::to_string(minimum);
        return false;
    }
    out = j[key].get<float>();
    return true;
}

bool ReadWaveform(const nlohmann::json& j, Waveform& out, std::string& error) {
    static const std::pair<const char*, Waveform> NAMES[] = {{"sine", Waveform::Sine},
                                                             {"square", Waveform::Square},
                                                             {"triangle", Waveform::Triangle},
                                                             {"saw", Waveform::Saw},
                                                             {"noise", Waveform::Noise}};
    if (!j.contains("waveform")) return true;
    if (j["waveform"].is_string()) {
        for (const auto& [name, wave] : NAMES) {
            if (j["waveform"].get<std::string>() == name) return (out = wave, true);
        }
    }
    error = "'waveform' must be one of sine, square, triangle, saw, noise";
    return false;
}

} // namespace

AudioClip::AudioClip(std::string name, float length, std::vector<AudioTone> tones)
    : _name(std::move(name)), _length(std::isfinite(length) && length > 0.0f ? length : 0.0f), _tones(std::move(tones)) {}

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
            float frequency = -1.0f;
            if (!ReadWaveform(t, tone.waveform, why) || !ReadNumber(t, "start", tone.start, 0.0f, why) ||
                !ReadNumber(t, "duration", tone.duration, 0.0f, why) || !ReadNumber(t, "frequency", frequency, 0.0f, why) ||
                !ReadNumber(t, "startFrequency", tone.startFrequency, 0.0f, why) ||
                !ReadNumber(t, "endFrequency", tone.endFrequency, 0.0f, why) ||
                !ReadNumber(t, "volume", tone.volume, 0.0f, why) || !ReadNumber(t, "attack", tone.attack, 0.0f, why) ||
                !ReadNumber(t, "release", tone.release, 0.0f, why))
                return fail(why);
            if (frequency >= 0.0f) {
                if (!t.contains("startFrequency")) tone.startFrequency = frequency;
                if (!t.contains("endFrequency")) tone.endFrequency = frequency;
            }
            clip._tones.push_back(tone);
        }
    }
    clip._length = LastToneEnd(clip._tones);
    std::string why;
    if (!ReadNumber(j, "length", clip._length, 0.0f, why)) return fail(why);
    out = std::move(clip);
    return true;
}

} // namespace engine
