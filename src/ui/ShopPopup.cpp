#include "ui/ShopPopup.h"

#include "profile/GameDataInfo.h"
#include "profile/Upgrades.h"
#include "ui/FindWidget.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace lanebound {

namespace {
std::string Row(int i) { return "Box/Rows/Row" + std::to_string(i); }
} // namespace

void ShopPopup::Awake() {
    InitializeCoinbox(true, true);
    for (int i = 0; i < 3; ++i) {
        _buy[static_cast<std::size_t>(i)] = FindWidget<engine::UIButton>(*this, Row(i) + "/Buy");
        OnButtonClick(_buy[static_cast<std::size_t>(i)], [this, i] { OnBuyClick(i); });
    }
    _close = FindWidget<engine::UIButton>(*this, "Box/Close");
    OnButtonClick(_close, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SCREEN_NAME);
    });
}

void ShopPopup::Show() {
    UIBaseScreen::Show();
    Refresh();
}

void ShopPopup::OnBuyClick(int row) {
    const PropType type = powerupSingleUse[static_cast<std::size_t>(row)];
    if (type == PropType::helmet) {
        PurchaseHandler::Instance().PurchaseHelmet(1, nullptr);
    } else {
        PurchaseHandler::Instance().PurchaseUpgrade(type, nullptr);
    }
    Refresh();
}

void ShopPopup::Refresh() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    for (int i = 0; i < 3; ++i) {
        const PropType type = powerupSingleUse[static_cast<std::size_t>(i)];
        const Upgrade* record = Upgrades::Find(type);
        if (auto* name = FindWidget<engine::UILabel>(*this, Row(i) + "/Name")) name->text = record ? record->name : "";
        if (auto* stock = FindWidget<engine::UILabel>(*this, Row(i) + "/Stock")) stock->text = "x" + std::to_string(profile.GetUpgradeAmount(type));
        if (auto* price = FindWidget<engine::UILabel>(*this, Row(i) + "/Buy/Label")) {
            price->text = std::to_string(record ? record->getPrice(0) : 0);
        }
    }
}

} // namespace lanebound
