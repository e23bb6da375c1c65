// A real lanebound-rankd process on a free loopback port, with its own SQLite file unless a
// database address is given, for tests of the ranking server and of the game's client.
#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class RankServer {
public:
    // Extra arguments go after --db, --port and --port-file. `db` empty: a fresh SQLite file.
    explicit RankServer(std::vector<std::string> extra = {}, std::string db = {}) {
        _db = db.empty() ? (_folder.path() / "rank.sqlite").string() : db;
        const std::string portFile = (_folder.path() / "port").string();
        std::vector<std::string> args{"--db", _db, "--port", "0", "--port-file", portFile};
        args.insert(args.end(), extra.begin(), extra.end());
        _process = std::make_unique<ChildProcess>(LANEBOUND_RANKD_EXE, args, _folder.path() / "rankd.log");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(portFile);
            if (in >> _port) return;
            if (_process->Wait(std::chrono::milliseconds(0)) != -1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _port = 0;
    }

    // 0 when the server did not come up (its log says why).
    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    const std::string& Db() const { return _db; }
    std::string Log() const {
        std::ifstream in(_folder.path() / "rankd.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Stop() { _process->Stop(); }

    // The address of the throwaway PostgreSQL cluster the test script started, or "".
    static std::string PostgresUrl() {
        const char* url = std::getenv("LANEBOUND_POSTGRES_URL");
        return url ? url : "";
    }

private:
    TempFolder _folder;
    std::string _db;
    std::unique_ptr<ChildProcess> _process;
    int _port = 0;
};

} // namespace testing_support
