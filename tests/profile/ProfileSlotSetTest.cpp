// Crafted sets of save copies loaded through the real profile loader: which profile loads, and
// that no copy a player may still need is overwritten, by the load or by the saves after it.
#include "ProfileTestSupport.h"

#include "profile/ByteWriter.h"

#include <map>

namespace profile_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

enum class Kind {
    Good,          // a valid profile holding `coins`
    Junk,          // a few bytes that are no slot at all
    Oversized,     // a valid profile, but larger than any real one
    UnknownItem,   // passes its digest; names a stock this build does not know (a newer build wrote it)
    BadList,       // passes its digest; a list element that does not parse
    Trailing,      // a valid profile followed by stray bytes
    ForeignSecret, // a valid profile signed with another integrity text
    Cut,           // the first half of a valid profile
    Folder,        // a folder where the slot file would be
};

struct Copy {
    int slot; // -1: the bare "playerdata"
    Kind kind;
    int coins = 0;
};

constexpr int FRESH = -1;

struct Case {
    const char* name;
    std::vector<Copy> oldestFirst;
    int loadsCoins;
};

Bytes Payload(Kind kind, int coins) {
    std::vector<std::pair<std::string, std::string>> keys = {{"AmountOfCoins", std::to_string(coins)}};
    if (kind == Kind::Oversized) keys.emplace_back("DailyWord", std::string(SaveSlots::MAX_SLOT_BYTES, 'w'));
    if (kind == Kind::BadList) keys.emplace_back("AchievementProgress", "1,two,3");
    if (kind != Kind::UnknownItem) return ProfilePayload::Encode(keys, {{PropType::helmet, 3}}, {});
    ByteWriter writer;
    writer.WriteInt32(1);
    writer.WriteInt32(1);
    writer.WriteText("AmountOfCoins");
    writer.WriteText(std::to_string(coins));
    writer.WriteInt32(2);
    writer.WriteText("helmet");
    writer.WriteInt32(3);
    writer.WriteText("rocketboots");
    writer.WriteInt32(1);
    writer.WriteInt32(0);
    return writer.Take();
}

Bytes FileBytes(Kind kind, int coins) {
    if (kind == Kind::Junk) return {'j', 'u', 'n', 'k'};
    const std::string_view secret =
        kind == Kind::ForeignSecret ? "another51charactersecretthatisnotoursatall000000000" : GameDataInfo::INTEGRITY_TEXT;
    Bytes file = SaveSlots::EncodeSlot(Payload(kind, coins), secret);
    if (kind == Kind::Trailing) file.insert(file.end(), {0, 0, 0, 0});
    if (kind == Kind::Cut) file.resize(file.size() / 2);
    return file;
}

// Every regular file in the folder by name.
std::map<std::string, Bytes> FolderFiles(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = *engine::ReadFileBytes(entry.path());
    }
    return files;
}

bool HoldsBytes(const std::map<std::string, Bytes>& files, const Bytes& bytes) {
    for (const auto& [name, content] : files) {
        if (content == bytes) return true;
    }
    return false;
}

class ProfileSlotSetTest : public ProfileTest {
protected:
    fs::path CopyPath(int slot) const { return slot < 0 ? folder() / GameDataInfo::FILE_NAME : SlotPath(slot); }

    // Writes the copies with write times one second apart, oldest first; returns each file's bytes.
    std::vector<Bytes> Write(const std::vector<Copy>& copies) {
        std::vector<Bytes> written;
        const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const Copy& copy = copies[i];
            if (copy.kind == Kind::Folder) {
                fs::create_directories(CopyPath(copy.slot));
                written.emplace_back();
                continue;
            }
            written.push_back(FileBytes(copy.kind, copy.coins));
            std::ofstream(CopyPath(copy.slot), std::ios::binary)
                .write(reinterpret_cast<const char*>(written.back().data()), static_cast<std::streamsize>(written.back().size()));
            fs::last_write_time(CopyPath(copy.slot), start + std::chrono::seconds(static_cast<int>(i)));
        }
        return written;
    }
    int LoadedCoins() {
        GameDataInfo profile(folder());
        return profile.dirty() ? FRESH : profile.amountOfCoins();
    }
};

