// Scene-data registration of the audio components. A source's "clip" is written inline as a
// sound description (see AudioClip::FromJson); "rolloffMode" by name.
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

// The quoted names are the keys scene data uses, so renaming one breaks scenes written with it.
// Plain members are bound through Field; rolloffMode and clip need a conversion and report a bad
// value through error and a false result.
void RegisterAudioTypes(ComponentRegistry& registry) {
    TypeBuilder<AudioSource>(registry, "AudioSource")
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("bypassEffects", &AudioSource::bypassEffects)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Custom("rolloffMode",
                [](AudioSource& source, const nlohmann::json& j, std::string& error) {
                    static const std::pair<const char*, AudioRolloffMode> NAMES[] = {
                        {"Logarithmic", AudioRolloffMode::Logarithmic},
                        {"Linear", AudioRolloffMode::Linear},
                        {"Custom", AudioRolloffMode::Custom}};
                    if (j.is_string()) {
                        for (const auto& [name, mode] : NAMES) {
                            // Names must match exactly, including case; the mode is assigned only
                            // on a match, so a bad value leaves the old one in place.
                            if (j.get<std::string>() == name) return (source.rolloffMode = mode, true);
                        }
                    }
                    return (error = "expected a roll-off mode (Logarithmic, Linear, Custom)", false);
                })
        .Custom("clip", [](AudioSource& source, const nlohmann::json& j, std::string& error) {
            // An explicit null clears the clip, which also stops its voice if one is playing.
            if (j.is_null()) return (source.SetClip(nullptr), true);
            // Parsing goes into a local, so a malformed description leaves the source's clip
            // untouched.
            AudioClip clip;
            if (!AudioClip::FromJson(j, clip, error)) return false;
            // Each read makes a new object, so SetClip sees a different pointer even for identical
            // data and rewinds to 0.
            source.SetClip(std::make_shared<const AudioClip>(std::move(clip)));
            return true;
        });
    TypeBuilder<AudioListener>(registry, "AudioListener");
    TypeBuilder<AudioLowPassFilter>(registry, "AudioLowPassFilter")
        .Field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency)
        .Field("lowpassResonanceQ", &AudioLowPassFilter::lowpassResonanceQ);
}

} // namespace engine
