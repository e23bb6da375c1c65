// The fatal-signal handler and its report. Everything the handler needs is prepared before a
// crash: the folder as a C string, the version and seed as text, a ring of the last frames'
// phases as pointers to string literals; the handler itself calls only open, write, rename,
// close, time, backtrace (loaded at install) and backtrace_symbols_fd.
#include "CrashReporter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace lanebound {

namespace {

// Install registers one handler for each of these, and SignalName has a text for each; a signal
// added here without a case there is reported as "a fatal signal".
constexpr int SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int STACK_DEPTH = 64;

struct FrameNote {
    int frame;
    const char* phase;
};

char folder[4096];
char seedText[24];
std::array<FrameNote, CrashReporter::FRAMES_KEPT> frames{};
// Counts every note ever made and is not wrapped to the ring size: the count modulo FRAMES_KEPT is
// the next slot to write, and the count itself tells WriteReport how much of the ring is filled.
std::atomic<unsigned> framesNoted{0};
// Room for the handler when the crash is a stack overflow.
alignas(16) char alternateStack[64 * 1024];

// Digits of value into out (at least 24 bytes); returns the length.
int FormatNumber(unsigned long long value, char* out) {
    char digits[24];
    int count = 0;
    // The digits come out lowest first, so 307 is collected as 7, 0, 3 and reversed below. The
    // body runs once even for 0, which gives "0" and not an empty text. The largest 64-bit value
    // has 20 digits, so 24 bytes also hold the terminator.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
    out[count] = '\0';
    return count;
}

void Put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = write(fd, text, left);
        // write may take only part of the text, so the loop goes on from where it stopped. An
        // interrupted call is retried; any other failure, or no progress, drops the rest, so a
        // full disk cannot keep the dying process looping here.
        if (written <= 0) {
            if (written < 0 && errno == EINTR) continue;
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void PutNumber(int fd, unsigned long long value) {
    char text[24];
    FormatNumber(value, text);
    Put(fd, text);
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted)";
    default: return "a fatal signal";
    }
}

// path = folder + "/" + name (+ number); false when it does not fit.
bool JoinPath(char* path, std::size_t size, const char* name, const char* number, const char* ending) {
    // The two ones stand for the slash and the terminator. Checking the whole length first means
    // the strcat calls below cannot run past the buffer.
    const std::size_t need = std::strlen(folder) + 1 + std::strlen(name) + std::strlen(number) + std::strlen(ending) + 1;
    if (need > size) return false;
    path[0] = '\0';
    std::strcat(path, folder);
    std::strcat(path, "/");
    std::strcat(path, name);
    std::strcat(path, number);
    std::strcat(path, ending);
    return true;
}

void WriteReport(int fd, int signal) {
    Put(fd, "Lanebound crash report\nversion: " LANEBOUND_VERSION "\nsignal: ");
    Put(fd, SignalName(signal));
    Put(fd, "\nseed: ");
    Put(fd, seedText);
    Put(fd, "\nlast frames (oldest first):\n");
    const unsigned noted = framesNoted.load(std::memory_order_acquire);
    // Once the ring has wrapped, only the newest FRAMES_KEPT notes remain. With 10 noted and 8
    // kept, first is 2 and the loop reads slots 2 to 7, then 0 and 1, oldest to newest.
    const unsigned first = noted > CrashReporter::FRAMES_KEPT ? noted - CrashReporter::FRAMES_KEPT : 0;
    for (unsigned i = first; i < noted; ++i) {
        const FrameNote& note = frames[static_cast<std::size_t>(i % CrashReporter::FRAMES_KEPT)];
        Put(fd, "  frame ");
        PutNumber(fd, static_cast<unsigned long long>(note.frame));
        Put(fd, ": ");
        Put(fd, note.phase ? note.phase : "?");
        Put(fd, "\n");
    }
    if (noted == 0) Put(fd, "  (before the first frame)\n");
    Put(fd, "stack (addr2line -e <executable> <offset> names each line):\n");
    void* stack[STACK_DEPTH];
    const int depth = backtrace(stack, STACK_DEPTH);
    backtrace_symbols_fd(stack, depth, fd);
}

