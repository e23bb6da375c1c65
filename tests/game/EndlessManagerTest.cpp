// The endless run manager through real frames on the runner's scene: stumble death, helmet,
// tutorial, the dying sequence's timing, the save-me price ladder, interstitial accounting, and
// whole scripted runs from the first frame to the game-over hand-over.
#include "game/RunFlowScene.h"

#include "platform/ZorvelSdkListener.h"
#include "ui/SaveMeButton.h"
#include "ui/SaveMeCancelButton.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace lanebound {
namespace {

using run_test::RunFlowScene;

// Stands in for the in-run display, which scores the run once per frame.
struct ScoreEachFrame : engine::Component {
    // Scoring follows whatever meters the run has reached by this point in the frame. The null
    // check lets frames pass that have no GameStats instance.
    void Update() override {
        if (GameStats* stats = GameStats::Instance()) stats->CalculateScore();
    }
};

// Each test gets its own scene, because the scene is a base class and is built and torn down with
// the test object. Test bodies can therefore use its members and helpers directly.
class EndlessManagerTest : public ::testing::Test, public RunFlowScene {
protected:
    // The scene base is complete before this body runs, so world() can already take the extra
    // object.
    EndlessManagerTest() { world().CreateGameObject("IngameDisplay").AddComponent<ScoreEachFrame>(); }

    GameDataInfo& profile() { return GameDataInfo::Instance(); }
    SaveMePopup& popup() { return *SaveMePopup::Instance(); }
    // Counts exact matches in the advert log. The log is not cleared within a test, so after a
    // second run the figure covers both runs.
    int Calls(const std::string& method) const {
        return static_cast<int>(std::count(Adverts()->calls.begin(), Adverts()->calls.end(), method));
    }
    // Both halves are needed. During the tutorial's return to the check point isDead is false
    // although no character state is running, so the flag alone would report a revive too early.
    bool Revived() const { return !endless->isDead && game->IsInRunningMode(); }
    // Game over reached: the game-over screen is up and the game is back in its top menu.
    bool OverAndBackInMenu() const { return GameOverShown() && game->IsInTopMenu.Get(); }
};

TEST_F(EndlessManagerTest, TheIntroTurnsWhileTheViewWidensThenRuns) {
    // The clip lasts 1 s, and the intro lasts as long as the clip: the start time check below
    // expects running mode about 1 s after startTime.
    endless->characterAnimation->AddClip(engine::AnimationClip(endless->introTurnClip, 1.0f));
    Frames(2);
    const float menuView = camera->fieldOfView;
    const float runView = running->cameraFOV / camera->Aspect();
    game->SetGameManager(true);
    game->StartNewRun(false);
    Seconds(0.5f);
    EXPECT_FALSE(game->IsInRunningMode());
    EXPECT_FALSE(endless->isReadyForSlideinPowerups);
    // One frame of the half second does not count: 0.5 - 1/60 = 0.483 s, times 0.75, puts the view
    // about 0.36 of the way from menu to run. The same straight ramp would reach only 0.75 after a
    // full second, so the exact match further down also covers the final step to the run view.
    EXPECT_NEAR(camera->fieldOfView, std::lerp(menuView, runView, 0.75f * (0.5f - 1.0f / 60.0f)), 0.05f);
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 1.0f));
    EXPECT_NEAR(engine::Time::GameTime() - endless->startTime, 1.0f, 2.5f / 60.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, runView);
    EXPECT_TRUE(endless->isReadyForSlideinPowerups);
}

