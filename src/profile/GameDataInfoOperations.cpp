// The profile's operations: currencies, consumable stocks, attribute tokens, unlock records,
// attribute tiers, records and scoring, and the end-of-run bookkeeping. Each keeps its values in
// range, marks the profile dirty and raises its event.
#include "profile/GameDataInfo.h"

#include "missions/TasksManager.h"
#include "profile/CharacterThemes.h"
#include "profile/EconomyLedger.h"
#include "profile/NotificationsObserver.h"
#include "profile/ProfileClock.h"
#include "profile/Upgrades.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace lanebound {

namespace {

using CharacterType = Characters::CharacterType;
using UnlockType = Characters::UnlockType;

// Must pass before a character's number is used as an index into _collectedCharacterPrice, whose
// default and fresh values hold NUMBER_OF_CHARACTERS entries.
bool IsPlayable(CharacterType character) {
    const int index = static_cast<int>(character);
    return index >= 0 && index < Characters::NUMBER_OF_CHARACTERS;
}

// Characters and their looks are paid in coins, gems and tokens: a change of any may change the badge.
void NotifyCharacterCanUnlock() {
    // Observers are told only that something changed; CanUnlockCharacterOrCTheme below works out
    // from the current amounts whether anything can be bought.
    NotificationsObserver::instance().NotifyNotificationDataChanged(NotificationsObserver::NotificationType::CharacterCanUnlock);
}

} // namespace

// --- Currencies ------------------------------------------------------------------------------------

void GameDataInfo::SetAmountOfCoins(int value) {
    // The ledger takes the old and the new amount, so it has to be called before the assignment
    // overwrites the old one. It gets the clamped value, so that its entry matches what is stored:
    // a request for -20 is recorded and kept as 0.
    EconomyLedger::Shared().Record(EconomyLedger::Currency::coins, _amountOfCoins, std::max(value, 0));
    _amountOfCoins = std::max(value, 0);
    _dirty = true;
    onCoinsChanged.Invoke();
    NotifyCharacterCanUnlock();
}

// Same order as for coins: ledger first, then the amount, then the event and the badge, so
// listeners that read the amount see the new one.
void GameDataInfo::SetAmountOfKeys(int value) {
    EconomyLedger::Shared().Record(EconomyLedger::Currency::keys, _amountOfKeys, std::max(value, 0));
    _amountOfKeys = std::max(value, 0);
    _dirty = true;
    onKeysChanged.Invoke();
    NotifyCharacterCanUnlock();
}

void GameDataInfo::SetAmountOfFragments(int value) {
    EconomyLedger::Shared().Record(EconomyLedger::Currency::fragments, _amountOfFragments, std::max(value, 0));
    _amountOfFragments = std::max(value, 0);
    _dirty = true;
    onFragmentsChanged.Invoke();
    NotifyCharacterCanUnlock();
}

// --- Stocks and tokens -------------------------------------------------------------------------------

int GameDataInfo::GetUpgradeAmount(PropType type) const {
    // Looking up with find keeps a query from adding an entry. That matters because the methods
    // below take a missing entry to mean that the type is not stocked.
    auto it = _upgradeAmounts.find(type);
    return it == _upgradeAmounts.end() ? 0 : it->second;
}

// Adds only to types that already have an entry. Any other type is logged and left out, with no
// dirty mark and no event.
void GameDataInfo::IncreaseUpgradeAmount(PropType type, int amount) {
    auto it = _upgradeAmounts.find(type);
    if (it == _upgradeAmounts.end()) {
        engine::Log::Error("Trying to increase upgrade amount for a non-consumable");
        return;
    }
    // Silver chests are cut back right after this. With a container count of 3, holding 3 and
    // adding 2 gives 5 here, and the clamp then leaves 4. The inner max keeps the clamp's upper
    // bound from falling below its lower bound of 0, which std::clamp does not allow.
    it->second = SaturatingAdd(it->second, amount);
    // Silver chests wait in a container with one spare place beyond its slots.
    if (type == PropType::sliverChest) it->second = std::clamp(it->second, 0, std::max(0, SaturatingAdd(_sliverChestContainerCount, 1)));
    _dirty = true;
    onPowerupAmountChanged.Invoke();
}

