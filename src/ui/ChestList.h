// The silver chest's container on the chest screen: eight cells "000" to "007" made from the
// cell template, three in view around the centred one. A cell below the container's size holds
// a waiting chest or is empty; the cell just past it is the lock with a buy button (10 gems for
// one more place, the only cell that takes clicks); the cells beyond stay locked. The arrows
// move the centred cell between 1 and 6; dragging the row centres the cell it stops nearest to.
#pragma once

#include "engine/core/Event.h"
#include "engine/data/TemplateRef.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UIScrollView;
} // namespace engine

namespace lanebound {

class ChestList : public engine::Component {
public:
    enum class CellState { Normal, Empty, Buy, Unlocked };

    static constexpr int max = 8;
    static constexpr int FIRST_CENTRED = 1;
    static constexpr int LAST_CENTRED = max - 2;

    engine::TemplateRef cellTemplate;
    // Canvas units between the centres of two cells.
    float spacing = 195.0f;
    // The row of cells that moves; the arrows.
    engine::Transform* content = nullptr;
    engine::UIButton* leftArrow = nullptr;
    engine::UIButton* rightArrow = nullptr;

    // What cell `cell` shows with `containerCount` places and `stock` silver chests held (one of
    // them sits in the opener).
    static CellState StateOf(int cell, int containerCount, int stock);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Makes the cells on first use, then shows every cell's state from the profile.
    void Redraw();
    int Current() const { return _current; }
    // Centres a cell (kept between FIRST_CENTRED and LAST_CENTRED).
    void SetCurrent(int cell);
    CellState State(int cell) const;
    // The cell's object, or nullptr before the cells are made.
    engine::GameObject* Cell(int cell) const;
    // The lock cell's buy button, or nullptr when every place is bought.
    engine::UIButton* BuyButton() const;

private:
    void MakeCells();
    void Place();
    void OnBuyClick();

    std::vector<engine::GameObject*> _cells;
    std::vector<CellState> _states;
    int _current = FIRST_CENTRED;
    engine::UIScrollView* _scroll = nullptr;
    engine::EventHandle _powerupHandle = 0, _dragStartHandle = 0, _dragEndHandle = 0;
    bool _dragging = false;
};

} // namespace lanebound
