// The race display's resume countdown: after a pause it counts 3, 2, 1 at 1.75 times real time,
// each number pulsing between 1.5 and 2 times its size, and then lifts the pause.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class UILabel;
}

namespace lanebound {

class CountDownIngame : public engine::Component {
public:
    static constexpr float SPEED = 1.75f;

    // Starts counting down from `seconds`; both labels show.
    void BegainCountDown(float seconds);
    // Counts while the game has focus; at 0 the pause ends and the countdown hides.
    void Update() override;
    void OnDisable() override;
    // The number's scale for a countdown at `countTime`: base x (2 - 0.5 x its fractional part).
    static float PulseScale(float base, float countTime);
    bool IsCounting() const { return countingdown; }

    engine::UILabel* numLbl = nullptr;
    engine::UILabel* startLbl = nullptr;
    float countTime = 0.0f;
    float startTime = 0.0f;
    bool countingdown = false;
    bool startCount = false;
    float _cachedCountdownLabelScale = 0.0f;
    float m_actualTime = 0.0f;
    float m_deltaTime = 0.0f;

private:
    void ShowLabels(bool shown);
};

} // namespace lanebound
