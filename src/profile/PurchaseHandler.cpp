// Purchases with coins, keys, character tokens (fragments) and attribute tokens, and the texts of
// the "not enough" popup.
#include "profile/PurchaseHandler.h"

#include "missions/TasksManager.h"
#include "profile/CharacterScreenManager.h"
#include "profile/CharacterThemes.h"
#include "profile/EconomyLedger.h"
#include "profile/GameDataInfo.h"
#include "profile/Upgrades.h"

#include "engine/core/Log.h"

#include <array>

namespace lanebound {

namespace {

using UnlockType = Characters::UnlockType;

// Both tables are indexed by the numeric value of their unlock type, so entries must stay in the
// order of the enumerators.
constexpr std::array<const char*, 5> CHARACTER_UNLOCK_NAMES{"free", "fragments", "coins", "keys", "ad"};
constexpr std::array<const char*, 6> HELMET_UNLOCK_NAMES{"alwaysUnlocked", "free", "coins", "hiddenUntillUnlocked", "keys", "ad"};

// The listener is optional in both helpers; with null the outcome is simply not reported.
void Succeed(PurchaseHandler::Listener* listener) {
    if (listener) listener->PurchaseSuccess();
}
void Fail(PurchaseHandler::Listener* listener) {
    if (listener) listener->PurchaseFailure();
}

// Takes `price` of the currency, with the mission report of the spending, as one purchase of `item`.
void Spend(PurchaseHandler::Currency currency, int price, const std::string& item) {
    // Does not check the balance: the caller must have compared it with the price first. Nothing
    // is saved here either, so the caller can grant the goods before the profile is written.
    GameDataInfo& profile = GameDataInfo::Instance();
    EconomyLedger::Source source("purchase");
    switch (currency) {
    case PurchaseHandler::Currency::coins:
        TasksManager::Instance().PlayerDidThis(TaskTarget::SpendCoin, price);
        profile.SetAmountOfCoins(profile.amountOfCoins() - price);
        EconomyLedger::Shared().RecordPurchase(item, "coins", price);
        break;
    case PurchaseHandler::Currency::keys:
        TasksManager::Instance().PlayerDidThis(TaskTarget::SpendKeys, price);
        profile.SetAmountOfKeys(profile.amountOfKeys() - price);
        EconomyLedger::Shared().RecordPurchase(item, "keys", price);
        break;
    case PurchaseHandler::Currency::characterTokens:
        TasksManager::Instance().PlayerDidThis(TaskTarget::SpendCharacterToken, price);
        profile.SetAmountOfFragments(profile.amountOfFragments() - price);
        EconomyLedger::Shared().RecordPurchase(item, "fragments", price);
        break;
    // Attribute tokens are held per attribute, which this call does not carry; PurchaseAttribute
    // takes them itself through UseAttributeTokens.
    case PurchaseHandler::Currency::attributeTokens:
        break;
    }
}

int Held(PurchaseHandler::Currency currency) {
    const GameDataInfo& profile = GameDataInfo::Instance();
    switch (currency) {
    case PurchaseHandler::Currency::coins: return profile.amountOfCoins();
    case PurchaseHandler::Currency::keys: return profile.amountOfKeys();
    case PurchaseHandler::Currency::characterTokens: return profile.amountOfFragments();
    // For the same reason there is no single amount to return; PurchaseAttribute asks for the
    // attribute's own tokens.
    case PurchaseHandler::Currency::attributeTokens: return 0;
    }
    return 0;
}

// The first price of a consumable's power-up record; -1 without one.
int FirstPrice(PropType type) {
    // Callers test for a negative price, so a missing record reads as "not for sale" rather than
    // as free.
    const Upgrade* record = Upgrades::Find(type);
    return record ? record->getPrice(0) : -1;
}

} // namespace

PurchaseHandler& PurchaseHandler::Instance() {
    static PurchaseHandler handler;
    return handler;
}

// Sells either a character or one of its looks, depending on whether a theme is found for the
// index. There is no listener: refusals end in a log warning or the popup, and success is passed
// to CharacterScreenManager.
void PurchaseHandler::PurchaseCharacter(Characters::CharacterType type, int themeIndex) {
    const Characters::Model* model = Characters::Find(type);
    if (!model) {
        engine::Log::Warning("Cannot buy a character the catalogue does not have: " + std::string(EnumName(type)));
        return;
    }
    GameDataInfo& profile = GameDataInfo::Instance();
    const CharacterTheme* theme = CharacterThemes::GetThemeForCharacter(type, themeIndex);
    // A look brings its own unlock type and price; without one the character's own apply.
    const UnlockType unlockType = theme ? theme->unlockType : model->unlockType;
    const int price = theme ? theme->price : model->Price;
    Currency currency;
    switch (unlockType) {
    case UnlockType::fragments: currency = Currency::characterTokens; break;
    case UnlockType::coins: currency = Currency::coins; break;
    case UnlockType::keys: currency = Currency::keys; break;
    // The remaining unlock types have no currency to charge, so the purchase stops before any
    // balance is read.
    default:
        engine::Log::Warning(std::string("Cannot buy player with unlocktype: ") + CHARACTER_UNLOCK_NAMES[static_cast<std::size_t>(unlockType)]);
        return;
    }
    // What is owned is never sold twice, and a look only goes with its character.
    const bool owned = profile.IsCharacterTypeUnlock(type);
    if (theme ? (!owned || profile.IsThemeUnlockedForCharacter(type, themeIndex)) : owned) {
        engine::Log::Warning("Not for sale: " + std::string(EnumName(type)) + " look " + std::to_string(themeIndex));
        return;
    }
    const int held = Held(currency);
    if (held < price) {
        ShowNotEnough(currency, price, held);
        return;
    }
    // The ledger item is "character:<name>", with ":<index>" added for a look, so the two kinds of
    // sale can be told apart.
    std::string item = "character:" + std::string(EnumName(type));
    if (theme) item += ":" + std::to_string(themeIndex);
    Spend(currency, price, item);
    if (theme) {
        profile.UnlockCharacterTheme(type, themeIndex);
    } else {
        profile.CollectCharacterPrice(type, price);
        // Reported for a new character only; buying a look does not add to the number of
        // characters held.
        TasksManager::Instance().PlayerDidThis(TaskTarget::HaveCharacters, 1);
    }
    CharacterScreenManager::Instance().CharacterPurchaseSuccessful(type, themeIndex, true);
}

// Unlocks a helmet for good, whereas PurchaseHelmet buys a number of rides. Each refusal tells the
// listener, and the popup appears only when the balance is short.
void PurchaseHandler::PurchaseHelmetTheme(Helmets::HelmType helmType, Listener* listener) {
    const Helmets::Helm* helm = Helmets::Find(helmType);
    if (!helm) {
        engine::Log::Warning("Cannot buy a helmet the catalogue does not have: " + std::string(EnumName(helmType)));
        return Fail(listener);
    }
    // Narrows the type to coins or keys, which the choice of currency below relies on: anything
    // that is not coins is taken as keys.
    if (helm->unlockType != Helmets::UnlockType::coins && helm->unlockType != Helmets::UnlockType::keys) {
        engine::Log::Warning(std::string("Cannot buy helmet with unlocktype: ") +
                             HELMET_UNLOCK_NAMES[static_cast<std::size_t>(helm->unlockType)]);
        return Fail(listener);
    }
    GameDataInfo& profile = GameDataInfo::Instance();
    if (profile.IsHelmetUnlocked(helmType)) return Fail(listener);
    const Currency currency = helm->unlockType == Helmets::UnlockType::coins ? Currency::coins : Currency::keys;
    const int held = Held(currency);
    if (held < helm->price) {
        ShowNotEnough(currency, helm->price, held);
        return Fail(listener);
    }
    // Payment and unlock both happen before Save, so the written profile holds the two together.
    Spend(currency, helm->price, "helmet:" + std::string(EnumName(helmType)));
    profile.UnlockHelmet(helmType);
    profile.Save();
    Succeed(listener);
}

void PurchaseHandler::PurchaseHelmet(int number, Listener* listener) {
    const int price = FirstPrice(PropType::helmet);
    // A count below 1 must be refused: a negative one would give a negative total, pass the
    // balance check and add coins.
    if (number < 1 || price < 0) return Fail(listener);
    // Computed in 64 bits because the product can exceed an int: 100000 rides at 30000 would be
    // 3000000000, above 2147483647.
    const long long total = static_cast<long long>(number) * price;
    GameDataInfo& profile = GameDataInfo::Instance();
    if (total > profile.amountOfCoins()) {
        // The total is capped for the popup only. Past this check it is no larger than the coins
        // held, so the cast to int in Spend loses nothing.
        ShowNotEnough(Currency::coins, static_cast<int>(std::min<long long>(total, INT32_MAX)), profile.amountOfCoins());
        return Fail(listener);
    }
    Spend(Currency::coins, static_cast<int>(total), "helmet rides:" + std::to_string(number));
    // The rides are granted in the same change of the profile, so a save never holds one without the other.
    profile.IncreaseUpgradeAmount(PropType::helmet, number);
    profile.Save();
    Succeed(listener);
    // Raised last, after the save and the listener, so subscribers see the finished purchase.
    OnUpgradePurchase.Invoke(PropType::helmet);
}

// Buys one unit of a stocked kind for coins. Just the four kinds tested below are sold this way,
// and each also needs a record with a price.
void PurchaseHandler::PurchaseUpgrade(PropType type, Listener* listener) {
    const int price = FirstPrice(type);
    GameDataInfo& profile = GameDataInfo::Instance();
    if (price < 0 || (type != PropType::headsprint && type != PropType::scorebooster && type != PropType::sliverChest &&
                      type != PropType::helmet)) {
        engine::Log::Warning("Cannot buy this power-up: " + std::string(EnumName(type)));
        return Fail(listener);
    }
    if (profile.amountOfCoins() < price) {
        ShowNotEnough(Currency::coins, price, profile.amountOfCoins());
        return Fail(listener);
    }
    // A silver chest needs a free place in the container.
    if (type == PropType::sliverChest && profile.GetUpgradeAmount(type) >= profile.SliverChestContainerCount() + 1) {
        // Refused before any coins are taken and without a popup. With a container count of 3, a
        // player holding 3 chests may still buy one, while one holding 4 may not.
        return Fail(listener);
    }
    // The grant comes before the payment here, but both precede Save, and nothing between them can
    // refuse the purchase.
    profile.IncreaseUpgradeAmount(type, 1);
    Spend(Currency::coins, price, "powerup:" + std::string(EnumName(type)));
    profile.Save();
    Succeed(listener);
    OnUpgradePurchase.Invoke(type);
}

// Raises the attribute by one tier for the character shown on the character screen, which need not
// be the one being played. It takes no payment and does not save; both callers do the rest. False
// means there is no such character or attribute, or the tier is already at its maximum, and
// nothing has changed.
bool PurchaseHandler::RaiseAttribute(AttributeType attribute) {
    CharacterScreenManager& shown = CharacterScreenManager::Instance();
    const Characters::Model* model = Characters::Find(shown.CurrentShowCharacterType());
    const Characters::CharacterAttribute* record = model ? model->FindAttribute(attribute) : nullptr;
    if (!record || shown.GetTiersOfCurrentShowCharacter(attribute) >= record->max) return false;
    shown.IncreaseCurrentShowCharacterAttributeTier(attribute, 1);
    return true;
}

void PurchaseHandler::PurchaseAttribute(AttributeType attribute, Listener* listener) {
    CharacterScreenManager& shown = CharacterScreenManager::Instance();
    GameDataInfo& profile = GameDataInfo::Instance();
    const Upgrade* record = Upgrades::Find(ConvertAttributeTypeToPropType(attribute));
    // Read before the raise and used twice: as the index of the price and, plus one, as the tier
    // named in the ledger. At tier 2 the price is getPrice(2) and the ledger item ends in ":3".
    const int tier = shown.GetTiersOfCurrentShowCharacter(attribute);
    const int price = record ? record->getPrice(tier) : -1;
    const Characters::Model* model = Characters::Find(shown.CurrentShowCharacterType());
    const Characters::CharacterAttribute* attr = model ? model->FindAttribute(attribute) : nullptr;
    // Only an owned character's attribute below its maximum, with a price, can be raised.
    if (price < 0 || !attr || tier >= attr->max || !profile.IsCharacterTypeUnlock(shown.CurrentShowCharacterType())) {
        return Fail(listener);
    }
    const int held = profile.GetAttributeTokenAmount(attribute);
    if (held < price) {
        ShowNotEnough(Currency::attributeTokens, price, held);
        return Fail(listener);
    }
    // The result can be ignored because the checks above already cover the cases in which it
    // returns false.
    RaiseAttribute(attribute);
    TasksManager::Instance().PlayerDidThis(TaskTarget::SpendUpgradeToken, price);
    profile.UseAttributeTokens(attribute, price);
    // The currency written to the ledger is the attribute's name, since each attribute has tokens
    // of its own.
    EconomyLedger::Shared().RecordPurchase("attribute:" + std::string(EnumName(shown.CurrentShowCharacterType())) + ":" +
                                               std::string(EnumName(attribute)) + ":" + std::to_string(tier + 1),
                                           std::string(EnumName(attribute)), price);
    // Has to follow the raise, so that the tier just bought counts towards completion, and precede
    // Save.
    profile.CheckIfCompleteAllAttributesOfACharacter(shown.CurrentShowCharacterType());
    profile.Save();
    Succeed(listener);
    OnAttributePurchase.Invoke(attribute);
}

// Raises an attribute in exchange for a free view instead of tokens, and books it in the ledger at
// price 0.
void PurchaseHandler::ForcePurchaseAttribute(AttributeType attribute, Listener* listener) {
    GameDataInfo& profile = GameDataInfo::Instance();
    // The order of the two tests matters: RaiseAttribute changes the tier as it answers, so it may
    // run only once a free view is known to be left.
    if (profile.attributeFreeViewCount() <= 0 || !RaiseAttribute(attribute)) return Fail(listener);
    profile.CheckIfCompleteAllAttributesOfACharacter(CharacterScreenManager::Instance().CurrentShowCharacterType());
    // Called after the raise has succeeded, so a refused attempt does not get this far.
    profile.OnAttributeFreeViewFinished();
    EconomyLedger::Shared().RecordPurchase("attribute:" + std::string(EnumName(CharacterScreenManager::Instance().CurrentShowCharacterType())) +
                                               ":" + std::string(EnumName(attribute)),
                                           "free", 0);
    profile.Save();
    Succeed(listener);
    OnAttributePurchase.Invoke(attribute);
}

// Buys nothing itself: it opens the popup with the number of keys missing. It does not compare the
// amounts, so the caller must already know that the keys held are too few.
void PurchaseHandler::PurchaseKeysIfNeeded(int amountToSaveMe) {
    ShowNotEnough(Currency::keys, amountToSaveMe, GameDataInfo::Instance().amountOfKeys());
}

// Builds the texts without showing anything or touching the profile. A shortfall of 1 picks the
// singular wording, 2 or more the plural. Keys are called gems in the player's texts.
PurchaseHandler::PopupData PurchaseHandler::MakePopupData(Currency currency, int shortfall) {
    const bool one = shortfall < 2;
    PopupData data;
    data.currency = currency;
    data.shortfall = shortfall;
    std::string description;
    switch (currency) {
    case Currency::coins:
        data.popupTitle = "Not enough coins!";
        description = one ? "Need {0} more Coin. \nBuy more in the Store." : "Need {0} more Coins. \nBuy more in the Store.";
        data.isCoins = true;
        break;
    case Currency::keys:
        data.popupTitle = "Not enough gems!";
        description = one ? "You need {0} more Gem. \nBuy more in the Store." : "Need {0} more Gems. \nBuy more in the Store.";
        break;
    case Currency::attributeTokens:
        data.popupTitle = "Not enough upgradeTokens!";
        description = one ? "Need {0} more UpgradeToken. \nOpenNow Chest For It." : "Need {0} more UpgradeTokens. \nOpenNow Chest For It.";
        break;
    case Currency::characterTokens:
        data.popupTitle = "Not enough characterTokens!";
        description = one ? "Need {0} more CharacterToken. \nOpenNow Chest For It." : "Need {0} more CharacterTokens. \nOpenNow Chest For It.";
        break;
    }
    const std::size_t at = description.find("{0}");
    // Each text above must contain "{0}": without it `at` would be npos and replace would throw.
    // The 3 is the placeholder's length, so a shortfall of 40 gives "Need 40 more Coins."
    data.popupDescription = description.replace(at, 3, std::to_string(shortfall));
    return data;
}

void PurchaseHandler::ShowNotEnough(Currency currency, int price, int held) {
    // The popup is given what is missing, not the price: a price of 500 with 460 held shows 40.
    const PopupData data = MakePopupData(currency, price - held);
    const char* popup = currency == Currency::attributeTokens ? "NotEnoughUpgrdesPopup" : "NotEnoughPopup";
    // With no link set nothing is shown. The popup does not settle the purchase either: callers
    // that have a listener report the failure themselves.
    if (_links.showNotEnough) _links.showNotEnough(data, popup);
}

// Passes the celebration on to the linked handler and does nothing when none is set.
void PurchaseHandler::CelebrateCharacter(Characters::CharacterType type, int themeIndex) {
    if (_links.celebrateCharacter) _links.celebrateCharacter(type, themeIndex);
}

} // namespace lanebound
