// The character screen "CharacterScreen": one character at a time in the catalogue's order, its
// looks, its four upgradeable attributes and the button that selects, buys or earns it.
#pragma once

#include "profile/AttributeType.h"
#include "profile/Characters.h"
#include "profile/PurchaseHandler.h"
#include "ui/UIBaseScreen.h"

#include <array>

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class CharacterScreen : public UIBaseScreen, private PurchaseHandler::Listener {
public:
    static constexpr const char* SCREEN_NAME = "CharacterScreen";
    static constexpr int ATTRIBUTES = 4;
    static constexpr int THEME_BUTTONS = 3;

    // The select button's states.
    enum class State { Select = 0, Locked = 1, Buy = 2, Ad = 3, FreeView = 4, None = 5 };
    // An attribute button's states.
    enum class AttributeState { Buy = 0, FreeView = 1, Complete = 2, None = 3 };

    void Awake() override;
    void Show() override;
    void Hide() override;

    // The shown character steps through the order (wrapping), with its last chosen look.
    void OnArrowClick(int step);
    // Shows look `themeId` of the shown character.
    void OnThemeButtonClick(int themeId);
    // Presses the select button (select, buy or free video, by its state).
    void OnSelectClick();
    // Presses the upgrade button of attribute cell i.
    void OnAttributeClick(int cell);

    // The state for the shown character and look.
    static State ChooseState(Characters::CharacterType type, int themeId);
    // The attribute offered for a free video: the lowest tier still below its maximum (the first on
    // ties) when free videos are left today and that tier is below 5; none (NOTSET) otherwise.
    static AttributeType FreeViewAttribute(Characters::CharacterType type);
    State state() const { return _state; }
    AttributeState attributeState(int cell) const { return _attributeStates[static_cast<std::size_t>(cell)]; }
    engine::UIButton* SelectButton() const { return _select; }
    engine::UIButton* AttributeButton(int cell) const { return _attributeButtons[static_cast<std::size_t>(cell)]; }
    engine::UIButton* RightArrow() const { return _right; }
    // The attribute the free video upgrades (advert 8), 0.1 s after it finished.
    static void UpgradeAfterVideo();

    // "Revive {0} free" for an auto-revive character ("once" … "quartic"), empty otherwise.
    static std::string SkillText(const Characters::Model& model);

private:
    void Refresh();
    void PurchaseSuccess() override;
    void PurchaseFailure() override;

    engine::UILabel* _name = nullptr;
    engine::UILabel* _initial = nullptr;
    engine::UILabel* _skill = nullptr;
    engine::UILabel* _selectLabel = nullptr;
    engine::UILabel* _haveLabel = nullptr;
    engine::UILabel* _page = nullptr;
    engine::UIButton* _select = nullptr;
    engine::UIButton* _left = nullptr;
    engine::UIButton* _right = nullptr;
    std::array<engine::UIButton*, THEME_BUTTONS> _themeButtons{};
    std::array<engine::UIButton*, ATTRIBUTES> _attributeButtons{};
    std::array<AttributeState, ATTRIBUTES> _attributeStates{AttributeState::None, AttributeState::None, AttributeState::None,
                                                            AttributeState::None};
    State _state = State::None;
    bool _purchaseInProgress = false;
    engine::EventHandle _unlockHandle = 0, _freeViewHandle = 0, _tokensHandle = 0, _coinsHandle = 0;
};

} // namespace lanebound
