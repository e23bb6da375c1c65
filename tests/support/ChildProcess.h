// A real program started by a test: spawned with its arguments, its output sent to a file, and
// stopped (SIGTERM, then SIGKILL) by its own process id when the holder ends.
#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testing_support {

class ChildProcess {
public:
    // Starts `program` with `arguments`; standard output and error go to `logFile` when given.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& logFile = {}) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!logFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        }
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, raw.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _pid > 0; }
    pid_t Pid() const { return _pid; }

    // Waits for the program to end by itself; its exit code, or -1 when it did not end in time or
    // was ended by a signal.
    int Wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        if (_pid <= 0) return _exitCode;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return _exitCode;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }

    // Asks the program to stop and waits for it; kills it when it does not stop within 5 s.
    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        if (Wait(std::chrono::seconds(5)) == -1 && _pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }

private:
    pid_t _pid = -1;
    int _exitCode = -1;
};

} // namespace testing_support
