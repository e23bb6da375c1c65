// The race lock popup "UnLockRacePopup": how many more coins the player must collect in runs
// before the race opens, and a play button that starts an endless run to collect them.
#pragma once

#include "ui/UIBaseScreen.h"

#include <string>

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class UnlockRacePopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "UnLockRacePopup";
    // The coins collected in runs after which the race opens (more than this).
    static constexpr int RACE_LOCK_COINS = 5000;

    void Awake() override;
    // Writes the coins still missing into the format's {0}.
    void Show() override;
    // Endless manager, the popup closed, an endless run started as the main menu's play button does.
    void OnPlayClick();
    // decribeFormat with {0} replaced by the coins still missing (never below 0).
    std::string Describe(int coinsCollectedInRuns) const;

    engine::UILabel* decribeLbl = nullptr;
    std::string decribeFormat = "Collect {0} more coins";
    engine::UIButton* playButton = nullptr;
    engine::UIButton* closeButton = nullptr;
};

} // namespace lanebound
