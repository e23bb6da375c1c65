// Asynchronous HTTP: GET and form POST return at once, background workers do the transfers, and
// the results are handed to the callers' callbacks on the frame thread when the client is polled
// (once per frame, in the Input phase). Time-outs run on real time, not game time.
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/scene/World.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class NetworkStatus;

struct HttpResponse {
    // The HTTP status; 0 when no answer arrived.
    int status = 0;
    std::string body;
    // Empty on success; otherwise why the transfer failed (no connection, time-out, HTTP 4xx/5xx).
    std::string error;
    bool Ok() const { return error.empty(); }
};

using HttpCallback = std::function<void(const HttpResponse&)>;
// Identifies a request for Cancel; 0 is never used.
using HttpRequestId = std::uint64_t;
// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    // Real seconds from the call until the request is given up with a time-out error.
    float timeoutSeconds = 30.0f;
};

class HttpClient : public WorldService, public FrameListener {
public:
    static constexpr int DEFAULT_WORKERS = 2;

    // With an engine the client polls itself in FramePhase::Input; without one the owner calls
    // Poll. With a network status a request made while it is unreachable fails at once.
    explicit HttpClient(Engine* engine = nullptr, const NetworkStatus* network = nullptr, int workers = DEFAULT_WORKERS);
    // Drops every pending request (no callbacks) and stops the workers without waiting for slow
    // transfers to end.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of an http:// or https:// address. The callback runs exactly once, on the frame
    // thread from a later Poll, unless the request is cancelled first.
    HttpRequestId Get(std::string url, HttpCallback callback, HttpOptions options = {});
    // Starts a POST of the fields as application/x-www-form-urlencoded; otherwise as Get.
    HttpRequestId PostForm(std::string url, FormFields fields, HttpCallback callback, HttpOptions options = {});
    // Forgets the request: its callback will not run. False when it was not pending.
    bool Cancel(HttpRequestId id);
    void CancelAll();

    // Hands finished transfers and expired time-outs to their callbacks (frame thread).
    void Poll();
    // Requests whose callbacks have not run yet.
    std::size_t PendingCount() const { return _pending.size(); }
    // Results that have arrived and wait for the next Poll.
    std::size_t ReadyCount() const;

    void OnFramePhase(FramePhase phase) override;

    // The url-encoded form body ("a=1&b=x+y"), fields in the given order.
    static std::string EncodeForm(const FormFields& fields);

    struct Shared;

private:
    struct Pending {
        HttpCallback callback;
        std::chrono::steady_clock::time_point deadline;
        float timeoutSeconds;
    };
    HttpRequestId Start(std::string url, bool post, std::string body, HttpCallback callback, HttpOptions options);
    void StartWorkers();

    Engine* _engine;
    const NetworkStatus* _network;
    int _workerCount;
    std::shared_ptr<Shared> _shared;
    std::unordered_map<HttpRequestId, Pending> _pending;
    HttpRequestId _nextId = 0;
    bool _workersStarted = false;
};

} // namespace engine
