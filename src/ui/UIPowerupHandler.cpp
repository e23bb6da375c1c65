/*
 * Rebuilds the list of running power-ups each frame and stacks one bar per entry, newest at the
 * top. Update reads the active props from GameStats, adds slots until there are enough, has Show
 * fill them in order and switches off the rest. A slot's entry pointer tells whether it still
 * stands for the same power-up. Shown reads the same slots, so it reflects the last Update.
 */
#include "ui/UIPowerupHandler.h"

#include "game/GameStats.h"
#include "powerups/ActiveProp.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace lanebound {

namespace {
constexpr float BAR_HEIGHT = 14.0f;
constexpr float BAR_MARGIN = 12.0f;
constexpr float LABEL_FONT = 34.0f;

// A kind without a case gets white here and an empty name from KindName, so a new power-up with a
// bar needs a case in both.
engine::Color KindColor(PropType type) {
    switch (type) {
    case PropType::coinmagnet: return engine::Color::FromBytes(224, 22, 27);
    case PropType::doubleCoins: return engine::Color::FromBytes(255, 224, 0);
    case PropType::doubleMultiplier: return engine::Color::FromBytes(255, 61, 139);
    case PropType::helmet: return engine::Color::FromBytes(63, 169, 245);
    case PropType::flypack: return engine::Color::FromBytes(255, 106, 0);
    default: return engine::Color::White();
    }
}

// A power-up with time left is shown; a burst helmet cooling down (time below 0) is not.
bool Running(const ActiveProp& entry) { return entry.timeLeft > 0.0f && entry.type != PropType::headsprint; }
} // namespace

const char* UIPowerupHandler::KindName(PropType type) {
    switch (type) {
    case PropType::coinmagnet: return "MAGNET";
    case PropType::doubleCoins: return "2X COINS";
    case PropType::doubleMultiplier: return "2X SCORE";
    case PropType::helmet: return "HELMET";
    case PropType::flypack: return "FLYPACK";
    default: return "";
    }
}

// The returned reference, like the pointers from Shown, holds until the next slot is added, since
// growing the vector can move its elements.
UIPowerupHandler::Slot& UIPowerupHandler::MakeSlot() {
    engine::World& w = world();
    Slot slot;
    slot.root = &w.CreateGameObject("PowerupBar", &transform());
    auto& back = slot.root->AddComponent<engine::UISprite>();
    back.spriteName = "roundedPanel";
    back.width = slotSize.x;
    back.height = slotSize.y;
    back.color = engine::Color::FromBytes(27, 34, 48, 192);
    engine::GameObject& label = w.CreateGameObject("Name", &slot.root->transform());
    label.transform().SetLocalPosition({0.0f, BAR_HEIGHT * 0.5f, 0.0f});
    slot.label = &label.AddComponent<engine::UILabel>();
    slot.label->fontSize = LABEL_FONT;
    // With the default 330 x 70 slot the label is 330 - 24 = 306 wide and 70 - 14 - 12 = 44 high,
    // which leaves the lower edge to the bar.
    slot.label->width = slotSize.x - 2.0f * BAR_MARGIN;
    slot.label->height = slotSize.y - BAR_HEIGHT - BAR_MARGIN;
    slot.label->depth = 2;
    engine::GameObject& bar = w.CreateGameObject("Time", &slot.root->transform());
    // Measured from the slot's centre: -35 + 12 puts the bar's centre 23 units below it at the
    // default size.
    bar.transform().SetLocalPosition({0.0f, -0.5f * slotSize.y + BAR_MARGIN, 0.0f});
    slot.bar = &bar.AddComponent<engine::UISprite>();
    slot.bar->spriteName = "roundedBar";
    slot.bar->type = engine::UISprite::Type::Filled;
    slot.bar->width = slotSize.x - 2.0f * BAR_MARGIN;
    slot.bar->height = BAR_HEIGHT;
    slot.bar->depth = 1;
    _slots.push_back(slot);
    return _slots.back();
}

void UIPowerupHandler::Show(Slot& slot, const std::shared_ptr<ActiveProp>& entry, int index) {
    // Name, colour and full time are written when the slot takes on a different entry object; on
    // other frames just the position and the fill change.
    if (slot.entry != entry) {
        slot.entry = entry;
        slot.full = entry->timeLeft;
        slot.label->text = KindName(entry->type);
        slot.bar->color = KindColor(entry->type);
    }
    // With the default sizes each step is 70 + 14 = 84 units, so index 2 sits at y = -168.
    slot.root->transform().SetLocalPosition({0.0f, -static_cast<float>(index) * (slotSize.y + spacing), 0.0f});
    // An entry with 4 s left of a full 10 s fills 0.4 of the bar. The check keeps a zero full time
    // from being divided by.
    slot.bar->SetFillAmount(slot.full > 0.0f ? entry->timeLeft / slot.full : 0.0f);
    if (!slot.root->ActiveSelf()) slot.root->SetActive(true);
}

void UIPowerupHandler::Update() {
    std::vector<std::shared_ptr<ActiveProp>>& running = _running;
    running.clear();
    // Without statistics the list stays empty, and the loop below switches off every bar.
    if (const GameStats* stats = GameStats::Instance()) {
        const auto& active = stats->GetActivePowerups();
        // The list is in start order: the newest goes on top.
        for (auto it = active.rbegin(); it != active.rend(); ++it) {
            if (*it && Running(**it)) running.push_back(*it);
        }
    }
    while (_slots.size() < running.size()) MakeSlot();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (i < running.size()) {
            Show(slot, running[i], static_cast<int>(i));
        } else if (slot.root->ActiveSelf()) {
            // Letting go of the entry releases the shared power-up and makes the next use of the
            // slot count as new.
            slot.entry.reset();
            slot.root->SetActive(false);
        }
    }
}

std::vector<const UIPowerupHandler::Slot*> UIPowerupHandler::Shown() const {
    std::vector<const Slot*> out;
    for (const Slot& slot : _slots) {
        if (slot.entry && slot.root->ActiveSelf()) out.push_back(&slot);
    }
    return out;
}

} // namespace lanebound
