// The main menu's one popup per launch: the helmet offer when the player has run out of helmets
// (at most once a day), otherwise, from the day after installing, the first that is due of the
// daily rewards, the mission popup and the character screen.
#pragma once

namespace lanebound {

class PopupOfTheDay {
public:
    // Called as the main menu shows; `chosen` (the menu's own flag) ends the choosing for the
    // menu's life once one of the three day popups was shown.
    static void Choose(bool& chosen);
    // Whole UTC calendar days since the profile's install date.
    static int DaysSinceInstall();
};

} // namespace lanebound
