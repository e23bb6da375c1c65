/*
 * Spends the profile's balances through the game's own screens, at most one tap per call. A set of
 * checks on the profile says what can be claimed or afforded, and Step hands control to a handler
 * chosen by the open popup or, without one, the top screen. The front menu handler opens a screen
 * by a fixed priority; that screen's handler acts on similar checks and taps Home when nothing is
 * left, which leads back to the menu for the next errand. Key spending leaves KEY_RESERVE
 * untouched, and a cap on taps bounds a visit.
 */
#include "bot/ShopErrands.h"

#include "platform/ZorvelSdk.h"
#include "profile/CharacterScreenManager.h"
#include "profile/CharacterThemes.h"
#include "profile/DailyLandingAwards.h"
#include "profile/GameDataInfo.h"
#include "profile/HelmetManager.h"
#include "profile/Upgrades.h"
#include "ui/CelebrationPopup.h"
#include "ui/CharacterScreen.h"
#include "ui/ChestPopup.h"
#include "ui/ChestScreen.h"
#include "ui/DailyRewardsPopup.h"
#include "ui/GetFreeRewardPopup.h"
#include "ui/HelmetPopup.h"
#include "ui/HelmScreen.h"
#include "ui/MainScreen.h"
#include "ui/NotEnoughPopup.h"
#include "ui/RatingPopup.h"
#include "ui/TaskPopup.h"
#include "ui/ShopPopup.h"
#include "ui/UpgradeHelper.h"
#include "ui/UIScreenController.h"

#include "profile/ChestScreenManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"

