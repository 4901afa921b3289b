#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/KeptDocument.h"
#include "player/REWARD_INFO.h"

// One coupon of the remote configuration: its code in scrambled form, its "rewardtable"
// group and 23:59:59 of its last day (game clock). Its rewards join with the coupon popup.
struct CouponInfo {
    std::string code;
    int rewardGroup = 0;
    _FILETIME lastMoment{};
    // The group's rewards, attached by CouponManager::setCouponInfosRewards.
    std::vector<REWARD_INFO> rewards;
};

// The coupon record: the coupons the remote configuration lists ("CN") and the used codes.
// Until its own rules are built it keeps "coupon" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class CouponManager {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    // No coupons, platform flag cleared.
    void init() {
        coupons.clear();
        platformFlag = 0;
    }
    // Rebuilds the coupons from "CN": {"android": 1 or 0, "value": [{"k" code, "c" group,
    // "d" yyyymmdd}, ...]}. An entry with a missing or mistyped field is skipped.
    void init(const Json::Value& cn);
    // Attaches to each coupon the rewards of its "rewardtable" group (pairs of id and amount
    // both above 0); a group the table lacks gives none.
    void setCouponInfosRewards();

    std::vector<std::unique_ptr<CouponInfo>> coupons;
    int platformFlag = 0;

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_coupon};
};
