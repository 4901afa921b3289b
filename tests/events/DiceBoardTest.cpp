/*
 * Plays the dice board without its screen: the tests roll, then stand in for the animation by
 * calling the controller's landing methods until the pawn has arrived. The controller's rollState
 * tells which call is due, and the position, laps, rolls and claims it changes live in the event
 * record shared with the fixture. Payments are read back from the captured log and lap or roll
 * entries from LogManager, while saving is checked on the "dice_board" document. Tests that care
 * about one stage set the record by hand and start from there.
 */
#include <random>

#include "EventsFixture.h"
#include "events/DiceBoardController.h"
#include "events/DiceEventInfo.h"
#include "frame/LobbyManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "support/LogCapture.h"

namespace eventstest {
namespace {

// The fixture's dice event 1007: 24 spaces (0 start, 3 a reward of 1,000 gold, 8 a stop space,
// 16 a dimension space, the others 10 jewels), 3 required laps, cumulative rewards at 10, 30
// and 60 rolls, four missions.
class DiceBoard : public EventsFixture {
protected:
    DiceBoard() {
        dice = dynamic_cast<DiceEventInfo*>(events()->getEvent(6).get());
        state()->getItemInfo()->set(ItemInfo::DICE, 20);
        board.init(dice);
        // Cleared last, so entries written while the fixture and the board were set up are not
        // counted as the test's own.
        LogManager::Instance()->clear();
    }
    // The reason tags paid so far, in order.
    std::vector<std::string> paid() const {
        std::vector<std::string> tags;
        const std::vector<std::string> lines = log.lines();
        // The tag is the word after "reward ": in "reward EDBR ..." it starts at 7, the next space
        // is at 11, and the 4 characters between are taken.
        for (std::size_t i = mark; i < lines.size(); ++i)
            if (lines[i].rfind("reward ", 0) == 0) tags.push_back(lines[i].substr(7, lines[i].find(' ', 7) - 7));
        return tags;
    }
    // The captured log is not emptied; only the start of the next paid() moves, so earlier lines
    // remain available to log.contains().
    void clearPaid() { mark = log.lines().size(); }
    std::size_t mark = 0;
    // The type-17 entries' payloads.
    static std::vector<Json::Value> diceLogs() {
        std::vector<Json::Value> out;
        for (const Json::Value& e : LogManager::Instance()->getLogs())
            if (e["type"].asInt() == 17) out.push_back(e["log"]);
        return out;
    }
    // A roll played out to its arrival, stepping (or, with skipAfter >= 0, gliding after
    // that many steps).
    void play(int die0, int die1, int skipAfter = -1) {
        // The order follows the controller's states: roll, end of the throw, then steps or a
        // glide, then the arrival. A roll that stays on a stop space is back at IDLE after
        // throwPlayed, so the loops and the arrival below are skipped.
        board.doRolling(die0, die1);
        board.throwPlayed();
        int steps = 0;
        while (board.rollState == DiceBoardController::STEPPING) {
            // The count is compared before it goes up: 0 glides before the first step, 1 after one
            // step, and the default of -1 never matches.
            if (steps++ == skipAfter) {
                board.doSkipMove();
                break;
            }
            board.stepLanded();
        }
        while (board.rollState == DiceBoardController::TRAVELLING) board.travelLanded();
        // Arrival is a separate call, and a roll that moved is not finished until it is made.
        if (board.rollState == DiceBoardController::ARRIVING) board.arrive();
    }

