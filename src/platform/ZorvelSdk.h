// The bridge to the host application's platform SDK (adverts, exit). No host activity is bound
// in this build, so requests are logged and go no further.
#pragma once

namespace lanebound {

class ZorvelSdk {
public:
    enum class AdEventType { AdLoaded = 0, AdClosed = 1, RewardAdLoaded = 2, RewardAdClosed = 3,
                             RewardAdShowFinished = 4, RewardAdOpen = 5 };

    static ZorvelSdk& Instance();

    // Asks the host for a rewarded video; the result comes back through ZorvelSdkListener.
    void ShowRewardAd(int rewardId);
    // The player asked to leave (back or home key). The host decides; nothing happens here.
    void OnExit() { ++_exitRequests; }
    int ExitRequests() const { return _exitRequests; }

    int RewardCurID = 0;

private:
    int _exitRequests = 0;
};

} // namespace lanebound
