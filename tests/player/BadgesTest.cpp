/*
 * Sets the fields that each badge of the player-state singleton depends on, runs the check, and
 * reads the flag or counter back. Most tests go through checkUpgrade, which recomputes the badges
 * from current state, so one test can call it repeatedly and watch a flag turn on and off.
 * PlayerStateScope is built before the singleton is touched. Where time matters, ScopedClock is
 * built before that, so the state is set up and torn down under the fixed time.
 */
#include <gtest/gtest.h>

#include "engine/RXTime.h"
#include "growth/HeroBattleInfo.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStateScope.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"

namespace {

TEST(Badges, NothingChangesWhileARequestOrAPingRuns) {
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->unreadMailCount = 3;
    HttpRequestInfo::Instance()->busy = true;
    user->checkUpgrade();
    HttpRequestInfo::Instance()->busy = false;
    // The three unread mails are already waiting here, so a 0 shows that the busy request alone
    // holds the check back.
    EXPECT_EQ(user->mailBadge, 0);
    NetDataManager::Instance()->setPingInFlight(true);
    user->checkUpgrade();
    NetDataManager::Instance()->setPingInFlight(false);
    EXPECT_EQ(user->mailBadge, 0);
    // Nothing about the mail has changed since the two refused calls, so a refused check loses
    // nothing and the next free one catches up.
    user->checkUpgrade();
    EXPECT_EQ(user->mailBadge, 1);
}

TEST(Badges, TheLevelPassCountsFromThePreviousStep) {
    // Level 7 lies between steps 5 and 10: span 5, progress 7 - 5 = 2. Level 10 already counts
    // from step 10, so its progress is 0 and its span of 10 reaches to 20. Level 25 leaves both
    // fields as they were.
    const struct {
        int level;
        int span;
        int progress;
    } cases[] = {{7, 5, 2}, {3, 5, 3}, {10, 10, 0}, {25, -1, -1}};
    for (const auto& c : cases) {
        testsupport::PlayerStateScope scope;
        UserDataManager* user = UserDataManager::Instance();
        // The preset of -1 cannot be mistaken for a result, since 0 is a real progress value at
        // level 10.
        user->passSpan = user->passProgress = -1;
        user->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, c.level);
        user->checkTamselPass();
        EXPECT_EQ(user->passSpan, c.span) << c.level;
        EXPECT_EQ(user->passProgress, c.progress) << c.level;
    }
}

TEST(Badges, TheRuneBadgeFollowsThePriceOfTheSummonLevel) {
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->getItemInfo()->init();
    user->getPlayerBattleInfo()->set(PlayerBattleInfo::RUNE_SUMMON_LEVEL, 1);
    EXPECT_EQ(user->getRuneSummonNeedCoin(), 250);
    // One coin below the price of 250 keeps the badge off and exactly 250 turns it on, so the
    // comparison includes the price itself.
    user->getItemInfo()->set(ItemInfo::RUNE_COIN, 249);
    user->checkUpgrade();
    EXPECT_EQ(user->runeBadge, 0);
    user->getItemInfo()->set(ItemInfo::RUNE_COIN, 250);
    user->checkUpgrade();
    EXPECT_EQ(user->runeBadge, 1);
}

TEST(Badges, TheDefaultDayTimeIsMidnightInTheGameFrame) {
    testsupport::ScopedClock clock(1709251200 + 3600);  // 2024-03-01 10:00 in the game frame
    testsupport::PlayerStateScope scope;
    // The clock stands at 01:00 UTC, which is 10:00 in the game frame, so the expected midnight is
    // ten hours back and falls on the previous UTC day. The times are compared as integers because
    // _FILETIME has no equality operator.
    EXPECT_EQ(app::FT2ULL(UserDataManager::Instance()->getDefaultDayTime()),
              app::FT2ULL(app::FTSetTime(2024, 3, 1, 0, 0, 0)));
}

}  // namespace

namespace {

TEST(Badges, AnUndeployedUnitCountsOnlyWhileAnOpenSlotIsEmpty) {
    testsupport::ScopedClock clock(1709251200);
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->init();
    auto& units = user->getPlayerBattleInfo()->getUnitList();
    ASSERT_GE(units.size(), 2u);
    // Level 0 means not owned. Clearing every unit first leaves exactly two owned ones, whatever
    // init granted.
    for (auto& unit : units) unit->level = 0;
    units[0]->level = 1;
    units[1]->level = 1;
    auto& deck = user->getPlayerBattleInfo()->getNormalBattleInfo()->getCurrDeck();
    deck.fill(units[0].get());
    user->checkUpgrade();
    EXPECT_EQ(user->undeployedUnitBadge, 0);  // the second unit waits, but no slot is free
    deck[4] = nullptr;
    user->checkUpgrade();
    EXPECT_EQ(user->undeployedUnitBadge, 1);
    units[1]->level = 0;
    user->checkUpgrade();
    EXPECT_EQ(user->undeployedUnitBadge, 0);  // the only owned unit is already deployed
}

TEST(Badges, AnOwnedSkillOutsideTheSlotsCountsOnlyWhileAnOpenSlotIsEmpty) {
    testsupport::ScopedClock clock(1709251200);
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->init();
    SkillBattleInfo* skills = user->getPlayerBattleInfo()->getSkillBattleInfo();
    ASSERT_GE(skills->activeSkills.size(), 2u);
    for (auto& skill : skills->activeSkills) skill->ownedCount = 0;
    skills->activeSkills[1]->ownedCount = 1;
    // Every slot names the first skill (position 0), as a revalidation would leave it.
    skills->decks[skills->currentDeck].fill(0);
    skills->slotSkills[skills->currentDeck].fill(skills->activeSkills[0].get());
    user->checkUpgrade();
    EXPECT_EQ(user->skillSlotBadge, 0);  // every open slot holds a skill
    // Only the position is emptied; slotSkills still points at the first skill for this slot, so
    // the check has to notice the free slot from decks.
    skills->decks[skills->currentDeck][3] = -1;
    user->checkUpgrade();
    EXPECT_EQ(user->skillSlotBadge, 1);
    skills->activeSkills[1]->ownedCount = 0;
    user->checkUpgrade();
    EXPECT_EQ(user->skillSlotBadge, 0);  // nothing owned waits for the slot
}

TEST(Badges, TheHeroBattleBadgeWaitsWhileEveryDrawnOpponentWasFought) {
    testsupport::ScopedClock clock(1709251200);  // Friday 09:00 on the game clock
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    HeroBattleInfo* record = user->getHeroBattleInfo();
    record->loaded = 1;
    // Drawn in this quarter of the day: the reload time holds the quarter's end.
    record->reloadTime = app::FTAddSec(app::FTDefaultDayTime(app::FTGetNow()), record->getResetTime());
    for (auto& o : record->opponents) o.beaten = 1;
    user->checkUpgrade();
    EXPECT_EQ(user->heroBattleBadge, 0);
    // One unbeaten opponent is enough to raise the badge.
    record->opponents[2].beaten = 0;
    user->checkUpgrade();
    EXPECT_EQ(user->heroBattleBadge, 1);
}

}  // namespace