void OnFatalSignal(int signal) {
    const int savedErrno = errno;
    char stamp[24];
    FormatNumber(static_cast<unsigned long long>(time(nullptr)), stamp);
    // A folder of 4095 characters, the slash, "crash-", a 20-digit stamp, ".txt" and the
    // terminator need 4127 bytes, so 4200 is enough. The three buffers take about 12 KB of the 64
    // KB alternate stack; keep that in mind when adding locals.
    char report[4200];
    char marker[4200];
    char markerTemp[4200];
    if (JoinPath(report, sizeof report, "crash-", stamp, ".txt") && JoinPath(marker, sizeof marker, CrashReporter::MARKER, "", "") &&
        JoinPath(markerTemp, sizeof markerTemp, CrashReporter::MARKER, "", ".tmp")) {
        const int fd = open(report, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            WriteReport(fd, signal);
            close(fd);
            // The marker follows the finished report and appears by rename, so the next launch
            // finds either a whole path or no new marker. It is written without a newline because
            // TakeLastReport returns the file's text untrimmed.
            const int markerFd = open(markerTemp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (markerFd >= 0) {
                Put(markerFd, report);
                close(markerFd);
                rename(markerTemp, marker);
            }
            Put(STDERR_FILENO, "lanebound: crashed; the report is in ");
            Put(STDERR_FILENO, report);
            Put(STDERR_FILENO, "\n");
        }
    }
    // The handler was reset on entry: the signal now ends the process as it would have.
    errno = savedErrno;
    // The signal is blocked while its own handler runs, so this one stays pending and takes its
    // default action when the handler returns.
    raise(signal);
}

} // namespace

void CrashReporter::Install(const std::filesystem::path& dataFolder, std::uint64_t seed) {
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    // The marker stores this path, so it is made absolute: the next launch may start in another
    // working directory.
    const std::string absolute = std::filesystem::absolute(dataFolder, error).lexically_normal().string();
    // The buffer is static and starts zeroed; copying at most 4095 bytes leaves its last byte as
    // the terminator.
    std::strncpy(folder, absolute.c_str(), sizeof folder - 1);
    FormatNumber(seed, seedText);
    // The first backtrace loads the unwinder; doing it now keeps that out of the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    // An alternate stack belongs to the calling thread alone. It must be set before a handler with
    // SA_ONSTACK can use it.
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : SIGNALS) sigaction(signal, &action, nullptr);
}

void CrashReporter::NoteFrame(int frame, const char* phase) {
    const unsigned noted = framesNoted.load(std::memory_order_relaxed);
    frames[static_cast<std::size_t>(noted % FRAMES_KEPT)] = {frame, phase};
    // The slot is filled before the count is published, and WriteReport's acquire load pairs with
    // this release. The plain load and store above and here rely on a single thread noting frames.
    framesNoted.store(noted + 1, std::memory_order_release);
}

std::string CrashReporter::TakeLastReport(const std::filesystem::path& dataFolder) {
    const std::filesystem::path marker = dataFolder / MARKER;
    std::ifstream in(marker);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::error_code error;
    std::filesystem::remove(marker, error);
    // The path is still returned when the marker cannot be removed, so the next launch will
    // announce the same report again.
    if (error) engine::Log::Warning("Crash report: cannot remove " + marker.string() + ": " + error.message());
    return text.str();
}

void CrashReporter::OnFramePhase(engine::FramePhase phase) {
    // Other phases are ignored, so a listener registered for several of them still takes one ring
    // slot per frame.
    if (phase == engine::FramePhase::Input) NoteFrame(engine::Time::FrameCount(), _phaseOf());
}

} // namespace lanebound
