/*
 * Fills one row of the upgrade list and hands its buy click to PurchaseHandler. The Init call used
 * decides the kind of row: InitPermanent stores an attribute, InitSingle stores NOTSET, and
 * permanent() reads that to steer Refresh, OnEnable and OnBuyClick. Until an Init call has run,
 * refreshes and clicks do nothing. The click changes no widget itself; the purchase events, heard
 * between OnEnable and OnDisable, lead to Refresh.
 */
#include "ui/UpgradeHelper.h"

#include "profile/CharacterScreenManager.h"
#include "profile/GameDataInfo.h"
#include "profile/Upgrades.h"

#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace lanebound {

namespace {
constexpr engine::Color PIP_FILLED = engine::Color::FromBytes(255, 210, 63);
constexpr engine::Color PIP_EMPTY = engine::Color::FromBytes(74, 82, 98);

std::string UpperCase(std::string text) {
    // The cast matters: toupper is undefined for negative values other than EOF, and bytes above
    // 127 are negative where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void SetShown(engine::Component* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}
} // namespace

void UpgradeHelper::Awake() {
    if (buyButton) _clickHandle = buyButton->OnClick.Subscribe([this](engine::UIButton&) { OnBuyClick(); });
}

// While shown the row hears every purchase: a stock or a tier may have changed.
void UpgradeHelper::OnEnable() {
    PurchaseHandler& purchases = PurchaseHandler::Instance();
    // A nonzero handle means the row is already listening, so a repeated enable does not add a
    // second subscription.
    if (!_upgradeHandle) _upgradeHandle = purchases.OnUpgradePurchase.Subscribe([this](PropType) { Refresh(); });
    if (!_attributeHandle) _attributeHandle = purchases.OnAttributePurchase.Subscribe([this](AttributeType) { Refresh(); });
    // A stock may have been used meanwhile (a head start in a run): shown again, the row starts over.
    if (!_hasInited) return;
    if (permanent()) InitPermanent(_type, _upgradeScreen);
    else InitSingle(_type, _upgradeScreen);
}

void UpgradeHelper::OnDisable() {
    PurchaseHandler& purchases = PurchaseHandler::Instance();
    purchases.OnUpgradePurchase.Unsubscribe(&_upgradeHandle);
    purchases.OnAttributePurchase.Unsubscribe(&_attributeHandle);
}

void UpgradeHelper::InitPermanent(PropType type, UpgradeScreen* panel) {
    _type = type;
    // permanent() rests on this value alone, so the type given here must convert to something
    // other than NOTSET.
    _attribute = ConvertPropTypeToAttributeType(type);
    _upgradeScreen = panel;
    _hasInited = true;
    const Upgrade* record = Upgrades::Find(type);
    if (powerupIcon) powerupIcon->spriteName = record ? record->iconName : "";
    if (titleLabel) titleLabel->text = record ? UpperCase(record->name) : "";
    SetShown(amountLabel, false);
    Refresh();
}

void UpgradeHelper::InitSingle(PropType type, UpgradeScreen* panel) {
    _type = type;
    _attribute = AttributeType::NOTSET;
    _upgradeScreen = panel;
    _hasInited = true;
    const Upgrade* record = Upgrades::Find(type);
    if (powerupIcon) powerupIcon->spriteName = record ? record->iconName : "";
    if (titleLabel) titleLabel->text = record ? UpperCase(record->name) : "";
    // A stock item has no tier to price by, so its price is read at index 0, once; Refresh later
    // rewrites only the stock.
    if (priceLabel) priceLabel->text = std::to_string(record ? record->getPrice(0) : 0);
    if (amountLabel) amountLabel->text = "You have: " + std::to_string(GameDataInfo::Instance().GetUpgradeAmount(type));
    SetShown(amountLabel, true);
    if (tierHelper) tierHelper->SetActive(false);
    if (_fullBG) _fullBG->SetActive(false);
}

// Stock rows show the new stock; tier rows the tier of the character shown and the next price,
// or the full background without a buy button at the last tier.
void UpgradeHelper::Refresh() {
    if (!_hasInited) return;
    const Upgrade* record = Upgrades::Find(_type);
    if (!permanent()) {
        if (amountLabel) amountLabel->text = "You Have: " + std::to_string(GameDataInfo::Instance().GetUpgradeAmount(_type));
        return;
    }
    // Without a record there are 0 tiers, so any tier from 0 up counts as full and the price line
    // below never reads the null record. With 6 tiers and tier 2, two pips are filled and the
    // price is getPrice(2); at tier 6 the buy button goes.
    const int tiers = record ? record->numberOfTiers : 0;
    const int tier = CharacterScreenManager::Instance().GetTiersOfCurrentShowCharacter(_attribute);
    ShowTiers(tier, tiers);
    const bool full = tier >= tiers;
    SetShown(buyButton, !full);
    if (_fullBG) _fullBG->SetActive(full);
    if (!full && priceLabel) priceLabel->text = std::to_string(record->getPrice(tier));
}

void UpgradeHelper::ShowTiers(int tier, int tiers) {
    if (!tierHelper) return;
    tierHelper->SetActive(true);
    engine::World& w = world();
    // Pips are only ever added, then reused. If the row goes from 6 tiers to 4, pips 4 and 5 stay
    // in the list and the loop below hides them.
    while (static_cast<int>(_pips.size()) < tiers) {
        engine::GameObject& pip = w.CreateGameObject("Pip" + std::to_string(_pips.size()), &tierHelper->transform());
        auto& sprite = pip.AddComponent<engine::UISprite>();
        sprite.spriteName = "dot";
        sprite.width = sprite.height = pipSize;
        sprite.depth = 3;
        _pips.push_back(&sprite);
    }
    for (std::size_t i = 0; i < _pips.size(); ++i) {
        engine::UISprite* pip = _pips[i];
        const bool shown = static_cast<int>(i) < tiers;
        pip->gameObject().SetActive(shown);
        // With the default spacing of 40, pip 3 sits at x = 120; pips 26 wide leave a gap of 14
        // between them.
        pip->transform().SetLocalPosition({pipSpacing * static_cast<float>(i), 0.0f, 0.0f});
        pip->color = static_cast<int>(i) < tier ? PIP_FILLED : PIP_EMPTY;
    }
}

int UpgradeHelper::PipsShown() const {
    // InitSingle hides the parent but leaves each pip's own active flag set, so the parent has to
    // be checked before the flags are counted.
    if (!tierHelper || !tierHelper->ActiveSelf()) return 0;
    return static_cast<int>(std::count_if(_pips.begin(), _pips.end(), [](const engine::UISprite* p) { return p->gameObject().ActiveSelf(); }));
}

int UpgradeHelper::PipsFilled() const {
    const int shown = PipsShown();
    // ShowTiers always shows pips from the front of the list, so the first `shown` entries are
    // exactly the visible ones, and a hidden pip's colour is not counted.
    return static_cast<int>(std::count_if(_pips.begin(), _pips.begin() + shown,
                                          [](const engine::UISprite* p) { return p->color == PIP_FILLED; }));
}

void UpgradeHelper::OnBuyClick() {
    if (!_hasInited) return;
    PurchaseHandler& purchases = PurchaseHandler::Instance();
    if (permanent()) {
        // The row passes itself as the listener; as that base is private, the conversion works
        // only inside this class.
        purchases.PurchaseAttribute(_attribute, this);
    } else if (_type == PropType::helmet) {
        purchases.PurchaseHelmet(1, this);
    } else {
        purchases.PurchaseUpgrade(_type, this);
    }
}

} // namespace lanebound
