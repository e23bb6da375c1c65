// The daily award popup "DailyRewardsPopup": one cell per day of the award list; today's cell
// claims the award through the free-reward popup, past days show their check mark.
#pragma once

#include "ui/UIBaseScreen.h"

#include <functional>

namespace engine {
class UIButton;
}

namespace lanebound {

class DailyRewardsPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "DailyRewardsPopup";
    static constexpr int CELLS = 7;

    // Claims today's award: unless it is paid, the gift popup shows it (booked as "daily") and
    // the missions hear of it; collecting it grows the streak, marks today paid and saves, then
    // `callback` runs. Nothing when today is paid or the streak has used the whole list.
    static void ReceiveDailyLandingPayout(std::function<void()> callback);

    void Awake() override;
    void Show() override;

    // The day number (1-based) that is today's cell; 0 when none (paid today or a full streak).
    int TodayCell() const { return _today; }
    engine::UIButton* CellButton(int i) const { return _cells[static_cast<std::size_t>(i)]; }
    engine::UIButton* CloseButton() const { return _close; }

private:
    void Refresh();

    engine::UIButton* _cells[CELLS] = {};
    engine::UIButton* _close = nullptr;
    int _today = 0;
};

} // namespace lanebound