    DiceEventInfo* dice = nullptr;
    DiceBoardController board;
    testsupport::LogCapture log;
};

TEST_F(DiceBoard, TheTablesBuildTheBoardTheCumulativeRewardsAndTheMissions) {
    ASSERT_NE(dice, nullptr);
    ASSERT_EQ(dice->spaces.size(), 24u);
    EXPECT_EQ(dice->requiredLaps.getInt(), 3);
    EXPECT_EQ(dice->finalReward.itemId.getInt(), 8001);
    EXPECT_EQ(dice->showcaseItemId, 8001);
    EXPECT_EQ(dice->findBoardSpaceInfo(8)->kind, BoardOneSpaceInfo::STOP);
    EXPECT_EQ(dice->findBoardSpaceInfo(3)->reward.amount.getInt(), 1000);
    // The spaces run from 0 to 23, so the id just past the end finds nothing.
    EXPECT_EQ(dice->findBoardSpaceInfo(24), nullptr);
    ASSERT_EQ(dice->cumulativeRewards.size(), 3u);
    EXPECT_EQ(dice->cumulativeRewards[2]->reward.itemId.getInt(), 0) << "a first pair of amount 0 is no reward";
    ASSERT_EQ(dice->quests.size(), 4u);
    EXPECT_EQ(dice->quests[0]->rewardCount, 2);
    ASSERT_EQ(dice->packages.size(), 3u);
    EXPECT_EQ(dice->packages[2]->package, nullptr) << "an id the catalogue lacks";
}

TEST_F(DiceBoard, ARollMovesThePawnByTheSumOfItsFacesAndPaysTheArrival) {
    struct Case {
        // The dice are zero-based faces, so the target is (from + die0 + die1 + 2) modulo 24: for
        // the first case (20 + 2 + 3 + 2) modulo 24 = 3.
        int from, die0, die1, target;
        std::vector<std::string> tags;
        int laps;
    };
    const Case cases[] = {
        // 3 + 4 from 20: seven steps past the start onto 3, a lap; the space, then the lap reward.
        {20, 2, 3, 3, {"EDBR", "EDSR"}, 1},
        // 1 + 1 from 22: onto the start itself, paid once (the lap reward dropped), and the doubles die.
        {22, 0, 0, 0, {"EDSR", "EDDR"}, 1},
        // No lap: the space only.
        {1, 0, 1, 4, {"EDBR"}, 0},
    };
    for (const Case& c : cases) {
        dice->position = c.from;
        dice->lapCount = 0;
        // Both records are cut here so that the tags and log entries compared below belong to this
        // case alone.
        clearPaid();
        LogManager::Instance()->clear();
        play(c.die0, c.die1);
        EXPECT_EQ(dice->position, c.target) << c.from;
        EXPECT_EQ(paid(), c.tags) << c.from;
        EXPECT_EQ(dice->lapCount.getInt(), c.laps) << c.from;
        const auto logs = diceLogs();
        // Each case completes at most one lap, and lap 1 is logged when the pawn steps, so the
        // number of entries equals the number of laps.
        ASSERT_EQ(logs.size(), static_cast<std::size_t>(c.laps)) << c.from;
        if (c.laps) {
            EXPECT_EQ(logs[0]["LAP"].asInt(), 1);
        }
        EXPECT_EQ(board.rollState, DiceBoardController::IDLE);
    }
    EXPECT_EQ(state()->getItemInfo()->get(ItemInfo::DICE), RXInteger(20 - 3 + 1)) << "three spent, one paid back";
}

TEST_F(DiceBoard, AStopSpaceHoldsThePawnForThreeRollsAndDoublesLeaveAtOnce) {
    dice->position = 8;
    dice->stopTries = 0;  // as an arrival leaves it: the label reads 0/3
    for (int tries = 1; tries <= 3; ++tries) {
        board.doRolling(0, 5);  // 1 + 6: would carry the pawn on
        // A held pawn has no steps to play: the throw alone settles the roll and adds one try.
        board.throwPlayed();
        EXPECT_EQ(board.rollState, DiceBoardController::IDLE) << tries;
        EXPECT_EQ(dice->position, 8);
        EXPECT_EQ(dice->stopTries, tries);
    }
    EXPECT_EQ(board.lapRewardPending, 0) << "a roll that stays owes no lap";
    // The three tries are used up, so 1 + 2 carries the pawn from 8 to 11 although the faces
    // differ.
    play(0, 1);  // the fourth roll moves whatever the dice
    EXPECT_EQ(dice->position, 11);

    dice->position = 8;
    dice->stopTries = 0;
    // 2 + 2 leads from 8 to 12 with no try used before.
    play(1, 1);  // doubles leave at once
    EXPECT_EQ(dice->position, 12);
}

TEST_F(DiceBoard, ARollThatStaysIsSavedWhenMade) {
    dice->position = 8;
    dice->stopTries = 1;
    // Emptied first, so the document read below can only have been handed over by this roll and
    // not by the setup.
    NetDataManager::Instance()->reset();
    // 1 + 3 is no double and one try was used, so the pawn stays and the count goes from 1 to 2.
    board.doRolling(0, 2);
    board.throwPlayed();
    // The process ends here: a fresh record reads the roll back.
    const Json::Value saved = pending("dice_board");
    DiceEventInfo fresh;
    // The id has to match before load: a document with a foreign id resets the packages and reads
    // nothing else.
    fresh.id = dice->id;
    fresh.initQuest();
    fresh.loadData();
    fresh.load(saved);
    EXPECT_EQ(fresh.stopTries, 2);
    EXPECT_EQ(fresh.rollCount.getInt(), dice->rollCount.getInt());
    EXPECT_EQ(fresh.position, 8);
}

TEST_F(DiceBoard, ATapWhileSteppingGlidesToTheSameTargetAndLogsLapsOnlyAtTens) {
    const auto lapLogs = [] {
        std::vector<Json::Value> laps;
        // Roll entries share type 17 with the lap entries, so only those with a "LAP" member are
        // kept.
        for (const Json::Value& e : diceLogs())
            if (e.isMember("LAP")) laps.push_back(e);
        return laps;
    };
    dice->position = 20;
    dice->lapCount = 8;
    // 20 + 12 = 32, which is space 8 after one pass of the start, so the lap count goes from 8 to
    // 9.
    play(5, 5, 1);  // 6 + 6: twelve steps to 8; glides after one
    EXPECT_EQ(dice->position, 8);
    EXPECT_EQ(dice->lapCount.getInt(), 9);
    EXPECT_TRUE(lapLogs().empty()) << "lap 9 while gliding is not logged";

    dice->position = 20;
    // Gliding from the outset, this pass makes lap 10, the one that is logged.
    play(5, 5, 0);
    EXPECT_EQ(dice->position, 8);
    EXPECT_EQ(dice->lapCount.getInt(), 10);
    const auto logs = lapLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["LAP"].asInt(), 10);
    EXPECT_TRUE(logs[0].isMember("DICE"));
}

TEST_F(DiceBoard, TheTenthRollIsLoggedOnce) {
    // Starting at 9, the first roll below is the tenth and is logged; the eleventh adds no entry.
    dice->rollCount = 9;
    play(0, 1);
    play(0, 1);
    const auto logs = diceLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["ROLL"].asInt(), 10);
    EXPECT_EQ(logs[0]["ID"].asInt(), 1007);
}

