// The upgrade popup "ShopPopup": the coin box, the upgrade list (UpgradeScreen: the single-use
// power-ups with the stock held and a button that buys one for coins) and the close button.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
}

namespace lanebound {

class UpgradeHelper;
class UpgradeScreen;

class ShopPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "ShopPopup";

    void Awake() override;
    void Init() override;
    void Show() override;

    // Row i of the list (in the list's order of kinds), or nullptr.
    UpgradeHelper* Row(int i) const;
    // Row i's buy button, or nullptr.
    engine::UIButton* BuyButton(int row) const;
    engine::UIButton* CloseButton() const { return _close; }

    UpgradeScreen* upgradeList = nullptr;

private:
    engine::UIButton* _close = nullptr;
};

} // namespace lanebound
