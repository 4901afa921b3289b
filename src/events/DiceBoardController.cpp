// DiceBoardController: the dice board's rolls, moves, arrival pay and cumulative claims.
#include "events/DiceBoardController.h"

#include <algorithm>

#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "events/DiceEventInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }

// Shows the text as a popup and also leaves it in the caller's string, so the refusal can be read
// afterwards.
void showMessage(int row, std::string& kept) {
    kept = RXStringTable::text(row);
    RXShell::get().showPopup(0, 0, kept, 0.0f);
}

}  // namespace

// The event is borrowed and never deleted here; it must outlive its use by this controller.
void DiceBoardController::init(DiceEventInfo* event) {
    m_event = event;
    rollState = IDLE;
    stepsLeft = 0;
    chosenSpace = -1;
    lastMessage.clear();
}

int DiceBoardController::nextSpace() const {
    const int p = m_event ? m_event->position : 0;
    // The ring closes here: space kSpaces - 1 is followed by space 0, where enterSpace counts a
    // lap.
    return p + 1 >= DiceEventInfo::kSpaces ? 0 : p + 1;
}

bool DiceBoardController::onDimensionSpace() const {
    BoardOneSpaceInfo* space = m_event ? m_event->findBoardSpaceInfo(m_event->position) : nullptr;
    return space && space->kind == BoardOneSpaceInfo::DIMENSION;
}

bool DiceBoardController::onStopSpace() const {
    BoardOneSpaceInfo* space = m_event ? m_event->findBoardSpaceInfo(m_event->position) : nullptr;
    return space && space->kind == BoardOneSpaceInfo::STOP;
}

DiceBoardController::Refusal DiceBoardController::doButtonRolling(std::mt19937& engine) {
    // BUSY also covers a controller without an event, so the lines below may use m_event freely.
    if (!m_event || rollState != IDLE) return Refusal::BUSY;
    if (items()->get(ItemInfo::DICE) <= 0) return Refusal::NO_DICE;
    // Without required laps (a table fault) no cycle ever ends, so every roll goes ahead.
    const int required = m_event->requiredLaps.getInt();
    if (required > 0 && m_event->lapCount.getInt() >= required) {
        if (m_event->isAllCumulativeClaimed()) {
            showMessage(kTextCycleRestarted, lastMessage);
            // Only the counters and claims restart; the pawn keeps its space. This press does not
            // roll, so the player has to press again.
            m_event->resetDice();
            m_event->save();
            NetDataManager::Instance()->forcedUpdate(nullptr);
            return Refusal::CYCLE_RESTARTED;
        }
        // An unclaimed reward above the present count can only be reached by rolling on. With
        // thresholds 10, 20 and 30 and 25 rolls, an open 30 lets the roll go ahead; at 30 rolls it
        // is refused until the open rewards are claimed.
        bool laterLeft = false;
        for (const auto& reward : m_event->cumulativeRewards)
            if (!reward->claimed && reward->threshold > m_event->rollCount.getInt()) laterLeft = true;
        if (!laterLeft) {
            showMessage(kTextClaimFirst, lastMessage);
            return Refusal::CLAIM_FIRST;
        }
    }
    const int first = RXRandomUtility::getRandomIntValue(0, 5, engine);
    const int second = RXRandomUtility::getRandomIntValue(0, 5, engine);
    doRolling(first, second);
    return Refusal::NONE;
}

// Uses m_event unchecked, so callers test it first.
void DiceBoardController::logEntry(const char* key, long long value, bool withDice) {
    Json::Value entry;
    entry["ID"] = m_event->id;
    entry[key] = static_cast<Json::Int64>(value);
    if (withDice) entry["DICE"] = static_cast<Json::Int64>(items()->get(ItemInfo::DICE).getInt64());
    LogManager::Instance()->add(kLogType, entry);
}

