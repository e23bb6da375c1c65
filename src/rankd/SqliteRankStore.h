// The ranking store in one SQLite file (WAL mode, so list pulls read while a push writes): nothing
// to install or start. The schema is created and migrated when the file is opened.
#pragma once

#include "rankd/ConnectionPool.h"
#include "rankd/RankStore.h"

#include <string>

struct sqlite3;

namespace rankd {

class SqliteRankStore : public RankStore {
public:
    // Opens (creating) the file with `connections` connections. Throws std::runtime_error.
    SqliteRankStore(const std::string& path, int connections);
    ~SqliteRankStore() override;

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
    const char* Kind() const override { return "sqlite"; }

    struct Connection;

private:
    ConnectionPool<Connection> _pool;
};

} // namespace rankd
