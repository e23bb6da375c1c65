// The runner's pickup effects: the coin sound with its pitch ladder (one semitone per consecutive
// air coin, a rising glide during a flight), the power-up sound and the short flash effects.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace lanebound {

class IPickup;

// A sound by name with the pitch range it is played at.
struct PickupSound {
    std::string name;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;
};

// A short flash: the target is turned at random, shown, scaled along scaleCurve and hidden.
struct EffectDetails {
    engine::Transform* target = nullptr;
    engine::Component* renderer = nullptr;
    float duration = 0.05f;
    std::function<float(float)> scaleCurve;
};

class PickupParticles : public engine::Component {
public:
    // A coin was collected: sets the coin pitch from its height, plays the sound and the effect.
    void PickedupCoin(IPickup& pickup);
    void PickedupEnergy();
    void PickedupPowerUp();
    void PickedupDefaultPowerUp();
    // A flight ended: the flight glide starts from the bottom again.
    void OnFlypackStop() { flyCount = 0; }

    PickupSound CoinPickup{"CoinPickup"};
    PickupSound PowerUpPickup{"PowerUpPickup"};
    // Maps the flight coin count / 48 to an octave fraction of the glide.
    std::function<float(float)> compressCurve = [](float t) { return t; };
    EffectDetails coinEffect;
    EffectDetails powerupEffect;
    int coinStairway = 0;
    int flyCount = 0;
    static constexpr std::array<int, 17> slendro{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};

private:
    void Play(const PickupSound& sound);
    void StartEffect(EffectDetails& effect);
    engine::Routine RunEffect(EffectDetails* effect);
};

} // namespace lanebound
