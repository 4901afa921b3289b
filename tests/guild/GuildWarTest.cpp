// The guild war record: hourly windows, the daily refill, the seven round opponents, the point
// rule and a battle's outcome.
#include "GuildTestFixture.h"
#include "battle/ArenaPlayerInfo.h"

namespace guildtest {
namespace {

// Each test works on the record held by the fixture's guild: it moves the game clock or fills the
// record by hand, calls one rule, then reads the fields back.
class GuildWarTest : public GuildTest {
protected:
    // Borrowed from the guild and fetched on every call. A pointer kept in a local would dangle
    // once a test replaces enemyGuild, as the saved picks test does.
    GuildBattleEnemyGuildInfo* war() { return guild()->enemyGuild.get(); }

    // Opponents of falling power, as the war screen sorts them; ids 4294967400 + i.
    void opponents(const std::vector<long long>& powers) {
        // The slot table calls this once per case, so the opponents of the case before have to go
        // first or the picks would draw on both lists.
        war()->releaseMemberList();
        for (std::size_t i = 0; i < powers.size(); ++i) {
            auto p = std::make_shared<ArenaPlayerInfo>();
            // The base lies above 32 bits on purpose: an id cut to 32 bits would come back as 104
            // + i and fail the comparisons.
            p->accountId = 4294967400ULL + i;
            p->power = RXInteger(powers[i]);
            war()->enemyPlayers.push_back(p);
        }
    }
    std::vector<long long> slotIndexes() {
        std::vector<long long> out;
        // Turns each id back into its position in the list. An unfilled slot has no entry in
        // roundPlayers, so the result can be shorter than seven.
        for (const auto& p : war()->roundPlayers) out.push_back(static_cast<long long>(p->accountId - 4294967400ULL));
        return out;
    }
};

// The round is the hour modulo 4, and 0 means no war in that hour: 5 gives 1, 23 gives 3, 8 gives
// 0. It is set outside the minutes too, so 5:09:59 is closed but already round 1. Minute 50 counts
// to its last second.
TEST_F(GuildWarTest, WindowsOpenFromMinuteTenToFiftyOfHoursNotAMultipleOfFour) {
    const struct {
        int hour, minute, second;
        bool open;
        int round;
    } cases[] = {
        {4, 30, 0, false, 0}, {5, 9, 59, false, 1}, {5, 10, 0, true, 1},  {5, 50, 59, true, 1}, {5, 51, 0, false, 1},
        {6, 10, 0, true, 2},  {7, 10, 0, true, 3},  {8, 10, 0, false, 0}, {23, 50, 0, true, 3}, {0, 20, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" + std::to_string(c.second));
        setGameTime(2026, 1, 16, c.hour, c.minute, c.second);
        // Must run before round is read, since this check brings the round up to the time just
        // set.
        EXPECT_EQ(war()->isValidDay(), c.open);
        EXPECT_EQ(war()->round, c.round);
    }
}

TEST_F(GuildWarTest, TheTriesComeBackAtTheFirstCheckInsideAWindowOfANewDay) {
    // No tries left and a marked slot 3, so that a refill shows in all three fields.
    war()->tryCount = 0;
    war()->roundPlayerIds[3] = 77;
    war()->roundResults[3] = 1;
    // Minute 30 would be open, but hour 0 is a multiple of four, so the new day alone changes
    // nothing.
    setGameTime(2026, 1, 16, 0, 30, 0);
    war()->checkUpgrade();
    EXPECT_EQ(war()->tryCount, 0) << "no window, no refill";
    EXPECT_EQ(war()->roundPlayerIds[3], 77u);
    EXPECT_EQ(war()->warNotice, 0);
    EXPECT_FALSE(pending("guild"));

    setGameTime(2026, 1, 16, 1, 10, 0);
    war()->checkUpgrade();
    EXPECT_EQ(war()->tryCount, 5);
    EXPECT_EQ(war()->roundPlayerIds[3], 0u);
    EXPECT_EQ(war()->roundResults[3], 0);
    EXPECT_EQ(war()->warNotice, 1);
    ASSERT_TRUE(pending("guild"));
    // The stamp is the day's midnight, not 1:10, so it is the same whichever window of the day
    // does the refill.
    EXPECT_EQ(saved("guild")["WAR"]["TIME"].asUInt64(), app::FT2ULL(app::FTSetTime(2026, 1, 16, 0, 0, 0)));

    // Once a day: the next window keeps what the day did.
    NetDataManager::Instance()->reset();
    // 1 is neither the spent 0 nor the refilled 5, so a second refill could not go unnoticed.
    war()->tryCount = 1;
    setGameTime(2026, 1, 16, 2, 10, 0);
    war()->checkUpgrade();
    EXPECT_EQ(war()->tryCount, 1);
    EXPECT_FALSE(pending("guild"));
    war()->tryCount = 0;
    war()->checkUpgrade();
    EXPECT_EQ(war()->warNotice, 0) << "no try left";
}

// Slots 0 to 2 take the three strongest, slots 3 to 6 four in a row from the first weaker player:
// at 650 that is player 6 with 600. With everyone or no one weaker the row starts at player 4. The
// short lists fit a fallback counting down from player 2: in a list of three, positions 4 and 5
// become players 1 and 0, and 6 and 7 stay empty.
TEST_F(GuildWarTest, RoundSlotsTakeTheStrongestThenFromTheFirstWeakerOne) {
    const std::vector<long long> twelve = {1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
    const struct {
        const char* what;
        std::vector<long long> powers;
        long long own;
        std::vector<long long> slots;
    } cases[] = {
        {"weaker from player 6", twelve, 650, {0, 1, 2, 6, 7, 8, 9}},
        {"stronger than all", twelve, 5000, {0, 1, 2, 4, 5, 6, 7}},
        {"weaker than all", twelve, 50, {0, 1, 2, 4, 5, 6, 7}},
        {"seven: slot 6 falls back to player 2", {7, 6, 5, 4, 3, 2, 1}, 0, {0, 1, 2, 4, 5, 6, 2}},
        {"three: the fallbacks below the list stay empty", {3, 2, 1}, 0, {0, 1, 2, 1, 0}},
        {"none", {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opponents(c.powers);
        // Ids left from the case before would be taken as saved picks and restored instead of
        // chosen anew.
        war()->roundPlayerIds.fill(0);
        UserDataManager::Instance()->totalPower = RXInteger(c.own);
        war()->getRoundPlayerInfo();
        EXPECT_EQ(slotIndexes(), c.slots);
        for (std::size_t i = c.slots.size(); i < 7; ++i) EXPECT_EQ(war()->roundPlayerIds[i], 0u);
    }
    // Checked once after the loop, so it shows that some case queued a save, not which one.
    EXPECT_TRUE(pending("guild"));
}

TEST_F(GuildWarTest, SavedPicksComeBackWithTheirResults) {
    opponents({1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    UserDataManager::Instance()->totalPower = RXInteger(650);
    war()->getRoundPlayerInfo();
    // Results belong to slots, not list positions: at power 650 slot 4 holds player 7.
    war()->roundResults[4] = GuildBattleEnemyGuildInfo::kLost;
    war()->roundResults[0] = GuildBattleEnemyGuildInfo::kWon;
    guild()->save();
    Json::Value doc = saved("guild");

    // Another session: the war enter reply brings the opponents again, in another power order.
    guild()->enemyGuild = std::make_unique<GuildBattleEnemyGuildInfo>();
    ASSERT_TRUE(guild()->load(doc));
    opponents({1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    // A fresh choice at 5000 would give players 4 to 7 in the last four slots. Getting 6 to 9
    // shows that the saved ids win over the current power.
    UserDataManager::Instance()->totalPower = RXInteger(5000);
    war()->getRoundPlayerInfo();
    EXPECT_EQ(slotIndexes(), (std::vector<long long>{0, 1, 2, 6, 7, 8, 9}));
    EXPECT_EQ(war()->roundPlayers[4]->warResult, GuildBattleEnemyGuildInfo::kLost);
    EXPECT_EQ(war()->roundPlayers[0]->warResult, GuildBattleEnemyGuildInfo::kWon);
    EXPECT_EQ(war()->roundPlayers[1]->warResult, GuildBattleEnemyGuildInfo::kNotFought);
}

// A win pays 40 * enemy / own, held between 5 and 60; a loss costs 20 * own / enemy, held between
// 5 and 30, with the fraction dropped and the sign negative. For 2000000 against 3000000 that is
// 60 and -13 (13.33).
TEST_F(GuildWarTest, PointsFollowThePowerRatioWithinTheirBounds) {
    // The table's bases: 40 for a win, 20 for a loss.
    const struct {
        long long own, enemy;
        int win, lose;
    } cases[] = {
        {2000000, 3000000, 60, -13},
        {2000000, 1000000, 20, -30},
        {2000000, 2000000, 40, -20},
        {1000000, 100000, 5, -30},
        {0, 3000000, 60, -5},
        {2000000, 0, 5, -30},
        {0, 0, 60, -5},
    };
    // Zero power must not reach a division. An own power of 0 gives the best win and the smallest
    // loss, even when the enemy's is 0 too.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.own) + " against " + std::to_string(c.enemy));
        war()->setBattlePoints(RXInteger(c.own), RXInteger(c.enemy));
        EXPECT_EQ(war()->winPoint, c.win);
        EXPECT_EQ(war()->losePoint, c.lose);
    }
}

TEST_F(GuildWarTest, AnOutcomeMovesThePointsAndMarksTheSlot) {
    Json::Value members = parse(R"([{"account_id":4294967310,"nickname":"Me","type":1,"guildwar_point":4}])");
    guild()->setMembersInfo(members);
    opponents({900, 800, 700});
    UserDataManager::Instance()->totalPower = RXInteger(1000);
    war()->getRoundPlayerInfo();

    war()->selectedOpponent = war()->enemyPlayers[1];
    war()->myGuildWarPoint = 10;
    war()->setBattlePoints(RXInteger(2000000), RXInteger(3000000));
    // Choosing the slots can queue a guild save itself; clearing it makes the later check speak
    // for the loss alone.
    NetDataManager::Instance()->reset();
    war()->doBattleLost();
    EXPECT_EQ(war()->myGuildWarPoint, 0) << "a loss of 13 at 10 points";
    EXPECT_EQ(guild()->findMember(kMe)->guildWarPoint, 0u);
    EXPECT_EQ(war()->roundResults[1], GuildBattleEnemyGuildInfo::kLost);
    EXPECT_EQ(war()->enemyPlayers[1]->warResult, GuildBattleEnemyGuildInfo::kLost);
    EXPECT_TRUE(pending("guild"));

    war()->selectedOpponent = war()->enemyPlayers[2];
    war()->doBattleWon();
    // The win adds to the floored 0; a total kept at -3 would give 57 here.
    EXPECT_EQ(war()->myGuildWarPoint, 60);
    EXPECT_EQ(guild()->findMember(kMe)->guildWarPoint, 60u);
    EXPECT_EQ(war()->roundResults[2], GuildBattleEnemyGuildInfo::kWon);

    // An opponent held in no slot moves only the points.
    auto stranger = std::make_shared<ArenaPlayerInfo>();
    // Outside the ids made by opponents(), so no slot can match it.
    stranger->accountId = 1;
    war()->selectedOpponent = stranger;
    war()->doBattleWon();
    EXPECT_EQ(war()->myGuildWarPoint, 120);
    EXPECT_EQ(war()->roundResults[0], GuildBattleEnemyGuildInfo::kNotFought);
}

// Thursday 13:00 leaves 11 hours of that day plus Friday, Saturday and Sunday. Midnight on Monday
// already belongs to the new week, so the full seven days remain rather than 0.
TEST_F(GuildWarTest, TheWeekEndsOnMondayAndTheRoundDayAtMidnight) {
    setGameTime(2026, 1, 18, 18, 0, 0);  // a Sunday
    EXPECT_EQ(war()->getRemainTime(), 6 * 3600);
    EXPECT_EQ(war()->getRemainRoundTime(), 6 * 3600);
    setGameTime(2026, 1, 19, 0, 0, 0);  // a Monday
    EXPECT_EQ(war()->getRemainTime(), 7 * 24 * 3600);
    setGameTime(2026, 1, 15, 13, 0, 0);  // a Thursday
    EXPECT_EQ(war()->getRemainTime(), 3 * 24 * 3600 + 11 * 3600);
}

TEST_F(GuildWarTest, TheTableGivesTheTriesTheBasesAndTheWinRewards) {
    EXPECT_EQ(war()->tryMax, 5);
    EXPECT_EQ(war()->winPointBase, 40);
    EXPECT_EQ(war()->losePointBase, 20);
    // Asserted, not expected, because the lines below index both entries.
    ASSERT_EQ(war()->winRewards.size(), 2u);
    EXPECT_EQ(war()->winRewards[0]->itemId, 300010);
    EXPECT_EQ(war()->winRewards[1]->amount, 5000);
}

}  // namespace
}  // namespace guildtest
