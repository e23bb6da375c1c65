/*
 * The cell keeps only the achievement's index and whether its button pulses; progress, reward and
 * collected flag are read from TasksManager and GameDataInfo on each refresh. Init has to bind an
 * index first, since RefreshUI, ResetBtn and OnClick do nothing while it is negative. RefreshUI
 * fills the texts and leaves the button to ResetBtn, which also decides whether Update animates
 * it. OnClick passes the reward to the gift popup, marks it collected and redraws the button.
 */
#include "ui/AchievementCell.h"

#include "missions/RewardType.h"
#include "missions/TaskText.h"
#include "missions/TasksManager.h"
#include "profile/GameDataInfo.h"
#include "ui/FreeRewardManager.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <cmath>

namespace lanebound {

namespace {

// Achievements share one numbering with the missions and come after them: achievement 0 is the
// task numbered MISSIONS_PER_SET.
TaskInfo InfoOf(int index) { return TasksManager::Instance().GetTaskInfo(index + TasksManager::MISSIONS_PER_SET); }

// The reward's icon: a coloured disc per kind (gold coins, blue gems, violet tokens).
engine::Color IconColourOf(RewardType type) {
    switch (type) {
        case RewardType::Key: return engine::Color::FromBytes(0x4F, 0xC3, 0xF7, 255);
        case RewardType::CharacterToken:
        case RewardType::CM:
        case RewardType::DS:
        case RewardType::DC:
        case RewardType::FP: return engine::Color::FromBytes(0xB3, 0x88, 0xFF, 255);
        default: return engine::Color::FromBytes(0xFF, 0xD2, 0x3F, 255);
    }
}

const char* IconOf(RewardType type) {
    switch (type) {
        case RewardType::Key: return "discKey";
        case RewardType::CharacterToken: return "discCharacterToken";
        case RewardType::CM: return "discCM";
        case RewardType::DS: return "discDS";
        case RewardType::DC: return "discDC";
        case RewardType::FP: return "discFP";
        default: return "discCoin";
    }
}

// Has to stay in step with the icon and colour switches above. A reward type without a case here
// is paid out as coins.
FreeRewardType GiftOf(RewardType type) {
    switch (type) {
        case RewardType::Key: return FreeRewardType::keys;
        case RewardType::CharacterToken: return FreeRewardType::characterToken;
        case RewardType::CM: return FreeRewardType::cm;
        case RewardType::DS: return FreeRewardType::ds;
        case RewardType::DC: return FreeRewardType::dc;
        case RewardType::FP: return FreeRewardType::fp;
        default: return FreeRewardType::coins;
    }
}

// Replaces the first "{0}" only, the 3 being the placeholder's length. With 2,
// "achievementFill{0}" becomes "achievementFill2"; a format without the placeholder comes back
// unchanged.
std::string Filled(const std::string& format, int n) {
    std::string out = format;
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(n));
    return out;
}

} // namespace

void AchievementCell::Awake() {
    if (!rewardButton) return;
    // The button's subscription may outlive the cell, so the handler holds a weak reference and
    // does nothing once the cell is gone.
    engine::WeakRef<AchievementCell> self(this);
    rewardButton->OnClick.Subscribe([self](engine::UIButton&) {
        if (AchievementCell* cell = self.Get()) cell->OnClick();
    });
}

void AchievementCell::Init(int index, bool forceInit) {
    // Without force the first binding wins; the screen forces it to hand the same cell another
    // achievement.
    if (_index >= 0 && !forceInit) return;
    _index = index;
}

AchievementCell::State AchievementCell::GetState() const {
    // The collected flag is tested before completion, because a collected achievement would
    // otherwise count as ready and could be paid again.
    if (GameDataInfo::Instance().GetCurrentAchievementAward(_index)) return Collected;
    return InfoOf(_index).complete ? ReadyToCollect : InProgress;
}

void AchievementCell::RefreshUI() {
    if (_index < 0) return;
    const TaskInfo info = InfoOf(_index);
    if (iconLabel) iconLabel->text = info.task.icon;
    if (textLabel) textLabel->text = TaskText::Format(info.taskTemplate.ultraShortDescription, info.task.aim, 0);
    if (progressLabel) {
        // An unfinished achievement shows its count, such as "3/10" for progress 3 and aim 10.
        progressLabel->text = info.complete ? "100% DONE!" : std::to_string(info.progress) + "/" + std::to_string(info.task.aim);
    }
    ResetBtn();
}

void AchievementCell::ResetBtn() {
    if (_index < 0) return;
    const State state = GetState();
    if (checkMark) checkMark->SetActive(state == Collected);
    if (rewardButton) rewardButton->gameObject().SetActive(state != Collected);
    _pulsing = state == ReadyToCollect;
    // Update stops touching the scale once pulsing ends, so it is put back to 1 here; otherwise
    // the button would keep the size of its last pulsing frame.
    if (!_pulsing && rewardButton) rewardButton->transform().SetLocalScale(glm::vec3(1.0f));
    // The button is hidden by now, so its icon, amount and fill need no update.
    if (state == Collected) return;
    const TaskInfo info = InfoOf(_index);
    if (rewardIcon) {
        rewardIcon->spriteName = IconOf(info.task.rewardType);
        rewardIcon->color = IconColourOf(info.task.rewardType);
    }
    if (rewardAmountLabel) rewardAmountLabel->text = std::to_string(info.task.rewardAmount);
    if (rewardFill) {
        rewardFill->spriteName = Filled(fillSpriteFormat, _pulsing ? 2 : 1);
        rewardFill->color = _pulsing ? engine::Color::FromBytes(0x2E, 0xB8, 0x4C, 255) : engine::Color::FromBytes(0x5A, 0x62, 0x70, 255);
    }
}

// A ready reward's button breathes, so the player sees what to collect.
void AchievementCell::Update() {
    if (!_pulsing || !rewardButton) return;
    // The sine runs from -1 to 1, so the scale swings between 0.94 and 1.06, about once a second
    // (2π / 6 ≈ 1.05 s).
    const float s = 1.0f + 0.06f * std::sin(engine::Time::RealTime() * 6.0f);
    rewardButton->transform().SetLocalScale({s, s, 1.0f});
}

void AchievementCell::OnClick() {
    // The state is read again at the click, so a second click after the flag is set finds
    // Collected and pays nothing.
    if (_index < 0 || GetState() != ReadyToCollect) return;
    const TaskInfo info = InfoOf(_index);
    engine::WeakRef<AchievementCell> self(this);
    // The flag is set at once: the gift popup has no close button and credits when collected.
    if (FreeRewardManager* gifts = FreeRewardManager::Instance()) {
        gifts->SetFreeRewardType(GiftOf(info.task.rewardType), info.task.rewardAmount, false, false,
                                 [self] {
                                     if (AchievementCell* cell = self.Get()) cell->ResetBtn();
                                 },
                                 {});
    }
    // Has to come before ResetBtn, which reads this flag through GetState to hide the button and
    // show the check mark.
    GameDataInfo::Instance().SetAchievementReward(_index, true);
    ResetBtn();
}

} // namespace lanebound
