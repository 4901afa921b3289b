// DiceEventInfo: the dice board's tables, missions, notices and document "dice_board".
#include "events/DiceEventInfo.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXUtil.h"
#include "events/EventRewardGroup.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"

namespace {

// Columns of the mission table; a mission's ID is its row number and not a column.
enum DiceEventInfoMissionColumn : int { COL_KIND = 1, DICE_EVENT_INFO_COL_GOAL = 2, DICE_EVENT_INFO_COL_TEXT = 3, DICE_EVENT_INFO_COL_REWARD = 4 };
constexpr int kDiceEventInfoColPackageId = 1;

}  // namespace

void DiceEventInfo::initQuest() {
    // Yesterday on purpose: unless a stored day replaces it, the next getQuestRemainTime sees a
    // new day, clears the progress and moves questDay to today.
    questDay = app::FTAdd(app::FTDefaultDayTime(app::FTGetNow()), -1, 0, 0, 0);
    // Frees the old missions and packages, so pointers to them end here.
    quests.clear();
    packages.clear();
    const RXExcel texts("string_event_" + GameManager::languageCode());
    const RXExcel table("dicemissiontabel");
    for (int row = 0; row < table.rowCount; ++row) {
        auto quest = std::make_unique<QuestInfo>();
        const int goal = table.getInt(row, DICE_EVENT_INFO_COL_GOAL);
        quest->set(QuestInfo::ID, row);
        quest->set(QuestInfo::KIND, table.getInt(row, COL_KIND));
        quest->set(QuestInfo::GOAL, goal);
        quest->texts[0] = RXUtil::replaceString(texts.getString(table.getInt(row, DICE_EVENT_INFO_COL_TEXT)), "#VALUE#",
                                                RXUtil::addComma(RXInteger(goal)));
        quest->setReward(table.getInt(row, DICE_EVENT_INFO_COL_REWARD));
        quests.push_back(std::move(quest));
    }
    const RXExcel packageTable("diceeventpackagetable");
    // Each package entry also receives its row number, so the order of the table's rows matters.
    for (int row = 0; row < packageTable.rowCount; ++row)
        packages.push_back(std::make_unique<EventPackageInfo>(
            PackageManager::Instance()->getPackage(packageTable.getInt(row, kDiceEventInfoColPackageId)), row));
}

void DiceEventInfo::loadData() {
    // The loops below append, so without this a second load would double the spaces and the
    // cumulative rewards.
    release();
    const RXExcel base("diceeventtable");
    requiredLaps = base.getInt(0, 1);
    lapCount = 0;
    showcaseItemId = base.getInt(0, 4);
    finalReward = RX::firstRewardOfGroup(base.getInt(0, 2), false);

    const RXExcel board("diceboardevent");
    for (int row = 0; row < board.rowCount; ++row) {
        auto space = std::make_unique<BoardOneSpaceInfo>();
        // Taken from the table and not from the row; findBoardSpaceInfo and the pawn's position go
        // by this number.
        space->number = board.getInt(row, 0);
        space->kind = board.getInt(row, 1);
        space->reward = RX::firstRewardOfGroup(board.getInt(row, 2), false);
        spaces.push_back(std::move(space));
    }
    drawOrder.clear();
    const RXExcel cumulative("dicecumulativecnttable");
    // Row order is kept because the saved claims are matched by index and the cumulative bar
    // compares neighbouring thresholds.
    for (int row = 0; row < cumulative.rowCount; ++row) {
        auto reward = std::make_unique<DiceCumulativeCntInfo>();
        reward->threshold = cumulative.getInt(row, 0);
        reward->reward = RX::firstRewardOfGroup(cumulative.getInt(row, 1), true);
        cumulativeRewards.push_back(std::move(reward));
    }
    // Fresh progress: load has to run after this, both to keep its values and to find the
    // cumulative rewards its flags belong to.
    rollCount = 0;
    position = 0;
    finalRewardTaken = 0;
}

void DiceEventInfo::release() {
    drawOrder.clear();
    spaces.clear();
    cumulativeRewards.clear();
}

BoardOneSpaceInfo* DiceEventInfo::findBoardSpaceInfo(int number) {
    // If two rows share a number the first wins; the result is null when no row has it, so callers
    // test it.
    for (const std::unique_ptr<BoardOneSpaceInfo>& space : spaces)
        if (space->number == number) return space.get();
    return nullptr;
}

// The position and the stop tries stay, so the pawn goes on from where it stands. Nothing is saved
// here; doButtonRolling does that afterwards.
void DiceEventInfo::resetDice() {
    for (const std::unique_ptr<DiceCumulativeCntInfo>& reward : cumulativeRewards) reward->claimed = 0;
    rollCount = 0;
    lapCount = 0;
    finalRewardTaken = 0;
}

bool DiceEventInfo::isAllCumulativeClaimed() const {
    // An empty list counts as all claimed.
    for (const std::unique_ptr<DiceCumulativeCntInfo>& reward : cumulativeRewards)
        if (!reward->claimed) return false;
    return true;
}