TEST_F(EndlessManagerTest, AStumbleInsideTheWindowDiesAsADoubleStumbleAfterTwoTenths) {
    StartRun();
    Stumble();
    Seconds(0.5f);
    EXPECT_FALSE(endless->isDead);
    Stumble();
    // The speed drops to its minimum in the same call as the second stumble, before the death
    // itself is decided.
    EXPECT_EQ(game->CurrentSpeed(), character->speed()->MinimumSpeed());
    // 0.15 s is still short of the two tenths and the next wait brings the total to 0.25 s, so the
    // two checks bracket the delay from both sides.
    Seconds(0.15f);
    EXPECT_FALSE(endless->isDead);
    Seconds(0.1f);
    EXPECT_TRUE(endless->isDead);
    EXPECT_EQ(endless->hitType, BasePlayer::CriticalHitType::DoubleStumble);
    EXPECT_EQ(game->CharacterState(), nullptr);
}

TEST_F(EndlessManagerTest, AStumbleCancelledInsideTheTwoTenthsIsForgiven) {
    StartRun();
    Stumble();
    Stumble();
    Seconds(0.1f);
    // The stumble is stopped 0.1 s into the delay. The wait that follows runs to 0.4 s in total,
    // well past the moment when the death would have come.
    character->StopStumble();
    Seconds(0.3f);
    EXPECT_FALSE(endless->isDead);
    EXPECT_TRUE(game->IsInRunningMode());
}

TEST_F(EndlessManagerTest, TheHelmetAbsorbsAFatalHitAndStartsItsCoolDown) {
    StartRun();
    helmet->isActive = true;
    // The helmet needs an entry among the active power-ups as well as its own flag, since the
    // cool-down progress is reported from the power-up timers.
    stats->RegisterPowerup(PropType::helmet);
    float cooling = -1.0f;
    stats->OnHelmetInCooling.Subscribe([&](float progress) { cooling = progress; });
    Crash();
    EXPECT_FALSE(endless->isDead);
    EXPECT_EQ(helmet->stop, CharacterAttachment::StopFlag::Stop);
    Frames(2);
    EXPECT_TRUE(game->IsInRunningMode());
    // Progress counts down from 1. Two frames are 0.033 s of a cool-down of at least 5 s, so the
    // value is just below 1; the starting value of -1 would mean that no report came.
    EXPECT_GT(cooling, 0.9f);
    EXPECT_LT(cooling, 1.0f);
}

TEST_F(EndlessManagerTest, OnTheTutorialTrackAFatalHitReturnsToTheCheckPoint) {
    track->SetRunningOnTutorialTrack(true);
    StartRun();
    Crash();
    EXPECT_FALSE(endless->isDead);
    // The return to the check point is a state of its own: the runner has no character state, yet
    // isDead stays false, so none of the dying sequence applies.
    EXPECT_TRUE(endless->goingBackToCheckpoint);
    EXPECT_EQ(game->CharacterState(), nullptr);
    // A second hit during the return starts nothing new.
    Crash();
    Seconds(1.8f);
    EXPECT_FALSE(endless->goingBackToCheckpoint);
    EXPECT_FALSE(endless->isDead);
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_FALSE(OfferShown());
}

TEST_F(EndlessManagerTest, TheOfferComesOneAndAHalfSecondsIntoDying) {
    // The profile decides whether a save-me offer is made at all. Tests that leave this out, such
    // as the tap test below, go from the death pose straight to game over.
    profile().SetIsSaveMePopupEnabled(true);
    StartRun();
    Crash();
    // The runner is on the ground: the fall hands over to the dying sequence in its first step.
    Frames(2);
    const float dyingStart = engine::Time::GameTime();
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 3.0f));
    Frames(1);
    EXPECT_NEAR(engine::Time::GameTime() - dyingStart, 1.5f, 2.0f / 60.0f);
    // The death is reported to the missions once, and by the time the offer is up, so a later
    // revive does not take the report back.
    EXPECT_EQ(missions.Amounts(TaskTarget::TimeDeath).size(), 1u);
    EXPECT_TRUE(popup().IsShown());
    EXPECT_FALSE(GameOverShown());
}