void GameDataInfo::UseUpgrade(PropType type) {
    auto it = _upgradeAmounts.find(type);
    if (it == _upgradeAmounts.end()) return;
    it->second = SaturatingSubtract(it->second, 1);
    _dirty = true;
    onPowerupAmountChanged.Invoke();
}

void GameDataInfo::SetUpgradeAmount(PropType type, int num) {
    auto it = _upgradeAmounts.find(type);
    if (it != _upgradeAmounts.end()) it->second = num;
}

int GameDataInfo::GetAttributeTokenAmount(AttributeType type) const {
    auto it = _attributeTokens.find(type);
    return it == _attributeTokens.end() ? 0 : it->second;
}

// The event carries the attribute type, so a listener can refresh that one type. Types without an
// entry are logged and change nothing.
void GameDataInfo::IncreaseAttributeTokensAmount(AttributeType type, int amount) {
    auto it = _attributeTokens.find(type);
    if (it == _attributeTokens.end()) {
        engine::Log::Error("Trying to increase upgrade Tokens amount for a non-consumable");
        return;
    }
    it->second = SaturatingAdd(it->second, amount);
    _dirty = true;
    OnAttributeTokensAmountChanged.Invoke(type);
}

void GameDataInfo::UseAttributeTokens(AttributeType type, int amount) {
    auto it = _attributeTokens.find(type);
    if (it == _attributeTokens.end()) return;
    it->second = SaturatingSubtract(it->second, amount);
    _dirty = true;
    OnAttributeTokensAmountChanged.Invoke(type);
}

void GameDataInfo::SetAttributeTokenAmount(AttributeType type, int amount) {
    auto it = _attributeTokens.find(type);
    if (it == _attributeTokens.end()) return;
    it->second = amount;
    _dirty = true;
    OnAttributeTokensAmountChanged.Invoke(type);
}

// Adds up the four listed types only; a new attribute type has to be added to this list to be
// counted. A type without an entry adds 0.
int GameDataInfo::GetAttributeTokenAmountSum() const {
    int sum = 0;
    for (AttributeType type : {AttributeType::CM, AttributeType::DC, AttributeType::DM, AttributeType::FP}) {
        sum = SaturatingAdd(sum, GetAttributeTokenAmount(type));
    }
    return sum;
}

// --- Characters, themes, helmets -----------------------------------------------------------------------

void GameDataInfo::SetCurrentCharacter(CharacterType character) { Assign(_currentCharacter, static_cast<int>(character)); }

void GameDataInfo::SetCurrentHelmet(Helmets::HelmType type) { Assign(_currentHelmet, type); }

// Collecting is also what unlocks a character that is not free: IsCharacterTypeUnlock compares
// this amount with the price, and no separate unlock flag is set here.
void GameDataInfo::CollectCharacterPrice(CharacterType character, int amount) {
    if (!IsPlayable(character)) {
        engine::Log::Error("Tokens collected for a character that is not playable: " + std::string(EnumName(character)));
        return;
    }
    // A reference, so the sum below is written straight into the stored array.
    int& collected = _collectedCharacterPrice[static_cast<std::size_t>(character)];
    collected = SaturatingAdd(collected, amount);
    _dirty = true;
    NotifyCharacterCanUnlock();
    OnSymbolCollected.Invoke(character);
}

void GameDataInfo::DecreaseCollectedCharacterPrice(CharacterType character, int amount) {
    if (!IsPlayable(character)) return;
    int& collected = _collectedCharacterPrice[static_cast<std::size_t>(character)];
    // Never drops below zero: 3 collected less 5 leaves 0.
    collected = std::max(0, SaturatingSubtract(collected, amount));
}

int GameDataInfo::GetCollectedAmount(CharacterType character) const {
    return IsPlayable(character) ? _collectedCharacterPrice[static_cast<std::size_t>(character)] : 0;
}

