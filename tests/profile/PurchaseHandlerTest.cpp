// Purchases with coins, keys, fragments and attribute tokens: all or nothing, saved once, the
// "not enough" texts for a shortfall, and nothing owned sold twice.
#include "ProfileTestSupport.h"

#include "missions/TasksManager.h"
#include "profile/CharacterScreenManager.h"
#include "profile/EconomyLedger.h"
#include "profile/PurchaseHandler.h"

namespace profile_test {
namespace {

using CharacterType = Characters::CharacterType;
using Currency = PurchaseHandler::Currency;

// The counts are never reset, so a test that passes one Outcome to several purchases checks
// running totals.
struct Outcome : PurchaseHandler::Listener {
    int successes = 0, failures = 0;
    void PurchaseSuccess() override { ++successes; }
    void PurchaseFailure() override { ++failures; }
};

// The shop, the profile, the screen manager and the ledger are process-wide objects. The
// constructor therefore points them at this test's folder and recorders, and the destructor undoes
// the links, the screen state and the loaded profile.
class PurchaseHandlerTest : public ProfileTest {
protected:
    PurchaseHandlerTest() {
        GameDataInfo::UseFolder(folder());
        // A profile created in an empty folder starts out dirty. Saving it now means a later
        // dirty() check speaks only of what the test itself did.
        profile().SaveIfDirty();
        CharacterScreenManager::Instance().Reset();
        // Both links capture this fixture and only record their calls; a popup is kept as its
        // name, a colon and its description.
        PurchaseHandler::SetLinks({[this](const PurchaseHandler::PopupData& data, const std::string& name) {
                                       popups.push_back(name + ": " + data.popupDescription);
                                   },
                                   [this](CharacterType type, int theme) { celebrated.emplace_back(type, theme); }});
        // The ledger is shared as well, so it is opened again for each test; the character test
        // expects exactly one purchase in it.
        EconomyLedger::Shared().Open(0, 0, 0);
    }
    ~PurchaseHandlerTest() override {
        // The links hold a pointer to this fixture and must be replaced before it is gone.
        PurchaseHandler::SetLinks({});
        CharacterScreenManager::Instance().Reset();
        // Unloading comes before the base class removes the temp folder that the profile was
        // opened on.
        GameDataInfo::Unload();
    }
    GameDataInfo& profile() { return GameDataInfo::Instance(); }
    PurchaseHandler& shop() { return PurchaseHandler::Instance(); }
    // The purchase reached the disk: nothing is left unsaved.
    void ExpectSaved() { EXPECT_FALSE(profile().dirty()); }

    std::vector<std::string> popups;
    std::vector<std::pair<CharacterType, int>> celebrated;
};

TEST_F(PurchaseHandlerTest, ACharacterForExactlyItsPriceIsBoughtSelectedCelebratedAndSaved) {
    // Dax: 30 fragments.
    profile().SetAmountOfFragments(30);
    shop().PurchaseCharacter(CharacterType::dax, 0);
    EXPECT_EQ(profile().amountOfFragments(), 0);
    EXPECT_TRUE(profile().IsCharacterTypeUnlock(CharacterType::dax));
    EXPECT_EQ(profile().currentCharacter(), CharacterType::dax);
    ASSERT_EQ(celebrated.size(), 1u);
    EXPECT_EQ(celebrated[0], std::make_pair(CharacterType::dax, 0));
    ExpectSaved();
    // The size is asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(EconomyLedger::Shared().Purchases().size(), 1u);
    EXPECT_EQ(EconomyLedger::Shared().Purchases()[0].item, "character:dax");
    EXPECT_EQ(EconomyLedger::Shared().Of(EconomyLedger::Currency::fragments).bySource.at("purchase").debited, 30);

    // What is owned is not sold again.
    profile().SetAmountOfFragments(30);
    // The balance is again exactly the price, so ownership is the only thing that can refuse this
    // second purchase.
    shop().PurchaseCharacter(CharacterType::dax, 0);
    EXPECT_EQ(profile().amountOfFragments(), 30);
}

TEST_F(PurchaseHandlerTest, AThemeRecordsItsIndexAndLeavesTheCollectedTokens) {
    // Ace's second look costs 10 keys; ace is free.
    profile().SetAmountOfKeys(12);
    shop().PurchaseCharacter(CharacterType::ace, 2);
    // 12 keys less the price of 10 leave 2.
    EXPECT_EQ(profile().amountOfKeys(), 2);
    EXPECT_TRUE(profile().IsThemeUnlockedForCharacter(CharacterType::ace, 2));
    // Buying look 2 does not unlock the look before it: themes are recorded one by one, not as a
    // highest index.
    EXPECT_FALSE(profile().IsThemeUnlockedForCharacter(CharacterType::ace, 1));
    EXPECT_EQ(profile().GetCollectedAmount(CharacterType::ace), 0);
    EXPECT_EQ(profile().currentThemeIndex(), 2);
    // A look of a character not owned is not for sale.
    profile().SetAmountOfCoins(100000);
    shop().PurchaseCharacter(CharacterType::cleo, 1);
    EXPECT_EQ(profile().amountOfCoins(), 100000);
}

TEST_F(PurchaseHandlerTest, AShortfallShowsItsTextAndChangesNothing) {
    struct Case {
        Currency currency;
        int shortfall;
        const char* description;
    };
    // A shortfall of 1 takes the singular, and for keys also a different opening. The texts are
    // compared whole, including the space before each line break.
    for (const Case& c : {Case{Currency::coins, 300, "Need 300 more Coins. \nBuy more in the Store."},
                          Case{Currency::coins, 1, "Need 1 more Coin. \nBuy more in the Store."},
                          Case{Currency::keys, 1, "You need 1 more Gem. \nBuy more in the Store."},
                          Case{Currency::keys, 4, "Need 4 more Gems. \nBuy more in the Store."},
                          Case{Currency::attributeTokens, 2, "Need 2 more UpgradeTokens. \nOpenNow Chest For It."},
                          Case{Currency::characterTokens, 1, "Need 1 more CharacterToken. \nOpenNow Chest For It."}}) {
        EXPECT_EQ(PurchaseHandler::MakePopupData(c.currency, c.shortfall).popupDescription, c.description);
    }
    EXPECT_EQ(PurchaseHandler::MakePopupData(Currency::keys, 3).popupTitle, "Not enough gems!");
    EXPECT_TRUE(PurchaseHandler::MakePopupData(Currency::coins, 3).isCoins);

    // Three helmet rides at 500 each with 1200 coins.
    profile().SetAmountOfCoins(1200);
    // Setting the coins made the profile dirty. It is saved first so that the dirty() check after
    // the refused purchase proves that the refusal changed nothing.
    profile().SaveIfDirty();
    Outcome outcome;
    // 3 rides cost 1500, which is 300 more than the 1200 held. No smaller number is sold instead:
    // coins and rides both stay as they were.
    shop().PurchaseHelmet(3, &outcome);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(profile().amountOfCoins(), 1200);
    // A new profile starts with 3 rides, so this is the untouched starting count.
    EXPECT_EQ(profile().GetUpgradeAmount(PropType::helmet), 3);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], "NotEnoughPopup: Need 300 more Coins. \nBuy more in the Store.");
    EXPECT_FALSE(profile().dirty());