TEST_F(EndlessManagerTest, WithoutAnOfferATapSkipsTheRestOfTheDeathPose) {
    StartRun();
    Crash();
    Frames(2);
    const float dyingStart = engine::Time::GameTime();
    // Taps are heard once the offer's moment (1.5 s) has passed.
    Seconds(1.6f);
    input().InjectTap(CENTRE);
    ASSERT_TRUE(Until([&] { return OverAndBackInMenu(); }, 3.0f));
    // 1.6 s, the tap, then 0.5 s to the menu: instead of 2 s + 0.5 s.
    EXPECT_LT(engine::Time::GameTime() - dyingStart, 2.2f);
    // Once the run is over it can no longer be revived, and no offer may have appeared on the way
    // to the menu.
    EXPECT_FALSE(endless->canRevive);
    EXPECT_FALSE(OfferShown());
}

TEST_F(EndlessManagerTest, ThreeRevivesCost1Then2Then4KeysAndTheFourthCrashEndsTheRun) {
    profile().SetIsSaveMePopupEnabled(true);
    // Ten keys pay for 1 + 2 + 4 = 7 and leave 3, which the balance check at the end expects.
    profile().SetAmountOfKeys(10);
    StartRun();
    for (int price : {1, 2, 4}) {
        Crash();
        ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f)) << price;
        EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), price);
        popup().saveMeButton->OnClick();
        // No frame passes between the click and this check, so a successful payment has to close
        // the offer at once, while the revive itself may take up to 2 s.
        EXPECT_FALSE(OfferShown());
        ASSERT_TRUE(Until([&] { return Revived(); }, 2.0f)) << price;
        // A second of play separates the crashes, so the next one hits a run that is properly
        // under way again.
        Seconds(1.0f);
    }
    // The price doubles with every revive, so it stands at 8 before the fourth crash even though
    // no offer at that price is shown.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 8);
    Crash();
    ASSERT_TRUE(Until([&] { return OverAndBackInMenu(); }, 6.0f));
    // A shortage of keys does not by itself withhold the offer: TooFewKeysLeaveTheOfferRunning
    // gets one with no keys at all.
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(profile().amountOfKeys(), 3);
    EXPECT_EQ(missions.Amounts(TaskTarget::SpendKeys), (std::vector<int>{1, 2, 4}));
}

TEST_F(EndlessManagerTest, TooFewKeysLeaveTheOfferRunning) {
    profile().SetIsSaveMePopupEnabled(true);
    profile().SetAmountOfKeys(0);
    StartRun();
    Crash();
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
    popup().saveMeButton->OnClick();
    Seconds(0.5f);
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(endless->isDead);
    // The refused payment must not stop the countdown, so the time left has to keep falling during
    // the half second after the click.
    EXPECT_LT(popup().timeLeft, 9.6f);
}

TEST_F(EndlessManagerTest, NoNewInterstitialWithinTheFirstSecondOfPlay) {
    StartRun();
    Seconds(2.0f);
    Crash();
    ASSERT_TRUE(Until([&] { return OverAndBackInMenu(); }, 6.0f));
    EXPECT_EQ(Calls("ShowInterAD"), 1);
    // Showing the interstitial sets the play time back to zero, so the next run has to earn its
    // own advert.
    EXPECT_EQ(endless->runTime, 0.0f);

    // The second run starts from the menu by hand: main menu screen, endless manager, then the new
    // run. The wait for running mode keeps the intro out of the half second of play.
    screens->ShowMainMenu();
    game->SetGameManager(true);
    game->StartNewRun(false);
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 5.0f));
    Seconds(0.5f);
    Crash();
    ASSERT_TRUE(Until([&] { return OverAndBackInMenu(); }, 6.0f));
    EXPECT_EQ(Calls("ShowInterAD"), 1);
    // Half a second is too short for an advert. The count stays at 1, and the time played is kept
    // instead of being cleared.
    EXPECT_GT(endless->runTime, 0.4f);
}