// Ownership is worked out on each call, not stored. With a price of 50, 49 collected is locked and
// 50 is unlocked, and lowering the collected amount can lock the character again. A character
// without a model counts as locked.
bool GameDataInfo::IsCharacterTypeUnlock(CharacterType character) const {
    const Characters::Model* model = Characters::Find(character);
    if (!model) return false;
    return model->unlockType == UnlockType::free || GetCollectedAmount(character) >= model->Price;
}

// Keeps each theme index at most once per character. HasUnlockedNumForCharacters relies on this,
// since it counts themes by the length of the list. A repeated unlock returns before the dirty
// mark and the event.
void GameDataInfo::UnlockCharacterTheme(CharacterType character, int index) {
    auto it = _characterThemesUnlocked.find(character);
    if (it != _characterThemesUnlocked.end() && std::find(it->second.begin(), it->second.end(), index) != it->second.end()) {
        return;
    }
    // The first theme of a character creates its list here through operator[].
    _characterThemesUnlocked[character].push_back(index);
    _dirty = true;
    NotifyCharacterCanUnlock();
    OnCharacterOutfitUnlocked.Invoke(character);
}

bool GameDataInfo::IsThemeUnlockedForCharacter(CharacterType character, int index) const {
    // Index 0 is the look every character starts with and is never looked up in the list; custom
    // themes are numbered from 1.
    if (index == 0) return true;
    auto it = _characterThemesUnlocked.find(character);
    return it != _characterThemesUnlocked.end() && std::find(it->second.begin(), it->second.end(), index) != it->second.end();
}

// Stores only indices above 0; a missing entry stands for 0, which is how
// GetIndexForLastSelectedTheme reads it.
void GameDataInfo::SetLastSelectedTheme(CharacterType character, int index) {
    auto it = _characterLastSelectedThemes.find(character);
    // Read before the erase, which makes the iterator invalid.
    const int before = it == _characterLastSelectedThemes.end() ? 0 : it->second;
    if (it != _characterLastSelectedThemes.end()) _characterLastSelectedThemes.erase(it);
    if (index > 0) _characterLastSelectedThemes[character] = index;
    // Compares what a reader would get before and after. Going from 2 to 0 marks the profile
    // dirty; choosing 2 again, or passing -1 when nothing is stored, does not.
    if (std::max(index, 0) != before) _dirty = true;
}

int GameDataInfo::GetIndexForLastSelectedTheme(CharacterType character) const {
    auto it = _characterLastSelectedThemes.find(character);
    if (it == _characterLastSelectedThemes.end()) return 0;
    const std::vector<CharacterTheme>* themes = CharacterThemes::TryGetCustomThemesForChar(character);
    // The stored index may not fit the present theme list. Numbers start at 1, so with three
    // themes 3 is still valid and 4 falls back to 0. The stored entry itself stays as it is.
    if (!themes || themes->empty() || it->second > static_cast<int>(themes->size())) return 0;
    return it->second;
}

void GameDataInfo::UnlockHelmet(Helmets::HelmType type) {
    _unlockedHelmetTypes[type] = true;
    _dirty = true;
    OnHelmUnlocked.Invoke(type);
}

bool GameDataInfo::IsHelmetUnlocked(Helmets::HelmType type) const {
    auto it = _unlockedHelmetTypes.find(type);
    // A missing entry and an entry holding false both mean locked.
    return it != _unlockedHelmetTypes.end() && it->second;
}

// Free characters count as unlocked too, so one free character and one unlocked theme already make
// 2, the number RunCompleted tests for.
int GameDataInfo::HasUnlockedNumForCharacters() const {
    int count = 0;
    for (const auto& [character, themes] : _characterThemesUnlocked) count += static_cast<int>(themes.size());
    for (const auto& [character, model] : Characters::characterData) count += IsCharacterTypeUnlock(character) ? 1 : 0;
    return count;
}

