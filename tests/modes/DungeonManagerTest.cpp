// The dungeon manager: the 6-hour resets on the game clock, the Fenrir milestones and the
// save document "dungeon".
#include "modes/DungeonFixture.h"

#include "engine/RXUtil.h"
#include "modes/InfinityTowerManager.h"

namespace modestest {
namespace {

using D = DungeonInfo;

// Covers the windows that end at 06:00, 12:00, 18:00 and 24:00, the trial's rotation and the
// notice.
class DungeonResets : public DungeonFixture {
protected:
    // Clears Fenrir too, so a count above zero afterwards can only come from the call under test.
    void emptyAll() {
        for (auto& d : dungeons()->dungeons) {
            d->setTicketCount(0);
            d->adTicketsLeft = 0;
        }
    }
    static int tickets(int kind) { return dungeon(kind)->getTicketCount(); }
    static _FILETIME today() { return app::FTDefaultDayTime(app::FTGetNow()); }
    // Seconds from the current day's midnight to the mark, so 12 * 3600 means 12:00. The midnight
    // follows the clock: the same mark gives a smaller number once the day changes. The cast to
    // signed comes before the division, which lets a mark before today come out negative instead
    // of huge.
    static long long markFromToday() {
        return static_cast<long long>(app::FT2ULL(dungeons()->resetMark) - app::FT2ULL(today())) /
               static_cast<long long>(app::FT_SECOND);
    }
};

// getRemainTime does two jobs: it carries out a reset that is due, then returns the seconds to the
// end of the window, here 12:00 - 07:30 = 4.5 hours. Calling it just to read the time can
// therefore change tickets, rotation and the save queue.
TEST_F(DungeonResets, TheFirstCheckOfADayRefillsEveryKindButFenrirAndMarksTheWindowsEnd) {
    emptyAll();
    const float remain = dungeons()->getRemainTime();  // 07:30, mark still yesterday
    EXPECT_FLOAT_EQ(remain, 4.5f * 3600);
    EXPECT_EQ(RXUtil::TimeToString2(static_cast<long long>(remain)), "04:30:00");
    EXPECT_EQ(markFromToday(), 12 * 3600);
    // The windows pass Fenrir by; its tickets come back through its own ticketTime.
    EXPECT_EQ(tickets(D::FENRIR), 0);
    for (int kind = 1; kind < D::TYPES; ++kind) {
        EXPECT_EQ(tickets(kind), dungeon(kind)->maxTickets) << kind;
        EXPECT_EQ(dungeon(kind)->adTicketsLeft, dungeon(kind)->adTicketsPerReset) << kind;
    }
    // One reset moves the rotation one step, from 0 to 1.
    EXPECT_EQ(dungeon(D::TRIAL)->get(D::TRIAL_ROTATION), 1);
    // The reset queues the save itself, with the new mark already in it.
    EXPECT_EQ(pending("dungeon")["TIMER"].asUInt64(), app::FT2ULL(dungeons()->resetMark));

    // The same window again: nothing; 12:00:00 opens the next one.
    emptyAll();
    at(2026, 1, 10, 11, 59, 59);
    EXPECT_FLOAT_EQ(dungeons()->getRemainTime(), 1.0f);
    EXPECT_EQ(tickets(D::DIA_MINE), 0);
    // The end of a window belongs to the next one: at exactly 12:00:00 the reset runs and a full
    // six hours remain, up to 18:00.
    at(2026, 1, 10, 12, 0, 0);
    EXPECT_FLOAT_EQ(dungeons()->getRemainTime(), 6.0f * 3600);
    EXPECT_EQ(tickets(D::DIA_MINE), 2);
    EXPECT_EQ(markFromToday(), 18 * 3600);
    EXPECT_EQ(tickets(D::FENRIR), 0);
}

// At 01:00 on the 11th the mark left by the evening reset equals that day's midnight. It must
// count as passed, so the tickets return and the mark moves to 06:00.
TEST_F(DungeonResets, ANewDayWithTheMarkAtItsStartResetsOnce) {
    dungeons()->getRemainTime();
    at(2026, 1, 10, 20, 0, 0);
    dungeons()->getRemainTime();  // mark at 24:00 of the 10th: the 11th's start
    at(2026, 1, 11, 1, 0, 0);
    emptyAll();
    dungeons()->getRemainTime();
    EXPECT_EQ(tickets(D::DIA_MINE), 2);
    EXPECT_EQ(markFromToday(), 6 * 3600);
    // Emptied again to show that the second call, with the mark now ahead of the clock, refills
    // nothing.
    emptyAll();
    dungeons()->getRemainTime();
    EXPECT_EQ(tickets(D::DIA_MINE), 0);
}

// The four times fall in four successive windows, so each call resets once and the rotation runs
// 0, 1, 2, 0, 1, the wrap included.
TEST_F(DungeonResets, ResetsRotateTheTrialAndTheNoticeFollowsOpenDungeonsWithTickets) {
    std::vector<int> rotations;
    for (int h : {7, 13, 19}) {
        at(2026, 1, 10, h, 0, 0);
        dungeons()->getRemainTime();
        rotations.push_back(dungeon(D::TRIAL)->get(D::TRIAL_ROTATION).getInt());
    }
    at(2026, 1, 11, 0, 30, 0);
    dungeons()->getRemainTime();
    rotations.push_back(dungeon(D::TRIAL)->get(D::TRIAL_ROTATION).getInt());
    EXPECT_EQ(rotations, (std::vector<int>{1, 2, 0, 1}));

    emptyAll();
    for (auto& d : dungeons()->dungeons) d->open = 0;
    dungeons()->checkUpgrade();
    EXPECT_EQ(dungeons()->notice, 0);
    dungeon(D::FENRIR)->open = 1;
    // 3,601 seconds is just over one period of 3,600. checkUpgrade applies that refill itself
    // before it sets the notice, as the ticket count shows.
    dungeon(D::FENRIR)->ticketTime = app::FTAddSec(app::FTGetNow(), -3601);  // one ticket due
    dungeons()->checkUpgrade();
    EXPECT_EQ(dungeons()->notice, 1);
    EXPECT_EQ(tickets(D::FENRIR), 1);
}

// The second milestone has its only reward in slot 1 and an empty slot 0. Its count of 1 is thus
// no bound for walking the slots: a loop up to count would stop before the reward.
TEST_F(DungeonResets, MilestonesKeepTheirPairsPlaceAndCountOnlyValidPairs) {
    const auto& m = dungeons()->fenrirRewards;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0]->threshold, 500000000LL);
    EXPECT_EQ(m[2]->threshold, 5000000000LL);  // beyond 32 bits
    EXPECT_EQ(m[1]->count, 1);
    EXPECT_EQ(m[1]->rewards[0].itemId, 0);
    EXPECT_EQ(m[1]->rewards[1].itemId, 300001);
    EXPECT_EQ(m[1]->rewards[1].amount, 100000);
    EXPECT_EQ(dungeons()->worldBossTotalDamage, 300000000LL);

