// The runner's headless scene plus what a whole endless run needs around it: the screen
// controller, the statistics (with catalogue durations), a fresh profile and save-me price, and a
// record of every mission report and cleared mission.
#pragma once

#include "game/GameStats.h"
#include "game/SaveMeManager.h"
#include "missions/TasksManager.h"
#include "platform/AdvertSimulator.h"
#include "platform/ZorvelSdk.h"
#include "player/RunnerScene.h"
#include "profile/GameDataInfo.h"
#include "ui/SaveMePopup.h"
#include "ui/UIScreenController.h"

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <utility>
#include <vector>

namespace lanebound::run_test {

// Every power-up lasts ten seconds (the catalogue is scene data).
struct TimedStats : GameStats {
    static constexpr float DURATION = 10.0f;

protected:
    float PowerupDuration(PropType) const override { return DURATION; }
};

// Mission reports as the mission manager hears them.
struct MissionLog {
    MissionLog() {
        _did = TasksManager::Instance().OnPlayerDidThis.Subscribe(
            [this](TaskTarget target, int amount) { reports.emplace_back(target, amount); });
        _cleared = TasksManager::Instance().OnRemoveProgressForThis.Subscribe(
            [this](TaskTarget target) { cleared.push_back(target); });
    }
    ~MissionLog() {
        TasksManager::Instance().OnPlayerDidThis.Unsubscribe(&_did);
        TasksManager::Instance().OnRemoveProgressForThis.Unsubscribe(&_cleared);
    }
    MissionLog(const MissionLog&) = delete;
    MissionLog& operator=(const MissionLog&) = delete;

    // The amounts reported for one target, in order.
    std::vector<int> Amounts(TaskTarget target) const {
        std::vector<int> out;
        for (const auto& [t, amount] : reports)
            if (t == target) out.push_back(amount);
        return out;
    }
    int Total(TaskTarget target) const {
        int sum = 0;
        for (int amount : Amounts(target)) sum += amount;
        return sum;
    }
    bool WasCleared(TaskTarget target) const {
        for (TaskTarget t : cleared)
            if (t == target) return true;
        return false;
    }
    void Clear() {
        reports.clear();
        cleared.clear();
    }

    std::vector<std::pair<TaskTarget, int>> reports;
    std::vector<TaskTarget> cleared;

private:
    engine::EventHandle _did = 0;
    engine::EventHandle _cleared = 0;
};

class RunFlowScene : public runner_test::RunnerScene {
public:
    RunFlowScene() {
        GameDataInfo::ReplaceWithFresh();
        SaveMeManager::ResetSaveMeForNewRun();
        world().BeginBuild();
        auto& flow = world().CreateGameObject("RunFlow");
        screens = &flow.AddComponent<UIScreenController>();
        stats = &flow.AddComponent<TimedStats>();
        world().EndBuild();
        // The game made the plain statistics on first use; these take their place.
        for (GameStats* other : world().FindObjectsOfType<GameStats>(true)) {
            if (other != stats) world().Destroy(other->gameObject());
        }
        Frames(1);
        game->stats = stats;
        endless->stats = stats;
        StandInForTheRendering();
    }

    // The runner's rendering plays a run clip and, at a crash, a crash clip; the death pose lasts
    // as long as the clips playing then.
    void StandInForTheRendering() {
        engine::Animation* animation = character->gameObject().GetComponentInChildren<engine::Animation>(true);
        if (!animation) animation = &character->gameObject().AddComponent<engine::Animation>();
        animation->AddClip(engine::AnimationClip("run", 0.8f, engine::WrapMode::Loop));
        animation->AddClip(engine::AnimationClip("hitMid", 1.2f));
        animation->Play("run");
        character->OnCriticalHit.Subscribe([animation](BasePlayer::CriticalHitType) { animation->CrossFade("hitMid", 0.1f); });
        endless->characterAnimation = animation;
    }

    bool OfferShown() const { return screens->GetCurrentPopupName() == SaveMePopup::SCREEN_NAME; }
    bool GameOverShown() const { return screens->GetTopScreenName() == "EndlessGameoverUI"; }
    AdvertSimulator* Adverts() const { return dynamic_cast<AdvertSimulator*>(ZorvelSdk::Instance().Host()); }
    // A fatal hit straight into the running state.
    void Crash(BasePlayer::CriticalHitType type = BasePlayer::CriticalHitType::HitObstacle) {
        character->NotifyOnCriticalHit(type);
    }
    // A stumble of the runner's own contact rules (first or second in the window).
    void Stumble() {
        character->HandleStumble(BasePlayer::StumbleType::Normal, BasePlayer::StumbleHorizontalHit::Center,
                                 BasePlayer::StumbleVerticalHit::Lower, "collider");
    }

    UIScreenController* screens = nullptr;
    TimedStats* stats = nullptr;
    MissionLog missions;
};

} // namespace lanebound::run_test
