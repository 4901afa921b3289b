/*
 * Checks the player state singleton over its life: first start, restart, repeated init(), the
 * per-frame proc() and the settings kept for an account. A test opens a PlayerStateScope before it
 * touches the state, so the singletons it shares with other tests begin fresh. Settings go from
 * the state into the device store under a key that ends in the account id, and loadLocalSetting()
 * brings them back into fields. The account id must therefore be set before a setting is written
 * or loaded. restart() stands for a new process by rebuilding the state from the store's file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "battle_ui/InGameUI.h"
#include "engine/RXTime.h"
#include "frame/DialogueManager.h"
#include "graphics/RXGraphics.h"
#include "online/NetDataManager.h"
#include "platform/UserDefault.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"
#include "support/ScopedRenderer.h"

namespace {

using testsupport::PlayerStateScope;

platform::UserDefault* store() { return platform::UserDefault::getInstance(); }

// What a second start of the process sees: the store read back from its file and a
// freshly built player state.
UserDataManager* restart() {
    // The order matters: pending writes must reach the file before reload() reads it, and the
    // state is built last so that its constructor sees the reloaded store. A pointer taken before
    // this call must not be used afterwards; callers go on with the returned one.
    store()->flush();
    UserDataManager::resetInstance();
    store()->reload();
    return UserDataManager::Instance();
}

// The empty text is ruled out first, because all_of is true for an empty range. The parameter is
// an unsigned char because isdigit is undefined for negative values other than EOF.
bool isDecimal(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

TEST(PlayerStateObject, AFirstStartStoresADecimalDeviceIdThatTheNextStartReadsBack) {
    PlayerStateScope scope;
    const std::string id = UserDataManager::Instance()->devicePlayerId;
    EXPECT_TRUE(isDecimal(id)) << id;
    // The fallback "NONE" is not decimal, so a key that was never written could not pass for the
    // id.
    EXPECT_EQ(store()->getStringForKey("TEST_PLAYER_ID", "NONE"), id);
    EXPECT_EQ(restart()->devicePlayerId, id);
}

TEST(PlayerStateObject, TheStoredLoginMarketIsTakenUnlessItIsMinusOne) {
    const struct {
        int stored;
        int expected;
    } cases[] = {{-1, 0}, {0, 0}, {3, 3}};
    for (const auto& c : cases) {
        PlayerStateScope scope;
        // The market is read while the state is being built, so it has to be stored before
        // restart().
        store()->setIntegerForKey("LOGINMARKET", c.stored);
        EXPECT_EQ(restart()->loginMarket, c.expected) << c.stored;
    }
}

TEST(PlayerStateObject, TheSupplyTimerStartsOneDayBeforeConstruction) {
    // Stopping the clock before the state is built makes the construction time and the later
    // reading equal, so the difference is exactly one day.
    testsupport::ScopedClock clock(1709251200);
    PlayerStateScope scope;
    const unsigned long long now = app::FT2ULL(app::FTGetNow());
    EXPECT_EQ(now - UserDataManager::Instance()->supplyTimer, app::FT_DAY);
}

TEST(PlayerStateObject, UniqueIdsDiffer) {
    EXPECT_NE(UserDataManagerBase::generate_unique_id(), UserDataManagerBase::generate_unique_id());
    EXPECT_NE(UserDataManagerBase::generate_unique_id_uint64(), UserDataManagerBase::generate_unique_id_uint64());
}

TEST(PlayerStateObject, TheHeroStatDisplayTableListsSlot54Twice) {
    const auto& table = UserDataManagerBase::kHeroStatDisplay;
    // Asserted rather than expected, because the fixed positions below, up to 30, would reach
    // outside a shorter table.
    ASSERT_EQ(table.size(), 34u);
    EXPECT_EQ(table.front().slot, 71);
    EXPECT_EQ(table.front().abilityType, 21);
    EXPECT_EQ(table.back().slot, 67);
    EXPECT_EQ(table.back().abilityType, 6);
    EXPECT_EQ(table[10].slot, 54);
    EXPECT_EQ(table[30].slot, 54);
    // Positions 10 and 30 are thus the only two entries for the slot; a search by slot that stops
    // at the first match never reaches the second.
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const auto& p) { return p.slot == 54; }), 2);
}

TEST(PlayerStateObject, AchievementNamesLeaveIndexZeroEmpty) {
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->initPlatformAchievesName();
    EXPECT_EQ(user->achievesName[0], "");
    EXPECT_EQ(user->achievesName[1], "CLEAR_STAGE_NORMAL");
    EXPECT_EQ(user->achievesName[19], "COUNT_INVENEXPAND");
}

TEST(PlayerStateObject, PlayTimeRisesByOneSecondEveryThirdFrameOfPointFourSeconds) {
    PlayerStateScope scope;
    testsupport::ScopedRenderer renderer;
    RXGraphics::Instance()->frameTime = 0.4f;
    UserDataManager* user = UserDataManager::Instance();
    PlayerBattleInfo* battle = user->getPlayerBattleInfo();
    // Three frames add up to 1.2 seconds; 1 is counted and the remaining 0.2 is dropped. If it
    // were carried over, the second rise would come at the fifth frame instead of the sixth.
    const unsigned int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (unsigned int seconds : expected) {
        user->proc();
        EXPECT_EQ(battle->playSeconds, seconds);
    }
    EXPECT_FLOAT_EQ(battle->playSecondsAccumulator, 0.0f);
}

TEST(PlayerStateObject, APendingPingRunsOnlyTheWorkersOwnStep) {
    PlayerStateScope scope;
    testsupport::ScopedRenderer renderer;
    RXGraphics::Instance()->frameTime = 31.0f;  // past the ping interval in one frame
    NetDataManager* net = NetDataManager::Instance();
    net->setPingInFlight(true);
    UserDataManager* user = UserDataManager::Instance();
    user->proc();
    EXPECT_FLOAT_EQ(net->getUploadCountdown(), NetDataManager::kUploadInterval)
        << "the worker still counts down its upload";
    // Neither the frame counter nor the play time moves while the ping is pending.
    EXPECT_EQ(user->procCount, 0);
    EXPECT_EQ(user->getPlayerBattleInfo()->playSeconds, 0u);
    EXPECT_FLOAT_EQ(user->getPlayerBattleInfo()->playSecondsAccumulator, 0.0f);
    net->setPingInFlight(false);
    user->proc();
    EXPECT_EQ(user->procCount, 1);
    // One frame's worth, not 62: the time of the frame spent waiting for the ping is not made up
    // later.
    EXPECT_EQ(user->getPlayerBattleInfo()->playSeconds, 31u);
}

// --- per-account settings

TEST(AccountSettings, KeysCarryTheAccountIdAndSurviveANewProcess) {
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->accountId = 1234;
    user->setStringForKey("ZOOM_IN", "ON");
    user->setIntegerForKey("ETC_BATTLE_SPEED", 1);
    // The stored key is the setting's name followed directly by the account id.
    EXPECT_EQ(store()->getStringForKey("ZOOM_IN1234", ""), "ON");
    user = restart();
    // The rebuilt state has to be told the account again before it loads, as the id is part of
    // each key.
    user->accountId = 1234;
    user->loadLocalSetting();
    EXPECT_EQ(user->zoomIn, 1);
    EXPECT_EQ(user->etcBattleSpeed, 1);
    user->accountId = 99;  // another account on the device keeps its own defaults
    user->loadLocalSetting();
    EXPECT_EQ(user->zoomIn, 0);
    EXPECT_EQ(user->etcBattleSpeed, 0);
}

// A setting a draw path keeps reads as the store does after a write through any path, a
// write from outside and a change of account.
TEST(AccountSettings, AKeptSettingFollowsWritesAndTheAccount) {
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->accountId = 7;
    // The caller owns the kept value and passes it with each read. It must never hide a newer
    // stored value, whichever way that was written.
    UserDataManagerBase::KeptBool kept;
    EXPECT_FALSE(user->getBoolForKey("FIRST_USE_DAMAGEMETER", 0, &kept));
    user->setBoolForKey("FIRST_USE_DAMAGEMETER", 1);
    EXPECT_TRUE(user->getBoolForKey("FIRST_USE_DAMAGEMETER", 0, &kept));
    // This write goes past the player state, straight to the store under the full key, and the
    // next read still has to notice it.
    store()->setBoolForKey("FIRST_USE_DAMAGEMETER7", false);
    EXPECT_FALSE(user->getBoolForKey("FIRST_USE_DAMAGEMETER", 0, &kept));
    // Stored while account 7 is still active, so that only the change of account can turn the next
    // answer to true. The false kept for account 7 must not be returned for account 8.
    store()->setBoolForKey("FIRST_USE_DAMAGEMETER8", true);
    user->accountId = 8;
    EXPECT_TRUE(user->getBoolForKey("FIRST_USE_DAMAGEMETER", 0, &kept));
    EXPECT_TRUE(user->getBoolForKey("FIRST_USE_DAMAGEMETER", 1, &kept));
}

TEST(AccountSettings, DefaultsOfAFreshAccount) {
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    EXPECT_EQ(user->loadLocalSetting(), -1);
    EXPECT_EQ(user->testMode, 1);
    EXPECT_EQ(user->zoomIn, 0);
    EXPECT_EQ(user->gearAutoSell, 0);
    // Both automatic settings are on as long as nothing is stored for them.
    EXPECT_TRUE(user->getAutoGenArmy());
    EXPECT_TRUE(user->getAutoHero());
}

TEST(AccountSettings, OnlyTheExactTextOnCountsAsOn) {
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    // The comparison is case-sensitive and covers the whole text, so a trailing space is enough to
    // fail. An empty text that was stored also means off, unlike a key that was never written, for
    // which the automatic hero is on.
    for (const char* text : {"on", "On", "ON ", "OFF", ""}) {
        user->setStringForKey("ZOOM_IN", text);
        user->setStringForKey("AUTOHERO", text);
        user->loadLocalSetting();
        EXPECT_EQ(user->zoomIn, 0) << text;
        EXPECT_FALSE(user->getAutoHero()) << text;
    }
    user->setAutoHero(1);
    user->setAutoGenArmy(0);
    EXPECT_TRUE(user->getAutoHero());
    EXPECT_FALSE(user->getAutoGenArmy());
}

// The dialogue only masks the setting: nothing is stored, and the hero is automatic again as soon
// as the dialogue ends.
TEST(AccountSettings, AutoHeroIsOffWhileADialogueRuns) {
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->setAutoHero(1);
    DialogueManager::Instance()->active = true;
    EXPECT_FALSE(user->getAutoHero());
    DialogueManager::Instance()->active = false;
    EXPECT_TRUE(user->getAutoHero());
}

TEST(AccountSettings, TutorialBitsWrapAtSixtyFour) {
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    // 65 modulo 64 is 1, so this sets bit 1 and the mask becomes 0x2. Tutorials 1 and 65 share
    // that bit, which is why clearing tutorial 1 further down undoes this call.
    user->setTutorialFinish(65, 1);
    EXPECT_EQ(user->tutorialMask, 0x2u);
    user->setTutorialFinish(63, 1);
    EXPECT_EQ(user->tutorialMask, 0x8000000000000002u);
    user->setTutorialFinish(1, 0);
    EXPECT_EQ(user->tutorialMask, 0x8000000000000000u);
}

TEST(AccountSettings, OtherBattlesGetTheSpeedBonusOnlyForAPositiveSetting) {
    const struct {
        int stored;
        float bonus;
    } cases[] = {{2, 0.7f}, {1, 0.7f}, {0, 0.0f}, {-1, 0.0f}};
    for (const auto& c : cases) {
        PlayerStateScope scope;
        UserDataManager* user = UserDataManager::Instance();
        user->setIntegerForKey("ETC_BATTLE_SPEED", c.stored);
        user->loadLocalSetting();
        // Starting from 5.0 shows that a setting of 0 or below writes 0.0 and does not just leave
        // the old bonus in place. A setting of 2 earns the same 0.7 as 1.
        InGameUI::Instance()->speedBonus = 5.0f;
        user->doApplyEtcBattleSpeed();
        EXPECT_FLOAT_EQ(InGameUI::Instance()->speedBonus, c.bonus) << c.stored;
    }
}

TEST(AccountSettings, ABattleTipIsNewUntilSaved) {
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    EXPECT_TRUE(user->checkBattleTip(3));
    user->saveBattleTip(3);
    EXPECT_FALSE(user->checkBattleTip(3));
    // 259 has the low byte 3, so it matches the saved tip.
    EXPECT_FALSE(user->checkBattleTip(3 + 256)) << "compared as a byte";
    EXPECT_TRUE(user->checkBattleTip(4));
}

}  // namespace

namespace {

TEST(PlayerStateObject, ASecondInitLeavesOneCopyOfEveryList) {
    testsupport::ScopedClock clock(1709251200);
    PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    // With all bits set it becomes visible that init() clears the lower 32 bits and keeps the
    // upper 32.
    user->tutorialMask = 0xFFFFFFFFFFFFFFFFULL;
    user->init();
    EXPECT_EQ(user->tutorialMask, 0xFFFFFFFF00000000ULL);
    // The id is read from the relic table itself, so it is one the table holds.
    user->addRelicInfo(GameManager::Instance()->getTable("relic").getInt(0, 0), 1);
    user->saveBattleTip(2);
    // These sizes are what the first init() left, and the second must arrive at the same numbers
    // and not add to them.
    const std::size_t heroes = user->getPlayerBattleInfo()->getHeroList().size();
    const std::size_t season = user->seasonPassRewards.size();
    const std::size_t offline = user->offLineInfo.extraTemplates.size();
    user->mailList.push_back(std::make_unique<MailInfo>());
    // An empty list would match after the second init() without proving anything, so the lists
    // must have entries here.
    ASSERT_FALSE(user->limitSupplyRewards.empty());
    ASSERT_FALSE(user->linkingRewards.empty());
    ASSERT_FALSE(season == 0);
    user->init();
    EXPECT_TRUE(user->mailList.empty());
    EXPECT_EQ(user->limitSupplyRewards.size(), 3u);
    EXPECT_EQ(user->linkingRewards.size(), 2u);
    EXPECT_EQ(user->linkingProviders.size(), 1u);
    EXPECT_EQ(user->linkingProviderStates.size(), 1u);
    EXPECT_TRUE(user->getRelicList().empty());
    EXPECT_TRUE(user->battleTips.empty());
    EXPECT_EQ(user->getPlayerBattleInfo()->getHeroList().size(), heroes);
    EXPECT_EQ(user->seasonPassRewards.size(), season);
    EXPECT_EQ(user->offLineInfo.extraTemplates.size(), offline);
    EXPECT_EQ(user->achievesName[1], "CLEAR_STAGE_NORMAL");
}

TEST(PlayerStateObject, TheNoticePopupNeedsTheRemoteSwitchAndNoDayOff) {
    testsupport::ScopedClock clock(1709251200);
    const struct {
        bool remoteOn;
        bool offToday;
        unsigned char shown;
    } cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        PlayerStateScope scope;
        UserDataManager* user = UserDataManager::Instance();
        // Both conditions have to be in place before init(), which works out noticePopup from
        // them. The day off is stored as a day of the week, and the stopped clock keeps that day
        // the same when init() compares it.
        user->noticeOn = c.remoteOn ? 1 : 0;
        if (c.offToday) platform::UserDefault::getInstance()->setIntegerForKey("NOTICE_POPUP", app::GetDayOfWeek());
        user->init();
        EXPECT_EQ(user->noticePopup, c.shown) << c.remoteOn << c.offToday;
    }
}

}  // namespace
