// Picks the store a --db value names.
#include "rankd/RankStore.h"

#include "rankd/PostgresRankStore.h"
#include "rankd/SqliteRankStore.h"

namespace rankd {

std::unique_ptr<RankStore> OpenRankStore(const std::string& db, int connections) {
    if (db.starts_with("postgresql://") || db.starts_with("postgres://")) {
        return std::make_unique<PostgresRankStore>(db, connections);
    }
    return std::make_unique<SqliteRankStore>(db, connections);
}

} // namespace rankd
