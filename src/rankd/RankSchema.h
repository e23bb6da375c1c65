// The ranking schema's versions, shared by both stores: a database at version n runs the steps
// after n at start. New versions are appended; a step once shipped never changes.
#pragma once

#include <iterator>

namespace rankd {

inline constexpr const char* RANK_MIGRATIONS[] = {
    "CREATE TABLE players (appid TEXT NOT NULL, uid TEXT NOT NULL, nick TEXT NOT NULL, info TEXT NOT NULL,"
    " PRIMARY KEY (appid, uid));"
    "CREATE TABLE scores (appid TEXT NOT NULL, tag TEXT NOT NULL, period TEXT NOT NULL, uid TEXT NOT NULL,"
    " score BIGINT NOT NULL, PRIMARY KEY (appid, tag, period, uid));"
    "CREATE INDEX scores_by_rank ON scores (appid, tag, period, score DESC, uid);",
    // The web pages find players by nickname.
    "CREATE INDEX players_by_nick ON players (appid, nick);",
};
inline constexpr std::size_t RANK_SCHEMA_VERSION = std::size(RANK_MIGRATIONS);

} // namespace rankd
