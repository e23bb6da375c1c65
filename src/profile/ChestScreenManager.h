// Opening chests: each way of opening one (copper by video or when its wait is over, silver once
// unlocked or at once for keys, gold for keys) takes what it costs, draws the prize line, credits
// every item and saves the profile, all in one change, before the opening popup plays its reveal.
// A game killed during the reveal has therefore either not opened the chest (the save had not
// happened) or opened it and been paid exactly once.
#pragma once

#include "profile/Chest.h"

#include <optional>
#include <vector>

namespace lanebound {

class ChestScreenManager {
public:
    // One item of an opened chest with the amount credited.
    struct PrizeItem {
        Chest::Entry entry;
        int amount = 0;
    };
    struct Prize {
        Chest::Type type = Chest::Type::Copper;
        std::vector<PrizeItem> items;
    };

    static ChestScreenManager& Instance();

    // The kind the next opening popup opens; whoever opens a chest sets it.
    inline static Chest::Type chestTypeOfOpened = Chest::Type::Copper;

    // Roll(chestTypeOfOpened); logs "RewardManger Use this method for unknown prize only: MB,
    // SMB,WCMB,WCSMB and MMB." and gives none for a kind outside the three.
    std::optional<Chest::PrizeEntry> OpenChest();

    // The copper chest may open now: a free view is left, or the day's views are used and the
    // wait is over. `byVideo`: the free view was watched (only while views are left).
    bool CanOpenCopper(bool byVideo) const;
    std::optional<Prize> OpenCopper(bool byVideo);
    // The silver chest in the opener starts unlocking (a chest is held and none is unlocking).
    bool StartSilverUnlock();
    // The key price of opening the unlocking silver chest now; 0 when it is not unlocking.
    int SilverOpenNowPrice() const;
    // Opens the unlocked silver chest.
    std::optional<Prize> OpenSilver();
    // Opens the unlocking silver chest at once for its key price.
    std::optional<Prize> OpenSilverImmediately();
    // Buys and opens a gold chest for its key price.
    std::optional<Prize> BuyGold();
    // One more container place for 10 keys (up to 8).
    bool BuySilverSlot();

    // The chest opened last, for the opening popup.
    const std::optional<Prize>& LastPrize() const { return _lastPrize; }

    static constexpr int SLOT_PRICE = 10;
    static constexpr int MAX_SLOTS = 8;

private:
    // Draws, credits and saves; none (nothing credited, the opening counted) when the table gives nothing.
    std::optional<Prize> OpenAndCredit(Chest::Type type);

    std::optional<Prize> _lastPrize;
};

} // namespace lanebound
