// QuestManager: construction, the daily quests with their reset and completion rewards, the
// notices and the document "quest". The repeat chain and the promotions are in
// QuestManagerRepeat.cpp.
#include "events/QuestManager.h"

#include <string>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXFile.h"
#include "online/NetDataManager.h"
#include "platform/Log.h"
#include "player/UserDataManager.h"

namespace {

// Columns of "dailyquest".
constexpr int kDailyKindColumn = 2, kDailyGoalColumn = 3, kDailyRewardColumn = 4;
// Column of "dailyquestcompletereward".
constexpr int kCompletionGroupColumn = 1;
// The reset is due once less than this is left (about one second).
constexpr long long kResetLeadTicks = 9999999;

// 00:00:00.0 of t's game day.
_FILETIME midnightOf(_FILETIME t) {
    // Cuts off the part below a whole second, so calls at different moments of one day give equal
    // times for proc to compare.
    const _FILETIME day = app::FTDefaultDayTime(t);
    return app::ULL2FT(app::FT2ULL(day) - app::FT2ULL(day) % app::FT_SECOND);
}

// Leaves out untouched when the cell is missing or not an int, so the caller's default stands.
bool readInt(const Json::Value& v, int& out) {
    if (!v.isInt()) return false;
    out = v.asInt();
    return true;
}

}  // namespace

// Today's midnight is already behind, so unless load brings a later TIMER the first proc resets
// the dailies and moves the time to tomorrow.
QuestManager::QuestManager() { dailyResetTime = midnightOf(app::FTGetNow()); }

// Builds the state a login starts from. The lists are emptied first because the builders append,
// and shownRepeatQuest, which points into repeatQuests, is dropped with them. load has to come
// afterwards, as it only fills quests that already exist here.
void QuestManager::init() {
    dailyResetTime = midnightOf(app::FTGetNow());
    dailyQuests.clear();
    repeatQuests.clear();
    promotions.clear();
    shownRepeatQuest = nullptr;
    completionTaken.fill(0);
    buildDaily();
    buildRepeat();
    buildPromotions();
}

void QuestManager::buildDaily() {
    GameManager* tables = GameManager::Instance();
    const RXExcel& daily = tables->getTable("dailyquest");
    for (int row = 0; row < daily.rowCount; ++row) {
        auto quest = std::make_unique<QuestInfo>();
        const int id = daily.getInt(row, 0);
        quest->set(QuestInfo::ID, id);
        quest->set(QuestInfo::KIND, daily.getInt(row, kDailyKindColumn));
        quest->set(QuestInfo::GOAL, daily.getInt(row, kDailyGoalColumn));
        quest->name = tables->getName(id);
        quest->setReward(daily.getInt(row, kDailyRewardColumn));
        dailyQuests.push_back(std::move(quest));
    }
    const RXExcel& completion = tables->getTable("dailyquestcompletereward");
    const RXExcel& rewards = tables->getTable("rewardtable");
    // Cleared first, so that a second init leaves no old reward where a row is missing or its
    // group is not found.
    for (int i = 0; i < kCompletionRewards; ++i) completionRewards[i] = REWARD_INFO();
    for (int i = 0; i < completion.rowCount && i < kCompletionRewards; ++i) {
        // Row i of the table belongs to completion step i, the index isCanCompletionReward takes.
        const int row = rewards.findRow(0, completion.getInt(i, kCompletionGroupColumn));
        if (row < 0) continue;
        // Only the first pair, as the table holds it.
        completionRewards[i].itemId = rewards.getInt(row, 1);
        completionRewards[i].amount = rewards.getInt(row, 2);
    }
}

