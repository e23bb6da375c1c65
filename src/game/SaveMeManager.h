// The save-me price within one run: 1 key, doubled by every manual revive (1, 2, 4, then 8,
// which is never offered). Reset by every run start and every declined offer.
#pragma once

namespace lanebound {

class SaveMeManager {
public:
    // From this price on the dying sequence makes no offer.
    static constexpr int NO_OFFER_PRICE = 5;

    // Keys the next manual revive costs.
    static int GetNumberOfKeysToSaveMe() { return _numberOfUsedKeysInCurrentRun; }
    // A manual revive succeeded (keys or video): the next one costs twice as much.
    static void IncrementNumberOfUsedKeys();
    // A new run or a declined offer: back to 1 key.
    static void ResetSaveMeForNewRun() { _numberOfUsedKeysInCurrentRun = 1; }
    // The profile allows the offer (new players see it only after their first runs).
    static bool IsSaveMePopupEnabled();

private:
    inline static int _numberOfUsedKeysInCurrentRun = 1;
};

} // namespace lanebound
