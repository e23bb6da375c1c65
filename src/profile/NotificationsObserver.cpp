// The single badge observer: flags recomputed from the profile when read after a change.
#include "profile/NotificationsObserver.h"

#include "profile/GameDataInfo.h"

namespace lanebound {

NotificationsObserver& NotificationsObserver::instance() {
    static NotificationsObserver observer;
    return observer;
}

bool NotificationsObserver::Compute(NotificationType type) {
    GameDataInfo& profile = GameDataInfo::Instance();
    switch (type) {
    case NotificationType::AchiementFinished: return profile.hasAchievementFinishedButNotAward();
    // Paid out on an earlier day counts as waiting: the flag is cleared only by the next check.
    case NotificationType::DialyLandingReward: return !(profile.DailyLandingPayedOut() && profile.IsDayOfLastDailyLandingClaim());
    case NotificationType::TopRunUp: return profile.TopRunHasUp();
    case NotificationType::CharacterCanUnlock: return profile.CanUnlockCharacterOrCTheme();
    case NotificationType::None: break;
    }
    return false;
}

void NotificationsObserver::InitNotificationData() {
    _stale.fill(true);
    ++_generation;
}

void NotificationsObserver::NotifyNotificationDataChanged(NotificationType type) {
    if (type == NotificationType::None) return;
    _stale[static_cast<std::size_t>(type)] = true;
    ++_generation;
    OnNotificationDataChanged.Invoke(type);
}

bool NotificationsObserver::Flag(NotificationType type) {
    if (type == NotificationType::None) return false;
    const auto i = static_cast<std::size_t>(type);
    if (_stale[i]) {
        _flags[i] = Compute(type);
        _stale[i] = false;
    }
    return _flags[i];
}

bool NotificationsObserver::IsLit(int mask) {
    for (int i = 0; i < NUMBER_OF_TYPES; ++i) {
        if ((mask & (1 << i)) != 0 && Flag(static_cast<NotificationType>(i))) return true;
    }
    return false;
}

} // namespace lanebound
