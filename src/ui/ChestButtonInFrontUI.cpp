/*
 * Picks the chest shortcut's look from the profile's two chest timers and keeps its countdown text
 * current. Show makes the choice and switches the parts, while LateUpdate rewrites the text as
 * long as isCounting is set and hands back to Show when the time runs out. The chest-opened event
 * also leads to Show, but only between OnEnable and OnDisable.
 */
#include "ui/ChestButtonInFrontUI.h"

#include "profile/GameDataInfo.h"
#include "ui/CountDownTime.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace lanebound {

namespace {
void SetShown(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}
} // namespace

void ChestButtonInFrontUI::OnEnable() {
    _chestHandle = GameDataInfo::Instance().OnOpenChestEvent.Subscribe([this] { Show(); });
    Show();
}

void ChestButtonInFrontUI::OnDisable() { GameDataInfo::Instance().OnOpenChestEvent.Unsubscribe(&_chestHandle); }

void ChestButtonInFrontUI::Show() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    isCounting = false;
    bool showNormal = false, showCounting = false, showOpened = false, showFree = false, showNotify = false;
    // The order of these tests is the priority: a running silver timer hides the rest, and the
    // copper timer counts only when no silver chest can be opened.
    if (profile.SliverWaitingTime().count() > 0) {
        showCounting = true;
        isCounting = true;
    } else if (profile.CanSliverOpenNow()) {
        showOpened = true;
    } else if (profile.CopperWaitingTime().count() > 0) {
        showNormal = true;
        showNotify = profile.GetUpgradeAmount(PropType::sliverChest) > 0;
    } else {
        showOpened = true;
        showFree = true;
    }
    SetShown(normal, showNormal);
    SetShown(counting, showCounting);
    SetShown(opened, showOpened);
    SetShown(free, showFree);
    SetShown(notify, showNotify);
    // Writes the time at once, so the label does not keep its old text until the next LateUpdate.
    if (isCounting) LateUpdate();
}

void ChestButtonInFrontUI::LateUpdate() {
    if (!isCounting) return;
    ts = GameDataInfo::Instance().SliverWaitingTime();
    if (ts.count() <= 0) {
        // Show clears isCounting before it chooses again, so the two methods do not keep calling
        // each other once the time is up.
        Show();
        return;
    }
    if (coutingLbl) {
        const std::string text = CountDownTime::Format(COUNT_FORMAT, ts);
        if (coutingLbl->text != text) coutingLbl->text = text;
    }
}

} // namespace lanebound
