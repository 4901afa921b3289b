/*
 * Carries an event's document between the server and the record: load keeps a copy and picks the
 * claim times out of it, getSaveData lays the current values over that copy, and save hands the
 * result to NetDataManager. checkUpgrade derives the claimable flags and the notice from the
 * package reward sets. The mission helpers turn the quest list into a status array and back,
 * matched by position, for the kinds that put one in their document.
 */
#include "events/KeptEventInfo.h"

#include "events/EventManager.h"
#include "online/NetDataManager.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

// load and getSaveData both take their member names from here, so a set is read back under the
// name it was written with. An index outside the sets gives an empty string.
const char* KeptEventInfo::claimKey(int set) {
    static const char* const kKeys[kPackageSets] = {"PKREWARD", "PKREWARD_1", "PKREWARD_2"};
    return set >= 0 && set < kPackageSets ? kKeys[set] : "";
}

Json::Value KeptEventInfo::getSaveData() {
    // Starting from the loaded copy lets members this class does not know survive the next save.
    Json::Value document = m_document.isObject() ? m_document : Json::Value(Json::objectValue);
    document["ID"] = id;
    for (int set = 0; set < m_packageSets && set < kPackageSets; ++set)
        document[claimKey(set)] = static_cast<Json::UInt64>(app::FT2ULL(packageDailyRewards[set].lastClaimTime));
    return document;
}

void KeptEventInfo::checkUpgrade() {
    noticeFlag = 0;
    for (int set = 0; set < m_packageSets && set < kPackageSets; ++set) {
        PackageDailyReward& reward = packageDailyRewards[set];
        reward.claimable = reward.rewardCount > 0 && isCanPackageDailyRewardOf(set) ? 1 : 0;
        if (reward.claimable) noticeFlag = 1;
    }
}

void KeptEventInfo::save() {
    // A second running event of a kind with a save name of its own keeps its progress in
    // memory only: writing it would replace the first one's document, the one a restart reads.
    if (!m_saveName || !RX::ownsItsSaveName(this)) return;
    NetDataManager::Instance()->setSaveData(m_saveName, getSaveData());
}

void KeptEventInfo::load(Json::Value document) {
    if (!document.isObject() || !document["ID"].isInt() || document["ID"].asInt() != id) return;
    // Copied before the claim lookups: operator[] on a mutable Json value adds a null member for a
    // missing key, and those must not end up in the kept copy.
    m_document = document;
    m_loaded = true;
    for (int set = 0; set < m_packageSets && set < kPackageSets; ++set) {
        const Json::Value& claim = document[claimKey(set)];
        if (claim.isUInt64()) packageDailyRewards[set].lastClaimTime = app::ULL2FT(claim.asUInt64());
    }
}

Json::Value KeptEventInfo::missionDocument() {
    Json::Value quest(Json::objectValue);
    Json::Value status(Json::arrayValue);
    for (const std::unique_ptr<QuestInfo>& q : quests) {
        Json::Value entry(Json::arrayValue);
        entry.append(static_cast<Json::Int64>(q->get(QuestInfo::PROGRESS).getInt64()));
        entry.append(static_cast<Json::Int64>(q->get(QuestInfo::REWARD_TAKEN).getInt64()));
        status.append(entry);
    }
    quest["STATUS"] = status;
    quest["TIME"] = static_cast<Json::UInt64>(app::FT2ULL(questDay));
    return quest;
}

void KeptEventInfo::loadMissionDocument(const Json::Value& quest) {
    if (!quest.isObject()) return;
    const Json::Value& status = quest["STATUS"];
    if (status.isArray()) {
        for (Json::ArrayIndex i = 0; i < status.size() && i < quests.size(); ++i) {
            const Json::Value& entry = status[i];
            // A bad entry costs its own mission only: [[5,0],["x",1],[2,1]] sets missions 0 and 2
            // and leaves mission 1 as it was.
            if (!entry.isArray() || entry.size() < 2 || !entry[0].isInt64() || !entry[1].isInt64()) continue;
            quests[i]->set(QuestInfo::PROGRESS, RXInteger(static_cast<long long>(entry[0].asInt64())));
            quests[i]->set(QuestInfo::REWARD_TAKEN, RXInteger(static_cast<long long>(entry[1].asInt64())));
        }
    }
    if (quest["TIME"].isUInt64()) questDay = app::ULL2FT(quest["TIME"].asUInt64());
}

void KeptEventInfo::resetPackageCounts() {
    for (const std::unique_ptr<EventPackageInfo>& entry : packages)
        if (entry->package) entry->package->buyCount = 0;
    UserDataManager::Instance()->getStoreManager()->save();
}