// A whole run, headless: it dies, is offered save-me, pays a key, revives, dies again, declines,
// and reaches the game-over hand-over with its statistics, score and mission reports; then a
// second run is revived by a video through the advert simulator.
TEST_F(EndlessManagerTest, ScriptedRunsReachTheGameOverHandOver) {
    profile().SetIsSaveMePopupEnabled(true);
    // Only the difference is checked later, so the test does not depend on how many keys a new
    // profile holds.
    const int keys = profile().amountOfKeys();
    StartRun();
    Seconds(3.0f);
    // Coins are written one at a time because each write makes one EarnCoin report, whatever its
    // size. A single write of 7 would give one report instead of the seven expected below.
    for (int i = 0; i < 7; ++i) stats->SetCoins(stats->coins() + 1);
    const float metersBeforeCrash = stats->meters;
    EXPECT_GT(metersBeforeCrash, 30.0f);
    Crash();
    EXPECT_EQ(game->CharacterState(), nullptr);
    // Power-up timers stop within the crash call itself, so no time runs off them while the runner
    // lies there or the offer is open. The revive releases them.
    EXPECT_TRUE(stats->pausePowerups);
    EXPECT_GT(stats->duration, 3.0f);
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
    popup().saveMeButton->OnClick();
    ASSERT_TRUE(Until([&] { return Revived(); }, 2.0f));
    EXPECT_FALSE(stats->pausePowerups);
    Frames(1);
    EXPECT_TRUE(character->IsJumping());
    Seconds(2.0f);
    EXPECT_GT(stats->meters, metersBeforeCrash);
    Crash();
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 2);
    Seconds(1.2f);
    popup().cancelButton->OnClick();
    EXPECT_FALSE(OfferShown());
    ASSERT_TRUE(Until([&] { return OverAndBackInMenu(); }, 1.0f));

    // The end of the run puts the price back to 1, although the offer that was just declined stood
    // at 2.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
    EXPECT_EQ(profile().amountOfKeys(), keys - 1);
    EXPECT_EQ(stats->coins(), 7);
    EXPECT_GT(stats->meters, 0.0f);
    // Multiplier 1: one point per displayed meter, all of it reported.
    EXPECT_EQ(stats->score(), static_cast<int>(stats->meters));
    // The reports carry increments, so their sum matches the score only if no meter is reported
    // twice or lost across the revive.
    EXPECT_EQ(missions.Total(TaskTarget::Score), stats->score());
    EXPECT_EQ(missions.Amounts(TaskTarget::EarnCoin).size(), 7u);
    EXPECT_EQ(missions.Amounts(TaskTarget::SpendKeys), std::vector<int>{1});
    EXPECT_EQ(missions.Amounts(TaskTarget::TimeDeath).size(), 2u);
    // Two deaths but one advert: the interstitial belongs to the game over, not to a death that is
    // revived.
    EXPECT_EQ(Calls("ShowInterAD"), 1);

    // Second run: the first offer has a video ready, and the video revives.
    missions.Clear();
    screens->ShowMainMenu();
    game->SetGameManager(true);
    SaveMeManager::ResetSaveMeForNewRun();
    game->StartNewRun(false);
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 5.0f));
    EXPECT_EQ(stats->coins(), 0);
    Seconds(1.0f);
    Crash();
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
    Frames(1);
    EXPECT_TRUE(popup().WatchVideoBtn->gameObject().ActiveSelf());
    EXPECT_FALSE(popup().UseKeysBtn->gameObject().ActiveSelf());
    popup().saveMeButton->WatchVideoOnClick();
    EXPECT_EQ(Calls("ShowRewardAD"), 1);
    ASSERT_TRUE(Until([&] { return Revived(); }, 2.0f));
    EXPECT_FALSE(OfferShown());
    // A revive by video raises the price just as a paid one does, from 1 to 2, but takes no key
    // and reports no spending.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 2);
    EXPECT_EQ(profile().amountOfKeys(), keys - 1);
    EXPECT_TRUE(missions.Amounts(TaskTarget::SpendKeys).empty());
}

