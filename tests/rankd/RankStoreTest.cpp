// Both ranking stores keep the best score per player and list, rank ties by device id, report
// own ranks only inside the reported depth, migrate once and stay consistent under racing pushes.
#include "rankd/RankStore.h"

#include "RankTestStores.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace rankd {
namespace {

using rankd_test::StoreDb;
using rankd_test::StoreKind;

class RankStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        RANKD_SKIP_WITHOUT(_db.Db());
        store = OpenRankStore(_db.Db(), 4);
    }
    StoreDb _db{GetParam()};
    std::unique_ptr<RankStore> store;
    const ListKey week{"lanebound", "Highscore", "week=201833"};
};

TEST_P(RankStoreTest, KeepsTheBestScorePerPlayerAndPeriod) {
    store->UpsertPlayer("lanebound", "a", "Ann", R"({"nick":"Ann"})");
    EXPECT_TRUE(store->PushScore(week, "a", 500));
    EXPECT_FALSE(store->PushScore(week, "a", 300));
    EXPECT_TRUE(store->PushScore(week, "a", 800));
    const ListKey nextWeek{"lanebound", "Highscore", "week=201834"};
    store->PushScore(nextWeek, "a", 10);

    std::vector<ScoreRow> top = store->Top(week, 0, 19);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 800);
    EXPECT_EQ(top[0].info, R"({"nick":"Ann"})");
    EXPECT_EQ(store->Top(nextWeek, 0, 19).at(0).score, 10);
    EXPECT_EQ(store->Count(week), 1);
}

TEST_P(RankStoreTest, RanksBestFirstWithTiesByDeviceAndOwnRowsWithinTheDepth) {
    store->PushScore(week, "b", 100);
    store->PushScore(week, "a", 100);
    store->PushScore(week, "c", 300);
    std::vector<ScoreRow> top = store->Top(week, 0, 1);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].uid, "c");
    EXPECT_EQ(top[1].uid, "a");
    EXPECT_EQ(top[1].rank, 2);
    EXPECT_EQ(store->Top(week, 2, 5).at(0).rank, 3);

    EXPECT_EQ(store->Own(week, "b").rank, 3);
    ScoreRow stranger = store->Own(week, "nobody");
    EXPECT_EQ(stranger.rank, -1);
    EXPECT_EQ(stranger.score, 0);

    for (int i = 0; i < RankStore::OWN_RANK_DEPTH; ++i) store->PushScore(week, "p" + std::to_string(i), 1000 + i);
    EXPECT_EQ(store->Own(week, "c").rank, -1) << "101st place is reported as not ranked";
    EXPECT_EQ(store->Own(week, "c").score, 300);
}

TEST_P(RankStoreTest, StoresHostileTextAsPlainValues) {
    const std::string uid = "x'); DROP TABLE scores; --";
    store->UpsertPlayer("lanebound", uid, "Bob'--", R"({"nick":"Bob'--"})");
    store->PushScore(week, uid, 42);
    ASSERT_EQ(store->FindPlayer("lanebound", uid)->first, "Bob'--");
    EXPECT_EQ(store->Top(week, 0, 0).at(0).uid, uid);
}

TEST_P(RankStoreTest, ReopeningMigratesOnceAndKeepsTheData) {
    store->PushScore(week, "a", 7);
    store.reset();
    store = OpenRankStore(_db.Db(), 2);
    EXPECT_EQ(store->Own(week, "a").score, 7);
}

// Several stores on one database stand for several server processes.
TEST_P(RankStoreTest, RacingPushesForOnePlayerKeepTheBest) {
    std::vector<std::unique_ptr<RankStore>> servers;
    for (int i = 0; i < 3; ++i) servers.push_back(OpenRankStore(_db.Db(), 2));
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int score = t; score < 600; score += 6) servers[t % 3]->PushScore(week, "racer", score);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(store->Own(week, "racer").score, 599);
    EXPECT_EQ(store->Count(week), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, RankStoreTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         rankd_test::KindName);

} // namespace
} // namespace rankd
