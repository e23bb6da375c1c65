// Shared set-up of the profile tests: the shipped catalogues read straight from Resources/, a temp
// data folder, a fixed wall clock, and hand-made save slots with chosen key texts.
#pragma once

#include "profile/CharacterThemes.h"
#include "profile/Characters.h"
#include "profile/GameDataInfo.h"
#include "profile/Helmets.h"
#include "profile/ProfileClock.h"
#include "profile/ProfilePayload.h"
#include "profile/SaveSlots.h"
#include "profile/Upgrades.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace profile_test {

using namespace lanebound;

// A file that cannot be opened gives an empty string and no error here, so a wrong path shows up
// only in what the caller makes of the text.
inline std::string ReadResource(const std::string& relative) {
    std::ifstream in(std::string(LANEBOUND_RESOURCES_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ASSERT_TRUE returns from the function it stands in and needs a void one, which is why the
// loading sits outside the fixture's constructor. A failed load skips the catalogues after it, but
// the caller still runs on.
inline void LoadShippedCatalogues() {
    ASSERT_TRUE(Characters::LoadFromText(ReadResource("Text/Characters/data.json")));
    ASSERT_TRUE(CharacterThemes::LoadFromText(ReadResource("Text/Characters/themes.json")));
    ASSERT_TRUE(Helmets::LoadFromText(ReadResource("Text/Helm.json"), ReadResource("Text/HelmOrder.json")));
    ASSERT_TRUE(Upgrades::LoadFromText(ReadResource("Text/Upgrades.json")));
}

// 2024-03-10 12:00:00 UTC.
inline ProfileDateTime FixedNow() {
    // sys_days is midnight UTC, so adding 12 hours gives noon whatever the machine's time zone.
    return std::chrono::sys_days(std::chrono::year(2024) / 3 / 10) + std::chrono::hours(12);
}

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        LoadShippedCatalogues();
        ProfileClock::SetFixedNow(FixedNow());
    }
    // The fixed time is static and would outlast this object, so it is dropped before the next
    // test.
    ~ProfileTest() override { ProfileClock::SetFixedNow(std::nullopt); }

    const std::filesystem::path& folder() const { return _folder.path(); }
    std::filesystem::path SlotPath(int slot) const {
        return folder() / (std::string(GameDataInfo::FILE_NAME) + "." + std::to_string(slot));
    }

    // Writes slot 0 holding exactly these key entries and numeric blocks.
    void WriteSlot(const std::vector<std::pair<std::string, std::string>>& keys,
                   const std::map<PropType, int>& upgrades = {{PropType::helmet, 3}},
                   const std::map<AttributeType, int>& tokens = {}) {
        WriteRawPayload(ProfilePayload::Encode(keys, upgrades, tokens));
    }
    void WriteRawPayload(const std::vector<std::uint8_t>& payload, int slot = 0) {
        // The slot is signed with the game's own integrity text, so even a payload that does not
        // decode passes the digest check and reaches the decoder.
        const std::vector<std::uint8_t> file = SaveSlots::EncodeSlot(payload, GameDataInfo::INTEGRITY_TEXT);
        ASSERT_TRUE(engine::WriteFileAtomically(SlotPath(slot), file));
    }
    // Each call reads the folder again into a separate object, not the shared
    // GameDataInfo::Instance().
    std::unique_ptr<GameDataInfo> LoadProfile() { return std::make_unique<GameDataInfo>(folder()); }

private:
    // As a base class member it outlives the destructor bodies of derived fixtures, which may
    // still use the folder.
    testing_support::TempFolder _folder;
};

} // namespace profile_test
