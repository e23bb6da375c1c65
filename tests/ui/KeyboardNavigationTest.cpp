// The shipped game with the keyboard alone: from the main menu the arrow keys and Return reach
// every screen (and the popups the menus open), and Escape - or the pause screen's MENU button -
// brings the player back to the main menu each time. A run started by Return ends in a crash,
// whose save-me offer and game-over screen are left with keys too.
#include "assembly/AllGameTypes.h"
#include "backends/null/NullPlatform.h"
#include "game/Game.h"
#include "game/GlobalInit.h"
#include "game/SaveMeManager.h"
#include "player/Character.h"
#include "profile/GameDataInfo.h"
#include "support/TempDataDir.h"
#include "ui/CelebrationPopup.h"
#include "ui/MenuFocus.h"
#include "ui/UIBaseScreen.h"
#include "game/RaceManager.h"
#include "ui/MainScreen.h"
#include "ui/SettingsPopup.h"
#include "ranking/TopRunData.h"
#include "ui/UIScreenController.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITextField.h"
#include "engine/ui/UIWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace lanebound {
namespace {

class KeyboardNavigationTest : public testing_support::TempDataDir, public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        GlobalInit::ForgetLaunch();
        GameDataInfo::ReplaceWithFresh();
        SaveMeManager::ResetSaveMeForNewRun();
        engine::EngineConfig config;
        config.seed = 3;
        config.dataDir = dataDir();
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        engineInstance = std::make_unique<engine::Engine>(config, std::make_unique<engine::NullPlatform>(1.0f / 60.0f));
        // A player past the tutorial, whose first crash brings the save-me offer.
        GameDataInfo::Instance().SetTutorialCompleted(true);
        GameDataInfo::Instance().SetIsSaveMePopupEnabled(true);
        ASSERT_TRUE(engineInstance->world().Get<engine::SceneLoader>().Load("Scenes/Game"));
        ASSERT_TRUE(Until([&] { return screens() && screens()->GetTopScreenName() == "FrontUI"; }, 600));
        Frames(5);
    }
    void TearDown() override {
        engineInstance.reset();
        GlobalInit::ForgetLaunch();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engineInstance->Frame();
    }
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static UIScreenController* screens() { return UIScreenController::Instance(); }
    static MenuFocus* focus() { return MenuFocus::Instance(); }
    void Key(engine::KeyCode key) {
        auto& input = engineInstance->world().Get<engine::Input>();
        input.InjectKey(key, true);
        input.InjectKey(key, false);
        Frames(3);
    }
    // The popup in front, else the top screen.
    static std::string Front() {
        const UIScreenController* s = screens();
        return s->IsPopupQueueEmpty() ? s->GetTopScreenName() : s->GetCurrentPopupName();
    }
    bool AtTheBareMenu() const { return Front() == "FrontUI"; }
    static glm::vec2 Centre(const engine::UIButton* b) { return b->Widget()->CanvasRect().Center(); }

    // Walks the focus to the button with arrow presses, the way a player would aim.
    bool FocusOn(const engine::UIButton* target) {
        for (int press = 0; press < 16; ++press) {
            const engine::UIButton* at = focus()->Focused();
            if (at == target) return true;
            if (!at) {
                Key(engine::KeyCode::DownArrow);
                continue;
            }
            const glm::vec2 d = Centre(target) - Centre(at);
            const bool across = std::abs(d.x) > std::abs(d.y);
            const engine::KeyCode first = across ? (d.x > 0 ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow)
                                                 : (d.y > 0 ? engine::KeyCode::UpArrow : engine::KeyCode::DownArrow);
            Key(first);
            if (focus()->Focused() != at) continue;
            // Nothing that way: the other axis.
            const engine::KeyCode second = !across ? (d.x > 0 ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow)
                                                   : (d.y > 0 ? engine::KeyCode::UpArrow : engine::KeyCode::DownArrow);
            Key(second);
        }
        return focus()->Focused() == target;
    }
    // The front screen's buttons by name, in the order the focus sees them.
    static std::vector<std::string> ButtonNames() {
        std::vector<std::string> names;
        for (const engine::UIButton* b : focus()->Candidates()) names.push_back(b->gameObject().Name());
        return names;
    }
    static engine::UIButton* ButtonNamed(const std::string& name) {
        for (engine::UIButton* b : focus()->Candidates()) {
            if (b->gameObject().Name() == name) return b;
        }
        return nullptr;
    }
    // Presses the named button of the front screen with keys; the screen or popup in front after it.
    std::string PressWithKeys(const std::string& name) {
        engine::UIButton* button = ButtonNamed(name);
        if (!button || !FocusOn(button)) return {};
        Key(engine::KeyCode::Return);
        Frames(5);
        // A screen that opens with a popup in front of it (the top list offline) is reached too.
        reachedScreens.insert(screens()->GetTopScreenName());
        return Front();
    }
    // Escape until the bare menu shows; on the pause screen its MENU button leaves the run.
    bool BackToMenu() {
        for (int step = 0; step < 8 && !AtTheBareMenu(); ++step) {
            reachedScreens.insert(Front());
            if (Front() == "PauseUI") {
                PressWithKeys("MenuButton");
            } else {
                Key(engine::KeyCode::Escape);
            }
        }
        Frames(5);
        return AtTheBareMenu();
    }

    std::unique_ptr<engine::Engine> engineInstance;
    std::set<std::string> reachedScreens;
};

