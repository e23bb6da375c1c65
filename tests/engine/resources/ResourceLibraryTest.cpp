/*
 * Checks how loosely spelled resource paths are turned into real files under one root folder. The
 * fixture writes a small tree into a temporary folder and points a library at it; the tests then
 * resolve, load and list, and read captured log entries for warnings. The library keeps folder
 * listings once read, so a file added after a lookup stays unseen until the cache is cleared. The
 * last test reaches the same tree through an engine and its static front.
 */
#include "engine/resources/ResourceLibrary.h"
#include "engine/resources/Resources.h"

#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::LogCapture;
using engine::LogLevel;
using engine::ResourceLibrary;

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // An ofstream does not create missing folders, so without this the write would fail without a
    // word.
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of the statement, so the text can be read back as soon
    // as this returns.
    std::ofstream(path) << text;
}

// A resources folder beside a file that lies outside it, to show climbing paths cannot reach it.
class ResourceLibraryTest : public ::testing::Test {
protected:
    ResourceLibraryTest() : root(temp.path() / "Resources"), library(root) {
        // Keeps the expected warnings off the console; LogCapture still receives them.
        engine::Log::SetConsoleLevel(LogLevel::Error);
        WriteFile(root / "Text/Characters/themes.json", "themes");
        WriteFile(root / "Text/Upgrades.json", "upgrades json");
        WriteFile(root / "Text/Upgrades.txt", "upgrades txt");
        WriteFile(root / "Text/Task/taskTemplates.txt", "templates");
        WriteFile(root / "Prefabs/screens/FrontUI.scene", "front");
        WriteFile(temp.path() / "secret.json", "outside");
    }

    // The order of these members matters. They are built from top to bottom, root from temp and
    // library from root, and destroyed in reverse.
    testing_support::TempFolder temp;
    std::filesystem::path root;
    ResourceLibrary library;
};

} // namespace

TEST_F(ResourceLibraryTest, ResolvesIgnoringCaseAndExtension) {
    // The rows vary letter case, slashes and extra path parts, with and without an extension. The
    // expected paths use the spelling on disk.
    struct Case {
        const char* path;
        const char* file; // relative to the resources folder
    } cases[] = {
        {"TExt/Characters/themes", "Text/Characters/themes.json"},
        {"text/CHARACTERS/Themes.JSON", "Text/Characters/themes.json"},
        {"Text\\Characters\\themes", "Text/Characters/themes.json"},
        {"./Text//Task/tasktemplates", "Text/Task/taskTemplates.txt"},
        {"prefabs/Screens/frontui", "Prefabs/screens/FrontUI.scene"},
        {"Text/Upgrades", "Text/Upgrades.json"},    // .json wins over .txt
        {"Text/Upgrades.txt", "Text/Upgrades.txt"}, // the whole name wins over the stem
    };
    for (const Case& c : cases) {
        auto resolved = library.Resolve(c.path);
        // Stops on a miss, because the next line reads the result.
        ASSERT_TRUE(resolved) << c.path;
        EXPECT_EQ(*resolved, root / c.file) << c.path;
    }
    EXPECT_EQ(library.LoadText("TExt/Characters/themes"), "themes");
}

TEST_F(ResourceLibraryTest, TwoMatchesWarnWhichOneWins) {
    // Must exist before the load, or the warning would be missed.
    LogCapture log;
    EXPECT_EQ(library.LoadText("text/upgrades"), "upgrades json");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Resources: \"text/upgrades\" matches 2 files; using Text/Upgrades.json"));
}

TEST_F(ResourceLibraryTest, MissingAndClimbingPathsGiveNothingAndAWarning) {
    // These are a missing file, a folder, climbing paths, absolute paths and an empty one. For
    // "../secret" a matching file does exist beside the root, so getting nothing shows that the
    // climb was refused.
    const char* paths[] = {"Text/Nope", "Text/Characters", "../secret", "Text/../../secret", "/etc/passwd", "C:/secret", ""};
    for (const char* path : paths) {
        // A new capture for each path lets the test demand exactly one warning per failure.
        LogCapture log;
        EXPECT_FALSE(library.LoadText(path)) << path;
        ASSERT_EQ(log.entries.size(), 1u) << path;
        EXPECT_EQ(log.entries[0].level, LogLevel::Warning);
        EXPECT_NE(log.entries[0].text.find("\"" + std::string(path) + "\""), std::string::npos) << log.entries[0].text;
    }
}

TEST_F(ResourceLibraryTest, ListsFilesAsSpelledOnDisk) {
    // Without the second argument subfolders are left out, so the files in Characters and Task are
    // missing here and appear in the next call.
    EXPECT_EQ(library.ListFiles("text"), (std::vector<std::string>{"Text/Upgrades.json", "Text/Upgrades.txt"}));
    EXPECT_EQ(library.ListFiles("TEXT", true),
              (std::vector<std::string>{"Text/Characters/themes.json", "Text/Task/taskTemplates.txt",
                                        "Text/Upgrades.json", "Text/Upgrades.txt"}));
    EXPECT_TRUE(library.ListFiles("..").empty());
}

TEST_F(ResourceLibraryTest, ListingsAreCachedUntilCleared) {
    // This miss also makes the library read and keep the listing of Text, which is why the file
    // written next stays unseen.
    EXPECT_FALSE(library.Resolve("Text/dailyLanding"));
    WriteFile(root / "Text/dailyLanding.json", "daily");
    EXPECT_FALSE(library.Resolve("Text/dailyLanding"));
    library.ClearCache();
    EXPECT_EQ(library.LoadText("Text/DailyLanding"), "daily");
}

TEST_F(ResourceLibraryTest, StaticFrontReachesTheRunningEnginesLibrary) {
    engine::EngineConfig config;
    config.resourcesDir = root.string();
    // The engine makes its own library from resourcesDir. The static calls below go to that one,
    // so the engine has to be alive while they run.
    engine::Engine game(config, std::make_unique<engine::NullPlatform>());
    EXPECT_EQ(engine::Resources::LoadText("TExt/Characters/themes"), "themes");
    EXPECT_EQ(engine::Resources::ListFiles("Prefabs/Screens"), (std::vector<std::string>{"Prefabs/screens/FrontUI.scene"}));
}
