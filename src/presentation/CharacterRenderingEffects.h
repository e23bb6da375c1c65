// The runner's effects: the dizzy stars circling its head after a stumble or a crash, the
// speed-up and sprint streams, the flypack's two flames, the snow that falls around it and the
// burst of a crash. The runner's rendering switches them; this keeps them moving each frame.
#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace lanebound {

class Character;

class CharacterRenderingEffects : public engine::Component {
public:
    // The stars' object (shown while dizzy) and how fast it spins about the head, degrees a second.
    engine::GameObject* stars = nullptr;
    float starsTurnRate = 360.0f;
    engine::GameObject* speedup = nullptr;
    engine::GameObject* sprint = nullptr;
    // The flypack's flames (an object holding one particle system per thruster).
    engine::GameObject* flypack = nullptr;
    // Snow falls around the runner while a run lasts when shown; none inside a subway.
    engine::ParticleSystem* snow = nullptr;
    bool showSnow = false;
    float _zOffset = 60.0f;
    bool _showStars = true;
    // How long the flames drift down and away once the flypack stops.
    float flameFadeTime = 0.15f;

    void Start() override;
    void Update() override;

    // Dizzy stars on or off; true only while _showStars.
    void SetStumbleActive(bool active);
    bool IsStumbleActive() const;
    void SetSpeedupActive(bool active);
    void SetSprintActive(bool active);
    // The flypack's flames: on at once; off after drifting away for flameFadeTime.
    void SetRightAndLeftParticlesActive(bool active);
    bool FlamesShown() const;
    void SetSnowActive(bool active);
    // A short burst of sparks at the runner (a crash).
    void Burst(int count);

    // The crash burst's particle system (also the helmet's crash effect).
    engine::ParticleSystem* crashBurst = nullptr;

private:
    static void SwitchParticles(engine::GameObject* effect, bool on);

    Character* _character = nullptr;
    float _starsAngle = 0.0f;
    float _snowX = 0.0f, _snowY = 0.0f;
    float _snowRate = 0.0f;
    bool _snowing = false;
    float _flamesOffAt = -1.0f;
};

} // namespace lanebound