// The result is always 0; callers use it for its effect, the daily restart of the missions.
long long DiceEventInfo::getQuestRemainTime() {
    const _FILETIME today = app::FTDefaultDayTime(app::FTGetNow());
    // Only a later day restarts them: if the clock now shows an earlier day than questDay, the
    // progress stays.
    if (app::LocalFileTimeSubtract(questDay, today) < 0) {
        for (const std::unique_ptr<QuestInfo>& quest : quests) {
            quest->set(QuestInfo::PROGRESS, 0);
            quest->set(QuestInfo::REWARD_TAKEN, 0);
        }
        // Moved before the save, so the restart happens once a day and the document is written
        // with the new day.
        questDay = today;
        save();
    }
    return 0;
}

void DiceEventInfo::checkUpgrade() {
    noticeFlag = 0;
    // Must come before the scan, or a mission finished yesterday would still light the notice.
    getQuestRemainTime();
    questReady = 0;
    for (const std::unique_ptr<QuestInfo>& quest : quests) {
        if (quest->isCanReward()) {
            questReady = 1;
            noticeFlag = 1;
            break;
        }
    }
    PackageDailyReward& daily = packageDailyRewards[0];
    // Without any reward configured the daily claim is never offered, whatever
    // isCanPackageDailyReward answers.
    daily.claimable = daily.rewardCount > 0 && isCanPackageDailyReward() ? 1 : 0;
    if (daily.claimable) noticeFlag = 1;
    // Holding at least one die is reason enough for the notice; the count is only read if nothing
    // else has lit it.
    if (!noticeFlag && UserDataManager::Instance()->getItemInfo()->get(ItemInfo::DICE) > 0) noticeFlag = 1;
}

bool DiceEventInfo::updateQuest(int missionKind, long long amount) {
    bool changed = false;
    // No early exit: one action may advance several missions of the same kind. Saving is left to
    // the caller, who learns from the result whether it is needed.
    for (const std::unique_ptr<QuestInfo>& quest : quests)
        if (quest->addProgress(missionKind, amount)) changed = true;
    return changed;
}

Json::Value DiceEventInfo::getSaveData() {
    Json::Value document(Json::objectValue);
    document["QUEST"] = missionDocument();
    // load reads this array by position: rolls, laps, space, stop tries. [25, 2, 7, 1] is 25
    // rolls, 2 laps, space 7 and one try, so a new value belongs at the end.
    Json::Value board(Json::arrayValue);
    board.append(rollCount.getInt());
    board.append(lapCount.getInt());
    board.append(position);
    board.append(stopTries);
    document["STATUS"] = board;
    Json::Value cumulative(Json::arrayValue);
    for (const std::unique_ptr<DiceCumulativeCntInfo>& reward : cumulativeRewards)
        cumulative.append(reward->claimed != 0);
    document["CUMULATIVE"] = cumulative;
    document["SPECIAL_ITEM"] = finalRewardTaken != 0;
    document["ID"] = id;
    document["PKREWARD"] = static_cast<Json::UInt64>(app::FT2ULL(packageDailyRewards[0].lastClaimTime));
    return document;
}

// Taken by value, because operator[] on a non-const Json::Value adds a null member for a missing
// key; the caller's document is not touched.
void DiceEventInfo::load(Json::Value document) {
    if (!document.isObject()) return;
    // A missing or mistyped ID is treated like a different one: the board keeps the state it has.
    if (!document["ID"].isInt() || document["ID"].asInt() != id) {
        // An earlier run of the event under the same save name: only its package counts restart.
        resetPackageCounts();
        return;
    }
    m_loaded = true;
    loadMissionDocument(document["QUEST"]);
    const Json::Value& board = document["STATUS"];
    if (board.isArray()) {
        auto field = [&board](Json::ArrayIndex i, int fallback) {
            // A short array or a mistyped element falls back to the present value, so each field
            // is restored on its own.
            return i < board.size() && board[i].isInt() ? board[i].asInt() : fallback;
        };
        rollCount = std::max(0, field(0, rollCount.getInt()));
        lapCount = std::max(0, field(1, lapCount.getInt()));
        const int storedPosition = field(2, position);
        const int storedTries = field(3, stopTries);
        // The lookup of the space and the ring arithmetic count on a position from 0 to kSpaces -
        // 1; a stored -1 becomes 0.
        position = std::clamp(storedPosition, 0, kSpaces - 1);
        stopTries = std::clamp(storedTries, 0, kStopRolls);
        if (position != storedPosition || stopTries != storedTries)
            platform::log("dice_board: position " + std::to_string(storedPosition) + " and stop tries " +
                          std::to_string(storedTries) + " clamped to the board");
    }
    // Matched by row order: surplus flags are ignored, and rewards without a flag keep theirs.
    const Json::Value& cumulative = document["CUMULATIVE"];
    if (cumulative.isArray())
        for (Json::ArrayIndex i = 0; i < cumulative.size() && i < cumulativeRewards.size(); ++i)
            if (cumulative[i].isBool() || cumulative[i].isInt())
                cumulativeRewards[i]->claimed = cumulative[i].asBool() ? 1 : 0;
    // getSaveData writes a bool; an integer is accepted too, with any value but 0 meaning taken.
    if (document["SPECIAL_ITEM"].isBool() || document["SPECIAL_ITEM"].isInt())
        finalRewardTaken = document["SPECIAL_ITEM"].asBool() ? 1 : 0;
    // If this is absent or mistyped, the last claim time stays as it is.
    if (document["PKREWARD"].isUInt64()) packageDailyRewards[0].lastClaimTime = app::ULL2FT(document["PKREWARD"].asUInt64());
}
