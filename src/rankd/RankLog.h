// The ranking server's log: one line per event on standard error, with the UTC time, safe to
// write from every request thread.
#pragma once

#include <string_view>

namespace rankd {

class RankLog {
public:
    static void Info(std::string_view text) { Write("info", text); }
    static void Warning(std::string_view text) { Write("warning", text); }
    static void Error(std::string_view text) { Write("error", text); }
    // Tests keep their output short.
    static void SetQuiet(bool quiet);

private:
    static void Write(const char* level, std::string_view text);
};

} // namespace rankd
