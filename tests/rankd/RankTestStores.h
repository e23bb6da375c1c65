// The stores the ranking tests run against: a fresh SQLite file always, and a fresh database in
// the throwaway PostgreSQL cluster when the test script started one (LANEBOUND_POSTGRES_URL).
#pragma once

#include "support/RankServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <atomic>
#include <string>
#include <unistd.h>

namespace rankd_test {

// A database of its own in the cluster, dropped when the test ends.
class PostgresTestDatabase {
public:
    PostgresTestDatabase() {
        static std::atomic<int> counter{0};
        _name = "rank_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        pqxx::connection admin(Base() + "/postgres");
        pqxx::nontransaction work(admin);
        work.exec("DROP DATABASE IF EXISTS " + work.quote_name(_name));
        work.exec("CREATE DATABASE " + work.quote_name(_name));
    }
    ~PostgresTestDatabase() {
        try {
            pqxx::connection admin(Base() + "/postgres");
            pqxx::nontransaction work(admin);
            work.exec("DROP DATABASE IF EXISTS " + work.quote_name(_name) + " WITH (FORCE)");
        } catch (const std::exception&) {
        }
    }
    std::string Url() const { return Base() + "/" + _name; }
    static std::string Base() { return testing_support::RankServer::PostgresUrl(); }

private:
    std::string _name;
};

enum class StoreKind { Sqlite, Postgres };

inline std::string KindName(const testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

// The --db value of a fresh store of the kind; skips the test when PostgreSQL is not available.
class StoreDb {
public:
    explicit StoreDb(StoreKind kind) {
        if (kind == StoreKind::Sqlite) {
            _db = (_folder.path() / "rank.sqlite").string();
        } else if (!PostgresTestDatabase::Base().empty()) {
            _postgres = std::make_unique<PostgresTestDatabase>();
            _db = _postgres->Url();
        }
    }
    // Empty when the kind cannot run here.
    const std::string& Db() const { return _db; }

private:
    testing_support::TempFolder _folder;
    std::unique_ptr<PostgresTestDatabase> _postgres;
    std::string _db;
};

#define RANKD_SKIP_WITHOUT(db)                                                                                        \
    if ((db).empty())                                                                                                 \
    GTEST_SKIP() << "no PostgreSQL here: the RankPostgres test runs these against a throwaway cluster "               \
                    "(scripts/with-postgres)"

} // namespace rankd_test
