// Chase camera placement, shakes and the field-of-view punch.
#include "player/CharacterCamera.h"

#include "player/pMath.h"
#include "profile/Settings.h"

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace lanebound {

CharacterCamera* CharacterCamera::Instance() {
    static engine::InstanceCache<CharacterCamera> cache;
    return cache.Get();
}

void CharacterCamera::Awake() {
    lastZ = transform().Position().z;
    _camera = gameObject().GetComponent<engine::Camera>();
    if (engine::Transform* parent = transform().Parent()) anim = parent->gameObject().GetComponent<engine::Animation>();
}

void CharacterCamera::LateUpdate() {
    const glm::vec3 eye = position + shake;
    transform().SetPosition(eye);
    // The shake is in both terms and cancels, leaving target - position, so a shake slides the
    // camera without turning it.
    const glm::vec3 look = target + shake - eye;
    // When the two points coincide there is no direction and normalize would yield NaN, so the
    // last rotation stays.
    if (glm::dot(look, look) > 1e-12f) {
        // The engine's cameras look along +z.
        transform().SetRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    const float dt = engine::Time::DeltaTime();
    // Measured on position without the shake, so shaking does not disturb speed. A zero frame time
    // gives infinity or NaN here, which the next line turns into 0.
    const float measured = (position.z - lastZ) / dt;
    speed = std::isfinite(measured) ? measured : 0.0f;
    lastZ = position.z;
}

// With reduced motion the camera never shakes.
void CharacterCamera::Shake() {
    if (Settings::ReducedMotion()) return ResetShake();
    StartRoutine(ShakeRoutine());
}

void CharacterCamera::Shake(float intensity) {
    if (Settings::ReducedMotion()) return ResetShake();
    shake = InsideUnitSphere() * intensity * engine::Time::DeltaTime();
}

void CharacterCamera::ResetShake() { shake = glm::vec3(0.0f); }

float CharacterCamera::RescaleForAspect(float z) const {
    const float aspect = _camera ? _camera->Aspect() : 9.0f / 16.0f;
    // An aspect of 9/16 returns z unchanged; at 3/4 a z of 12 becomes 12 / 9 * 16 * 0.75 = 16.
    return z / 9.0f * 16.0f * aspect;
}

engine::Routine CharacterCamera::ShakeRoutine() {
    diff = glm::vec3(0.0f);
    float elapsed = 0.0f;
    for (;;) {
        const float t = std::min(elapsed / SHAKE_DURATION, 1.0f);
        diff += InsideUnitSphere();
        // diff adds up a random walk while the factor falls: after 0.15 s it is 0.5. At t = 1 it
        // is 0, so the step that ends the routine also clears the shake.
        shake = diff * (1.0f - t) * SHAKE_STRENGTH * engine::Time::DeltaTime();
        if (t >= 1.0f) co_return;
        co_yield engine::Routine::NextFrame;
        elapsed += engine::Time::DeltaTime();
    }
}

void CharacterCamera::FOVGip(float time, float multiplier) {
    if (fovGipping || !_camera) return;
    StartRoutine(FovGipRoutine(time, Settings::SoftenedPunch(multiplier)));
}

engine::Routine CharacterCamera::FovGipRoutine(float time, float multiplier) {
    fovGipping = true;
    const float start = _camera->fieldOfView;
    const float peak = start * multiplier;
    float elapsed = 0.0f;
    for (;;) {
        // A time of zero or less ends the punch at once with the field of view unchanged.
        const float t = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
        if (t >= 1.0f) break;
        // From 60 with multiplier 1.2 the peak is 72: t = 0.25 gives 66 on the way out and t =
        // 0.75 gives 66 on the way back.
        _camera->fieldOfView = t < 0.5f ? pMath::ClampedLerp(start, peak, 2.0f * t) : pMath::ClampedLerp(peak, start, 2.0f * t - 1.0f);
        co_yield engine::Routine::NextFrame;
        elapsed += engine::Time::DeltaTime();
    }
    _camera->fieldOfView = start;
    fovGipping = false;
}

glm::vec3 CharacterCamera::InsideUnitSphere() {
    engine::Random& random = engine::Random::Shared();
    // Points of the surrounding cube are drawn until one lies in the sphere, which keeps the
    // spread even; about half of them do.
    for (;;) {
        const glm::vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace lanebound
