// The slot files byte for byte, the rotation over five slots and newest-valid-first loading.
#include "profile/SaveSlots.h"

#include "engine/core/Log.h"
#include "engine/net/Sha1.h"
#include "engine/storage/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lanebound {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view SECRET = "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmno";

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

class SaveSlotsTest : public ::testing::Test {
protected:
    fs::path Path() const { return _folder.path() / "playerdata"; }
    fs::path Slot(int n) const { return _folder.path() / ("playerdata." + std::to_string(n)); }
    std::vector<int> SlotsNewestFirst() const {
        std::vector<int> slots;
        for (const fs::path& file : SaveSlots::GetFilesForPath(Path(), false)) slots.push_back(SaveSlots::GetSlotForPath(file));
        return slots;
    }
    testing_support::TempFolder _folder;
};

TEST_F(SaveSlotsTest, SlotFileLayout) {
    const Bytes payload = Text("hello profile");
    const Bytes file = SaveSlots::EncodeSlot(payload, SECRET);
    ASSERT_EQ(file.size(), 4 + 20 + 4 + payload.size());
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{20, 0, 0, 0}));
    const engine::Sha1Digest digest = engine::Sha1(std::string(SECRET) + "hello profile");
    EXPECT_TRUE(std::equal(digest.begin(), digest.end(), file.begin() + 4));
    EXPECT_EQ(Bytes(file.begin() + 24, file.begin() + 28), (Bytes{13, 0, 0, 0}));
    EXPECT_EQ(Bytes(file.begin() + 28, file.end()), payload);
    EXPECT_EQ(SaveSlots::DecodeSlot(file, SECRET), payload);
}

TEST_F(SaveSlotsTest, ForeignShortOrBentFilesAreRejected) {
    const Bytes file = SaveSlots::EncodeSlot(Text("payload"), SECRET);
    EXPECT_FALSE(SaveSlots::DecodeSlot(file, "another51charactersecretthatisnotoursatall000000000"));
    Bytes bent = file;
    bent.back() ^= 1;
    EXPECT_FALSE(SaveSlots::DecodeSlot(bent, SECRET));
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_FALSE(SaveSlots::DecodeSlot(std::span(file).first(size), SECRET)) << size;
    }
    Bytes trailing = file;
    trailing.push_back(0);
    EXPECT_FALSE(SaveSlots::DecodeSlot(trailing, SECRET)) << "a byte after the payload";
    Bytes hugeLength = file;
    hugeLength[24] = 0xFF, hugeLength[25] = 0xFF, hugeLength[26] = 0xFF, hugeLength[27] = 0x7F;
    EXPECT_FALSE(SaveSlots::DecodeSlot(hugeLength, SECRET));
}

TEST_F(SaveSlotsTest, ThreeSavesFromNothingRotateAndTheLastLoads) {
    SaveSlots::Save(Path(), Text("one"), SECRET, 1, 5);
    EXPECT_TRUE(fs::exists(Slot(0)) && fs::exists(Slot(1)));
    SaveSlots::Save(Path(), Text("two"), SECRET, 1, 5);
    EXPECT_TRUE(fs::exists(Slot(2)) && fs::exists(Slot(3)));
    SaveSlots::Save(Path(), Text("three"), SECRET, 1, 5);
    EXPECT_EQ(SaveSlots::TryLoadFile(Slot(4), SECRET), Text("three"));
    EXPECT_EQ(SaveSlots::TryLoadFile(Slot(0), SECRET), Text("three"));
    EXPECT_EQ(SaveSlots::TryLoadFile(Slot(1), SECRET), Text("one"));
    EXPECT_EQ(SlotsNewestFirst().front(), 0);
    EXPECT_EQ(SaveSlots::Load(Path(), SECRET), Text("three"));
}

