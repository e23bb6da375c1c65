// The ranking server under load: pushes and top-20 pulls over HTTP on loopback against a week
// that already holds 100,000 players, on SQLite and on PostgreSQL side by side. Reports the
// request rate and the p99 latency of each. PostgreSQL runs when LANEBOUND_POSTGRES_URL names a
// server (scripts/with-postgres build/default/bench/rank_server_bench).
#include "rankd/RankService.h"
#include "rankd/RankStore.h"
#include "rankd/RankLog.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <pqxx/pqxx>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Must match the 100000 written into both series in Served, because the requests pick players p1
// to p100000 with this number.
constexpr int PLAYERS = 100000;
const std::string WEEK = "201833";
// The %s takes a row source with one column g, so g = 7 inserts uid p7 with nick Player7.
const char* const SEED_PLAYERS =
    "INSERT INTO players (appid, uid, nick, info) SELECT 'lanebound', 'p' || g, 'Player' || g,"
    " '{\"c\":\"ZZ\", \"w\":\"201833\", \"g\":0, \"s\":0, \"b\":0, \"nick\":\"Player' || g || '\"}' FROM %s";
// The doubled percent sign becomes the SQL modulo once Format has run. The modulo scatters the
// scores over the players: g = 126 gets 997794, and g = 127 gets 1005713 - 1000003 = 5710.
const char* const SEED_SCORES = "INSERT INTO scores (appid, tag, period, uid, score) SELECT 'lanebound', 'Highscore',"
                                " 'week=201833', 'p' || g, (g * 7919) %% 1000003 FROM %s";

// The pattern and its source together must stay under 512 characters, since snprintf cuts off the
// rest and the SQL would end in the middle.
std::string Format(const char* pattern, const char* source) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, source);
    return text;
}

// One server with its store, filled once per database kind and kept for every benchmark.
struct Served {
    // The store is declared before the service that is built on it, so it is destroyed after it.
    std::unique_ptr<rankd::RankStore> store;
    std::unique_ptr<rankd::RankService> service;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string error;

    // Setup goes empty database, store, seed rows, service, listening thread. A failure leaves its
    // text in error and returns early, with no service and no thread; Measure checks error before
    // it uses the port.
    explicit Served(const std::string& kind) {
        rankd::RankLog::SetQuiet(true);
        std::string db;
        try {
            if (kind == "sqlite") {
                const auto file = std::filesystem::temp_directory_path() / "lanebound-rank-bench.sqlite";
                // SQLite's -wal and -shm side files go too, so nothing of an earlier run mixes
                // with the new rows.
                for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + end);
                db = file.string();
                // The store is opened before the seeding because the seed statements only insert
                // into tables and never create them.
                store = rankd::OpenRankStore(db, 8);
                sqlite3* raw = nullptr;
                sqlite3_open(db.c_str(), &raw);
                // Counts g from 1 to 100000 with a recursive query, the counterpart of
                // generate_series in the PostgreSQL branch.
                const char* series = "(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < 100000) SELECT g FROM s)";
                sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
                sqlite3_exec(raw, Format(SEED_PLAYERS, series).c_str(), nullptr, nullptr, nullptr);
                sqlite3_exec(raw, Format(SEED_SCORES, series).c_str(), nullptr, nullptr, nullptr);
                sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_close(raw);
            } else {
                const char* base = std::getenv("LANEBOUND_POSTGRES_URL");
                if (!base) {
                    error = "LANEBOUND_POSTGRES_URL is not set: run through scripts/with-postgres";
                    return;
                }
                {
                    pqxx::connection admin(std::string(base) + "/postgres");
                    // PostgreSQL refuses to create or drop a database inside a transaction block,
                    // hence the nontransaction. The connection goes to another database because
                    // the one in use can't be dropped, and FORCE ends sessions still open on
                    // rank_bench.
                    pqxx::nontransaction work(admin);
                    work.exec("DROP DATABASE IF EXISTS rank_bench WITH (FORCE)");
                    work.exec("CREATE DATABASE rank_bench");
                }
                db = std::string(base) + "/rank_bench";
                store = rankd::OpenRankStore(db, 8);
                pqxx::connection seed(db);
                pqxx::work work(seed);
                const char* series = "generate_series(1, 100000) AS g";
                work.exec(Format(SEED_PLAYERS, series));
                work.exec(Format(SEED_SCORES, series));
                // Gives the planner statistics for the rows just loaded, instead of leaving it to
                // plan the first queries without them until autovacuum gets there.
                work.exec("ANALYZE");
                work.commit();
            }
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        rankd::RankServiceConfig config;
        config.requestsPerMinute = 0;
        service = std::make_unique<rankd::RankService>(*store, config);
        // A keep-alive connection holds a worker while it is open, so eight workers leave room for
        // the four clients of the largest run. The server takes ownership of the pool.
        server.new_task_queue = [] { return new httplib::ThreadPool(8); };
        service->Install(server);
        // The port is bound before the thread starts, so it is known when the constructor returns
        // and an early client waits in the backlog instead of being refused.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~Served() {
        // Stopping makes listen_after_bind return, so the join can end. After a failed setup there
        // is no thread to join.
        server.stop();
        if (thread.joinable()) thread.join();
    }
};

