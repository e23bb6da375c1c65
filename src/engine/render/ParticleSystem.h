// A particle emitter with a small deterministic simulation (seeded, fixed by the frame deltas),
// so a backend only draws billboards at the positions it is given. Particles live in world space:
// moving the emitter does not drag particles already emitted. Emission follows game time unless
// useUnscaledTime is set.
#pragma once

#include "engine/core/Random.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Color color = Color::White();
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    // Seconds of one emission cycle; a looping system starts a new cycle at its end.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    // Particles emitted per second while playing.
    float emissionRate = 10.0f;
    Color startColor = Color::White();
    float startSize = 1.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    // Half angle in degrees of the cone around the object's forward axis particles leave along.
    float coneAngle = 25.0f;
    // Multiplies the world gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    std::uint64_t randomSeed = 1;

    // Starts (or restarts the cycle of) emission; existing particles stay.
    void Play();
    // Stops emitting; existing particles live out their lifetime unless clear is set.
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear();
    // Emits count particles at once, playing or not (bursts), up to maxParticles.
    void Emit(int count);
    // Playing: emitting, or a stopped non-looping cycle whose particles are still alive.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle.
    float CycleTime() const { return _time; }

    // Advances the simulation by dt seconds: emission, ageing, motion. The render system calls it
    // once per frame; tests may call it directly.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn();

    std::vector<Particle> _particles;
    Random _random;
    bool _seeded = false;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
};

} // namespace engine
