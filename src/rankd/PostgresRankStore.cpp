// PostgreSQL statements of the ranking store (libpqxx). Statements are prepared once per
// connection; every value is a bound parameter. Each operation is one statement in autocommit,
// so it is atomic without a transaction's extra round trips.
#include "rankd/PostgresRankStore.h"

#include "rankd/RankSchema.h"

#include <pqxx/pqxx>

#include <stdexcept>

namespace rankd {

namespace {

// Any fixed number: the advisory lock that serialises migrations of one database.
constexpr long long MIGRATION_LOCK = 7401190;

// Everything runs in one transaction. PostgreSQL rolls back table changes too, so a failing step
// leaves neither a partial schema nor a wrong version number.
void Migrate(pqxx::connection& connection) {
    pqxx::work work(connection);
    // Must come before the version is read: a second server waits here until the first commits,
    // then sees the new version and skips the steps. The lock ends with the transaction, so no
    // unlock is needed.
    work.exec_params("SELECT pg_advisory_xact_lock($1)", MIGRATION_LOCK);
    work.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    pqxx::result found = work.exec("SELECT version FROM schema_version");
    // The version is the number of steps already applied, and so the index of the next one: at
    // version 2 with 4 steps, steps 2 and 3 run. An empty table counts as 0.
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

// Has to follow Migrate, because PostgreSQL resolves the table names when it prepares a statement.
// Prepared statements belong to one connection, so each connection in the pool needs its own set.
void Prepare(pqxx::connection& c) {
    c.prepare("upsert_player", "INSERT INTO players (appid, uid, nick, info) VALUES ($1, $2, $3, $4)"
                               " ON CONFLICT (appid, uid) DO UPDATE SET nick = excluded.nick, info = excluded.info");
    c.prepare("find_player", "SELECT nick, info FROM players WHERE appid = $1 AND uid = $2");
    // The WHERE skips the update unless the new score is higher, and a skipped row is not counted
    // as affected. With 500 stored, pushing 500 or 400 affects no row and 600 affects one;
    // PushScore relies on this.
    c.prepare("push_score", "INSERT INTO scores (appid, tag, period, uid, score) VALUES ($1, $2, $3, $4, $5)"
                            " ON CONFLICT (appid, tag, period, uid) DO UPDATE SET score = excluded.score"
                            " WHERE excluded.score > scores.score");
    // The left join keeps scores whose player has no row, with an empty info. Equal scores are
    // ordered by uid, which keeps pages stable and matches the tie rule in "own".
    c.prepare("top", "SELECT s.uid, s.score, COALESCE(p.info, '') FROM scores s"
                     " LEFT JOIN players p ON p.appid = s.appid AND p.uid = s.uid"
                     " WHERE s.appid = $1 AND s.tag = $2 AND s.period = $3"
                     " ORDER BY s.score DESC, s.uid LIMIT $4 OFFSET $5");
    // The own row in one round trip: info, score (null when absent) and better players up to $5.
    c.prepare("own", "WITH me AS (SELECT score FROM scores WHERE appid = $1 AND tag = $2 AND period = $3 AND uid = $4)"
                     " SELECT (SELECT info FROM players WHERE appid = $1 AND uid = $4), (SELECT score FROM me),"
                     " (SELECT COUNT(*) FROM (SELECT 1 FROM scores, me WHERE scores.appid = $1 AND scores.tag = $2"
                     " AND scores.period = $3 AND scores.score >= me.score AND (scores.score > me.score OR scores.uid < $4)"
                     " LIMIT $5) AS better)");
    c.prepare("periods", "SELECT DISTINCT period FROM scores WHERE appid = $1 AND tag = $2 ORDER BY period DESC LIMIT $3");
    c.prepare("named", "SELECT uid FROM players WHERE appid = $1 AND nick = $2 ORDER BY uid LIMIT 10");
    c.prepare("count", "SELECT COUNT(*) FROM scores WHERE appid = $1 AND tag = $2 AND period = $3");
}

} // namespace

struct PostgresRankStore::Connection {
    pqxx::connection c;
    explicit Connection(const std::string& address) : c(address) {}
    pqxx::connection& operator*() { return c; }
};

namespace {

// Runs for each connection of the pool; once the first has migrated the schema, the others find it
// current and only prepare their statements.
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

// Defaulted here and not in the header because the pool's unique_ptrs need the complete Connection
// type to delete it.
PostgresRankStore::~PostgresRankStore() = default;

void PostgresRankStore::UpsertPlayer(const std::string& appid, const std::string& uid, const std::string& nick,
                                     const std::string& info) {
    // The lease is declared before the transaction object, here and in the methods below, so the
    // transaction is destroyed first and the connection goes back to the pool with none open on
    // it. Borrow blocks while all connections are out.
    auto c = _pool.Borrow();
    pqxx::nontransaction work(c->c);
    work.exec_prepared("upsert_player", appid, uid, nick, info);
}

std::optional<std::pair<std::string, std::string>> PostgresRankStore::FindPlayer(const std::string& appid,
                                                                                const std::string& uid) {
    auto c = _pool.Borrow();
    pqxx::nontransaction work(c->c);
    pqxx::result r = work.exec_prepared("find_player", appid, uid);
    if (r.empty()) return std::nullopt;
    return std::make_pair(r[0][0].as<std::string>(), r[0][1].as<std::string>());
}

bool PostgresRankStore::PushScore(const ListKey& list, const std::string& uid, std::int64_t score) {
    auto c = _pool.Borrow();
    pqxx::nontransaction work(c->c);
    pqxx::result r = work.exec_prepared("push_score", list.appid, list.tag, list.period, uid, score);
    // True when the score was inserted or beat the stored one, false when the stored one was at
    // least as good.
    return r.affected_rows() > 0;
}

// Positions count from 0 and `end` is included: 10 to 19 asks for LIMIT 10 OFFSET 10 and yields
// ranks 11 to 20. PostgreSQL rejects a negative limit, so `end` must not be below start - 1.
std::vector<ScoreRow> PostgresRankStore::Top(const ListKey& list, int start, int end) {
    auto c = _pool.Borrow();
    pqxx::nontransaction work(c->c);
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
    pqxx::nontransaction work(c->c);
    ScoreRow row;
    row.uid = uid;
    // The statement selects only scalar subqueries, so it returns one row even for an unknown
    // player, and taking row 0 needs no check.
    const pqxx::row own = work.exec_prepared("own", list.appid, list.tag, list.period, uid, OWN_RANK_DEPTH)[0];
    if (!own[0].is_null()) row.info = own[0].as<std::string>();
    // Without a score the row goes back with its default score and rank, but with the info if the
    // player has one.
    if (own[1].is_null()) return row;
    row.score = own[1].as<std::int64_t>();
    const auto count = own[2].as<std::int64_t>();
    // The count of better players stops at OWN_RANK_DEPTH. Below it the count is exact, so 0 gives
    // rank 1 and 41 gives rank 42; reaching it only says the rank lies deeper, reported as -1.
    row.rank = count < OWN_RANK_DEPTH ? static_cast<int>(count) + 1 : -1;
    return row;
}

std::int64_t PostgresRankStore::Count(const ListKey& list) {
    auto c = _pool.Borrow();
    pqxx::nontransaction work(c->c);
    return work.exec_prepared("count", list.appid, list.tag, list.period)[0][0].as<std::int64_t>();
}

std::vector<std::string> PostgresRankStore::Periods(const std::string& appid, const std::string& tag, int limit) {
    auto c = _pool.Borrow();
    pqxx::nontransaction work(c->c);
    std::vector<std::string> periods;
    for (const auto& row : work.exec_prepared("periods", appid, tag, limit)) periods.push_back(row[0].as<std::string>());
    return periods;
}

// Several players may share a nick; the statement returns at most the ten lowest uids.
std::vector<std::string> PostgresRankStore::PlayersNamed(const std::string& appid, const std::string& nick) {
    auto c = _pool.Borrow();
    pqxx::nontransaction work(c->c);
    std::vector<std::string> uids;
    for (const auto& row : work.exec_prepared("named", appid, nick)) uids.push_back(row[0].as<std::string>());
    return uids;
}

} // namespace rankd
