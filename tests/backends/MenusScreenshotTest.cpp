// The main menu and the notices of the shipped game in its hidden window: the red dots on the
// menu buttons for what waits, and the unlock, top-run and offer-payout notices sliding in with
// their text inside their panels. Screenshots are kept in the build folder ("screenshots/").
#include "LayoutFaults.h"
#include "ShippedGameWindow.h"

#include "missions/Achievements.h"
#include "missions/TaskText.h"
#include "missions/TasksManager.h"
#include "game/Game.h"
#include "profile/GameDataInfo.h"
#include "ranking/TopRunManager.h"
#include "ui/FreeRewardManager.h"
#include "ui/GetFreeRewardPopup.h"
#include "ui/UISlideIn.h"
#include "ui/UISliderInController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <map>

namespace lanebound {
namespace {

using engine::desktop::FrameImage;
using testing_support::ColourDistance;
using testing_support::Pixel;

constexpr glm::ivec3 BADGE_RED{0xE5, 0x39, 0x35};

class MenusScreenshotTest : public testing_support::ShippedGameWindow {
protected:
    // The colour at the middle of a widget in the image (the widget kit counts from the bottom).
    static glm::ivec3 Middle(const FrameImage& image, const engine::UIWidget& widget) {
        const glm::vec2 c = widget.ScreenRect().Center();
        return Pixel(image, static_cast<int>(c.x), image.height - 1 - static_cast<int>(c.y));
    }
    // A label's text lies inside its box and the box inside the panel behind it.
    void ExpectInside(const engine::UILabel& label, const engine::UIWidget& panel, const std::string& what) {
        const engine::Rect text = testing_support::TextRect(platform->Renderer()->Ui(), label);
        const engine::Rect box = panel.ScreenRect();
        EXPECT_TRUE(text.x >= box.x && text.y >= box.y && text.x + text.width <= box.x + box.width &&
                    text.y + text.height <= box.y + box.height)
            << what << ": \"" << label.text << "\" spills out of its panel";
        EXPECT_LE(text.width, label.ScreenRect().width + 1.0f) << what;
        EXPECT_LE(text.height, label.ScreenRect().height + 1.0f) << what;
    }
};

TEST_F(MenusScreenshotTest, TheMenuButtonsWearARedDotForWhatWaits) {
    UIScreenController* screens = WaitForMenu();
    ASSERT_NE(screens, nullptr);
    GameDataInfo& profile = GameDataInfo::Instance();
    ASSERT_FALSE(Achievements::achievementArray.empty());
    // A first launch has today's reward waiting; then coins for a character, a better weekly
    // rank and an achievement reached.
    profile.SetAmountOfCoins(1'000'000);
    profile.SetTopRunHasUp(true);
    profile.SetCurrentTaskProgress(TasksManager::MISSIONS_PER_SET, Achievements::achievementArray[0].aim);
    Frames(2);
    const FrameImage all = Shoot("menu_badges.png");
    const engine::Transform& front = screens->GetScreenFromCache("FrontUI")->transform();
    const char* const dots[] = {"Shop/Characters/Dot", "Shop/Daily/Dot", "Footer/TopRun/Dot", "TaskPanel/AchievementsButton/Dot"};
    for (const char* path : dots) {
        const engine::Transform* dot = front.Find(path);
        ASSERT_NE(dot, nullptr) << path;
        ASSERT_TRUE(dot->gameObject().ActiveInHierarchy()) << path << " is dark";
        EXPECT_LT(ColourDistance(Middle(all, *dot->gameObject().GetComponent<engine::UISprite>()), BADGE_RED), 60) << path << " is not drawn";
    }
    // Collecting the daily reward puts its dot out.
    const engine::UISprite& daily = *front.Find("Shop/Daily/Dot")->gameObject().GetComponent<engine::UISprite>();
    profile.CompleteDailyLandingPayout();
    Frames(2);
    const FrameImage claimed = Shoot("menu_badges_claimed.png");
    EXPECT_FALSE(daily.gameObject().ActiveInHierarchy());
    EXPECT_GT(ColourDistance(Middle(claimed, daily), BADGE_RED), 100);
}

TEST_F(MenusScreenshotTest, UnlockTopRunAndOfferNoticesSlideInWithTheirTextInside) {
    UIScreenController* screens = WaitForMenu();
    ASSERT_NE(screens, nullptr);
    UISliderInController* notices = UISliderInController::Instance();
    ASSERT_NE(notices, nullptr);
    using Type = UISliderInController::SlideInType;
    std::map<Type, std::string> seen;
    const engine::EventHandle shown = notices->OnSlideInShown.Subscribe([&](const UISliderInController::SlideIn& s) { seen[s.type] = s.payload; });

    // An achievement reached as a player reaches it, a top-run answer, a video's gift collected.
    TasksManager& missions = TasksManager::Instance();
    const TaskInfo first = missions.GetTaskInfo(TasksManager::MISSIONS_PER_SET);
    missions.PlayerDidThis(first.taskTemplate.taskTarget, first.task.aim);
    TopRunManager::Notice("Get Successed.");
    FreeRewardManager::Instance()->SetFreeRewardType(FreeRewardType::viewcoins, 150, false, false, nullptr, nullptr);
    ASSERT_EQ(screens->GetCurrentPopupName(), GetFreeRewardPopup::SCREEN_NAME);
    screens->GetScreenFromCache(GetFreeRewardPopup::SCREEN_NAME)->transform().Find("Box/Collect")->gameObject().GetComponent<engine::UIButton>()->Click();

    struct Expected {
        Type type;
        const char* shot;
        UISlideIn* slide;
        std::string text;
    } expected[] = {
        {Type::Unlock, "notice_unlock.png", notices->unlockSlide,
         "Achievement!\n" + TaskText::Format(first.taskTemplate.ultraShortDescription, first.task.aim, 0)},
        {Type::TopRunTip, "notice_top_run.png", notices->topRunTipSlide, "Get Successed."},
        {Type::OfferWall, "notice_offer.png", notices->offerPayoutHelperSlide, "+150 coins"},
    };
    for (const Expected& e : expected) {
        ASSERT_NE(e.slide, nullptr) << e.shot;
        for (int frame = 0; frame < 10 * 60 && !(notices->slideInActive() && notices->current().type == e.type); ++frame) Frames(1);
        ASSERT_EQ(seen.count(e.type), 1u) << e.shot << " never came";
        EXPECT_EQ(seen[e.type], e.text);
        // Settled on screen.
        Frames(45);
        Shoot(e.shot);
        ASSERT_NE(e.slide->label, nullptr);
        EXPECT_EQ(e.slide->label->text, e.text);
        ExpectInside(*e.slide->label, *e.slide->gameObject().GetComponent<engine::UISprite>(), e.shot);
        // On to the next without waiting out the slide's three seconds.
        e.slide->gameObject().SetActive(false);
        notices->ReadyForNextSlide();
    }
    notices->OnSlideInShown.Unsubscribe(shown);
}

TEST_F(MenusScreenshotTest, TheRunStartOffersSlideInWithWhatIsHeld) {
    ASSERT_NE(WaitForMenu(), nullptr);
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.SetUpgradeAmount(PropType::headsprint, 2);
    profile.SetUpgradeAmount(PropType::scorebooster, 3);
    // Offered on the ordinary track, after the tutorial (the menu laid the first launch's tutorial).
    profile.SetTutorialCompleted(true);
    Track::Instance()->SetRunningOnTutorialTrack(false);
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    // Sprung into place.
    Frames(40);
    const FrameImage shot = Shoot("run_start_offers.png");
    const UIBaseScreen* ingame = UIScreenController::Instance()->GetScreenFromCache("IngameUI");
    ASSERT_NE(ingame, nullptr);
    for (const std::string& fault : testing_support::LayoutFaults(*platform, *ingame, glm::vec2(shot.width, shot.height))) ADD_FAILURE() << fault;
    const engine::Transform* offers = ingame->transform().Find("Offers");
    ASSERT_NE(offers, nullptr);
    for (const char* name : {"HeadStart", "ScoreBooster"}) {
        const engine::Transform* button = offers->Find(name);
        ASSERT_TRUE(button && button->gameObject().ActiveInHierarchy()) << name;
        const auto* face = button->gameObject().GetComponent<engine::UISprite>();
        const engine::Rect rect = face->ScreenRect();
        EXPECT_GE(rect.x, 0.0f) << name << " is still off the screen";
        EXPECT_LE(rect.x + rect.width, static_cast<float>(shot.width) + 0.5f) << name;
        for (const char* part : {"Label", "Amount"}) {
            ExpectInside(*button->Find(part)->gameObject().GetComponent<engine::UILabel>(), *face, std::string(name) + "/" + part);
        }
    }
    EXPECT_EQ(offers->Find("ScoreBooster/Amount")->gameObject().GetComponent<engine::UILabel>()->text, "x3");
}

} // namespace
} // namespace lanebound
