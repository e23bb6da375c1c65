// SQLite statements of the ranking store. Each connection keeps its prepared statements; every
// value is bound, never written into the SQL text.
#include "rankd/SqliteRankStore.h"

#include "rankd/RankSchema.h"

#include <sqlite3.h>

#include <map>
#include <stdexcept>

namespace rankd {

namespace {

// Must run right after the failing call, because sqlite3_errmsg describes the latest call on the
// connection.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error("sqlite: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// One use of a cached prepared statement: bind the parameters from left to right, step, read the
// columns, and let the destructor make it ready for the next use. It does not own the
// sqlite3_stmt, which Connection finalizes. Two live objects for the same statement would share
// its bindings and cursor, so one must end before the next starts.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : _db(db), _stmt(stmt) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        // Ends the read even when the caller stopped before the last row; a statement left open
        // would hold its snapshot of the database. Resetting keeps the bound values, so they are
        // cleared separately.
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    Statement& Bind(const std::string& text) {
        // SQLite numbers parameters from 1, hence the increment before use. SQLITE_TRANSIENT makes
        // SQLite copy the text, so a temporary string may be bound.
        Check(sqlite3_bind_text(_stmt, ++_index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(std::int64_t value) {
        Check(sqlite3_bind_int64(_stmt, ++_index, value));
        return *this;
    }
    // True while a row is ready.
    bool Step() {
        int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        // An INSERT or UPDATE ends with SQLITE_DONE and so returns false; errors leave by
        // exception, and false does not mean failure.
        if (rc != SQLITE_DONE) Fail(_db, "step");
        return false;
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(_stmt, column); }
    std::string Text(int column) {
        // The text is fetched before its byte count, since the fetch may convert the value. NULL
        // gives an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
    }
    int Changes() { return sqlite3_changes(_db); }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(_db, "bind");
    }
    sqlite3* _db;
    sqlite3_stmt* _stmt;
    int _index = 0;
};

} // namespace

struct SqliteRankStore::Connection {
    sqlite3* db = nullptr;
    // Keyed by the address of the SQL literal, not by its characters, so only texts that live as
    // long as the connection may be passed to Prepare.
    std::map<const char*, sqlite3_stmt*> prepared;

