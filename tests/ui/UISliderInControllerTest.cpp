// The in-run notice controller: one notice at a time in queue order, repeated errors dropped,
// notices held back under the pause screen, mission-set notices counting the multiplier up, and
// text messages one after another in game time.
#include "game/DataTables.h"
#include "game/Game.h"
#include "missions/TasksLinks.h"
#include "missions/TasksData.h"
#include "missions/TaskText.h"
#include "missions/TasksManager.h"
#include "profile/GameDataInfo.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"
#include "ui/UIMessageHelper.h"
#include "ui/UISlideIn.h"
#include "ui/UISlideInTaskSetHelper.h"
#include "ui/UISliderInController.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

#include <vector>

namespace lanebound {
namespace {

using Type = UISliderInController::SlideInType;

class NoticeScene : public testing_support::TempDataDir, public testing_support::EngineFixture {
protected:
    NoticeScene() {
        GameDataInfo::ReplaceWithFresh();
        // The mission-set notice counts the storyline's sets.
        EXPECT_TRUE(TasksData::LoadFiles());
        world().BeginBuild();
        auto& root = world().CreateGameObject("SliderIn");
        controller = &root.AddComponent<UISliderInController>();
        controller->taskHelperSlide = &Slide<UISlideIn>("Task", root);
        controller->errorMessageSlide = &Slide<UISlideIn>("Error", root);
        controller->unlockSlide = &Slide<UISlideIn>("Unlock", root);
        taskSet = &Slide<UISlideInTaskSetHelper>("TaskSet", root);
        controller->taskSetHelperSlide = taskSet;
        auto& message = world().CreateGameObject("Message", &root.transform());
        messageLabel = &message.AddComponent<engine::UILabel>();
        controller->messageHelper = &message.AddComponent<UIMessageHelper>();
        controller->messageHelper->_label = messageLabel;
        world().EndBuild();
        Frames(1);
    }
    ~NoticeScene() override { GameDataInfo::Unload(); }

    template <typename T>
    T& Slide(const std::string& name, engine::GameObject& parent) {
        auto& object = world().CreateGameObject(name, &parent.transform());
        T& slide = object.AddComponent<T>();
        slide.label = &object.AddComponent<engine::UILabel>();
        return slide;
    }
    // What comes on screen in that many seconds, in order.
    std::vector<std::string> Shown(float seconds) {
        std::vector<std::string> shown;
        const engine::EventHandle h =
            controller->OnSlideInShown.Subscribe([&](const UISliderInController::SlideIn& s) { shown.push_back(s.payload); });
        Frames(static_cast<int>(seconds * 60.0f));
        controller->OnSlideInShown.Unsubscribe(h);
        return shown;
    }

