// The helmet screen "HelmScreen": the helmets in their display order (hidden ones only once
// owned), each with its name, description and the button that buys, wins by video or wears it.
#pragma once

#include "profile/Helmets.h"
#include "profile/PurchaseHandler.h"
#include "ui/UIBaseScreen.h"

#include <vector>

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class HelmScreen : public UIBaseScreen, private PurchaseHandler::Listener {
public:
    static constexpr const char* SCREEN_NAME = "HelmScreen";

    // The select button's states.
    enum class State { buy = 0, select = 1, ad = 2, freeView = 3 };

    void Awake() override;
    void Show() override;

    // The centred helmet steps through the shown helmets (wrapping).
    void OnArrowClick(int step);
    void OnSelectClick();

    // The state for a helmet: not owned → freeView for the second of the order, ad, or buy;
    // owned → select.
    static State UpdateSelectState(Helmets::HelmType type);
    // The helmets the screen pages through: the order without those hidden until unlocked.
    static std::vector<Helmets::HelmType> ShownHelmets();
    Helmets::HelmType Current() const { return _current; }
    State state() const { return _state; }
    engine::UIButton* SelectButton() const { return _select; }
    engine::UIButton* RightArrow() const { return _right; }

private:
    void Refresh();

    engine::UILabel* _name = nullptr;
    engine::UILabel* _description = nullptr;
    engine::UILabel* _selectLabel = nullptr;
    engine::UILabel* _stock = nullptr;
    engine::UILabel* _page = nullptr;
    engine::UIButton* _select = nullptr;
    engine::UIButton* _left = nullptr;
    engine::UIButton* _right = nullptr;
    Helmets::HelmType _current = Helmets::HelmType::notset;
    State _state = State::buy;
    bool _purchaseInProgress = false;
    void PurchaseSuccess() override { _purchaseInProgress = false; }
    void PurchaseFailure() override { _purchaseInProgress = false; }
};

} // namespace lanebound
