// The menu badges' source of truth, as the profile reaches it: the profile says which kind of
// badge data changed, and the badge holders (menus) listen.
#pragma once

#include "engine/core/Event.h"

namespace lanebound {

class NotificationsObserver {
public:
    enum class NotificationType { AchiementFinished = 0, DialyLandingReward = 1, TopRunUp = 2, CharacterCanUnlock = 3, None = 4 };

    static NotificationsObserver& instance();

    // The data behind badges of `type` changed; nothing for None.
    void NotifyNotificationDataChanged(NotificationType type) {
        if (type != NotificationType::None) OnNotificationDataChanged.Invoke(type);
    }

    engine::Event<NotificationType> OnNotificationDataChanged;
};

} // namespace lanebound
