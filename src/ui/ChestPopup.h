// The opening popup "ChestPopup": the chest the player just opened (already paid and saved) and
// its reveal: the chest shakes open, the items come out one by one with their amounts, and after
// the reveal a tap closes it.
//   frame of Show         the chest and its kind, items hidden, no tap
//   + REVEAL_STEP × i     item i shows its amount
//   + REVEAL_SECONDS      "Tap To Continue"; the tap area closes the popup
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class ChestPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "ChestPopup";
    static constexpr int ITEM_SLOTS = 4;
    static constexpr float REVEAL_STEP = 0.4f;
    static constexpr float REVEAL_SECONDS = 2.0f;

    void Awake() override;
    void Show() override;
    void Update() override;

    // The reveal is over and a tap closes the popup.
    bool CanClose() const { return _shownFor >= REVEAL_SECONDS; }
    engine::UIButton* TapArea() const { return _tap; }
    // What item slot i shows ("X 250" and its kind); empty when unused.
    std::string ItemText(int i) const;

private:
    engine::UIButton* _tap = nullptr;
    engine::UILabel* _title = nullptr;
    engine::UILabel* _tapLabel = nullptr;
    float _shownFor = 0.0f;
    int _items = 0;
};

} // namespace lanebound
