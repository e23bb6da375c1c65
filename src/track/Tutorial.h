// A trigger on the tutorial piece: when the runner leaves it, shows its hint, sets whether the
// helmet may be used, and at the last one marks the tutorial done. Fires once per laying.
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
