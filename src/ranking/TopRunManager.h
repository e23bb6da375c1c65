// The request manager of the weekly top list (object "TopRunManager", kept across scenes): it
// registers the player, parks requests until registration succeeded and re-issues them, abandons
// transfers that take longer than 30 s of real time, interprets the service's answers, keeps the
// medal record, and pushes the weekly best offline-first: a score waits in the "Score" setting
// until a push succeeds, retried with back-off while the service does not answer.
#pragma once

#include "ranking/VekoCloud.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <string>
#include <vector>

namespace lanebound {

class EndlessManager;

class TopRunManager : public engine::Component {
public:
    using RequestCommand = VekoCloud::RequestCommand;

    struct RequestData {
        RequestCommand command = RequestCommand::None;
        VekoCloud::Handle handle = 0;
        double time = 0.0; // real-time clock when (re)started
        bool waiting = false;
        TextListener listener;
        std::string name, info, tag;
        int score = 0, start = 0, end = 0;
        std::string month, week, day;
    };

    static constexpr float outTime = 30.0f;
    // Pushes of a waiting score after a failure: the first after RETRY_FIRST_SECONDS, each next one
    // after twice as long (at most RETRY_MAX_SECONDS), at most MAX_RETRIES in a row.
    static constexpr float RETRY_FIRST_SECONDS = 5.0f;
    static constexpr float RETRY_MAX_SECONDS = 300.0f;
    static constexpr int MAX_RETRIES = 8;
    static constexpr const char* NET_REGISTER_KEY = "NetRegister";
    static constexpr const char* HIGHSCORE_TAG = "Highscore";

    // The manager, created (and initialised) on first use; nullptr without a running world.
    static TopRunManager* Instance();
    // Short notices for the player ("Connect Error.", "Net Error", …); the standings screen shows
    // them. Every notice is also logged.
    inline static engine::Event<const std::string&> OnNotice;
    static void Notice(const std::string& message);
    // Steps the HTTP client and the manager (not the game) for up to `seconds` of wall time until
    // no ranking request is in flight and no score waits: a headless game calls it before it quits.
    static void Flush(float seconds);

    // Open the standings once the main menu is on top (the --rank-screen launch).
    inline static bool openRankScreenAtMenu = false;

    std::vector<RequestData> requestDataForWWW;
    bool hasRegister = false;
    bool isActive = false;
    bool updateMadal = false;

    void Init();
    std::string GetDeviceUid();
    void UpdateDeviceUid(const std::string& uid);
    void GetServerTime(TextListener listener);
    void PushScore(int highestScore, const std::string& month, const std::string& week, const std::string& day,
                   TextListener listener);
    void PullList(const std::string& tag, int start, int end, const std::string& month, const std::string& week,
                  const std::string& day, TextListener listener);
    void UpdateUserName(const std::string& name, TextListener listener);
    void UpdateUserInfo(const std::string& info, TextListener listener);
    void Register(const std::string& name, TextListener listener);
    void RequestCloudName(TextListener listener);
    void RequestCountryCode(TextListener listener);

    // A finished endless run: a score above this week's best waits in "Score" and is pushed.
    void SubmitWeeklyBest(int score);

    void GetUserNameListener(const std::optional<std::string>& text);
    void RegisterListener(const std::optional<std::string>& text);
    void RequestCountryCodeListener(const std::optional<std::string>& text);
    void PushScoreListener(const std::optional<std::string>& text);
    void RequestLeaderBoardsListener(const std::optional<std::string>& text);

    // Watching, the waiting score's retries and the game-over hook, every frame.
    void Update() override;
    void OnDestroy() override;

    const RequestData* Find(RequestCommand command) const;
    int Retries() const { return _retries; }

private:
    // The service is configured and the network reachable.
    bool Reachable() const;
    bool NeedsRegistration(RequestData data);
    void ResetRequestData(RequestCommand command, VekoCloud::Handle handle);
    RequestData* Record(RequestCommand command);
    void Remove(RequestCommand command);
    void Request(const RequestData& data);
    void Watch();
    void RetryWaitingScore();
    // Follows the scene's endless manager for banked runs; opens the standings when asked to.
    void WatchGame();
    // A listener that runs the caller's listener, then the manager's own while it exists.
    TextListener Chain(TextListener first, void (TopRunManager::*own)(const std::optional<std::string>&));

    int _retries = 0;
    double _nextRetry = 0.0;
    // This week's score of the player's own row when a past-week medal update started.
    int _currentWeekScore = 0;
    engine::WeakRef<EndlessManager> _endless;
    engine::EventHandle _bankHook = 0;
};

} // namespace lanebound