void DiceBoardController::doRolling(int die0, int die1) {
    if (!m_event) return;
    die0 = std::clamp(die0, 0, 5);
    die1 = std::clamp(die1, 0, 5);
    rollState = THROWING;
    // Counted for every throw, even one that leaves the pawn on a stop space, because the
    // cumulative rewards go by rolls and not by moves.
    m_event->rollCount += 1;
    if (m_event->rollCount.getInt() % kRollLogEvery == 0) logEntry("ROLL", m_event->rollCount.getInt());
    dieValues[0] = die0;
    dieValues[1] = die1;
    // Only set here and never cleared by a roll without doubles; arrive pays the bonus and clears
    // it.
    if (die0 == die1) doublesBonus = 1;
    // The values are one below the faces, hence the 2: values 2 and 4 show 3 and 5 and give 8
    // steps.
    stepsLeft = die0 + die1 + 2;
    targetSpace = m_event->position + stepsLeft;
    // From the last space, 8 steps give kSpaces + 7, which wraps to space 7.
    if (targetSpace > DiceEventInfo::kSpaces - 1) targetSpace -= DiceEventInfo::kSpaces;
    items()->add(ItemInfo::DICE, -1);
    // Saved now, not at the next arrival: a roll that stays on a stop space must survive a
    // restart with its die spent and its try counted.
    items()->save();
    m_event->save();
}

void DiceBoardController::throwPlayed() {
    if (!m_event || rollState != THROWING) return;
    rollState = THROWN;
    if (onStopSpace()) {
        // Raised before the test, so after kStopRolls failed tries the next throw leaves even
        // without doubles.
        ++m_event->stopTries;
        if (dieValues[0] == dieValues[1] || m_event->stopTries > DiceEventInfo::kStopRolls) {
            rollState = STEPPING;
        } else {
            // The pawn stays: the steps are dropped, and the save keeps the raised try count. No
            // arrive follows, so this throw pays nothing.
            rollState = IDLE;
            stepsLeft = 0;
            m_event->save();
        }
        return;
    }
    rollState = STEPPING;
}

void DiceBoardController::enterSpace(int number, bool travelling) {
    m_event->position = number;
    // Entering space 0 by any route, stepping or gliding, is what completes a lap.
    if (number != 0) return;
    m_event->lapCount += 1;
    const int laps = m_event->lapCount.getInt();
    if (!travelling)
        logEntry("LAP", laps);
    else if (laps % kRollLogEvery == 0)
        logEntry("LAP", laps, true);
    // Only noted, not paid: the pawn may still be moving, and arrive settles it at the end of the
    // move.
    lapRewardPending = 1;
}

bool DiceBoardController::stepLanded() {
    if (!m_event || rollState != STEPPING) return false;
    enterSpace(nextSpace(), false);
    // The step just made is taken off after the move, so with stepsLeft at 1 this landing is the
    // last.
    if (--stepsLeft > 0) return false;
    rollState = ARRIVING;
    return true;
}

void DiceBoardController::doSkipMove() {
    if (!m_event || rollState != STEPPING) return;
    // travelLanded moves before it compares, so a glide begun on the target would run round the
    // whole ring; such a pawn arrives at once.
    rollState = m_event->position == targetSpace ? ARRIVING : TRAVELLING;
}

bool DiceBoardController::travelLanded() {
    if (!m_event || rollState != TRAVELLING) return false;
    enterSpace(nextSpace(), true);
    if (m_event->position != targetSpace) return false;
    // The glide goes by targetSpace and does not count steps, so what a skipped move left over is
    // cleared here.
    stepsLeft = 0;
    rollState = ARRIVING;
    return true;
}

void DiceBoardController::enterChoosing() {
    if (rollState != IDLE || !onDimensionSpace()) return;
    rollState = CHOOSING;
    chosenSpace = -1;
}

void DiceBoardController::doButtonDimensionSelect(int number) {
    if (rollState != CHOOSING || !m_event) return;
    BoardOneSpaceInfo* space = m_event->findBoardSpaceInfo(number);
    // A refused tap keeps the earlier choice. Excluding dimension spaces also excludes the one the
    // pawn stands on, so the glide never starts on its own target.
    if (!space || space->kind == BoardOneSpaceInfo::DIMENSION) return;
    chosenSpace = number;
}

void DiceBoardController::doButtonDimensionFinish() {
    if (rollState != CHOOSING || chosenSpace < 0) return;
    // The trip costs no die and raises no roll count, but it still counts a lap if it passes space
    // 0.
    targetSpace = chosenSpace;
    rollState = TRAVELLING;
}