    // Before the first login the records exist without tables or milestones.
    DungeonManager bare;
    EXPECT_TRUE(bare.fenrirRewards.empty());
    EXPECT_EQ(bare.dungeons.size(), 8u);
}

class DungeonDocument : public DungeonFixture {};

TEST_F(DungeonDocument, TheDocumentRoundTripsWithTheTowersMembers) {
    dungeon(D::DIA_MINE)->set(D::LEVEL, 7);
    // Set below the full 2, so that the refill by the reset further down shows in the document.
    dungeon(D::WITCH_HOUSE)->adTicketsLeft = 1;
    dungeon(D::FENRIR)->ticketTime = app::FTAddSec(app::FTGetNow(), -100);
    D* trial = dungeon(D::TRIAL);
    trial->set(D::TRIAL_ROTATION, 2);
    // Slots 10 to 12 hold the trial's level for rotations 0 to 2. In the document the rotation
    // comes first and the levels follow, so slot 12 is saved at index 3.
    trial->set(12, 4);
    Json::Value tower;
    tower["INFI"] = Json::Value(Json::arrayValue);
    for (int v : {2, 9000, 1001, 1002}) tower["INFI"].append(v);  // a floor the tower's table has
    tower["INFI"].append(Json::UInt64(133000000000000000ULL));
    for (int bought : {1, 0, 0}) tower["INFI_SHOP"].append(bought);  // one flag per shop goods
    state()->getInfinityTowerManager()->readFrom(tower);
    // It has to run before toJson: the saved document should hold the new mark, the refilled ad
    // tickets and the rotation wrapped from 2 to 0.
    dungeons()->getRemainTime();  // a reset: marks and saves

    Json::Value saved = dungeons()->toJson();
    // Each kind's array is keyed by its number as text; index 0 holds the level and index 2 the ad
    // tickets left.
    EXPECT_EQ(saved["DUNGEON"]["1"][0].asInt(), 7);
    EXPECT_EQ(saved["DUNGEON"]["2"][2].asInt(), 2);  // the reset refilled the ad tickets
    EXPECT_EQ(saved["TRIAL"][0].asInt(), 0);         // rotated from 2
    EXPECT_EQ(saved["TRIAL"][3].asInt(), 4);
    EXPECT_EQ(saved["INFI"], tower["INFI"]);
    EXPECT_EQ(saved["INFI_SHOP"], tower["INFI_SHOP"]);

    // A fresh state reads it back to the same document.
    UserDataManager::resetInstance();
    // Tables have to be there before load, which works the rewards out again from the level.
    // Records are fetched anew from here on, as the earlier pointers belong to the replaced state.
    state()->init();
    ASSERT_TRUE(dungeons()->load(saved));
    EXPECT_EQ(dungeons()->toJson(), saved);
    EXPECT_EQ(dungeon(D::DIA_MINE)->getDungeonLevel(), 7);
    // The fixture's first reward is ten times the level plus one, so level 7 gives 71.
    EXPECT_EQ(dungeon(D::DIA_MINE)->rewards[0]->amount, 71);  // recomputed for the level
}

