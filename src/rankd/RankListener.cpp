#include "rankd/RankListener.h"

#include <httplib.h>

#include <sys/socket.h>

namespace rankd {

int RankListener::Bind(httplib::Server& server, const std::string& host, int port) {
    // The library hands each listening socket it makes to the socket options before binding it;
    // the last one made is the one bound.
    int listening = -1;
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    server.set_socket_options(httplib::default_socket_options);
    // Listening again on a listening socket only sets its queue.
    if (bound >= 0 && listening >= 0) ::listen(listening, ACCEPT_QUEUE);
    return bound;
}

} // namespace rankd
