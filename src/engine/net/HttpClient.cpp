// The HTTP client's worker threads (cpp-httplib transfers) and the frame-thread hand-over of
// their results. Workers share only the job queue and the finished list with the frame thread.
#include "engine/net/HttpClient.h"

#include "engine/app/Engine.h"
#include "engine/net/NetworkStatus.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

namespace {

// Holds copies of what a transfer needs, so a worker never reaches into the client, which may be
// destroyed while the transfer runs.
struct Job {
    HttpRequestId id;
    std::string base; // scheme://host[:port]
    std::string path; // /path?query
    bool post;
    std::string body;
    float timeoutSeconds;
};

// A result on its way to Poll, matched to its callback by id; the callback itself stays in
// _pending and is never handed to a worker.
struct Done {
    HttpRequestId id;
    HttpResponse response;
};

// How long shutdown waits for workers before leaving slow transfers to finish on their own.
constexpr std::chrono::milliseconds SHUTDOWN_GRACE{250};
// Workers give up a little after the frame thread has reported the time-out, so the reported
// error is always the time-out and never a read failure that raced it.
constexpr float WORKER_TIMEOUT_SLACK = 0.5f;

struct UrlParts {
    std::string base;
    std::string path;
};

// Splits an absolute http(s) address. Control characters and blanks are refused: the path is
// written into the request line as it is, so they could smuggle headers.
std::optional<UrlParts> SplitUrl(const std::string& url, std::string& error) {
    if (url.empty()) {
        error = "no address given";
        return std::nullopt;
    }
    // Bytes are read as unsigned, because a UTF-8 byte of 0x80 or more would be negative as a
    // signed char and fail the test for control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            error = "address contains blanks or control characters";
            return std::nullopt;
        }
    }
    std::size_t schemeEnd = url.find("://");
    // Without "://" the scheme stays empty and is refused below, so schemeEnd + 3 is only computed
    // from a position that was found.
    std::string scheme = schemeEnd == std::string::npos ? std::string() : url.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (scheme != "http" && scheme != "https") {
        error = "not an http:// or https:// address: " + url;
        return std::nullopt;
    }
    std::string rest = url.substr(schemeEnd + 3);
    std::size_t hostEnd = rest.find_first_of("/?#");
    std::string host = rest.substr(0, hostEnd);
    if (host.empty() || host.find('@') != std::string::npos) {
        error = "no usable host in " + url;
        return std::nullopt;
    }
    std::string path = hostEnd == std::string::npos ? "/" : rest.substr(hostEnd);
    path = path.substr(0, path.find('#'));
    if (path.empty() || path.front() != '/') path.insert(0, "/");
    return UrlParts{scheme + "://" + host, path};
}

// Runs on a worker without the lock. Each call has its own httplib client, so parallel transfers
// share nothing, and failures come back as text in the response's error.
HttpResponse Perform(const Job& job) {
    HttpResponse response;
    httplib::Client client(job.base);
    if (!client.is_valid()) {
        response.error = "cannot open a client for " + job.base;
        return response;
    }
    float seconds = std::max(0.0f, job.timeoutSeconds) + WORKER_TIMEOUT_SLACK;
    // Splits the limit into whole seconds and microseconds: 30 s plus the slack is 30.5, giving 30
    // and 500000. The limits apply to connecting, reading and writing separately, so the request's
    // overall deadline is kept by Poll.
    auto whole = static_cast<time_t>(seconds);
    auto micro = static_cast<time_t>((seconds - static_cast<float>(whole)) * 1e6f);
    client.set_connection_timeout(whole, micro);
    client.set_read_timeout(whole, micro);
    client.set_write_timeout(whole, micro);
    client.set_follow_location(true);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client.enable_server_certificate_verification(true);
#endif
    httplib::Result result = job.post ? client.Post(job.path, job.body, "application/x-www-form-urlencoded")
                                      : client.Get(job.path);
    if (!result) {
        response.error = "transfer failed (" + httplib::to_string(result.error()) + ")";
        return response;
    }
    response.status = result->status;
    response.body = std::move(result->body);
    // An HTTP error keeps its status and body, so a callback can still read the server's answer
    // although Ok() is false.
    if (response.status >= 400) response.error = "HTTP status " + std::to_string(response.status);
    return response;
}

} // namespace

