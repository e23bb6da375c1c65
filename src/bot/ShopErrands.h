// The bot's meta-play between runs, through the menus by taps only: it collects the daily award,
// opens the chests that are ready (the copper one by its free video), raises the attribute tiers
// its tokens pay for (and the free one by video), buys the cheapest character or helmet it can
// afford, keeping a few gems for the save-me offer, and then a head start when it has none. Each
// call looks at the screen in front and answers with at most one tap.
#pragma once

#include "profile/Characters.h"
#include "profile/Helmets.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class UIButton;
}

namespace lanebound {

class ShopErrands {
public:
    // Taps the middle of a button; false when it cannot be tapped now.
    using Tap = std::function<bool(engine::UIButton*)>;

    // Gems kept back for the save-me offer.
    static constexpr int KEY_RESERVE = 6;
    // Taps one errand may take before the bot gives it up and plays.
    static constexpr int MAX_TAPS_PER_VISIT = 60;

    // Answers the popup in front that the player must answer before anything else (the rating
    // question: later; the missions: close; a gift: collect; a chest: continue once revealed; "not enough": OK); false
    // when there is none of them.
    static bool AnswerPopup(const Tap& tap);
    // Something in the menus is worth a visit now (the bot leaves a game-over screen for the menu).
    static bool HasErrand();
    // One step of the errands from the screen or popup in front; false when there is nothing
    // (more) to do in the menus and the bot may start a run.
    bool Step(const Tap& tap);
    // A new visit to the menus starts (after a run).
    void NewVisit() { _taps = 0; }

private:
    struct Wish {
        enum class Kind { Character, Helmet } kind = Kind::Character;
        Characters::CharacterType character = Characters::CharacterType::none;
        Helmets::HelmType helmet = Helmets::HelmType::notset;
    };
    static bool DailyClaimable();
    static bool ChestReady();
    static bool AttributeAffordable();
    // The cheapest character or helmet the balances pay for now.
    static std::optional<Wish> CheapestAffordable();
    // No head start in stock and the coins for one (bought on the upgrade list, flown at the next run's start).
    static bool HeadStartAffordable();

    bool OnFrontMenu(const Tap& tap);
    bool OnChests(const Tap& tap);
    bool OnCharacters(const Tap& tap);
    bool OnHelmets(const Tap& tap);
    static bool OnPopup(const std::string& name, const Tap& tap);
    // The footer's home button of the screen in front.
    bool GoHome(const Tap& tap);

    int _taps = 0;
};

} // namespace lanebound
