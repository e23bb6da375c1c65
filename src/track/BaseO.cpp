#include "track/BaseO.h"

#include "track/TrackObject.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

void BaseO::Setup() {
    if (_trackObject) return;
    _trackObject = gameObject().GetComponent<TrackObject>();
    if (!_trackObject) _trackObject = &gameObject().AddComponent<TrackObject>();
    _activateHandle = _trackObject->OnActivate.Subscribe([this] { OnActivate(); });
    _deactivateHandle = _trackObject->OnDeactivate.Subscribe([this] { OnDeactivate(); });
}

void BaseO::OnDestroy() {
    // The track object lives on the same object, so it is destroyed in the same frame as we are.
    if (_trackObject && !_trackObject->IsDestroyed()) {
        _trackObject->OnActivate.Unsubscribe(&_activateHandle);
        _trackObject->OnDeactivate.Unsubscribe(&_deactivateHandle);
    }
    _trackObject = nullptr;
}

} // namespace lanebound
