// The popup "GetFreeRewardPopup": the one place a gift is shown and collected (the daily award,
// advert gifts, the "not enough" gift). Collect credits it through the free-reward service and
// closes; close (when offered) closes without it.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class GetFreeRewardPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "GetFreeRewardPopup";

    void Awake() override;
    // Takes the service's current gift: "Rewards", "X" + amount, its kind, the close button only
    // when the gift offers it; the panel sits at the centre over a game-over screen, else 30 up.
    void Show() override;
    void Hide() override;

    engine::UIButton* CollectButton() const { return _collect; }
    engine::UIButton* CloseButton() const { return _close; }

private:
    void Finish(bool collect);

    engine::UILabel* _title = nullptr;
    engine::UILabel* _amount = nullptr;
    engine::UILabel* _kind = nullptr;
    engine::UIButton* _collect = nullptr;
    engine::UIButton* _close = nullptr;
    bool _showing = false;
};

} // namespace lanebound
