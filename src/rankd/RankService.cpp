// Endpoint handlers of the ranking server. Each command checks its application id, device rate
// and parameters before the store is touched; refusals are answered and logged in one place.
#include "rankd/RankService.h"

#include "rankd/RankLog.h"
#include "rankd/RankRules.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

namespace rankd {

// Install pairs this array with its handler array by index, so both must change together. The
// first two paths share one handler.
const char* const RankService::COMMAND_PATHS[8] = {
    "/Register", "/UpdateUserInfo", "/PushScore", "/PullList", "/GetUserName", "/GetServerTime", "/UpdateUserName",
    "/GetListCount",
};

namespace {

// A request the server will not serve: the HTTP status and the reason the client and log get.
struct Refusal {
    // Thrown by the checks and caught in Serve. It isn't a std::exception, so it needs its own
    // catch there.
    int status;
    std::string msg;
};

constexpr int MAX_ROWS = 100;
// Largest zero-based row index a client may name, which also keeps the later casts to int in
// range.
constexpr int MAX_END = 10000;

// A missing parameter and an empty one look the same to callers.
std::string Param(const httplib::Request& request, const char* key) {
    return request.has_param(key) ? request.get_param_value(key) : std::string();
}

// Throws instead of returning a failure, so handlers can use the result directly. The key varies
// because the user name commands send "uuid" and the others "uid".
std::string Uid(const httplib::Request& request, const char* key) {
    std::string uid = Param(request, key);
    if (!RankRules::ValidUid(uid)) throw Refusal{400, "missing or malformed device id"};
    return uid;
}

// "week=201833" for the first non-empty of month, week and day; "" for none.
std::string Period(const httplib::Request& request) {
    // Order decides when several are sent: with month=201808 and week=201833 the result is
    // "month=201808", and week isn't even checked.
    for (const char* key : {"month", "week", "day"}) {
        std::string value = Param(request, key);
        if (value.empty()) continue;
        if (!RankRules::ValidPeriodValue(value)) throw Refusal{400, std::string("malformed ") + key};
        // The prefix keeps a week and a month with the same digits in separate lists.
        return std::string(key) + "=" + value;
    }
    return "";
}

// Copies the application id without checking it, so CheckApp has to run first.
ListKey List(const httplib::Request& request) {
    std::string tag = Param(request, "tag");
    if (!RankRules::ValidTag(tag)) throw Refusal{400, "missing or malformed tag"};
    return {Param(request, "appid"), tag, Period(request)};
}

void Answer(httplib::Response& response, const std::string& body, const char* type = "application/json") {
    response.status = 200;
    response.set_content(body, type);
}

const std::string OK = R"({"status":1})";

// Building the body through json escapes any quotes in the message.
std::string Failure(const std::string& msg) { return nlohmann::json{{"status", 0}, {"msg", msg}}.dump(); }

// The user info goes out as a string that holds JSON text, not as a nested object. The row's
// device id is left out.
nlohmann::json RowJson(const ScoreRow& row) { return {{"r", row.rank}, {"s", row.score}, {"i", row.info}}; }

// Compares prefixes of the text. The last one is an IPv4 loopback peer as a dual-stack IPv6 socket
// reports it.
bool IsLocalAddress(const std::string& address) {
    return address == "::1" || address.starts_with("127.") || address.starts_with("10.") ||
           address.starts_with("192.168.") || address.starts_with("::ffff:127.");
}

std::int64_t SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

// Members are initialized in the order the class declares them, so _config must stay declared
// before _limiter, which reads its limit from it.
RankService::RankService(RankStore& store, RankServiceConfig config)
    : _store(store), _config(std::move(config)), _limiter(_config.requestsPerMinute) {
    // Calling an empty std::function throws, so the default is filled in before any request can
    // ask for the time.
    if (!_config.clock) _config.clock = SystemClock;
}

void RankService::Install(httplib::Server& server) {
    const Handler handlers[8] = {
        &RankService::UpdateInfo, &RankService::UpdateInfo, &RankService::PushScore, &RankService::PullList,
        &RankService::GetUserName, &RankService::GetServerTime, &RankService::UpdateUserName, &RankService::GetListCount,
    };
    for (int i = 0; i < 8; ++i) {
        const char* path = COMMAND_PATHS[i];
        // The path and handler are copied into the lambda because the loop variables are gone when
        // a request arrives. It also holds `this`, so the service must outlive the server's use of
        // these routes. Adding 1 to the path skips the slash for the log.
        auto serve = [this, path, handler = handlers[i]](const httplib::Request& q, httplib::Response& r) {
            Serve(path + 1, handler, q, r);
        };
        // Both methods get the same function, since httplib puts query parameters and URL-encoded
        // form fields in the same place.
        server.Post(path, serve);
        server.Get(path, serve);
    }
    server.Get(std::string(COUNTRY_PATH) + "(.*)",
               [this](const httplib::Request& q, httplib::Response& r) { Serve("country", &RankService::Country, q, r); });
    server.set_payload_max_length(_config.maxBody);
    // Answers are small: sent at once rather than held back for more bytes.
    server.set_tcp_nodelay(true);
    // Answers httplib gives on its own (413 for an oversized body, 404, 400 for a broken request)
    // get the same JSON form and a log line.
    server.set_error_handler([](const httplib::Request& q, httplib::Response& r) {
        // Refusals of the handlers are already answered and logged.
        if (!r.body.empty()) return;
        const std::string msg = r.status == 413   ? "request body too large"
                                : r.status == 404 ? "no such command"
                                                  : "malformed request (HTTP " + std::to_string(r.status) + ")";
        RankLog::Warning("refused " + q.method + " " + q.path + " from " + q.remote_addr + ": " + msg);
        r.set_content(Failure(msg), "application/json");
    });
    // Serve catches refusals and standard exceptions itself, so for this class's routes only what
    // escapes it ends here. The client learns no details.
    server.set_exception_handler([](const httplib::Request& q, httplib::Response& r, std::exception_ptr) {
        RankLog::Error("request " + q.path + " from " + q.remote_addr + " failed unexpectedly");
        r.status = 500;
        r.set_content(Failure("internal error"), "application/json");
    });
}

// Common path of all endpoints: count the request against the rate limit, run the handler, and
// turn whatever it throws into a status, a JSON body and a log line.
void RankService::Serve(const char* name, Handler handler, const httplib::Request& request, httplib::Response& response) {
    try {
        std::string device = Param(request, "uid");
        if (device.empty()) device = Param(request, "uuid");
        // Requests that name no device are counted by address. The space in the prefix keeps this
        // key apart from any id ValidUid accepts.
        if (device.empty()) device = "address " + request.remote_addr;
        if (!_limiter.Allow(device)) throw Refusal{429, "too many requests"};
        (this->*handler)(request, response);
    } catch (const Refusal& refusal) {
        RankLog::Warning(std::string("refused ") + name + " from " + request.remote_addr + ": " + refusal.msg);
        response.status = refusal.status;
        response.set_content(Failure(refusal.msg), "application/json");
    } catch (const std::exception& e) {
        // The exception text goes to the log only, and the client gets a fixed message with 503.
        // JSON library exceptions end up here too.
        RankLog::Error(std::string(name) + " failed in the store: " + e.what());
        response.status = 503;
        response.set_content(Failure("ranking storage unavailable"), "application/json");
    }
}

// Each command handler calls this first, before it reads other parameters or the store. The
// country lookup does not.
void RankService::CheckApp(const httplib::Request& request) {
    if (!_config.appids.contains(Param(request, "appid"))) throw Refusal{403, "unknown application id"};
}

void RankService::UpdateInfo(const httplib::Request& request, httplib::Response& response) {
    CheckApp(request);
    const std::string uid = Uid(request, "uid");
    std::string why;
    std::optional<std::string> info = RankRules::NormalizeInfo(Param(request, "info"), why);
    if (!info) throw Refusal{400, why};
    // Read back from the normalized record, where NormalizeInfo has made sure the member exists,
    // so the stored nickname and the stored text agree.
    const std::string nick = nlohmann::json::parse(*info).at("nick");
    _store.UpsertPlayer(Param(request, "appid"), uid, nick, *info);
    Answer(response, OK);
}

void RankService::PushScore(const httplib::Request& request, httplib::Response& response) {
    CheckApp(request);
    const std::string uid = Uid(request, "uid");
    const ListKey list = List(request);
    // Checked before the player is written below, so a refused score leaves the store unchanged.
    std::optional<std::int64_t> score = RankRules::ParseInteger(Param(request, "score"), 0, _config.scoreCeiling);
    if (!score) throw Refusal{400, "score is not a whole number from 0 to " + std::to_string(_config.scoreCeiling)};
    std::string infoText = Param(request, "info");
    // User info is optional here. When sent, it registers or updates the player in the same
    // request; without it the player must already exist.
    if (!infoText.empty()) {
        std::string why;
        std::optional<std::string> info = RankRules::NormalizeInfo(infoText, why);
        if (!info) throw Refusal{400, why};
        _store.UpsertPlayer(list.appid, uid, nlohmann::json::parse(*info).at("nick"), *info);
    } else if (!_store.FindPlayer(list.appid, uid)) {
        throw Refusal{403, "unknown player: register first"};
    }
    // The result is ignored: a score that doesn't beat the stored one is still answered as
    // success.
    _store.PushScore(list, uid, *score);
    Answer(response, OK);
}

void RankService::PullList(const httplib::Request& request, httplib::Response& response) {
    CheckApp(request);
    const std::string uid = Uid(request, "uid");
    const ListKey list = List(request);
    std::optional<std::int64_t> start = RankRules::ParseInteger(Param(request, "start"), 0, MAX_END);
    std::optional<std::int64_t> end = RankRules::ParseInteger(Param(request, "end"), 0, MAX_END);
    // The end is inclusive, so 0 to 99 is 100 rows and passes, while 0 to 100 is refused.
    if (!start || !end || *end < *start || *end - *start >= MAX_ROWS) {
        throw Refusal{400, "start and end must name at most 100 rows"};
    }
    // The requester's own row first, then the asked-for ranks.
    nlohmann::json rows = nlohmann::json::array({RowJson(_store.Own(list, uid))});
    // The requester can appear twice, once in the leading own row and again here, so a full
    // request returns up to 101 rows.
    for (const ScoreRow& row : _store.Top(list, static_cast<int>(*start), static_cast<int>(*end))) {
        rows.push_back(RowJson(row));
    }
    Answer(response, rows.dump());
}

void RankService::GetUserName(const httplib::Request& request, httplib::Response& response) {
    CheckApp(request);
    const auto player = _store.FindPlayer(Param(request, "appid"), Uid(request, "uuid"));
    // An unknown player is answered with status 200 and a JSON failure body, not thrown as a
    // refusal, so no warning is logged. A known one gets the bare nickname as plain text.
    Answer(response, player ? player->first : Failure("unknown player"), player ? "text/plain" : "application/json");
}

void RankService::GetServerTime(const httplib::Request& request, httplib::Response& response) {
    CheckApp(request);
    Answer(response, std::to_string(_config.clock()), "text/plain");
}

void RankService::UpdateUserName(const httplib::Request& request, httplib::Response& response) {
    CheckApp(request);
    const std::string uid = Uid(request, "uuid");
    const std::string nick = Param(request, "nick");
    std::string why;
    // Has to come before the write, because WithNick takes the nickname unchecked.
    if (!RankRules::ValidNickname(nick, why)) throw Refusal{400, why};
    const std::string appid = Param(request, "appid");
    const auto player = _store.FindPlayer(appid, uid);
    if (!player) throw Refusal{403, "unknown player: register first"};
    // The nickname is stored both in its own field and inside the user-info text, so both are
    // replaced together.
    _store.UpsertPlayer(appid, uid, nick, RankRules::WithNick(player->second, nick));
    Answer(response, OK);
}

void RankService::GetListCount(const httplib::Request& request, httplib::Response& response) {
    CheckApp(request);
    Answer(response, std::to_string(_store.Count(List(request))), "text/plain");
}

void RankService::Country(const httplib::Request& request, httplib::Response& response) {
    // Match 0 is the whole path and match 1 is what follows "/country/". When that is empty, the
    // requester's own address is used.
    std::string address = request.matches.size() > 1 ? request.matches[1].str() : std::string();
    if (address.empty()) address = request.remote_addr;
    // Without a location database only local addresses have an answer.
    if (!IsLocalAddress(address)) throw Refusal{404, "no country known for this address"};
    Answer(response, nlohmann::json{{"countryCode", _config.localCountry}}.dump());
}

} // namespace rankd