void DiceBoardController::arrive() {
    if (!m_event || rollState != ARRIVING) return;
    RXShell& shell = RXShell::get();
    // Emptied first, so that rewardsPending below speaks only of this arrival.
    shell.resetRewards();
    if (BoardOneSpaceInfo* space = m_event->findBoardSpaceInfo(m_event->position)) {
        switch (space->kind) {
            case BoardOneSpaceInfo::START:
                RX::addBuyReward(space->reward, "EDSR");
                lapRewardPending = 0;  // a lap ending on the start pays the start once
                break;
            case BoardOneSpaceInfo::REWARD:
                RX::addBuyReward(space->reward, "EDBR");
                break;
            case BoardOneSpaceInfo::STOP:
                // The tries start from zero on each landing on a stop space, not when the pawn
                // leaves one.
                m_event->stopTries = 0;
                break;
            default:
                break;
        }
    }
    // Paid once a cycle: finalRewardTaken blocks later arrivals until resetDice clears it.
    if (!m_event->finalRewardTaken && m_event->lapCount.getInt() >= m_event->requiredLaps.getInt()) {
        RX::addBuyReward(m_event->finalReward, "EDAL");
        m_event->finalRewardTaken = 1;
        logEntry("SPECIAL_REWARD", m_event->finalReward.itemId.getInt64());
    }
    if (doublesBonus) {
        REWARD_INFO die;
        die.itemId = static_cast<int>(ItemInfo::DICE);
        die.amount = 1;
        RX::addBuyReward(die, "EDDR");
        doublesBonus = 0;
    }
    // Still set only when the lap ended beyond the start; the pawn then gets the reward of space 0
    // that it passed.
    if (lapRewardPending) {
        if (BoardOneSpaceInfo* start = m_event->findBoardSpaceInfo(0)) RX::addBuyReward(start->reward, "EDSR");
        lapRewardPending = 0;
    }
    // Read once and kept, because the popup, the item save and the update request all depend on
    // it.
    const bool paid = shell.rewardsPending();
    if (paid) RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    m_event->save();
    if (paid) {
        items()->save();
        NetDataManager::Instance()->forcedUpdate(nullptr);
    }
    UserDataManager::Instance()->checkUpgrade();
    // Ends the move: a new roll and enterChoosing both require IDLE.
    rollState = IDLE;
}

bool DiceBoardController::doButtonGetCumiativceReward(DiceCumulativeCntInfo* reward) {
    // A threshold equal to the roll count is enough. The claimed test keeps a second tap from
    // paying again.
    if (!m_event || !reward || reward->claimed || reward->threshold > m_event->rollCount.getInt()) return false;
    RXShell::get().resetRewards();
    RX::addBuyReward(reward->reward, "EDCR");
    // Marked before the saves, so the stored record already shows the reward as taken.
    reward->claimed = 1;
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    items()->save();
    m_event->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return true;
}

float DiceBoardController::lapGaugeFill(const DiceEventInfo& event) {
    const int required = event.requiredLaps.getInt();
    if (required <= 0) return 0.0f;
    // 3 of 4 laps give 0.75; further laps stay at 1.
    return std::clamp(static_cast<float>(event.lapCount.getInt()) / static_cast<float>(required), 0.0f, 1.0f);
}

DiceBoardController::Bar DiceBoardController::cumulativeBar(const DiceEventInfo& event) {
    Bar bar;
    const std::size_t n = event.cumulativeRewards.size();
    if (n < 2) return bar;
    bar.fill.assign(n, 0.0f);
    const int rolls = event.rollCount.getInt();
    for (std::size_t i = 1; i < n; ++i) {
        const int from = event.cumulativeRewards[i - 1]->threshold;
        const int to = event.cumulativeRewards[i]->threshold;
        if (rolls > to) {
            bar.fill[i] = 1.0f;
        } else if (to > from) {
            // With thresholds 10, 20 and 40 and 25 rolls, segment 1 is full and segment 2 gets (25
            // - 20) / (40 - 20) = 0.25. The to > from test above keeps equal thresholds from
            // dividing by zero.
            const float share = static_cast<float>(rolls - from) / static_cast<float>(to - from);
            if (share > 0.0f) bar.fill[i] = std::min(share, 1.0f);
        }
    }
    if (rolls <= event.cumulativeRewards[0]->threshold) return bar;
    // The right end is the result if every segment is full; otherwise the first one not full
    // places the marker, in the example above at 1 + 0.25 = 1.25.
    bar.marker = static_cast<float>(n - 1);
    for (std::size_t i = 1; i < n; ++i) {
        if (bar.fill[i] < 1.0f) {
            bar.marker = static_cast<float>(i - 1) + bar.fill[i];
            break;
        }
    }
    return bar;
}
