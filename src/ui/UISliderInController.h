// The in-run notice controller: short notices that slide in at the top of the screen (a mission
// or mission set completed, an unlock, a network error, a top-run tip, an offer payout) and,
// apart from them, one-line text messages (the tutorial's instructions). Each kind waits in its
// own first-in first-out queue and shows one at a time; notices are held back while the pause or
// the game-over screen is on top. Everything told to the player during or after a run goes here.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <deque>
#include <string>
#include <vector>

namespace lanebound {

class UIMessageHelper;
class UISlideIn;
class UISlideInTaskSetHelper;

class UISliderInController : public engine::Component {
public:
    enum class SlideInType {
        TopRunTip = 0, Task = 1, TaskSet = 2, Letters = 3, LettersCompleteChest = 4, LettersCompleteCoins = 5,
        Unlock = 6, ErrorMessage = 7, OfferWall = 8,
    };
    struct SlideIn {
        SlideInType type = SlideInType::Task;
        std::string payload;
        int payloadInt = 0;
    };

    static constexpr const char* NET_ERROR = "Net Error.";
    // The first line of an achievement's unlock notice; its text is the second.
    static constexpr const char* ACHIEVEMENT_PREFIX = "Achievement!\n";

    // The first controller created; nullptr when none lives.
    static UISliderInController* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A mission of the current set completed: its notice.
    void OnTaskCompleted(const std::string& message);
    // A mission set completed: reported as a mission deed, and its notice.
    void OnTaskSetCompleted();
    // An entry of the mission manager completed: an achievement's unlock notice.
    void OnEntryCompleted(int index);
    // A rewarded video's gift was credited: the offer payout notice with the amount ("+150 coins").
    void OnOfferPaidOut(const std::string& amount);
    // A rewarded video was asked for and none is ready: "Net Error.", except over the game-over screen.
    void OnNetErrorPickedUp();
    void QueueSlideInTopRunTip(const std::string& message);
    // Appends the notice (a tip or an error repeating the last queued one is dropped) and shows it
    // when nothing is on screen and notices are not held back.
    void QueueSlideIn(const SlideIn& slideIn);
    // Appends a text message and shows it when none is up.
    void QueueMessage(const std::string& text);
    // Holds notices back (the one on screen finishes) or lets them come again.
    void SetStop(bool stop);
    bool Stop() const { return _stopping; }
    // Mission-set notices still waiting.
    int NumberOfTaskSetSlideIns() const;
    // A slide has left the screen / a message has gone: the next may come.
    void ReadyForNextSlide();
    void ReadyForNextMessage();

    bool slideInActive() const { return _slideInActive; }
    bool messageIsShowing() const { return _messageIsShowing; }
    const std::deque<SlideIn>& queueSliderIn() const { return _queueSliderIn; }
    // The notice on screen now (valid while slideInActive).
    const SlideIn& current() const { return _current; }

    // A notice went on screen.
    engine::Event<const SlideIn&> OnSlideInShown;

    UIMessageHelper* messageHelper = nullptr;
    UISlideIn* taskHelperSlide = nullptr;
    UISlideInTaskSetHelper* taskSetHelperSlide = nullptr;
    UISlideIn* unlockSlide = nullptr;
    UISlideIn* errorMessageSlide = nullptr;
    UISlideIn* offerPayoutHelperSlide = nullptr;
    UISlideIn* topRunTipSlide = nullptr;
    // Sound descriptions played as a notice starts: tips and errors, and the rest.
    std::string slideInSound = "SlideIn";
    std::string slideInFanfare = "SlideInFanfare";
    // Canvas units the top edge moves down over the in-run display while an advert banner shows.
    float advertBannerHeight = 0.0f;

private:
    void ShowSlideIn();
    void ShowNextMessage();
    void OnScreenChanged(const std::string& name);

    std::deque<SlideIn> _queueSliderIn;
    std::deque<std::string> _queueMessage;
    SlideIn _current;
    bool _slideInActive = false;
    bool _messageIsShowing = false;
    bool _stopping = false;
    // Held back by the pause or game-over screen (rather than by a caller).
    bool _stoppedByScreen = false;
    engine::EventHandle _taskComplete = 0;
    engine::EventHandle _taskSetComplete = 0;
    engine::EventHandle _entryComplete = 0;
    engine::EventHandle _textMessage = 0;
    engine::EventHandle _screenChanged = 0;
};

} // namespace lanebound
