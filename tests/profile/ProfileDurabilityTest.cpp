// A save cut short at any moment — the process killed mid-write, a slot left half written — must
// leave a profile that loads as the save before or the save being made, never a fresh one while a
// good copy exists.
#include "ProfileTestSupport.h"

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace profile_test {
namespace {

namespace fs = std::filesystem;

class ProfileDurabilityTest : public ProfileTest {
protected:
    void SaveWithCoins(int coins) {
        auto profile = LoadProfile();
        profile->SetAmountOfCoins(coins);
        ASSERT_TRUE(profile->Save());
    }
    int LoadedCoins() {
        GameDataInfo profile(folder());
        return profile.dirty() ? -1 : profile.amountOfCoins();
    }
    static void WritePrefix(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::size_t size) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    }
};

TEST_F(ProfileDurabilityTest, ASlotCutAtAnyByteLoadsThePreviousOrTheNewSave) {
    // Slots 0,1 hold 100 and 2,3 hold 200; the save of 300 is the one cut short. It writes slot 4
    // (new) and then slot 0, which held the oldest copy.
    SaveWithCoins(100);
    SaveWithCoins(200);
    const fs::path scratch = folder() / "scratch";
    fs::create_directories(scratch);
    // Copies keep their write times: the times say which copy is the newest.
    auto copyWithTime = [](const fs::path& from, const fs::path& to) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        fs::last_write_time(to, fs::last_write_time(from));
    };
    for (const auto& entry : fs::directory_iterator(folder())) {
        if (entry.is_regular_file()) copyWithTime(entry.path(), scratch / entry.path().filename());
    }
    SaveWithCoins(300);
    const std::vector<std::uint8_t> newFile = *engine::ReadFileBytes(SlotPath(4));
    const auto later = fs::last_write_time(SlotPath(4));
    auto restoreBefore = [&] {
        for (int slot = 0; slot < 5; ++slot) fs::remove(SlotPath(slot));
        for (const auto& entry : fs::directory_iterator(scratch)) copyWithTime(entry.path(), folder() / entry.path().filename());
    };
    // A file written during the cut-short save is newer than every copy before it.
    auto writeCut = [&](const fs::path& path, std::size_t size, int order) {
        WritePrefix(path, newFile, size);
        fs::last_write_time(path, later + std::chrono::milliseconds(order));
    };

    for (std::size_t cut = 0; cut < newFile.size(); ++cut) {
        // Killed while writing the first target: its temp file is half written, or (on a file
        // system without atomic renames) the slot itself is.
        restoreBefore();
        writeCut(folder() / "playerdata.4.tmp.4242", cut, 1);
        ASSERT_EQ(LoadedCoins(), 200) << "temp file cut at " << cut;
        fs::remove(folder() / "playerdata.4.tmp.4242");
        writeCut(SlotPath(4), cut, 1);
        ASSERT_EQ(LoadedCoins(), 200) << "first slot cut at " << cut;

        // Killed while writing the second target: the first is complete.
        writeCut(SlotPath(4), newFile.size(), 1);
        writeCut(SlotPath(0), cut, 2);
        ASSERT_EQ(LoadedCoins(), 300) << "second slot cut at " << cut;
    }
}

TEST_F(ProfileDurabilityTest, AProcessKilledWhileSavingLeavesTheLastOrTheNextSave) {
    SaveWithCoins(1);
    std::mt19937 random(12345);
    for (int round = 0; round < 8; ++round) {
        const int before = LoadedCoins();
        ASSERT_GT(before, 0);
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            GameDataInfo profile(folder());
            for (int coins = before + 1;; ++coins) {
                profile.SetAmountOfCoins(coins);
                if (!profile.Save() || !profile.FlushSaves()) ::_exit(2);
                // Reported only once the save is on the disk.
                if (::write(reports[1], &coins, sizeof coins) != sizeof coins) ::_exit(3);
            }
        }
        ::close(reports[1]);
        ::usleep(2000 + static_cast<useconds_t>(random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        int lastReported = before;
        for (int value; ::read(reports[0], &value, sizeof value) == sizeof value;) lastReported = value;
        ::close(reports[0]);

        const int loaded = LoadedCoins();
        EXPECT_TRUE(loaded == lastReported || loaded == lastReported + 1)
            << "round " << round << ": loaded " << loaded << ", last finished save " << lastReported;
    }
}

} // namespace
} // namespace profile_test