// Goes through the characters by number and stops at the first thing the held currency can buy:
// the character itself while it is locked, otherwise one of its themes that is not yet unlocked.
bool GameDataInfo::CanUnlockCharacterOrCTheme() const {
    // The amount of the currency an unlock type names; none for those not bought with currency.
    auto held = [this](UnlockType type) -> std::optional<int> {
        switch (type) {
        case UnlockType::fragments: return _amountOfFragments;
        case UnlockType::coins: return _amountOfCoins;
        case UnlockType::keys: return _amountOfKeys;
        default: return std::nullopt;
        }
    };
    for (int number = 0; number < static_cast<int>(Characters::characterData.size()); ++number) {
        const auto character = static_cast<CharacterType>(number);
        const Characters::Model* model = Characters::Find(character);
        // Numbers without a model are passed over.
        if (!model) continue;
        if (model->unlockType != UnlockType::free && GetCollectedAmount(character) < model->Price) {
            // A locked character's themes wait until the character itself is owned.
            std::optional<int> amount = held(model->unlockType);
            // An unlock type that is not coins, keys or fragments yields no amount and so can
            // never make the answer true.
            if (amount && *amount > model->Price) return true;
            continue;
        }
        const std::vector<CharacterTheme>* themes = CharacterThemes::TryGetCustomThemesForChar(character);
        if (!themes) continue;
        for (std::size_t i = 0; i < themes->size(); ++i) {
            // Vector position 0 is theme 1, hence the added one.
            if (IsThemeUnlockedForCharacter(character, static_cast<int>(i) + 1)) continue;
            std::optional<int> amount = held((*themes)[i].unlockType);
            if (amount && *amount > (*themes)[i].price) return true;
        }
    }
    return false;
}

// Compares the whole fragment stock with the character's price, whatever its unlock type: at a
// price of 60, 59 fragments give true and 60 give false. An unknown character gives false.
bool GameDataInfo::IsFragmentUseful(CharacterType character) const {
    const Characters::Model* model = Characters::Find(character);
    return model && _amountOfFragments < model->Price;
}

// --- Attribute tiers and power-up values -----------------------------------------------------------------

int GameDataInfo::GetTiersOfCurrentCharacter(CharacterType character, AttributeType attribute) const {
    auto it = _characterAttribute.find(character);
    const auto index = static_cast<std::size_t>(attribute);
    // Covers a character without tiers as well as a list too short for this attribute. A negative
    // enumerator cast to size_t becomes a huge number and fails the size test too.
    if (it == _characterAttribute.end() || index >= it->second.size()) return 0;
    return it->second[index];
}

// Changes an existing tier only; it does not add a character or lengthen a list.
// CheckIfCompleteAllAttributesOfACharacter is not called from here, so the task report is up to
// the caller.
void GameDataInfo::IncreaseCurrentCharacterAttributeTier(CharacterType character, AttributeType attribute, int amount) {
    auto it = _characterAttribute.find(character);
    const auto index = static_cast<std::size_t>(attribute);
    if (it == _characterAttribute.end() || index >= it->second.size()) {
        engine::Log::Error("Trying to increase player attribute tiers for a non-consumable");
        return;
    }
    it->second[index] = SaturatingAdd(it->second[index], amount);
    _dirty = true;
    OnCharacterAttributeTiersChanged.Invoke(character, attribute);
}

void GameDataInfo::SetCurrentCharacterAttributeTier(CharacterType character, AttributeType attribute, int value) {
    auto it = _characterAttribute.find(character);
    const auto index = static_cast<std::size_t>(attribute);
    if (it != _characterAttribute.end() && index < it->second.size()) it->second[index] = value;
}

