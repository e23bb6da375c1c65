// The ranking server's commands over HTTP: one endpoint per client command, answered in the forms
// the game's client parses, and the refusals of what a hostile client could send (each a clear
// HTTP status with {"status":0,"msg":…} and a log line).
#pragma once

#include "rankd/RankStore.h"
#include "rankd/RateLimiter.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace rankd {

struct RankServiceConfig {
    std::set<std::string> appids{"lanebound"};
    // Pushed scores above this are refused.
    std::int64_t scoreCeiling = 100000000;
    // Request bodies above this many bytes are refused (413).
    std::size_t maxBody = 4096;
    // Requests per minute one device may make; 0 = no limit.
    int requestsPerMinute = 120;
    // The country answered for loopback and private addresses.
    std::string localCountry = "ZZ";
    // Seconds since 1970-01-01 UTC; the system clock unless a test sets it.
    std::function<std::int64_t()> clock;
};

class RankService {
public:
    // The store must outlive the service.
    RankService(RankStore& store, RankServiceConfig config);

    // Registers every endpoint, the body limit and the error answers on the server.
    void Install(httplib::Server& server);

    // The endpoint paths, in the order of the client's command numbers (Register … GetListCount).
    static const char* const COMMAND_PATHS[8];
    static constexpr const char* COUNTRY_PATH = "/country/";

private:
    using Handler = void (RankService::*)(const httplib::Request&, httplib::Response&);
    void Serve(const char* name, Handler handler, const httplib::Request& request, httplib::Response& response);
    // Refuses an application id the server does not serve.
    void CheckApp(const httplib::Request& request);

    // Registration and user-info updates: both store the record the client sends.
    void UpdateInfo(const httplib::Request& request, httplib::Response& response);
    void PushScore(const httplib::Request& request, httplib::Response& response);
    void PullList(const httplib::Request& request, httplib::Response& response);
    void GetUserName(const httplib::Request& request, httplib::Response& response);
    void GetServerTime(const httplib::Request& request, httplib::Response& response);
    void UpdateUserName(const httplib::Request& request, httplib::Response& response);
    void GetListCount(const httplib::Request& request, httplib::Response& response);
    void Country(const httplib::Request& request, httplib::Response& response);

    RankStore& _store;
    RankServiceConfig _config;
    RateLimiter _limiter;
};

} // namespace rankd
