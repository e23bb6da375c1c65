// PostgreSQL statements of the ranking store (libpqxx). Statements are prepared once per
// connection; every value is a bound parameter.
#include "rankd/PostgresRankStore.h"

#include "rankd/RankSchema.h"

#include <pqxx/pqxx>

#include <stdexcept>

namespace rankd {

namespace {

// Any fixed number: the advisory lock that serialises migrations of one database.
constexpr long long MIGRATION_LOCK = 7401190;

void Migrate(pqxx::connection& connection) {
    pqxx::work work(connection);
    work.exec_params("SELECT pg_advisory_xact_lock($1)", MIGRATION_LOCK);
    work.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    pqxx::result found = work.exec("SELECT version FROM schema_version");
    const std::size_t current = found.empty() ? 0 : found[0][0].as<std::size_t>();
    constexpr std::size_t LATEST = RANK_SCHEMA_VERSION;
    for (std::size_t step = current; step < LATEST; ++step) work.exec(RANK_MIGRATIONS[step]);
    if (found.empty()) {
        work.exec_params("INSERT INTO schema_version (version) VALUES ($1)", static_cast<int>(LATEST));
    } else if (current < LATEST) {
        work.exec_params("UPDATE schema_version SET version = $1", static_cast<int>(LATEST));
    }
    work.commit();
}

void Prepare(pqxx::connection& c) {
    c.prepare("upsert_player", "INSERT INTO players (appid, uid, nick, info) VALUES ($1, $2, $3, $4)"
                               " ON CONFLICT (appid, uid) DO UPDATE SET nick = excluded.nick, info = excluded.info");
    c.prepare("find_player", "SELECT nick, info FROM players WHERE appid = $1 AND uid = $2");
    c.prepare("push_score", "INSERT INTO scores (appid, tag, period, uid, score) VALUES ($1, $2, $3, $4, $5)"
                            " ON CONFLICT (appid, tag, period, uid) DO UPDATE SET score = excluded.score"
                            " WHERE excluded.score > scores.score");
    c.prepare("top", "SELECT s.uid, s.score, COALESCE(p.info, '') FROM scores s"
                     " LEFT JOIN players p ON p.appid = s.appid AND p.uid = s.uid"
                     " WHERE s.appid = $1 AND s.tag = $2 AND s.period = $3"
                     " ORDER BY s.score DESC, s.uid LIMIT $4 OFFSET $5");
    c.prepare("own_score", "SELECT score FROM scores WHERE appid = $1 AND tag = $2 AND period = $3 AND uid = $4");
    c.prepare("ahead", "SELECT COUNT(*) FROM (SELECT 1 FROM scores"
                       " WHERE appid = $1 AND tag = $2 AND period = $3 AND score >= $4 AND (score > $4 OR uid < $5)"
                       " LIMIT $6) AS better");
    c.prepare("count", "SELECT COUNT(*) FROM scores WHERE appid = $1 AND tag = $2 AND period = $3");
}

} // namespace

struct PostgresRankStore::Connection {
    pqxx::connection c;
    explicit Connection(const std::string& address) : c(address) {}
    pqxx::connection& operator*() { return c; }
};

namespace {

std::unique_ptr<PostgresRankStore::Connection> Open(const std::string& address) {
    try {
        auto connection = std::make_unique<PostgresRankStore::Connection>(address);
        Migrate(connection->c);
        Prepare(connection->c);
        return connection;
    } catch (const std::exception& e) {
        // libpq's message names the host and port, never the password.
        throw std::runtime_error(std::string("postgresql: ") + e.what());
    }
}

} // namespace

PostgresRankStore::PostgresRankStore(const std::string& address, int connections)
    : _pool(connections, [&] { return Open(address); }) {}

PostgresRankStore::~PostgresRankStore() = default;

void PostgresRankStore::UpsertPlayer(const std::string& appid, const std::string& uid, const std::string& nick,
                                     const std::string& info) {
    auto c = _pool.Borrow();
    pqxx::work work(c->c);
    work.exec_prepared("upsert_player", appid, uid, nick, info);
    work.commit();
}

std::optional<std::pair<std::string, std::string>> PostgresRankStore::FindPlayer(const std::string& appid,
                                                                                const std::string& uid) {
    auto c = _pool.Borrow();
    pqxx::read_transaction work(c->c);
    pqxx::result r = work.exec_prepared("find_player", appid, uid);
    if (r.empty()) return std::nullopt;
    return std::make_pair(r[0][0].as<std::string>(), r[0][1].as<std::string>());
}

bool PostgresRankStore::PushScore(const ListKey& list, const std::string& uid, std::int64_t score) {
    auto c = _pool.Borrow();
    pqxx::work work(c->c);
    pqxx::result r = work.exec_prepared("push_score", list.appid, list.tag, list.period, uid, score);
    work.commit();
    return r.affected_rows() > 0;
}

std::vector<ScoreRow> PostgresRankStore::Top(const ListKey& list, int start, int end) {
    auto c = _pool.Borrow();
    pqxx::read_transaction work(c->c);
    pqxx::result r = work.exec_prepared("top", list.appid, list.tag, list.period, end - start + 1, start);
    std::vector<ScoreRow> rows;
    for (const auto& row : r) {
        rows.push_back({start + static_cast<int>(rows.size()) + 1, row[1].as<std::int64_t>(), row[0].as<std::string>(),
                        row[2].as<std::string>()});
    }
    return rows;
}

ScoreRow PostgresRankStore::Own(const ListKey& list, const std::string& uid) {
    auto c = _pool.Borrow();
    pqxx::read_transaction work(c->c);
    ScoreRow row;
    row.uid = uid;
    pqxx::result player = work.exec_prepared("find_player", list.appid, uid);
    if (!player.empty()) row.info = player[0][1].as<std::string>();
    pqxx::result own = work.exec_prepared("own_score", list.appid, list.tag, list.period, uid);
    if (own.empty()) return row;
    row.score = own[0][0].as<std::int64_t>();
    pqxx::result ahead = work.exec_prepared("ahead", list.appid, list.tag, list.period, row.score, uid, OWN_RANK_DEPTH);
    const auto count = ahead[0][0].as<std::int64_t>();
    row.rank = count < OWN_RANK_DEPTH ? static_cast<int>(count) + 1 : -1;
    return row;
}

std::int64_t PostgresRankStore::Count(const ListKey& list) {
    auto c = _pool.Borrow();
    pqxx::read_transaction work(c->c);
    return work.exec_prepared("count", list.appid, list.tag, list.period)[0][0].as<std::int64_t>();
}

} // namespace rankd
