// The upgrade list "ShopPopup": the single-use power-ups (helmet rides, score booster, head start)
// with the stock held and a button that buys one for coins.
#pragma once

#include "profile/PropType.h"
#include "profile/PurchaseHandler.h"
#include "ui/UIBaseScreen.h"

#include <array>

namespace engine {
class UIButton;
}

namespace lanebound {

class ShopPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "ShopPopup";
    // The kinds listed, in this order.
    static constexpr std::array<PropType, 3> powerupSingleUse{PropType::helmet, PropType::scorebooster, PropType::headsprint};

    void Awake() override;
    void Show() override;

    // Buys one of row i's kind.
    void OnBuyClick(int row);
    engine::UIButton* BuyButton(int row) const { return _buy[static_cast<std::size_t>(row)]; }
    engine::UIButton* CloseButton() const { return _close; }

private:
    void Refresh();

    std::array<engine::UIButton*, 3> _buy{};
    engine::UIButton* _close = nullptr;
};

} // namespace lanebound
