// The game's executable. With a display it opens the desktop window; headless runs step a fixed
// clock with a seed, so two runs with the same flags print the same summary.
#include "CrashReporter.h"
#include "InstallLayout.h"
#include "assembly/AllGameTypes.h"
#include "backends/null/NullPlatform.h"
#include "ProfileCommand.h"
#include "bot/AutoplaySession.h"
#include "bot/ShopDrill.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataRefusals.h"
#include "engine/data/SceneLoader.h"
#include "engine/storage/DataFolder.h"
#include "game/Game.h"
#include "game/GameStats.h"
#include "profile/GameDataInfo.h"
#include "ranking/RankingTypes.h"
#include "ranking/TopRunManager.h"
#include "ui/UIScreenController.h"
#ifdef LANEBOUND_DESKTOP
#include "backends/sdl_gl/DesktopPlatform.h"
#endif

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The exit codes, also listed by --help.
enum ExitCode : int {
    EXIT_PLAYED = 0,
    EXIT_NO_GAME = 1,     // the scene or its data cannot make a game (the log names the file)
    EXIT_BAD_OPTION = 2,  // a command-line value is malformed or out of range
    EXIT_NO_REPORT = 3,   // the --report file cannot be written
    EXIT_NOT_SAVED = 4,   // every save of the session failed (the log names the folder and reason)
};
constexpr const char* EXIT_CODES =
    "Exit codes: 0 played; 1 the scene or game data cannot make a game; 2 a bad option value; "
    "3 the report cannot be written; 4 every save failed.";

// NaN and infinities pass every range check; no option of ours means them.
const CLI::Validator FINITE(
    [](std::string& text) {
        const double value = std::strtod(text.c_str(), nullptr);
        return std::isfinite(value) ? std::string() : "must be a finite number, not " + text;
    },
    "FINITE");

const char* PhaseName(lanebound::Game* game) {
    if (!game) return "no-game";
    if (game->IsInTopMenu.Get()) return "top-menu";
    if (game->IsDead()) return "dying";
    if (game->IsInRunningMode()) return "running";
    if (game->IsInGame.Get()) return "in-run";
    return "start-up";
}

// Raises SIGSEGV when the given frame starts (the crash report's test).
class CrashOnPurpose : public engine::FrameListener {
public:
    explicit CrashOnPurpose(int frame) : _frame(frame) {}
    void OnFramePhase(engine::FramePhase) override {
        if (engine::Time::FrameCount() >= _frame) std::raise(SIGSEGV);
    }

private:
    int _frame;
};

} // namespace

// How long the autoplaying player who shops between runs keeps a run going (game time).
constexpr float SHOPPING_RUN_MINUTES = 3.0f;

