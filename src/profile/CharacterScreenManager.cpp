/*
 * Holds the character and theme being shown, apart from the ones the profile has in use. Each is
 * optional and falls back to the profile's value while unset. Choosing for play copies both into
 * the profile and then raises OnRedressRunner; selecting and purchasing first set the shown pair,
 * then go through that same step before raising their own events.
 */
#include "profile/CharacterScreenManager.h"

#include "profile/GameDataInfo.h"
#include "profile/PurchaseHandler.h"

namespace lanebound {

CharacterScreenManager& CharacterScreenManager::Instance() {
    static CharacterScreenManager manager;
    return manager;
}

Characters::CharacterType CharacterScreenManager::CurrentShowCharacterType() const {
    return _showType.value_or(GameDataInfo::Instance().currentCharacter());
}

int CharacterScreenManager::CurrentShowCharacterThemeId() const {
    return _showThemeId.value_or(GameDataInfo::Instance().currentThemeIndex());
}

void CharacterScreenManager::SetCurrentShowCharacterThemeId(int themeId) {
    // Only this setter raises OnThemeClick; SelectCharacter and CharacterPurchaseSuccessful write
    // the field directly and do not.
    _showThemeId = themeId;
    OnThemeClick.Invoke(themeId);
}

void CharacterScreenManager::Reset() {
    _showType.reset();
    _showThemeId.reset();
}

void CharacterScreenManager::SelectCharacterForPlay() {
    GameDataInfo& profile = GameDataInfo::Instance();
    // Both values are resolved before the profile is written, so an unset theme falls back to the
    // index as it stood before SetCurrentCharacter.
    const Characters::CharacterType type = CurrentShowCharacterType();
    const int theme = CurrentShowCharacterThemeId();
    profile.SetCurrentCharacter(type);
    profile.SetCurrentThemeIndex(theme);
    OnRedressRunner.Invoke();
}

void CharacterScreenManager::SelectCharacter(Characters::CharacterType type, int themeId) {
    _showType = type;
    _showThemeId = themeId;
    SelectCharacterForPlay();
    OnSelect.Invoke(type, themeId);
}

void CharacterScreenManager::CharacterPurchaseSuccessful(Characters::CharacterType type, int themeId, bool celebrate) {
    _showType = type;
    _showThemeId = themeId;
    SelectCharacterForPlay();
    if (celebrate) PurchaseHandler::CelebrateCharacter(type, themeId);
    OnUnlock.Invoke(type, themeId);
    // Saving last lets it take in changes made by the celebration and by OnUnlock listeners.
    GameDataInfo::Instance().SaveIfDirty();
}

int CharacterScreenManager::GetTiersOfCurrentShowCharacter(AttributeType attribute) const {
    return GameDataInfo::Instance().GetTiersOfCurrentCharacter(CurrentShowCharacterType(), attribute);
}

void CharacterScreenManager::IncreaseCurrentShowCharacterAttributeTier(AttributeType attribute, int amount) {
    GameDataInfo::Instance().IncreaseCurrentCharacterAttributeTier(CurrentShowCharacterType(), attribute, amount);
}

} // namespace lanebound