    UISliderInController* controller = nullptr;
    UISlideInTaskSetHelper* taskSet = nullptr;
    engine::UILabel* messageLabel = nullptr;
};

TEST_F(NoticeScene, ARepeatedErrorShowsOnceButNotAcrossAnotherNotice) {
    controller->OnNetErrorPickedUp();
    EXPECT_TRUE(controller->slideInActive());
    // The same error again while it is on screen or waiting last in the queue is not shown again.
    controller->OnNetErrorPickedUp();
    controller->OnNetErrorPickedUp();
    controller->OnTaskCompleted("Jumped 20 times");
    controller->OnNetErrorPickedUp();
    EXPECT_EQ(Shown(13.0f), (std::vector<std::string>{"Jumped 20 times", "Net Error."}));
}

TEST_F(NoticeScene, EachNoticeStaysThreeSecondsAndTheNextComesASecondLater) {
    controller->OnTaskCompleted("first");
    controller->OnTaskCompleted("second");
    EXPECT_EQ(controller->current().payload, "first");
    Frames(3 * 60 + 58);
    EXPECT_EQ(controller->current().payload, "first");
    Frames(4);
    EXPECT_EQ(controller->current().payload, "second");
    EXPECT_EQ(controller->taskHelperSlide->label->text, "second");
}

TEST_F(NoticeScene, HeldBackNoticesComeWhenLetGo) {
    controller->OnTaskCompleted("showing");
    controller->SetStop(true);
    controller->OnTaskCompleted("held");
    // The notice on screen finishes; the next waits, in real time even while the game is paused.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Shown(6.0f), std::vector<std::string>{});
    EXPECT_FALSE(controller->taskHelperSlide->gameObject().ActiveSelf());
    controller->SetStop(false);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(controller->current().payload, "held");
    EXPECT_TRUE(controller->slideInActive());
}

TEST_F(NoticeScene, SetsCompletedTogetherShowTheMultiplierReachedByEach) {
    // Three sets done in one frame: the first notice shows at once, the others when the profile
    // is on set 3 (multiplier 4).
    for (int set = 1; set <= 3; ++set) {
        GameDataInfo::Instance().CurrentMissionSet = set;
        controller->QueueSlideIn({Type::TaskSet, {}});
    }
    std::vector<int> multipliers;
    for (int i = 0; i < 3; ++i) {
        multipliers.push_back(taskSet->displayedMultiplier());
        EXPECT_EQ(taskSet->rewardLabel, nullptr);
        Frames(4 * 60 + 2);
    }
    EXPECT_EQ(multipliers, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(taskSet->label->text, "Task Set\ncomplete");
}

TEST_F(NoticeScene, ASetCompletedReportsItAndQueuesItsNotice) {
    int reached = 0;
    const engine::EventHandle h = TasksManager::Instance().OnPlayerDidThis.Subscribe([&](TaskTarget target, int amount) {
        if (target == TaskTarget::ReachTaskSet) reached += amount;
    });
    TasksManager::Instance().onTaskSetComplete.Invoke();
    TasksManager::Instance().OnPlayerDidThis.Unsubscribe(h);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(controller->current().type, Type::TaskSet);
}

TEST_F(NoticeScene, AnAchievementReachedIsAnUnlockNoticeAndAMissionIsNot) {
    DataTables::LoadAll();
    TasksManager& missions = TasksManager::Instance();
    ASSERT_GT(static_cast<int>(missions.combinedArray().size()), TasksManager::MISSIONS_PER_SET);
    const TaskInfo achievement = missions.GetTaskInfo(TasksManager::MISSIONS_PER_SET);
    missions.OnEntryCompleted.Invoke(1, TaskTarget::Jump);
    EXPECT_FALSE(controller->slideInActive()) << "a mission has its own notice, from its text";
    missions.OnEntryCompleted.Invoke(TasksManager::MISSIONS_PER_SET, achievement.taskTemplate.taskTarget);
    ASSERT_TRUE(controller->slideInActive());
    EXPECT_EQ(controller->current().type, Type::Unlock);
    EXPECT_EQ(controller->unlockSlide->label->text,
              "Achievement!\n" + TaskText::Format(achievement.taskTemplate.ultraShortDescription, achievement.task.aim, 0));
}

TEST_F(NoticeScene, ATextQueuedBehindAnotherShowsWhenTheFirstHasGone) {
    controller->QueueMessage("Swipe up to jump");
    Frames(30);
    controller->QueueMessage("Swipe down to roll");
    int frames = 30;
    while (controller->messageHelper->Showing() != "Swipe down to roll" && frames < 600) {
        Frames(1);
        ++frames;
    }
    // 2 s up, 0.2 s squashing, 0.5 s gone: 2.7 s, give or take a frame or two of the squash.
    EXPECT_NEAR(frames / 60.0f, 2.7f, 3.0f / 60.0f);
    EXPECT_EQ(messageLabel->text, "Swipe down to roll");
}

TEST_F(NoticeScene, AGameTextMessageReachesTheMessageLabel) {
    Game::OnTextMessage.Invoke("Swipe left or right to change lanes");
    EXPECT_EQ(controller->messageHelper->Showing(), "Swipe left or right to change lanes");
}

} // namespace
} // namespace lanebound
