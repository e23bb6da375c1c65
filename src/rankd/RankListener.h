// Binds the ranking server's listeners with an accept queue deep enough for a flood of browsers.
// cpp-httplib listens with a queue of 5 finished handshakes (fixed in Debian's built library): under
// a flood the kernel drops the handshakes that do not fit, and each such browser then waits out its
// read time and fails.
#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace rankd {

class RankListener {
public:
    // Handshakes the kernel holds for the accepting thread (it caps them at net.core.somaxconn).
    static constexpr int ACCEPT_QUEUE = 1024;

    // Binds `server` to host:port (0: any free port) with the deep queue; the bound port, or -1.
    static int Bind(httplib::Server& server, const std::string& host, int port);
};

} // namespace rankd
