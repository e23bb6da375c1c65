// The chest openings, each one profile change saved once.
#include "profile/ChestScreenManager.h"

#include "missions/TasksManager.h"
#include "profile/EconomyLedger.h"
#include "profile/GameDataInfo.h"
#include "profile/PurchaseHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace lanebound {

namespace {

// Which extra field of the entry matters depends on the item type: upgradeTokenType for attribute
// tokens, propType for power-ups, neither for currencies. Item types without a case credit
// nothing.
void Credit(const Chest::Entry& entry, int amount) {
    GameDataInfo& profile = GameDataInfo::Instance();
    switch (entry.itemType) {
    case CelebrationRewardType::coins: profile.AddCoins(amount); break;
    case CelebrationRewardType::keys: profile.AddKeys(amount); break;
    case CelebrationRewardType::fragment: profile.SetAmountOfFragments(SaturatingAdd(profile.amountOfFragments(), amount)); break;
    case CelebrationRewardType::AttributeToken: profile.IncreaseAttributeTokensAmount(entry.upgradeTokenType, amount); break;
    case CelebrationRewardType::powerup: profile.IncreaseUpgradeAmount(entry.propType, amount); break;
    default: break;
    }
}

// Takes `price` keys for `item`, or asks for the not-enough-keys popup; true when paid.
bool PayKeys(int price, const char* item) {
    GameDataInfo& profile = GameDataInfo::Instance();
    // Tested before anything is changed, so callers can simply give up when this fails. A balance
    // equal to the price is enough: 10 keys pay for a slot costing 10.
    if (profile.amountOfKeys() < price) {
        PurchaseHandler::Instance().PurchaseKeysIfNeeded(price);
        return false;
    }
    {
        // The inner block limits the life of this object: currency changes recorded inside it are
        // booked under "purchase", and the earlier source is back before the task progress is
        // reported.
        EconomyLedger::Source source("purchase");
        profile.SetAmountOfKeys(profile.amountOfKeys() - price);
        EconomyLedger::Shared().RecordPurchase(item, "keys", price);
    }
    TasksManager::Instance().PlayerDidThis(TaskTarget::SpendKeys, price);
    // Save is left to the caller, which calls it after adding what was bought, so that price and
    // goods are stored by the same save.
    return true;
}

} // namespace

ChestScreenManager& ChestScreenManager::Instance() {
    static ChestScreenManager manager;
    return manager;
}

std::optional<Chest::PrizeEntry> ChestScreenManager::OpenChest() {
    // The kind is a public static that other code may set, and Roll uses it as an array index, so
    // it is checked as a number first. A kind out of range is not counted as an opening.
    const int kind = static_cast<int>(chestTypeOfOpened);
    if (kind < 0 || kind >= Chest::TYPE_COUNT) {
        engine::Log::Warning("RewardManger Use this method for unknown prize only: MB, SMB,WCMB,WCSMB and MMB.");
        return std::nullopt;
    }
    return Chest::Roll(chestTypeOfOpened);
}

// The common last step of each opening. Callers take the price, the held chest or the waiting time
// first, because the save in here is the one that stores those changes along with the prize.
std::optional<ChestScreenManager::Prize> ChestScreenManager::OpenAndCredit(Chest::Type type) {
    chestTypeOfOpened = type;
    std::optional<Chest::PrizeEntry> line = OpenChest();
    GameDataInfo& profile = GameDataInfo::Instance();
    if (!line) {
        // The opening count, and whatever the caller took, have changed even though there is no
        // prize, so this path saves too.
        profile.Save();
        return std::nullopt;
    }
    Prize prize{type, {}};
    // Lives until the function returns, so the credits of the whole line are booked under "chest".
    EconomyLedger::Source source("chest");
    for (const Chest::Entry& entry : line->entries) {
        // For min 10 and max 50 the call is Range(0, 41), 41 being the number of amounts from 10
        // to 50. Equal bounds give Range(0, 1).
        const int amount = entry.min + engine::Random::Shared().Range(0, entry.max - entry.min + 1);
        Credit(entry, amount);
        prize.items.push_back({entry, amount});
    }
    TasksManager::Instance().PlayerDidThis(TaskTarget::Chestes, 1);
    profile.Save();
    _lastPrize = prize;
    return prize;
}