TEST_F(ProfileSlotSetTest, TheNewestUsableCopyLoadsAndNoCopyIsLost) {
    const Case cases[] = {
        {"newest is junk", {{0, Kind::Good, 100}, {1, Kind::Junk}}, 100},
        {"newest is cut short", {{0, Kind::Good, 100}, {1, Kind::Cut, 200}}, 100},
        {"newest has another integrity text", {{0, Kind::Good, 100}, {1, Kind::ForeignSecret, 200}}, 100},
        {"newest is larger than any profile", {{0, Kind::Good, 100}, {1, Kind::Oversized, 200}}, 100},
        {"newest names an unknown stock", {{3, Kind::Good, 100}, {4, Kind::Good, 100}, {0, Kind::UnknownItem, 200}}, 100},
        {"newest has a malformed list", {{0, Kind::Good, 100}, {1, Kind::BadList, 200}}, 100},
        {"newest has bytes after its payload", {{0, Kind::Good, 100}, {1, Kind::Trailing, 200}}, 100},
        {"three bad copies over a good one",
         {{1, Kind::Good, 100}, {2, Kind::UnknownItem, 200}, {3, Kind::Oversized, 300}, {4, Kind::Junk}}, 100},
        {"only the bare file", {{-1, Kind::Good, 100}}, 100},
        {"bare file older than a bad slot", {{-1, Kind::Good, 100}, {0, Kind::Junk}}, 100},
        {"folders in the next two slots", {{2, Kind::Folder}, {3, Kind::Folder}, {1, Kind::Good, 100}}, 100},
        {"every copy fails", {{0, Kind::UnknownItem, 100}, {1, Kind::Oversized, 200}, {2, Kind::Junk}}, FRESH},
        {"a lone copy from a newer build", {{0, Kind::UnknownItem, 100}, {1, Kind::UnknownItem, 100}}, FRESH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
        const std::vector<Bytes> written = Write(c.oldestFirst);

        auto profile = LoadProfile();
        EXPECT_EQ(profile->dirty() ? FRESH : profile->amountOfCoins(), c.loadsCoins);
        // Whatever was on disk is still there, under its own name or set aside: after the load
        // and, when nothing could be loaded, after the saves that follow too.
        auto expectEveryCopyKept = [&](const char* when) {
            const std::map<std::string, Bytes> files = FolderFiles(folder());
            for (std::size_t i = 0; i < written.size(); ++i) {
                if (c.oldestFirst[i].kind == Kind::Folder) continue;
                EXPECT_TRUE(HoldsBytes(files, written[i])) << "copy " << i << " is gone " << when;
            }
        };
        expectEveryCopyKept("after the load");
        for (int save = 0; save < 2; ++save) {
            profile->SetAmountOfCoins(profile->amountOfCoins() + 1);
            ASSERT_TRUE(profile->Save());
            ASSERT_TRUE(profile->FlushSaves());
        }
        if (c.loadsCoins == FRESH) expectEveryCopyKept("after two saves");
        // The loaded profile is what the saves carried on.
        EXPECT_EQ(LoadedCoins(), (c.loadsCoins == FRESH ? 0 : c.loadsCoins) + 2);
    }
}

TEST_F(ProfileSlotSetTest, CopiesSetAsideAreNeverReplacedByALaterIncident) {
    Write({{0, Kind::UnknownItem, 500}, {1, Kind::UnknownItem, 500}});
    const Bytes first = *engine::ReadFileBytes(SlotPath(0));
    engine::LogCapture log;
    EXPECT_EQ(LoadedCoins(), FRESH);
    EXPECT_TRUE(log.ContainsText("No save copy could be used; set aside playerdata.1 as playerdata.1.bad, playerdata.0 as playerdata.0.bad"));
    EXPECT_FALSE(fs::exists(SlotPath(0)));

    // The same thing again: the first set-aside copies stay, the new ones take the next names.
    Write({{0, Kind::Junk}});
    EXPECT_EQ(LoadedCoins(), FRESH);
    EXPECT_EQ(engine::ReadFileBytes(folder() / "playerdata.0.bad"), first);
    EXPECT_TRUE(fs::exists(folder() / "playerdata.0.bad.1"));
    // Set-aside names are no copies.
    EXPECT_TRUE(SaveSlots::GetFilesForPath(folder() / GameDataInfo::FILE_NAME, false).empty());
}

} // namespace
} // namespace profile_test