namespace lanebound {

namespace {

using CharacterType = Characters::CharacterType;

// The order must match the cells of the character screen, because OnCharacters uses a cell number
// as the index here.
constexpr AttributeType ATTRIBUTES[] = {AttributeType::CM, AttributeType::DM, AttributeType::DC, AttributeType::FP};

engine::UIButton* ButtonAt(const engine::Component* screen, const std::string& path) {
    if (!screen) return nullptr;
    // A path with a slash is followed from the screen's own transform, as in Shop/Daily; a bare
    // name such as Home is searched for at any depth. A missing screen, child or button gives
    // null, which the callers pass on to tap.
    engine::Transform* found = path.find('/') == std::string::npos ? screen->transform().FindDeep(path) : screen->transform().Find(path);
    return found ? found->gameObject().GetComponent<engine::UIButton>() : nullptr;
}

template <typename T>
T* Cached(UIScreenController& screens, const std::string& name) {
    return dynamic_cast<T*>(screens.GetScreenFromCache(name));
}

// The balance a price in this currency is paid from, after the gems kept back.
int Spendable(Characters::UnlockType type) {
    const GameDataInfo& profile = GameDataInfo::Instance();
    switch (type) {
    case Characters::UnlockType::coins: return profile.amountOfCoins();
    case Characters::UnlockType::fragments: return profile.amountOfFragments();
    // Holding fewer keys than the reserve gives a negative number, which the caller rejects just
    // like the -1 for a currency that is not handled.
    case Characters::UnlockType::keys: return profile.amountOfKeys() - ShopErrands::KEY_RESERVE;
    default: return -1;
    }
}

// The next tier's token price of an attribute of the current character; none at the maximum.
std::optional<int> NextTierPrice(AttributeType attribute) {
    const GameDataInfo& profile = GameDataInfo::Instance();
    const Characters::Model* model = Characters::Find(profile.currentCharacter());
    const Characters::CharacterAttribute* record = model ? model->FindAttribute(attribute) : nullptr;
    const Upgrade* upgrade = Upgrades::Find(ConvertAttributeTypeToPropType(attribute));
    const int tier = profile.GetTiersOfCurrentCharacter(profile.currentCharacter(), attribute);
    // A tier equal to the maximum has no next price. The same empty result covers a character,
    // attribute or upgrade that has no record.
    if (!record || !upgrade || tier >= record->max) return std::nullopt;
    // The current tier is the index of the next price: at tier 2 this reads getPrice(2).
    return upgrade->getPrice(tier);
}

} // namespace

bool ShopErrands::DailyClaimable() {
    GameDataInfo& profile = GameDataInfo::Instance();
    bool paidToday = false;
    // Called for its output argument alone; the returned value is not used.
    profile.GetDailyLandingDaysInRow(paidToday);
    // The row count must also be below the size of the award table: with seven awards, 6 still
    // passes and 7 does not.
    return !paidToday && !profile.DailyLandingPayedOut() &&
           profile.DailyLandingInRow() < static_cast<int>(DailyLandingAwards::awards.size());
}

bool ShopErrands::ChestReady() {
    // The gold chest's price below is read from this data, so nothing is judged ready before it is
    // there.
    if (!Chest::HasData()) return false;
    const GameDataInfo& profile = GameDataInfo::Instance();
    ChestScreenManager& chests = ChestScreenManager::Instance();
    // A copper chest counts when it opens without an ad, or when its waiting time has run out and
    // an ad is available to open it.
    if (chests.CanOpenCopper(false) || (chests.CanOpenCopper(true) && profile.CopperWaitingTime().count() <= 0 && ZorvelSdk::Instance().HasRewardAd())) {
        return true;
    }
    // A silver chest matters only if one is held. It is ready once its wait is over, or earlier if
    // the keys above the reserve cover a positive opening price.
    if (profile.GetUpgradeAmount(PropType::sliverChest) > 0) {
        const int price = chests.SilverOpenNowPrice();
        if (profile.SliverWaitingTime().count() <= 0) return true;
        if (price > 0 && profile.amountOfKeys() - KEY_RESERVE >= price) return true;
    }
    // The reserve comes off before the comparison: if it were 100 and the chest cost 300, 400 keys
    // would be needed.
    return profile.amountOfKeys() - KEY_RESERVE >= Chest::Data(Chest::Type::Gold).GetTotalPrice();
}

bool ShopErrands::AttributeAffordable() {
    GameDataInfo& profile = GameDataInfo::Instance();
    // A free upgrade by ad is worth a visit only when an ad can be shown, so both conditions must
    // hold.
    if (CharacterScreen::FreeViewAttribute(profile.currentCharacter()) != AttributeType::NOTSET && ZorvelSdk::Instance().HasRewardAd()) {
        return true;
    }
    for (AttributeType attribute : ATTRIBUTES) {
        const std::optional<int> price = NextTierPrice(attribute);
        // A price of 0 counts as affordable; a negative one does not.
        if (price && *price >= 0 && profile.GetAttributeTokenAmount(attribute) >= *price) return true;
    }
    return false;
}

// Scans the locked characters, then the locked helmets, and keeps the cheapest that its own
// currency can pay for. Prices are compared as plain numbers across currencies, so a helmet at 50
// keys wins over a character at 4000 coins. An equal price does not replace the earlier find,
// which favours characters over helmets and earlier entries in each list.
std::optional<ShopErrands::Wish> ShopErrands::CheapestAffordable() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    std::optional<Wish> best;
    int bestPrice = 0;
    for (CharacterType type : Characters::characterOrder) {
        const Characters::Model* model = Characters::Find(type);
        if (!model || profile.IsCharacterTypeUnlock(type)) continue;
        const int held = Spendable(model->unlockType);
        if (held < 0 || held < model->Price || (best && model->Price >= bestPrice)) continue;
        // The unused half of the wish gets its empty value; kind tells the handlers which half to
        // read.
        best = Wish{Wish::Kind::Character, type, Helmets::HelmType::notset};
        bestPrice = model->Price;
    }
    for (Helmets::HelmType type : Helmets::helmOrder) {
        const Helmets::Helm* helm = Helmets::Find(type);
        if (!helm || HelmetManager::Instance().isHelmetUnlocked(type)) continue;
        const int held = helm->unlockType == Helmets::UnlockType::coins  ? profile.amountOfCoins()
                         : helm->unlockType == Helmets::UnlockType::keys ? profile.amountOfKeys() - KEY_RESERVE
                                                                         : -1;
        if (held < 0 || held < helm->price || (best && helm->price >= bestPrice)) continue;
        best = Wish{Wish::Kind::Helmet, CharacterType::none, type};
        bestPrice = helm->price;
    }
    return best;
}

