// The menu road's traffic-light cycle: Red lasts 30 s and Green 10 s while active; cars drive on
// Red and queue at the stop line on Green. Switched on while the menu is staged, off for a run.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace lanebound {

class TrafficSystem : public engine::Component {
public:
    enum class State { Red = 0, Green = 1, None = 2 };

    // The scene's traffic system; made on an object "TrafficSystem" when the scene has none.
    static TrafficSystem* Instance();

    void Update() override;
    void OnDestroy() override { isActive = false; }

    // Turn the light cycle on / off (the phase freezes while off).
    void SetActive() { isActive = true; }
    void SetInactive() { isActive = false; }
    // Changes phase and raises OnTrafficLightChange with the new state; the same state does nothing.
    void SetState(State next);

    static constexpr float redTime = 30.0f;
    static constexpr float greenTime = 10.0f;
    bool isActive = false;
    State state = State::None;
    float time = 0.0f;
    engine::Event<State> OnTrafficLightChange;
};

} // namespace lanebound
