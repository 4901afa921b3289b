/*
 * Checks the laboratory's rules on its records, without the laboratory's screen: what a level
 * costs and gives, the way from idle through researching and finished back to idle, ads and
 * tickets that shorten a research, notices, and the saved document. Time comes from the fixture's
 * clock, and a running line turns finished when it is asked for its remaining time or when
 * checkUpgrade runs, not by the clock moving. Lines are addressed by index from zero but saved
 * under their id, so index 0 is "81001" in the document.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "castle/CastleFixture.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/AccountSdk.h"
#include "platform/RewardedAdService.h"
#include "player/ContentsOpenManager.h"
#include "player/LogManager.h"
#include "support/ScopedServices.h"

namespace {

using castletest::CastleTest;
using Line = CastleOneLabInfo;

// The fixture's "labtable": 18 lines of ids 81001 on, 60,000 ms plus 30,000 ms a level (line 2:
// 1,500 plus 2,500), costing 100 + 50 a level of gold, at most level 10.
class LabTest : public CastleTest {
protected:
    // Starts are refused without the gold to pay for them and notices stay off while the
    // laboratory is closed, so both are provided up front.
    LabTest() {
        lab()->labOpen = 1;
        items()->set(ItemInfo::GOLD, 100000);
    }
    Line* line(int n) { return lab()->lineAt(n); }
    // Time, cost and value are worked out from the level by calBaseStat; setting the level alone
    // would leave the old figures.
    void setLevel(int n, int level) {
        line(n)->set(Line::LEVEL, level);
        line(n)->calBaseStat();
    }
    // Needs at least one log entry, because the last index is the size less one.
    const Json::Value& lastLog() {
        const Json::Value& logs = LogManager::Instance()->getLogs();
        return logs[logs.size() - 1];
    }
};

TEST_F(LabTest, EveryTableRowIsAnIdleLineAtLevelZero) {
    ASSERT_EQ(lab()->lines.size(), 18u);
    EXPECT_EQ(line(0)->get(Line::ID), 81001);
    EXPECT_EQ(line(17)->get(Line::ID), 81018);
    EXPECT_EQ(line(5)->get(Line::LEVEL), 0);
    EXPECT_EQ(line(5)->get(Line::AVAILABLE), 1);
    EXPECT_EQ(line(5)->get(Line::MAX_LEVEL), 10);
    EXPECT_EQ(line(0)->ability.get(BuffInfo::SOURCE), 21);
    EXPECT_EQ(line(0)->ability.get(BuffInfo::DATA_ID), 81001);
    // The 18 lines have indexes 0 to 17; one past the end gives null.
    EXPECT_EQ(lab()->lineAt(18), nullptr);
}

TEST_F(LabTest, TimeCostAndValueGrowWithTheLevelEachDivisionFirst) {
    const struct {
        int line, level;
        int seconds, cost, value;
    } cases[] = {
        {0, 0, 60, 100, 0},
        {0, 2, 120, 200, 200},
        {2, 0, 1, 100, 0},    // 1,500 ms is 1 s
        {2, 2, 5, 200, 200},  // 1 + 2 x (2,500 / 1,000 = 2), not 1.5 + 5
    };
    for (const auto& c : cases) {
        setLevel(c.line, c.level);
        EXPECT_EQ(line(c.line)->get(Line::RESEARCH_SECONDS), c.seconds) << c.line << " " << c.level;
        EXPECT_EQ(line(c.line)->get(Line::COST_AMOUNT), c.cost) << c.line << " " << c.level;
        EXPECT_EQ(line(c.line)->get(Line::VALUE), c.value) << c.line << " " << c.level;
    }
}

TEST_F(LabTest, AResearchPaysRunsFinishesAndCompletesOneLevelUp) {
    // Set up before the start, since the mission's progress moves at the moment the cost is paid.
    GuildDailyMission* mission = guildMission(Line::kGuildMissionKind);
    Line* research = line(0);
    research->doLevelUpStart(1);

    EXPECT_EQ(research->get(Line::STATE), Line::STATE_RESEARCHING);
    EXPECT_EQ(held(ItemInfo::GOLD), 100000 - 100);
    EXPECT_EQ(mission->progress, 100) << "the guild hears the cost";
    EXPECT_EQ(lastLog()["type"].asInt(), 25);
    EXPECT_EQ(lastLog()["log"]["81001"].asString(), "Start lv0");
    EXPECT_EQ(app::FT2ULL(research->finishTime), app::FT2ULL(inSeconds(60)));
    ASSERT_TRUE(saved("castle_lab"));
    // A line is saved as level, state and finish time, so index 1 is the state.
    EXPECT_EQ(document("castle_lab")["LAB"]["81001"][1].asInt(), 1);

    clock().advanceSeconds(58);
    EXPECT_EQ(research->getRemainTime(), 2);
    EXPECT_EQ(research->get(Line::STATE), Line::STATE_RESEARCHING);
    research->finishTime = app::ULL2FT(app::FT2ULL(now()) + 9000000);  // 0.9 s left (the clock has whole seconds)
    // Time is counted in whole seconds, so 0.9 s left reads as 0, and this reading is what turns
    // the line finished. The state check has to come after it.
    EXPECT_EQ(research->getRemainTime(), 0);
    EXPECT_EQ(research->get(Line::STATE), Line::STATE_FINISHED);

    LobbyManager* lobby = LobbyManager::Instance();
    // An arbitrary value that completing must overwrite; without it, a difference left from
    // earlier could pass the check below.
    lobby->powerDifference = -123456;
    research->doLevelupComplete();
    EXPECT_EQ(lobby->powerDifference, UserDataManager::Instance()->getTotalPower() - UserDataManager::Instance()->beforePower)
        << "the power change is shown after the level-up";
    EXPECT_EQ(research->get(Line::STATE), Line::STATE_IDLE);
    EXPECT_EQ(research->get(Line::LEVEL), 1);
    EXPECT_EQ(research->get(Line::VALUE), 100);
    // Back to idle, the line holds an empty finish time.
    EXPECT_EQ(app::FT2ULL(research->finishTime), 0u);
    EXPECT_EQ(research->levelUpEffect, 1);
    EXPECT_EQ(lastLog()["log"]["81001"].asInt(), 1);
    // Read again after completing, to show that the new level and the cleared time were saved too.
    const Json::Value entry = document("castle_lab")["LAB"]["81001"];
    ASSERT_EQ(entry.size(), 3u);
    EXPECT_EQ(entry[0].asInt(), 1) << "level 1";
    EXPECT_EQ(entry[1].asInt(), 0) << "idle";
    EXPECT_EQ(entry[2].asUInt64(), 0u) << "no finish time";
}

TEST_F(LabTest, AStartThatCannotBePaidOrIsNotDueDoesNothing) {
    // Each case breaks one condition and leaves the others met: level 10 is the maximum, and 99
    // gold is one short of the level 0 cost of 100.
    const struct {
        const char* why;
        int level;
        int state;
        long long gold;
    } cases[] = {
        {"at the maximum level", 10, Line::STATE_IDLE, 100000},
        {"too little gold", 0, Line::STATE_IDLE, 99},
        {"already researching", 0, Line::STATE_RESEARCHING, 100000},
        {"waiting to be completed", 0, Line::STATE_FINISHED, 100000},
    };
    // The cases share one line, so level, state and gold are all set again in each round.
    for (const auto& c : cases) {
        setLevel(1, c.level);
        line(1)->set(Line::STATE, c.state);
        items()->set(ItemInfo::GOLD, c.gold);
        line(1)->doLevelUpStart(1);
        EXPECT_EQ(line(1)->get(Line::STATE), c.state) << c.why;
        EXPECT_EQ(held(ItemInfo::GOLD), c.gold) << c.why;
    }
    // The last case left the line finished, which would let it complete; it has to be idle for the
    // next call to be refused.
    line(1)->set(Line::STATE, Line::STATE_IDLE);
    line(1)->doLevelupComplete();  // only a finished line completes
    EXPECT_EQ(line(1)->get(Line::LEVEL), 0);
}

// An empty finish time lies far in the past, so the remaining time is negative. The state must
// decide first, or a line that was never started would count as finished.
TEST_F(LabTest, AnIdleLineNeverFinishesOnItsEmptyTime) {
    EXPECT_LT(line(3)->getRemainTime(), 0);
    EXPECT_EQ(line(3)->get(Line::STATE), Line::STATE_IDLE);
}

TEST_F(LabTest, TwoAdCutsADayAndTheThirdIsRefused) {
    testsupport::ScopedServices services;
    castletest::startJavaSide();
    line(0)->doLevelUpStart(1);
    // Two hours leave room for both cuts: 7200 - 2 x 1800 = 3600 seconds, so the line is still
    // running after the second.
    line(0)->finishTime = inSeconds(7200);
    // An ad has to be loaded for each use, and the time is cut once the ad has finished, not when
    // it is requested.
    for (int i = 0; i < 2; ++i) {
        castletest::loadAd();
        lab()->doAdAcceleration(0);
        castletest::finishAd();
    }
    EXPECT_EQ(app::FT2ULL(line(0)->finishTime), app::FT2ULL(inSeconds(3600)));
    EXPECT_EQ(lab()->adUsesLeft, 0);
    EXPECT_EQ(document("castle_lab")["ADT"].asInt(), 0);
    const auto events = platform::AccountSdk::getInstance()->events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "AD_Lab"), 2);

    // An ad is ready this time as well, so the refusal can only come from the used-up allowance.
    castletest::loadAd();
    const int shows = platform::RewardedAdService::getInstance()->showRequests();
    lab()->doAdAcceleration(0);
    EXPECT_EQ(platform::RewardedAdService::getInstance()->showRequests(), shows) << "no ad is offered";
    EXPECT_EQ(app::FT2ULL(line(0)->finishTime), app::FT2ULL(inSeconds(3600)));
}

TEST_F(LabTest, TheAdAllowanceIsCheckedAgainWhenTheAdCompletes) {
    testsupport::ScopedServices services;
    castletest::startJavaSide();
    line(0)->doLevelUpStart(1);
    const unsigned long long finish = app::FT2ULL(line(0)->finishTime);
    castletest::loadAd();
    lab()->doAdAcceleration(0);
    // Changes the allowance between showing the ad and finishing it. The finished ad must then
    // neither cut the time nor take the count below zero.
    lab()->adUsesLeft = 0;  // used up meanwhile
    castletest::finishAd();
    EXPECT_EQ(app::FT2ULL(line(0)->finishTime), finish);
    EXPECT_EQ(lab()->adUsesLeft, 0);
}

TEST_F(LabTest, TwoTicketsTakeSixHundredSecondsOffThroughTheTicketPopup) {
    LobbyMain lobby;
    // The manager is given a pointer to a local lobby, so it is set back to null before the lobby
    // goes out of scope.
    LobbyManager::Instance()->lobbyMain = &lobby;
    items()->set(ItemInfo::TIME_TICKET, 5);
    line(0)->doLevelUpStart(1);
    line(0)->finishTime = inSeconds(600);

    lab()->doTicketAcceleration(0);
    ASSERT_EQ(lobby.drawState, LobbyMain::kPopupReduceTicket);
    // A ticket is worth 300 seconds, so 600 seconds suggest two.
    EXPECT_EQ(lobby.reduceTicketCount, 2);
    EXPECT_EQ(lobby.reduceTicketTag, "CLT");
    lobby.doButtonUseTicket();
    RXGraphics::Instance()->frameTime = 0.1f;
    // Using the tickets takes effect while the popup is painted. The limit of 100 frames, 10
    // seconds at 0.1 each, makes a popup that stays open fail the check below instead of looping
    // forever.
    for (int frame = 0; frame < 100 && lobby.drawState != 0; ++frame) lobby.paint();

    EXPECT_EQ(lobby.drawState, 0);
    EXPECT_EQ(held(ItemInfo::TIME_TICKET), 3) << "spent before the time moves";
    EXPECT_EQ(lobby.reduceTicketCount, 0);
    EXPECT_EQ(app::FT2ULL(line(0)->finishTime), app::FT2ULL(now()));
    EXPECT_EQ(line(0)->get(Line::STATE), Line::STATE_FINISHED) << "the notice pass ran";
    LobbyManager::Instance()->lobbyMain = nullptr;
}

TEST_F(LabTest, NoTicketsNoPopup) {
    LobbyMain lobby;
    LobbyManager::Instance()->lobbyMain = &lobby;
    // The line is running and could be shortened, so only the lack of tickets keeps the popup
    // away.
    line(0)->doLevelUpStart(1);
    lab()->doTicketAcceleration(0);
    EXPECT_EQ(lobby.drawState, 0);
    LobbyManager::Instance()->lobbyMain = nullptr;
}

TEST_F(LabTest, NoticesFollowTheLinesWhileTheLaboratoryIsOpen) {
    // Without gold or ad uses nothing can be started or shortened, so the pass begins with no
    // notice.
    items()->set(ItemInfo::GOLD, 0);
    lab()->adUsesLeft = 0;
    EXPECT_FALSE(lab()->checkUpgrade());

    // State and time are written directly because there is no gold left to start a research with.
    line(4)->set(Line::STATE, Line::STATE_RESEARCHING);
    line(4)->finishTime = inSeconds(100);
    EXPECT_FALSE(lab()->checkUpgrade());
    EXPECT_EQ(line(4)->lineNotice, 0);
    lab()->adUsesLeft = 1;
    EXPECT_FALSE(lab()->checkUpgrade()) << "a speed-up on offer lights the line only";
    EXPECT_EQ(line(4)->lineNotice, 1);

    // The clock now stands exactly on the finish time, and zero seconds left already counts as
    // finished.
    clock().advanceSeconds(100);
    EXPECT_TRUE(lab()->checkUpgrade());
    EXPECT_EQ(line(4)->get(Line::STATE), Line::STATE_FINISHED);

    lab()->labOpen = 0;
    EXPECT_FALSE(lab()->checkUpgrade());
    EXPECT_EQ(lab()->labNotice, 0);
}

TEST_F(LabTest, TheDocumentRoundTripsIntoAFreshRecord) {
    setLevel(0, 3);
    line(0)->set(Line::STATE, Line::STATE_RESEARCHING);
    line(0)->finishTime = inSeconds(500);
    setLevel(9, 2);
    line(9)->set(Line::STATE, Line::STATE_FINISHED);
    lab()->adUsesLeft = 1;
    lab()->save();
    Json::Value doc = document("castle_lab");

    CastleLabInfo fresh;
    // The lines must exist before loading, because load fills in lines it finds by id and does not
    // create them.
    fresh.initLabs();
    ASSERT_TRUE(fresh.load(doc));
    EXPECT_EQ(fresh.adUsesLeft, 1);
    EXPECT_EQ(fresh.lineAt(0)->get(Line::LEVEL), 3);
    EXPECT_EQ(fresh.lineAt(0)->get(Line::STATE), Line::STATE_RESEARCHING);
    EXPECT_EQ(app::FT2ULL(fresh.lineAt(0)->finishTime), app::FT2ULL(inSeconds(500)));
    // The value is not part of the document; load works it out from the level: 3 x 100.
    EXPECT_EQ(fresh.lineAt(0)->get(Line::VALUE), 300);
    EXPECT_EQ(fresh.lineAt(9)->get(Line::LEVEL), 2);
    EXPECT_EQ(fresh.lineAt(9)->get(Line::STATE), Line::STATE_FINISHED);
    EXPECT_EQ(app::FT2ULL(fresh.lineAt(9)->finishTime), 0u);
    // Saving the loaded record must give the same document again, which would show up a field that
    // was lost or altered on the way.
    fresh.save();
    EXPECT_EQ(document("castle_lab"), doc);
}

TEST_F(LabTest, DamagedDocumentsReadDefaultsAndSkipUnknownLines) {
    const char* documents[] = {
        "null",
        "[1, 2]",
        R"({"ADT": "two", "LAB": []})",
        R"({"ADT": 1, "LAB": {"99999": [5, 0, 0], "x": [1], "81001": "five", "81002": [4]}})",
        R"({"LAB": {"81003": [2, 7, "soon"], "81004": [-3, 1, 12]}})",
    };
    // Damage is not a failure: load returns true for each of these, and whatever cannot be used
    // falls back to a default in range, such as a level of -3 or a state of 7.
    for (const char* text : documents) {
        CastleLabInfo fresh;
        fresh.initLabs();
        Json::Value doc;
        ASSERT_TRUE(Json::Reader().parse(text, doc)) << text;
        EXPECT_TRUE(fresh.load(doc)) << text;
        EXPECT_EQ(fresh.lines.size(), 18u) << text;
        EXPECT_LE(fresh.adUsesLeft, 2) << text;
        for (auto& l : fresh.lines) {
            EXPECT_GE(l->get(Line::LEVEL), 0) << text;
            EXPECT_GE(l->get(Line::STATE), 0) << text;
            EXPECT_LE(l->get(Line::STATE), 2) << text;
        }
    }
    // The loop checks ranges only; this second record pins down the exact results for two of the
    // entries.
    CastleLabInfo fresh;
    fresh.initLabs();
    Json::Value doc;
    Json::Reader().parse(R"({"LAB": {"81002": [4], "81003": [2, 7, 1]}})", doc);
    fresh.load(doc);
    EXPECT_EQ(fresh.lineAt(1)->get(Line::LEVEL), 4) << "a short entry keeps what it has";
    EXPECT_EQ(fresh.lineAt(2)->get(Line::STATE), 0) << "an unknown state is idle";
}

TEST_F(LabTest, LineSeventeenRaisesTheOfflineCap) {
    user->offLineInfo.init();
    const unsigned int base = user->offLineInfo.baseCapSeconds;
    setLevel(17, 1);  // 3,600,000 ms
    // Twenty hours away is longer than the raised cap, so the counted time equals the cap itself:
    // the base plus 3,600,000 ms, or 3600 seconds.
    user->offlineLeaveTime = app::FT2ULL(now()) - 20 * 3600 * app::FT_SECOND;
    user->checkOffLine();
    EXPECT_EQ(user->offlineSeconds, base + 3600);
}

TEST_F(LabTest, AShortTableGivesTheFarLinesValueZero) {
    setLevel(17, 1);
    // The level is set first and the line then cut off, so a lookup at index 17 has to answer 0
    // instead of reading past the three lines left. The offline cap falls back to its base.
    lab()->lines.resize(3);
    EXPECT_EQ(lab()->lineValue(17), 0);
    EXPECT_EQ(lab()->lineLevel(6), 0);
    user->offLineInfo.init();
    user->offlineLeaveTime = app::FT2ULL(now()) - 20 * 3600 * app::FT_SECOND;
    user->checkOffLine();
    EXPECT_EQ(user->offlineSeconds, user->offLineInfo.baseCapSeconds);
}

}  // namespace

namespace {

// Built on the plain castle fixture and not on LabTest, whose constructor opens the laboratory
// itself and would hide what the pass does.
TEST_F(CastleTest, TheContentPassOpensTheLaboratoryTheBlockGameAndTheFarm) {
    EXPECT_EQ(lab()->labOpen, 0);
    user->getContentsOpenManager()->checkUpgrade();
    EXPECT_EQ(lab()->labOpen, 1);
    EXPECT_EQ(block()->blockOpen, 1);
    EXPECT_EQ(farm()->isOpen, 1);
}

}  // namespace
