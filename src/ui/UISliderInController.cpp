/*
 * Runs two separate first-in first-out lines: sliding notices and one-line texts. Events from the
 * missions, the game and the screens arrive through handlers subscribed in Awake and Start.
 * Notices pass through QueueSlideIn to ShowSlideIn, which takes the front entry, picks its widget
 * and starts it. That line then waits for ReadyForNextSlide, as texts wait for
 * ReadyForNextMessage, so whoever shows a slide or text must report back. A stop flag keeps
 * notices queued without losing them, and screen changes set and clear it.
 */
#include "ui/UISliderInController.h"

#include "game/Game.h"
#include "missions/TaskText.h"
#include "missions/TasksManager.h"
#include "presentation/SoundManager.h"
#include "profile/GameDataInfo.h"
#include "ui/UIMessageHelper.h"
#include "ui/UIScreenController.h"
#include "ui/UISlideIn.h"
#include "ui/UISlideInTaskSetHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace lanebound {

namespace {
UISliderInController* first = nullptr;

constexpr const char* FRONT_UI = "FrontUI";
constexpr const char* INGAME_UI = "IngameUI";
constexpr const char* PAUSE_UI = "PauseUI";
constexpr const char* ENDLESS_GAMEOVER_UI = "EndlessGameoverUI";
constexpr float IPHONE_X_OFFSET = -132.0f;

using Type = UISliderInController::SlideInType;

bool QuietSound(Type type) { return type == Type::TopRunTip || type == Type::ErrorMessage; }
} // namespace

UISliderInController* UISliderInController::Instance() { return first; }

void UISliderInController::Awake() {
    // A later controller leaves the first in place, so Instance stays on one object until that
    // object is destroyed.
    if (!first) first = this;
    // The tutorial's texts come as the game's text messages.
    _textMessage = Game::OnTextMessage.Subscribe([this](const std::string& text) { QueueMessage(text); });
}

void UISliderInController::Start() {
    UIScreenController* screens = UIScreenController::Instance();
    engine::UIWidget* anchor = gameObject().GetComponent<engine::UIWidget>();
    if (screens && screens->curDeviceType == UIScreenController::DeviceType::iPhoneX) {
        // Added once to the offset the scene gave. OnScreenChanged leaves this device alone,
        // because its plain assignment would wipe the shift.
        if (anchor) anchor->anchorOffset.y += IPHONE_X_OFFSET;
    }
    if (screens) {
        _screenChanged = screens->OnChangedScreen.Subscribe([this](const std::string& name) { OnScreenChanged(name); });
    }
    _stopping = false;
    _slideInActive = false;
    TasksManager& missions = TasksManager::Instance();
    _taskComplete = missions.onTaskComplete.Subscribe([this](const std::string& message) { OnTaskCompleted(message); });
    _taskSetComplete = missions.onTaskSetComplete.Subscribe([this] { OnTaskSetCompleted(); });
    _entryComplete = missions.OnEntryCompleted.Subscribe([this](int index, TaskTarget) { OnEntryCompleted(index); });
}

void UISliderInController::OnDestroy() {
    TasksManager& missions = TasksManager::Instance();
    // The subscribed lambdas capture this, so each handle must be given back here or an event
    // would call into a destroyed controller.
    missions.onTaskComplete.Unsubscribe(&_taskComplete);
    missions.onTaskSetComplete.Unsubscribe(&_taskSetComplete);
    missions.OnEntryCompleted.Unsubscribe(&_entryComplete);
    Game::OnTextMessage.Unsubscribe(&_textMessage);
    if (UIScreenController* screens = UIScreenController::Instance()) screens->OnChangedScreen.Unsubscribe(&_screenChanged);
    // Only the registered controller clears the pointer; a second one going away must not unset
    // the first.
    if (first == this) first = nullptr;
}

// Over the in-run display the notices sit below the advert banner; the pause and game-over
// screens hold them back until they go; the menu drops the run's text messages.
void UISliderInController::OnScreenChanged(const std::string& name) {
    UIScreenController* screens = UIScreenController::Instance();
    engine::UIWidget* anchor = gameObject().GetComponent<engine::UIWidget>();
    if (anchor && screens && screens->curDeviceType != UIScreenController::DeviceType::iPhoneX) {
        // Assigned, not added, so repeated screen changes do not pile up: a banner height of 90
        // gives -90 in the run and 0 on other screens.
        anchor->anchorOffset.y = name == INGAME_UI ? -advertBannerHeight : 0.0f;
    }
    // The run's text messages do not follow the player into the menu.
    if (name == FRONT_UI) {
        // Only texts are dropped; queued notices stay and can still show over the menu.
        _queueMessage.clear();
        if (messageHelper) messageHelper->Clear();
        // Cleared by hand so that the next QueueMessage shows at once instead of waiting for a
        // text that is gone.
        _messageIsShowing = false;
    }
    if (name == PAUSE_UI || name == ENDLESS_GAMEOVER_UI) {
        // Remembers that a screen caused the stop, so that moving to another screen lifts it.
        // Going from pause straight to game over keeps notices held.
        _stoppedByScreen = true;
        SetStop(true);
    } else if (_stoppedByScreen) {
        _stoppedByScreen = false;
        SetStop(false);
    }
}

void UISliderInController::OnTaskCompleted(const std::string& message) { QueueSlideIn({Type::Task, message}); }

