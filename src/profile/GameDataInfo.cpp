#include "profile/GameDataInfo.h"

#include <algorithm>
#include <memory>

namespace lanebound {

namespace {
std::unique_ptr<GameDataInfo>& Slot() {
    static std::unique_ptr<GameDataInfo> profile;
    return profile;
}
} // namespace

GameDataInfo& GameDataInfo::Instance() {
    if (!Slot()) Slot() = std::make_unique<GameDataInfo>();
    return *Slot();
}

void GameDataInfo::ReplaceWithFresh() { Slot() = std::make_unique<GameDataInfo>(); }

void GameDataInfo::AddCoins(int amount) { _coins = std::max(0, _coins + amount); }

void GameDataInfo::AddKeys(int amount) { _keys = std::max(0, _keys + amount); }

void GameDataInfo::CollectCharacterPrice(Characters::CharacterType character, int amount) {
    _collectedTokens[character] += amount;
}

int GameDataInfo::CollectedCharacterTokens(Characters::CharacterType character) const {
    auto it = _collectedTokens.find(character);
    return it == _collectedTokens.end() ? 0 : it->second;
}

} // namespace lanebound