TEST_F(DiceBoard, TheFinalRewardIsPaidOncePerCycleAndTheCycleRestartsWhenAllIsClaimed) {
    dice->lapCount = 2;
    dice->position = 22;
    play(0, 1);  // 3 steps through the start: lap 3
    // The tags follow the order of payment: the space, the final reward for reaching lap 3, then
    // the lap reward.
    EXPECT_EQ(paid(), (std::vector<std::string>{"EDBR", "EDAL", "EDSR"}));
    EXPECT_EQ(dice->finalRewardTaken, 1);
    clearPaid();
    // From space 1 to 4 without passing the start. The laps still meet the required 3, so
    // finalRewardTaken is what holds the final reward back.
    play(0, 1);
    EXPECT_EQ(paid(), (std::vector<std::string>{"EDBR"})) << "once per cycle";
    int specials = 0;
    // isMember gives true or false, which adds 1 or 0, so the sum counts the entries for the final
    // reward.
    for (const Json::Value& e : diceLogs()) specials += e.isMember("SPECIAL_REWARD");
    EXPECT_EQ(specials, 1);

    // Laps reached, the 10 reward claimable: claim first.
    std::mt19937 engine(7);
    dice->rollCount = 20;
    EXPECT_EQ(board.doButtonRolling(engine), DiceBoardController::Refusal::NONE) << "30 and 60 still ahead";
    // The accepted press began a roll that is not played out here, so the state is put back before
    // the next press.
    board.rollState = DiceBoardController::IDLE;
    // 60 rolls reach all three cumulative rewards, and with the laps done the unclaimed ones now
    // block the roll.
    dice->rollCount = 60;
    EXPECT_EQ(board.doButtonRolling(engine), DiceBoardController::Refusal::CLAIM_FIRST);
    // The third reward has no item, yet it can be claimed and has to be, as the cycle restarts
    // only once all are taken.
    for (auto& r : dice->cumulativeRewards) EXPECT_TRUE(board.doButtonGetCumiativceReward(r.get()));
    // This press restarts the cycle instead of rolling, which is why the roll count below is 0 and
    // not 1.
    EXPECT_EQ(board.doButtonRolling(engine), DiceBoardController::Refusal::CYCLE_RESTARTED);
    EXPECT_EQ(dice->rollCount.getInt(), 0);
    EXPECT_EQ(dice->lapCount.getInt(), 0);
    EXPECT_EQ(dice->finalRewardTaken, 0);
    EXPECT_FALSE(dice->cumulativeRewards[0]->claimed);
}