int main(int argc, char** argv) {
    CLI::App app{"Lanebound: a three-lane endless runner", "lanebound"};
    app.set_version_flag("--version", "lanebound " LANEBOUND_VERSION);
    bool headless = false;
    int frames = 0;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string resourcesDir = lanebound::InstallLayout::ResourcesFolder();
    std::string scene = "Scenes/Loading";
    app.add_flag("--headless", headless, "Run without a window on a fixed clock");
    app.add_option("--frames", frames, "Stop after this many frames (headless default: 600)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Folder for the save file and settings (default: the per-user data folder)");
    app.add_option("--resources", resourcesDir,
                   "Folder the game data loads from (default: share/lanebound/Resources beside the executable's "
                   "folder, else under the install prefix)");
    app.add_option("--scene", scene, "Scene to load at start (the loading screen, which loads Scenes/Game)");
    bool autoplay = false, declineSaveMe = false;
    lanebound::AutoplayBot::Settings bot;
    lanebound::AutoplaySession::Limits limits;
    std::string report;
    app.add_flag("--autoplay", autoplay, "The bot plays: runs, save-me answers and restarts from the menu");
    app.add_option("--skill", bot.skill, "Bot skill 0..1 (reaction delay and slips below 1)")
        ->check(FINITE)
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_flag("--decline-save-me", declineSaveMe, "The bot declines the save-me offer");
    app.add_flag("--race", bot.race,
                 "Autoplay: the bot races from the menu (--runs counts races); a profile that has not opened the race "
                 "yet is given the 5001 coins collected in runs that open it");
    bool noShop = false;
    app.add_flag("--no-shop", noShop, "Autoplay: only runs; no collecting, chest opening or buying between them");
    app.add_option("--minutes", limits.minutes, "Autoplay: stop after this much game time")
        ->check(FINITE)
        ->check(CLI::Range(0.0f, 100000.0f));
    app.add_option("--runs", limits.runs, "Autoplay: stop after this many finished runs")->check(CLI::NonNegativeNumber);
    app.add_option("--report", report, "Autoplay: write the JSON report of the runs here");
    std::string rankingUrl;
    bool rankScreen = false;
    auto* rankingOption = app.add_option("--ranking-url", rankingUrl,
                                         "Address of the ranking server (stored; empty: the top list stays offline)");
    app.add_flag("--rank-screen", rankScreen, "Open the weekly top list once the main menu shows");
    // For the crash report's test: the game dies of SIGSEGV as this frame starts.
    int crashAtFrame = 0;
    app.add_option("--crash-at-frame", crashAtFrame)->group("")->check(CLI::PositiveNumber);
    // A test's drill of the chest and shop paths, killed at random moments (hidden like the crash).
    int shopDrillSteps = 0;
    app.add_option("--shop-drill", shopDrillSteps)->group("")->check(CLI::PositiveNumber);
    // Every screen and popup the game has a template for.
    std::vector<std::string> screenNames = lanebound::UIScreenController::TemplateNames(resourcesDir, false);
    const std::vector<std::string> popupNames = lanebound::UIScreenController::TemplateNames(resourcesDir, true);
    std::string screenList, popupList;
    for (const std::string& name : screenNames) screenList += (screenList.empty() ? "" : ", ") + name;
    for (const std::string& name : popupNames) popupList += (popupList.empty() ? "" : ", ") + name;
    screenNames.insert(screenNames.end(), popupNames.begin(), popupNames.end());
    std::string openScreen;
    app.add_option("--screen", openScreen,
                   "Open this screen or popup over the staged world once the main menu shows. Screens: " + screenList +
                       ". Popups: " + popupList)
        ->check(CLI::IsMember(screenNames));
#ifdef LANEBOUND_DESKTOP
    engine::desktop::DesktopLaunch launch;
    int width = 0, height = 0, frameCap = 0;
    bool fullscreen = false, windowed = false, vsync = false, noVsync = false;
    std::string screenshot;
    auto* widthOption = app.add_option("--width", width, "Window width in pixels (stored; default 540)")->check(CLI::Range(64, 16384));
    auto* heightOption = app.add_option("--height", height, "Window height in pixels (stored; default 960)")->check(CLI::Range(64, 16384));
    app.add_flag("--fullscreen", fullscreen, "Start fullscreen (F11 toggles)");
    app.add_flag("--windowed", windowed, "Start in a window");
    app.add_flag("--vsync", vsync, "Wait for the display's refresh (the stored default)");
    app.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
    auto* capOption = app.add_option("--frame-cap", frameCap, "Frames per second at most (0: the display's rate)")->check(CLI::Range(0, 1000));
    std::string renderScale;
    app.add_option("--render-scale", renderScale, "Resolution of the 3D image: 0.5..1 of the window's, or auto (stored default: auto)")
        ->check([](const std::string& text) {
            return engine::desktop::RenderScaleSetting::Parse(text) ? std::string() : "expected auto or a number";
        });
    app.add_flag("--demo", launch.demoScene, "Show the renderer's demo scene instead of the game scene");
    app.add_option("--screenshot", screenshot, "Save the last frame of --frames (or the first) as a PNG");
#endif
    // "profile show" / "profile check" read the data folder and print it; no game runs.
    std::string profileAction;
    CLI::App* profile = app.add_subcommand("profile", "Print the save file of the data folder as JSON");
    profile->fallthrough();
    profile->require_subcommand(1);
    for (const char* action : {"show", "check"}) {
        CLI::App* sub = profile->add_subcommand(action, std::string(action) == "show" ? "The loaded profile" : "Each save slot: valid, corrupt or missing");
        sub->fallthrough();
        sub->callback([&profileAction, action] { profileAction = action; });
    }
    app.footer(EXIT_CODES);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? EXIT_PLAYED : EXIT_BAD_OPTION;
    }
    // Checked before playing, so a long session does not end in an unwritable report; its folder
    // is made if missing.
    std::error_code folderError;
    if (!report.empty() && std::filesystem::path(report).has_parent_path())
        std::filesystem::create_directories(std::filesystem::path(report).parent_path(), folderError);
    if (!report.empty() && !std::ofstream(report, std::ios::app)) {
        engine::Log::Error("lanebound: cannot write the report to \"" + report + "\": " + std::strerror(errno));
        return EXIT_NO_REPORT;
    }

    engine::EngineConfig config;
    config.seed = seed;
    config.dataDir = dataDir;
    config.resourcesDir = resourcesDir;
    if (!profileAction.empty()) return lanebound::ProfileCommand::Run(profileAction, config);
    // A session that died of a fatal signal left a report; this one says where, once.
    const std::filesystem::path dataFolder = engine::DataFolder::ResolveRoot(dataDir);
    const std::string lastCrash = lanebound::CrashReporter::TakeLastReport(dataFolder);
    if (!lastCrash.empty()) engine::Log::Warning("lanebound: the last session crashed; its report is in " + lastCrash);
    lanebound::CrashReporter::Install(dataFolder, seed);
    lanebound::CrashReporter frameNotes([] { return PhaseName(lanebound::Game::Instance()); });
    CrashOnPurpose crashOnPurpose(crashAtFrame);
    lanebound::ShopDrill shopDrill(shopDrillSteps);
    lanebound::RegisterAllGameTypes(engine::ComponentRegistry::Shared());
    std::unique_ptr<engine::Platform> platform;
    bool demo = false;
