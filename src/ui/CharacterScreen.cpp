/*
 * The character and look on display live in CharacterScreenManager, not in this screen. Clicks
 * change that choice or start a purchase or video, and Refresh then redraws everything from the
 * manager and the profile. ChooseState decides what the select button means and FreeViewAttribute
 * which upgrade is offered for a video. Refresh also stores each attribute cell's state, which
 * OnAttributeClick acts on. Between Show and Hide the screen listens for unlocks, watched videos,
 * tokens and collected symbols, each of which triggers a Refresh.
 */
#include "ui/CharacterScreen.h"

#include "game/Game.h"
#include "platform/ZorvelSdk.h"
#include "profile/CharacterScreenManager.h"
#include "profile/CharacterThemes.h"
#include "profile/GameDataInfo.h"
#include "presentation/MenuAvatar.h"
#include "profile/Upgrades.h"
#include "ui/FindWidget.h"
#include "ui/RewardedVideo.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

namespace lanebound {

namespace {

using CharacterType = Characters::CharacterType;

// The index is the cell's number in the widget tree. CELL_NAMES below follows the same order, so
// the two have to be changed together.
constexpr std::array<AttributeType, CharacterScreen::ATTRIBUTES> CELL_ATTRIBUTES{AttributeType::CM, AttributeType::DM,
                                                                                  AttributeType::DC, AttributeType::FP};
constexpr std::array<const char*, CharacterScreen::ATTRIBUTES> CELL_NAMES{"Coin magnet", "Double score", "Double coins", "Flypack"};

std::string Cell(int i) { return "Attributes/Cell" + std::to_string(i); }

// Where the shown character stands: between the arrows, over the portrait's place, its feet just
// above the look buttons (viewport, y up), and how much of the screen's height a runner of
// average height takes.
constexpr glm::vec2 AVATAR_POINT{0.5f, 0.53f};
constexpr float AVATAR_HEIGHT = 0.19f;

const char* CurrencyName(Characters::UnlockType type) {
    switch (type) {
    case Characters::UnlockType::fragments: return "TOKENS";
    case Characters::UnlockType::coins: return "COINS";
    case Characters::UnlockType::keys: return "GEMS";
    default: return "";
    }
}

// Lets Refresh write to widgets the template lacks: a null label is skipped.
void SetText(engine::UILabel* label, const std::string& text) {
    if (label) label->text = text;
}

} // namespace

void CharacterScreen::Awake() {
    InitializeCoinbox(true, true);
    _name = FindWidget<engine::UILabel>(*this, "Name");
    _initial = FindWidget<engine::UILabel>(*this, "Portrait/Initial");
    _skill = FindWidget<engine::UILabel>(*this, "Skill");
    _page = FindWidget<engine::UILabel>(*this, "Page");
    _select = FindWidget<engine::UIButton>(*this, "Select");
    _selectLabel = FindWidget<engine::UILabel>(*this, "Select/Label");
    _haveLabel = FindWidget<engine::UILabel>(*this, "YouHave");
    _left = FindWidget<engine::UIButton>(*this, "Left");
    _right = FindWidget<engine::UIButton>(*this, "Right");
    OnButtonClick(_left, [this] { OnArrowClick(-1); });
    OnButtonClick(_right, [this] { OnArrowClick(+1); });
    OnButtonClick(_select, [this] { OnSelectClick(); });
    for (int i = 0; i < THEME_BUTTONS; ++i) {
        _themeButtons[static_cast<std::size_t>(i)] = FindWidget<engine::UIButton>(*this, "Themes/Theme" + std::to_string(i));
        // The number is captured by value, so each button keeps its own. It doubles as the theme
        // number, 0 being the default look.
        OnButtonClick(_themeButtons[static_cast<std::size_t>(i)], [this, i] { OnThemeButtonClick(i); });
    }
    for (int i = 0; i < ATTRIBUTES; ++i) {
        _attributeButtons[static_cast<std::size_t>(i)] = FindWidget<engine::UIButton>(*this, Cell(i) + "/Button");
        OnButtonClick(_attributeButtons[static_cast<std::size_t>(i)], [this, i] { OnAttributeClick(i); });
    }
}

void CharacterScreen::Show() {
    UIBaseScreen::Show();
    GameDataInfo& profile = GameDataInfo::Instance();
    // The handles are kept because Hide needs them to unsubscribe; a subscription left behind
    // would go on calling into this screen through the captured pointer.
    _unlockHandle = CharacterScreenManager::Instance().OnUnlock.Subscribe([this](CharacterType, int) { Refresh(); });
    _freeViewHandle = Game::OnFreeViewShowForCharacter.Subscribe([this] { Refresh(); });
    _tokensHandle = profile.OnAttributeTokensAmountChanged.Subscribe([this](AttributeType) { Refresh(); });
    _coinsHandle = profile.OnSymbolCollected.Subscribe([this](CharacterType) { Refresh(); });
    // The screen opens on the character the player runs with.
    CharacterScreenManager::Instance().Reset();
    profile.SetHasShownPlayerMenuPopup(true);
    Refresh();
}

void CharacterScreen::Hide() {
    UIBaseScreen::Hide();
    // Refresh puts the avatar on display, so leaving the screen has to take it down again.
    if (MenuAvatar* avatar = MenuAvatar::Find()) avatar->Hide();
    CharacterScreenManager::Instance().OnUnlock.Unsubscribe(_unlockHandle);
    Game::OnFreeViewShowForCharacter.Unsubscribe(_freeViewHandle);
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.OnAttributeTokensAmountChanged.Unsubscribe(_tokensHandle);
    profile.OnSymbolCollected.Unsubscribe(_coinsHandle);
}

void CharacterScreen::OnArrowClick(int step) {
    const auto& order = Characters::characterOrder;
    if (order.empty()) return;
    CharacterScreenManager& shown = CharacterScreenManager::Instance();
    const auto at = std::find(order.begin(), order.end(), shown.CurrentShowCharacterType());
    const int n = static_cast<int>(order.size());
    // A character missing from the order counts as position 0, so the right arrow then leads to
    // the second entry.
    const int i = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    // The remainder of a negative number is negative in C++, hence the added n. With 5 characters,
    // a step of -1 from 0 gives -1, then 4, the last one; +1 from 4 gives 5, then 0.
    const CharacterType next = order[static_cast<std::size_t>(((i + step) % n + n) % n)];
    shown.SetCurrentShowCharacterType(next);
    // The look changes along with the character, because theme numbers belong to one character and
    // the old number may mean another look or none for the next.
    shown.SetCurrentShowCharacterThemeId(GameDataInfo::Instance().GetIndexForLastSelectedTheme(next));
    Refresh();
}

void CharacterScreen::OnThemeButtonClick(int themeId) {
    CharacterScreenManager::Instance().SetCurrentShowCharacterThemeId(themeId);
    Refresh();
}

// The tests run from the most to the least specific, and the first match wins. The result drives
// both the button's text in Refresh and its action in OnSelectClick, so a new state needs a case
// in both.
CharacterScreen::State CharacterScreen::ChooseState(CharacterType type, int themeId) {
    const Characters::Model* model = Characters::Find(type);
    if (!model) return State::None;
    const GameDataInfo& profile = GameDataInfo::Instance();
    const CharacterTheme* theme = CharacterThemes::GetThemeForCharacter(type, themeId);
    const bool owned = profile.IsCharacterTypeUnlock(type);
    const bool themeOwned = theme && profile.IsThemeUnlockedForCharacter(type, themeId);
    // A themed look needs both the character and the theme to be owned. A theme number without a
    // theme record counts as the default look.
    if (owned && (!theme || themeOwned)) return State::Select;
    const auto& order = Characters::characterOrder;
    // The second character in the order is earned by watching videos. This comes before the Ad
    // test, so it applies whatever unlock type that character has.
    if (!theme && order.size() > 1 && order[1] == type) return State::FreeView;
    // A theme cannot be bought ahead of its character.
    if (theme && !owned && !themeOwned) return State::Locked;
    if (!theme && model->unlockType == Characters::UnlockType::ad) return State::Ad;
    // Among the cases left are an unowned character in its default look and an unowned theme of an
    // owned character.
    return State::Buy;
}

// Picks the attribute with the lowest tier among those below their maximum, or NOTSET when no free
// upgrade is left or none qualifies. On a tie the first in the model's list wins, since only a
// strictly lower tier replaces the choice: tiers 3, 1, 1 give the second.
AttributeType CharacterScreen::FreeViewAttribute(CharacterType type) {
    GameDataInfo& profile = GameDataInfo::Instance();
    const Characters::Model* model = Characters::Find(type);
    if (!model || profile.attributeFreeViewCount() <= 0) return AttributeType::NOTSET;
    AttributeType lowest = AttributeType::NOTSET;
    int lowestTier = 0;
    for (const Characters::CharacterAttribute& attribute : model->attributes) {
        const int tier = profile.GetTiersOfCurrentCharacter(type, attribute.type);
        // A maxed attribute is passed over, so it cannot hide one that can still be raised.
        if (tier >= attribute.max) continue;
        if (lowest == AttributeType::NOTSET || tier < lowestTier) {
            lowest = attribute.type;
            lowestTier = tier;
        }
    }
    // The offer ends at tier 5: if the lowest open attribute is already there, none is offered.
    return lowest != AttributeType::NOTSET && lowestTier < 5 ? lowest : AttributeType::NOTSET;
}

std::string CharacterScreen::SkillText(const Characters::Model& model) {
    if (model.ability != Characters::CharacterAbility::AutoRevive) return "";
    static constexpr std::array<const char*, 4> TIMES{"once", "twice", "thrice", "quartic"};
    // The count is one-based and the table zero-based: a count of 2 reads entry 1 and gives
    // "Revive twice free".
    const std::string times = model.reviveCount >= 1 && model.reviveCount <= 4 ? TIMES[static_cast<std::size_t>(model.reviveCount - 1)] : "";
    return "Revive " + times + " free";
}

void CharacterScreen::OnSelectClick() {
    CharacterScreenManager& shown = CharacterScreenManager::Instance();
    const CharacterType type = shown.CurrentShowCharacterType();
    const int theme = shown.CurrentShowCharacterThemeId();
    const GameDataInfo& profile = GameDataInfo::Instance();
    // Worked out anew instead of taken from _state, so the click follows the profile as it is now.
    switch (ChooseState(type, theme)) {
    case State::Select:
        // Selecting the character and look already in use is skipped. A change of look alone still
        // counts as a new selection.
        if (profile.currentCharacter() != type || profile.currentThemeIndex() != theme) shown.SelectCharacter(type, theme);
        break;
    case State::Buy: PurchaseHandler::Instance().PurchaseCharacter(type, theme); break;
    case State::FreeView: RequestRewardedVideo(ZorvelSdk::REWARD_CHARACTER); break;
    // Locked, Ad and None have no action; the button's text only informs.
    default: break;
    }
    Refresh();
}

void CharacterScreen::OnAttributeClick(int cell) {
    const AttributeType attribute = CELL_ATTRIBUTES[static_cast<std::size_t>(cell)];
    // Uses the state stored by the last Refresh, so the button does what its label says.
    switch (_attributeStates[static_cast<std::size_t>(cell)]) {
    case AttributeState::FreeView: RequestRewardedVideo(ZorvelSdk::REWARD_ATTRIBUTE); break;
    case AttributeState::Buy:
        if (_purchaseInProgress) return;
        // Set before the call, so that an answer arriving during the call can clear it. Set
        // afterwards, it would stay on and block later purchases.
        _purchaseInProgress = true;
        PurchaseHandler::Instance().PurchaseAttribute(attribute, this);
        break;
    default: break;
    }
    Refresh();
}

// Static, so it works without a screen instance. The attribute is chosen again from the character
// on display at payout, not remembered from the click, and no listener is passed for the outcome.
void CharacterScreen::UpgradeAfterVideo() {
    const AttributeType attribute = FreeViewAttribute(CharacterScreenManager::Instance().CurrentShowCharacterType());
    if (attribute != AttributeType::NOTSET) PurchaseHandler::Instance().ForcePurchaseAttribute(attribute, nullptr);
}

// Either outcome has to clear the flag, or OnAttributeClick would refuse further purchases.
void CharacterScreen::PurchaseSuccess() { _purchaseInProgress = false; }
void CharacterScreen::PurchaseFailure() { _purchaseInProgress = false; }

void CharacterScreen::Refresh() {
    // Events can arrive while the screen is inactive; they are ignored, as Show refreshes anyway.
    if (!isActive()) return;
    CharacterScreenManager& shown = CharacterScreenManager::Instance();
    GameDataInfo& profile = GameDataInfo::Instance();
    const CharacterType type = shown.CurrentShowCharacterType();
    const int themeId = shown.CurrentShowCharacterThemeId();
    const Characters::Model* model = Characters::Find(type);
    // An unknown character leaves the screen as it was.
    if (!model) return;
    const CharacterTheme* theme = CharacterThemes::GetThemeForCharacter(type, themeId);
    SetText(_name, theme ? model->name + " - " + theme->title : model->name);
    SetText(_initial, model->name.substr(0, 1));
    // The character itself, in the look shown, where the portrait's letter would be.
    MenuAvatar* avatar = MenuAvatar::Of(world());
    if (avatar) avatar->Show(model->modelName, themeId, AVATAR_POINT, AVATAR_HEIGHT);
    // The portrait with the letter is only a fallback for when there is no avatar.
    ShowPart(*this, "Portrait", !avatar);
    SetText(_skill, SkillText(*model));
    const auto& order = Characters::characterOrder;
    const auto at = std::find(order.begin(), order.end(), type);
    // Counted from 1 for display: the third of 12 characters reads "3 / 12".
    SetText(_page, std::to_string(at - order.begin() + 1) + " / " + std::to_string(order.size()));

    _state = ChooseState(type, themeId);
    // A themed look has its own currency and price; the character's apply only to the default
    // look.
    const Characters::UnlockType unlockType = theme ? theme->unlockType : model->unlockType;
    const int price = theme ? theme->price : model->Price;
    std::string have;
    switch (_state) {
    case State::Select:
        SetText(_selectLabel, profile.currentCharacter() == type && profile.currentThemeIndex() == themeId ? "SELECTED" : "SELECT");
        break;
    // Counts towards the six videos that earn the character, for example "WATCH 2/6".
    case State::FreeView: SetText(_selectLabel, "WATCH " + std::to_string(profile.WatchvideoForCharacter) + "/6"); break;
    case State::Locked: SetText(_selectLabel, theme ? theme->unlockDescription : ""); break;
    case State::Ad: SetText(_selectLabel, "BY VIDEO"); break;
    case State::Buy:
        SetText(_selectLabel, "BUY " + std::to_string(price) + " " + CurrencyName(unlockType));
        if (unlockType == Characters::UnlockType::fragments) have = "You Have " + std::to_string(profile.amountOfFragments());
        break;
    case State::None: SetText(_selectLabel, ""); break;
    }
    // The text is filled only for a purchase with tokens, so in other states this clears what an
    // earlier character left.
    SetText(_haveLabel, have);

    // Look buttons: the default look and the character's themes by their order of priority.
    const std::vector<CharacterTheme>* themes = CharacterThemes::TryGetCustomThemesForChar(type);
    const int themeCount = themes ? static_cast<int>(themes->size()) : 0;
    for (int i = 0; i < THEME_BUTTONS; ++i) {
        engine::UIButton* button = _themeButtons[static_cast<std::size_t>(i)];
        if (!button) continue;
        // Button 0, the default look, stays visible even without themes. With two themes, buttons
        // 0 to 2 are shown.
        button->gameObject().SetActive(i == 0 || i <= themeCount);
        ShowPart(*button, "Selected", i == themeId);
        if (auto* label = FindWidget<engine::UILabel>(*button, "Label")) {
            // Button i shows theme i, which is entry i - 1 of the list because the default look
            // takes number 0.
            label->text = i == 0 ? "CLASSIC" : (i <= themeCount ? (*themes)[static_cast<std::size_t>(i - 1)].title : "");
        }
    }

    const bool owned = profile.IsCharacterTypeUnlock(type);
    ShowPart(*this, "Attributes/Mask", !owned);
    const AttributeType freeView = FreeViewAttribute(type);
    for (int i = 0; i < ATTRIBUTES; ++i) {
        const AttributeType attribute = CELL_ATTRIBUTES[static_cast<std::size_t>(i)];
        const Characters::CharacterAttribute* record = model->FindAttribute(attribute);
        const int tier = profile.GetTiersOfCurrentCharacter(type, attribute);
        // An attribute the character lacks gets a maximum of 0, so any tier from 0 up counts as
        // complete and the button reads "MAX".
        const int max = record ? record->max : 0;
        const Upgrade* upgrade = Upgrades::Find(ConvertAttributeTypeToPropType(attribute));
        const int tokens = profile.GetAttributeTokenAmount(attribute);
        AttributeState& cellState = _attributeStates[static_cast<std::size_t>(i)];
        // Ownership comes first, as an unowned character cannot be upgraded. The free offer may
        // precede the test for completion because FreeViewAttribute skips maxed attributes.
        cellState = !owned ? AttributeState::None
                           : attribute == freeView ? AttributeState::FreeView
                                                   : tier >= max ? AttributeState::Complete : AttributeState::Buy;
        SetText(FindWidget<engine::UILabel>(*this, Cell(i) + "/Name"), CELL_NAMES[static_cast<std::size_t>(i)]);
        SetText(FindWidget<engine::UILabel>(*this, Cell(i) + "/Tier"), std::to_string(tier) + "/" + std::to_string(max));
        std::string buttonText;
        switch (cellState) {
        case AttributeState::FreeView: buttonText = "FREE"; break;
        case AttributeState::Complete: buttonText = "MAX"; break;
        case AttributeState::Buy:
            // Shows tokens held against the price of the next step: 12 tokens and a price of 20
            // give "UP 12/20". The price is looked up by the current tier.
            buttonText = "UP " + std::to_string(tokens) + "/" + std::to_string(upgrade ? upgrade->getPrice(tier) : 0);
            break;
        case AttributeState::None: buttonText = "-"; break;
        }
        SetText(FindWidget<engine::UILabel>(*this, Cell(i) + "/Button/Label"), buttonText);
    }
}

} // namespace lanebound
