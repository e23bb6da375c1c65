// The save writer's thread, its hand-over slot and the registry that lets a load wait for writes.
#include "profile/SaveWriter.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace lanebound {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<SaveWriter*> writers;
    std::vector<std::filesystem::path> paths;
};

// Never destroyed: a profile that lives in a static is destroyed after any static made later,
// and its writer still leaves the registry then.
Registry& Writers() {
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

SaveWriter::SaveWriter(std::filesystem::path path, WriteFunction write) : _path(std::move(path)), _write(std::move(write)) {
    Registry& registry = Writers();
    std::lock_guard lock(registry.mutex);
    registry.writers.push_back(this);
    registry.paths.push_back(_path);
}

SaveWriter::~SaveWriter() {
    {
        Registry& registry = Writers();
        std::lock_guard lock(registry.mutex);
        const auto at = std::find(registry.writers.begin(), registry.writers.end(), this);
        registry.paths.erase(registry.paths.begin() + (at - registry.writers.begin()));
        registry.writers.erase(at);
    }
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
}

void SaveWriter::Submit(std::vector<std::uint8_t> bytes) {
    {
        std::lock_guard lock(_mutex);
        _waiting = std::move(bytes);
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_waiting && !_writing; });
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeOutcomes() {
    std::lock_guard lock(_mutex);
    return std::exchange(_outcomes, {});
}

void SaveWriter::WaitForWritesTo(const std::filesystem::path& path) {
    std::vector<SaveWriter*> same;
    {
        Registry& registry = Writers();
        std::lock_guard lock(registry.mutex);
        for (std::size_t i = 0; i < registry.writers.size(); ++i) {
            if (registry.paths[i] == path) same.push_back(registry.writers[i]);
        }
    }
    for (SaveWriter* writer : same) writer->Flush();
}

//   waits until bytes are handed over (or the writer stops with nothing left)
//   takes them (the slot is free again for newer bytes) and writes them outside the lock
//   records the outcome; wakes Flush when nothing more waits
void SaveWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _waiting || _stopping; });
        if (!_waiting) break;
        std::vector<std::uint8_t> bytes = std::move(*_waiting);
        _waiting.reset();
        _writing = true;
        lock.unlock();
        Outcome outcome;
        try {
            _write(bytes);
            outcome.written = true;
        } catch (const std::exception& error) {
            outcome.error = error.what();
        }
        lock.lock();
        _writing = false;
        _outcomes.push_back(std::move(outcome));
        if (!_waiting) _idle.notify_all();
    }
    _idle.notify_all();
}

} // namespace lanebound
