/*
 * Switches the runner's particle and star objects on and off and moves those that need it every
 * frame. The setters act on request and leave state behind: _snowing and _flamesOffAt tell Update
 * whether snow must follow the runner and when fading flames are to vanish. Start records the
 * snow's placed position and rate, then turns the effects off. Effect objects that are not
 * assigned are skipped.
 */
#include "presentation/CharacterRenderingEffects.h"

#include "player/Character.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace lanebound {

void CharacterRenderingEffects::Start() {
    _character = gameObject().GetComponent<Character>();
    if (snow) {
        _snowX = snow->transform().Position().x;
        _snowY = snow->transform().Position().y;
        // Kept because Update overwrites the live rate with 0 inside a subway and needs the
        // original to restore it.
        _snowRate = snow->emissionRate;
    }
    SetStumbleActive(false);
    SetSpeedupActive(false);
    SetSprintActive(false);
    // Switched directly, since the flames' own setter would leave them shown for flameFadeTime.
    SwitchParticles(flypack, false);
    if (flypack) flypack->SetActive(false);
    SetSnowActive(false);
}

void CharacterRenderingEffects::SwitchParticles(engine::GameObject* effect, bool on) {
    if (!effect) return;
    // The object is activated before its systems play, and deactivated only after they have been
    // stopped.
    if (on) effect->SetActive(true);
    for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (on) {
            system->Play();
        } else {
            system->Stop();
        }
    }
    if (!on) effect->SetActive(false);
}

void CharacterRenderingEffects::SetStumbleActive(bool active) {
    if (!stars) return;
    stars->SetActive(active && _showStars);
}

bool CharacterRenderingEffects::IsStumbleActive() const { return stars && stars->ActiveSelf(); }

void CharacterRenderingEffects::SetSpeedupActive(bool active) { SwitchParticles(speedup, active); }
void CharacterRenderingEffects::SetSprintActive(bool active) { SwitchParticles(sprint, active); }

void CharacterRenderingEffects::SetRightAndLeftParticlesActive(bool active) {
    if (!flypack) return;
    if (active) {
        // Cancels a fade in progress; otherwise Update would hide the flames just relit.
        _flamesOffAt = -1.0f;
        SwitchParticles(flypack, true);
        return;
    }
    // A second call to switch off must not push the deadline back. With the default 0.15 s, a stop
    // at time 10.0 hides the flames at 10.15 however often it is repeated. A negative _flamesOffAt
    // means no fade is pending.
    if (!flypack->ActiveSelf() || _flamesOffAt >= 0.0f) return;
    // The flames stop feeding and drift away with what they already shed, then go.
    for (engine::ParticleSystem* system : flypack->GetComponentsInChildren<engine::ParticleSystem>(true)) system->Stop();
    _flamesOffAt = engine::Time::GameTime() + flameFadeTime;
}

bool CharacterRenderingEffects::FlamesShown() const { return flypack && flypack->ActiveSelf() && _flamesOffAt < 0.0f; }

void CharacterRenderingEffects::SetSnowActive(bool active) {
    _snowing = active && showSnow && snow;
    if (!snow) return;
    snow->gameObject().SetActive(_snowing);
    if (_snowing) snow->Play();
}

void CharacterRenderingEffects::Burst(int count) {
    if (!crashBurst) return;
    crashBurst->gameObject().SetActive(true);
    crashBurst->Emit(count);
}

void CharacterRenderingEffects::Update() {
    const float dt = engine::Time::DeltaTime();
    if (stars && stars->ActiveSelf()) {
        // The remainder keeps the angle below a full turn, so it does not grow and lose precision
        // over a long spell.
        _starsAngle = std::fmod(_starsAngle + starsTurnRate * dt, 360.0f);
        stars->transform().SetLocalRotation(glm::angleAxis(glm::radians(_starsAngle), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (_flamesOffAt >= 0.0f && flypack) {
        if (engine::Time::GameTime() >= _flamesOffAt) {
            flypack->SetActive(false);
            flypack->transform().SetLocalPosition(glm::vec3(0.0f));
            _flamesOffAt = -1.0f;
        }
    }
    if (_snowing && _character) {
        // _snowing is set only when snow exists, so no null check is needed. Only z follows the
        // runner: at z 100 and the default offset the snow sits at 160.
        snow->transform().SetPosition({_snowX, _snowY, _character->transform().Position().z + _zOffset});
        snow->emissionRate = _character->isInsideSubway ? 0.0f : _snowRate;
    }
}

} // namespace lanebound
