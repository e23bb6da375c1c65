// The standings page in a real browser: players with hostile nicknames push through the game's
// own client to a real lanebound-rankd, then headless Chromium loads the page. The DOM shows the
// rows in rank order with the nicknames as text and no element a nickname smuggled in; the
// screenshots at phone and desktop size are kept in the build folder.
#include "RankingGame.h"

#include "ranking/TopRunData.h"
#include "support/ChildProcess.h"
#include "support/RankServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace lanebound::ranking_test {
namespace {

using testing_support::ChildProcess;
using testing_support::RankServer;

// Checks end to end that nicknames made of markup arrive on the standings page as plain text. Each
// player gets a data folder with a saved record, and a game started over that folder registers and
// pushes one score. Chromium then loads the page once to dump its DOM and once for each screenshot
// size. The DOM and the browser's error output pass through files in the test's temporary folder,
// while the screenshots go to a folder that outlives the test.
const char* const RUNNER_DATA_DIR = std::getenv("LANEBOUND_DATA_DIR");

std::filesystem::path ShotFolder() {
    // With a data folder of build/data the pictures land in build/screenshots; without the
    // variable they go to screenshots under the working directory.
    std::filesystem::path folder =
        RUNNER_DATA_DIR ? std::filesystem::path(RUNNER_DATA_DIR).parent_path() / "screenshots" : "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// An empty result means that neither path exists, and the test skips itself.
std::string Chromium() {
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (std::filesystem::exists(path)) return path;
    }
    return "";
}

// A file that cannot be opened reads as an empty string, so this can be used in failure messages.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StandingsBrowserTest, HostileNicknamesShowAsTextInRankOrder) {
    const std::string chromium = Chromium();
    if (chromium.empty()) GTEST_SKIP() << "Debian's chromium is not installed (scripts/setup installs it)";
    RankServer server;
    ASSERT_NE(server.Port(), 0) << server.Log();
    testing_support::TempFolder folder;
    const std::pair<std::string, int> players[] = {
        {"<script>alert(1)</script>", 300}, {"\"><img src=x onerror=alert(2)>", 200}, {"Runner", 100}};
    std::vector<std::string> shown;
    int n = 0;
    for (const auto& [nick, score] : players) {
        const std::filesystem::path data = folder.path() / std::to_string(n++);
        {
            // The record is saved before the game starts, so the client registers under this
            // nickname and not under a generated one.
            TopRunData record;
            record.playerName = nick;
            GameDataInfo& profile = GameDataInfo::UseFolder(data);
            profile.SetTopRunData(record.ToJson());
            profile.Save();
            // Taken after ToJson, whose output holds at most 12 characters of the name; the
            // started game is expected to load the same name.
            shown.push_back(record.playerName);
        }
        RankingGame game(data);
        game.Start(server.Url());
        ASSERT_TRUE(game.Registered());
        EXPECT_EQ(TopRunData::Instance().playerName, shown.back());
        game.manager().SubmitWeeklyBest(score);
        // The game quits at the end of the loop body, so the score has to be delivered before
        // that.
        ASSERT_TRUE(game.Until([] { return !DateManager::HasPendingScore(); }));
    }
    GameDataInfo::ReplaceWithFresh();

    // A shell runs the browser so that its output can be redirected; each call overwrites both
    // files. The size is width,height in pixels, and the result is the exit code.
    auto browse = [&](const std::string& size, const std::string& what) {
        const std::string command = chromium + " --headless=new --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir=" +
                                    (folder.path() / "chromium").string() + " --window-size=" + size + " " + what + " " +
                                    server.Url() + "/ >" + (folder.path() / "out.html").string() + " 2>" +
                                    (folder.path() / "err.log").string();
        ChildProcess browser("/bin/sh", {"-c", command});
        return browser.Wait(std::chrono::seconds(60));
    };
    ASSERT_EQ(browse("390,844", "--dump-dom"), 0) << Read(folder.path() / "err.log");
    const std::string dom = Read(folder.path() / "out.html");
    EXPECT_EQ(dom.find("<script"), std::string::npos) << "no script element";
    EXPECT_EQ(dom.find("<img"), std::string::npos) << "no element from a nickname";
    // The second nickname is cut right after src=x, so neither text is in the page and both
    // searches give npos.
    EXPECT_EQ(dom.find("onerror"), dom.find("onerror=alert(2)")) << "only as text";
    // The searched pieces are the first 12 characters of each name, which is why the first ends in
    // "aler". The browser writes a quote in text as a plain character when it dumps the DOM, so
    // the second piece starts with a bare quote although the server sends an entity.
    const std::size_t first = dom.find("&lt;script&gt;aler"), second = dom.find("\"&gt;&lt;img src=x"),
                      third = dom.find(">Runner<");
    ASSERT_NE(first, std::string::npos) << dom;
    ASSERT_NE(second, std::string::npos) << dom;
    ASSERT_NE(third, std::string::npos) << dom;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_NE(dom.find(" left</p>"), std::string::npos);

    for (const auto& [size, name] : {std::pair{"390,844", "standings_phone.png"}, std::pair{"1280,800", "standings_desktop.png"}}) {
        const std::filesystem::path shot = ShotFolder() / name;
        // A picture left by an earlier run would otherwise pass the size check even if the browser
        // wrote none.
        std::filesystem::remove(shot);
        ASSERT_EQ(browse(size, "--screenshot=" + shot.string()), 0) << Read(folder.path() / "err.log");
        EXPECT_GT(std::filesystem::file_size(shot), 1000u) << shot;
    }
}

} // namespace
} // namespace lanebound::ranking_test
