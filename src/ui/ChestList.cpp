/*
 * Builds a row of chest cells and repaints it from the container size and the silver chest count
 * in the profile. Redraw makes the cells when there are none, gets each state from StateOf and its
 * colours from LookOf, and ends in Place, which shifts the row and switches cells and arrows.
 * Arrow clicks and the end of a drag go through SetCurrent, which clamps the index before Place
 * uses it. While the component is enabled, a change in a powerup amount redraws the row as well.
 */
#include "ui/ChestList.h"

#include "profile/ChestScreenManager.h"
#include "profile/GameDataInfo.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lanebound {

namespace {

constexpr float DISABLED_ALPHA = 0.4f;

// The colour of a part that is off is still written to its sprite but not seen, so LookOf passes
// plain white there.
struct Look {
    engine::Color panel;
    bool chest;
    engine::Color chestColor;
    bool lock;
    engine::Color lockColor;
    const char* text;
};

// Unlocked breaks out to the last return and is drawn as a closed lock without text, despite its
// name. The price in the Buy text is a literal, not read from the code that charges it.
Look LookOf(ChestList::CellState state) {
    using C = engine::Color;
    switch (state) {
    case ChestList::CellState::Normal: return {C::FromBytes(0x3A, 0x44, 0x58), true, C::FromBytes(0xC9, 0xD1, 0xDD), false, C::White(), ""};
    case ChestList::CellState::Empty: return {C::FromBytes(0x1B, 0x22, 0x30), true, C::FromBytes(0x4A, 0x50, 0x60), false, C::White(), "EMPTY"};
    case ChestList::CellState::Buy: return {C::FromBytes(0x3A, 0x6F, 0xD8), false, C::White(), true, C::FromBytes(0xFF, 0xD2, 0x3F), "10 GEMS"};
    case ChestList::CellState::Unlocked: break;
    }
    return {C::FromBytes(0x2B, 0x31, 0x40), false, C::White(), true, C::FromBytes(0x5A, 0x62, 0x70), ""};
}

// Gives null both when the child is absent and when it lacks the component, so callers need a
// single test.
template <typename T>
T* Part(engine::GameObject& cell, const char* name) {
    engine::Transform* found = cell.transform().Find(name);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

} // namespace

ChestList::CellState ChestList::StateOf(int cell, int containerCount, int stock) {
    // One chest is in the opener, so stock - 1 of them wait here. With 3 places and 3 chests,
    // cells 0 and 1 are Normal, cell 2 is Empty, cell 3 is Buy and the rest are Unlocked. With no
    // chests the bound is -1 and no cell is Normal.
    if (cell < containerCount) return cell < stock - 1 ? CellState::Normal : CellState::Empty;
    if (cell == containerCount) return CellState::Buy;
    return CellState::Unlocked;
}

void ChestList::Awake() {
    if (leftArrow) leftArrow->OnClick.Subscribe([this](engine::UIButton&) { SetCurrent(_current - 1); });
    if (rightArrow) rightArrow->OnClick.Subscribe([this](engine::UIButton&) { SetCurrent(_current + 1); });
    _scroll = gameObject().GetComponent<engine::UIScrollView>();
    if (_scroll) {
        _dragStartHandle = _scroll->OnDragStarted.Subscribe([this] {
            // Set before Place, which reads it: during a drag every cell is on, so the row can be
            // pulled beyond the usual three without gaps.
            _dragging = true;
            Place();
        });
        _dragEndHandle = _scroll->OnDragFinished.Subscribe([this] {
            // Cleared first, so that the Place inside SetCurrent switches the distant cells off
            // again.
            _dragging = false;
            const float x = content ? content->LocalPosition().x : 0.0f;
            // Reverses the offset that Place sets. With a spacing of 195 and x at -410, 410 / 195
            // is about 2.1 and rounds to cell 2; a row pulled past either end is clamped by
            // SetCurrent.
            SetCurrent(static_cast<int>(std::lround(-x / spacing)));
        });
    }
}

// The list follows the chests held while the chest screen exists.
void ChestList::OnEnable() {
    _powerupHandle = GameDataInfo::Instance().onPowerupAmountChanged.Subscribe([this] { Redraw(); });
}

void ChestList::OnDisable() { GameDataInfo::Instance().onPowerupAmountChanged.Unsubscribe(&_powerupHandle); }

void ChestList::OnDestroy() {
    // The drag handles are taken in Awake only when a scroll view was found, so they are released
    // under the same condition.
    if (_scroll) {
        _scroll->OnDragStarted.Unsubscribe(&_dragStartHandle);
        _scroll->OnDragFinished.Unsubscribe(&_dragEndHandle);
    }
}

void ChestList::MakeCells() {
    auto* loader = world().FindService<engine::SceneLoader>();
    // Leaves _cells empty, so Redraw has nothing to paint and tries again on its next call.
    if (!loader || cellTemplate.Empty()) return;
    for (int i = 0; i < max; ++i) {
        engine::GameObject* made = loader->Instantiate(cellTemplate.name, content ? content : &transform());
        if (!made) {
            engine::Log::Error("ChestList: the cell template " + cellTemplate.name + " cannot be made");
            return;
        }
        char name[8];
        std::snprintf(name, sizeof name, "%03d", i);
        made->SetName(name);
        made->transform().SetLocalPosition({spacing * static_cast<float>(i), 0.0f, 0.0f});
        if (auto* button = made->GetComponent<engine::UIButton>()) {
            // Every cell's button gets the handler once. Redraw then decides which one is
            // interactable, so nothing has to be subscribed again when the lock moves.
            button->OnClick.Subscribe([this](engine::UIButton&) { OnBuyClick(); });
        }
        _cells.push_back(made);
    }
}

void ChestList::Redraw() {
    if (_cells.empty()) MakeCells();
    const GameDataInfo& profile = GameDataInfo::Instance();
    const int containerCount = profile.SliverChestContainerCount();
    const int stock = profile.GetUpgradeAmount(PropType::sliverChest);
    // Kept the same length as _cells, because BuyButton uses an index found in _states to read
    // _cells.
    _states.assign(_cells.size(), CellState::Unlocked);
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        const CellState state = StateOf(static_cast<int>(i), containerCount, stock);
        _states[i] = state;
        engine::GameObject& cell = *_cells[i];
        const Look look = LookOf(state);
        if (auto* panel = cell.GetComponent<engine::UISprite>()) panel->color = look.panel;
        if (auto* button = cell.GetComponent<engine::UIButton>()) button->interactable = state == CellState::Buy;
        if (engine::Transform* chest = cell.transform().Find("Chest")) {
            chest->gameObject().SetActive(look.chest);
            if (auto* sprite = chest->gameObject().GetComponent<engine::UISprite>()) sprite->color = look.chestColor;
        }
        if (engine::Transform* lock = cell.transform().Find("Lock")) {
            lock->gameObject().SetActive(look.lock);
            if (auto* sprite = lock->gameObject().GetComponent<engine::UISprite>()) sprite->color = look.lockColor;
        }
        if (auto* label = Part<engine::UILabel>(cell, "Label")) label->text = look.text;
    }
    // Also needed after the cells are first made, since Place decides which of them are on.
    Place();
}

