/*
 * Puts the magic box manager into chosen states by writing its stats, timers and end time
 * directly, then checks what it reports: level, remaining time, notices, tracking events and its
 * saved document. The first fixture works on the player state in memory. The second adds a
 * loopback game server, so that a saved document travels up and down before it is loaded again.
 * Both reach the box through a pointer taken from the user data, which is fetched again after a
 * new login. The tracking events collect in a singleton that outlives a single test, so it is
 * cleared around them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "online/HttpRequestInfo.h"
#include "platform/AccountSdk.h"
#include "player/ContentsOpenManager.h"
#include "player/LogManager.h"
#include "store/MagicBoxManager.h"
#include "store/StoreFixture.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/TestGameServer.h"

namespace magicboxtest {
namespace {

// Held as a signed value so that products such as -9 * kSecond / 10 give a negative offset, a
// moment before now.
constexpr long long kSecond = static_cast<long long>(app::FT_SECOND);

// The magic box on the sample content: "magicboxtable1" levels 1 to 10 (level 1: 5 gold steps
// of 1,000, one hour; level 5: no steps; level 10 the last), contents 44 to 46 capping it at
// levels 4, 6 and 8 while their timers run.
class MagicBoxTest : public storetest::StoreFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, since its login fills in user, from which the box is
        // taken.
        StoreFixture::SetUp();
        box = user->getMagicBoxManager();
        platform::AccountSdk::getInstance()->reset();
    }
    void TearDown() override {
        platform::AccountSdk::getInstance()->reset();
        StoreFixture::TearDown();
    }
    // calBaseStat() runs after the level is written, because the level's row decides the derived
    // stats such as the steps needed. STEPS_PAID is not set here, so a test that depends on it
    // writes it after this call.
    void atLevel(int level, int state = MagicBoxManager::kLevelupIdle) {
        box->set(MagicBoxManager::LEVEL, level);
        box->calBaseStat();
        box->set(MagicBoxManager::LEVELUP_STATE, state);
    }
    // Content c's timer runs for seconds more (negative: it ran out).
    void capTimer(int content, long long seconds) {
        // The record is changed in place, and there is no null check, so the content must exist in
        // the sample tables.
        ContentsOpenInfo* info = user->getContentsOpenManager()->getContentsOpenInfo(content);
        info->timeStamp = app::FTAddSec(app::FTGetNow(), static_cast<int>(seconds));
    }
    // Takes ticks, not seconds, so that an end can lie a fraction of a second from now. The sum is
    // made in signed arithmetic, since a negative offset must move the end back, and only the
    // result becomes unsigned again.
    void endIn(long long ticks) {
        box->levelupEndTime =
            app::ULL2FT(static_cast<unsigned long long>(static_cast<long long>(app::FT2ULL(app::FTGetNow())) + ticks));
    }
    int state() { return box->get(MagicBoxManager::LEVELUP_STATE).getInt(); }
    MagicBoxManager* box = nullptr;
};

TEST_F(MagicBoxTest, ANewBoxReadsLevelOnesRow) {
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 1);
    EXPECT_EQ(box->get(MagicBoxManager::STEPS_NEEDED), 5);
    EXPECT_EQ(box->get(MagicBoxManager::DURATION), 3600);
    EXPECT_EQ(box->get(MagicBoxManager::LOOK), 96);
    EXPECT_EQ(box->get(MagicBoxManager::GEAR_LEVEL_BOUND), 10);
    EXPECT_EQ(box->levelupGold.str(), "1000");
    EXPECT_EQ(box->gradeWeights[0], 70000);
    EXPECT_EQ(box->getMaxLevel(), 10);
    ASSERT_EQ(box->autoOptions.size(), 4u);
    EXPECT_EQ(box->getOpenCount(), 1);
    // The count follows the chosen option: 1 for a new box, 5 at index 2, which is within the four
    // options checked above.
    box->optionIndex = 2;
    EXPECT_EQ(box->getOpenCount(), 5);
}

TEST_F(MagicBoxTest, TheRemainingTimeReadsZeroAroundTheEndAndFinishesOnlyASecondPastIt) {
    // An idle box has no end to count down to and answers this large number instead of 0, which
    // keeps "no timer" apart from "time is up".
    EXPECT_EQ(box->getRemainTime(), 10000000);
    // The part of a second is dropped towards zero: 0.9 s before the end and 0.9 s after it both
    // read 0 and the box keeps running. At exactly one second past the end the time still reads 0,
    // but the state changes.
    const struct {
        long long endInTicks;
        long long remain;
        int state;
    } cases[] = {
        {3600 * kSecond, 3600, MagicBoxManager::kLevelupRunning},
        {9 * kSecond / 10, 0, MagicBoxManager::kLevelupRunning},
        {-9 * kSecond / 10, 0, MagicBoxManager::kLevelupRunning},
        {-kSecond, 0, MagicBoxManager::kLevelupFinished},
    };
    for (const auto& c : cases) {
        // The state is written again for each case because reading the time can itself end the
        // level-up.
        atLevel(1, MagicBoxManager::kLevelupRunning);
        endIn(c.endInTicks);
        // This call must come before the state check: it is the read of the remaining time that
        // moves a box past its end to finished.
        EXPECT_EQ(box->getRemainTime(), c.remain) << c.endInTicks;
        EXPECT_EQ(state(), c.state) << c.endInTicks;
    }
    EXPECT_EQ(box->getRemainTime(), 10000000);  // finished: no longer running
}

TEST_F(MagicBoxTest, StartAndCompleteActOnlyInTheirOwnStateAndBelowTheCap) {
    // A start with the steps unpaid, a complete while idle, a gold step while running: nothing.
    items->set(ItemInfo::GOLD, 100000);
    box->doLevelupStart();
    EXPECT_EQ(state(), MagicBoxManager::kLevelupIdle);
    box->doLevelupComplete();
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 1);
    box->set(MagicBoxManager::STEPS_PAID, 5);
    box->set(MagicBoxManager::LEVELUP_STATE, MagicBoxManager::kLevelupRunning);
    EXPECT_FALSE(box->doLevelupGoldStep());
    box->doLevelupStart();  // pressed again while running: the end stays where it was
    // The running state was written directly, so no end time was ever set. A start that took
    // effect would have left an end other than 0 here.
    EXPECT_EQ(app::FT2ULL(box->levelupEndTime), 0u);
    // The balance covers the refused gold step too: had it been taken, level 1's cost of 1,000
    // would be missing.
    EXPECT_EQ(items->get(ItemInfo::GOLD), 100000);

    // Content 44's timer runs and caps the box at level 4.
    capTimer(44, 3600);
    EXPECT_EQ(box->getMaxLevel(), 4);
    capTimer(44, -1);
    // With content 44 run out, content 45 sets the cap, and one whole second left is still enough
    // to hold the box at level 6.
    capTimer(45, 1);
    EXPECT_EQ(box->getMaxLevel(), 6);
    capTimer(45, 0);  // under a second left counts as open
    EXPECT_EQ(box->getMaxLevel(), 10);

    capTimer(44, 3600);
    atLevel(4);
    // The steps are paid in full so that the cap is the one thing left that can refuse the start.
    box->set(MagicBoxManager::STEPS_PAID, box->get(MagicBoxManager::STEPS_NEEDED).getInt());
    box->doLevelupStart();
    EXPECT_EQ(state(), MagicBoxManager::kLevelupIdle);
    box->checkCanUpgrade();
    EXPECT_EQ(box->upgradeNotice, 0);
    // A level-up that has already finished is held back as well when the cap is reached: the box
    // stays at level 4 and no notice is raised.
    box->set(MagicBoxManager::LEVELUP_STATE, MagicBoxManager::kLevelupFinished);
    box->doLevelupComplete();
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 4);
    box->checkCanUpgrade();
    EXPECT_EQ(box->upgradeNotice, 0);
    // No event was sent since the set-up cleared them, so the refused completions above left no
    // trace there.
    EXPECT_TRUE(platform::AccountSdk::getInstance()->events().empty());
}

TEST_F(MagicBoxTest, ACompletionSendsTheLevelsEvents) {
    using V = std::vector<std::string>;
    // Leaving level 1 sends an extra event ahead of the one named after the new level. At level 10
    // there is no next level, so nothing is sent.
    const struct {
        int from;
        V events;
    } cases[] = {{1, {"LevelupBOX", "BoxLv2"}}, {2, {"BoxLv3"}}, {9, {"BoxLv10"}}, {10, {}}};
    for (const auto& c : cases) {
        // Events add up from one completion to the next, so without this the second case would
        // also hold those of the first.
        platform::AccountSdk::getInstance()->reset();
        atLevel(c.from, MagicBoxManager::kLevelupFinished);
        box->doLevelupComplete();
        EXPECT_EQ(platform::AccountSdk::getInstance()->events(), c.events) << c.from;
        // From 9 the level becomes 10, and from 10 it stays there.
        EXPECT_EQ(box->get(MagicBoxManager::LEVEL), std::min(c.from + 1, 10)) << c.from;
    }
}

TEST_F(MagicBoxTest, TheNoticesFollowTheStateTheGoldAndTheOptions) {
    const struct {
        int level, state, steps;
        long long gold, tickets;
        int notice;
    } cases[] = {
        {1, MagicBoxManager::kLevelupIdle, 0, 1000, 0, 0},  // exactly the cost: strictly below is asked
        {1, MagicBoxManager::kLevelupIdle, 0, 1001, 0, 1},
        {1, MagicBoxManager::kLevelupIdle, 5, 0, 0, 1},  // steps complete below the cap
        {1, MagicBoxManager::kLevelupRunning, 5, 0, 0, 0},
        {1, MagicBoxManager::kLevelupRunning, 5, 0, 1, 1},
        {1, MagicBoxManager::kLevelupFinished, 5, 0, 0, 1},
        {10, MagicBoxManager::kLevelupFinished, 0, 0, 0, 0},  // at the last level
    };
    for (const auto& c : cases) {
        atLevel(c.level, c.state);
        box->set(MagicBoxManager::STEPS_PAID, c.steps);
        // The end lies an hour ahead so that a running case cannot pass for a finished one. A
        // running box then raises its notice only through the time ticket.
        endIn(3600 * kSecond);
        items->set(ItemInfo::GOLD, c.gold);
        items->set(ItemInfo::TIME_TICKET, c.tickets);
        box->checkCanUpgrade();
        EXPECT_EQ(box->upgradeNotice, c.notice) << c.level << " " << c.state << " " << c.gold;
    }
    // Options unlock at levels 1, 3, 5 and 8: at level 3 the second is new while the first is chosen.
    atLevel(3);
    box->optionIndex = 0;
    box->checkCanUpgrade();
    EXPECT_EQ(box->newOptionNotice, 1);
    // Index 1 is the newest option open at level 3, as the next one needs level 5, so choosing it
    // leaves nothing new to point out.
    box->optionIndex = 1;
    box->checkCanUpgrade();
    EXPECT_EQ(box->newOptionNotice, 0);
}

TEST_F(MagicBoxTest, ADamagedDocumentReadsDefaultsAndANonArrayIsRefused) {
    // Level 3 and a count of 12 differ from a new box's values, so a refused load that still reset
    // something would show below.
    atLevel(3);
    box->openedCount = RXInteger(12);
    Json::Value notArray;
    notArray["STATS"] = "7";
    EXPECT_FALSE(box->load(notArray));
    EXPECT_FALSE(box->load(Json::Value("text")));
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 3);
    EXPECT_EQ(box->openedCount, 12);

    Json::Value shortDoc;
    // The array is read by position, the level first and the paid steps second. Positions that are
    // absent fall back to their defaults, here the idle state and option 0.
    shortDoc["STATS"].append(6);
    shortDoc["STATS"].append("two");  // wrong type: 0 steps
    ASSERT_TRUE(box->load(shortDoc));
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 6);
    EXPECT_EQ(box->get(MagicBoxManager::STEPS_PAID), 0);
    // This number is not in the document: loading looks up the row of the level it has just read.
    EXPECT_EQ(box->get(MagicBoxManager::STEPS_NEEDED), 8);  // level 6's row
    EXPECT_EQ(state(), MagicBoxManager::kLevelupIdle);
    EXPECT_EQ(box->optionIndex, 0);
    EXPECT_EQ(box->openedCount, 12);  // no "COUNT": kept

    Json::Value pastOptions;
    // The fifth number is the auto-sell grade and is kept as 4. The sixth is the option index,
    // where 9 lies past the last index of 3 and falls back to 0.
    for (int v : {2, 1, 0, 0, 4, 9}) pastOptions["STATS"].append(v);
    pastOptions["COUNT"] = "";
    ASSERT_TRUE(box->load(pastOptions));
    EXPECT_EQ(box->optionIndex, 0);  // only four options
    EXPECT_EQ(box->autoSellGrade, 4);
    EXPECT_EQ(box->openedCount, 12);
}

TEST_F(MagicBoxTest, TheSaveDownloadAndTheBadgePassReachTheBox) {
    Json::Value saves;
    for (int v : {7, 2, 0, 0, 3, 1}) saves["magic_box"]["STATS"].append(v);
    ASSERT_TRUE(NetDataManager::applySaveSet(user, saves));
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 7);
    EXPECT_EQ(box->get(MagicBoxManager::STEPS_PAID), 2);
    EXPECT_EQ(box->levelupGold.str(), "300000");

    // One more than level 7's cost of 300,000, since an equal amount does not raise the notice.
    items->set(ItemInfo::GOLD, 300001);
    // Cleared first, so that the 1 below must come from the user-wide check reaching the box.
    box->upgradeNotice = 0;
    user->checkUpgrade();
    EXPECT_EQ(box->upgradeNotice, 1);
}

// The box's document through the project's own HTTPS game server on loopback.
class MagicBoxServer : public MagicBoxTest {
protected:
    void SetUp() override {
        MagicBoxTest::SetUp();
        loopback.emplace(server, "10000000002");
        client = loopback->client();
    }
    void TearDown() override {
        // The client connection ends here while the server, a member, is still alive. It also goes
        // before the player state is torn down.
        loopback.reset();
        MagicBoxTest::TearDown();
    }
    bool call(const std::string& path, const Json::Value& body, Json::Value* data = nullptr) {
        return loopback->call(path, body, data);
    }
    // Uploads what the box saved, then downloads the saved documents named.
    Json::Value roundTrip(const Json::Value& document) {
        // An upload is a list of type and data pairs, while a download sends a list of names and
        // answers with an object keyed by them. The checks are EXPECT because gtest's ASSERT
        // cannot be used in a function that returns a value.
        Json::Value upload, entry;
        entry["type"] = "magic_box";
        entry["data"] = document;
        upload["savedata"].append(entry);
        EXPECT_TRUE(call("v1/user/update/savedata", upload)) << client->errorText;
        Json::Value ask, data;
        ask["savedata"].append("magic_box");
        EXPECT_TRUE(call("v1/user/get/savedata", ask, &data)) << client->errorText;
        return data["magic_box"];
    }

    testsupport::ScopedServices services;
    testsupport::TestGameServer server;
    std::optional<testsupport::ScopedLoopbackClient> loopback;
    HttpRequestInfo* client = nullptr;
};

TEST_F(MagicBoxServer, TheBoxComesBackAsItWasSavedWithItsSixtyFourBitEndTime) {
    HttpRequestInfo::ApplyStep apply;
    ASSERT_TRUE(client->httpRequestLogin(&apply)) << client->errorText;
    // The login's result is applied now, before the box is changed, so that it cannot overwrite
    // the values set below.
    if (apply) apply();

    atLevel(3, MagicBoxManager::kLevelupRunning);
    box->set(MagicBoxManager::STEPS_PAID, 6);
    endIn(7200 * kSecond);
    const unsigned long long end = app::FT2ULL(box->levelupEndTime);
    // Makes sure the case is worth testing: an end that fitted into 32 bits would survive even a
    // save that cut off the upper half.
    ASSERT_GT(end, 0xFFFFFFFFull);
    box->autoSellGrade = 7;
    box->optionIndex = 1;
    // Also above the 32-bit range, and given as text so that the number is not narrowed on its way
    // in.
    box->openedCount = RXInteger(std::string("5000000000"));
    box->save();
    const Json::Value back = roundTrip(NetDataManager::Instance()->pendingSaveData().at("magic_box"));
    ASSERT_TRUE(back.isObject());

    login();
    box = user->getMagicBoxManager();
    // The new login starts from a fresh box at level 1, so the values checked after the load can
    // only have come from the document.
    ASSERT_EQ(box->get(MagicBoxManager::LEVEL), 1);
    ASSERT_TRUE(box->load(back));
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 3);
    EXPECT_EQ(box->get(MagicBoxManager::STEPS_PAID), 6);
    EXPECT_EQ(state(), MagicBoxManager::kLevelupRunning);
    EXPECT_EQ(app::FT2ULL(box->levelupEndTime), end);
    EXPECT_EQ(box->autoSellGrade, 7);
    EXPECT_EQ(box->optionIndex, 1);
    EXPECT_EQ(box->openedCount.str(), "5000000000");
    // The clock is manual and does not move during the round trip, so the full two hours are still
    // left.
    EXPECT_EQ(box->getRemainTime(), 7200);

    // A document written before the opened count existed keeps it at 0.
    Json::Value old = back;
    old.removeMember("COUNT");
    // Needed before the load: a missing "COUNT" leaves the box's own count alone, so without a
    // fresh box the 5,000,000,000 loaded above would remain.
    login();
    box = user->getMagicBoxManager();
    ASSERT_TRUE(box->load(roundTrip(old)));
    EXPECT_EQ(box->openedCount, 0);
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 3);
}

}  // namespace
}  // namespace magicboxtest
