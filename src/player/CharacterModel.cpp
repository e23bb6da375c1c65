/*
 * Keeps the runner's worn model in step with the profile. Start dresses the runner once and then
 * subscribes to the redress event, so both paths run the same chain: profile choice, catalogue
 * lookup, revive ability, model name. The last link stores name and theme before raising the
 * change event.
 */
#include "player/CharacterModel.h"

#include "profile/CharacterScreenManager.h"
#include "profile/GameDataInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

CharacterModel* CharacterModel::Instance() {
    static engine::InstanceCache<CharacterModel> cache;
    return cache.Get();
}

void CharacterModel::Start() {
    HideAllPowerups();
    ChangeCharacterOfPlayByPlayerInfo();
    _redressHandle = CharacterScreenManager::OnRedressRunner.Subscribe([this] { ChangeCharacterOfPlayByPlayerInfo(); });
}

void CharacterModel::OnDestroy() { CharacterScreenManager::OnRedressRunner.Unsubscribe(&_redressHandle); }

void CharacterModel::ChangeCharacterOfPlayByPlayerInfo() {
    GameDataInfo& profile = GameDataInfo::Instance();
    Characters::CharacterType character = profile.currentCharacter();
    // With an empty catalogue order there is no fallback, and the locked character goes on to the
    // lookup.
    if (!profile.IsCharacterTypeUnlock(character) && !Characters::characterOrder.empty()) {
        character = Characters::characterOrder.front();
        profile.SetCurrentCharacter(character);
        profile.SetCurrentThemeIndex(0);
    }
    // The theme is read after the fallback, so a replaced character does not inherit the old one's
    // look.
    ChangeCharacterOfPlayById(character, profile.currentThemeIndex());
}

void CharacterModel::ChangeCharacterOfPlayById(Characters::CharacterType character, int theme) {
    const Characters::Model* model = Characters::Find(character);
    // A character without a catalogue entry leaves the present model and revives as they are.
    if (!model) return;
    const bool revives = model->ability == Characters::CharacterAbility::AutoRevive;
    // Set before the model change raises its event, so listeners already see the new revive count.
    SetAutoRevive(revives, revives ? model->reviveCount : 0);
    ChangeCharacterModel(model->modelName, theme);
}

void CharacterModel::ChangeCharacterModel(const std::string& name, int theme) {
    _modelName = name;
    _theme = theme;
    OnChangeCharacterModel.Invoke(_modelName, _theme);
}

void CharacterModel::HideAllPowerups() {
    for (engine::GameObject* mesh : {meshFlypack, meshSpringStick, meshCoinMagnet}) {
        if (mesh) mesh->SetActive(false);
    }
}

} // namespace lanebound