bool ShopErrands::HeadStartAffordable() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    const Upgrade* record = Upgrades::Find(PropType::headsprint);
    const int price = record ? record->getPrice(0) : -1;
    // Wanted only while none is held, so buying one ends the errand. A missing record gives -1 and
    // fails the price test.
    return profile.GetUpgradeAmount(PropType::headsprint) < 1 && price > 0 && profile.amountOfCoins() >= price;
}

// These are the same five checks that OnFrontMenu turns into buttons; a new errand has to be added
// in both places, or it is either never noticed or never reached.
bool ShopErrands::HasErrand() {
    return DailyClaimable() || ChestReady() || AttributeAffordable() || CheapestAffordable().has_value() || HeadStartAffordable();
}

// True asks the caller to go on with the visit, either because something was tapped or because a
// popup is being waited for. False ends it: the cap is reached, the screen is unknown or no tap
// was made.
bool ShopErrands::Step(const Tap& tap) {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens || _taps >= MAX_TAPS_PER_VISIT) return false;
    const std::string popup = screens->GetCurrentPopupName();
    const std::string top = screens->GetTopScreenName();
    bool tapped = false;
    // A popup covers the screen beneath it, so it is dealt with first.
    if (!popup.empty()) {
        tapped = OnPopup(popup, tap);
        // A popup the errands do not know (a celebration, a notice) closes on its own or waits.
        if (!tapped) return popup != "CelebrationPopup" && popup != "NoNetworkPopup" ? false : true;
    } else if (top == ChestScreen::SCREEN_NAME) {
        tapped = OnChests(tap);
    } else if (top == CharacterScreen::SCREEN_NAME) {
        tapped = OnCharacters(tap);
    } else if (top == HelmScreen::SCREEN_NAME) {
        tapped = OnHelmets(tap);
    } else if (top == "FrontUI") {
        tapped = OnFrontMenu(tap);
    } else {
        return false;
    }
    if (tapped) ++_taps;
    return tapped;
}

// Answers a popup without touching the visit's tap count. Offers are declined or closed here,
// while rewards and notices go to OnPopup. The shop popup is not among the names passed on, so it
// gets false here and is handled only through Step.
bool ShopErrands::AnswerPopup(const Tap& tap) {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return false;
    const std::string name = screens->GetCurrentPopupName();
    if (name == "RatingPopup") {
        auto* rating = Cached<RatingPopup>(*screens, name);
        return rating && tap(rating->laterButton);
    }
    if (name == "Task_Popup") {
        auto* missions = Cached<TaskPopup>(*screens, name);
        return missions && tap(missions->closeButton);
    }
    if (name == HelmetPopup::SCREEN_NAME) {
        // Helmets are the errands' to buy, on the helmet screen's terms.
        auto* offer = Cached<HelmetPopup>(*screens, name);
        return offer && tap(offer->closeButton);
    }
    if (name == CelebrationPopup::SCREEN_NAME) {
        // Watched until it asks for the tap.
        auto* celebration = Cached<CelebrationPopup>(*screens, name);
        // While the celebration is not yet waiting for a tap, this is true without tapping, which
        // tells the caller to keep waiting.
        return celebration && (!celebration->WaitingForTap() || tap(celebration->continueButton));
    }
    if (name == GetFreeRewardPopup::SCREEN_NAME || name == ChestPopup::SCREEN_NAME || name == "NotEnoughPopup" ||
        name == "NotEnoughUpgrdesPopup" || name == DailyRewardsPopup::SCREEN_NAME) {
        return OnPopup(name, tap);
    }
    return false;
}

