// The standings pages under a flood: 200 browsers load the page for 10 s while a game pushes
// scores. Counts error answers and compares the push p99 with the idle one. The pages run on
// their own listener and thread pool (lanebound-rankd --web-port), as a busy deployment would.
// Exits 1 when an answer failed or the push p99 more than doubled.
#include "rankd/RankListener.h"
#include "rankd/RankLog.h"
#include "rankd/RankService.h"
#include "rankd/RankStore.h"
#include "rankd/RankWeb.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Whole seconds since the Unix epoch, the clock given to both the service and the pages.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Takes a copy, so sorting leaves the caller's list alone. With 300 values it returns element 297.
double P99(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

// Pushes for `seconds`, one after another; the latencies in ms, and the failures counted.
std::vector<double> Pushes(int port, double seconds, std::atomic<int>& failures) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::vector<double> latencies;
    // The deadline is checked before each push, so the last one may end a little after it.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (int n = 0; Clock::now() < end; ++n) {
        const auto start = Clock::now();
        // The uids cycle through p0 to p999, the players seeded in main. The count restarts at 0
        // with each call, so the idle and the loaded run send the same sequence.
        auto result = client.Post("/PushScore", httplib::Params{{"uid", "p" + std::to_string(n % 1000)}, {"appid", "lanebound"},
                                                                {"tag", "Highscore"}, {"score", std::to_string(n)},
                                                                {"week", "201833"}});
        // Failed pushes are timed too, so they count in the p99 as well as in failures.
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result || result->status != 200) ++failures;
    }
    return latencies;
}

} // namespace

// Seeds a store, starts the game and page servers on it, measures pushes alone for 3 s, then again
// for 10 s under the flood, and compares the two.
int main() {
    rankd::RankLog::SetQuiet(true);
    const auto file = std::filesystem::temp_directory_path() / "lanebound-web-load.sqlite";
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + end);
    auto store = rankd::OpenRankStore(file.string(), 8);
    for (int i = 0; i < 1000; ++i) {
        const std::string uid = "p" + std::to_string(i);
        // The raw string ends right before the number, so player 7 gets {"nick":"Player7"}.
        store->UpsertPlayer("lanebound", uid, "Player" + std::to_string(i), R"({"nick":"Player)" + std::to_string(i) + "\"}");
        store->PushScore({"lanebound", "Highscore", "week=201833"}, uid, i);
    }
    rankd::RankServiceConfig config;
    config.requestsPerMinute = 0;
    config.clock = Now;
    rankd::RankService service(*store, config);
    rankd::RankWeb web(*store, "lanebound", Now);
    httplib::Server game, pages;
    // With separate pools the flood can occupy only the two page workers, and the pushes keep
    // their eight. Both sides still share the store and the processor.
    game.new_task_queue = [] { return new httplib::ThreadPool(8); };
    pages.new_task_queue = [] { return new httplib::ThreadPool(2); }; // lanebound-rankd's --web-threads default
    service.Install(game);
    web.Install(pages);
    // Both ports are bound before the threads start, so the clients below know where to connect.
    const int gamePort = rankd::RankListener::Bind(game, "127.0.0.1", 0), pagePort = rankd::RankListener::Bind(pages, "127.0.0.1", 0);
    std::thread gameThread([&] { game.listen_after_bind(); });
    std::thread pageThread([&] { pages.listen_after_bind(); });

    std::atomic<int> pushFailures{0}, pageFailures{0}, pageViews{0};
    // Has to run before the first browser starts, as it is the baseline for the verdict.
    const double idle = P99(Pushes(gamePort, 3.0, pushFailures));

    std::atomic<bool> flooding{true};
    std::vector<std::thread> browsers;
    for (int i = 0; i < 200; ++i) {
        browsers.emplace_back([&] {
            while (flooding) {
                // A new client per view means a new connection each time, like separate visitors.
                httplib::Client client("127.0.0.1", pagePort);
                client.set_connection_timeout(10);
                // With 200 browsers on two workers, about 100 pages per worker can be queued. At
                // 50 ms a page that is a 5 s wait; past 10 s without an answer the view counts as
                // failed.
                client.set_read_timeout(10);
                auto result = client.Get("/");
                if (!result || result->status != 200) {
                    // The atomic increment returns 1 to a single thread, so just the first failure
                    // is printed.
                    if (++pageFailures == 1) {
                        std::printf("first failed page view: %s\n",
                                    result ? ("HTTP " + std::to_string(result->status)).c_str() : httplib::to_string(result.error()).c_str());
                    }
                }
                ++pageViews;
            }
        });
    }
    const double loaded = P99(Pushes(gamePort, 10.0, pushFailures));
    // The browsers finish their current view and are joined while the servers still run. Stopping
    // the servers first would turn the last views into failures.
    flooding = false;
    for (std::thread& browser : browsers) browser.join();
    game.stop();
    pages.stop();
    // The listening calls return after stop. Both threads must be joined before main ends, since
    // destroying a joinable std::thread terminates the program.
    gameThread.join();
    pageThread.join();

    std::printf("page views: %d in 10 s (%.0f/s), failed: %d\n", pageViews.load(), pageViews.load() / 10.0, pageFailures.load());
    std::printf("push p99: idle %.3f ms, under the flood %.3f ms (%.2fx), failed pushes: %d\n", idle, loaded,
                idle > 0 ? loaded / idle : 0.0, pushFailures.load());
    // Failed pushes of the idle run count too. With an idle p99 of 2 ms, 4 ms under the flood
    // still passes and 4.1 ms does not.
    const bool ok = pageFailures == 0 && pushFailures == 0 && loaded <= 2.0 * idle;
    std::printf("%s\n", ok ? "ok" : "NOT OK");
    return ok ? 0 : 1;
}
