// The engine log: information, warnings and errors go to every attached sink.
// Tests attach a LogCapture to assert the literal texts the game writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Sinks are not owned; a sink must be removed before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // The standard-error sink; quiet by default below this level (tests raise it to keep output short).
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleEnabled(bool enabled);
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Records every line written while it lives.
class LogCapture : public LogSink {
public:
    LogCapture() { Log::AddSink(this); }
    ~LogCapture() override { Log::RemoveSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override { entries.push_back({level, std::string(text)}); }
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsText(std::string_view fragment) const;
    void Clear() { entries.clear(); }

    std::vector<LogEntry> entries;
};

} // namespace engine
