// A jingle: a short tune played from its start over a dip of the music (the run's start, a
// revive, an unlock, a chest). Stopping it stops the tune; a dip once started runs to its end.
#pragma once

#include "presentation/SoundLoop.h"

#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace lanebound {

class IngameLoop;

class JingleLoop : public engine::Component, public SoundLoop {
public:
    // The sound description played.
    std::string clip;
    float volume = 1.0f;
    // Seconds of silence in the music's dip, then of its fade back in.
    float pauseTime = 3.0f;
    float fadeUpTime = 4.0f;

    void Attach(SoundManager& manager) override;
    void Play() override;
    void Stop() override;

    engine::AudioSource* source() const { return _source; }

protected:
    JingleLoop(std::string clipName, float pause, float fadeUp)
        : clip(std::move(clipName)), pauseTime(pause), fadeUpTime(fadeUp) {}
    // The clip of that name, or none.
    std::shared_ptr<const engine::AudioClip> ClipNamed(const std::string& name) const;

    engine::AudioSource* _source = nullptr;
    SoundManager* _manager = nullptr;
};

} // namespace lanebound
