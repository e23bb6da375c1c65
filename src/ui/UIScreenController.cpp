// Screen stack, popup queue, template loading, interstitial counting and the focus handling.
#include "ui/UIScreenController.h"

#include "game/Game.h"
#include "game/GameSounds.h"
#include "game/LoadScene.h"
#include "missions/TasksManager.h"
#include "platform/ZorvelSdk.h"
#include "profile/GameDataInfo.h"
#include "profile/RewardManager.h"
#include "ui/GameOverScreen.h"
#include "ui/UIBaseScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/net/NetworkStatus.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

namespace lanebound {

namespace {
constexpr const char* FRONT_UI = "FrontUI";
constexpr const char* INGAME_UI = "IngameUI";
constexpr const char* PAUSE_UI = "PauseUI";
constexpr const char* ENDLESS_GAMEOVER_UI = "EndlessGameoverUI";
constexpr const char* MATCH_GAMEOVER_UI = "MatchGameoverUI";
constexpr const char* MATCH_INGAME_UI = "MatchIngameUI";
constexpr const char* CELEBRATION_POPUP = "CelebrationPopup";

// The menus whose visits count towards an interstitial. The spelling is the menus' own: the
// mission popup "Task_Popup" is not one of them.
constexpr std::array<const char*, 7> NAMES_WITH_REPEAT_SHOW_AD = {
    "CharacterScreen", "ShopPopup", "AchievementUI", "SettingsPopup", "Task_popup", "RankScreen", "DailyRewardsPopup"};

// No Game counts as over, so without one neither the pause screen nor the stop of game time on
// lost focus applies.
bool RunIsOver() {
    const Game* game = Game::Instance();
    return !game || game->IsDead();
}
} // namespace

UIScreenController* UIScreenController::Instance() {
    static engine::InstanceCache<UIScreenController> cache;
    return cache.Get();
}

void UIScreenController::Awake() { repeatShowAdLength = DrawRepeatShowAdLength(); }

void UIScreenController::Start() {
    // A set finished just before the last session ended is moved past before the menus show it.
    TasksManager::Instance().RepairCompletedSet();
    if (LoadMenuOnStart) ShowMainMenu();
}

// ---- Screens -----------------------------------------------------------------------------------

// Behind a loading screen the menu waits, a frame at a time, until the scene load is complete.
void UIScreenController::ShowMainMenu() { StartRoutine(ShowMainMenuWhenLoaded()); }

engine::Routine UIScreenController::ShowMainMenuWhenLoaded() {
    while (!LoadScene::LoadingFinished()) co_yield engine::Routine::NextFrame;
    ActivateScreen(FRONT_UI);
    if (!openAtMenu.empty()) {
        // The name is copied and the field cleared before opening, so the request works once and
        // later returns to the menu do not open it again.
        const std::string name = openAtMenu;
        openAtMenu.clear();
        OpenByName(name);
    }
}

void UIScreenController::OpenByName(const std::string& name) {
    // Opened on its own with nothing to celebrate, the celebration shows the best score.
    if (name == CELEBRATION_POPUP && RewardManager::rewardsToUnlockCount() == 0) {
        CelebrationReward best = CelebrationReward::ToCelebrate(CelebrationRewardOrigin::NewHighScore, CelebrationRewardType::highscore);
        best.score = GameDataInfo::Instance().highestScore();
        RewardManager::AddToUnlock(best, false);
    }
    // A name with a template in the popup folder is a popup; any other name is taken for a screen,
    // even when it has no template at all.
    if (IsPopupName(name)) {
        PushPopup(name);
    } else {
        PushScreen(name);
    }
}

bool UIScreenController::IsPopupName(const std::string& name) const {
    return TemplateExists(std::string(POPUP_FOLDER) + name);
}

std::vector<std::string> UIScreenController::TemplateNames(const std::string& resourcesDir, bool popups) {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(resourcesDir) / (popups ? POPUP_FOLDER : SCREEN_FOLDER);
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, so sorting gives callers the same order on each run.
    std::sort(names.begin(), names.end());
    return names;
}

void UIScreenController::EndlessGameOverTriggered() {
    // A second trigger while the screen is already on top is dropped; otherwise ShowScreen would
    // set the result up again and could queue another celebration.
    if (GetTopScreenName() == ENDLESS_GAMEOVER_UI) return;
    // The run is over: the missions count it (the profile has just booked it).
    TasksManager::Instance().SetInRun(false);
    ActivateScreen(ENDLESS_GAMEOVER_UI);
}

void UIScreenController::RaceGameOverTriggered() {
    if (GetTopScreenName() == MATCH_GAMEOVER_UI) return;
    TasksManager::Instance().SetInRun(false);
    ActivateScreen(MATCH_GAMEOVER_UI);
}

void UIScreenController::PushScreen(const std::string& name) {
    const std::string top = GetTopScreenName();
    // Leaving a game-over screen for the menu must also take the game itself back to its menu
    // state and lift the pause, which just activating the screen would not do.
    if (name == FRONT_UI && (top == ENDLESS_GAMEOVER_UI || top == MATCH_GAMEOVER_UI)) {
        GoToMainMenuFromGame();
        return;
    }
    if (name == PAUSE_UI && RunIsOver()) return;
    ActivateScreen(name);
}

// Replaces the top instead of stacking on it: with A, B open, switching to C leaves A, C. If the
// target is already lower in the stack, ActivateScreen goes back down to it instead of adding a
// second entry.
void UIScreenController::SwitchScreen(const std::string& name) {
    if (!_screenStack.empty()) {
        HideScreen(_screenStack.back());
        _screenStack.pop_back();
    }
    ActivateScreen(name);
}

void UIScreenController::BackToPrevious() {
    if (_screenStack.size() < 2) {
        engine::Log::Warning("Tried to remove the only screen in the stack. You dun goofed.");
        return;
    }
    HideScreen(_screenStack.back());
    _screenStack.pop_back();
    const std::string& top = _screenStack.back();
    // Shown directly and not through ShowScreen, so going back counts no menu visit towards an
    // interstitial, starts no run for the missions and sends no OnChangedScreen.
    if (UIBaseScreen* screen = Cached(top)) screen->Show();
    ScreenChanged(top);
}

void UIScreenController::GoToMainMenuFromGame() {
    // Before the menu replaces the pause screen, so a run left from it is not counted as finished.
    TasksManager::Instance().SetInRun(false);
    if (Game* game = Game::Instance()) {
        game->StartTopMenu();
        game->TriggerPause(false, false);
    }
    ActivateScreen(FRONT_UI);
}

// Makes name the top of the stack, loading it if needed. A name already in the stack is returned
// to: with FrontUI, A, B open, activating FrontUI hides and removes B, then A. Any other name goes
// on top, after the old top is hidden. A screen that could not be loaded is still put on the
// stack, by name and with a null pointer, which ShowScreen accepts.
void UIScreenController::ActivateScreen(const std::string& name) {
    bool add = true;
    UIBaseScreen* screen = nullptr;
    if (!IsCached(name)) {
        screen = LoadScreenToCache(name, false);
    } else {
        screen = Cached(name);
        auto at = std::find(_screenStack.begin(), _screenStack.end(), name);
        if (at != _screenStack.end()) {
            // Coming back to a screen below the top closes everything above it.
            while (_screenStack.back() != name) {
                // The name was found in the stack above, so the loop is sure to meet it before the
                // stack runs empty.
                HideScreen(_screenStack.back());
                _screenStack.pop_back();
            }
            add = false;
        }
    }
    if (add) {
        if (!_screenStack.empty()) HideScreen(_screenStack.back());
        _screenStack.push_back(name);
    }
    ShowScreen(name, screen);
}

void UIScreenController::ShowScreen(const std::string& name, UIBaseScreen* screen) {
    SetRepeatShowAd(name);
    // The in-run display starts a run for the missions (it shows again after a pause or a revive
    // within the same run).
    if ((name == INGAME_UI || name == MATCH_INGAME_UI) && !TasksManager::Instance().inRun()) {
        TasksManager::Instance().SetInRun(true);
    }
    if (screen) screen->Show();
    if (name == ENDLESS_GAMEOVER_UI) {
        // The cast gives null when the template carries another kind of screen, and the game-over
        // steps are then left out.
        if (auto* gameOver = dynamic_cast<GameOverScreen*>(screen)) {
            // A celebration (a new best, an unlock) plays first; the after-chest part follows
            // when it closes, or at once with nothing to celebrate.
            gameOver->SetupBeforeChest();
            if (RewardManager::rewardsToUnlockCount() > 0) {
                QueuePopup(CELEBRATION_POPUP);
            } else {
                gameOver->SetupAfterChest();
            }
        }
    }
    // Listeners run before ScreenChanged, so profile changes they make go into the save that
    // follows.
    OnChangedScreen.Invoke(name);
    ScreenChanged(name);
}

void UIScreenController::HideScreen(const std::string& name) {
    if (UIBaseScreen* screen = Cached(name)) screen->Hide();
}

void UIScreenController::ScreenChanged(const std::string& /*name*/) { GameDataInfo::Instance().SaveIfDirty(); }

// ---- Popups ------------------------------------------------------------------------------------

void UIScreenController::QueuePopup(const std::string& name) {
    // With a popup already up, the name just waits its turn; ClosePopup brings up the next in
    // line. Opened this way, a popup is given no parent.
    _popupQueue.push_back(name);
    if (!_popupActive) ActivateNextPopup({});
}

// Puts a popup in front of the current one, which stays in the queue behind it: with B showing,
// pushing A gives A, B, and B comes to the front again when A closes. The old front is read before
// the insert because it becomes A's parent.
void UIScreenController::PushPopup(const std::string& name) {
    const std::string previous = GetCurrentPopupName();
    _popupQueue.insert(_popupQueue.begin(), name);
    SkipPopupsWithoutTemplate();
    // Nothing to show: the popup in front stays as it was.
    if (GetCurrentPopupName() != name) return;
    ActivateNextPopup(previous);
    // Done after ActivateNextPopup, because a popup pushed for the first time has no panels until
    // that call has loaded it.
    RaisePopupPanels(Cached(name), previous);
}

// Lifts all panels of the popup by one amount, so it draws above the popup it covers and the top
// screen while its own panels keep their order. With a highest depth of 10 below and popup panels
// at 2 and 5, the raise is 10 + 1 - 2 = 9, giving 11 and 14. The new depths stay on the cached
// popup.
void UIScreenController::RaisePopupPanels(UIBaseScreen* popup, const std::string& previousPopup) {
    if (!popup) return;
    std::optional<int> highest;
    for (const std::string& below : {previousPopup, GetTopScreenName()}) {
        // A popup pushed while it is itself in front must not be measured against its own panels,
        // or each push would lift it further.
        const UIBaseScreen* screen = below.empty() || below == GetCurrentPopupName() ? nullptr : Cached(below);
        if (!screen) continue;
        for (const engine::UIPanel* panel : screen->gameObject().GetComponentsInChildren<engine::UIPanel>(true)) {
            // The optional starts from the first panel's own depth, so negative depths need no
            // special starting value.
            highest = std::max(highest.value_or(panel->depth), panel->depth);
        }
    }
    const std::vector<engine::UIPanel*> panels = popup->gameObject().GetComponentsInChildren<engine::UIPanel>(true);
    if (!highest || panels.empty()) return;
    int lowest = panels.front()->depth;
    for (const engine::UIPanel* panel : panels) lowest = std::min(lowest, panel->depth);
    const int raise = *highest + 1 - lowest;
    // A popup that already lies higher keeps its depths; nothing is ever lowered here.
    if (raise < 0) return;
    for (engine::UIPanel* panel : panels) panel->depth += raise;
}

// A popup nobody can show would hold every popup behind it: it is logged and passed over. (A
// controller without a canvas keeps names alone: there, popups follow the queue by name.)
void UIScreenController::SkipPopupsWithoutTemplate() {
    while (!_popupQueue.empty() && HasCanvas() && !Cached(_popupQueue.front()) &&
           !TemplateExists(std::string(POPUP_FOLDER) + _popupQueue.front())) {
        // Copied because the erase below destroys the queue's own string, while the event still
        // needs the name.
        const std::string skipped = _popupQueue.front();
        engine::Log::Warning("UIScreenController: no template for the popup \"" + skipped + "\"; it is skipped");
        _popupQueue.erase(_popupQueue.begin());
        // A skipped popup is reported as closed, so code waiting for that event is not left
        // waiting for a popup that never came up.
        OnPopupClosed.Invoke(skipped);
    }
}

// Brings the front of the queue on screen. Popups already visible are told first whether they are
// now in front, then the front one is loaded if needed and shown. previousPopup is set by
// PushPopup alone and becomes the parent; an empty one leaves the parent as it is.
void UIScreenController::ActivateNextPopup(const std::string& previousPopup) {
    SkipPopupsWithoutTemplate();
    if (_popupQueue.empty()) return;
    OnPopupShown.Invoke();
    // A copy, since the repeated-push branch erases the front entry and the name is still needed
    // for the event at the end.
    const std::string head = _popupQueue.front();
    for (const std::string& queued : _popupQueue) {
        UIBaseScreen* popup = Cached(queued);
        if (!popup || !popup->isActive()) continue;
        if (queued == head) {
            popup->GainFocus();
        } else {
            popup->LooseFocus();
        }
    }
    UIBaseScreen* popup = IsCached(head) ? Cached(head) : LoadScreenToCache(head, true);
    // A single entry lies directly over the screen, so the top screen is told that it is covered.
    if (_popupQueue.size() == 1) {
        if (UIBaseScreen* top = Cached(GetTopScreenName())) top->LooseFocus();
    }
    SetRepeatShowAd(head);
    if (!popup || !popup->isActive()) {
        if (popup) {
            if (!previousPopup.empty()) popup->parentScreen = previousPopup;
            popup->Show();
            // A reward celebration comes with the unlock jingle.
            if (head == CELEBRATION_POPUP) GameSounds::Current().Loop(LoopType::unlock, false);
        }
    } else if (!previousPopup.empty()) {
        // Pushed again while already showing: the copy at the head goes, the popup starts over.
        popup->parentScreen = previousPopup;
        _popupQueue.erase(_popupQueue.begin());
        popup->Reset();
    }
    // Set even when there is no popup object, so without a canvas the queue still moves on by
    // name.
    _popupActive = true;
    OnChangedScreen.Invoke(head);
}

// Closes the front popup and brings up the next. The order matters: the closed one leaves the
// queue and is hidden, listeners hear of it, the screen regains focus if nothing waits, and then
// the next popup opens. The end-of-popups event comes last, when the queue has settled.
void UIScreenController::ClosePopup() {
    if (_popupQueue.empty()) return;
    const std::string name = _popupQueue.front();
    _popupQueue.erase(_popupQueue.begin());
    if (UIBaseScreen* popup = Cached(name)) {
        popup->Hide();
        popup->parentScreen.clear();
    }
    // _popupActive is still true here, so a popup queued by a listener joins the line and is
    // opened by ActivateNextPopup below instead of from inside the event.
    OnPopupClosed.Invoke(name);
    _popupActive = false;
    SkipPopupsWithoutTemplate();
    if (_popupQueue.empty()) {
        const std::string top = GetTopScreenName();
        if (UIBaseScreen* screen = Cached(top)) screen->GainFocus();
        OnChangedScreen.Invoke(top);
    }
    // Must come before ActivateNextPopup: the waiting popups are set aside, so none of them opens
    // now.
    if (doSaveAndDelayRemainingPopups) SaveAndDelayPopups();
    ActivateNextPopup({});
    // Second half of the game-over set-up, which ShowScreen put off when it queued the
    // celebration.
    if (name == CELEBRATION_POPUP && GetTopScreenName() == ENDLESS_GAMEOVER_UI) {
        if (auto* gameOver = dynamic_cast<GameOverScreen*>(Cached(ENDLESS_GAMEOVER_UI))) gameOver->SetupAfterChest();
    }
    // The queue is looked at again because the steps above may have added popups.
    // ignoreLastPopupClosed holds back a single event and then resets itself.
    if (_popupQueue.empty()) {
        if (ignoreLastPopupClosed) {
            ignoreLastPopupClosed = false;
        } else {
            OnLastPopupClosed.Invoke();
        }
    }
}

void UIScreenController::RemovePopup(const std::string& name) {
    if (GetCurrentPopupName() == name) {
        ClosePopup();
        return;
    }
    // A waiting popup is taken out without disturbing the one in front, and just its first entry
    // goes if it was queued twice.
    auto at = std::find(_popupQueue.begin(), _popupQueue.end(), name);
    if (at == _popupQueue.end()) return;
    _popupQueue.erase(at);
    if (UIBaseScreen* popup = Cached(name)) {
        popup->Hide();
        popup->parentScreen.clear();
    }
    OnPopupClosed.Invoke(name);
}

void UIScreenController::SaveAndDelayPopups() {
    // Appended in queue order behind anything delayed earlier, so RequeueDelayedPopups brings them
    // back in the order they were waiting.
    _delayedPopups.insert(_delayedPopups.end(), _popupQueue.begin(), _popupQueue.end());
    _popupQueue.clear();
    doSaveAndDelayRemainingPopups = false;
}

void UIScreenController::RequeueDelayedPopups() {
    std::vector<std::string> delayed;
    // The list is swapped out before the loop, because showing a popup can lead to new delays;
    // those land in the emptied member and not in the list being walked.
    delayed.swap(_delayedPopups);
    for (const std::string& name : delayed) QueuePopup(name);
}

void UIScreenController::ShowUnlockAnimationForCharacter(Characters::CharacterType type, int themeIndex) {
    UnlockCelebration celebration;
    celebration.character = type;
    celebration.themeIndex = themeIndex;
    _celebrations.push_back(celebration);
    CelebrationReward reward = CelebrationReward::ToCelebrate(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::character);
    reward.characterType = type;
    reward.characterThemeIndex = themeIndex;
    // The reward goes in before QueueChest, which may show the celebration at once.
    RewardManager::AddRewardToUnlock(reward);
    QueueChest();
}

void UIScreenController::ShowUnlockAnimationForHelmet(Helmets::HelmType type, HelmAbility ability) {
    UnlockCelebration celebration;
    celebration.isHelmet = true;
    celebration.helmet = type;
    celebration.ability = ability;
    _celebrations.push_back(celebration);
    CelebrationReward reward = CelebrationReward::ToCelebrate(CelebrationRewardOrigin::HelmetUnlock, CelebrationRewardType::helmet);
    reward.helmType = type;
    reward.helmPower = ability;
    RewardManager::AddRewardToUnlock(reward);
    QueueChest();
}

void UIScreenController::QueueChest() {
    // With the celebration already in front, the reward just added is enough and no second popup
    // is opened.
    if (GetCurrentPopupName() == CELEBRATION_POPUP) return;
    // With another popup up, the celebration goes in front of it instead of waiting behind it.
    if (_popupActive) {
        PushPopup(CELEBRATION_POPUP);
    } else {
        QueuePopup(CELEBRATION_POPUP);
    }
}

// ---- Queries -----------------------------------------------------------------------------------

std::string UIScreenController::GetTopScreenName() const { return _screenStack.empty() ? std::string() : _screenStack.back(); }

std::string UIScreenController::GetCurrentPopupName() const {
    return _popupQueue.empty() ? std::string() : _popupQueue.front();
}

UIBaseScreen* UIScreenController::GetScreenFromCache(const std::string& name) const { return Cached(name); }

UIBaseScreen* UIScreenController::Cached(const std::string& name) const {
    auto it = _cachedScreens.find(name);
    // A name whose load failed keeps an entry with an empty reference, so it gives nullptr just
    // like an unknown name.
    return it == _cachedScreens.end() ? nullptr : it->second.Get();
}

bool UIScreenController::IsPopupAlreadyQueued(const std::string& name) const {
    return std::find(_popupQueue.begin(), _popupQueue.end(), name) != _popupQueue.end();
}

bool UIScreenController::CheckNetwork() const {
    const auto* network = world().FindService<engine::NetworkStatus>();
    // A world without the network service counts as online.
    return !network || network->IsReachable();
}

float UIScreenController::UIWidth() const {
    const auto* root = gameObject().GetComponentInParent<engine::UIRoot>();
    // Without a UIRoot above the controller the size falls back to 1080 x 1920, the height coming
    // from UIHeight.
    return root ? root->ActiveWidth() : 1080.0f;
}

float UIScreenController::UIHeight() const {
    const auto* root = gameObject().GetComponentInParent<engine::UIRoot>();
    return root ? root->ActiveHeight() : 1920.0f;
}

// ---- Templates ---------------------------------------------------------------------------------

bool UIScreenController::HasCanvas() const {
    const engine::Transform* anchor = screenAnchor ? screenAnchor : &transform();
    return anchor->gameObject().GetComponentInParent<engine::UIRoot>() != nullptr;
}

// A quiet look-up: a name without a template is not a fault, so nothing is logged for it.
bool UIScreenController::TemplateExists(const std::string& path) const {
    // Everything before the last slash is the folder to list. Both sides go through
    // TemplateLibrary::Key, so the listed file and the asked path are compared in the same form.
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string key = engine::TemplateLibrary::Key(path);
    for (const std::string& file : engine::Resources::ListFiles(folder)) {
        if (engine::TemplateLibrary::Key(file) == key) return true;
    }
    return false;
}

UIBaseScreen* UIScreenController::LoadScreenToCache(const std::string& name, bool isPopup) {
    // The entry is made before anything can fail, so a name that could not be loaded still has its
    // place in the cache, with an empty reference.
    engine::WeakRef<UIBaseScreen>& slot = _cachedScreens[name];
    if (!HasCanvas()) return nullptr;
    const std::string path = std::string(isPopup ? POPUP_FOLDER : SCREEN_FOLDER) + name;
    auto* loader = world().FindService<engine::SceneLoader>();
    if (!loader || !TemplateExists(path)) return nullptr;
    engine::Transform* anchor = isPopup ? popupAnchor : screenAnchor;
    engine::GameObject* object = loader->Instantiate(path, anchor ? anchor : &transform());
    if (!object) return nullptr;
    UIBaseScreen* screen = object->GetComponent<UIBaseScreen>();
    // A template of plain widgets still shows and hides like a screen.
    if (!screen) screen = &object->AddComponent<UIBaseScreen>();
    slot.Reset(screen);
    screen->Init();
    // Init makes the child elements first, then the screen is hidden, so it comes out with
    // isActive false and appears when its caller shows it.
    screen->Hide();
    return screen;
}

// ---- Interstitials -----------------------------------------------------------------------------

int UIScreenController::DrawRepeatShowAdLength() const {
    return engine::Random::Shared().Range(repeadShowAdMinLength, repeadShowAdMaxLength + 1);
}

void UIScreenController::SetRepeatShowAd(const std::string& name) {
    // Opening the same menu again straight away is not a new visit. Screens outside the list do
    // not reset this: ShopPopup, FrontUI, ShopPopup counts once.
    if (name.empty() || name == lastOneOfRepeatShowAd) return;
    if (std::find(NAMES_WITH_REPEAT_SHOW_AD.begin(), NAMES_WITH_REPEAT_SHOW_AD.end(), name) ==
        NAMES_WITH_REPEAT_SHOW_AD.end()) {
        return;
    }
    lastOneOfRepeatShowAd = name;
    // With a length of 3, ShopPopup, SettingsPopup, ShopPopup reaches it on the third visit; the
    // count then restarts with a newly drawn length.
    if (++_repeatShowAdValue < repeatShowAdLength) return;
    _repeatShowAdValue = 0;
    repeatShowAdLength = DrawRepeatShowAdLength();
    ZorvelSdk::Instance().ShowAd();
}

// ---- Focus -------------------------------------------------------------------------------------

void UIScreenController::OnApplicationFocus(bool hasFocus) {
    _gameIsFocused = hasFocus;
    // While the play buttons' flag is set, a change of focus neither saves nor counts as a resume,
    // so it cannot bring up the pause screen.
    if (!isGetBtnPressed) {
        if (!hasFocus) {
            GameDataInfo::Instance().SaveIfDirty();
        } else {
            _isApplicationResuming = true;
        }
    }
    const bool phone = curDeviceType == DeviceType::Android || curDeviceType == DeviceType::iPhone;
    // Game time stops as soon as focus is lost; the pause screen is not pushed until focus is back
    // and LateUpdate sees the resume.
    if (phone && !hasFocus && GetTopScreenName() == INGAME_UI && !RunIsOver()) engine::Time::SetTimeScale(0.0f);
}

// The resume is handled here, on the frame, rather than in the focus callback, so the pause
// screen is pushed like any other screen.
void UIScreenController::LateUpdate() {
    // The play buttons' flag lasts until the run is under way (its intro has handed over).
    if (isGetBtnPressed) {
        if (const Game* game = Game::Instance(); game && game->IsInRunningMode()) isGetBtnPressed = false;
    }
    if (!_isApplicationResuming) return;
    // Cleared before the work, so one return of focus is handled once.
    _isApplicationResuming = false;
    const std::string top = GetTopScreenName();
    if ((top == INGAME_UI || top == MATCH_INGAME_UI) && !RunIsOver()) PushScreen(PAUSE_UI);
    // Sent on each handled resume, whether or not a pause screen was pushed, and after that push.
    OnApplicationResumed.Invoke();
}

} // namespace lanebound
