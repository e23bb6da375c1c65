// The search screen "SearchingUI": it finds the race's two opponents (recorded races on the next
// course, matched to the player's level), shows who they are for a moment, then puts them on the
// track, starts the race and shows the race display. The back button returns to the menu.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class SearchingScreen : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "SearchingUI";
    // How long the found opponents show before the race starts (game time).
    static constexpr float SHOW_SECONDS = 1.5f;

    void Awake() override;
    // Picks the opponents and starts the wait.
    void Show() override;
    // Starts the race once the wait is over.
    void Update() override;
    // Left before the race started (back): the opponents go.
    void Hide() override;
    // Opponents on the track, the race run started, "MatchIngameUI" shown.
    void StartRace();

    engine::UILabel* courseLabel = nullptr;
    engine::UILabel* opponent1Label = nullptr;
    engine::UILabel* opponent2Label = nullptr;
    engine::UIButton* backButton = nullptr;

private:
    float _shownAt = -1.0f;
};

} // namespace lanebound
