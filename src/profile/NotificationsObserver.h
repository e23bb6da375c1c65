// The menu badges: four flags that say something is waiting (an achievement to collect, the daily
// reward to claim, a better top-run rank, a character or look the player can afford). The profile
// says which kind of badge data changed; a flag is recomputed from the profile when it is next
// read, so a change reported in the middle of a profile or mission update reads nothing half-made,
// and the badge dots (ui Notification) redraw when the generation moves.
#pragma once

#include "engine/core/Event.h"

#include <array>
#include <cstdint>

namespace lanebound {

class NotificationsObserver {
public:
    enum class NotificationType { AchiementFinished = 0, DialyLandingReward = 1, TopRunUp = 2, CharacterCanUnlock = 3, None = 4 };
    static constexpr int NUMBER_OF_TYPES = 4;

    static NotificationsObserver& instance();

    // All four flags are recomputed from the profile (start-up, the main menu shown).
    void InitNotificationData();
    // The data behind badges of `type` changed; nothing for None.
    void NotifyNotificationDataChanged(NotificationType type);

    bool Flag(NotificationType type);
    // Whether a dot with this mask (bit i = type i; bits 0-3 are read) is lit.
    bool IsLit(int mask);
    // Moves on every change; a holder redraws when it differs from the one it drew.
    std::uint64_t Generation() const { return _generation; }

    // Raised on every reported change.
    engine::Event<NotificationType> OnNotificationDataChanged;

private:
    static bool Compute(NotificationType type);

    std::array<bool, NUMBER_OF_TYPES> _flags{};
    std::array<bool, NUMBER_OF_TYPES> _stale{true, true, true, true};
    std::uint64_t _generation = 1;
};

} // namespace lanebound
