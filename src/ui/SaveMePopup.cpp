// The save-me popup's logic: clock, layout and focus. It builds its own plain parts (buttons,
// labels, the clock), so every rule runs headless without a screen template.
#include "ui/SaveMePopup.h"

#include "game/Revive.h"
#include "game/SaveMeManager.h"
#include "platform/ZorvelSdk.h"
#include "platform/ZorvelSdkListener.h"
#include "profile/GameDataInfo.h"
#include "ui/IngameScreen.h"
#include "ui/SaveMeAnimateClock.h"
#include "ui/SaveMeButton.h"
#include "ui/SaveMeCancelButton.h"
#include "ui/UIScreenController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace lanebound {

namespace {
// Where the two offer buttons stand side by side when both are shown.
constexpr glm::vec3 WATCH_VIDEO_POSITION{-200.0f, -420.0f, 0.0f};
constexpr glm::vec3 USE_KEYS_POSITION{200.0f, -420.0f, 0.0f};

engine::Transform& Part(engine::GameObject& parent, const char* name, const glm::vec3& position) {
    engine::GameObject& part = parent.world().CreateGameObject(name, &parent.transform());
    part.transform().SetLocalPosition(position);
    return part.transform();
}

void PlaceAlone(engine::Transform* button, const glm::vec3& origin) {
    if (button) button->SetLocalPosition({0.0f, origin.y, 0.0f});
}

engine::UIButton* ButtonOn(const engine::Transform* part) {
    return part ? part->gameObject().GetComponent<engine::UIButton>() : nullptr;
}

// A button that does not take taps (or would do nothing) is drawn faded.
constexpr float DISABLED_ALPHA = 0.4f;

void ShowTakesTaps(engine::Transform* part, bool takesTaps) {
    if (!part) return;
    const float alpha = takesTaps ? 1.0f : DISABLED_ALPHA;
    for (engine::UIWidget* widget : part->gameObject().GetComponentsInChildren<engine::UIWidget>(true)) {
        widget->alpha = alpha;
    }
}
} // namespace

SaveMePopup* SaveMePopup::Instance() {
    static engine::InstanceCache<SaveMePopup> cache;
    // The controller's copy, loaded from the template, comes first.
    if (const UIScreenController* screens = UIScreenController::Instance()) {
        if (auto* loaded = dynamic_cast<SaveMePopup*>(screens->GetScreenFromCache(SCREEN_NAME))) return loaded;
    }
    if (SaveMePopup* found = cache.Get()) return found;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    SaveMePopup& made = world->CreateGameObject(SCREEN_NAME).AddComponent<SaveMePopup>();
    cache.Set(&made);
    return &made;
}

void SaveMePopup::Offer() {
    if (UIScreenController* screens = UIScreenController::Instance()) {
        screens->QueuePopup(SCREEN_NAME);
        // Without a template the controller keeps the name alone: the popup follows it itself.
        Instance();
        return;
    }
    SaveMePopup* popup = Instance();
    // No screen controller in the scene: the offer shows at once.
    if (popup) {
        popup->Show();
        popup->GainFocus();
    }
}

void SaveMePopup::Awake() {
    saveMeButtonLabel = "Save me !";
    BuildParts();
    if (WatchVideoBtn) originWatchVideoPos = WatchVideoBtn->LocalPosition();
    if (UseKeysBtn) originUseKeysVideoPos = UseKeysBtn->LocalPosition();
    // A tap on a part's button is the same press as the handler's own.
    OnButtonClick(UseKeysButton(), [this] {
        if (saveMeButton) saveMeButton->OnClick();
    });
    OnButtonClick(WatchVideoButton(), [this] {
        if (saveMeButton) saveMeButton->WatchVideoOnClick();
    });
    OnButtonClick(CancelButton(), [this] {
        if (cancelButton) cancelButton->OnClick();
    });
    // A video that ends without its reward gives the offer back.
    if (ZorvelSdkListener* listener = ZorvelSdkListener::Instance()) {
        _advertHandle = listener->OnAdEvent.Subscribe([this](ZorvelSdk::AdEventType type, int, const std::string&) {
            if (type == ZorvelSdk::AdEventType::RewardAdClosed && _videoPlaying) EndVideo();
        });
    }
}