// Reports to the tasks once every attribute in the model has reached its maximum. It keeps no note
// of having done so, and each further call for such a character reports again.
void GameDataInfo::CheckIfCompleteAllAttributesOfACharacter(CharacterType character) {
    const Characters::Model* model = Characters::Find(character);
    if (!model || !_characterAttribute.count(character)) return;
    for (const Characters::CharacterAttribute& attribute : model->attributes) {
        // A tier at or above the maximum passes: with a maximum of 6, tier 5 ends the check and 6
        // or 7 lets it go on.
        if (GetTiersOfCurrentCharacter(character, attribute.type) < attribute.max) return;
    }
    TasksManager::Instance().PlayerDidThis(TaskTarget::CharacterAttributeFull, 1);
}

float GameDataInfo::GetPowerupDuration(CharacterType character, PropType type) const {
    const Upgrade* record = Upgrades::Find(type);
    if (!record) return 0.0f;
    const AttributeType attribute = ConvertPropTypeToAttributeType(type);
    // A prop type with no matching attribute uses the duration of tier 0, whatever the character's
    // tiers are.
    const int tier = attribute == AttributeType::NOTSET ? 0 : GetTiersOfCurrentCharacter(character, attribute);
    return record->Duration(tier);
}

float GameDataInfo::GetPowerupSpeed(PropType type) const {
    const Upgrade* record = Upgrades::Find(type);
    return record ? record->speed : 0.0f;
}

float GameDataInfo::GetPowerupLandSpeed(PropType type) const {
    const Upgrade* record = Upgrades::Find(type);
    return record ? record->landSpeed : 0.0f;
}

// A getter that also changes state: the first call on a later UTC date refills the views to 2, so
// the count should be read through here and not from the field.
int GameDataInfo::attributeFreeViewCount() {
    const ProfileDateTime today = ProfileClock::UtcToday();
    // Last date the 3rd, today the 4th: 1 day, refill. Still the 3rd gives 0, and a clock set back
    // to the 2nd gives -1; both keep the count.
    if (std::chrono::floor<std::chrono::days>(today - ProfileText::DateOnly(_lastAttributerFreeViewDate)).count() > 0) {
        _attributeFreeViewCount = 2;
        _lastAttributerFreeViewDate = today;
    }
    return _attributeFreeViewCount;
}

void GameDataInfo::OnAttributeFreeViewFinished() {
    // Going through the getter applies a due refill first: 0 left from yesterday becomes 2, then
    // 1. Subtracting from the field directly would give -1.
    _attributeFreeViewCount = attributeFreeViewCount() - 1;
    _dirty = true;
}

bool GameDataInfo::CheckCanShowHelmetPopup() const {
    if (GetUpgradeAmount(PropType::helmet) > 0) return false;
    // HasShowHelmetPopup stores tomorrow's date: after showing on the 10th the field holds the
    // 11th, so the 10th fails and the 11th passes. A fresh profile holds its own first day and
    // passes at once.
    return ProfileClock::UtcToday() >= ProfileText::DateOnly(_lastShowHelmetPopupDate);
}

void GameDataInfo::HasShowHelmetPopup() {
    // Once a day at most: the offer may come back from tomorrow on.
    Assign(_lastShowHelmetPopupDate, ProfileClock::UtcToday() + std::chrono::days(1));
}

// --- Records and scoring -------------------------------------------------------------------------------------

void GameDataInfo::SetHighestScore(int score) {
    if (score > _highestScore) Assign(_highestScore, score);
}

// Unlike SetHighestScore, this can also lower the record.
void GameDataInfo::ResetHighestScoreTo(int score) { Assign(_highestScore, score); }

void GameDataInfo::SetCoinsCollectByRun(int coins) {
    if (coins > _coinsCollectByRun) Assign(_coinsCollectByRun, coins);
}

// Here the lower result is the better one. The key's default of 100000 lets the first result below
// it become the record.
void GameDataInfo::SetRaceHighestScore(int result) {
    if (result < _raceHighestScore) Assign(_raceHighestScore, result);
}

void GameDataInfo::SetWeeklyHighestScoreValue(int score) {
    if (score > _weeklyHighestScore) Assign(_weeklyHighestScore, score);
}

// Stores the score even if it is lower, and leaves alone the top-run flag that
// SetWeeklyHighestScore raises.
void GameDataInfo::ResetWeeklyHighestScore(int score) { Assign(_weeklyHighestScore, score); }

