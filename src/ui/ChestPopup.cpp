/*
 * Shows the last prize as a row of items that appear one after another on a timer, and refuses to
 * close before that timer has run out. Show fills the used slots at once but leaves them hidden,
 * and sets _shownFor back to zero. Update adds the frame time and switches the slots on. The tap
 * handler and the prompt both ask CanClose, which reads the same timer.
 */
#include "ui/ChestPopup.h"

#include "profile/ChestScreenManager.h"
#include "ui/FindWidget.h"
#include "ui/UIScreenController.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace lanebound {

namespace {

const char* ChestName(Chest::Type type) {
    switch (type) {
    case Chest::Type::Copper: return "Copper chest";
    case Chest::Type::Sliver: return "Silver chest";
    case Chest::Type::Gold: return "Gold chest";
    }
    return "Chest";
}

// Tokens and powerups need a second field of the entry to be named, and each has its own fallback
// word. A reward type not listed gives an empty text.
std::string ItemKind(const Chest::Entry& entry) {
    switch (entry.itemType) {
    case CelebrationRewardType::coins: return "coins";
    case CelebrationRewardType::keys: return "gems";
    case CelebrationRewardType::fragment: return "character tokens";
    case CelebrationRewardType::AttributeToken:
        switch (entry.upgradeTokenType) {
        case AttributeType::CM: return "magnet tokens";
        case AttributeType::DM: return "double score tokens";
        case AttributeType::DC: return "double coins tokens";
        case AttributeType::FP: return "flypack tokens";
        default: return "tokens";
        }
    case CelebrationRewardType::powerup:
        switch (entry.propType) {
        case PropType::helmet: return "helmets";
        case PropType::headsprint: return "head starts";
        case PropType::scorebooster: return "score boosters";
        default: return "power-ups";
        }
    default: return "";
    }
}

// Every slot lookup builds its path here, so the scene objects must be called Item0 to Item3 under
// Box/Items.
std::string Slot(int i) { return "Box/Items/Item" + std::to_string(i); }

} // namespace

void ChestPopup::Awake() {
    _tap = FindWidget<engine::UIButton>(*this, "TapArea");
    _title = FindWidget<engine::UILabel>(*this, "Box/Title");
    _tapLabel = FindWidget<engine::UILabel>(*this, "Box/TapLabel");
    OnButtonClick(_tap, [this] {
        // A tap during the reveal is dropped, not remembered, so the player has to tap again
        // afterwards.
        if (!CanClose()) return;
        if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SCREEN_NAME);
    });
}

void ChestPopup::Show() {
    UIBaseScreen::Show();
    _shownFor = 0.0f;
    const auto& prize = ChestScreenManager::Instance().LastPrize();
    // Without a prize the title falls back to the manager's static chest type and no item is
    // shown.
    if (_title) _title->text = ChestName(prize ? prize->type : ChestScreenManager::chestTypeOfOpened);
    _items = prize ? std::min(static_cast<int>(prize->items.size()), ITEM_SLOTS) : 0;
    for (int i = 0; i < ITEM_SLOTS; ++i) {
        // Runs for unused slots too, which hides whatever an earlier showing left on.
        ShowPart(*this, Slot(i), false);
        if (i >= _items) continue;
        const ChestScreenManager::PrizeItem& item = prize->items[static_cast<std::size_t>(i)];
        if (auto* amount = FindWidget<engine::UILabel>(*this, Slot(i) + "/Amount")) amount->text = "X " + std::to_string(item.amount);
        if (auto* kind = FindWidget<engine::UILabel>(*this, Slot(i) + "/Kind")) kind->text = ItemKind(item.entry);
        // The items sit side by side around the middle.
        if (engine::Transform* slot = transform().Find(Slot(i))) {
            // Three items land at -240, 0 and 240; two land at -120 and 120.
            slot->SetLocalPosition({(static_cast<float>(i) - (static_cast<float>(_items) - 1.0f) / 2.0f) * 240.0f, -40.0f, 0.0f});
        }
    }
    if (_tapLabel) _tapLabel->gameObject().SetActive(false);
}

void ChestPopup::Update() {
    if (!isActive()) return;
    // Taken before the time is added, so the prompt is switched on just once, in the frame that
    // crosses REVEAL_SECONDS.
    const bool wasClosable = CanClose();
    _shownFor += engine::Time::DeltaTime();
    for (int i = 0; i < _items; ++i) {
        // Item 0 appears at 0.4 s and item 3 at 1.6 s, ahead of the 2 s limit. One long frame can
        // reveal several items together.
        if (_shownFor >= REVEAL_STEP * static_cast<float>(i + 1)) ShowPart(*this, Slot(i), true);
    }
    if (!wasClosable && CanClose() && _tapLabel) {
        _tapLabel->text = "Tap To Continue";
        _tapLabel->gameObject().SetActive(true);
    }
}

std::string ChestPopup::ItemText(int i) const {
    auto* amount = FindWidget<engine::UILabel>(*this, Slot(i) + "/Amount");
    auto* kind = FindWidget<engine::UILabel>(*this, Slot(i) + "/Kind");
    // The slot count is checked as well as the labels, because an unused slot may still hold text
    // from an earlier prize.
    if (i >= _items || !amount || !kind) return "";
    return amount->text + " " + kind->text;
}

} // namespace lanebound