TEST_F(DiceBoard, NoDiceNoRoll) {
    state()->getItemInfo()->set(ItemInfo::DICE, 0);
    std::mt19937 engine(1);
    EXPECT_EQ(board.doButtonRolling(engine), DiceBoardController::Refusal::NO_DICE);
    // The refusal comes before the roll is counted.
    EXPECT_EQ(dice->rollCount.getInt(), 0);
}

TEST_F(DiceBoard, TheDimensionSpaceTravelsToTheChosenSpace) {
    dice->position = 16;
    // The choice is entered directly, without a roll that lands on 16.
    board.enterChoosing();
    ASSERT_EQ(board.rollState, DiceBoardController::CHOOSING);
    board.doButtonDimensionSelect(16);
    EXPECT_EQ(board.chosenSpace, -1) << "another dimension space cannot be chosen";
    // Space 3 lies behind 16, so the way there leads through the start and counts a lap, with the
    // lap reward paid after the space's own.
    board.doButtonDimensionSelect(3);
    board.doButtonDimensionFinish();
    while (board.rollState == DiceBoardController::TRAVELLING) board.travelLanded();
    board.arrive();
    EXPECT_EQ(dice->position, 3);
    EXPECT_EQ(dice->lapCount.getInt(), 1);
    EXPECT_EQ(paid(), (std::vector<std::string>{"EDBR", "EDSR"}));
}

TEST_F(DiceBoard, TheBarsFillByRollsAndLaps) {
    dice->rollCount = 20;
    DiceBoardController::Bar bar = DiceBoardController::cumulativeBar(*dice);
    ASSERT_EQ(bar.fill.size(), 3u);
    // The segment runs from 10 to 30 rolls, so 20 rolls fill (20 - 10) / (30 - 10) = 0.5 of it;
    // the next one begins at 30 and is still empty.
    EXPECT_FLOAT_EQ(bar.fill[1], 0.5f);
    EXPECT_FLOAT_EQ(bar.fill[2], 0.0f);
    EXPECT_FLOAT_EQ(bar.marker, 0.5f);
    EXPECT_FALSE(board.doButtonGetCumiativceReward(dice->cumulativeRewards[1].get())) << "30 not reached";
    EXPECT_TRUE(board.doButtonGetCumiativceReward(dice->cumulativeRewards[0].get()));
    EXPECT_EQ(paid(), (std::vector<std::string>{"EDCR"}));

    dice->rollCount = 5;
    // Below the first reward's 10 rolls the marker stays at the start.
    EXPECT_FLOAT_EQ(DiceBoardController::cumulativeBar(*dice).marker, 0.0f);
    // Guards: fewer than two rewards, no segment; no required laps, an empty gauge.
    dice->cumulativeRewards.resize(1);
    EXPECT_TRUE(DiceBoardController::cumulativeBar(*dice).fill.empty());
    // The gauge divides laps by the required laps, 1 / 4 = 0.25 further down, so zero needs an
    // answer of its own.
    dice->requiredLaps = 0;
    EXPECT_FLOAT_EQ(DiceBoardController::lapGaugeFill(*dice), 0.0f);
    dice->requiredLaps = 4;
    dice->lapCount = 1;
    EXPECT_FLOAT_EQ(DiceBoardController::lapGaugeFill(*dice), 0.25f);
}