bool ChestScreenManager::CanOpenCopper(bool byVideo) const {
    const GameDataInfo& profile = GameDataInfo::Instance();
    // The two ways exclude each other: while a free view is left only the video way passes, and
    // afterwards only the other one, once the wait has run down to zero.
    if (byVideo) return profile.CanOpenCopperChestWithFreeView();
    return !profile.CanOpenCopperChestWithFreeView() && profile.CopperWaitingTime().count() <= 0;
}

std::optional<ChestScreenManager::Prize> ChestScreenManager::OpenCopper(bool byVideo) {
    if (!Chest::HasData() || !CanOpenCopper(byVideo)) return std::nullopt;
    // Must come after the check above, which reads the state this call changes, and before
    // OpenAndCredit, which saves it.
    GameDataInfo::Instance().OpenCopperChest();
    return OpenAndCredit(Chest::Type::Copper);
}

bool ChestScreenManager::StartSilverUnlock() {
    GameDataInfo& profile = GameDataInfo::Instance();
    // Refuses when no chest is held, when a wait is still running, and when an unlocked chest has
    // yet to be opened; a second start would restart the timer.
    if (!Chest::HasData() || profile.GetUpgradeAmount(PropType::sliverChest) < 1 || profile.SliverWaitingTime().count() > 0 ||
        profile.CanSliverOpenNow()) {
        return false;
    }
    profile.StartOpenSliverChest();
    // The flag is set as the wait begins, not when it ends. Both ways of opening the silver chest
    // clear it again.
    profile.SetCanOpenNow(true);
    profile.Save();
    return true;
}

int ChestScreenManager::SilverOpenNowPrice() const {
    const GameDataInfo& profile = GameDataInfo::Instance();
    if (!Chest::HasData() || profile.GetUpgradeAmount(PropType::sliverChest) < 1) return 0;
    // Also 0 once the wait is over, which makes OpenSilverImmediately refuse, so no keys are taken
    // for a chest that OpenSilver can open.
    return Chest::Data(Chest::Type::Sliver).CalcPriceForOpenInmmediately(profile.SliverWaitingTime());
}

std::optional<ChestScreenManager::Prize> ChestScreenManager::OpenSilver() {
    GameDataInfo& profile = GameDataInfo::Instance();
    if (!Chest::HasData() || profile.GetUpgradeAmount(PropType::sliverChest) < 1 || !profile.CanSliverOpenNow()) return std::nullopt;
    // The flag is cleared and one held chest used up before the draw, so the save that stores the
    // prize also stores the loss of the chest.
    profile.SetCanOpenNow(false);
    profile.UseUpgrade(PropType::sliverChest);
    profile.OpenSliverChest();
    return OpenAndCredit(Chest::Type::Sliver);
}

std::optional<ChestScreenManager::Prize> ChestScreenManager::OpenSilverImmediately() {
    GameDataInfo& profile = GameDataInfo::Instance();
    const int price = SilverOpenNowPrice();
    // The payment is the last condition: after it nothing can refuse the opening, so keys are not
    // taken in vain. A price of 0 stops before PayKeys is called.
    if (price <= 0 || !PayKeys(price, "silver chest opened now")) return std::nullopt;
    profile.SetCanOpenNow(false);
    profile.UseUpgrade(PropType::sliverChest);
    profile.OpenSliverChestImmediately();
    return OpenAndCredit(Chest::Type::Sliver);
}

std::optional<ChestScreenManager::Prize> ChestScreenManager::BuyGold() {
    // HasData has to be tested first, since Data() throws when the row does not exist. The price
    // is pricePerUnit times unit, for example 5 × 10 = 50 keys.
    if (!Chest::HasData() || !PayKeys(Chest::Data(Chest::Type::Gold).GetTotalPrice(), "gold chest")) return std::nullopt;
    return OpenAndCredit(Chest::Type::Gold);
}

bool ChestScreenManager::BuySilverSlot() {
    GameDataInfo& profile = GameDataInfo::Instance();
    // The limit is tested before the payment, so a player with 8 places is not charged; with 7 the
    // purchase leads to 8.
    if (profile.SliverChestContainerCount() >= MAX_SLOTS || !PayKeys(SLOT_PRICE, "silver chest slot")) return false;
    profile.SetSliverChestContainerCount(profile.SliverChestContainerCount() + 1);
    profile.Save();
    return true;
}

} // namespace lanebound
