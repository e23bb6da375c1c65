// The save-me offer's two buttons: pay the price in keys, or watch a rewarded video. Both end in
// the revive success, which revives the run and raises the next price.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class UILabel;
}

namespace lanebound {

class SaveMePopup;

class SaveMeButton : public engine::Component {
public:
    // Use keys: with enough keys, pays the price (mission SpendKeys) and revives; else nothing.
    void OnClick();
    // Watch video: no network puts "NoNetworkPopup" in front; a ready video is requested with the
    // revive reward id; otherwise the network-error notice "Net Error." is asked for.
    void WatchVideoOnClick();
    // The revive was paid for: revive, raise the price, close the offer.
    static void ReviveGameSuc();
    // Shows the current price on the price label.
    void ShowPrice();

    engine::UILabel* saveMePrice = nullptr;
    SaveMePopup* saveMePopup = nullptr;
};

} // namespace lanebound
