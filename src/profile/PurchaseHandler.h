// Every purchase paid with the game's own currencies: characters and their themes, helmet types,
// helmet rides and the other consumables, and attribute tiers. A purchase is all or nothing: the
// price is taken and the item granted in one change of the profile, which is then saved once.
// A shortfall changes nothing and asks the screens for the "not enough" popup through the link
// the screens fill in.
#pragma once

#include "profile/AttributeType.h"
#include "profile/Characters.h"
#include "profile/Helmets.h"
#include "profile/PropType.h"

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace lanebound {

class PurchaseHandler {
public:
    // Hears how a purchase ended.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void PurchaseSuccess() {}
        virtual void PurchaseFailure() {}
    };

    enum class Currency { coins, keys, attributeTokens, characterTokens };

    // What the "not enough" popup shows.
    struct PopupData {
        std::string popupTitle;
        std::string popupDescription;
        bool isCoins = false;
        Currency currency = Currency::coins;
        int shortfall = 0;
    };

    // The screens' side: show the popup of that name with that record; a character (theme) was
    // bought and is celebrated.
    struct Links {
        std::function<void(const PopupData&, const std::string& popupName)> showNotEnough;
        std::function<void(Characters::CharacterType, int themeIndex)> celebrateCharacter;
    };
    static void SetLinks(Links links) { _links = std::move(links); }

    static PurchaseHandler& Instance();

    // Buys the character (theme 0) or one of its themes for the theme's or the character's price.
    void PurchaseCharacter(Characters::CharacterType type, int themeIndex);
    // Unlocks a helmet type bought with coins or keys.
    void PurchaseHelmetTheme(Helmets::HelmType helmType, Listener* listener);
    // Pays for `number` helmet rides (the caller adds them to the stock on success).
    void PurchaseHelmet(int number, Listener* listener);
    // One consumable (head start, score booster, silver chest) for its first price in coins.
    void PurchaseUpgrade(PropType type, Listener* listener);
    // One tier more of the shown character's attribute, paid in that attribute's tokens.
    void PurchaseAttribute(AttributeType attribute, Listener* listener);
    // The same without payment, after a rewarded video (uses one of today's free upgrades).
    void ForcePurchaseAttribute(AttributeType attribute, Listener* listener);
    // The not-enough-keys popup for a price of `amountToSaveMe` keys.
    void PurchaseKeysIfNeeded(int amountToSaveMe);

    // The "not enough" popup's texts for this shortfall (price − amount held).
    static PopupData MakePopupData(Currency currency, int shortfall);
    // Asks the screens for the "not enough" popup.
    static void ShowNotEnough(Currency currency, int price, int held);
    // Asks the screens to celebrate a character (theme) unlock.
    static void CelebrateCharacter(Characters::CharacterType type, int themeIndex);

    // After a consumable (helmet rides included) is bought (its kind) and after an attribute is raised.
    engine::Event<PropType> OnUpgradePurchase;
    engine::Event<AttributeType> OnAttributePurchase;

private:
    // Raises the tier, reports it, checks for a complete character; the shared part of both
    // attribute purchases. False (nothing changed) at the catalogue maximum.
    bool RaiseAttribute(AttributeType attribute);

    inline static Links _links;
};

} // namespace lanebound
