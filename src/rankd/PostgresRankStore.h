// The ranking store in PostgreSQL, for when one machine is not enough: many servers share one
// database and stay consistent, since a push is one atomic upsert that keeps the better score.
// The schema is created and migrated at start under an advisory lock, so servers starting
// together migrate once.
#pragma once

#include "rankd/ConnectionPool.h"
#include "rankd/RankStore.h"

#include <string>

namespace rankd {

class PostgresRankStore : public RankStore {
public:
    // `address` is a libpq connection address ("postgresql://user@host:port/db" or key=value form).
    // Throws std::runtime_error (never with the address's password in the text).
    PostgresRankStore(const std::string& address, int connections);
    ~PostgresRankStore() override;

    void UpsertPlayer(const std::string& appid, const std::string& uid, const std::string& nick,
                      const std::string& info) override;
    std::optional<std::pair<std::string, std::string>> FindPlayer(const std::string& appid,
                                                                  const std::string& uid) override;
    bool PushScore(const ListKey& list, const std::string& uid, std::int64_t score) override;
    std::vector<ScoreRow> Top(const ListKey& list, int start, int end) override;
    ScoreRow Own(const ListKey& list, const std::string& uid) override;
    std::int64_t Count(const ListKey& list) override;
    std::vector<std::string> Periods(const std::string& appid, const std::string& tag, int limit) override;
    std::vector<std::string> PlayersNamed(const std::string& appid, const std::string& nick) override;
    const char* Kind() const override { return "postgresql"; }

    struct Connection;

private:
    ConnectionPool<Connection> _pool;
};

} // namespace rankd
