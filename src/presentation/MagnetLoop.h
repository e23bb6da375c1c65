// The magnet's hum, looping at a pitch drawn anew each time it starts.
#pragma once

#include "presentation/SoundLoop.h"

#include "engine/core/Random.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace lanebound {

class MagnetLoop : public engine::Component, public SoundLoop {
public:
    std::string magnetLoop = "MagnetLoop";
    float magnetVolume = 0.4f;
    float magnetMinPitch = 0.8f;
    float magnetMaxPitch = 1.1f;

    void Attach(SoundManager& manager) override;
    void Play() override;
    void Stop() override;

    engine::AudioSource* magnetSource() const { return _source; }

private:
    engine::AudioSource* _source = nullptr;
    engine::Random _random; // not the game's sequence

};

} // namespace lanebound
