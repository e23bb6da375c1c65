// The flypack's engine loop: while it plays the music dips and comes back at half its in-run
// volume; stopping it doubles that volume again and eases the music back up.
#pragma once

#include "presentation/SoundLoop.h"

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace lanebound {

class FlybackLoop : public engine::Component, public SoundLoop {
public:
    std::string flypackLoop = "FlypackLoop";
    float flypackVolume = 0.4f;
    float pauseTime = 2.0f;
    // Also the restore's time.
    float fadeUpTime = 3.0f;

    void Attach(SoundManager& manager) override;
    void Play() override;
    void Stop() override;

    engine::AudioSource* flypackSource() const { return _source; }

private:
    engine::AudioSource* _source = nullptr;
    SoundManager* _manager = nullptr;
};

} // namespace lanebound
