// lanebound-rankd: the game's ranking server. Keeps each player's best score per list and period
// in SQLite (--db FILE, the default) or PostgreSQL (--db postgresql://…) and answers the game's
// ranking client over HTTP.
#include "rankd/RankListener.h"
#include "rankd/RankLog.h"
#include "rankd/RankService.h"
#include "rankd/RankStore.h"
#include "rankd/RankWeb.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    CLI::App app{"lanebound-rankd: the Lanebound weekly top-run server", "lanebound-rankd"};
    app.set_version_flag("--version", "lanebound-rankd " LANEBOUND_VERSION);
    std::string db = "rank.sqlite", host = "127.0.0.1", portFile;
    int port = 8765, threads = 8, webPort = -1, webThreads = 2;
    std::vector<std::string> appids{"lanebound"};
    rankd::RankServiceConfig config;
    app.add_option("--db", db, "SQLite file, or a postgresql:// address")->capture_default_str();
    app.add_option("--host", host, "Address to listen on")->capture_default_str();
    app.add_option("--port", port, "Port to listen on (0: any free port)")->check(CLI::Range(0, 65535))->capture_default_str();
    app.add_option("--port-file", portFile, "Write the port here once listening");
    app.add_option("--web-port", webPort, "Serve the standings pages on their own port and threads (default: on --port)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--appid", appids, "Accepted application ids")->capture_default_str();
    app.add_option("--score-ceiling", config.scoreCeiling, "Highest score accepted")->check(CLI::NonNegativeNumber)->capture_default_str();
    app.add_option("--max-body", config.maxBody, "Largest request body in bytes")->check(CLI::PositiveNumber)->capture_default_str();
    app.add_option("--rate-limit", config.requestsPerMinute, "Requests per minute per device (0: none)")
        ->check(CLI::NonNegativeNumber)->capture_default_str();
    app.add_option("--local-country", config.localCountry, "Country code answered for local addresses")->capture_default_str();
    app.add_option("--threads", threads, "Request threads and database connections")->check(CLI::Range(1, 256))->capture_default_str();
    app.add_option("--web-threads", webThreads, "Threads serving the pages on --web-port (few: cached pages are cheap, and "
                                                "the game's commands keep the rest of the machine)")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    if (appids.empty()) {
        rankd::RankLog::Error("at least one --appid is needed");
        return 1;
    }
    config.appids = {appids.begin(), appids.end()};

    // Signals are taken by one thread that stops the server; the request threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::unique_ptr<rankd::RankStore> store;
    try {
        store = rankd::OpenRankStore(db, threads);
    } catch (const std::exception& e) {
        rankd::RankLog::Error(std::string("cannot open the ranking store: ") + e.what());
        return 1;
    }
    config.clock = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    rankd::RankService service(*store, config);
    // The standings pages show the first application's lists.
    rankd::RankWeb web(*store, appids.front(), config.clock);
    httplib::Server server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    service.Install(server);
    // Pages on their own listener keep a flood of page views from queueing in front of the game.
    httplib::Server webServer;
    std::thread webThread;
    if (webPort < 0) {
        web.Install(server);
    } else {
        webServer.new_task_queue = [webThreads] { return new httplib::ThreadPool(static_cast<std::size_t>(webThreads)); };
        webServer.set_tcp_nodelay(true);
        web.Install(webServer);
        if (rankd::RankListener::Bind(webServer, host, webPort) < 0) {
            rankd::RankLog::Error("cannot listen for the standings pages on " + host + ":" + std::to_string(webPort));
            return 1;
        }
        webThread = std::thread([&] { webServer.listen_after_bind(); });
    }
    const int bound = rankd::RankListener::Bind(server, host, port);
    if (bound < 0) {
        rankd::RankLog::Error("cannot listen on " + host + ":" + std::to_string(port));
        return 1;
    }
    if (!portFile.empty()) {
        // Written whole under a temporary name, so a reader never sees half a number.
        const std::string temporary = portFile + ".tmp";
        std::ofstream(temporary) << bound << "\n";
        std::rename(temporary.c_str(), portFile.c_str());
    }
    rankd::RankLog::Info("listening on " + host + ":" + std::to_string(bound) + " with " + store->Kind());
    std::thread stopper([&] {
        int received = 0;
        sigwait(&signals, &received);
        rankd::RankLog::Info("stopping");
        server.stop();
        webServer.stop();
    });
    server.listen_after_bind();
    // listen may also end on its own (a socket error): wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    if (webThread.joinable()) webThread.join();
    return 0;
}
