// An object that plays an idle clip while alive and reacts when its relay trigger, placed
// `interval` seconds ahead of the runner's arrival, is entered.
#pragma once

#include "track/BaseO.h"

#include <string>

namespace engine {
class Animation;
class Collider;
} // namespace engine

namespace lanebound {

class OnTriggerObject;

class TriggerO : public BaseO {
public:
    void Setup() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // The relay was entered. Nothing here; TriggerOAnimation plays its clip and sound.
    virtual void TriggerOnEnter(engine::Collider& collider);

    OnTriggerObject* onTrigger = nullptr;
    engine::Animation* anim = nullptr;
    std::string idleClip;
    float interval = 1.0f;
};

} // namespace lanebound