// State owned jointly by the client and its workers through shared_ptr, so a detached worker can
// outlive the client. The mutex guards every other member that changes; running counts workers
// that have not left their loop.
struct HttpClient::Shared {
    std::mutex mutex;
    std::condition_variable wake;   // a job was queued, or the client is stopping
    std::condition_variable exited; // a worker left its loop
    std::deque<Job> queue;
    std::vector<Done> done;
    std::vector<std::thread> threads;
    bool stopping = false;
    int running = 0;
};

namespace {

// Takes jobs in queue order until stopping is set. The pointer is passed by value, which keeps the
// shared state alive up to the last notify. The lock is free during Perform, so other workers and
// the frame thread are not held up by a transfer.
void WorkerLoop(std::shared_ptr<HttpClient::Shared> shared) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(shared->mutex);
            // The predicate covers spurious wake-ups and a notify sent while this worker was busy
            // with another job.
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            // Stopping is tested before the queue is touched, because the wait also ends with an
            // empty queue. Leaving the scope releases the lock, which is taken again below.
            if (shared->stopping) break;
            job = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        HttpResponse response = Perform(job);
        std::lock_guard lock(shared->mutex);
        if (!shared->stopping) shared->done.push_back({job.id, std::move(response)});
    }
    {
        std::lock_guard lock(shared->mutex);
        --shared->running;
    }
    shared->exited.notify_all();
}

} // namespace

// At least one worker is kept, or queued jobs would never run. No thread starts until the first
// request that needs one.
HttpClient::HttpClient(Engine* engine, const NetworkStatus* network, int workers)
    : _engine(engine), _network(network), _workerCount(std::max(1, workers)), _shared(std::make_shared<Shared>()) {
    if (_engine) _engine->AddFrameListener(FramePhase::Input, this);
}

HttpClient::~HttpClient() {
    if (_engine) _engine->RemoveFrameListener(this);
    _pending.clear();
    std::unique_lock lock(_shared->mutex);
    _shared->stopping = true;
    _shared->queue.clear();
    _shared->done.clear();
    _shared->wake.notify_all();
    // The wait releases the mutex, which workers need in order to see stopping and lower running.
    // If no worker was ever started, running is 0 and this returns at once.
    bool allExited = _shared->exited.wait_for(lock, SHUTDOWN_GRACE, [&] { return _shared->running == 0; });
    // The handles leave the shared state before the lock goes: a worker may be its last owner, and
    // destroying a std::thread that is neither joined nor detached ends the program.
    std::vector<std::thread> threads = std::move(_shared->threads);
    lock.unlock();
    // A worker stuck in a slow connect keeps the shared state alive and ends on its own time-out.
    for (std::thread& thread : threads) {
        if (allExited) thread.join();
        else thread.detach();
    }
}

// Called from Start on the frame thread, so the flag needs no lock. New workers block on the mutex
// until all of them are counted and stored.
void HttpClient::StartWorkers() {
    if (_workersStarted) return;
    _workersStarted = true;
    std::lock_guard lock(_shared->mutex);
    for (int i = 0; i < _workerCount; ++i) {
        ++_shared->running;
        _shared->threads.emplace_back(WorkerLoop, _shared);
    }
}

HttpRequestId HttpClient::Get(std::string url, HttpCallback callback, HttpOptions options) {
    return Start(std::move(url), false, std::string(), std::move(callback), options);
}

HttpRequestId HttpClient::PostForm(std::string url, FormFields fields, HttpCallback callback, HttpOptions options) {
    return Start(std::move(url), true, EncodeForm(fields), std::move(callback), options);
}