// Uses the screen controller without a null check; both callers have made that check before they
// get here.
bool ShopErrands::OnPopup(const std::string& name, const Tap& tap) {
    UIScreenController& screens = *UIScreenController::Instance();
    if (name == GetFreeRewardPopup::SCREEN_NAME) {
        auto* gift = Cached<GetFreeRewardPopup>(screens, name);
        return gift && tap(gift->CollectButton());
    }
    if (name == ChestPopup::SCREEN_NAME) {
        auto* chest = Cached<ChestPopup>(screens, name);
        // The reveal plays before a tap may close it.
        if (chest && !chest->CanClose()) return true;
        return chest && tap(chest->TapArea());
    }
    if (name == "NotEnoughPopup" || name == "NotEnoughUpgrdesPopup") {
        auto* notEnough = Cached<NotEnoughPopup>(screens, name);
        return notEnough && tap(notEnough->OkButton());
    }
    if (name == DailyRewardsPopup::SCREEN_NAME) {
        auto* daily = Cached<DailyRewardsPopup>(screens, name);
        if (!daily) return false;
        // TodayCell counts from 1 and the buttons from 0, so cell 3 is button 2. At 0 there is
        // nothing to claim and the popup is closed.
        if (daily->TodayCell() > 0) return tap(daily->CellButton(daily->TodayCell() - 1));
        return tap(daily->CloseButton());
    }
    if (name == ShopPopup::SCREEN_NAME) {
        auto* shop = Cached<ShopPopup>(screens, name);
        if (!shop) return false;
        // The affordability test stands in the loop condition, so when no head start is wanted the
        // rows are skipped and the popup is closed. That is also how the popup gets closed after a
        // purchase.
        for (int i = 0; HeadStartAffordable() && shop->Row(i); ++i) {
            if (shop->Row(i)->type() == PropType::headsprint) return tap(shop->BuyButton(i));
        }
        return tap(shop->CloseButton());
    }
    return false;
}

bool ShopErrands::OnFrontMenu(const Tap& tap) {
    UIScreenController& screens = *UIScreenController::Instance();
    const engine::Component* front = screens.GetScreenFromCache("FrontUI");
    std::string button;
    // The order is the priority: the daily award first, then chests, attributes, characters or
    // helmets, and the head start last. Only the first match is tapped; the rest wait for a later
    // return to the menu.
    if (DailyClaimable()) {
        button = "Shop/Daily";
    } else if (ChestReady()) {
        button = "Shop/Chests";
    } else if (AttributeAffordable()) {
        button = "Shop/Characters";
    } else if (std::optional<Wish> wish = CheapestAffordable()) {
        button = wish->kind == Wish::Kind::Character ? "Shop/Characters" : "Shop/Helmets";
    } else if (HeadStartAffordable()) {
        button = "Shop/Upgrades";
    } else {
        return false;
    }
    return tap(ButtonAt(front, button));
}

