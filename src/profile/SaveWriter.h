// Writes the save file on a thread of its own, so the frame never waits for the disk's flushes:
// the frame hands over the encoded bytes and goes on. One write runs at a time; bytes handed over
// while one is in flight wait, and newer bytes replace waiting ones (only the latest profile
// matters). Outcomes are collected by the owner on its own thread, which logs them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace lanebound {

class SaveWriter {
public:
    // Writes one payload; throws (std::exception) when it could not be written.
    using WriteFunction = std::function<void(std::span<const std::uint8_t>)>;
    struct Outcome {
        bool written = false;
        std::string error; // the failure's text when not written
    };

    // `path` names the file the writer writes, so a reader of it can wait (WaitForWritesTo).
    SaveWriter(std::filesystem::path path, WriteFunction write);
    // Waits for the write in flight and the bytes waiting, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands the bytes to the writer thread (started on first use); replaces bytes still waiting.
    void Submit(std::vector<std::uint8_t> bytes);
    // Blocks until nothing waits and nothing is being written.
    void Flush();
    // The outcomes of the writes finished since the last call, oldest first.
    std::vector<Outcome> TakeOutcomes();

    // Blocks until every writer of that path is idle: a load never reads half a rotation.
    static void WaitForWritesTo(const std::filesystem::path& path);

private:
    void Run();

    const std::filesystem::path _path;
    const WriteFunction _write;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::optional<std::vector<std::uint8_t>> _waiting;
    bool _writing = false;
    bool _stopping = false;
    std::vector<Outcome> _outcomes;
    std::thread _thread;
};

} // namespace lanebound