// The threads of one benchmark arrive here together. The lock is held while Served is built, so
// the first thread fills the database and the others wait for it. A failed setup is kept as well,
// and later benchmarks of that kind report the same error without a retry.
Served& ServerFor(const std::string& kind) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Served>> servers;
    std::lock_guard lock(mutex);
    auto& served = servers[kind];
    if (!served) served = std::make_unique<Served>(kind);
    return *served;
}

// Sorts the caller's list in place and reads the percentiles by index: with 200 samples, p50 is
// element 100 and p99 is element 198.
void Report(benchmark::State& state, std::vector<double>& latencies) {
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) return;
    // Each thread measures its own requests; the counters show the threads' average.
    state.counters["p50_ms"] = benchmark::Counter(latencies[latencies.size() / 2], benchmark::Counter::kAvgThreads);
    state.counters["p99_ms"] = benchmark::Counter(latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)],
                                                  benchmark::Counter::kAvgThreads);
    // One iteration is one request, so the items per second summed over the threads are the
    // request rate.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

template <typename Request>
void Measure(benchmark::State& state, const std::string& kind, Request request) {
    // Comes before the timed loop, so filling the database is not measured.
    Served& served = ServerFor(kind);
    if (!served.error.empty()) {
        state.SkipWithError(served.error.c_str());
        return;
    }
    // Each thread has its own client, and with keep-alive its requests share a connection, so the
    // latencies don't include a new TCP handshake every time.
    httplib::Client client("127.0.0.1", served.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::vector<double> latencies;
    // Threads start a million apart, so their request numbers overlap only after 1,000,000
    // requests in one run.
    std::int64_t n = state.thread_index() * 1000000;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        httplib::Result result = request(client, n++);
        latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The result is tested first because it holds no response when the connection itself
        // failed.
        if (!result || result->status != 200) {
            state.SkipWithError("a request failed");
            return;
        }
    }
    Report(state, latencies);
}

void PullTop20(benchmark::State& state, const std::string& kind) {
    Measure(state, kind, [](httplib::Client& client, std::int64_t n) {
        // Adding 1 matches the seeded uids: n = 99999 asks for p100000, and n = 100000 is back at
        // p1.
        const std::string uid = "p" + std::to_string(1 + n % PLAYERS);
        return client.Post("/PullList", httplib::Params{{"uid", uid}, {"appid", "lanebound"}, {"tag", "Highscore"},
                                                        {"start", "0"}, {"end", "19"}, {"week", WEEK}});
    });
}

void Push(benchmark::State& state, const std::string& kind) {
    Measure(state, kind, [](httplib::Client& client, std::int64_t n) {
        // Steps of 7 spread the writes: p1, p8, p15 and so on. As 7 shares no factor with 100000,
        // any 100,000 consecutive numbers reach each player once.
        const std::string uid = "p" + std::to_string(1 + (n * 7) % PLAYERS);
        return client.Post("/PushScore", httplib::Params{{"uid", uid}, {"appid", "lanebound"}, {"tag", "Highscore"},
                                                         {"score", std::to_string(n % 2000000)}, {"week", WEEK}});
    });
}

} // namespace

// Real time is used because the work happens on the server's threads, which the CPU time of the
// calling thread would miss. The pulls are registered before the pushes, so they run on the week
// as it was seeded.
BENCHMARK_CAPTURE(PullTop20, sqlite, std::string("sqlite"))->UseRealTime()->Threads(1)->Threads(4);
BENCHMARK_CAPTURE(Push, sqlite, std::string("sqlite"))->UseRealTime()->Threads(1)->Threads(4);
BENCHMARK_CAPTURE(PullTop20, postgresql, std::string("postgresql"))->UseRealTime()->Threads(1)->Threads(4);
BENCHMARK_CAPTURE(Push, postgresql, std::string("postgresql"))->UseRealTime()->Threads(1)->Threads(4);

BENCHMARK_MAIN();