// This scene's game-over screen has no template (a screen nobody sees): the game banks the run
// all the same, once, and a balance near the limit stops there.
TEST_F(EndlessManagerTest, GameOverBanksTheRunWhateverTheScreenDoes) {
    constexpr int MAX = std::numeric_limits<int>::max();
    // Adding 7 coins to a balance 3 below the limit would overflow an int, so the sum has to stop
    // at the limit. The collected-coins counter still gets the full 7.
    profile().SetAmountOfCoins(MAX - 3);
    StartRun();
    Seconds(2.0f);
    stats->SetCoins(7);
    Crash();
    ASSERT_TRUE(Until([&] { return OverAndBackInMenu(); }, 10.0f));
    EXPECT_EQ(screens->GetScreenFromCache("EndlessGameoverUI"), nullptr);
    EXPECT_EQ(profile().amountOfCoins(), MAX);
    EXPECT_EQ(profile().coinsCollectByRun(), 7);
    EXPECT_GT(stats->score(), 0);
    // The stored high score includes the coins converted to points, while stats->score() does not.
    // At multiplier 1 the 7 coins add 7 * 2 = 14.
    EXPECT_EQ(profile().highestScore(), stats->score() + GameStats::CoinToScoreConversion(7));
    EXPECT_EQ(profile().numberOfRuns(), 1);
    EXPECT_EQ(missions.Amounts(TaskTarget::GetExactlyAmountOfCoins), std::vector<int>{7});
    EXPECT_EQ(missions.Amounts(TaskTarget::BeatOwnHighscore), std::vector<int>{1});
    Seconds(2.0f);
    EXPECT_EQ(profile().numberOfRuns(), 1) << "the menu banks nothing more";
}

TEST_F(EndlessManagerTest, AVideoRewardAfterTheOfferWasDeclinedRevivesNothing) {
    profile().SetIsSaveMePopupEnabled(true);
    StartRun();
    Crash();
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
    Seconds(1.2f);
    popup().cancelButton->OnClick();
    // The reward id is set by hand because no advert is shown in this test. The callback then
    // arrives in the same frame as the decline, before the menu is reached.
    ZorvelSdk::Instance().RewardCurID = ZorvelSdk::REWARD_REVIVE;
    ZorvelSdkListener::Instance()->AdCallBack("RewardAdShowFinished");
    ASSERT_TRUE(Until([&] { return OverAndBackInMenu(); }, 1.0f));
    // Rewards are applied a moment after the advert finishes, so the test waits longer before it
    // concludes that nothing was revived.
    Seconds(0.5f);
    EXPECT_FALSE(game->IsInRunningMode());
    EXPECT_TRUE(game->IsInTopMenu.Get());
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
}

TEST_F(EndlessManagerTest, AHostWithoutVideosOffersKeysOnly) {
    profile().SetIsSaveMePopupEnabled(true);
    // Both switches are needed: the host has no video to give, and the listener must not still
    // believe that one is loaded.
    Adverts()->videoAvailable = false;
    ZorvelSdkListener::Instance()->rewardAdLoaded = false;
    StartRun();
    Crash();
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
    Frames(1);
    EXPECT_FALSE(popup().WatchVideoBtn->gameObject().ActiveSelf());
    EXPECT_TRUE(popup().UseKeysBtn->gameObject().ActiveSelf());
    engine::LogCapture log;
    // The handler is called directly although its button is hidden, so the refusal has to come
    // from the handler itself. It logs a warning, requests no advert and leaves the offer open.
    popup().saveMeButton->WatchVideoOnClick();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Net Error."));
    EXPECT_EQ(Calls("ShowRewardAD"), 0);
    EXPECT_TRUE(OfferShown());
}

} // namespace
} // namespace lanebound
