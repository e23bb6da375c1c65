/*
 * Draws one cell per award day and pays the award of the cell that is open today. Refresh turns
 * the profile's streak into a day number kept in _today, and a tap on the matching cell starts the
 * payout. The payout only hands the gift to FreeRewardManager; the streak is completed later, in
 * the callback that runs when the gift is collected, and that callback leads back to Refresh so
 * the cells show the new state.
 */
#include "ui/DailyRewardsPopup.h"

#include "missions/TasksManager.h"
#include "profile/DailyLandingAwards.h"
#include "profile/GameDataInfo.h"
#include "ui/FindWidget.h"
#include "ui/FreeRewardManager.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

namespace lanebound {

namespace {

std::string Cell(int i) { return "Box/Days/Day" + std::to_string(i); }

} // namespace

void DailyRewardsPopup::ReceiveDailyLandingPayout(std::function<void()> callback) {
    GameDataInfo& profile = GameDataInfo::Instance();
    bool paidToday = false;
    // Called here for paidToday, which it fills in; the returned day count is not used.
    profile.GetDailyLandingDaysInRow(paidToday);
    if (paidToday || profile.DailyLandingPayedOut()) return;
    // Awards are looked up by a 1-based day, so the next one is the streak plus one: after 2
    // completed days this asks for day 3. Past the end of the list there is no award and the
    // payout stops below.
    const DailyLandingAward* award = DailyLandingAwards::GetDailyLandingAwardByID(profile.DailyLandingInRow() + 1);
    FreeRewardManager* gifts = FreeRewardManager::Instance();
    if (!award || !gifts) return;
    // A chest day carries no amount the gift popup can pay: it shows nothing and still counts.
    FreeRewardType type = FreeRewardType::notset;
    int amount = 0;
    if (award->type == DailyLandingAward::DailyLandingRewardType::Coins) type = FreeRewardType::coins;
    if (award->type == DailyLandingAward::DailyLandingRewardType::Keys) type = FreeRewardType::keys;
    if (type != FreeRewardType::notset) amount = award->Amount;
    gifts->SetFreeRewardType(type, amount, false, false,
                             [callback = std::move(callback)] {
                                 GameDataInfo::Instance().CompleteDailyLandingPayout();
                                 if (callback) callback();
                             },
                             nullptr);
    // Must come after SetFreeRewardType, which clears ledgerSource; set earlier, the name would be
    // lost and the gift booked as "gift".
    gifts->ledgerSource = "daily";
    TasksManager::Instance().PlayerDidThis(TaskTarget::DailyQuests, 1);
    TasksManager::Instance().PlayerDidThis(TaskTarget::DailyQuestInRow, 1);
}

void DailyRewardsPopup::Awake() {
    for (int i = 0; i < CELLS; ++i) {
        _cells[i] = FindWidget<engine::UIButton>(*this, Cell(i));
        OnButtonClick(_cells[i], [this, i] {
            // Taps on past and future cells are ignored. _today is 0 when nothing can be claimed,
            // and i + 1 is at least 1, so then no cell matches.
            if (i + 1 != _today) return;
            ReceiveDailyLandingPayout([this] { Refresh(); });
        });
    }
    _close = FindWidget<engine::UIButton>(*this, "Box/Close");
    OnButtonClick(_close, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SCREEN_NAME);
    });
}

void DailyRewardsPopup::Show() {
    UIBaseScreen::Show();
    Refresh();
}

void DailyRewardsPopup::Refresh() {
    GameDataInfo& profile = GameDataInfo::Instance();
    bool paidToday = false;
    const int count = static_cast<int>(DailyLandingAwards::awards.size());
    // Counts the days completed before today. Once today is paid the profile's number includes it,
    // so one is taken off: 3 in a row and paid gives 2, which keeps day 3 as today's cell and
    // shows it done. 3 in a row and unpaid gives 3, which opens day 4.
    const int streak = std::clamp(profile.GetDailyLandingDaysInRow(paidToday), 0, count) - (paidToday ? 1 : 0);
    _today = !paidToday && streak < count ? streak + 1 : 0;
    for (int i = 0; i < CELLS; ++i) {
        const int day = i + 1;
        const DailyLandingAward* award = DailyLandingAwards::GetDailyLandingAwardByID(day);
        // A list shorter than CELLS leaves the spare cells hidden.
        ShowPart(*this, Cell(i), award != nullptr);
        if (!award) continue;
        const bool isToday = day == streak + 1 && day <= count;
        if (auto* title = FindWidget<engine::UILabel>(*this, Cell(i) + "/Title")) title->text = isToday ? "Today" : "Day " + std::to_string(day);
        std::string amount;
        if (award->type == DailyLandingAward::DailyLandingRewardType::Coins) amount = std::to_string(award->Amount) + " coins";
        if (award->type == DailyLandingAward::DailyLandingRewardType::Keys) amount = std::to_string(award->Amount) + " gems";
        if (auto* label = FindWidget<engine::UILabel>(*this, Cell(i) + "/Amount")) label->text = amount;
        const bool done = day <= streak || (isToday && paidToday);
        if (auto* state = FindWidget<engine::UILabel>(*this, Cell(i) + "/State")) state->text = done ? "DONE" : (day == _today ? "TAP" : "");
        if (_cells[i]) _cells[i]->interactable = day == _today;
    }
}

} // namespace lanebound
