/*
 * Turns the profile's chest stock and waiting times into the labels, buttons and timers of three
 * chests, and passes presses on to ChestScreenManager. No chest state is stored here: copperState
 * and silverState work it out afresh, both when Refresh draws and when a press is handled, so a
 * button's text and its action follow the same rules. Awake has to run first, because it looks up
 * the widgets that Refresh fills. An opening popup is pushed only after the manager or the
 * finished video path reports that the chest was opened.
 */
#include "ui/ChestScreen.h"

#include "platform/ZorvelSdk.h"
#include "profile/ChestScreenManager.h"
#include "profile/GameDataInfo.h"
#include "profile/PurchaseHandler.h"
#include "profile/Upgrades.h"
#include "ui/ChestList.h"
#include "ui/ChestPopup.h"
#include "ui/CountDownTime.h"
#include "ui/FindWidget.h"
#include "ui/RewardedVideo.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"


namespace lanebound {

namespace {

// Price at index 0 of the upgrade record; with no record it is 0 and the button reads "BUY 0".
int SilverChestCoinPrice() {
    const Upgrade* record = Upgrades::Find(PropType::sliverChest);
    return record ? record->getPrice(0) : 0;
}

// Refresh runs every frame while the screen is active, so the label is written only when its text
// differs. A null label is skipped.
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
    _list = FindWidget<ChestList>(*this, "Silver/ChestList");
    _copperCountDown = FindWidget<CountDownTime>(*this, "Copper/CountDown");
    _silverCountDown = FindWidget<CountDownTime>(*this, "Silver/CountDown");
    // At the end of the unlock the opener offers to open the chest at once.
    if (_silverCountDown) _silverCountDown->onRefreshWhenTimeEnd.Subscribe([this] { Refresh(); });
    _goldButton = FindWidget<engine::UIButton>(*this, "Gold/Button");
    _goldButtonLabel = FindWidget<engine::UILabel>(*this, "Gold/Button/Label");
    OnButtonClick(_copperButton, [this] { OnCopper(); });
    OnButtonClick(_silverButton, [this] { OnSilver(); });
    // Gold has no wait and no stock on this screen, so the press goes straight to the manager and
    // needs no state check.
    OnButtonClick(_goldButton, [] {
        if (ChestScreenManager::Instance().BuyGold()) ShowOpening();
    });
}

void ChestScreen::Show() {
    UIBaseScreen::Show();
    if (_list) _list->Redraw();
    Refresh();
}

engine::UIButton* ChestScreen::SlotButton() const { return _list ? _list->BuyButton() : nullptr; }

// Polling catches a wait running out, which changes the state without any press.
void ChestScreen::Update() {
    if (isActive()) Refresh();
}

// Two independent facts give four states: whether a free video opening is left, and whether the
// wait is still running. With 40 s to wait and a video left the result is ViewCountDown; once the
// wait reaches 0 it becomes View. Without a video left the same wait goes from CountDown to
// OpenNow.
ChestScreen::CopperState ChestScreen::copperState() const {
    const GameDataInfo& profile = GameDataInfo::Instance();
    const bool waiting = profile.CopperWaitingTime().count() > 0;
    if (profile.CanOpenCopperChestWithFreeView()) return waiting ? CopperState::ViewCountDown : CopperState::View;
    return waiting ? CopperState::CountDown : CopperState::OpenNow;
}

// The order of the tests matters. Stock comes first, so with no chest the answer is Buy whatever
// the timer says. A running wait comes next, and only then is the unlocked check asked; a chest
// that is neither waiting nor unlocked has not been started, which is Open.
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
        SetText(_copperLabel, "");
        SetText(_copperButtonLabel, "WAIT");
        break;
    case CopperState::OpenNow:
        SetText(_copperLabel, "Ready to open");
        SetText(_copperButtonLabel, "OPEN");
        break;
    }
    const CopperState copper = copperState();
    if (_copperButton) _copperButton->interactable = copper == CopperState::View || copper == CopperState::OpenNow;
    if (_copperCountDown) {
        // Safe to repeat each frame: StartCount returns at once while the timer is counting, and
        // EndCount does when it is not.
        if (copper == CopperState::ViewCountDown || copper == CopperState::CountDown) _copperCountDown->StartCount(CountDownTime::COPPER);
        else _copperCountDown->EndCount();
    }
    const int stock = profile.GetUpgradeAmount(PropType::sliverChest);
    SetText(_silverStockLabel, "Chests " + std::to_string(stock) + " / " + std::to_string(profile.SliverChestContainerCount() + 1));
    switch (silverState()) {
    case SilverState::Buy:
        SetText(_silverLabel, "No chest to open");
        SetText(_silverButtonLabel, "BUY " + std::to_string(SilverChestCoinPrice()));
        break;
    case SilverState::Open:
        // This is the full unlock time, not a remaining one, since the unlock has not begun. Hours
        // become seconds: 3 hours give 10800, shown as "03:00:00". Without chest data it shows
        // zeros.
        SetText(_silverLabel, "Unlocks in " + CountDownTime::Format("{0:00}:{1:00}:{2:00}", std::chrono::seconds(static_cast<long long>(
                                                Chest::HasData() ? Chest::Data(Chest::Type::Sliver).hours * 3600.0f : 0.0f))));
        SetText(_silverButtonLabel, "UNLOCK");
        break;
    case SilverState::OpenImmediately:
        SetText(_silverLabel, "");
        SetText(_silverButtonLabel, "OPEN " + std::to_string(ChestScreenManager::Instance().SilverOpenNowPrice()) + " GEMS");
        break;
    case SilverState::OpenNow:
        SetText(_silverLabel, "Unlocked");
        SetText(_silverButtonLabel, "OPEN");
        break;
    }
    if (_silverCountDown) {
        if (silverState() == SilverState::OpenImmediately) _silverCountDown->StartCount(CountDownTime::SILVER);
        else _silverCountDown->EndCount();
    }
    SetText(_goldButtonLabel, "BUY " + std::to_string(Chest::HasData() ? Chest::Data(Chest::Type::Gold).GetTotalPrice() : 0) + " GEMS");
}

void ChestScreen::OnCopper() {
    ChestScreenManager& chests = ChestScreenManager::Instance();
    switch (copperState()) {
    // Nothing is opened here; the chest opens later through OpenCopperAfterVideo, once the video
    // was watched.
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
        // A press that arrives while a purchase is still running is dropped, so one purchase
        // cannot start inside another.
        if (_purchaseInProgress) return;
        _purchaseInProgress = true;
        // The listener lives on the stack and its flag is read as soon as PurchaseUpgrade returns,
        // so only a success reported during that call starts the unlock.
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

// Static, so the gold button's handler and OpenCopperAfterVideo can use it without a screen
// object. Call it only after an opening succeeded.
void ChestScreen::ShowOpening() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup(ChestPopup::SCREEN_NAME);
}

} // namespace lanebound
