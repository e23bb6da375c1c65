/*
 * Plays the sound and flash for collected pickups. For a coin, the height picks one of three pitch
 * rules, and two counters carry the melody from one coin to the next: each rule resets the counter
 * it does not use. The pitch is written into the coin sound itself, so an energy pickup plays at
 * whatever pitch the last coin left. The flashes run as routines that advance once per frame.
 */
#include "track/pickups/PickupParticles.h"

#include "track/TrackLinks.h"
#include "track/pickups/IPickup.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace lanebound {

namespace {
bool OnRestingHeight(float y) {
    // Ground, and the roofs of the standard train and platform heights.
    const auto inside = [y](float lo, float hi) { return y > lo && y < hi; };
    return y < 0.1f || inside(8.795f, 8.805f) || inside(9.95f, 10.05f) || inside(28.95f, 29.05f) ||
           inside(34.95f, 35.05f);
}
} // namespace

void PickupParticles::PickedupCoin(IPickup& pickup) {
    const float y = pickup.transform().Position().y;
    float pitch = 1.0f;
    if (y > 80.0f) {
        coinStairway = 0;
        // With the default curve the first flight coin plays at 2^(1/48) and the 48th at 2, one
        // octave up; the count has no upper limit here.
        flyCount += 1;
        pitch = std::pow(2.0f, compressCurve(static_cast<float>(flyCount) / 48.0f));
    } else if (OnRestingHeight(y)) {
        coinStairway = 0;
        flyCount = 0;
        // The first step is 12, so 2^(12/12) * 0.5 gives pitch 1, the base note of the ladder.
        pitch = std::pow(2.0f, static_cast<float>(slendro[0]) / 12.0f) * 0.5f;
    } else {
        flyCount = 0;
        // Stops at 16, the last index of the table. The first air coin reads 13 and plays at
        // 2^(13/12) * 0.5, about 1.06; from the sixteenth on the pitch stays near 2.52.
        if (coinStairway < 16) coinStairway += 1;
        pitch = std::pow(2.0f, static_cast<float>(slendro[static_cast<std::size_t>(coinStairway)]) / 12.0f) * 0.5f;
    }
    CoinPickup.minPitch = CoinPickup.maxPitch = pitch;
    Play(CoinPickup);
    StartEffect(coinEffect);
}

void PickupParticles::PickedupEnergy() {
    Play(CoinPickup);
    StartEffect(coinEffect);
}

void PickupParticles::PickedupPowerUp() {
    Play(PowerUpPickup);
    StartEffect(powerupEffect);
}

void PickupParticles::PickedupDefaultPowerUp() { StartEffect(powerupEffect); }

void PickupParticles::Play(const PickupSound& sound) {
    TrackLinks::Game().PlaySound(sound.name, engine::Random::Shared().Range(sound.minPitch, sound.maxPitch));
}

void PickupParticles::StartEffect(EffectDetails& effect) {
    if (!effect.target || !IsActiveAndEnabled()) return;
    StartRoutine(RunEffect(&effect));
}

// The routine keeps a pointer across frames, so the effect details must outlive it.
engine::Routine PickupParticles::RunEffect(EffectDetails* effect) {
    effect->target->Rotate(glm::vec3(0.0f, 0.0f, engine::Random::Shared().Range(0.0f, 359.999f)));
    if (effect->renderer) effect->renderer->SetEnabled(true);
    // A component that is not a renderer, or none at all, gives null here: the scaling still runs,
    // without the fade.
    auto* look = dynamic_cast<engine::Renderer*>(effect->renderer);
    for (float t = 0.0f; t < 1.0f;) {
        const float s = effect->scaleCurve ? effect->scaleCurve(t) : 1.0f;
        effect->target->SetLocalScale(glm::vec3(s));
        // Fades from white to black over the flash.
        if (look) look->GetMaterial().SetColor("_MainColor", engine::Color(1.0f - t, 1.0f - t, 1.0f - t, 1.0f));
        co_yield engine::Routine::NextFrame;
        // A duration of zero or less adds a whole 1, so the flash shows for one frame instead of
        // dividing by zero.
        t += effect->duration > 0.0f ? engine::Time::DeltaTime() / effect->duration : 1.0f;
    }
    if (effect->renderer) effect->renderer->SetEnabled(false);
}

} // namespace lanebound