    // 2 rides cost 1000, leaving 200 coins and raising the rides from 3 to 5.
    shop().PurchaseHelmet(2, &outcome);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(profile().amountOfCoins(), 200);
    EXPECT_EQ(profile().GetUpgradeAmount(PropType::helmet), 5);
    ExpectSaved();
}

TEST_F(PurchaseHandlerTest, HelmetsAreBoughtWithTheirCurrencyOnceAndWorn) {
    Outcome outcome;
    profile().SetAmountOfCoins(700);
    shop().PurchaseHelmetTheme(Helmets::HelmType::titan, &outcome);  // 600 coins
    // Only 100 coins are left by now, yet this adds no popup: an owned helmet is refused as owned,
    // not as too expensive.
    shop().PurchaseHelmetTheme(Helmets::HelmType::titan, &outcome);  // owned: refused
    shop().PurchaseHelmetTheme(Helmets::HelmType::frost, &outcome);  // won by video only
    // A new profile holds 5 keys, so this is the one refusal of the three that is a shortfall, and
    // the source of the single popup expected below.
    shop().PurchaseHelmetTheme(Helmets::HelmType::rebound, &outcome);  // 25 keys, 5 held
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 3);
    EXPECT_EQ(profile().amountOfCoins(), 100);
    EXPECT_EQ(profile().amountOfKeys(), 5);
    EXPECT_TRUE(profile().IsHelmetUnlocked(Helmets::HelmType::titan));
    EXPECT_EQ(popups.size(), 1u);
    ExpectSaved();
}

TEST_F(PurchaseHandlerTest, AnAttributeTierCostsItsTokensUpToTheMaximum) {
    // Ace's coin magnet: tiers 0..3, token prices 2, 3, 5.
    Outcome outcome;
    // The three tiers cost 2 + 3 + 5 = 10, so 11 tokens leave 1 over.
    profile().IncreaseAttributeTokensAmount(AttributeType::CM, 11);
    // The fourth call comes at the top tier. It counts as a failure but shows no popup, since more
    // tokens would not help.
    for (int i = 0; i < 4; ++i) shop().PurchaseAttribute(AttributeType::CM, &outcome);
    EXPECT_EQ(outcome.successes, 3);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(CharacterScreenManager::Instance().GetTiersOfCurrentShowCharacter(AttributeType::CM), 3);
    EXPECT_EQ(profile().GetAttributeTokenAmount(AttributeType::CM), 1);
    EXPECT_TRUE(popups.empty());
    // Tokens are held per attribute, so the CM token left over does not count towards DM and the
    // shortfall is the full price of 2.
    shop().PurchaseAttribute(AttributeType::DM, &outcome);  // 2 needed, none held
    ASSERT_EQ(popups.size(), 1u);
    // The popup name is matched letter for letter, so its spelling has to stay the same here and
    // in the handler.
    EXPECT_EQ(popups[0], "NotEnoughUpgrdesPopup: Need 2 more UpgradeTokens. \nOpenNow Chest For It.");
    ExpectSaved();

    // A free upgrade by video, twice a day.
    for (int i = 0; i < 3; ++i) shop().ForcePurchaseAttribute(AttributeType::DM, &outcome);
    // Of the three calls two are granted, without any DM tokens held; the third leaves the tier at
    // 2 and the count of free views at 0.
    EXPECT_EQ(CharacterScreenManager::Instance().GetTiersOfCurrentShowCharacter(AttributeType::DM), 2);
    EXPECT_EQ(profile().attributeFreeViewCount(), 0);
}

} // namespace
} // namespace profile_test
