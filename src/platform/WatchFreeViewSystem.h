// Cool-downs of the free-video buttons: three slots, each available again 180 s after use. Each
// slot's next free time is kept in the stored settings ("GiftNextTimeStr",
// "CoinboxNextFreeTimeStr", "RestoreNextFreeTimeStr") as wall-clock seconds since the epoch.
#pragma once

#include <array>
#include <chrono>
#include <string>

namespace lanebound {

class WatchFreeViewSystem {
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr int COOL_DOWN_SECONDS = 180;
    static constexpr std::array<const char*, SLOT_COUNT> SLOT_KEYS{"GiftNextTimeStr", "CoinboxNextFreeTimeStr",
                                                                   "RestoreNextFreeTimeStr"};

    // The system, its slots read from the stored settings on first use.
    static WatchFreeViewSystem& Instance();

    // Reads every slot from the stored settings (at start; a missing slot is available at once).
    void Load();
    // Starts slot id's cool-down now and stores it; unknown ids are ignored.
    void SetFreeTime(int id);
    // True when slot id is available (a slot never used is available at once).
    bool IsCoolingDownOver(int id) const;
    // The rest of slot id's cool-down as "mm:ss".
    std::string GetCoolingDownTime(int id) const;

private:
    using Clock = std::chrono::system_clock;
    WatchFreeViewSystem();

    std::array<Clock::time_point, SLOT_COUNT> _nextFreeTime{};
};

} // namespace lanebound