bool ShopErrands::OnChests(const Tap& tap) {
    auto* chests = Cached<ChestScreen>(*UIScreenController::Instance(), ChestScreen::SCREEN_NAME);
    if (!chests) return false;
    const GameDataInfo& profile = GameDataInfo::Instance();
    const ChestScreen::CopperState copper = chests->copperState();
    // Here the state shown by the screen decides, not ChestReady, so the tap fits what the button
    // does at this moment. The ad view is tapped only when an ad is available.
    if (copper == ChestScreen::CopperState::OpenNow || (copper == ChestScreen::CopperState::View && ZorvelSdk::Instance().HasRewardAd())) {
        return tap(chests->CopperButton());
    }
    const ChestScreen::SilverState silver = chests->silverState();
    const int openNow = ChestScreenManager::Instance().SilverOpenNowPrice();
    // Open and OpenNow are tapped without a price check. OpenImmediately costs keys, so it also
    // needs a positive price that fits above the reserve.
    if (silver == ChestScreen::SilverState::Open || silver == ChestScreen::SilverState::OpenNow ||
        (silver == ChestScreen::SilverState::OpenImmediately && openNow > 0 && profile.amountOfKeys() - KEY_RESERVE >= openNow)) {
        return tap(chests->SilverButton());
    }
    if (Chest::HasData() && profile.amountOfKeys() - KEY_RESERVE >= Chest::Data(Chest::Type::Gold).GetTotalPrice()) {
        return tap(chests->GoldButton());
    }
    return GoHome(tap);
}

bool ShopErrands::OnCharacters(const Tap& tap) {
    auto* screen = Cached<CharacterScreen>(*UIScreenController::Instance(), CharacterScreen::SCREEN_NAME);
    if (!screen) return false;
    GameDataInfo& profile = GameDataInfo::Instance();
    const CharacterType shown = CharacterScreenManager::Instance().CurrentShowCharacterType();
    // NextTierPrice reads the tiers of the current character, so attributes are considered only
    // while that character is the one shown.
    if (shown == profile.currentCharacter()) {
        for (int cell = 0; cell < CharacterScreen::ATTRIBUTES; ++cell) {
            const CharacterScreen::AttributeState state = screen->attributeState(cell);
            const std::optional<int> price = NextTierPrice(ATTRIBUTES[cell]);
            // The cell must offer a purchase, a next tier must exist and the tokens must cover it;
            // the price is read only after the test that it is present.
            const bool pays = state == CharacterScreen::AttributeState::Buy && price && profile.GetAttributeTokenAmount(ATTRIBUTES[cell]) >= *price;
            const bool free = state == CharacterScreen::AttributeState::FreeView && ZorvelSdk::Instance().HasRewardAd();
            if (pays || free) return tap(screen->AttributeButton(cell));
        }
    }
    const std::optional<Wish> wish = CheapestAffordable();
    // A helmet may be the cheapest wish even on this screen. Going home lets the front menu lead
    // to the helmet screen instead.
    if (!wish || wish->kind != Wish::Kind::Character) return GoHome(tap);
    // One tap on the arrow per call; later calls repeat it until the wished character is shown,
    // and only then is the buy state looked at.
    if (shown != wish->character) return tap(screen->RightArrow());
    if (screen->state() == CharacterScreen::State::Buy) return tap(screen->SelectButton());
    return GoHome(tap);
}

bool ShopErrands::OnHelmets(const Tap& tap) {
    auto* screen = Cached<HelmScreen>(*UIScreenController::Instance(), HelmScreen::SCREEN_NAME);
    if (!screen) return false;
    const std::optional<Wish> wish = CheapestAffordable();
    // Moving to a wished helmet or buying it comes before wearing one, so the equip step below
    // waits while such a tap is possible.
    if (wish && wish->kind == Wish::Kind::Helmet) {
        if (screen->Current() != wish->helmet) return tap(screen->RightArrow());
        if (screen->state() == HelmScreen::State::buy) return tap(screen->SelectButton());
    }
    // A helmet just bought is worn.
    if (screen->state() == HelmScreen::State::select && HelmetManager::Instance().CurrentlyEquippedHelmet() != screen->Current()) {
        return tap(screen->SelectButton());
    }
    return GoHome(tap);
}

bool ShopErrands::GoHome(const Tap& tap) {
    UIScreenController& screens = *UIScreenController::Instance();
    // The Home button is looked up on whichever screen is on top, so the chest, character and
    // helmet handlers can share this way back.
    return tap(ButtonAt(screens.GetScreenFromCache(screens.GetTopScreenName()), "Home"));
}

} // namespace lanebound
