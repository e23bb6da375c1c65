// Layered ambient music: a quiet master loop, and a few layers over it, each of which now and then
// takes a loop no other layer holds, starts it in step with the master, fades it in, holds it a
// while, fades it out and rests. What is heard drifts without ever repeating the same way. Every
// volume is scaled by the player's music volume. Its draws are its own, so a seeded run plays
// the same whatever it hears.
#pragma once

#include "engine/core/Random.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace lanebound {

class DynamicBgMusic : public engine::Component {
public:
    // Sound ids (tone descriptions under Sounds/) of the layers' loops and of the master loop.
    std::vector<std::string> audioClips;
    std::string masterClip;
    float minFadeTime = 8.0f, maxFadeTime = 16.0f;
    float minPlayingTime = 4.0f, maxPlayingTime = 10.0f;
    float minPauseTime = 0.0f, maxPauseTime = 4.0f;
    float minPlayingVolume = 0.3f, maxPlayingVolume = 0.6f;
    float masterSourceVolume = 0.2f;
    // How many layers play over the master.
    int layerCount = 5;
    // Draws of a clip before a layer settles for one another layer already holds (with no more
    // loops than layers every loop may be taken).
    static constexpr int MAX_CLIP_DRAWS = 32;

    // Makes the master player (started) and the layers' players (silent), and starts the faders.
    void Start() override;
    void Update() override;

    engine::AudioSource* master() const { return _master; }
    // Layer i's player, and its volume before the music volume scales it.
    engine::AudioSource* layer(int i) const { return _layers[static_cast<std::size_t>(i)].source; }
    float layerVolume(int i) const { return _layers[static_cast<std::size_t>(i)].volume; }
    int layers() const { return static_cast<int>(_layers.size()); }

private:
    struct Layer {
        engine::AudioSource* source = nullptr;
        float volume = 0.0f;
    };
    //   1 a loop no other layer holds, started at the master's position
    //   2 fade in to a drawn volume over a drawn time, 3 hold, 4 fade out, 5 rest; again
    engine::Routine LoopFader(int slot);
    engine::Routine Fade(int slot, float target, float speed);
    // 1 / a fade time drawn from [minFadeTime, maxFadeTime].
    float DrawFadeSpeed();
    std::shared_ptr<const engine::AudioClip> FindNotYetPlayingLoop();
    void ApplyVolumes();

    engine::AudioSource* _master = nullptr;
    std::vector<Layer> _layers;
    std::vector<std::shared_ptr<const engine::AudioClip>> _clips;
    engine::Random _random{0xA3B1E7u};
};

} // namespace lanebound
