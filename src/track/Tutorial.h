// A trigger on the tutorial piece: when the runner leaves it, shows its hint, sets whether the
// helmet may be used, and at the last one marks the tutorial done. Fires once per laying, and
// again after the runner is carried back before it. From the second return in a row to the same
// check point the run holds at the hint until the player swipes or taps.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
}

namespace lanebound {

class Track;

class Tutorial : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnTriggerExit(engine::Collider& other) override;
    // Fires again at the next pass.
    void Rearm();

    static constexpr int HOLD_AFTER_RETURNS = 2;

    bool displayText = false;
    std::string text;
    bool displayMesh = false;
    float meshDir = 0.0f;
    float time = 1.0f;
    bool allowHelmet = false;
    bool endTutorial = false;
    // The hint arrow (the child "Arrow" of the main camera); may be missing.
    engine::GameObject* arrow = nullptr;
    Track* track = nullptr;

private:
    engine::Routine ShowArrow();
    bool hasInited = false;
};

} // namespace lanebound
