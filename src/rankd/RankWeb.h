// The weekly standings as web pages served by the ranking server: "/" (this week's top 100 with
// medals and the time left), "/week/<tag>", "/player/<nickname>", "/style.css", and the same
// rows as JSON at "/api/week/<tag>?start=&end=". Plain HTML with every player's text escaped and
// a content-security policy without script; pages are cached for a few seconds.
#pragma once

#include "rankd/RankStore.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace rankd {

class RankWeb {
public:
    static constexpr int TOP_ROWS = 100;
    static constexpr const char* TAG = "Highscore";
    // The page's policy: no script at all, styles only from the server's own stylesheet.
    static constexpr const char* CONTENT_SECURITY_POLICY =
        "default-src 'none'; style-src 'self'; img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

    // `appid` names the game whose standings are shown; `clock` gives seconds since 1970 UTC.
    RankWeb(RankStore& store, std::string appid, std::function<std::int64_t()> clock,
            std::chrono::milliseconds cacheFor = std::chrono::seconds(5));

    void Install(httplib::Server& server);

    // Text made safe for HTML element content and quoted attributes.
    static std::string Escape(const std::string& text);

private:
    struct Page {
        int status;
        std::string type;
        std::string body;
    };
    // The page for a path, from the cache while it is fresh.
    Page Cached(const std::string& key, const std::function<Page()>& make);
    void Send(httplib::Response& response, const Page& page);
    Page WeekPage(const std::string& tag, bool current);
    Page PlayerPage(const std::string& nick);
    Page WeekJson(const std::string& tag, const std::string& start, const std::string& end);
    Page NotFound(const std::string& what);
    std::string Layout(const std::string& title, const std::string& body);
    std::string WeekLinks();

    RankStore& _store;
    std::string _appid;
    std::function<std::int64_t()> _clock;
    std::chrono::milliseconds _cacheFor;
    std::mutex _mutex;
    std::map<std::string, std::pair<std::chrono::steady_clock::time_point, Page>> _cache;
};

} // namespace rankd
