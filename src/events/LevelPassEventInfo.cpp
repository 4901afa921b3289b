// LevelPassEventInfo: the passes' ladders, level feed, notice flags and document.
#include "events/LevelPassEventInfo.h"

#include "engine/RXExcel.h"
#include "events/QuestInfo.h"
#include "events/EventManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"

namespace {

enum LadderColumn : int { COL_LEVEL = 0, LEVEL_PASS_EVENT_INFO_COL_REWARD = 1, COL_PREMIUM_REWARD = 2 };
constexpr int kColPremiumPackage = 1;
constexpr const char* kPremiumTable = "primiumpasstable";

// One step of either track. Its ID is the ladder row, which is also its place in the saved status
// array, so reordering the ladder's rows would move the taken flags to other steps.
std::unique_ptr<QuestInfo> makeStep(int index, int goal, int rewardGroup) {
    auto step = std::make_unique<QuestInfo>();
    step->set(QuestInfo::ID, index);
    step->set(QuestInfo::KIND, 0);
    step->set(QuestInfo::GOAL, goal);
    step->setReward(rewardGroup);
    return step;
}

// The taken flags of a track, one per step in order.
Json::Value statusOf(const std::vector<std::unique_ptr<QuestInfo>>& steps) {
    Json::Value status(Json::arrayValue);
    for (const std::unique_ptr<QuestInfo>& s : steps)
        status.append(static_cast<Json::Int64>(s->get(QuestInfo::REWARD_TAKEN).getInt64()));
    return status;
}

void readStatus(const Json::Value& track, const std::vector<std::unique_ptr<QuestInfo>>& steps) {
    if (!track.isObject() || !track["STATUS"].isArray()) return;
    const Json::Value& status = track["STATUS"];
    for (Json::ArrayIndex i = 0; i < status.size() && i < steps.size(); ++i) {
        QuestInfo& step = *steps[i];
        // The saved flags carry no level, so the progress goes back to 0 here. load therefore has
        // to run before the level comes in through updateQuest; the other way round, the covered
        // steps lose it until the next feed.
        step.set(QuestInfo::PROGRESS, 0);
        // [1, 0, "x"] reads as taken, untaken, untaken: a value that is not a whole number counts
        // as 0.
        step.set(QuestInfo::REWARD_TAKEN, status[i].isIntegral() && status[i].asInt64() != 0 ? 1 : 0);
    }
}

bool anyClaimable(const std::vector<std::unique_ptr<QuestInfo>>& steps) {
    for (const std::unique_ptr<QuestInfo>& s : steps)
        if (s->isCanReward()) return true;
    return false;
}

}  // namespace

void LevelPassEventInfo::initQuest() {
    quests.clear();
    premiumQuests.clear();
    const RXExcel ladder(m_config.ladderTable);
    for (int row = 0; row < ladder.rowCount; ++row) {
        const int goal = ladder.getInt(row, COL_LEVEL);
        // Both tracks get a step from the same row with the same goal, which keeps index i meaning
        // the same level in quests and premiumQuests.
        quests.push_back(makeStep(row, goal, ladder.getInt(row, LEVEL_PASS_EVENT_INFO_COL_REWARD)));
        premiumQuests.push_back(makeStep(row, goal, ladder.getInt(row, COL_PREMIUM_REWARD)));
    }
    const RXExcel premium(kPremiumTable);
    // A premium table too short for this pass leaves the package null, so users of premiumPackage
    // have to check it.
    premiumPackage = m_config.premiumRow < premium.rowCount
                         ? PackageManager::Instance()->getPackage(premium.getInt(m_config.premiumRow, kColPremiumPackage))
                         : nullptr;
}

bool LevelPassEventInfo::updateQuest(int, long long level) {
    bool changed = false;
    for (auto* track : {&quests, &premiumQuests})
        for (const std::unique_ptr<QuestInfo>& s : *track) {
            // A step that reached its goal keeps the level it was reached with. With goals 5 and
            // 10, level 7 sets both steps to 7; level 12 then leaves the first at 7 and sets the
            // second to 12.
            if (s->get(QuestInfo::PROGRESS).getInt64() >= s->get(QuestInfo::GOAL).getInt64()) continue;
            // Feeding the same level twice is no change, so the second call returns false.
            if (s->get(QuestInfo::PROGRESS).getInt64() == level) continue;
            s->set(QuestInfo::PROGRESS, RXInteger(level));
            changed = true;
        }
    return changed;
}

bool LevelPassEventInfo::isPremiumActivation() const {
    UserDataManager* user = UserDataManager::Instance();
    ItemInfo* items = user ? user->getItemInfo() : nullptr;
    return items && items->get(static_cast<ItemInfo::ETYPE>(m_config.premiumItem)) > 0;
}

// Looks at the free track alone; a claimable premium step does not count here, although it can
// raise the notice in checkUpgrade.
int LevelPassEventInfo::firstClaimableStep() const {
    for (std::size_t i = 0; i < quests.size(); ++i)
        if (quests[i]->isCanReward()) return static_cast<int>(i);
    return -1;
}

void LevelPassEventInfo::checkUpgrade() {
    noticeFlag = 0;
    questReady = anyClaimable(quests) ? 1 : 0;
    // The premium track counts only while its item is held.
    if (!questReady && isPremiumActivation()) questReady = anyClaimable(premiumQuests) ? 1 : 0;
    noticeFlag = questReady;
}

Json::Value LevelPassEventInfo::getSaveData() const {
    Json::Value document(Json::objectValue);
    document["QUEST"]["STATUS"] = statusOf(quests);
    document["PREMIUM"]["STATUS"] = statusOf(premiumQuests);
    document["PREMIUM"]["ISBUY"] = static_cast<int>(bought);
    document["ID"] = id;
    return document;
}

void LevelPassEventInfo::save() {
    // As every event with a save name of its own: only the first of its kind writes it.
    if (!RX::ownsItsSaveName(this)) return;
    NetDataManager::Instance()->setSaveData(m_config.saveName, getSaveData());
}

void LevelPassEventInfo::load(Json::Value document) {
    // Another event under the same save name: this one starts with every reward untaken.
    if (!document.isObject() || !document["ID"].isInt() || document["ID"].asInt() != id) return;
    readStatus(document["QUEST"], quests);
    const Json::Value& premium = document["PREMIUM"];
    readStatus(premium, premiumQuests);
    // Without the member, bought keeps its value. With it, true or a nonzero whole number gives 1
    // and anything else 0, so the string "1" reads as not bought.
    if (premium.isObject() && premium.isMember("ISBUY")) {
        const Json::Value& isBuy = premium["ISBUY"];
        bought = (isBuy.isBool() && isBuy.asBool()) || (isBuy.isIntegral() && isBuy.asInt64() != 0) ? 1 : 0;
    }
}
