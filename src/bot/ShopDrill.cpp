/*
 * Plays a fixed cycle of purchases as a state machine advanced by the Update phase. The Menu stage
 * runs once to set the balances and open the chest screen; after that Act and Reveal alternate,
 * one pair per step, until the requested number is reached. Act presses a screen's button or calls
 * the purchase handler, and Reveal closes popups, writes the profile and prints it. A frame
 * counter holds the machine still between stages.
 */
#include "bot/ShopDrill.h"

#include "profile/Characters.h"
#include "profile/GameDataInfo.h"
#include "profile/Helmets.h"
#include "profile/ProfileReport.h"
#include "profile/PurchaseHandler.h"
#include "ui/ChestList.h"
#include "ui/ChestPopup.h"
#include "ui/ChestScreen.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UIButton.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace lanebound {

namespace {

constexpr const char* STEPS[] = {"gold-chest", "silver-buy", "silver-open-now", "container-place", "helmet", "character"};
// Taken from the array, so a new name lengthens the cycle by itself. Act needs a branch for it
// too, because a name it does not match falls through to the character purchase.
constexpr int STEP_KINDS = static_cast<int>(sizeof STEPS / sizeof STEPS[0]);

ChestScreen* Chests(UIScreenController& screens) {
    return dynamic_cast<ChestScreen*>(screens.GetScreenFromCache(ChestScreen::SCREEN_NAME));
}

bool Press(engine::UIButton* button) {
    if (!button || !button->CanClick()) return false;
    button->Click();
    return true;
}

} // namespace

// Wraps in both directions: 7 gives index 1, silver-buy, and -1 gives index 5, character.
const char* ShopDrill::StepName(int step) { return STEPS[((step % STEP_KINDS) + STEP_KINDS) % STEP_KINDS]; }

void ShopDrill::PrintState(const std::string& what) {
    // Parsing and dumping again puts the whole profile on a single line.
    const nlohmann::json shown = nlohmann::json::parse(ProfileReport::Show(GameDataInfo::Instance()));
    std::printf("drill %s %s\n", what.c_str(), shown.dump().c_str());
    // Flushed at once, so the line is already out if the process is killed right after.
    std::fflush(stdout);
}

bool ShopDrill::Act(int step) {
    UIScreenController& screens = *UIScreenController::Instance();
    ChestScreen* chests = Chests(screens);
    GameDataInfo& profile = GameDataInfo::Instance();
    const std::string name = StepName(step);
    if (name == "gold-chest") return chests && Press(chests->GoldButton());
    // The same button serves several silver states, so the state is checked first; otherwise this
    // step could open a chest instead of buying one.
    if (name == "silver-buy") return chests && chests->silverState() == ChestScreen::SilverState::Buy && Press(chests->SilverButton());
    if (name == "silver-open-now") {
        return chests && chests->silverState() == ChestScreen::SilverState::OpenImmediately && Press(chests->SilverButton());
    }
    if (name == "container-place") {
        if (!chests || !chests->List()) return false;
        // The lock cell is centred first, as the arrows would.
        chests->List()->SetCurrent(profile.SliverChestContainerCount());
        return Press(chests->List()->BuyButton());
    }
    struct Quiet : PurchaseHandler::Listener {} listener;
    if (name == "helmet") {
        for (const Helmets::HelmType type : Helmets::helmOrder) {
            const Helmets::Helm* helm = Helmets::Find(type);
            if (!helm || profile.IsHelmetUnlocked(type)) continue;
            if (helm->unlockType != Helmets::UnlockType::coins && helm->unlockType != Helmets::UnlockType::keys) continue;
            // The first locked helmet sold for coins or keys is tried. True means a purchase was
            // requested, not that it went through.
            PurchaseHandler::Instance().PurchaseHelmetTheme(type, &listener);
            return true;
        }
        return false;
    }
    for (const Characters::CharacterType type : Characters::characterOrder) {
        const Characters::Model* model = Characters::Find(type);
        if (!model || profile.IsCharacterTypeUnlock(type)) continue;
        if (model->unlockType != Characters::UnlockType::coins && model->unlockType != Characters::UnlockType::keys) continue;
        PurchaseHandler::Instance().PurchaseCharacter(type, 0);
        return true;
    }
    return false;
}

//   waits for the main menu; gives the budget and opens the chest screen
//   each step: prints its begin line and acts; lets a chest's reveal play; closes every popup,
//   waits for the disk and prints the state
void ShopDrill::OnFramePhase(engine::FramePhase phase) {
    if (phase != engine::FramePhase::Update || _done) return;
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    // A count of 2 lets two Update calls pass and acts on the third.
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    GameDataInfo& profile = GameDataInfo::Instance();
    const auto closePopups = [screens] {
        while (!screens->IsPopupQueueEmpty()) screens->ClosePopup();
    };
    switch (_stage) {
    case Stage::Menu:
        if (screens->GetTopScreenName() != "FrontUI") return;
        closePopups();
        profile.SetAmountOfCoins(COINS_BUDGET);
        profile.SetAmountOfKeys(KEYS_BUDGET);
        // The budget is saved and flushed before the start line is printed, so that line describes
        // a profile already written.
        profile.Save();
        profile.FlushSaves();
        screens->PushScreen(ChestScreen::SCREEN_NAME);
        PrintState("start");
        _stage = Stage::Act;
        _waitFrames = 2;
        return;
    case Stage::Act:
        // Tested before acting: 0 steps finish right after the setup, and 8 steps run indexes 0 to
        // 7, the last two repeating the first two kinds.
        if (_step >= _steps) {
            _done = true;
            return;
        }
        std::printf("drill %d begin %s\n", _step, StepName(_step));
        std::fflush(stdout);
        // The result is ignored, so a step that found nothing to do still passes through Reveal
        // and prints its state line.
        Act(_step);
        // A chest's reveal plays for a while, and a kill may land in it.
        _waitFrames = screens->GetCurrentPopupName() == ChestPopup::SCREEN_NAME ? REVEAL_FRAMES : 0;
        _stage = Stage::Reveal;
        return;
    case Stage::Reveal:
        closePopups();
        // The save has to come before the flush, and both before the state line, which reports
        // what the disk should hold.
        profile.SaveIfDirty();
        profile.FlushSaves();
        PrintState(std::to_string(_step) + " state");
        ++_step;
        _stage = Stage::Act;
        _waitFrames = 1;
        return;
    }
}

} // namespace lanebound