TEST_F(DiceBoard, MissionsCountToTheirGoalAndResetEachDay) {
    dice->checkUpgrade();  // the first recompute's reset of a new event
    QuestInfo& summons = *dice->quests[0];  // kind 0, goal 5
    summons.set(QuestInfo::PROGRESS, 4);
    // 4 + 3 would be 7; progress stops at the goal of 5, and since it did change the call returns
    // true. The same call again changes nothing and returns false.
    EXPECT_TRUE(dice->updateQuest(0, 3));
    EXPECT_EQ(summons.get(QuestInfo::PROGRESS).getInt(), 5);
    EXPECT_FALSE(dice->updateQuest(0, 3));
    dice->checkUpgrade();
    EXPECT_EQ(dice->questReady, 1);
    // One second into the next day is enough for the recompute to clear the progress, and with it
    // the ready mission.
    at(2026, 1, 2, 0, 0, 1);
    dice->checkUpgrade();
    EXPECT_EQ(summons.get(QuestInfo::PROGRESS).getInt(), 0);
    EXPECT_EQ(dice->questReady, 0);
    EXPECT_EQ(dice->noticeFlag, 1) << "dice held";
    // The test makes no save call of its own: the daily reset hands over the document with the new
    // day's time.
    EXPECT_EQ(pending("dice_board")["QUEST"]["TIME"].asUInt64(), app::FT2ULL(app::FTDefaultDayTime(app::FTGetNow())));
}

TEST_F(DiceBoard, TheDocumentRoundTripsClampsWhatLiesOffTheBoardAndAForeignIdResetsOnlyPackages) {
    dice->rollCount = 3;
    dice->cumulativeRewards[1]->claimed = 1;
    dice->quests[2]->set(QuestInfo::PROGRESS, 2);
    dice->quests[2]->set(QuestInfo::REWARD_TAKEN, 1);
    Json::Value doc = dice->getSaveData();
    doc["STATUS"] = Json::Value(Json::arrayValue);
    // The order is rolls, laps, position and tries on a stop space.
    for (int v : {37, 2, 14, 1}) doc["STATUS"].append(v);
    dice->load(doc);
    EXPECT_EQ(dice->rollCount.getInt(), 37);
    EXPECT_EQ(dice->lapCount.getInt(), 2);
    EXPECT_EQ(dice->position, 14);
    EXPECT_EQ(dice->stopTries, 1);
    EXPECT_EQ(dice->getSaveData(), doc);

    doc["STATUS"] = Json::Value(Json::arrayValue);
    // 99 lies off the board and becomes 23, the last space; 7 tries become 3, the most a stop
    // space holds the pawn.
    for (int v : {0, 0, 99, 7}) doc["STATUS"].append(v);
    dice->load(doc);
    EXPECT_EQ(dice->position, 23);
    EXPECT_EQ(dice->stopTries, 3);
    EXPECT_TRUE(log.contains("clamped"));

    ASSERT_NE(dice->packages[0]->package, nullptr);
    dice->packages[0]->package->buyCount = 2;
    Json::Value foreign = doc;
    foreign["ID"] = 999;
    // A roll count of 1 differs from the 0 loaded before, so reading it by mistake would show.
    foreign["STATUS"][0] = 1;
    dice->load(foreign);
    EXPECT_EQ(dice->packages[0]->package->buyCount, 0);
    EXPECT_EQ(dice->rollCount.getInt(), 0) << "nothing else read";
    // The cleared purchase counts belong to the "store" document, so that one has to be saved too.
    EXPECT_TRUE(isPending("store"));
    // Mistyped members keep the values.
    Json::Value mistyped;
    // The matching id lets the load go on to the mistyped members. Position 23 is left from the
    // clamped document above.
    mistyped["ID"] = dice->id;
    mistyped["STATUS"] = "x";
    mistyped["QUEST"] = 5;
    mistyped["CUMULATIVE"] = Json::Value(Json::arrayValue);
    mistyped["CUMULATIVE"].append("yes");
    dice->load(mistyped);
    EXPECT_EQ(dice->position, 23);
}

}  // namespace
}  // namespace eventstest
