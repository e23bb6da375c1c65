// The character and theme the character screen shows, and choosing them for play.
#pragma once

#include "profile/AttributeType.h"
#include "profile/Characters.h"

#include "engine/core/Event.h"

#include <optional>

namespace lanebound {

class CharacterScreenManager {
public:
    static CharacterScreenManager& Instance();

    // The shown character, the profile's current one while none was shown.
    Characters::CharacterType CurrentShowCharacterType() const;
    // The shown theme, the profile's current theme index while none was shown.
    int CurrentShowCharacterThemeId() const;
    void SetCurrentShowCharacterType(Characters::CharacterType type) { _showType = type; }
    void SetCurrentShowCharacterThemeId(int themeId);
    // Forgets what was shown (the screen follows the profile again).
    void Reset();

    // Stores the shown character and theme into the profile and re-dresses the runner.
    void SelectCharacterForPlay();
    // Shows, selects for play and raises OnSelect.
    void SelectCharacter(Characters::CharacterType type, int themeId);
    // A purchase went through: shows, selects for play, celebrates when asked, raises OnUnlock
    // and saves the profile if dirty.
    void CharacterPurchaseSuccessful(Characters::CharacterType type, int themeId, bool celebrate);

    // The shown character's tier of the attribute; raising it by `amount`.
    int GetTiersOfCurrentShowCharacter(AttributeType attribute) const;
    void IncreaseCurrentShowCharacterAttributeTier(AttributeType attribute, int amount);

    engine::Event<Characters::CharacterType, int> OnSelect, OnUnlock;
    engine::Event<int> OnThemeClick;
    // The runner should wear the profile's current character (the game listens while a run scene is loaded).
    inline static engine::Event<> OnRedressRunner;

private:
    std::optional<Characters::CharacterType> _showType;
    std::optional<int> _showThemeId;
};

} // namespace lanebound
