/*
 * Checks three small records by building them and reading their fields back. A package's sale
 * window comes from two calendar days and starts out already closed, a stage's reset splits its
 * fields into kept and cleared ones, and a fresh ranking row mixes 0 and -1 as its empty values.
 */
#include <gtest/gtest.h>

#include "engine/RXTime.h"
#include "player/BattleRankingInfo.h"
#include "player/PackageInfo.h"
#include "player/StageInfo.h"
#include "support/ScopedClock.h"

namespace {

TEST(PackageInfo, TheSaleWindowRunsFromTheStartDayToTheEndOfTheLastDay) {
    PackageInfo p;
    // Days are passed as the digits year, month, day in one int, so 20240315 is 15 March 2024; the
    // end takes that day's last whole second.
    p.setTime(20240301, 20240315);
    EXPECT_EQ(app::FT2ULL(p.startTime), app::FT2ULL(app::FTSetTime(2024, 3, 1, 0, 0, 0)));
    EXPECT_EQ(app::FT2ULL(p.endTime), app::FT2ULL(app::FTSetTime(2024, 3, 15, 23, 59, 59)));
    EXPECT_EQ(app::FTDateTimeToLongDetail(p.endTime), "2024/03/15 23:59:59.000");
}

TEST(PackageInfo, ANewPackageIsNotOnSale) {
    testsupport::ScopedClock clock(1709251200);  // 2024-03-01 00:00 UTC
    PackageInfo p;
    const _FILETIME now = app::FTGetNow();
    EXPECT_FALSE(app::IsPeriodTimeAvailable(p.startTime, p.endTime, now));
    // An exact one-day distance needs a clock that stands still between building the package and
    // reading now.
    EXPECT_EQ(app::FT2ULL(now) - app::FT2ULL(p.endTime), app::FT_DAY);
    EXPECT_TRUE(p.rewards.empty());
}

TEST(StageInfo, ResetClearsOnlyThePerBattlePart) {
    StageInfo s;
    s.set(0, 12);
    s.set(8, 40);
    s.name = "1-3";
    s.battleMode = 14;
    s.stageKind = 2;
    s.mapTheme = 5;
    s.scale = 2.5f;
    s.scaleValue = 9;
    s.extraBytes[4] = 1;
    s.waves[3].present = 1;
    s.waves[3].groupB[4] = 1001;
    s.rewards[1].itemId = 300001;
    s.rewards[1].amount = 50;
    s.reset();
    // Slots written through set(), the name, the mode, the kind and the rewards outlive a reset.
    EXPECT_EQ(s.get(0), 12);
    EXPECT_EQ(s.get(8), 40);
    EXPECT_EQ(s.name, "1-3");
    EXPECT_EQ(s.battleMode, 14);
    EXPECT_EQ(s.stageKind, 2);
    EXPECT_EQ(s.rewards[1].itemId, 300001);
    EXPECT_EQ(s.rewards[1].amount, 50);
    EXPECT_EQ(s.mapTheme, 0);
    // The neutral scale is 1, not 0, unlike the other cleared fields.
    EXPECT_EQ(s.scale, 1.0f);
    EXPECT_EQ(s.scaleValue, 0);
    EXPECT_EQ(s.extraBytes[4], 0);
    EXPECT_EQ(s.waves[3].present, 0);
    EXPECT_EQ(s.waves[3].groupB[4], 0);
}

TEST(BattleRankingInfo, ANewRowHasNoRankScoreOrIds) {
    BattleRankingInfo r;
    EXPECT_EQ(r.rank, 0);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.scoreDisplay, 0);
    EXPECT_EQ(r.accountId, 0u);
    EXPECT_EQ(r.level, 0);
    EXPECT_EQ(r.job, 0);
    EXPECT_EQ(r.power, 0);
    // Here -1 marks an empty entry, while rank, score and level start at 0.
    for (int v : r.profileValues) EXPECT_EQ(v, -1);
    for (int id : r.unitIds) EXPECT_EQ(id, -1);
    for (int id : r.skillIds) EXPECT_EQ(id, -1);
}

}  // namespace
