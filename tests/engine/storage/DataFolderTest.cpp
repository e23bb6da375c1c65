/*
 * Checks how the data folder picks its root and keeps files inside it. The root test steers the
 * lookup through environment variables, which belong to the whole process, so guards put the old
 * values back when their scope ends. The file tests each use a temporary folder and check the disk
 * directly as well as through the class.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

using engine::DataFolder;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied before the variable changes, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace

TEST(DataFolder, RootComesFromFlagThenEnvironmentThenPlatform) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    {
        ScopedEnv env("LANEBOUND_DATA_DIR", "/from/env");
        EXPECT_EQ(DataFolder::ResolveRoot("/from/flag"), "/from/flag");
        EXPECT_EQ(DataFolder::ResolveRoot(""), "/from/env");
    }
    ScopedEnv env("LANEBOUND_DATA_DIR", "");
    EXPECT_EQ(DataFolder::ResolveRoot(""), "/xdg/data/lanebound");
    // This second guard saves /xdg/data as its old value. Guards end in reverse order, so the
    // variable goes back through that to its first value.
    ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/runner");
    EXPECT_EQ(DataFolder::ResolveRoot(""), "/home/runner/.local/share/lanebound");
}

TEST(DataFolder, FilesRoundTripInAFolderMadeOnDemand) {
    testing_support::TempFolder temp;
    DataFolder folder(temp.path() / "data");
    EXPECT_FALSE(folder.ReadBytes("playerdata.0"));
    EXPECT_FALSE(std::filesystem::exists(folder.Root()));

    ASSERT_TRUE(folder.WriteBytes("playerdata.0", Bytes("first")));
    ASSERT_TRUE(folder.WriteBytes("playerdata.0", Bytes("second")));
    ASSERT_TRUE(folder.WriteText("playerdata.1", "other"));
    EXPECT_EQ(folder.ReadBytes("playerdata.0"), Bytes("second"));
    EXPECT_TRUE(folder.Exists("playerdata.1"));

    // A temp file left by an interrupted write is not one of the game's files.
    std::ofstream(folder.Root() / "playerdata.2.tmp.4242") << "partial";
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"playerdata.0", "playerdata.1"}));

    EXPECT_TRUE(folder.Remove("playerdata.1"));
    // Removing a file that is already gone also counts as success.
    EXPECT_TRUE(folder.Remove("playerdata.1"));
    EXPECT_FALSE(folder.Exists("playerdata.1"));
}

TEST(DataFolder, PathsThatLeaveTheFolderAreRefused) {
    testing_support::TempFolder temp;
    DataFolder folder(temp.path() / "data");
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    // In the second path, a and the first .. cancel out and the next .. climbs above the root.
    for (const char* path : {"../escape", "a/../../escape", "/tmp/escape", "", "."}) {
        EXPECT_FALSE(folder.WriteText(path, "x")) << path;
        EXPECT_FALSE(folder.ReadText(path)) << path;
        EXPECT_FALSE(folder.Remove(path)) << path;
    }
    engine::Log::SetConsoleEnabled(true);
    // From the root temp/data, ../escape would land here.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "escape"));
    EXPECT_TRUE(log.ContainsText("Data folder: refused path \"../escape\""));
}