    explicit Connection(const std::string& path) {
        // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use
        // one at the same time; the store's methods each borrow one for their whole body.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails: the message is copied from it
            // before it is closed.
            std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw std::runtime_error("sqlite: cannot open " + path + ": " + message);
        }
        // Writers from other connections wait their turn instead of failing at once.
        sqlite3_busy_timeout(db, 5000);
        Exec("PRAGMA journal_mode=WAL");
        // In WAL mode this skips a disk sync at each commit: the file stays consistent, but a
        // power cut may lose the latest commits.
        Exec("PRAGMA synchronous=NORMAL");
    }
    ~Connection() {
        // Statements go first, as sqlite3_close refuses to close a connection that still has any.
        for (auto& [sql, stmt] : prepared) sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(std::string("sqlite: ") + message);
        }
    }
    // The statement for a literal SQL text, prepared once per connection.
    Statement Prepare(const char* sql) {
        auto found = prepared.find(sql);
        if (found == prepared.end()) {
            sqlite3_stmt* stmt = nullptr;
            // The persistent flag tells SQLite that the statement will be kept and reused for
            // long.
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) Fail(db, "prepare");
            found = prepared.emplace(sql, stmt).first;
        }
        return Statement(db, found->second);
    }

    // Brings the schema up to date in one transaction, so a failed step leaves neither half a
    // schema nor a changed version number. The version is read after the write lock is taken; a
    // connection that had to wait therefore sees the finished work and runs no steps.
    void Migrate() {
        // An exclusive transaction: two servers starting on one file migrate it once.
        Exec("BEGIN IMMEDIATE");
        try {
            std::size_t current = 0;
            {
                Statement version = Prepare("PRAGMA user_version");
                version.Step();
                // The inner block resets the version query before the schema statements run.
                current = static_cast<std::size_t>(version.Int(0));
            }
            constexpr std::size_t LATEST = RANK_SCHEMA_VERSION;
            // `user_version` counts the steps already applied: at 1 with LATEST 3, steps 1 and 2
            // run. A file with a higher version than LATEST is left as it is.
            for (std::size_t step = current; step < LATEST; ++step) Exec(RANK_MIGRATIONS[step]);
            if (current < LATEST) Exec(("PRAGMA user_version=" + std::to_string(LATEST)).c_str());
            Exec("COMMIT");
        } catch (...) {
            // Called directly rather than through Exec, so a failing rollback cannot replace the
            // exception being rethrown.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
};

SqliteRankStore::SqliteRankStore(const std::string& path, int connections)
    : _pool(connections, [&] {
          auto connection = std::make_unique<Connection>(path);
          connection->Migrate();
          return connection;
      }) {}

// Defined here because destroying the pool's connections needs the complete Connection type.
SqliteRankStore::~SqliteRankStore() = default;

void SqliteRankStore::UpsertPlayer(const std::string& appid, const std::string& uid, const std::string& nick,
                                   const std::string& info) {
    auto c = _pool.Borrow();
    // The temporary Statement lives to the end of this expression, so it is reset before the
    // borrowed connection is released.
    c->Prepare("INSERT INTO players (appid, uid, nick, info) VALUES (?, ?, ?, ?)"
               " ON CONFLICT (appid, uid) DO UPDATE SET nick = excluded.nick, info = excluded.info")
        .Bind(appid).Bind(uid).Bind(nick).Bind(info).Step();
}

std::optional<std::pair<std::string, std::string>> SqliteRankStore::FindPlayer(const std::string& appid,
                                                                              const std::string& uid) {
    auto c = _pool.Borrow();
    // Declared after `c`, and so destroyed first: the statement is reset while the connection is
    // still held. The other methods rely on the same order.
    Statement s = c->Prepare("SELECT nick, info FROM players WHERE appid = ? AND uid = ?");
    s.Bind(appid).Bind(uid);
    if (!s.Step()) return std::nullopt;
    return std::make_pair(s.Text(0), s.Text(1));
}

bool SqliteRankStore::PushScore(const ListKey& list, const std::string& uid, std::int64_t score) {
    auto c = _pool.Borrow();
    // One statement: the better score wins even when pushes of one player race.
    Statement s = c->Prepare("INSERT INTO scores (appid, tag, period, uid, score) VALUES (?, ?, ?, ?, ?)"
                             " ON CONFLICT (appid, tag, period, uid) DO UPDATE SET score = excluded.score"
                             " WHERE excluded.score > scores.score");
    s.Bind(list.appid).Bind(list.tag).Bind(list.period).Bind(uid).Bind(score).Step();
    // True for a first score or a higher one. With 500 stored, pushing 500 changes no row and
    // gives false, while 510 gives true. The count belongs to the connection, so it is read before
    // another statement can run on it.
    return s.Changes() > 0;
}

// `start` and `end` count from 0 and are both included: 20 to 39 becomes LIMIT 20 OFFSET 20, and
// the first row gets rank 21. Equal scores are ordered by uid, which gives them different ranks;
// Own must use the same order. The left join keeps scores whose player has no row, with empty
// info.
std::vector<ScoreRow> SqliteRankStore::Top(const ListKey& list, int start, int end) {
    auto c = _pool.Borrow();
    Statement s = c->Prepare("SELECT s.uid, s.score, COALESCE(p.info, '') FROM scores s"
                             " LEFT JOIN players p ON p.appid = s.appid AND p.uid = s.uid"
                             " WHERE s.appid = ? AND s.tag = ? AND s.period = ?"
                             " ORDER BY s.score DESC, s.uid LIMIT ? OFFSET ?");
    s.Bind(list.appid).Bind(list.tag).Bind(list.period).Bind(std::int64_t{end - start + 1}).Bind(std::int64_t{start});
    std::vector<ScoreRow> rows;
    while (s.Step()) rows.push_back({start + static_cast<int>(rows.size()) + 1, s.Int(1), s.Text(0), s.Text(2)});
    return rows;
}

ScoreRow SqliteRankStore::Own(const ListKey& list, const std::string& uid) {
    auto c = _pool.Borrow();
    ScoreRow row;
    row.uid = uid;
    {
        Statement p = c->Prepare("SELECT info FROM players WHERE appid = ? AND uid = ?");
        p.Bind(list.appid).Bind(uid);
        if (p.Step()) row.info = p.Text(0);
    }
    Statement s = c->Prepare("SELECT score FROM scores WHERE appid = ? AND tag = ? AND period = ? AND uid = ?");
    s.Bind(list.appid).Bind(list.tag).Bind(list.period).Bind(uid);
    // Without a score in this list, the row carries the uid and any known info, while rank and
    // score keep their defaults.
    if (!s.Step()) return row;
    row.score = s.Int(0);
    // Counts the rows that Top would place before this one: higher scores, and equal scores with a
    // smaller uid. The inner LIMIT stops the count at OWN_RANK_DEPTH, so a player far down does
    // not cost a count of the whole list.
    Statement better = c->Prepare("SELECT COUNT(*) FROM (SELECT 1 FROM scores"
                                  " WHERE appid = ? AND tag = ? AND period = ? AND score >= ? AND (score > ? OR uid < ?)"
                                  " LIMIT ?)");
    better.Bind(list.appid).Bind(list.tag).Bind(list.period).Bind(row.score).Bind(row.score).Bind(uid)
        .Bind(std::int64_t{OWN_RANK_DEPTH});
    better.Step();
    const std::int64_t ahead = better.Int(0);
    // 4 rows ahead give rank 5. A count that reached the limit only says "at least this many", so
    // the rank is reported as -1.
    row.rank = ahead < OWN_RANK_DEPTH ? static_cast<int>(ahead) + 1 : -1;
    return row;
}

std::int64_t SqliteRankStore::Count(const ListKey& list) {
    auto c = _pool.Borrow();
    Statement s = c->Prepare("SELECT COUNT(*) FROM scores WHERE appid = ? AND tag = ? AND period = ?");
    s.Bind(list.appid).Bind(list.tag).Bind(list.period);
    // COUNT yields one row even for an empty list, so the result of Step needs no check.
    s.Step();
    return s.Int(0);
}

std::vector<std::string> SqliteRankStore::Periods(const std::string& appid, const std::string& tag, int limit) {
    auto c = _pool.Borrow();
    // Periods sort as text, so newest first holds for tags of equal width, such as "201901" before
    // "201852".
    Statement s = c->Prepare("SELECT DISTINCT period FROM scores WHERE appid = ? AND tag = ? ORDER BY period DESC LIMIT ?");
    s.Bind(appid).Bind(tag).Bind(std::int64_t{limit});
    std::vector<std::string> periods;
    while (s.Step()) periods.push_back(s.Text(0));
    return periods;
}

std::vector<std::string> SqliteRankStore::PlayersNamed(const std::string& appid, const std::string& nick) {
    auto c = _pool.Borrow();
    // Nicknames may be shared within a game, so this gives up to 10 uids, in a fixed order.
    Statement s = c->Prepare("SELECT uid FROM players WHERE appid = ? AND nick = ? ORDER BY uid LIMIT 10");
    s.Bind(appid).Bind(nick);
    std::vector<std::string> uids;
    while (s.Step()) uids.push_back(s.Text(0));
    return uids;
}

} // namespace rankd
