// One row of the upgrade list: a power-up's icon, its title, the price of what the buy button
// buys and, for a single-use kind, the stock held; for an upgradeable kind the tier pips of the
// character shown on the character screen, and the full background once every tier is bought.
// While shown, the row follows every purchase.
#pragma once

#include "profile/AttributeType.h"
#include "profile/PropType.h"
#include "profile/PurchaseHandler.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class UpgradeScreen;

class UpgradeHelper : public engine::Component, private PurchaseHandler::Listener {
public:
    // An upgradeable power-up (flypack, magnet, double score, double coins): its tiers.
    void InitPermanent(PropType type, UpgradeScreen* panel);
    // A single-use stock item (helmet rides, score booster, head start): the stock held.
    void InitSingle(PropType type, UpgradeScreen* panel);
    // Buys one of the row's kind (single use) or the next tier (upgradeable).
    void OnBuyClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    PropType type() const { return _type; }
    bool permanent() const { return _attribute != AttributeType::NOTSET; }
    // The pips shown and how many of them are filled (the tier reached).
    int PipsShown() const;
    int PipsFilled() const;

    engine::UISprite* powerupIcon = nullptr;
    engine::UILabel* titleLabel = nullptr;
    engine::UILabel* priceLabel = nullptr;
    engine::UILabel* amountLabel = nullptr;
    engine::UIButton* buyButton = nullptr;
    // The tier pips are made under it, one per tier of the record.
    engine::GameObject* tierHelper = nullptr;
    engine::UISprite* coin = nullptr;
    engine::GameObject* _fullBG = nullptr;
    float pipSize = 26.0f;
    float pipSpacing = 40.0f;

private:
    void Refresh();
    void ShowTiers(int tier, int tiers);

    bool _hasInited = false;
    PropType _type = PropType::_notset;
    AttributeType _attribute = AttributeType::NOTSET;
    UpgradeScreen* _upgradeScreen = nullptr;
    std::vector<engine::UISprite*> _pips;
    engine::EventHandle _upgradeHandle = 0;
    engine::EventHandle _attributeHandle = 0;
    engine::EventHandle _clickHandle = 0;
};

} // namespace lanebound
