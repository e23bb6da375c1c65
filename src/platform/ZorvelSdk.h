// The bridge to the host application's platform SDK: interstitial and rewarded adverts, banner,
// splash, store page and exit. Requests call the host by method name; answers come back as text
// to ZorvelSdkListener. Without a bound host a request is logged and goes no further.
#pragma once

#include <string>

namespace lanebound {

class AdvertHost;

class ZorvelSdk {
public:
    enum class AdEventType { AdLoaded = 0, AdClosed = 1, RewardAdLoaded = 2, RewardAdClosed = 3,
                             RewardAdShowFinished = 4, RewardAdOpen = 5 };

    // Reward ids: what a watched rewarded video pays out (dispatched by Game and the screens).
    static constexpr int REWARD_FREE_VIDEO = 0;
    static constexpr int REWARD_FREE_KEYS = 1;
    static constexpr int REWARD_FREE_COINS = 2;
    static constexpr int REWARD_REVIVE = 3;
    static constexpr int REWARD_CHEST_SPEED_UP = 4;
    static constexpr int REWARD_RACE_DOUBLING = 5;
    static constexpr int REWARD_ENDLESS_DOUBLING = 6;
    static constexpr int REWARD_NOT_ENOUGH = 7;
    static constexpr int REWARD_ATTRIBUTE = 8;
    static constexpr int REWARD_HELMET = 9;
    static constexpr int REWARD_CHARACTER = 10;

    // The bridge, made on first use.
    static ZorvelSdk& Instance();

    // Start-up: makes the listener, which binds the host.
    void Init();
    // The host the requests go to (nullptr: none). The host unbinds itself when it goes away.
    void Bind(AdvertHost* host) { _host = host; }
    void Unbind(AdvertHost* host) {
        if (_host == host) _host = nullptr;
    }
    AdvertHost* Host() const { return _host; }

    // An interstitial advert ("ShowInterAD"); the tag is not used.
    void ShowAd(const std::string& tag = "");
    // A rewarded video for reward id ("ShowRewardAD"); the result comes back to the listener.
    void ShowRewardAd(int rewardId);
    // True once the host reported a rewarded video loaded; otherwise asks for one and says false.
    bool HasRewardAd();
    void ShowBanner();
    void CloseBanner();
    void HideSplash();
    // Opens this application's store page (storeUrl, configuration).
    void Rate();
    // The player asked to leave (back or home key). The host decides; nothing happens here.
    void OnExit() { ++_exitRequests; }
    void OnPause() {}
    void OnResume() {}
    void OnStop() {}
    void OnDestroy() {}
    int ExitRequests() const { return _exitRequests; }

    int RewardCurID = 0;
    std::string storeUrl = "https://store.example.invalid/lanebound";

private:
    void CallHost(const char* method);

    AdvertHost* _host = nullptr;
    int _exitRequests = 0;
};

} // namespace lanebound
