// Trigger relay: hands the enter, stay and exit contacts of its trigger volume to listeners.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace lanebound {

class OnTriggerObject : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { OnEnter.Invoke(other); }
    void OnTriggerStay(engine::Collider& other) override { OnStay.Invoke(other); }
    void OnTriggerExit(engine::Collider& other) override { OnExit.Invoke(other); }

    engine::Event<engine::Collider&> OnEnter;
    engine::Event<engine::Collider&> OnStay;
    engine::Event<engine::Collider&> OnExit;
};

} // namespace lanebound