void GameDataInfo::SetWeeklyHighestScore(int score) {
    SetWeeklyHighestScoreValue(score);
    SetTopRunHasUp(true);
}

void GameDataInfo::SetTopRunHasUp(bool value) {
    // Without this test, setting the same value again would notify the observers each time.
    if (_topRunHasUp == value) return;
    Assign(_topRunHasUp, value);
    NotificationsObserver::instance().NotifyNotificationDataChanged(NotificationsObserver::NotificationType::TopRunUp);
}

// A new profile has mission set -1, which gives 0 and is raised to 1. Set 4 gives 5, and sets from
// 29 up give 30.
int GameDataInfo::rawMultiplier() const { return std::clamp(_currentMissionSet + 1, 1, 30); }

// The booster's 5 is added before doubling, so the order matters: a raw 5 becomes 10 and then 20,
// while doubling first would give 15. The highest result is (30 + 5) * 2 = 70.
int GameDataInfo::scoreMultiplier(bool scoreBoosterActivated) const {
    int multiplier = rawMultiplier();
    if (scoreBoosterActivated) multiplier += 5;
    if (_doubleScore) multiplier *= 2;
    return multiplier;
}

void GameDataInfo::SetDoubleScore(bool value) {
    if (_doubleScore == value) return;
    _doubleScore = value;
    onScoreMultiplierChanged.Invoke();
}

void GameDataInfo::SetDoubleCoins(bool value) {
    if (_doubleCoins == value) return;
    _doubleCoins = value;
    onSpawnedObjectChanged.Invoke("Coin", value);
}

void GameDataInfo::SetHighestMeters(int meters) { Assign(_highestMeters, meters); }

void GameDataInfo::SetFirstInstallDate(ProfileDateTime value) {
    _firstInstallDate = value;
    _dirty = true;
}

void GameDataInfo::SetCurrentMissionSetProgress(std::vector<int> progress) {
    _currentMissionSetProgress = std::move(progress);
    _dirty = true;
}

void GameDataInfo::SetAchievementProgress(int index, int value) {
    // Keeps the write inside the array, whose default and fresh values have NUMBER_OF_ACHIEVEMENTS
    // entries; other indices are ignored without a notification.
    if (index < 0 || index >= NUMBER_OF_ACHIEVEMENTS) return;
    _achievementProgress[static_cast<std::size_t>(index)] = value;
    _dirty = true;
    NotificationsObserver::instance().NotifyNotificationDataChanged(NotificationsObserver::NotificationType::AchiementFinished);
}

void GameDataInfo::SetAchievementReward(int index, bool value) {
    if (index < 0 || index >= NUMBER_OF_ACHIEVEMENTS) return;
    _achievementReward[static_cast<std::size_t>(index)] = value;
    _dirty = true;
    NotificationsObserver::instance().NotifyNotificationDataChanged(NotificationsObserver::NotificationType::AchiementFinished);
}

// --- End of a run ---------------------------------------------------------------------------------------

