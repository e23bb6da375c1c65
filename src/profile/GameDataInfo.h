// The player's profile as the game controller changes it so far: coins, keys, collected
// character tokens, unlocked helmets and the adverts watched towards a character. Held in memory;
// the save file builds on this.
#pragma once

#include "profile/Characters.h"
#include "profile/Helmets.h"

#include <map>
#include <set>

namespace lanebound {

class GameDataInfo {
public:
    // The profile, created fresh on first use.
    static GameDataInfo& Instance();
    // Replaces the profile with a fresh one (a profile that cannot be loaded; tests).
    static void ReplaceWithFresh();

    // Currencies never go below 0.
    void AddCoins(int amount);
    void AddKeys(int amount);
    int coins() const { return _coins; }
    int keys() const { return _keys; }

    // Adds to the character's collected tokens.
    void CollectCharacterPrice(Characters::CharacterType character, int amount);
    int CollectedCharacterTokens(Characters::CharacterType character) const;
    // Records the helmet type as unlocked.
    void UnlockHelmet(Helmets::HelmType type) { _unlockedHelmets.insert(type); }
    bool IsHelmetUnlocked(Helmets::HelmType type) const { return _unlockedHelmets.count(type) > 0; }

    int WatchvideoForCharacter = 0;

private:
    int _coins = 0;
    int _keys = 0;
    std::map<Characters::CharacterType, int> _collectedTokens;
    std::set<Helmets::HelmType> _unlockedHelmets;
};

} // namespace lanebound
