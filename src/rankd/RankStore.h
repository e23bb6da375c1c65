// Where the ranking server keeps its players and their best scores: one interface, an SQLite file
// on one machine and PostgreSQL shared by many servers. Every method may be called from several
// request threads at once; every value reaches the database as a bound parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rankd {

// One ranked list: an application, a tag ("Highscore") and a period ("week=201833", "" = all time).
struct ListKey {
    std::string appid;
    std::string tag;
    std::string period;
};

struct ScoreRow {
    int rank = -1; // 1 = best; -1 = not ranked (or ranked below the reported depth)
    std::int64_t score = 0;
    std::string uid;
    std::string info; // the player's user-info text, "" when unknown
};

class RankStore {
public:
    // Own ranks deeper than this are reported as -1: the client shows them as "100+", and counting
    // every better player of a big week would cost a scan per pull.
    static constexpr int OWN_RANK_DEPTH = 100;

    virtual ~RankStore() = default;
    // Creates or updates the player's record (nickname and user-info text).
    virtual void UpsertPlayer(const std::string& appid, const std::string& uid, const std::string& nick,
                              const std::string& info) = 0;
    // The player's nickname and user-info text, or nothing for an unknown player.
    virtual std::optional<std::pair<std::string, std::string>> FindPlayer(const std::string& appid,
                                                                          const std::string& uid) = 0;
    // Keeps the better of the stored and the pushed score; true when the pushed one was stored.
    virtual bool PushScore(const ListKey& list, const std::string& uid, std::int64_t score) = 0;
    // Rows of ranks start+1 .. end+1 (end inclusive), best first.
    virtual std::vector<ScoreRow> Top(const ListKey& list, int start, int end) = 0;
    // The player's own row in the list: rank (-1 when absent or deeper than OWN_RANK_DEPTH), score
    // (0 when absent) and user-info text.
    virtual ScoreRow Own(const ListKey& list, const std::string& uid) = 0;
    // The periods of a tag that hold scores, newest (largest) first, at most `limit`.
    virtual std::vector<std::string> Periods(const std::string& appid, const std::string& tag, int limit) = 0;
    // The device ids of the players registered under a nickname.
    virtual std::vector<std::string> PlayersNamed(const std::string& appid, const std::string& nick) = 0;
    // Players with a score in the list.
    virtual std::int64_t Count(const ListKey& list) = 0;
    // "sqlite" or "postgresql", for the log.
    virtual const char* Kind() const = 0;
};

// Opens the store a --db value names: "postgresql://…" or "postgres://…" (a libpq connection
// address) is PostgreSQL, anything else an SQLite file. Creates or migrates the schema. Throws
// std::runtime_error naming what failed.
std::unique_ptr<RankStore> OpenRankStore(const std::string& db, int connections);

} // namespace rankd