TEST_F(KeyboardNavigationTest, EveryScreenIsReachedAndLeftWithKeysAlone) {
    std::set<std::string> reached;
    const std::vector<std::string> menuButtons = ButtonNames();
    ASSERT_GE(menuButtons.size(), 3u);
    for (const std::string& button : menuButtons) {
        const std::string opened = PressWithKeys(button);
            ASSERT_FALSE(opened.empty()) << "the focus never reached " << button;
        reached.insert(opened);
        // One level further: what the screen's own buttons open (runs and popups aside).
        if (opened != "FrontUI" && opened != "IngameUI" && screens()->IsPopupQueueEmpty()) {
            for (const std::string& inner : ButtonNames()) {
                const std::string next = PressWithKeys(inner);
                if (!next.empty()) reached.insert(next);
                ASSERT_TRUE(BackToMenu()) << "stuck on " << Front() << " after " << button << " / " << inner;
                if (PressWithKeys(button) != opened) break;
            }
        }
        ASSERT_TRUE(BackToMenu()) << "stuck on " << Front() << " after " << button;
    }
    // Escape on the bare menu asks before quitting; Escape again stays.
    Key(engine::KeyCode::Escape);
    reached.insert(Front());
    ASSERT_TRUE(BackToMenu());

    // (The race opens after this run, which brings the menu back.)
    GameDataInfo::Instance().SetCoinsCollectByRun(MainScreen::RACE_UNLOCK_COINS);
    // A run started with Return, left alone until it crashes: the offer and the game-over screen.
    ASSERT_EQ(PressWithKeys("PlayButton"), "IngameUI");
    ASSERT_TRUE(Until([&] { return Game::Instance()->IsInRunningMode(); }, 600));
    Frames(60);
    Character::Instance()->NotifyOnCriticalHit(BasePlayer::CriticalHitType::HitObstacle);
    ASSERT_TRUE(Until([&] { return Front() == "SaveMePopup" || Front() == "EndlessGameoverUI" || Front() == "CelebrationPopup"; }, 600));
    reached.insert(Front());
    if (Front() == "SaveMePopup") {
        // Declined with keys: its NO THANKS takes presses after the first second.
        Frames(70);
        PressWithKeys("CancelBtn");
        ASSERT_TRUE(Until([&] { return Front() == "EndlessGameoverUI" || Front() == "CelebrationPopup"; }, 600));
    }
    if (Front() == "CelebrationPopup") {
        // A first run is a new best: celebrated over the game-over screen, then Return goes on.
        reached.insert(Front());
        auto* celebration = dynamic_cast<CelebrationPopup*>(screens()->GetScreenFromCache("CelebrationPopup"));
        ASSERT_TRUE(Until([&] { return celebration->WaitingForTap(); }, 600));
        Key(engine::KeyCode::Return);
        ASSERT_TRUE(Until([&] { return Front() == "EndlessGameoverUI"; }, 600));
    }
    reached.insert(Front());
    ASSERT_TRUE(BackToMenu()) << "stuck on " << Front();

    // A race, once enough coins were collected in runs (on a short course): the search, the race
    // display and, past the finish line, the result screen.
    RaceManager::Instance()->SetCourse({"harbour", "Harbour Dash", 7301, 60});
    ASSERT_EQ(PressWithKeys("RaceButton"), "SearchingUI");
    ASSERT_TRUE(Until([&] { return Front() == "MatchIngameUI"; }, 300));
    reached.insert(Front());
    ASSERT_TRUE(Until([&] { return Front() == "MatchGameoverUI"; }, 3000));
    reached.insert(Front());
    ASSERT_TRUE(BackToMenu()) << "stuck on " << Front();

    reached.insert(reachedScreens.begin(), reachedScreens.end());
    std::string all;
    for (const std::string& name : reached) all += " " + name;
    for (const std::string& screen : UIScreenController::TemplateNames(LANEBOUND_RESOURCES_DIR, false)) {
        EXPECT_TRUE(reached.count(screen)) << screen << " was not reached with keys; reached:" << all;
    }
    for (const char* popup : {"SettingsPopup", "QuitPopup", "SaveMePopup"}) {
        EXPECT_TRUE(reached.count(popup)) << popup << " was not reached with keys; reached:" << all;
    }
}