void GameDataInfo::RunCompleted() {
    _numberOfRunsSinceLastGuideline = SaturatingAdd(_numberOfRunsSinceLastGuideline, 1);
    _numberOfRunSinceLastRate = SaturatingAdd(_numberOfRunSinceLastRate, 1);
    _numberOfRuns = SaturatingAdd(_numberOfRuns, 1);
    _dirty = true;
    // The counter has already been raised, so the first run leaves this off and the second turns
    // it on.
    if (_numberOfRuns > 1 && !_isSaveMePopupEnabled) _isSaveMePopupEnabled = true;

    // Asked after each run until a run ends on a day already claimed; from then on the flag skips
    // this block. The call also has side effects: it can clear the paid flag and reset the streak.
    if (!hasShowDailyLandingPopup) {
        bool paidToday = false;
        GetDailyLandingDaysInRow(paidToday);
        if (paidToday) {
            shouldShowDailyLandingPopup = false;
            hasShowDailyLandingPopup = true;
        } else {
            shouldShowDailyLandingPopup = true;
        }
    }

    // The hints below are considered on every fifth run: counts 1 to 4 leave here, and 5 starts
    // again from 0.
    if (_numberOfRunsSinceLastGuideline < 5) return;
    _numberOfRunsSinceLastGuideline = 0;

    if (!_hasShownMissionPopup) {
        // True while the mission set is below 4. The return holds the player menu hint back, so
        // the two hints are not raised by the same run.
        if (rawMultiplier() < 5) {
            _shouldShowMissionPopup = true;
            return;
        }
        // The player has found the missions without the hint.
        _shouldShowMissionPopup = false;
        _hasShownMissionPopup = true;
    }

    if (_hasShownPlayerMenuPopup) return;
    // Fewer than 2 unlocked characters and themes together asks for the hint; otherwise it is
    // marked as shown and not considered again.
    if (HasUnlockedNumForCharacters() < 2) {
        _shouldShownPlayerMenuPopup = true;
    } else {
        _shouldShownPlayerMenuPopup = false;
        _hasShownPlayerMenuPopup = true;
    }
}

bool GameDataInfo::IsDayOfLastDailyLandingClaim() const {
    const ProfileDateTime now = ProfileClock::UtcNow();
    // A clock set back before the last claim is still the day of that claim: nothing pays twice.
    return ProfileClock::LocalDayOfYear(now) == _dailyLandingLastPayoutDayOfYear || now < _dailyLandingLastPayoutTime;
}

// Returns the streak and reports through isToday whether today's landing is already claimed. On an
// unclaimed day it also brings the state up to date, so it is more than a query.
int GameDataInfo::GetDailyLandingDaysInRow(bool& isToday) {
    const ProfileDateTime now = ProfileClock::UtcNow();
    const int today = ProfileClock::LocalDayOfYear(now);
    const int last = _dailyLandingLastPayoutDayOfYear;
    if (IsDayOfLastDailyLandingClaim()) {
        isToday = true;
        return _dailyLandingInRow;
    }
    isToday = false;
    // The flag still stands from the earlier claim. Clearing it only when set means one
    // notification for the change, not one per call.
    if (_dailyLandingPayedOut) {
        _dailyLandingPayedOut = false;
        NotificationsObserver::instance().NotifyNotificationDataChanged(NotificationsObserver::NotificationType::DialyLandingReward);
    }
    _dirty = true;
    // Last claim on day 41 and today 42 meets the first test. On 1 January 365 + 1 is not 1, so
    // the second test asks for the day number 24 hours ago, which also copes with a leap year's
    // 366.
    const bool yesterday = today == last + 1 || (today == 1 && ProfileClock::LocalDayOfYear(now - std::chrono::days(1)) == last);
    if (yesterday) return _dailyLandingInRow;
    // At least one day was missed, such as a last claim on day 40 and today 42, and the streak
    // starts over.
    _dailyLandingInRow = 0;
    return 0;
}

// Does not check whether today is already claimed, and a second call would lengthen the streak
// again. Call GetDailyLandingDaysInRow first: it tells whether the day is claimed and drops a
// broken streak before one is added here.
void GameDataInfo::CompleteDailyLandingPayout() {
    const ProfileDateTime now = ProfileClock::UtcNow();
    // Day number and time are both needed by IsDayOfLastDailyLandingClaim: the first recognises
    // the same day, the second a clock set back.
    _dailyLandingLastPayoutDayOfYear = ProfileClock::LocalDayOfYear(now);
    _dailyLandingLastPayoutTime = now;
    _dailyLandingInRow = SaturatingAdd(_dailyLandingInRow, 1);
    _dirty = true;
    SetDailyLandingPayedOut(true);
    // Sent last, so observers that read the profile find the claim complete.
    NotificationsObserver::instance().NotifyNotificationDataChanged(NotificationsObserver::NotificationType::DialyLandingReward);
}

} // namespace lanebound