#ifdef LANEBOUND_DESKTOP
    if (!headless && engine::desktop::DesktopDisplayAvailable()) {
        if (widthOption->count()) launch.overrides.width = width;
        if (heightOption->count()) launch.overrides.height = height;
        if (fullscreen || windowed) launch.overrides.fullscreen = fullscreen;
        if (vsync || noVsync) launch.overrides.vsync = vsync;
        if (capOption->count()) launch.overrides.frameCap = frameCap;
        if (!renderScale.empty()) launch.overrides.renderScale = engine::desktop::RenderScaleSetting::Parse(renderScale);
        if (!screenshot.empty()) {
            launch.screenshotPath = screenshot;
            launch.screenshotFrame = frames > 0 ? frames : 1;
        }
        std::string error;
        platform = engine::desktop::MakeDesktopPlatform(config, launch, error);
        if (!platform) std::fprintf(stderr, "lanebound: no window (%s); running headless\n", error.c_str());
        demo = platform && launch.demoScene;
    }
#endif
    const bool windowedRun = platform != nullptr;
    if (!platform) platform = std::make_unique<engine::NullPlatform>(config.fixedDeltaTime);
    engine::Engine engine(config, std::move(platform));
    engine.AddFrameListener(engine::FramePhase::Input, &frameNotes);
    if (crashAtFrame > 0) engine.AddFrameListener(engine::FramePhase::Input, &crashOnPurpose);
    if (shopDrillSteps > 0) engine.AddFrameListener(engine::FramePhase::Update, &shopDrill);
    lanebound::StartRanking(engine.world(), rankingOption->count() ? &rankingUrl : nullptr, rankScreen);
    lanebound::UIScreenController::openAtMenu = openScreen;

    if (!demo && !engine.world().Get<engine::SceneLoader>().Load(scene)) {
        engine::Log::Error("lanebound: could not load the scene \"" + scene + "\"");
        return EXIT_NO_GAME;
    }
    // A window runs until it is closed; a headless run needs an end.
    const bool unlimited = frames <= 0 && limits.minutes <= 0.0f && limits.runs <= 0;
    const int frameLimit = frames > 0 ? frames : (windowedRun || !unlimited ? 0 : 600);
    if (autoplay) {
        bot.seed = seed;
        bot.acceptSaveMe = !declineSaveMe;
        bot.shop = !noShop && !bot.race;
        // A player who spends between runs ends a run now and then: runs of about three minutes.
        if (bot.shop) bot.runMinutes = SHOPPING_RUN_MINUTES;
        limits.frames = frameLimit;
        lanebound::AutoplaySession session(engine, bot, limits);
        while (session.Step() && engine::DataRefusals::Current().empty()) {}
        // One line per run, so a headless game can be followed from the terminal.
        session.FinishRuns();
        int number = 0;
        for (const lanebound::RunRecorder::Run& run : session.Recorder().Runs()) {
            std::printf("run %d: %d m, score %d, coins %d, revives %d, %.1f s, end: %s%s%s\n", ++number, run.meters,
                        run.score, run.coins, run.revives, run.seconds, run.death.c_str(),
                        run.piece.empty() ? "" : " on ", run.piece.c_str());
        }
        number = 0;
        for (const lanebound::RaceTally::Race& race : session.Races().Races()) {
            std::printf("race %d: %s, %d.%03d s, place %d of %zu\n", ++number, race.course.c_str(), race.finishMs / 1000,
                        race.finishMs % 1000, race.position, race.opponents.size() + 1);
        }
        std::string error;
        if (!report.empty() && !session.WriteReport(report, error)) {
            engine::Log::Error("lanebound: " + error);
            return EXIT_NO_REPORT;
        }
    } else {
        // Headless, data that cannot make a game ends the session at once; a window stays open
        // on the menu, which starts no run.
        for (int frame = 0; (frameLimit <= 0 || frame < frameLimit) && !engine.QuitRequested(); ++frame) {
            if (shopDrillSteps > 0 && shopDrill.Done()) break;
            if (!windowedRun && !engine::DataRefusals::Current().empty()) break;
            engine.Frame();
        }
    }

    // Scores still on their way to the ranking server get a moment; what does not arrive waits in
    // the settings for the next start.
    lanebound::TopRunManager::Flush(5.0f);
    // A closed window has told the game already; any other end is a quit too (the profile saves).
    if (!engine.platform().QuitRequested()) engine.world().BroadcastQuit();
    // The last save reaches the disk before the process ends; a session none of whose saves
    // could be written says so in its exit code.
    int exitCode = EXIT_PLAYED;
    if (lanebound::GameDataInfo* profile = lanebound::GameDataInfo::Loaded()) {
        profile->FlushSaves();
        if (profile->SavesFailed() > 0 && profile->SavesWritten() == 0) {
            engine::Log::Error("lanebound: none of the " + std::to_string(profile->SavesFailed()) +
                               " saves of this session could be written; the profile is not on the disk");
            exitCode = EXIT_NOT_SAVED;
        }
    }

    if (!engine::DataRefusals::Current().empty()) {
        engine::Log::Error("lanebound: the game data cannot make a game: " + engine::DataRefusals::Current().front());
        exitCode = EXIT_NO_GAME;
    }
    const lanebound::GameStats* stats = lanebound::GameStats::Instance();
    std::printf("lanebound: frames=%d game_time=%.3f seed=%llu phase=%s meters=%d objects=%zu\n",
                engine::Time::FrameCount(), engine::Time::GameTime(), static_cast<unsigned long long>(seed),
                PhaseName(lanebound::Game::Instance()), stats ? static_cast<int>(stats->meters) : 0,
                engine.world().ObjectCount());
    return exitCode;
}
