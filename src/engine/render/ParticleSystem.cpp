// Particle emission, ageing and motion.
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Simulates particles in world space. Each Simulate call first ages, moves and removes the
// existing particles, then turns elapsed time into new ones through Emit and Spawn, so a new
// particle does not move until the next call. _emitting covers emission alone, while _playing also
// stays set until the last particle has expired.
const glm::vec3 GRAVITY(0.0f, -9.81f, 0.0f);
}

void ParticleSystem::Play() {
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) Clear();
    _playing = !_particles.empty();
}

void ParticleSystem::Clear() {
    _particles.clear();
    if (!_emitting) _playing = false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // Seeded at the first spawn, so a randomSeed set before then still counts and a later change
    // does not.
    if (!_seeded) {
        _random.Seed(randomSeed);
        _seeded = true;
    }
    // A direction inside the cone: tilt away from forward by up to coneAngle, spin about it.
    const float tilt = glm::radians(coneAngle) * std::sqrt(_random.Value());
    const float spin = _random.Range(0.0f, glm::two_pi<float>());
    const glm::vec3 local(std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt));
    Particle p;
    p.position = transform().Position();
    p.velocity = transform().Rotation() * local * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = startLifetime;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += GRAVITY * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        float step = dt;
        const float left = duration - _time;
        // A cycle that does not loop emits only for its remaining time: with 0.1 s left and a dt
        // of 0.3, step is 0.1.
        if (!loop && step > left) step = std::max(0.0f, left);
        _emitDebt += emissionRate * step;
        // Fractions carry over: rate 10 and step 0.25 give a debt of 2.5, so 2 are emitted and 0.5
        // waits. Particles refused by maxParticles are not owed later.
        const int whole = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(whole);
        Emit(whole);
        _time += dt;
        if (_time >= duration) {
            if (loop && duration > 0.0f) {
                // Keeps the overshoot, so 5.1 in a 5 second cycle continues at 0.1.
                _time = std::fmod(_time, duration);
            } else {
                _emitting = false;
            }
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (auto* system = world().FindService<RenderSystem>()) system->Register(*this);
}

void ParticleSystem::OnDisable() {
    if (auto* system = world().FindService<RenderSystem>()) system->Unregister(*this);
}

} // namespace engine
