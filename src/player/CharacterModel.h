// The instantiated runner model: which character and look it wears, and the character's
// automatic-revive ability (characters whose ability is an automatic revive get a number of
// revives per run). The look itself is drawn by whoever listens to OnChangeCharacterModel.
#pragma once

#include "profile/Characters.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
}

namespace lanebound {

class CharacterModel : public engine::Component {
public:
    // The scene's current runner model, found on first use and cached (may be missing).
    static CharacterModel* Instance();

    // Wears the profile's current character (and follows later choices made on the menus).
    void Start() override;
    void OnDestroy() override;

    // The character has the ability and revives left this run.
    bool CanAutoRevive() const { return autoRevive && ReviveCount > 0; }
    // Every run starts with the character's full count.
    void ResetAutoReviveCount() { ReviveCount = _reviveCount; }
    // Gives the model its character's ability and revive count.
    void SetAutoRevive(bool ability, int count) {
        autoRevive = ability;
        _reviveCount = ReviveCount = count;
    }

    // The profile's current character and theme; a character the player does not own falls back
    // to the first of the catalogue with its default look, in the profile too.
    void ChangeCharacterOfPlayByPlayerInfo();
    // Wears that character and theme, with its ability.
    void ChangeCharacterOfPlayById(Characters::CharacterType character, int theme);
    // Wears the model of that name with look `theme` (0 the default look).
    void ChangeCharacterModel(const std::string& name, int theme);

    // The power-up meshes off (flypack, spring stick, coin magnet).
    void HideAllPowerups();

    const std::string& ModelName() const { return _modelName; }
    int Theme() const { return _theme; }

    bool autoRevive = false;
    int ReviveCount = 0;
    // Power-up meshes worn on the model, off unless their power-up runs.
    engine::GameObject* meshFlypack = nullptr;
    engine::GameObject* meshSpringStick = nullptr;
    engine::GameObject* meshCoinMagnet = nullptr;

    // Raised with the model name and theme whenever the worn look changes.
    engine::Event<const std::string&, int> OnChangeCharacterModel;

private:
    int _reviveCount = 0;
    std::string _modelName;
    int _theme = 0;
    engine::EventHandle _redressHandle = 0;
};

} // namespace lanebound
