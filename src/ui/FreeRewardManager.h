// Every gift shown to the player goes through here: a request opens the popup
// "GetFreeRewardPopup" and collecting credits the profile. Each request replaces the last.
#pragma once

#include "ui/FreeRewardType.h"

#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace lanebound {

class FreeRewardManager : public engine::Component {
public:
    struct FreeRewardPopupData {
        FreeRewardType type = FreeRewardType::notset;
        int num = 0;
        bool showAd = false;
        bool useCloseBtn = false;
        std::function<void()> getCallback;
        std::function<void()> closeCallback;
    };

    // The service, made on its own long-lived object "FreeRewardManager" on first use.
    static FreeRewardManager* Instance();

    // Shows the gift popup for this reward (replacing any earlier request).
    void SetFreeRewardType(FreeRewardType type, int amount, bool showAd, bool useCloseBtn,
                           std::function<void()> getCallback, std::function<void()> closeCallback);
    // The player collects the shown gift: the profile is credited by kind, the get callback runs
    // and the profile is saved. False when there is nothing to collect.
    bool Collect();
    // The player closes the gift without collecting it: the close callback runs. False when there
    // is nothing shown.
    bool Close();
    // Where the economy ledger books the next collected gift ("gift" when empty).
    std::string ledgerSource;

    const std::optional<FreeRewardPopupData>& Current() const { return _current; }

private:
    std::optional<FreeRewardPopupData> _current;
};

} // namespace lanebound