void SaveMePopup::OnDestroy() {
    if (ZorvelSdkListener* listener = ZorvelSdkListener::Instance()) listener->OnAdEvent.Unsubscribe(&_advertHandle);
    UIBaseScreen::OnDestroy();
}

bool SaveMePopup::CancelTakesTaps() const { return timeLeft < SaveMeCancelButton::CANCEL_FROM_TIME_LEFT; }

void SaveMePopup::VideoStarted() {
    _videoPlaying = true;
    ShowVideoState();
}

void SaveMePopup::EndVideo() {
    _videoPlaying = false;
    ShowVideoState();
    LayoutButtons();
}

void SaveMePopup::ShowVideoState() {
    if (VideoPlayingState) VideoPlayingState->gameObject().SetActive(_videoPlaying);
    if (_videoPlaying) {
        if (WatchVideoBtn) WatchVideoBtn->gameObject().SetActive(false);
        if (UseKeysBtn) UseKeysBtn->gameObject().SetActive(false);
    }
    if (cancelButton) cancelButton->gameObject().SetActive(!_videoPlaying);
}

void SaveMePopup::ShowWhatTakesTaps() {
    if (cancelButton) {
        ShowTakesTaps(&cancelButton->transform(), CancelTakesTaps());
        if (engine::UIButton* button = CancelButton()) button->interactable = CancelTakesTaps();
    }
    ShowTakesTaps(UseKeysBtn, GameDataInfo::Instance().amountOfKeys() >= SaveMeManager::GetNumberOfKeysToSaveMe());
}

engine::UIButton* SaveMePopup::UseKeysButton() const { return ButtonOn(UseKeysBtn); }

engine::UIButton* SaveMePopup::WatchVideoButton() const { return ButtonOn(WatchVideoBtn); }

engine::UIButton* SaveMePopup::CancelButton() const {
    return cancelButton ? ButtonOn(&cancelButton->transform()) : nullptr;
}

void SaveMePopup::BuildParts() {
    engine::GameObject& self = gameObject();
    if (!saveMeAnimateClock) {
        engine::Transform& clock = Part(self, "Clock", glm::vec3(0.0f, 120.0f, 0.0f));
        saveMeAnimateClock = &clock.gameObject().AddComponent<SaveMeAnimateClock>();
        saveMeAnimateClock->clockSprite = &Part(clock.gameObject(), "ClockSprite", glm::vec3(0.0f))
                                               .gameObject()
                                               .AddComponent<engine::UISprite>();
        saveMeAnimateClock->timeLabel =
            &Part(clock.gameObject(), "TimeLabel", glm::vec3(0.0f)).gameObject().AddComponent<engine::UILabel>();
    }
    if (!WatchVideoBtn) WatchVideoBtn = &Part(self, "WatchVideoBtn", WATCH_VIDEO_POSITION);
    if (!UseKeysBtn) UseKeysBtn = &Part(self, "UseKeysBtn", USE_KEYS_POSITION);
    if (!saveMeButton) {
        saveMeButton = &self.AddComponent<SaveMeButton>();
        saveMeButton->saveMePrice =
            &Part(UseKeysBtn->gameObject(), "Price", glm::vec3(0.0f)).gameObject().AddComponent<engine::UILabel>();
    }
    saveMeButton->saveMePopup = this;
    if (!cancelButton) {
        cancelButton = &Part(self, "CancelBtn", glm::vec3(0.0f, -700.0f, 0.0f)).gameObject().AddComponent<SaveMeCancelButton>();
    }
    cancelButton->saveMePopup = this;
}

// The head of the queue shows and has focus; behind another popup it freezes the run; with no
// popup left it has been closed.
bool SaveMePopup::ShownByTheController() const {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens && screens->GetScreenFromCache(SCREEN_NAME) == this;
}

