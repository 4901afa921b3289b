#include "events/KeptEventInfo.h"

#include "online/NetDataManager.h"

const char* KeptEventInfo::claimKey(int set) {
    static const char* const kKeys[kPackageSets] = {"PKREWARD", "PKREWARD_1", "PKREWARD_2"};
    return set >= 0 && set < kPackageSets ? kKeys[set] : "";
}

Json::Value KeptEventInfo::getSaveData() {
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
    if (!m_saveName) return;
    NetDataManager::Instance()->setSaveData(m_saveName, getSaveData());
}

void KeptEventInfo::load(Json::Value document) {
    if (!document.isObject() || !document["ID"].isInt() || document["ID"].asInt() != id) return;
    m_document = document;
    m_loaded = true;
    for (int set = 0; set < m_packageSets && set < kPackageSets; ++set) {
        const Json::Value& claim = document[claimKey(set)];
        if (claim.isUInt64()) packageDailyRewards[set].lastClaimTime = app::ULL2FT(claim.asUInt64());
    }
}
