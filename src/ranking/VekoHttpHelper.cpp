/*
 * Resolves the engine's HTTP client anew for each call, so no client pointer is held between
 * requests. MakeRequest packs its arguments into one record, and PostRequest wraps the listener in
 * a closure that logs a failure before passing on the body or none. Cancel takes the handle
 * PostRequest returned.
 */
#include "ranking/VekoHttpHelper.h"

#include "platform/FindOrCreateSingleton.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

namespace lanebound {

namespace {
engine::InstanceCache<VekoHttpHelper>& Cache() {
    static engine::InstanceCache<VekoHttpHelper> cache;
    return cache;
}
// The request manager abandons transfers after 30 s on the game's real-time clock; this limit
// only frees a worker whose peer never answers at all.
constexpr float TRANSFER_LIMIT_SECONDS = 120.0f;

// The server's reason from a refusal body ({"status":0,"msg":…}), for the log.
std::string Reason(const engine::HttpResponse& response) {
    // With exceptions switched off, a malformed body parses to a discarded value; it fails
    // is_object() and gives an empty reason.
    nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("msg") && body["msg"].is_string()) return ": " + body["msg"].get<std::string>();
    return "";
}
} // namespace

VekoHttpHelper* VekoHttpHelper::Instance() { return FindOrCreateSingleton(Cache(), "HttpHelper", true); }

VekoHttpHelper::Handle VekoHttpHelper::MakeRequest(const std::string& url, TextListener callback,
                                                   const engine::FormFields& param) {
    return PostRequest({url, param, std::move(callback)});
}

VekoHttpHelper::Handle VekoHttpHelper::PostRequest(PostRequestData data) {
    auto* http = world().FindService<engine::HttpClient>();
    if (!http) {
        engine::Log::Warning("Ranking request to " + data.url + " failed: no HTTP client");
        // Runs inside the call, before the caller has a handle to store.
        if (data.callback) data.callback(std::nullopt);
        return 0;
    }
    engine::FormFields fields;
    for (auto& [key, value] : data.post) {
        if (!key.empty()) fields.emplace_back(key, value);
    }
    // The address is copied because the request below still needs it; the listener is moved,
    // leaving data.callback empty.
    auto done = [url = data.url, callback = std::move(data.callback)](const engine::HttpResponse& response) {
        if (!response.Ok()) {
            engine::Log::Warning("Ranking request to " + (url.empty() ? std::string("(no address)") : url) +
                                 " failed: " + response.error + Reason(response));
        }
        if (!callback) return;
        // A successful but empty response arrives as an empty string, not as none.
        if (response.Ok()) callback(response.body);
        else callback(std::nullopt);
    };
    engine::HttpOptions options{TRANSFER_LIMIT_SECONDS};
    // The filtered list decides: parameters whose keys are all empty still lead to a GET.
    return fields.empty() ? http->Get(data.url, std::move(done), options)
                          : http->PostForm(data.url, std::move(fields), std::move(done), options);
}

void VekoHttpHelper::Cancel(Handle handle) {
    if (handle == 0) return;
    if (auto* http = world().FindService<engine::HttpClient>()) http->Cancel(handle);
}

} // namespace lanebound
