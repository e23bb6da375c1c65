// The save writer's thread: the frame hands bytes over and goes on, newer bytes replace waiting
// ones, failures come back as outcomes, and the writer's end waits for the last write.
#include "profile/SaveWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>

namespace lanebound {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A disk that takes each write only when the test lets it.
struct GatedDisk {
    std::mutex mutex;
    std::condition_variable changed;
    int allowed = 0;
    int started = 0;
    std::vector<Bytes> written;

    SaveWriter::WriteFunction Function() {
        return [this](std::span<const std::uint8_t> bytes) {
            std::unique_lock lock(mutex);
            ++started;
            changed.notify_all();
            changed.wait(lock, [this] { return allowed > 0; });
            --allowed;
            if (bytes.size() == 1 && bytes[0] == 0xFF) throw std::runtime_error("the disk is full");
            written.emplace_back(bytes.begin(), bytes.end());
        };
    }
    // Blocks until that many writes have begun.
    void WaitUntilStarted(int writes) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started >= writes; });
    }
    void Allow(int writes) {
        std::lock_guard lock(mutex);
        allowed += writes;
        changed.notify_all();
    }
};

TEST(SaveWriterTest, TheFrameGoesOnWhileAWriteIsInFlightAndTheNewestBytesReplaceTheWaitingOnes) {
    GatedDisk disk;
    SaveWriter writer("playerdata", disk.Function());
    // Every hand-over returns at once although the disk takes nothing yet.
    writer.Submit({1});
    disk.WaitUntilStarted(1);
    writer.Submit({2});
    writer.Submit({3});
    disk.Allow(2);
    writer.Flush();
    // The first was already being written; of the two waiting behind it only the newest is written.
    EXPECT_EQ(disk.written, (std::vector<Bytes>{{1}, {3}}));
    const std::vector<SaveWriter::Outcome> outcomes = writer.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].written && outcomes[1].written);
    EXPECT_TRUE(writer.TakeOutcomes().empty());
}

TEST(SaveWriterTest, AFailedWriteComesBackWithItsReason) {
    GatedDisk disk;
    disk.Allow(2);
    SaveWriter writer("playerdata", disk.Function());
    writer.Submit({0xFF});
    writer.Flush();
    writer.Submit({4});
    writer.Flush();
    const std::vector<SaveWriter::Outcome> outcomes = writer.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[0].written);
    EXPECT_EQ(outcomes[0].error, "the disk is full");
    EXPECT_TRUE(outcomes[1].written);
}

TEST(SaveWriterTest, QuittingAndLoadingWaitForTheLastWrite) {
    GatedDisk disk;
    auto writer = std::make_unique<SaveWriter>("folder/playerdata", disk.Function());
    writer->Submit({5});
    disk.WaitUntilStarted(1);
    writer->Submit({6});
    // A load of the same file waits until the writer is idle; another file's load does not.
    SaveWriter::WaitForWritesTo("folder/other");
    auto load = std::async(std::launch::async, [] { SaveWriter::WaitForWritesTo("folder/playerdata"); });
    EXPECT_EQ(load.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    auto quit = std::async(std::launch::async, [&writer] { writer.reset(); });
    EXPECT_EQ(quit.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    disk.Allow(2);
    quit.get();
    load.get();
    EXPECT_EQ(disk.written, (std::vector<Bytes>{{5}, {6}}));
}

} // namespace
} // namespace lanebound
