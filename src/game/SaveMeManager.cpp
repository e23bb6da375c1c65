/*
 * Keeps the revive price doubling: a price below 1 becomes 1, since 0 doubled would stay 0.
 */
#include "game/SaveMeManager.h"

#include "profile/GameDataInfo.h"

namespace lanebound {

void SaveMeManager::IncrementNumberOfUsedKeys() {
    _numberOfUsedKeysInCurrentRun = _numberOfUsedKeysInCurrentRun < 1 ? 1 : _numberOfUsedKeysInCurrentRun * 2;
}

bool SaveMeManager::IsSaveMePopupEnabled() { return GameDataInfo::Instance().isSaveMePopupEnabled(); }

} // namespace lanebound
