/*
 * Shows the profile's coin and key balances and keeps them current while enabled. OnEnable
 * subscribes to both change events and redraws at once, which picks up changes made while
 * disabled; OnDisable must undo both subscriptions, as their callbacks hold this object.
 */
#include "ui/CoinboxSizer.h"

#include "profile/GameDataInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace lanebound {

void CoinboxSizer::Init(bool coinsEnabled, bool keysEnabled) {
    if (coinPart) coinPart->gameObject().SetActive(coinsEnabled);
    if (keyPart) keyPart->gameObject().SetActive(keysEnabled);
    // With both parts and a spacing of 300 the coins sit at -150 and the keys at 150; a single
    // part sits at 0.
    const float half = coinsEnabled && keysEnabled ? spacing * 0.5f : 0.0f;
    if (coinPart) coinPart->SetLocalPosition({-half, coinPart->LocalPosition().y, 0.0f});
    if (keyPart) keyPart->SetLocalPosition({half, keyPart->LocalPosition().y, 0.0f});
    Refresh();
}

void CoinboxSizer::Refresh() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    if (coinLabel) coinLabel->text = std::to_string(profile.amountOfCoins());
    if (keyLabel) keyLabel->text = std::to_string(profile.amountOfKeys());
}

void CoinboxSizer::OnEnable() {
    GameDataInfo& profile = GameDataInfo::Instance();
    _coinsHandle = profile.onCoinsChanged.Subscribe([this] { Refresh(); });
    _keysHandle = profile.onKeysChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void CoinboxSizer::OnDisable() {
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.onCoinsChanged.Unsubscribe(&_coinsHandle);
    profile.onKeysChanged.Unsubscribe(&_keysHandle);
}

} // namespace lanebound
