/*
 * Pages through the helmets on offer and lets one button wear, buy or win the centred one. The
 * arrows move _current within the list from ShownHelmets, and Refresh rewrites the labels from it.
 * UpdateSelectState decides both the button's text and what a press does, so the two follow the
 * same rules. A purchase reports back through the listener methods, which release the button for
 * the next one.
 */
#include "ui/HelmScreen.h"

#include "platform/ZorvelSdk.h"
#include "profile/GameDataInfo.h"
#include "profile/HelmetManager.h"
#include "ui/FindWidget.h"
#include "ui/RewardedVideo.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

namespace lanebound {

void HelmScreen::Awake() {
    InitializeCoinbox(true, true);
    _name = FindWidget<engine::UILabel>(*this, "Name");
    _description = FindWidget<engine::UILabel>(*this, "Description");
    _stock = FindWidget<engine::UILabel>(*this, "Stock");
    _page = FindWidget<engine::UILabel>(*this, "Page");
    _select = FindWidget<engine::UIButton>(*this, "Select");
    _selectLabel = FindWidget<engine::UILabel>(*this, "Select/Label");
    _left = FindWidget<engine::UIButton>(*this, "Left");
    _right = FindWidget<engine::UIButton>(*this, "Right");
    OnButtonClick(_left, [this] { OnArrowClick(-1); });
    OnButtonClick(_right, [this] { OnArrowClick(+1); });
    OnButtonClick(_select, [this] { OnSelectClick(); });
}

void HelmScreen::Show() {
    UIBaseScreen::Show();
    // Each opening starts at the worn helmet; the place paged to before is dropped.
    _current = HelmetManager::Instance().CurrentlyEquippedHelmet();
    Refresh();
}

std::vector<Helmets::HelmType> HelmScreen::ShownHelmets() {
    std::vector<Helmets::HelmType> shown;
    for (Helmets::HelmType type : Helmets::helmOrder) {
        if (HelmetManager::Instance().isHelmActive(type) || HelmetManager::Instance().isHelmetUnlocked(type)) shown.push_back(type);
    }
    return shown;
}

void HelmScreen::OnArrowClick(int step) {
    const std::vector<Helmets::HelmType> shown = ShownHelmets();
    if (shown.empty()) return;
    const auto at = std::find(shown.begin(), shown.end(), _current);
    const int n = static_cast<int>(shown.size());
    // A helmet outside the list counts as the first, so a step right from it lands on the second.
    const int i = at == shown.end() ? 0 : static_cast<int>(at - shown.begin());
    // The remainder is taken twice because it can be negative in C++: with 5 helmets, stepping
    // left from 0 gives -1, then 4, the last one.
    _current = shown[static_cast<std::size_t>(((i + step) % n + n) % n)];
    Refresh();
}

HelmScreen::State HelmScreen::UpdateSelectState(Helmets::HelmType type) {
    // Ownership is tested first, so the second helmet of the order turns from freeView to select
    // once unlocked. Its place in the order in turn outranks its unlock type.
    if (HelmetManager::Instance().isHelmetUnlocked(type)) return State::select;
    if (Helmets::helmOrder.size() > 1 && Helmets::helmOrder[1] == type) return State::freeView;
    const Helmets::Helm* helm = Helmets::Find(type);
    if (helm && helm->unlockType == Helmets::UnlockType::ad) return State::ad;
    return State::buy;
}

void HelmScreen::OnSelectClick() {
    switch (UpdateSelectState(_current)) {
    case State::select: HelmetManager::Instance().EquipHelmet(_current); break;
    case State::buy:
        if (_purchaseInProgress) return;
        // Set before the call, so that an answer given during the call clears it for good; set
        // afterwards, it would stay on and block later purchases.
        _purchaseInProgress = true;
        PurchaseHandler::Instance().PurchaseHelmetTheme(_current, this);
        break;
    case State::freeView: RequestRewardedVideo(ZorvelSdk::REWARD_HELMET); break;
    case State::ad: break;
    }
    Refresh();
}

void HelmScreen::Refresh() {
    const Helmets::Helm* helm = Helmets::Find(_current);
    // A helmet without a catalogue entry, such as notset when nothing fits, is replaced by the
    // first shown one; if that fails too, the labels stay untouched.
    if (!helm) {
        const std::vector<Helmets::HelmType> shown = ShownHelmets();
        if (shown.empty()) return;
        _current = shown.front();
        helm = Helmets::Find(_current);
        if (!helm) return;
    }
    if (_name) _name->text = helm->name;
    if (_description) _description->text = helm->description;
    const GameDataInfo& profile = GameDataInfo::Instance();
    if (_stock) _stock->text = "Helmet rides: " + std::to_string(profile.GetUpgradeAmount(PropType::helmet));
    const std::vector<Helmets::HelmType> shown = ShownHelmets();
    const auto at = std::find(shown.begin(), shown.end(), _current);
    // The index counts from zero, so the third of five reads "3 / 5".
    if (_page) _page->text = std::to_string(at - shown.begin() + 1) + " / " + std::to_string(shown.size());
    _state = UpdateSelectState(_current);
    std::string text;
    switch (_state) {
    case State::select: text = HelmetManager::Instance().CurrentlyEquippedHelmet() == _current ? "SELECTED" : "SELECT"; break;
    case State::freeView: text = "WATCH TO WIN"; break;
    case State::ad: text = "BY VIDEO"; break;
    case State::buy:
        // Only the keys unlock type is priced in gems: a price of 300 reads "BUY 300 GEMS" there
        // and "BUY 300 COINS" otherwise.
        text = "BUY " + std::to_string(helm->price) + (helm->unlockType == Helmets::UnlockType::keys ? " GEMS" : " COINS");
        break;
    }
    if (_selectLabel) _selectLabel->text = text;
}

} // namespace lanebound
