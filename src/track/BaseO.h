// Base of the behaviours driven by the track-object notifications: set-up subscribes OnActivate
// and OnDeactivate to the TrackObject of the same object (adding one when there is none).
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace lanebound {

class TrackObject;

class BaseO : public engine::Component {
public:
    void Awake() final { Setup(); }
    void OnDestroy() override;

    // Set-up, run once when the component is created. Subclasses call BaseO::Setup() in theirs.
    virtual void Setup();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    TrackObject* trackObject() const { return _trackObject; }

private:
    TrackObject* _trackObject = nullptr;
    engine::EventHandle _activateHandle = 0;
    engine::EventHandle _deactivateHandle = 0;
};

} // namespace lanebound
