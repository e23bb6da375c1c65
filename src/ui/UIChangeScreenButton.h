// A button that asks the screen controller for a screen or popup by name, so menu templates can
// wire their buttons in data: the change type says what happens, target names the screen or popup.
// A push, switch or queue with no target logs "<object> tried to send an empty Change Screen
// message" and is still sent (the controller then shows nothing new).
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace lanebound {

class UIChangeScreenButton : public engine::Component {
public:
    enum class ChangeType {
        PushScreen = 0,
        SwitchScreen = 1,
        ClosePopupSwitchScreen = 2,
        BackToPrevious = 3,
        QueuePopup = 4,
        ClosePopup = 5,
        PushPopup = 6,
        CloseAndPushPopup = 7,
    };

    // Subscribes to the UIButton on the same object.
    void Awake() override;
    void OnDestroy() override;
    // What a press does.
    void Send();

    ChangeType changeType = ChangeType::PushScreen;
    std::string target;

private:
    engine::EventHandle _handle = 0;
};

} // namespace lanebound