void SaveMePopup::Update() {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || ShownByTheController()) return;
    const std::string head = screens->GetCurrentPopupName();
    if (head == SCREEN_NAME) {
        if (!_shown) Show();
        if (!_focused) GainFocus();
    } else if (_shown && head.empty()) {
        Hide();
    } else if (_shown && _focused) {
        LooseFocus();
    }
}

void SaveMePopup::SetPauseButtonVisibility(bool visible) {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetTopScreenName() != "IngameUI") return;
    if (auto* ingame = dynamic_cast<IngameScreen*>(screens->GetScreenFromCache("IngameUI"))) {
        ingame->SetPauseButtonVisibility(visible);
    } else {
        engine::Log::Warning("IngameScreen == NULL");
    }
}

// A popup of our own stays switched on between offers, so it can keep following the queue.
void SaveMePopup::Show() {
    if (ShownByTheController()) UIBaseScreen::Show();
    _shown = true;
    _videoPlaying = false;
    ShowVideoState();
    StopAllRoutines();
    StartRoutine(Clock());
    SetPauseButtonVisibility(false);
    LayoutButtons();
    if (saveMeButton) saveMeButton->ShowPrice();
}

void SaveMePopup::Hide() {
    _shown = false;
    _focused = false;
    _videoPlaying = false;
    StopAllRoutines();
    // Closed while behind another popup (revived or declined from elsewhere): the freeze was ours.
    if (_heldTime) engine::Time::SetTimeScale(1.0f);
    _heldTime = false;
    if (ShownByTheController()) UIBaseScreen::Hide();
}

void SaveMePopup::GainFocus() {
    _focused = true;
    _heldTime = false;
    engine::Time::SetTimeScale(1.0f);
}

void SaveMePopup::LooseFocus() {
    _focused = false;
    _heldTime = true;
    engine::Time::SetTimeScale(0.0f);
}

//   video ready   price   buttons
//   no            any     use keys alone
//   yes           1       watch video alone
//   yes           2       both, side by side
//   yes           above   use keys alone
void SaveMePopup::LayoutButtons() {
    if (_videoPlaying) return;
    const bool video = ZorvelSdk::Instance().HasRewardAd();
    const int price = SaveMeManager::GetNumberOfKeysToSaveMe();
    const bool showVideo = video && price <= 2;
    const bool showKeys = !video || price >= 2;
    if (WatchVideoBtn) WatchVideoBtn->gameObject().SetActive(showVideo);
    if (UseKeysBtn) UseKeysBtn->gameObject().SetActive(showKeys);
    if (showVideo && showKeys) {
        if (WatchVideoBtn) WatchVideoBtn->SetLocalPosition(originWatchVideoPos);
        if (UseKeysBtn) UseKeysBtn->SetLocalPosition(originUseKeysVideoPos);
    } else if (showVideo) {
        PlaceAlone(WatchVideoBtn, originWatchVideoPos);
    } else {
        PlaceAlone(UseKeysBtn, originUseKeysVideoPos);
    }
}

// Game time: the clock stands still while the run is paused. It reads 10 down to 0, and the
// offer lapses 0.2 s after 0.
engine::Routine SaveMePopup::Clock() {
    timeLeft = ANIMATION_DURATION;
    for (;;) {
        if (timeLeft <= -LAPSE_GRACE) {
            if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SCREEN_NAME);
            Hide();
            if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
            SaveMeManager::ResetSaveMeForNewRun();
            co_return;
        }
        if (saveMeAnimateClock) {
            saveMeAnimateClock->FillSpriteAmount(std::clamp(timeLeft / ANIMATION_DURATION, 0.0f, 1.0f));
        }
        ShowWhatTakesTaps();
        // The offer waits while its video plays.
        if (!_videoPlaying) timeLeft -= engine::Time::DeltaTime();
        co_yield engine::Routine::NextFrame;
    }
}

} // namespace lanebound