// Each member is judged alone: a wrong type or range leaves that value as it was, and load still
// returns true. Its result therefore doesn't tell whether anything was read.
TEST_F(DungeonDocument, MissingOrMistypedMembersKeepTheStartedValues) {
    Json::Value doc;
    doc["TIMER"] = "soon";
    doc["DUNGEON"]["1"] = "seven";
    doc["DUNGEON"]["2"][0] = "x";
    // Rotations run from 0 to 2, so 7 is refused and 0 stays.
    doc["TRIAL"][0] = 7;  // no such rotation
    ASSERT_TRUE(dungeons()->load(doc));
    EXPECT_EQ(app::FT2ULL(dungeons()->resetMark), 0u);
    EXPECT_EQ(dungeon(D::DIA_MINE)->getDungeonLevel(), 1);
    EXPECT_EQ(dungeon(D::WITCH_HOUSE)->getDungeonLevel(), 1);
    EXPECT_EQ(dungeon(D::TRIAL)->get(D::TRIAL_ROTATION), 0);
    EXPECT_EQ(dungeon(D::TRIAL)->getDungeonLevel(), 1);
    Json::Value notAnObject = "dungeon";
    EXPECT_TRUE(dungeons()->load(notAnObject));
    // The tower's members are the tower's own values, written whatever the document held.
    EXPECT_EQ(dungeons()->toJson()["INFI"][0].asInt(), 0);
}

}  // namespace
}  // namespace modestest
