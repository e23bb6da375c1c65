// Every key the profile stores, each declared once, in the order the save file lists them:
//
//   X(Key, codec, field, default, fresh, access, getter, Setter)
//
//   Key      the GameDataInfo::Key member; its name is the key's text in the save file
//   codec    how the value is stored (ProfileCodecs.h); the field's type is the codec's Type
//   field    the GameDataInfo member holding the value
//   default  the value when the key is absent or its text does not read (evaluated only then, in
//            list order, so it may use a key read before it)
//   fresh    the value of a new profile
//            (a default or fresh value naming the key's own field keeps what the field holds)
//   access   VALUE    getter and Setter are generated; Setter stores a different value, marks dirty
//            GETTER   getter is generated; Setter is written by hand with the key's rules
//            CLAMPED  as GETTER, and loaded and fresh values also go through Setter
//            OWN      both are written by hand (the names say where to look)
//
// GameDataInfo.h generates the Key enumeration, its names, the fields and the accessors from this
// list; GameDataInfo.cpp generates loading, the fresh profile and saving.
#pragma once

// clang-format off
#define LANEBOUND_PROFILE_KEYS(X)                                                                                     \
    X(AmountOfCoins, Int, _amountOfCoins, 0, 0, CLAMPED, amountOfCoins, SetAmountOfCoins)                            \
    X(AllCoinsCollectByRun, Int, _coinsCollectByRun, 0, 0, GETTER, coinsCollectByRun, SetCoinsCollectByRun)          \
    X(HighestScore, Int, _highestScore, 0, 0, GETTER, highestScore, SetHighestScore)                                \
    X(RaceHighestScore, Int, _raceHighestScore, 100000, 100000, GETTER, RaceHighestScore, SetRaceHighestScore)        \
    X(TopRunHadUp, Bool, _topRunHasUp, false, false, GETTER, TopRunHasUp, SetTopRunHasUp)                            \
    X(DailyWord, Text, _dailyWord, "", "", VALUE, dailyWord, SetDailyWord)                                          \
    X(DailyWordUnlockMask, Int, _dailyWordUnlockMask, 0, 0, VALUE, DailyWordUnlockMask, SetDailyWordUnlockMask)      \
    X(DailyWordExpireTime, Date, _dailyWordExpireTime, ProfileClock::UtcNow(), ProfileClock::UtcNow(), VALUE,        \
      DailyWordExpireTime, SetDailyWordExpireTime)                                                                  \
    X(DailyWordPayedOut, Bool, _dailyWordPayedOut, false, false, VALUE, DailyWordPayedOut, SetDailyWordPayedOut)     \
    X(DailyLandingPayedOut, Bool, _dailyLandingPayedOut, false, false, VALUE, DailyLandingPayedOut,                  \
      SetDailyLandingPayedOut)                                                                                      \
    X(CurrentCharacter, Int, _currentCharacter, 0, 0, OWN, currentCharacter, SetCurrentCharacter)                    \
    X(CurrentMissionSet, Int, _currentMissionSet, -1, -1, OWN, CurrentMissionSet, SetCurrentMissionSet)              \
    X(SliverChestContainerCount, Int, _sliverChestContainerCount, 3, 3, VALUE, SliverChestContainerCount,            \
      SetSliverChestContainerCount)                                                                                 \
    X(AmountOfSliverChestsOpened, Int, _amountOfSliverChestsOpened, 0, 0, VALUE, AmountOfSliverChestsOpened,         \
      SetAmountOfSliverChestsOpened)                                                                                \
    X(LastSliverOpenTime, Date, _lastSliverOpenTime, ProfileClock::UtcNow(), ProfileClock::UtcNow(), VALUE,          \
      LastSliverOpenTime, SetLastSliverOpenTime)                                                                    \
    X(SliverChestOpenTime, Date, _sliverChestOpenTime, ProfileClock::UtcNow(), ProfileClock::UtcNow(), VALUE,        \
      SliverChestOpenTime, SetSliverChestOpenTime)                                                                  \
    X(AmountOfGoldChestsOpened, Int, _amountOfGoldChestsOpened, 0, 0, VALUE, AmountOfGoldChestsOpened,               \
      SetAmountOfGoldChestsOpened)                                                                                  \
    X(IsFirstOpenKey, Bool, _isFirstOpenDay, false, false, VALUE, isFirstOpenDay, SetIsFirstOpenDay)                 \
    X(CopperChestOpenTime, Date, _copperChestOpenTime, ProfileClock::UtcNow(), ProfileClock::UtcNow(), VALUE,        \
      CopperChestOpenTime, SetCopperChestOpenTime)                                                                  \
    X(CopperChestNextTime, Date, _copperChestNextTime, ProfileClock::UtcNow(), ProfileClock::UtcNow(), VALUE,        \
      CopperChestNextTime, SetCopperChestNextTime)                                                                  \
    X(CopperChestCountInday, Int, _copperChestCountInday, 0, 0, VALUE, CopperChestCountInday,                        \
      SetCopperChestCountInday)                                                                                     \
    X(TimeOfEndless, Int, _timeOfEndless, 0, 0, VALUE, TimeOfEndless, SetTimeOfEndless)                              \
    X(CanOpenNow, Bool, _canOpenNow, true, true, VALUE, CanOpenNow, SetCanOpenNow)                                   \
    X(TutorialCompleted, Bool, _tutorialCompleted, false, false, VALUE, tutorialCompleted, SetTutorialCompleted)     \
    X(MenuSliderShow, Bool, _menuSliderShow, true, true, VALUE, menuSliderShow, SetMenuSliderShow)                   \
    X(PendingTopRunList, Text, _pendingTopRunList, _pendingTopRunList, _pendingTopRunList, VALUE, PendingTopRunList, \
      SetPendingTopRunList)                                                                                         \
    X(TopRunData, Text, _topRunData, _topRunData, _topRunData, VALUE, TopRunData, SetTopRunData)                     \
    X(NumberOfRunsSinceLastGuideline, Int, _numberOfRunsSinceLastGuideline, 0, 0, VALUE,                             \
      numberOfRunsSinceLastGuideline, SetNumberOfRunsSinceLastGuideline)                                            \
    X(HasShownHelmetPopup, Bool, _hasShownHelmetPopup, false, false, VALUE, HasShownHelmetPopup,                     \
      SetHasShownHelmetPopup)                                                                                       \
    X(WeeklyHighestScore, Int, _weeklyHighestScore, 0, 0, GETTER, weeklyHighestScore, SetWeeklyHighestScore)         \
    X(ShouldShowHelmetPopup, Bool, _shouldShowHelmetPopup, false, false, VALUE, ShouldShowHelmetPopup,               \
      SetShouldShowHelmetPopup)                                                                                     \
    X(HasShownMissionPopup, Bool, _hasShownMissionPopup, false, false, VALUE, HasShownMissionPopup,                  \
      SetHasShownMissionPopup)                                                                                      \
    X(ShouldShowMissionPopup, Bool, _shouldShowMissionPopup, false, false, VALUE, ShouldShowMissionPopup,            \
      SetShouldShowMissionPopup)                                                                                    \
    X(ShouldShownPlayerMenuPopup, Bool, _shouldShownPlayerMenuPopup, false, false, VALUE, ShouldShownPlayerMenuPopup, \
      SetShouldShownPlayerMenuPopup)                                                                                \
    X(HasShownPlayerMenuPopup, Bool, _hasShownPlayerMenuPopup, false, false, VALUE, HasShownPlayerMenuPopup,         \
      SetHasShownPlayerMenuPopup)                                                                                   \
    X(CurrentMissionSetProgress, IntList, _currentMissionSetProgress, {}, {}, GETTER, currentMissionSetProgress,     \
      SetCurrentMissionSetProgress)                                                                                 \
    X(CollectedCharacterTokens, IntArray, _collectedCharacterPrice,                                                  \
      std::vector<int>(Characters::NUMBER_OF_CHARACTERS), std::vector<int>(Characters::NUMBER_OF_CHARACTERS), OWN,   \
      CollectedCharacterTokens, CollectCharacterPrice)                                                              \
    X(AchievementProgress, IntArray, _achievementProgress, std::vector<int>(NUMBER_OF_ACHIEVEMENTS),                 \
      std::vector<int>(NUMBER_OF_ACHIEVEMENTS), GETTER, achievementProgress, SetAchievementProgress)                \
    X(AchievementReward, BoolArray, _achievementReward, std::vector<bool>(NUMBER_OF_ACHIEVEMENTS),                   \
      std::vector<bool>(NUMBER_OF_ACHIEVEMENTS), GETTER, achievementReward, SetAchievementReward)                   \
    X(DailyWordInRow, Int, _dailyWordInRow, 0, 0, VALUE, DailyWordInRow, SetDailyWordInRow)                          \
    X(DailyLandingInRow, Int, _dailyLandingInRow, 0, 0, VALUE, DailyLandingInRow, SetDailyLandingInRow)              \
    X(DailyWordLastPayoutDayOfYear, Int, _dailyWordLastPayoutDayOfYear, 0, 0, VALUE, DailyWordLastPayoutDayOfYear,   \
      SetDailyWordLastPayoutDayOfYear)                                                                              \
    X(DailyLandingLastPayoutDayOfYear, Int, _dailyLandingLastPayoutDayOfYear, 0, 0, VALUE,                           \
      DailyLandingLastPayoutDayOfYear, SetDailyLandingLastPayoutDayOfYear)                                          \
    X(MissionCompletedSum, Int, _taskCompletedSum, 0, 0, VALUE, taskCompletedSum, SetTaskCompletedSum)               \
    X(UnlockedHelmetTypes, EnumBoolMap<Helmets::HelmType>, _unlockedHelmetTypes, {}, {}, GETTER, unlockedHelmetTypes, \
      UnlockHelmet)                                                                                                 \
    X(CurrentHelmet, Enum<Helmets::HelmType>, _currentHelmet, Helmets::HelmType::normal, Helmets::HelmType::normal,  \
      GETTER, currentHelmet, SetCurrentHelmet)                                                                      \
    X(CharacterAttribute, EnumIntListMap<Characters::CharacterType>, _characterAttribute, {},                        \
      EveryCharacterAtMinimumTiers(), GETTER, characterAttributes, IncreaseCurrentCharacterAttributeTier)           \
    X(AmountOfKeys, Int, _amountOfKeys, 5, 5, CLAMPED, amountOfKeys, SetAmountOfKeys)                                 \
    X(AmountOfFragments, Int, _amountOfFragments, 0, 0, CLAMPED, amountOfFragments, SetAmountOfFragments)            \
    X(CharacterThemesUnlocked, EnumIntListMap<Characters::CharacterType>, _characterThemesUnlocked, {}, {}, GETTER,  \
      characterThemesUnlocked, UnlockCharacterTheme)                                                                \
    X(CharacterLastSelectedThemes, EnumIntMap<Characters::CharacterType>, _characterLastSelectedThemes, {}, {}, OWN, \
      GetIndexForLastSelectedTheme, SetLastSelectedTheme)                                                           \
    X(PendingRewards, RewardList, _pendingRewards, {}, {}, GETTER, pendingRewards, MutablePendingRewards)            \
    X(IsSaveMePopupEnabled, Bool, _isSaveMePopupEnabled, _tutorialCompleted, false, VALUE, isSaveMePopupEnabled,     \
      SetIsSaveMePopupEnabled)                                                                                      \
    X(WatchvideoForCharacter, Int, _watchvideoForCharacter, 0, 0, OWN, WatchvideoForCharacter,                       \
      WatchvideoForCharacter)                                                                                       \
    X(HasRated, Bool, _hasRated, false, false, VALUE, hasRated, SetHasRated)                                         \
    X(NumberOfRuns, Int, _numberOfRuns, 0, 0, VALUE, numberOfRuns, SetNumberOfRuns)                                  \
    X(NumberOfRunSinceLastRate, Int, _numberOfRunSinceLastRate, 0, 0, VALUE, numberOfRunsSinceLastRate,              \
      SetNumberOfRunsSinceLastRate)                                                                                 \
    X(FirstInstallDate, Date, _firstInstallDate, FIRST_DAY, FIRST_DAY, GETTER, firstInstallDate, SetFirstInstallDate) \
    X(AttributeFreeViewCount, Int, _attributeFreeViewCount, 2, 2, OWN, attributeFreeViewCount,                       \
      SetAttributeFreeViewCountValue)                                                                               \
    X(LastAttributerFreeViewDate, Date, _lastAttributerFreeViewDate, ProfileClock::UtcToday(),                       \
      ProfileClock::UtcToday(), VALUE, LastAttributerFreeViewDate, SetLastAttributerFreeViewDate)                   \
    X(AmountOfCopperChestsOpened, Int, _amountOfCopperChestsOpened, 0, 0, VALUE, AmountOfCopperChestsOpened,         \
      SetAmountOfCopperChestsOpened)                                                                                \
    X(LastShowHelmetPopupDate, Date, _lastShowHelmetPopupDate, ProfileClock::UtcToday(), ProfileClock::UtcToday(),   \
      VALUE, LastShowHelmetPopupDate, SetLastShowHelmetPopupDate)                                                 \
    X(DailyLandingLastPayoutTime, Date, _dailyLandingLastPayoutTime, FIRST_DAY, FIRST_DAY, VALUE,                     \
      DailyLandingLastPayoutTime, SetDailyLandingLastPayoutTime)
// clang-format on