// Makes the daily reset when it is due, then refreshes the working promotion's progress from live
// player state. That progress is recomputed on each call, which is why the save document holds
// only its taken flags.
void QuestManager::proc() {
    const _FILETIME now = app::FTGetNow();
    // Also holds for a time long past, so days missed while the game was closed lead to one reset,
    // not one per day.
    if (app::LocalFileTimeSubtract(dailyResetTime, now) <= kResetLeadTicks) {
        for (const std::unique_ptr<QuestInfo>& quest : dailyQuests) {
            quest->set(QuestInfo::PROGRESS, 0);
            quest->set(QuestInfo::REWARD_TAKEN, 0);
        }
        completionTaken.fill(0);
        // The midnight after the one just reached: a reset in the last second before
        // midnight is that midnight's reset, and must not repeat on the following frames.
        const _FILETIME today = midnightOf(now);
        // Timer at the 5th 00:00 and now the 4th 23:59:59.5: today is the 4th, reached the 5th,
        // the next reset the 6th. If now is the 8th, reached is the 8th and the next reset the
        // 9th.
        const _FILETIME reached = app::CompareFileTime(&dailyResetTime, &today) > 0 ? dailyResetTime : today;
        dailyResetTime = app::FTAddDay(midnightOf(reached), 1);
        save();
    }
    PromotionInfo* working = getWorkingPromotion();
    if (!working) return;
    for (const std::unique_ptr<QuestInfo>& quest : working->quests) {
        const int progress = promotionProgress(quest->get(QuestInfo::KIND).getInt());
        // A negative result marks a kind promotionProgress does not know; such a quest keeps its
        // progress.
        if (progress >= 0) quest->set(QuestInfo::PROGRESS, progress);
    }
}

void QuestManager::dailyQuestIncrease(int questKind, long long amount) {
    for (const std::unique_ptr<QuestInfo>& quest : dailyQuests) {
        if (quest->get(QuestInfo::KIND) != questKind) continue;
        // Counted also after the reward is taken, never past the goal.
        quest->add(QuestInfo::PROGRESS, RXInteger(amount));
        if (quest->get(QuestInfo::PROGRESS) > quest->get(QuestInfo::GOAL))
            quest->get(QuestInfo::PROGRESS) = quest->get(QuestInfo::GOAL);
    }
    // Called on every report, but save skips a document equal to the last one, so reports that
    // change nothing cost no upload request.
    save();
    checkUpgrade();
}

// Counts rewards taken, not goals reached: a finished quest counts towards the completion rewards
// only once its own reward is claimed.
int QuestManager::getDailyQuestSuccessCount() {
    int taken = 0;
    for (const std::unique_ptr<QuestInfo>& quest : dailyQuests)
        if (quest->get(QuestInfo::REWARD_TAKEN) == 1) ++taken;
    return taken;
}

// Writes row indexes into the display list shared through UserDataManager, replacing what was
// there. Claimable quests come first, both groups in table order: with 1 and 3 of five claimable
// the list is 1, 3, 0, 2, 4.
void QuestManager::getClearDailyQuestList() {
    std::vector<int>& list = UserDataManager::Instance()->displayList;
    list.clear();
    for (int i = 0; i < static_cast<int>(dailyQuests.size()); ++i)
        if (dailyQuests[i]->isCanReward()) list.push_back(i);
    for (int i = 0; i < static_cast<int>(dailyQuests.size()); ++i)
        if (!dailyQuests[i]->isCanReward()) list.push_back(i);
}

// Step k needs kQuestsPerCompletion * (k + 1) rewards taken, so step 0 opens after one full set
// and step 1 after two.
bool QuestManager::isCanCompletionReward(int k) {
    if (k < 0 || k >= kCompletionRewards || completionTaken[k]) return false;
    return getDailyQuestSuccessCount() >= kQuestsPerCompletion * (k + 1);
}

void QuestManager::checkUpgrade() {
    dailyNotice = 0;
    for (const std::unique_ptr<QuestInfo>& quest : dailyQuests)
        if (quest->isCanReward()) dailyNotice = 1;
    const int taken = getDailyQuestSuccessCount();
    // The integer division counts full sets, which gives the same threshold as
    // isCanCompletionReward.
    for (int k = 0; k < taken / kQuestsPerCompletion && k < kCompletionRewards; ++k)
        if (!completionTaken[k]) dailyNotice = 1;

    promotionNotice = 0;
    if (PromotionInfo* working = getWorkingPromotion()) {
        bool allTaken = true;
        for (const std::unique_ptr<QuestInfo>& quest : working->quests) {
            if (quest->isCanReward()) promotionNotice = 1;
            if (quest->get(QuestInfo::REWARD_TAKEN) == 0) allTaken = false;
        }
        // With all rewards taken the notice stays on, now for the upgrade itself;
        // isCanPromotionUpgrade makes the same test.
        if (allTaken) promotionNotice = 1;
    }
}