void ChestList::SetCurrent(int cell) {
    // The bounds leave a neighbour on both sides of the centred cell: at 1 the cells 0 to 2 show,
    // at 6 the cells 5 to 7.
    _current = std::clamp(cell, FIRST_CENTRED, LAST_CENTRED);
    Place();
}

void ChestList::Place() {
    if (content) content->SetLocalPosition({-spacing * static_cast<float>(_current), 0.0f, 0.0f});
    // Out of view the cells are off, so nothing lays out or takes taps beyond the three shown.
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        _cells[i]->SetActive(_dragging || std::abs(static_cast<int>(i) - _current) <= 1);
    }
    // An arrow with nothing more that way is off, and looks it.
    const auto enable = [](engine::UIButton* arrow, bool on) {
        if (!arrow) return;
        arrow->interactable = on;
        // Only the alpha changes, so the arrow keeps its own tint.
        if (auto* sprite = arrow->gameObject().GetComponent<engine::UISprite>()) sprite->color.a = on ? 1.0f : DISABLED_ALPHA;
    };
    enable(leftArrow, _current > FIRST_CENTRED);
    enable(rightArrow, _current < LAST_CENTRED);
}

ChestList::CellState ChestList::State(int cell) const {
    // An index out of range, or a call before the first Redraw, reads as Unlocked.
    return cell >= 0 && cell < static_cast<int>(_states.size()) ? _states[static_cast<std::size_t>(cell)] : CellState::Unlocked;
}

engine::GameObject* ChestList::Cell(int cell) const {
    return cell >= 0 && cell < static_cast<int>(_cells.size()) ? _cells[static_cast<std::size_t>(cell)] : nullptr;
}

engine::UIButton* ChestList::BuyButton() const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        // No cell is Buy once the container has as many places as there are cells, and the search
        // then ends in null.
        if (_states[i] == CellState::Buy) return _cells[i]->GetComponent<engine::UIButton>();
    }
    return nullptr;
}

void ChestList::OnBuyClick() {
    // Only the lock cell's button is interactable; a click elsewhere never reaches here.
    ChestScreenManager::Instance().BuySilverSlot();
    // Reads the container size again: after a purchase the lock moves one cell to the right,
    // otherwise the same picture is drawn.
    Redraw();
}

} // namespace lanebound