TEST_F(SaveSlotsTest, ACorruptNewestCopyFallsBackToTheNextNewest) {
    SaveSlots::Save(Path(), Text("old"), SECRET, 1, 5);
    SaveSlots::Save(Path(), Text("new"), SECRET, 1, 5);
    std::ofstream(Slot(3), std::ios::binary | std::ios::in | std::ios::out).put('X');
    std::ofstream(Slot(2), std::ios::binary | std::ios::trunc);
    engine::LogCapture log;
    EXPECT_EQ(SaveSlots::Load(Path(), SECRET), Text("old"));
    EXPECT_TRUE(log.ContainsText("playerdata.3"));

    for (int n : {0, 1}) std::ofstream(Slot(n), std::ios::binary | std::ios::trunc) << "junk";
    try {
        SaveSlots::Load(Path(), SECRET);
        FAIL() << "every copy is corrupt";
    } catch (const SaveSlots::NotFound&) {
        FAIL() << "files exist";
    } catch (const SaveSlots::Failure& failure) {
        EXPECT_STREQ(failure.what(), "File is corrupt along with all redundant files");
    }
}

TEST_F(SaveSlotsTest, NoFilesIsNotFound) { EXPECT_THROW(SaveSlots::Load(Path(), SECRET), SaveSlots::NotFound); }

TEST_F(SaveSlotsTest, ABareFileIsReadButNeverWritten) {
    ASSERT_TRUE(engine::WriteFileAtomically(Path(), SaveSlots::EncodeSlot(Text("bare"), SECRET)));
    EXPECT_EQ(SaveSlots::GetMostRecentSlot(Path(), false), -1);
    EXPECT_EQ(SaveSlots::Load(Path(), SECRET), Text("bare"));
    SaveSlots::Save(Path(), Text("slotted"), SECRET, 1, 5);
    EXPECT_TRUE(fs::exists(Slot(0)));
    EXPECT_EQ(SaveSlots::Load(Path(), SECRET), Text("slotted"));
    EXPECT_EQ(SaveSlots::TryLoadFile(Path(), SECRET), Text("bare"));
}

TEST_F(SaveSlotsTest, AFutureNewestTimeIsRepairedBeforeRotating) {
    SaveSlots::Save(Path(), Text("a"), SECRET, 1, 5);
    SaveSlots::Save(Path(), Text("b"), SECRET, 1, 5);
    // The clock was moved back a day after slot 3 was written.
    const auto future = fs::file_time_type::clock::now() + std::chrono::hours(24);
    fs::last_write_time(Slot(3), future);
    fs::last_write_time(Slot(2), future - std::chrono::seconds(1));
    EXPECT_EQ(SaveSlots::GetMostRecentSlot(Path(), true), 3);
    EXPECT_LT(fs::last_write_time(Slot(3)), fs::file_time_type::clock::now());
    EXPECT_LT(fs::last_write_time(Slot(0)), fs::last_write_time(Slot(2)));
    SaveSlots::Save(Path(), Text("c"), SECRET, 1, 5);
    EXPECT_EQ(SaveSlots::TryLoadFile(Slot(4), SECRET), Text("c"));
    EXPECT_EQ(SaveSlots::Load(Path(), SECRET), Text("c"));
}

TEST_F(SaveSlotsTest, SlotNamesAndLeftovers) {
    struct Case {
        const char* name;
        int slot;
    };
    for (const Case& c : {Case{"playerdata.0", 0}, Case{"playerdata.4", 4}, Case{"playerdata", -1},
                          Case{"playerdata.x", -1}, Case{"playerdata.-1", -1}, Case{"playerdata.", -1}}) {
        EXPECT_EQ(SaveSlots::GetSlotForPath(c.name), c.slot) << c.name;
    }
    SaveSlots::Save(Path(), Text("kept"), SECRET, 1, 5);
    // Leftovers of a write cut short and files of other names are not copies.
    std::ofstream(_folder.path() / "playerdata.2.tmp.999") << "half";
    std::ofstream(_folder.path() / "playerdataX.3") << "other";
    std::ofstream(_folder.path() / "settings.json") << "{}";
    fs::create_directories(_folder.path() / "playerdata.4");
    EXPECT_EQ(SaveSlots::GetFilesForPath(Path(), false).size(), 2u);
    // Loading, once per launch, clears the leftovers away.
    EXPECT_EQ(SaveSlots::Load(Path(), SECRET), Text("kept"));
    EXPECT_FALSE(fs::exists(_folder.path() / "playerdata.2.tmp.999"));
}