void UISliderInController::OnTaskSetCompleted() {
    // The deed is reported first, so a notice raised during this call is queued ahead of the set's
    // own.
    TasksManager::Instance().PlayerDidThis(TaskTarget::ReachTaskSet, 1);
    QueueSlideIn({Type::TaskSet, {}});
}

// Missions have their own notice; an achievement reached is an unlock: its reward waits on the
// achievements screen.
void UISliderInController::OnEntryCompleted(int index) {
    // If a set held 3 missions, index 2 would return here and index 3 would go on to an unlock
    // notice.
    if (index < TasksManager::MISSIONS_PER_SET) return;
    const TaskInfo info = TasksManager::Instance().GetTaskInfo(index);
    QueueSlideIn({Type::Unlock, ACHIEVEMENT_PREFIX + TaskText::Format(info.taskTemplate.ultraShortDescription, info.task.aim, 0)});
}

void UISliderInController::OnOfferPaidOut(const std::string& amount) { QueueSlideIn({Type::OfferWall, amount}); }

void UISliderInController::OnNetErrorPickedUp() {
    const UIScreenController* screens = UIScreenController::Instance();
    // Without a screen controller the test is skipped and the notice is still queued.
    if (screens && screens->GetTopScreenName() == ENDLESS_GAMEOVER_UI) return;
    QueueSlideIn({Type::ErrorMessage, NET_ERROR});
}

void UISliderInController::QueueSlideInTopRunTip(const std::string& message) { QueueSlideIn({Type::TopRunTip, message}); }

void UISliderInController::QueueSlideIn(const SlideIn& slideIn) {
    // A tip or error repeating the last one queued (or, with none waiting, the one on screen) is
    // dropped, so repeated network errors show one notice.
    const bool repeatable = slideIn.type == Type::TopRunTip || slideIn.type == Type::ErrorMessage;
    // Only the newest entry is compared: error, error gives one notice, but error, mission, error
    // gives three. _current keeps its old value after a slide ends, so it counts only while
    // _slideInActive is set.
    const SlideIn* last = !_queueSliderIn.empty() ? &_queueSliderIn.back() : _slideInActive ? &_current : nullptr;
    if (repeatable && last && last->type == slideIn.type && last->payload == slideIn.payload) return;
    _queueSliderIn.push_back(slideIn);
    // While held or busy the entry just waits; SetStop(false) or ReadyForNextSlide picks it up
    // later.
    if (!_stopping && !_slideInActive) ShowSlideIn();
}

void UISliderInController::ShowSlideIn() {
    if (_queueSliderIn.empty()) return;
    _current = _queueSliderIn.front();
    // Removed before the slide is set up, so NumberOfTaskSetSlideIns counts only the sets still
    // behind this one: three queued sets see 2, then 1, then 0.
    _queueSliderIn.pop_front();
    const SlideInType type = _current.type;
    if (type != Type::Letters) {
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayClip(QuietSound(type) ? slideInSound : slideInFanfare);
    }
    UISlideIn* slide = nullptr;
    switch (type) {
        case Type::TopRunTip: slide = topRunTipSlide; break;
        case Type::Task: slide = taskHelperSlide; break;
        case Type::TaskSet:
        case Type::LettersCompleteChest:
        case Type::LettersCompleteCoins: slide = taskSetHelperSlide; break;
        case Type::Unlock: slide = unlockSlide; break;
        case Type::ErrorMessage: slide = errorMessageSlide; break;
        case Type::OfferWall: slide = offerPayoutHelperSlide; break;
        case Type::Letters: break; // the daily word has no slide
    }
    if (!slide) {
        // An entry without a widget is skipped and the next one tried. Each call removes one
        // entry, so the recursion ends at the empty queue.
        ShowSlideIn();
        return;
    }
    slide->gameObject().SetActive(true);
    if (type == Type::TaskSet && taskSetHelperSlide) {
        // This is the multiplier at showing time, which may already include later sets whose
        // notices are still queued.
        taskSetHelperSlide->SetupTaskSet(GameDataInfo::Instance().rawMultiplier());
    } else {
        slide->Setup(_current.payload);
    }
    slide->SlideIn({});
    _slideInActive = true;
    // Raised last, so listeners find slideInActive set and current() equal to the argument.
    OnSlideInShown.Invoke(_current);
}

void UISliderInController::SetStop(bool stop) {
    if (stop) {
        _stopping = true;
        return;
    }
    _stopping = false;
    _slideInActive = false;
    ShowSlideIn();
}

int UISliderInController::NumberOfTaskSetSlideIns() const {
    return static_cast<int>(std::count_if(_queueSliderIn.begin(), _queueSliderIn.end(),
                                          [](const SlideIn& s) { return s.type == Type::TaskSet; }));
}

void UISliderInController::ReadyForNextSlide() {
    _slideInActive = false;
    if (!_stopping) ShowSlideIn();
}

void UISliderInController::QueueMessage(const std::string& text) {
    _queueMessage.push_back(text);
    if (!_messageIsShowing) ShowNextMessage();
    // A new text also starts the notice line if that is idle and not held.
    if (!_slideInActive && !_stopping) ShowSlideIn();
}

void UISliderInController::ShowNextMessage() {
    if (_queueMessage.empty()) return;
    // Copied out, because pop_front destroys the element.
    const std::string text = _queueMessage.front();
    _queueMessage.pop_front();
    _messageIsShowing = true;
    if (messageHelper) messageHelper->ShowMessage(text, false);
}

void UISliderInController::ReadyForNextMessage() {
    _messageIsShowing = false;
    ShowNextMessage();
}

} // namespace lanebound
