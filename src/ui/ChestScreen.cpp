#include "ui/ChestScreen.h"

#include "platform/ZorvelSdk.h"
#include "profile/ChestScreenManager.h"
#include "profile/GameDataInfo.h"
#include "profile/PurchaseHandler.h"
#include "profile/Upgrades.h"
#include "ui/ChestPopup.h"
#include "ui/FindWidget.h"
#include "ui/RewardedVideo.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <cstdio>

namespace lanebound {

namespace {

// "hh:mm:ss" of a wait (zeros once it is over).
std::string Clock(std::chrono::seconds wait) {
    const long long s = std::max<long long>(0, wait.count());
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return text;
}

int SilverChestCoinPrice() {
    const Upgrade* record = Upgrades::Find(PropType::sliverChest);
    return record ? record->getPrice(0) : 0;
}

void SetText(engine::UILabel* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

} // namespace

void ChestScreen::Awake() {
    InitializeCoinbox(true, true);
    _copperButton = FindWidget<engine::UIButton>(*this, "Copper/Button");
    _copperButtonLabel = FindWidget<engine::UILabel>(*this, "Copper/Button/Label");
    _copperLabel = FindWidget<engine::UILabel>(*this, "Copper/State");
    _silverButton = FindWidget<engine::UIButton>(*this, "Silver/Button");
    _silverButtonLabel = FindWidget<engine::UILabel>(*this, "Silver/Button/Label");
    _silverLabel = FindWidget<engine::UILabel>(*this, "Silver/State");
    _silverStockLabel = FindWidget<engine::UILabel>(*this, "Silver/Stock");
    _slotButton = FindWidget<engine::UIButton>(*this, "Silver/Slot");
    _slotButtonLabel = FindWidget<engine::UILabel>(*this, "Silver/Slot/Label");
    _goldButton = FindWidget<engine::UIButton>(*this, "Gold/Button");
    _goldButtonLabel = FindWidget<engine::UILabel>(*this, "Gold/Button/Label");
    OnButtonClick(_copperButton, [this] { OnCopper(); });
    OnButtonClick(_silverButton, [this] { OnSilver(); });
    OnButtonClick(_goldButton, [] {
        if (ChestScreenManager::Instance().BuyGold()) ShowOpening();
    });
    OnButtonClick(_slotButton, [this] {
        ChestScreenManager::Instance().BuySilverSlot();
        Refresh();
    });
}

void ChestScreen::Show() {
    UIBaseScreen::Show();
    Refresh();
}

void ChestScreen::Update() {
    if (isActive()) Refresh();
}

ChestScreen::CopperState ChestScreen::copperState() const {
    const GameDataInfo& profile = GameDataInfo::Instance();
    const bool waiting = profile.CopperWaitingTime().count() > 0;
    if (profile.CanOpenCopperChestWithFreeView()) return waiting ? CopperState::ViewCountDown : CopperState::View;
    return waiting ? CopperState::CountDown : CopperState::OpenNow;
}

ChestScreen::SilverState ChestScreen::silverState() const {
    const GameDataInfo& profile = GameDataInfo::Instance();
    if (profile.GetUpgradeAmount(PropType::sliverChest) < 1) return SilverState::Buy;
    if (profile.SliverWaitingTime().count() > 0) return SilverState::OpenImmediately;
    if (profile.CanSliverOpenNow()) return SilverState::OpenNow;
    return SilverState::Open;
}

void ChestScreen::Refresh() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    switch (copperState()) {
    case CopperState::View:
        SetText(_copperLabel, std::to_string(3 - profile.CopperChestCountInday()) + " free by video today");
        SetText(_copperButtonLabel, "WATCH & OPEN");
        break;
    case CopperState::ViewCountDown:
    case CopperState::CountDown:
        SetText(_copperLabel, "Next chest in " + Clock(profile.CopperWaitingTime()));
        SetText(_copperButtonLabel, "WAIT");
        break;
    case CopperState::OpenNow:
        SetText(_copperLabel, "Ready to open");
        SetText(_copperButtonLabel, "OPEN");
        break;
    }
    if (_copperButton) {
        const CopperState state = copperState();
        _copperButton->interactable = state == CopperState::View || state == CopperState::OpenNow;
    }
    const int stock = profile.GetUpgradeAmount(PropType::sliverChest);
    SetText(_silverStockLabel, "Chests " + std::to_string(stock) + " / " + std::to_string(profile.SliverChestContainerCount() + 1));
    switch (silverState()) {
    case SilverState::Buy:
        SetText(_silverLabel, "No chest to open");
        SetText(_silverButtonLabel, "BUY " + std::to_string(SilverChestCoinPrice()));
        break;
    case SilverState::Open:
        SetText(_silverLabel, "Unlocks in " + Clock(std::chrono::seconds(static_cast<long long>(
                                                Chest::HasData() ? Chest::Data(Chest::Type::Sliver).hours * 3600.0f : 0.0f))));
        SetText(_silverButtonLabel, "UNLOCK");
        break;
    case SilverState::OpenImmediately:
        SetText(_silverLabel, "Unlocking " + Clock(profile.SliverWaitingTime()));
        SetText(_silverButtonLabel, "OPEN " + std::to_string(ChestScreenManager::Instance().SilverOpenNowPrice()) + " GEMS");
        break;
    case SilverState::OpenNow:
        SetText(_silverLabel, "Unlocked");
        SetText(_silverButtonLabel, "OPEN");
        break;
    }
    if (_slotButton) _slotButton->gameObject().SetActive(profile.SliverChestContainerCount() < ChestScreenManager::MAX_SLOTS);
    SetText(_slotButtonLabel, "+1 SLOT " + std::to_string(ChestScreenManager::SLOT_PRICE) + " GEMS");
    SetText(_goldButtonLabel, "BUY " + std::to_string(Chest::HasData() ? Chest::Data(Chest::Type::Gold).GetTotalPrice() : 0) + " GEMS");
}

void ChestScreen::OnCopper() {
    ChestScreenManager& chests = ChestScreenManager::Instance();
    switch (copperState()) {
    case CopperState::View: RequestRewardedVideo(ZorvelSdk::REWARD_CHEST_SPEED_UP); break;
    case CopperState::OpenNow:
        if (chests.OpenCopper(false)) ShowOpening();
        break;
    default: break;
    }
    Refresh();
}

void ChestScreen::OpenCopperAfterVideo() {
    if (ChestScreenManager::Instance().OpenCopper(true)) ShowOpening();
}

void ChestScreen::OnSilver() {
    ChestScreenManager& chests = ChestScreenManager::Instance();
    switch (silverState()) {
    case SilverState::Buy: {
        if (_purchaseInProgress) return;
        _purchaseInProgress = true;
        struct Bought : PurchaseHandler::Listener {
            bool ok = false;
            void PurchaseSuccess() override { ok = true; }
        } bought;
        PurchaseHandler::Instance().PurchaseUpgrade(PropType::sliverChest, &bought);
        _purchaseInProgress = false;
        // A bought chest starts unlocking at once.
        if (bought.ok) chests.StartSilverUnlock();
        break;
    }
    case SilverState::Open: chests.StartSilverUnlock(); break;
    case SilverState::OpenImmediately:
        if (chests.OpenSilverImmediately()) ShowOpening();
        break;
    case SilverState::OpenNow:
        if (chests.OpenSilver()) ShowOpening();
        break;
    }
    Refresh();
}

void ChestScreen::ShowOpening() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup(ChestPopup::SCREEN_NAME);
}

} // namespace lanebound