// The top list's name changed from the settings with keys alone: Return on RENAME opens the name
// panel with the name ready to edit, Backspace and typing change it, Return stores the trimmed
// name (cut to 12 characters) at once; Escape closes only the panel, a second one the settings.
TEST_F(KeyboardNavigationTest, ThePlayersNameIsTypedWithTheKeyboardAlone) {
    ASSERT_EQ(PressWithKeys("Settings"), "SettingsPopup");
    auto* settings = dynamic_cast<SettingsPopup*>(screens()->GetScreenFromCache("SettingsPopup"));
    ASSERT_NE(settings, nullptr);
    TopRunData::Instance().TrimPlayerName("Runner");
    settings->Refresh();
    EXPECT_EQ(settings->playerNameLbl->text, "Runner");
    auto& input = engineInstance->world().Get<engine::Input>();

    struct Case {
        const char* typed;
        engine::KeyCode end;
        const char* stored;
    };
    const Case cases[] = {
        {"  Zoë the Fastest Runner  ", engine::KeyCode::Return, "Zoë the Fast"},
        {"   ", engine::KeyCode::Return, "Zoë the Fast"},  // nothing left once trimmed: kept
        {"Someone else", engine::KeyCode::Escape, "Zoë the Fast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(PressWithKeys("ChangeNameButton"), "SettingsPopup");
        ASSERT_TRUE(settings->NamePanelShown());
        ASSERT_TRUE(settings->inputField->IsFocused());
        EXPECT_EQ(settings->inputField->Text(), TopRunData::Instance().playerName);
        for (std::size_t n = engine::UITextField::Length(settings->inputField->Text()); n > 0; --n) Key(engine::KeyCode::Backspace);
        input.InjectText(c.typed);
        Frames(2);
        EXPECT_EQ(Front(), "SettingsPopup");
        Key(c.end);
        EXPECT_FALSE(settings->NamePanelShown());
        EXPECT_EQ(Front(), "SettingsPopup") << "the key closed the name panel, not the settings";
        EXPECT_EQ(TopRunData::Instance().playerName, c.stored);
        EXPECT_EQ(settings->playerNameLbl->text, c.stored);
        EXPECT_FALSE(GameDataInfo::Instance().dirty()) << "the name is saved at once";
    }
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(AtTheBareMenu());
}

} // namespace
} // namespace lanebound
