#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/REWARD_INFO.h"

// One coupon of the remote configuration: its code in scrambled form (RXUtil::encryptString),
// its "rewardtable" group and 23:59:59 of its last day on the game clock.
struct CouponInfo {
    std::string code;
    int rewardGroup = 0;
    _FILETIME lastMoment{};
    // The group's rewards, attached by CouponManager::setCouponInfosRewards.
    std::vector<REWARD_INFO> rewards;
};

// The coupon record: the coupons the remote configuration lists ("CN") and the codes this
// account has used, saved in "coupon" as {"USED": [Base64 of each scrambled code, in order
// of use]} (null while none is used). Codes arrive and are compared on the client, in clear
// text apart from the scramble, whose key byte is a setting of the build and no secret.
// Owned by the player state; frame thread (load on the save download's worker at login).
class CouponManager {
public:
    static constexpr const char* kLocalFileName = "coupon.json";

    // No coupons, no used codes, platform flag cleared.
    void init();
    // Rebuilds the coupons from "CN": {"android": 1 or 0, "value": [{"k" code, "c" group,
    // "d" yyyymmdd}, ...]}; an entry with a missing or mistyped field is skipped. The used
    // codes stay: only load replaces them, so a configuration read again after a use cannot
    // open the used coupon once more.
    void init(const Json::Value& cn);
    // Attaches to each coupon the rewards of its "rewardtable" group (pairs of id and amount
    // both above 0); a group the table lacks gives none. Run again, it rebuilds them.
    void setCouponInfosRewards();
    // The first coupon whose scrambled code equals the text exactly; null when none.
    CouponInfo* getCouponInfo(const std::string& scrambled);
    // Not used yet, not past its last moment (game clock) and with at least one reward.
    bool canUseCoupon(const CouponInfo* coupon) const;
    // Records a use of the coupon's code.
    void addUsedCode(const CouponInfo* coupon);
    void save() const;
    Json::Value getSaveData() const;
    // Replaces the used codes from "USED"; a document without it (null too) gives none.
    bool load(Json::Value& document);

    std::vector<std::unique_ptr<CouponInfo>> coupons;
    // Scrambled, in order of use.
    std::vector<std::string> usedCodes;
    int platformFlag = 0;
};
