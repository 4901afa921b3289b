/*
 * Drives the guild boss screen inside the main lobby: tests set up the guild's records, tap the
 * buttons found on the drawn screen, and read the texts and records that result. The fixture fills
 * the ranking, the reward table and the ticket rules before it enters the guild tab. Changes made
 * by hand or by a tap are mostly followed by a driver frame, in which the screen picks them up.
 * The battle mode in GameManager is the state shared between screen and fight: zero outside a
 * fight, the boss's or the dungeon's mode during one. Some tests cover guild dungeon fights and a
 * restart from the saved guild document with the same fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/GameManager.h"
#include "engine/RXTime.h"
#include "guild/CoveredLobby.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "guild/GuildMemberInfo.h"
#include "guild/GuildRankReward.h"
#include "guild/LobbyGuildBoss.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyFixture.h"
#include "online/NetDataManager.h"
#include "player/BattleRankingInfo.h"
#include "player/ItemInfo.h"
#include "support/ScopedClock.h"

namespace {

constexpr int kRow = 62;
// Frame numbers that, together with kRow, pick a button of the boss screen in button().
constexpr int kRewardButton = 2, kFightButton = 4;
constexpr int kGem = 300001;

// The main lobby in its guild tab with the guild boss screen open, a ranking of five members.
class GuildBossScreen : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Destroys the old table before the new one is built. A plain assignment would build the
        // new one first and destroy the old one after it, breaking the nesting the scoped tables
        // rely on.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(
            std::map<int, std::string>{{kOk, "OK"}, {1631, "Lv."}, {395, "Reward"}, {1207, "Rank Rewards"}});
        guild()->guildId = 42;
        guild()->guildName = "Oakshield";
        for (int i = 0; i < 7; ++i) {
            auto m = std::make_unique<GuildMemberInfo>();
            m->nickname = "member" + std::to_string(i);
            guild()->members.push_back(std::move(m));
        }
        player()->accountId = 777;
        guild()->guildBossRankers.clear();
        guild()->guildBossRankRewards.clear();
        const char* names[] = {"Brannoc", "Ilsa", "You", "Tomek", "Varra"};
        for (int i = 0; i < 5; ++i) {
            auto r = std::make_unique<BattleRankingInfo>();
            r->rank = i + 1;
            r->nickname = names[i];
            // The third ranker shares account 777 with the player, which makes that row the
            // player's own; the others get 100, 101, 103 and 104.
            r->accountId = i == 2 ? 777 : 100 + i;
            // Scores fall with the rank, from 9876543 for the first to 4938275 for the fifth.
            r->setScore(std::to_string(9876543 - i * 1234567));
            guild()->guildBossRankers.push_back(std::move(r));
        }
        const int ranges[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 10}, {11, 9999}};
        for (const auto& range : ranges) {
            auto r = std::make_unique<GuildRankReward>();
            r->firstRank = range[0];
            r->lastRank = range[1];
            r->rewardCount = 2;
            r->rewards[0].itemId = kGem;
            // Integer division makes the gems shrink down the table: 500, 250, 166, 125 and 45.
            r->rewards[0].amount = 500 / range[0];
            r->rewards[1].itemId = ItemInfo::GUILD_BOSS_TICKET;
            r->rewards[1].amount = 1;
            guild()->guildBossRankRewards.push_back(std::move(r));
        }
        ASSERT_NE(boss(), nullptr);
        boss()->maxTickets = 3;
        boss()->ticketPeriod = 3600;
        boss()->battleTime = 60;
        // The guild tab is entered from the main tab once the records above are filled, and a
        // frame runs before the screen is looked up.
        main()->setState(LobbyMain::kTabMain);
        main()->setState(LobbyMain::kTabGuild);
        driver->frame();
        ASSERT_NE(screen(), nullptr);
    }
    void TearDown() override {
        // GameManager is a singleton and outlives the test, so a fight started here would leave
        // its mode set for the next test.
        GameManager::Instance()->stageInfo.battleMode = 0;
        LobbyTest::TearDown();
    }
    static GuildInfo* guild() { return player()->getGuildInfo(); }
    // The guild keeps ownership; the pointer is fetched again on each call, so it follows the
    // current record.
    static GuildBossTryInfo* boss() { return guild()->bossTry.get(); }
    static ItemInfo* items() { return player()->getItemInfo(); }
    LobbyGuildMain* screen() const { return lobby()->lobbyGuildMain; }
    LobbyGuildBoss& bossScreen() const { return screen()->guildBoss; }
    // The tickets are set before the screen opens because opening looks at them: a full count
    // restarts the refill time.
    void open(int tickets) {
        items()->set(ItemInfo::GUILD_BOSS_TICKET, tickets);
        screen()->setState(LobbyGuildMain::kStateBoss);
        driver->frame();
    }
    // Counts texts equal to the whole string, so looking for "4" does not also find "4~10".
    int exactTexts(const std::string& text) const {
        int n = 0;
        for (const std::string& t : driver->texts()) n += t == text ? 1 : 0;
        return n;
    }
    // Null when the button is not among those that react, as while the reward popup is open;
    // callers check for it or rely on having just opened the ranking.
    const testsupport::ScreenDriver::Button* button(int frame) const {
        return driver->findFrameButton(bossScreen().menu1Ani, kRow, frame);
    }
    testsupport::ScopedClock clock{1768500000};
};

// (The building's ranking request before the screen opens: GuildDungeonScreenTest, on the server.)
TEST_F(GuildBossScreen, TheBossScreenOpensTheRankingWithMedalsTheOwnRowAndTheTickets) {
    screen()->setState(LobbyGuildMain::kStateLobby);
    items()->set(ItemInfo::GUILD_BOSS_TICKET, 2);
    driver->advance(4.0f);
    // Calls the reply's success action directly, so no server is needed. The state changes by the
    // next frame, and the frame after that lets the boss screen draw its ranking.
    screen()->netGetGuildBossGuildRankingOk();  // the ranking reply's success action
    driver->frame();
    ASSERT_EQ(screen()->state, LobbyGuildMain::kStateBoss);
    driver->frame();
    EXPECT_EQ(bossScreen().state, LobbyGuildBoss::kStateRanking);
    EXPECT_EQ(bossScreen().listCount, 5);
    EXPECT_EQ(driver->countTexts("Brannoc"), 1);
    // The top score 9876543 is cut after two decimals, not rounded to 9.88.
    EXPECT_EQ(driver->countTexts("9.87b"), 1);
    EXPECT_EQ(driver->countTexts("2/3"), 1);
    // Not full: the countdown to the next ticket shows.
    EXPECT_EQ(driver->countTexts("NEXT"), 1);
    // Ranks 4 and 5 show their numbers; 1 to 3 show medals in place of them.
    EXPECT_EQ(exactTexts("4"), 1);
    EXPECT_EQ(exactTexts("5"), 1);
    EXPECT_EQ(exactTexts("1"), 0);
    // A medal row draws a single space where the number would stand. Other parts of the screen may
    // draw one too, hence at least three.
    EXPECT_GE(exactTexts(" "), 3);
    ASSERT_NE(button(kFightButton), nullptr);
    EXPECT_TRUE(button(kFightButton)->enabled);
    capture("guild_boss_ranking");
    // Nothing of the main lobby behind shows at the screen's edges (its arena button did).
    EXPECT_TRUE(guildtest::lobbyHeaderHidden(*driver, screenWidth, screenHeight));
}

TEST_F(GuildBossScreen, FullTicketsAtOpeningRestartTheRefillFromTheOpeningMoment) {
    // Puts the refill time in the past, so that the test can tell a restarted refill from an
    // untouched one.
    boss()->ticketTime = app::FTAdd(app::FTGetNow(), 0, -5, 0, 0);
    open(3);
    // The difference is cast to a signed type, so a refill time ahead of now would read as a
    // negative lag and not as a huge number.
    const long long lag = static_cast<long long>(app::FT2ULL(app::FTGetNow()) - app::FT2ULL(boss()->ticketTime));
    EXPECT_EQ(lag, 0);
    EXPECT_EQ(driver->countTexts("3/3"), 1);
    EXPECT_EQ(driver->countTexts("NEXT"), 0);

}

TEST_F(GuildBossScreen, TheFightStartsAtAnyHourWithATicketSpendsNoneAndRemembersTheHiddenMeter) {
    open(0);
    // Without a ticket the grey button does nothing.
    ASSERT_NE(button(kFightButton), nullptr);
    // The button is still drawn without a ticket, so the tap reaches it; the battle mode staying 0
    // shows that no fight began.
    driver->tapButton(*button(kFightButton));
    driver->frame();
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 0);
    capture("guild_boss_no_ticket");

    // 23:55 game time: no midnight block for the boss.
    _FILETIME t;
    app::DateToFileTime(2026, 1, 16, 23, 55, 0, t);
    // Works back from game time to the clock: the file time becomes Unix seconds, then the offset
    // the game adds is taken off, so the game reads 23:55.
    clock.clock().setSeconds(static_cast<long long>((app::FT2ULL(t) - app::FT_UNIX_EPOCH) / app::FT_SECOND) -
                             app::GAME_FRAME_OFFSET_SECONDS);
    items()->set(ItemInfo::GUILD_BOSS_TICKET, 1);
    main()->damageMeterShown = false;
    // A leftover of an earlier try, like the boss level 7 set below; starting the fight must put
    // them back to 0 and 1.
    boss()->damageDealt = 1234;
    driver->frame();
    // Read after the frame that follows the clock jump, so a ticket refilled by the jump is
    // already counted and the comparison at the end sees only what the tap does.
    const long long held = items()->get(ItemInfo::GUILD_BOSS_TICKET).getInt64();
    boss()->bossLevel = 7;
    driver->frame();
    driver->tapButton(*button(kFightButton));
    driver->frame();
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, LobbyGuildBoss::kGuildBossMode);
    // The hidden state is remembered in the boss screen while the meter itself is switched on for
    // the fight.
    EXPECT_EQ(bossScreen().meterWasShown, 0);
    EXPECT_TRUE(main()->damageMeterShown);
    EXPECT_EQ(boss()->bossLevel, 1);
    EXPECT_EQ(boss()->damageDealt, RXInteger(0));
    EXPECT_EQ(items()->get(ItemInfo::GUILD_BOSS_TICKET).getInt64(), held);
}

TEST_F(GuildBossScreen, OwedRewardsAreGrantedOnceAboveZeroOutsideAFight) {
    open(1);
    boss()->fightRewards.clear();
    auto paid = std::make_unique<REWARD_INFO>();
    paid->itemId = kGem;
    paid->amount = 40;
    auto none = std::make_unique<REWARD_INFO>();
    // A second item with amount 0, to show that a zero entry leaves its item unchanged.
    none->itemId = kGem + 1;
    none->amount = 0;
    boss()->fightRewards.push_back(std::move(paid));
    boss()->fightRewards.push_back(std::move(none));
    const RXInteger gems = items()->getAmount(kGem);
    const RXInteger other = items()->getAmount(kGem + 1);

    // While the fight still runs (its result popup over it), nothing is paid.
    boss()->mustReward = 1;
    // Set by hand to stand for a running fight; the owed flag must survive the frame.
    GameManager::Instance()->stageInfo.battleMode = LobbyGuildBoss::kGuildBossMode;
    driver->frame();
    EXPECT_EQ(boss()->mustReward, 1);
    GameManager::Instance()->stageInfo.battleMode = 0;

    driver->frame();
    // The second frame would pay another 40 if the first had left the flag set.
    driver->frame();
    EXPECT_EQ(boss()->mustReward, 0);
    EXPECT_EQ(items()->getAmount(kGem), gems + RXInteger(40));
    EXPECT_EQ(items()->getAmount(kGem + 1), other);
    EXPECT_EQ(bossScreen().state, LobbyGuildBoss::kStateRanking);
    driver->advance(1.0f);
    capture("guild_boss_reward");
    driver->advance(1.0f);
    EXPECT_EQ(items()->getAmount(kGem), gems + RXInteger(40));
}

TEST_F(GuildBossScreen, TheRewardTableListsRanksWithMedalsAndTheOpenEndedLastRow) {
    open(2);
    ASSERT_NE(button(kRewardButton), nullptr);
    driver->tapButton(*button(kRewardButton));
    driver->frame();
    EXPECT_EQ(bossScreen().state, LobbyGuildBoss::kStateRewardPopup);
    driver->advance(1.0f);
    // Now counts the five rank ranges. The ranking had five rows as well, so it is the texts below
    // that tell the two lists apart.
    EXPECT_EQ(bossScreen().listCount, 5);
    EXPECT_EQ(driver->countTexts("Rank Rewards"), 1);
    EXPECT_EQ(driver->countTexts("4~10"), 1);
    EXPECT_EQ(driver->countTexts("~9999"), 1);
    // The last row drops its first rank when its range ends at 9999, so the full form must not
    // appear.
    EXPECT_EQ(driver->countTexts("11~9999"), 0);
    // Only the popup's buttons react.
    EXPECT_EQ(button(kFightButton), nullptr);
    capture("guild_boss_reward_table");
    // The close button, then the closing animation, back to the ranking.
    const auto* close = driver->findButton(79, 0, bossScreen().menuAni);
    ASSERT_NE(close, nullptr);
    driver->tapButton(*close);
    driver->advance(1.0f);
    EXPECT_EQ(bossScreen().state, LobbyGuildBoss::kStateRanking);
}

TEST(GuildBossRankText, RangesReadAsTheTableShowsThem) {
    EXPECT_EQ(LobbyGuildBoss::rankRangeText(11, 9999), "~9999");
    EXPECT_EQ(LobbyGuildBoss::rankRangeText(4, 10), "4~10");
    // A range of one rank keeps both ends and is not shortened to a single number.
    EXPECT_EQ(LobbyGuildBoss::rankRangeText(7, 7), "7~7");
}

}  // namespace

namespace {

TEST_F(GuildBossScreen, AnEscapeFromTheFightBringsTheScreenBackToItsRanking) {
    open(1);
    driver->tapButton(*button(kFightButton));
    driver->frame();
    ASSERT_EQ(GameManager::Instance()->stageInfo.battleMode, LobbyGuildBoss::kGuildBossMode);
    // The boss screen leaves its ranking when the fight starts, so the state after the escape
    // shows a real return with the list filled again.
    ASSERT_EQ(bossScreen().state, LobbyGuildBoss::kStateNone);
    main()->doButtonEscape();
    driver->frame();
    EXPECT_EQ(bossScreen().state, LobbyGuildBoss::kStateRanking);
    EXPECT_EQ(bossScreen().listCount, 5);
}

// The fight's actors go with its field: after an escape the try holds none of them, and the
// screen drawn next meets no released actor.
TEST_F(GuildBossScreen, AnEscapeLeavesTheTryHoldingNoActorOfTheFight) {
    open(1);
    driver->tapButton(*button(kFightButton));
    GuildBossTryInfo* t = guild()->bossTry.get();
    ASSERT_NE(t, nullptr);
    // Until the army stands on the field (the boss comes once it has walked to its ground).
    for (int i = 0; i < 100 && !t->army[0]; ++i) driver->advance(0.1f);
    // Without an actor on the field the null checks after the escape would pass without proving
    // anything.
    ASSERT_NE(t->army[0], nullptr);
    main()->doButtonEscape();
    // Checked before another frame runs, so the escape itself has to clear the pointers; a later
    // frame could otherwise reach actors already released.
    EXPECT_EQ(t->bossActor, nullptr);
    EXPECT_TRUE(std::all_of(t->army.begin(), t->army.end(), [](const Player* a) { return a == nullptr; }));
    driver->advance(4.0f);
    EXPECT_EQ(bossScreen().state, LobbyGuildBoss::kStateRanking);
    EXPECT_NE(button(kFightButton), nullptr) << "the ranking drawn again";
}

// The same of a guild dungeon's fight: its record holds none of the actors after an escape,
// and the guild screens drawn next meet none.
TEST_F(GuildBossScreen, AnEscapeFromAGuildDungeonLeavesItsRecordHoldingNoActorOfTheFight) {
    GuildDungeonManager* dungeons = player()->getGuildDungeonManager();
    ASSERT_NE(dungeons, nullptr);
    dungeons->setTicketCount(2);
    // Starts the fight through the screen's handler instead of a tap; the two tickets set above
    // are there for it.
    screen()->guildDungeon.doButtonTempStartDungeon(static_cast<TYPE_GUILD_DUNGEON>(2));
    // Kept in a local because the checks below need this same record after the escape, whatever
    // openDungeon holds by then.
    GuildDungeonInfo* open = dungeons->openDungeon;
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(GameManager::Instance()->stageInfo.battleMode, LobbyGuildDungeon::kGuildDungeonMode);
    for (int i = 0; i < 100 && !open->army[0]; ++i) driver->advance(0.1f);
    ASSERT_NE(open->army[0], nullptr);
    main()->doButtonEscape();
    EXPECT_EQ(open->bossActor, nullptr);
    EXPECT_TRUE(std::all_of(open->army.begin(), open->army.end(), [](const Player* a) { return a == nullptr; }));
    driver->advance(4.0f);
    EXPECT_EQ(screen()->guildDungeon.state, LobbyGuildDungeon::kStateList);
}

}  // namespace

namespace {

using GuildDungeonOwedReward = GuildBossScreen;

TEST_F(GuildDungeonOwedReward, APendingDungeonFightIsPaidOnceAboveZero) {
    GuildDungeonManager* dungeons = player()->getGuildDungeonManager();
    ASSERT_NE(dungeons, nullptr);
    GuildDungeonInfo* third = dungeons->getDungeon(2);
    ASSERT_NE(third, nullptr);
    LobbyGuildDungeon& screenPart = screen()->guildDungeon;
    // A reference to the manager's own list, so the final check sees it emptied by the grant.
    auto& owed = dungeons->pendingRewards;
    owed.clear();
    auto paid = std::make_unique<REWARD_INFO>();
    paid->itemId = kGem;
    paid->amount = 30;
    owed.push_back(std::move(paid));
    auto none = std::make_unique<REWARD_INFO>();
    none->itemId = kGem + 1;
    none->amount = 0;
    owed.push_back(std::move(none));
    const RXInteger gems = items()->getAmount(kGem);

    // The list already holds a reward, but no dungeon is marked as owing, so the amount must not
    // change: the flag decides, not the list.
    screenPart.doGetMustDungeonReward();  // nothing pending yet
    EXPECT_EQ(items()->getAmount(kGem), gems);
    third->mustReward = 1;
    screenPart.doGetMustDungeonReward();
    // Called twice on purpose: the first call pays and clears the flag, and the second must find
    // nothing left.
    screenPart.doGetMustDungeonReward();
    EXPECT_EQ(third->mustReward, 0);
    // The difference is 30, the one amount above zero, paid a single time.
    EXPECT_EQ(items()->getAmount(kGem), gems + RXInteger(40 - 10));
    EXPECT_TRUE(owed.empty());
}

}  // namespace

namespace {

// The result screen spends the ticket and leaves the rewards owed; a restart before the grant
// must not lose them, and the grant must not repeat after the next restart.
TEST_F(GuildBossScreen, OwedBossRewardsSurviveARestartAndAreGrantedOnce) {
    // Returns a copy of the guild document waiting to be saved, or a null value if none is queued.
    // As a copy it does not change with later saves, so it has to be fetched again after the
    // grant.
    auto savedGuild = [] {
        const auto pending = NetDataManager::Instance()->pendingSaveData();
        const auto it = pending.find(NetDataManager::SAVE_FILE_NAME_guild);
        return it == pending.end() ? Json::Value() : it->second;
    };
    boss()->fightRewards.clear();
    auto paid = std::make_unique<REWARD_INFO>();
    paid->itemId = kGem;
    paid->amount = 25;
    boss()->fightRewards.push_back(std::move(paid));
    boss()->mustReward = 1;
    guild()->save();
    Json::Value document = savedGuild();
    ASSERT_TRUE(document.isMember("BOSS_OWED_REWARD"));

    // The restart: the record read back from its document alone.
    boss()->mustReward = 0;
    boss()->fightRewards.clear();
    ASSERT_TRUE(guild()->load(document));
    ASSERT_EQ(boss()->mustReward, 1);
    ASSERT_EQ(boss()->fightRewards.size(), 1u);

    const RXInteger gems = items()->getAmount(kGem);
    open(1);
    driver->frame();
    EXPECT_EQ(items()->getAmount(kGem), gems + RXInteger(25));
    EXPECT_EQ(boss()->mustReward, 0);
    // Granted: the saved record owes nothing any more, so a second restart pays nothing.
    document = savedGuild();
    EXPECT_FALSE(document.isMember("BOSS_OWED_REWARD"));
    ASSERT_TRUE(guild()->load(document));
    EXPECT_EQ(boss()->mustReward, 0);
}

}  // namespace
