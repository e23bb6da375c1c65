/*
 * Checks that settings written through one store are read back by another over the same folder.
 * Each test closes a store, by scope or as a temporary, before opening the next, so values can
 * only travel through the file on disk. The raw file text is compared too, since a damaged file
 * must stay as it was until a save replaces it.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using engine::DataFolder;
using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() : folder(temp.path() / "data") { engine::Log::SetConsoleLevel(LogLevel::Error); }

    // Reads the disk directly, past the store. A file that cannot be opened gives an empty string.
    std::string FileText(const char* name) const {
        std::ifstream in(folder.Root() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared before the folder, whose initialiser calls temp.path(); members are built in
    // declaration order.
    testing_support::TempFolder temp;
    DataFolder folder;
};

} // namespace

TEST_F(SettingsStoreTest, ValuesSurviveANewStore) {
    {
        SettingsStore settings(folder);
        EXPECT_EQ(settings.GetInt("Option_Sound", 1), 1);
        settings.SetInt("Option_Sound", 0);
        settings.SetFloat("Volume", 0.1f);
        settings.SetString("DeviceUid", "tjb \"quoted\"");
        settings.SetInt("Score", 1234);
        // Deleted before the save, so the next store must not find it.
        settings.DeleteKey("Score");
        ASSERT_TRUE(settings.Save());
    }
    SettingsStore settings(folder);
    EXPECT_EQ(settings.GetInt("Option_Sound", 1), 0);
    EXPECT_FLOAT_EQ(settings.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(settings.GetString("DeviceUid"), "tjb \"quoted\"");
    EXPECT_FALSE(settings.HasKey("Score"));
    // Another kind of value under the key reads as the default.
    EXPECT_EQ(settings.GetInt("DeviceUid", 7), 7);
    EXPECT_FALSE(settings.Dirty());
    // A person can read and edit the file.
    EXPECT_NE(FileText("settings.json").find("\"Volume\": 0.1"), std::string::npos) << FileText("settings.json");
}

TEST_F(SettingsStoreTest, ClosingSavesUnsavedValues) {
    { SettingsStore(folder).SetInt("NetRegister", 1); }
    EXPECT_EQ(SettingsStore(folder).GetInt("NetRegister"), 1);
}

TEST_F(SettingsStoreTest, CorruptFileIsLoggedKeptAndOnlyReplacedBySave) {
    ASSERT_TRUE(folder.WriteText("settings.json", "{\"Option_Sound\": 0,"));
    LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    {
        // Closing this store without changing anything must leave the damaged file alone, which is
        // checked after the scope.
        SettingsStore settings(folder);
        EXPECT_FALSE(settings.HasKey("Option_Sound"));
        EXPECT_TRUE(log.ContainsText("is not a valid settings file; starting with no settings (copy kept as settings.json.bad)"));
    }
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(FileText("settings.json"), "{\"Option_Sound\": 0,");
    EXPECT_EQ(FileText("settings.json.bad"), "{\"Option_Sound\": 0,");

    SettingsStore settings(folder);
    settings.SetInt("Option_Sound", 1);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(SettingsStore(folder).GetInt("Option_Sound"), 1);
    EXPECT_EQ(FileText("settings.json.bad"), "{\"Option_Sound\": 0,");
}