TEST_F(SaveSlotsTest, SlotNumbersBeyondTheCountWrap) {
    ASSERT_TRUE(engine::WriteFileAtomically(Slot(9), SaveSlots::EncodeSlot(Text("older build"), SECRET)));
    SaveSlots::Save(Path(), Text("now"), SECRET, 1, 5);
    EXPECT_TRUE(fs::exists(Slot(0)) && fs::exists(Slot(1)));
    EXPECT_FALSE(fs::exists(Slot(10)));
}

TEST_F(SaveSlotsTest, ASlotThatCannotBeWrittenPassesToTheNextOneButNeverTheNewest) {
    // Folders named like the two slots after the newest: the save goes round to the next two.
    SaveSlots::Save(Path(), Text("first"), SECRET, 1, 5);
    fs::create_directories(Slot(2));
    fs::create_directories(Slot(3));
    SaveSlots::Save(Path(), Text("second"), SECRET, 1, 5);
    EXPECT_EQ(SaveSlots::TryLoadFile(Slot(4), SECRET), Text("second"));
    EXPECT_EQ(SaveSlots::TryLoadFile(Slot(0), SECRET), Text("second"));
    EXPECT_EQ(SaveSlots::TryLoadFile(Slot(1), SECRET), Text("first"));
    EXPECT_EQ(SaveSlots::Load(Path(), SECRET), Text("second"));

    // Only slot 0, the newest, is a file: every other slot refuses, and the newest is not
    // overwritten to make room.
    fs::remove(Slot(1));
    fs::remove(Slot(4));
    fs::create_directories(Slot(1));
    fs::create_directories(Slot(4));
    try {
        SaveSlots::Save(Path(), Text("nowhere"), SECRET, 1, 5);
        FAIL() << "no slot could be written";
    } catch (const SaveSlots::Failure& failure) {
        const std::string message = failure.what();
        EXPECT_TRUE(message.starts_with("All attempts to write failed in " + _folder.path().string() + ": ")) << message;
        EXPECT_NE(message.find("playerdata.4"), std::string::npos) << message;
    }
    EXPECT_EQ(SaveSlots::TryLoadFile(Slot(0), SECRET), Text("second"));
    EXPECT_THROW(SaveSlots::Save("", Text("x"), SECRET, 1, 5), std::invalid_argument);
}

TEST_F(SaveSlotsTest, ACopyLargerThanAnyProfileIsNotRead) {
    SaveSlots::Save(Path(), Text("small"), SECRET, 1, 5);
    // A huge sparse file, newest: refused by its size alone, without reading a byte of it.
    { std::ofstream(Slot(2)) << ""; }
    fs::resize_file(Slot(2), std::uintmax_t{64} << 30);
    engine::LogCapture log;
    EXPECT_FALSE(SaveSlots::TryLoadFile(Slot(2), SECRET));
    EXPECT_EQ(SaveSlots::Load(Path(), SECRET), Text("small"));
    EXPECT_TRUE(log.ContainsText("playerdata.2 cannot be used (68719476736 bytes is larger than any profile)"));
    fs::remove(Slot(2));

    // A valid copy just over the bound is refused as well.
    const Bytes big(SaveSlots::MAX_SLOT_BYTES, 'b');
    ASSERT_TRUE(engine::WriteFileAtomically(Slot(2), SaveSlots::EncodeSlot(big, SECRET)));
    EXPECT_EQ(SaveSlots::Load(Path(), SECRET), Text("small"));
}

} // namespace
} // namespace lanebound