HttpRequestId HttpClient::Start(std::string url, bool post, std::string body, HttpCallback callback, HttpOptions options) {
    // Incrementing first makes the first id 1, which keeps 0 free.
    HttpRequestId id = ++_nextId;
    // NaN and infinity cannot be converted to a clock duration, so they become 30 s; negative
    // values become 0, which expires at the next Poll unless a result is already there.
    float timeout = std::isfinite(options.timeoutSeconds) ? std::max(0.0f, options.timeoutSeconds) : 30.0f;
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(timeout));
    _pending.emplace(id, Pending{std::move(callback), deadline, timeout});

    // Failures known at once still arrive through Poll, like every other completion.
    std::string error;
    std::optional<UrlParts> parts;
    if (_network && !_network->IsReachable()) error = "network not reachable";
    else parts = SplitUrl(url, error);
    // Empty parts mark both kinds of early failure. The result goes straight to the finished list,
    // without starting workers.
    if (!parts) {
        std::lock_guard lock(_shared->mutex);
        _shared->done.push_back({id, HttpResponse{0, std::string(), std::move(error)}});
        return id;
    }

    StartWorkers();
    {
        std::lock_guard lock(_shared->mutex);
        _shared->queue.push_back(Job{id, std::move(parts->base), std::move(parts->path), post, std::move(body), timeout});
    }
    _shared->wake.notify_one();
    return id;
}

// Removing the entry from _pending is what stops the callback; clearing the queue only saves a
// transfer that has not begun.
bool HttpClient::Cancel(HttpRequestId id) {
    if (_pending.erase(id) == 0) return false;
    // A transfer already running finishes in the background; Poll drops its result.
    std::lock_guard lock(_shared->mutex);
    std::erase_if(_shared->queue, [id](const Job& job) { return job.id == id; });
    return true;
}

void HttpClient::CancelAll() {
    _pending.clear();
    std::lock_guard lock(_shared->mutex);
    _shared->queue.clear();
    _shared->done.clear();
}

std::size_t HttpClient::ReadyCount() const {
    std::lock_guard lock(_shared->mutex);
    // Results of cancelled requests can still sit in the list, so only ids that are still pending
    // count.
    return static_cast<std::size_t>(std::count_if(_shared->done.begin(), _shared->done.end(),
                                                  [this](const Done& d) { return _pending.count(d.id) != 0; }));
}

// Delivers results first and expires requests second, so an answer that has arrived wins over a
// deadline that passed in the same frame.
void HttpClient::Poll() {
    std::vector<Done> batch;
    {
        std::lock_guard lock(_shared->mutex);
        // Swapping the list out lets callbacks run without the mutex; one that called Get or
        // Cancel would otherwise lock it twice and hang.
        batch.swap(_shared->done);
    }
    // A callback may cancel or start requests, so each one is looked up again before it runs.
    for (Done& done : batch) {
        auto it = _pending.find(done.id);
        if (it == _pending.end()) continue;
        HttpCallback callback = std::move(it->second.callback);
        // The entry goes before the call, so the callback runs once, and requests it starts may
        // rehash the map without harming a live iterator.
        _pending.erase(it);
        if (callback) callback(done.response);
    }

    auto now = std::chrono::steady_clock::now();
    // Ids are collected first because callbacks change _pending during the loop. Sorting replaces
    // the map's unspecified order with the order of the requests.
    std::vector<HttpRequestId> expired;
    for (const auto& [id, pending] : _pending) {
        if (pending.deadline <= now) expired.push_back(id);
    }
    std::sort(expired.begin(), expired.end());
    for (HttpRequestId id : expired) {
        auto it = _pending.find(id);
        if (it == _pending.end()) continue;
        // Moved out first, since Cancel erases the entry and any job still queued for it.
        Pending pending = std::move(it->second);
        Cancel(id);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(pending.timeoutSeconds));
        if (pending.callback) pending.callback(HttpResponse{0, std::string(), std::string("timed out after ") + seconds + " s"});
    }
}

void HttpClient::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Input) Poll();
}

// Escapes byte by byte: "a b&c" becomes "a+b%26c", and a two-byte UTF-8 character becomes two
// escapes.
std::string HttpClient::EncodeForm(const FormFields& fields) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    auto encode = [&](const std::string& text) {
        for (unsigned char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
                out.push_back(static_cast<char>(c));
            } else if (c == ' ') {
                out.push_back('+');
            } else {
                out.push_back('%');
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            }
        }
    };
    for (const auto& [key, value] : fields) {
        // Each field writes at least '=', so the output is empty only before the first one, even
        // when a key and value are empty.
        if (!out.empty()) out.push_back('&');
        encode(key);
        out.push_back('=');
        encode(value);
    }
    return out;
}

} // namespace engine