// Quests are keyed by id, not by row, so a reordered table still finds its entries. Goals and
// names are left out because load derives them again from the tables and the repetition.
Json::Value QuestManager::getSaveData() {
    Json::Value document(Json::objectValue);
    document["TIMER"] = static_cast<Json::UInt64>(app::FT2ULL(dailyResetTime));
    Json::Value& daily = document["DAILY"] = Json::Value(Json::objectValue);
    for (const std::unique_ptr<QuestInfo>& quest : dailyQuests) {
        Json::Value entry(Json::arrayValue);
        entry.append(static_cast<Json::Int64>(quest->get(QuestInfo::PROGRESS).get().get()));
        entry.append(quest->get(QuestInfo::REWARD_TAKEN).getInt());
        daily[quest->get(QuestInfo::ID).get().str()] = entry;
    }
    // Shares the DAILY object with the quest entries; their keys are numbers as text, so this one
    // cannot collide.
    Json::Value& flags = daily["REWARD"] = Json::Value(Json::arrayValue);
    for (unsigned char taken : completionTaken) flags.append(taken ? 1 : 0);

    Json::Value& repeat = document["REPEAT"] = Json::Value(Json::objectValue);
    repeat["IDX"] = repeatIndex;
    for (const std::unique_ptr<QuestInfo>& quest : repeatQuests) {
        Json::Value entry(Json::arrayValue);
        entry.append(static_cast<Json::Int64>(quest->get(QuestInfo::PROGRESS).get().get()));
        entry.append(quest->get(QuestInfo::REWARD_TAKEN).getInt());
        entry.append(quest->get(QuestInfo::REPEAT).getInt());
        repeat[quest->get(QuestInfo::ID).get().str()] = entry;
    }

    Json::Value& promo = document["PROMO"] = Json::Value(Json::objectValue);
    promo["IDX"] = promotionIndex;
    // Only the working promotion's flags are written; for the others the index is enough.
    if (PromotionInfo* working = getWorkingPromotion()) {
        Json::Value taken(Json::arrayValue);
        for (const std::unique_ptr<QuestInfo>& quest : working->quests)
            taken.append(quest->get(QuestInfo::REWARD_TAKEN).getInt());
        promo[working->get(PromotionInfo::ID).get().str()] = taken;
    }
    return document;
}

void QuestManager::save() {
    Json::Value document = getSaveData();
    if (document == m_lastSaved) return;
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_questInfo, document);
    m_lastSaved = document;
}

void QuestManager::load(Json::Value& document) {
    // Copied before the reads below, because operator[] on a non-const Json::Value adds a missing
    // key as null and would change the document save compares with.
    m_lastSaved = document;
    if (!document.isObject()) {
        checkUpgrade();
        return;
    }
    if (document["TIMER"].isUInt64()) dailyResetTime = app::ULL2FT(document["TIMER"].asUInt64());
    const Json::Value& daily = document["DAILY"];
    if (daily.isObject()) {
        for (const std::unique_ptr<QuestInfo>& quest : dailyQuests) {
            const Json::Value& entry = daily[quest->get(QuestInfo::ID).get().str()];
            if (!entry.isArray()) continue;
            if (entry[0].isInt64())
                quest->set(QuestInfo::PROGRESS, RXInteger(static_cast<long long>(entry[0].asInt64())));
            int taken = 0;
            if (readInt(entry[1], taken)) quest->set(QuestInfo::REWARD_TAKEN, taken != 0 ? 1 : 0);
        }
        const Json::Value& flags = daily["REWARD"];
        for (int i = 0; i < kCompletionRewards; ++i) {
            // A const lookup past the array's end gives null, which reads as not taken, so a
            // shorter saved list is accepted. Flags may be booleans or ints.
            const Json::Value& flag = flags.isArray() ? flags[i] : Json::Value::nullSingleton();
            completionTaken[i] = (flag.isBool() && flag.asBool()) || (flag.isInt() && flag.asInt() != 0) ? 1 : 0;
        }
    }
    loadRepeat(document["REPEAT"]);
    loadPromotion(document["PROMO"]);
    // Last, since the notices depend on the daily flags and on the promotion index just loaded.
    checkUpgrade();
}

void QuestManager::load() {
    Json::Value document;
    // Without a readable local file the state built by init stays as it is.
    if (!RXFile::Instance()->readApplicationJsonData(document, kLocalFile)) return;
    load(document);
}
