// The helmet offer "HelmetPopup", put in front on the main menu (at most once a day) when the
// player has no helmet left: the helmet's name and what it does from the power-up catalogue, the
// coin and gem balances, a helmet ride for coins and a close button.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class HelmetPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "HelmetPopup";

    void Awake() override;
    void Init() override;
    void Show() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::UILabel* titleLabel = nullptr;
    engine::UILabel* descriptionLabel = nullptr;
    engine::UILabel* secondLineLabel = nullptr;
    engine::UILabel* coinLabel = nullptr;
    engine::UILabel* keyLabel = nullptr;
    engine::UILabel* priceLabel = nullptr;
    engine::UIButton* buyButton = nullptr;
    engine::UIButton* closeButton = nullptr;

private:
    void ShowBalances();

    engine::EventHandle _coinsHandle = 0;
};

} // namespace lanebound
