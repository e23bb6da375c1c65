// Server-rendered standings pages. Nothing a player typed reaches the page unescaped, and no
// device id, application id or internal error is ever shown.
#include "rankd/RankWeb.h"

#include "rankd/RankLog.h"
#include "rankd/RankRules.h"

#include "engine/core/Calendar.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace rankd {

namespace {

// The class names must match those written by Row, Medals and TABLE_HEAD. Narrow screens hide the
// country column, so its heading and its cells both need the class.
const char* const STYLE = R"(body{margin:0;font-family:"DejaVu Sans",sans-serif;background:#1b2130;color:#f2f4f8}
main{max-width:760px;margin:0 auto;padding:16px}
h1{font-size:1.6em;margin:.2em 0}
.left{color:#9fd3ff;margin:0 0 12px}
table{width:100%;border-collapse:collapse;font-size:1em}
th,td{padding:6px 4px;text-align:left;border-bottom:1px solid #2f3850}
th{color:#9aa3b8;font-weight:normal;font-size:.85em}
td.score{color:#ffd23f;text-align:right;font-variant-numeric:tabular-nums}
th.score{text-align:right}
td.nick{word-break:break-all}
.medal{display:inline-block;min-width:1.5em;padding:0 .25em;margin-right:2px;border-radius:.75em;text-align:center;color:#1b2130;font-size:.85em}
.g{background:#ffcc33}.s{background:#c8ccda}.b{background:#cc8040}
tr.band1 td.rank{color:#ffcc33}tr.band2 td.rank{color:#c8ccda}tr.band3 td.rank{color:#cc8040}
nav a{color:#9fd3ff;margin-right:10px;white-space:nowrap}
@media (max-width:480px){body{font-size:14px}th.country,td.country{display:none}main{padding:8px}}
)";

struct Info {
    std::string nick, country;
    std::int64_t gold = 0, silver = 0, bronze = 0;
};

// Forgiving on purpose of display: text that isn't a JSON object gives a blank Info, and a missing
// or wrongly typed member becomes "" or 0, so one odd record can't fail a whole page.
Info ReadInfo(const std::string& text) {
    Info info;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return info;
    // The contains test must come first, because operator[] on a non-const json object would
    // insert the missing key.
    auto str = [&](const char* key) { return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string(); };
    auto num = [&](const char* key) { return j.contains(key) && j[key].is_number_integer() ? j[key].get<std::int64_t>() : 0; };
    info.nick = str("nick");
    info.country = str("c");
    info.gold = num("g");
    info.silver = num("s");
    info.bronze = num("b");
    return info;
}

std::string Medals(const Info& info) {
    return "<span class=\"medal g\" title=\"gold\">" + std::to_string(info.gold) + "</span><span class=\"medal s\" title=\"silver\">" +
           std::to_string(info.silver) + "</span><span class=\"medal b\" title=\"bronze\">" + std::to_string(info.bronze) +
           "</span>";
}

std::string TwoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// "85:36:14 left" as the game shows it.
std::string TimeLeft(std::int64_t now) {
    // Hours aren't split into days: 308174 seconds gives 85 hours, 5136 % 60 = 36 minutes and 14
    // seconds.
    const std::int64_t left = engine::Calendar::SecondsToWeekEnd(now, false);
    return std::to_string(left / 3600) + ":" + TwoDigits(left / 60 % 60) + ":" + TwoDigits(left % 60) + " left";
}

// Week tags sort by year, then week number ("20185" is before "201833").
bool NewerTag(const std::string& a, const std::string& b) {
    // Compares numbers because text order would put "20185" after "201833"; here they become
    // (2018, 5) and (2018, 33). stoi throws on text without digits, so tags must pass ValidWeekTag
    // before they are sorted.
    auto key = [](const std::string& tag) {
        return std::pair{std::stoi(tag.substr(0, 4)), tag.size() > 4 ? std::stoi(tag.substr(4)) : 0};
    };
    return key(a) > key(b);
}

// Four year digits and one or two for the week. Only the shape is checked, so "201899" passes.
// Since an accepted tag is all digits, the pages can put it into HTML and links without escaping.
bool ValidWeekTag(const std::string& tag) { return tag.size() >= 5 && tag.size() <= 6 && RankRules::ValidPeriodValue(tag); }

// Nickname and country come from the player's record and are escaped; the other cells are built
// from numbers. A rank of -1 is printed as "100+".
std::string Row(const ScoreRow& row, const Info& info) {
    const int band = row.rank >= 1 && row.rank <= 3 ? 1 : row.rank <= 10 ? 2 : row.rank <= 20 ? 3 : 0;
    return "<tr class=\"band" + std::to_string(band) + "\"><td class=\"rank\">" +
           (row.rank > 0 ? std::to_string(row.rank) : std::string("100+")) + "</td><td class=\"nick\">" +
           RankWeb::Escape(info.nick) + "</td><td class=\"country\">" + RankWeb::Escape(info.country) +
           "</td><td class=\"medals\">" + Medals(info) + "</td><td class=\"score\">" + std::to_string(row.score) +
           "</td></tr>\n";
}

// The five headings must stay in the order of Row's cells. This leaves the table and its body open
// for the callers to close after the rows.
const char* const TABLE_HEAD = "<table><thead><tr><th>#</th><th>Player</th><th class=\"country\">Country</th>"
                               "<th>Medals</th><th class=\"score\">Best</th></tr></thead><tbody>\n";

} // namespace

RankWeb::RankWeb(RankStore& store, std::string appid, std::function<std::int64_t()> clock, std::chrono::milliseconds cacheFor)
    : _store(store), _appid(std::move(appid)), _clock(std::move(clock)), _cacheFor(cacheFor) {}

// Works in one pass over the input, so the ampersands it adds aren't escaped again: "<b>" becomes
// "&lt;b&gt;". Both quote characters are covered, so the result also fits inside a quoted
// attribute. Bytes of multi-byte UTF-8 characters pass unchanged.
std::string RankWeb::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// The routes hold `this`, so this object must outlive the server's use of them. Each cached route
// builds a key with its own prefix, which keeps pages of different kinds from sharing an entry.
void RankWeb::Install(httplib::Server& server) {
    server.Get("/", [this](const httplib::Request&, httplib::Response& r) {
        // The week is worked out inside the function, so only when the page is rebuilt. After a
        // week ends, the old page can remain until its cache time is over.
        Send(r, Cached("/", [this] { return WeekPage(engine::Calendar::WeekTag(_clock()), true); }));
    });
    server.Get("/style.css", [this](const httplib::Request&, httplib::Response& r) { Send(r, {200, "text/css", STYLE}); });
    server.Get(R"(/week/([^/]*))", [this](const httplib::Request& q, httplib::Response& r) {
        const std::string tag = q.matches[1];
        Send(r, Cached("/week/" + tag, [this, tag] { return WeekPage(tag, tag == engine::Calendar::WeekTag(_clock())); }));
    });
    // The pattern also takes slashes, because a nickname may contain them, while the week patterns
    // stop at one.
    server.Get(R"(/player/(.*))", [this](const httplib::Request& q, httplib::Response& r) {
        const std::string nick = httplib::detail::decode_url(q.matches[1], false);
        Send(r, Cached("/player/" + nick, [this, nick] { return PlayerPage(nick); }));
    });
    server.Get(R"(/api/week/([^/]*))", [this](const httplib::Request& q, httplib::Response& r) {
        const std::string tag = q.matches[1];
        // The defaults ask for ranks 1 to 100. The bounds stay text until WeekJson checks them, so
        // "0" and "00" make separate cache entries.
        const std::string start = q.has_param("start") ? q.get_param_value("start") : "0";
        const std::string end = q.has_param("end") ? q.get_param_value("end") : "99";
        // Capturing the locals by reference works because Cached calls the function before it
        // returns and doesn't keep it.
        Send(r, Cached("/api/week/" + tag + "?" + start + "-" + end, [&] { return WeekJson(tag, start, end); }));
    });
}

// The lock is held for the lookup and for the insert but not while the page is built, so a slow
// store query doesn't hold up requests for cached pages. Two threads that miss the same key may
// both build it, and the later insert replaces the earlier one.
RankWeb::Page RankWeb::Cached(const std::string& key, const std::function<Page()>& make) {
    // Taken before the build, so time spent in the store counts towards the page's age. The steady
    // clock isn't moved by changes to the system time.
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(_mutex);
        auto found = _cache.find(key);
        // The page is copied while the lock is held, so another thread can clear the map right
        // afterwards.
        if (found != _cache.end() && now - found->second.first < _cacheFor) return found->second.second;
    }
    Page page;
    try {
        page = make();
    } catch (const std::exception& e) {
        RankLog::Error(std::string("web page ") + key + " failed in the store: " + e.what());
        // Returned without being cached, so the next request tries the store again. Not-found
        // pages, in contrast, are cached like any other result.
        return {503, "text/html; charset=utf-8", Layout("Unavailable", "<p>The standings are not available right now.</p>")};
    }
    std::lock_guard lock(_mutex);
    // Bounded: a flood of distinct addresses cannot grow the cache without end.
    if (_cache.size() > 1000) _cache.clear();
    _cache[key] = {now, page};
    return page;
}

// All routes answer through here, so error pages carry the same headers. A browser or proxy may
// keep a page for five seconds on top of the time it has spent in the cache.
void RankWeb::Send(httplib::Response& response, const Page& page) {
    response.status = page.status;
    response.set_header("Content-Security-Policy", CONTENT_SECURITY_POLICY);
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Cache-Control", "public, max-age=5");
    response.set_content(page.body, page.type.c_str());
}

// Escapes the title but inserts the body as it is, so whoever builds the body must escape player
// text first.
std::string RankWeb::Layout(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" + Escape(title) + " – Lanebound</title><link rel=\"stylesheet\" href=\"/style.css\"></head>\n"
           "<body><main>\n" + body + "</main></body></html>\n";
}

std::string RankWeb::WeekLinks() {
    std::vector<std::string> tags;
    for (const std::string& period : _store.Periods(_appid, TAG, 200)) {
        // The tag can also hold month, day and all-time periods, which are skipped. substr(5) cuts
        // off "week=", and the shape check keeps NewerTag from throwing.
        if (period.starts_with("week=") && ValidWeekTag(period.substr(5))) tags.push_back(period.substr(5));
    }
    std::sort(tags.begin(), tags.end(), NewerTag);
    // Cut after sorting, so the twelve newest weeks remain.
    if (tags.size() > 12) tags.resize(12);
    std::string links = "<nav><a href=\"/\">This week</a>";
    for (const std::string& tag : tags) links += "<a href=\"/week/" + tag + "\">Week " + tag + "</a>";
    return links + "</nav>\n";
}

RankWeb::Page RankWeb::WeekPage(const std::string& tag, bool current) {
    // Refuses a malformed tag before the store is asked and before the tag is placed in the page.
    if (!ValidWeekTag(tag)) return NotFound("No such week.");
    const ListKey list{_appid, TAG, "week=" + tag};
    const std::vector<ScoreRow> rows = _store.Top(list, 0, TOP_ROWS - 1);
    // An empty past week is a 404, but the running week still gets its page, with a note in place
    // of rows.
    if (rows.empty() && !current) return NotFound("No scores for week " + tag + ".");
    std::string body = "<h1>Weekly top run · week " + tag + "</h1>\n";
    if (current) body += "<p class=\"left\">" + TimeLeft(_clock()) + "</p>\n";
    body += TABLE_HEAD;
    for (const ScoreRow& row : rows) body += Row(row, ReadInfo(row.info));
    body += "</tbody></table>\n";
    if (rows.empty()) body += "<p>No runs yet this week.</p>\n";
    body += WeekLinks();
    return {200, "text/html; charset=utf-8", Layout("Week " + tag, body)};
}

// Nicknames needn't be unique, so the page shows one row for each device registered under the
// name, each with its own store lookup. An invalid nickname gets the same answer as an unknown
// one.
RankWeb::Page RankWeb::PlayerPage(const std::string& nick) {
    std::string why;
    if (!RankRules::ValidNickname(nick, why)) return NotFound("No such player.");
    const std::vector<std::string> uids = _store.PlayersNamed(_appid, nick);
    if (uids.empty()) return NotFound("No such player.");
    const std::string tag = engine::Calendar::WeekTag(_clock());
    const ListKey list{_appid, TAG, "week=" + tag};
    std::string body = "<h1>" + Escape(nick) + "</h1>\n<p class=\"left\">Week " + tag + " · " + TimeLeft(_clock()) + "</p>\n";
    body += TABLE_HEAD;
    for (const std::string& uid : uids) {
        const ScoreRow row = _store.Own(list, uid);
        Info info = ReadInfo(row.info);
        // The row's text may be empty or unreadable, and then the requested nickname stands in for
        // it.
        if (info.nick.empty()) info.nick = nick;
        body += Row(row, info);
    }
    body += "</tbody></table>\n" + WeekLinks();
    return {200, "text/html; charset=utf-8", Layout(nick, body)};
}

RankWeb::Page RankWeb::WeekJson(const std::string& tag, const std::string& startText, const std::string& endText) {
    const auto failure = [](int status, const std::string& msg) {
        return Page{status, "application/json", nlohmann::json{{"status", 0}, {"msg", msg}}.dump()};
    };
    if (!ValidWeekTag(tag)) return failure(404, "no such week");
    const auto start = RankRules::ParseInteger(startText, 0, 10000), end = RankRules::ParseInteger(endText, 0, 10000);
    // Both ends are inclusive: start 10 and end 19 return the ten rows of ranks 11 to 20.
    if (!start || !end || *end < *start || *end - *start >= TOP_ROWS) {
        return failure(400, "start and end must name at most 100 rows");
    }
    nlohmann::json rows = nlohmann::json::array();
    for (const ScoreRow& row : _store.Top({_appid, TAG, "week=" + tag}, static_cast<int>(*start), static_cast<int>(*end))) {
        const Info info = ReadInfo(row.info);
        // Names are quoted as JSON but not escaped for HTML, so a page that shows them must do
        // that itself.
        rows.push_back({{"rank", row.rank}, {"nick", info.nick}, {"country", info.country}, {"score", row.score},
                        {"gold", info.gold}, {"silver", info.silver}, {"bronze", info.bronze}});
    }
    // A well-formed week without scores gives an empty array with status 200, where the HTML page
    // for a past week gives 404.
    return {200, "application/json", rows.dump()};
}

RankWeb::Page RankWeb::NotFound(const std::string& what) {
    return {404, "text/html; charset=utf-8", Layout("Not found", "<h1>Not found</h1>\n<p>" + Escape(what) + "</p>\n" + "<nav><a href=\"/\">This week</a></nav>\n")};
}

} // namespace rankd
