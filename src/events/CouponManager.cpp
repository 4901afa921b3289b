// CouponManager: the configured coupons, their validity and the "coupon" document.
#include "events/CouponManager.h"

#include <algorithm>

#include "engine/RXUtil.h"
#include "player/JsonRead.h"

namespace {
constexpr const char* kUsed = "USED";
}  // namespace

void CouponManager::init() {
    coupons.clear();
    usedCodes.clear();
    platformFlag = 0;
}

void CouponManager::init(const Json::Value& cn) {
    // The coupon objects are destroyed here, so a pointer from getCouponInfo must not be kept
    // across this call.
    coupons.clear();
    platformFlag = 0;
    if (!cn.isObject()) return;
    const Json::Value& android = cn.get("android", Json::Value());
    // Set before the list is checked, so a configuration without a usable "value" still updates
    // the flag; anything but the integer 1 reads as 0.
    platformFlag = android.isInt() && android.asInt() == 1 ? 1 : 0;
    const Json::Value& list = cn.get("value", Json::Value());
    if (!list.isArray()) return;
    for (const Json::Value& entry : list) {
        if (!entry.isObject()) continue;
        const Json::Value& code = entry.get("k", Json::Value());
        const Json::Value& group = entry.get("c", Json::Value());
        const Json::Value& day = entry.get("d", Json::Value());
        if (!code.isString() || !group.isInt() || !day.isInt()) continue;
        auto coupon = std::make_unique<CouponInfo>();
        coupon->code = RXUtil::encryptString(code.asString());
        coupon->rewardGroup = group.asInt();
        // 20251231 splits into 20251231 / 10000 = 2025, 1231 / 100 = 12 and 20251231 % 100 = 31.
        const int d = day.asInt();
        // The game clock's calendar, not the device's time zone: every player's coupon ends
        // at the same moment.
        app::DateToFileTime(d / 10000, d % 10000 / 100, d % 100, 23, 59, 59, coupon->lastMoment);
        // The rewards are still empty here, so canUseCoupon refuses the coupon until
        // setCouponInfosRewards has run.
        coupons.push_back(std::move(coupon));
    }
}

// The caller has to scramble the typed code with RXUtil::encryptString first, as init did with the
// configured one.
CouponInfo* CouponManager::getCouponInfo(const std::string& scrambled) {
    for (const auto& c : coupons)
        if (c && c->code == scrambled) return c.get();
    return nullptr;
}

bool CouponManager::canUseCoupon(const CouponInfo* coupon) const {
    if (!coupon) return false;
    // Compared by code and not by object, so a use still counts after init has rebuilt the
    // coupons.
    if (std::find(usedCodes.begin(), usedCodes.end(), coupon->code) != usedCodes.end()) return false;
    // A difference of 0 passes: the last moment itself still counts.
    if (app::LocalFileTimeSubtract(coupon->lastMoment, app::FTGetNow()) < 0) return false;
    return !coupon->rewards.empty();
}

void CouponManager::addUsedCode(const CouponInfo* coupon) {
    // Neither checks for a repeat nor saves: canUseCoupon comes before it and save after it.
    if (coupon) usedCodes.push_back(coupon->code);
}

Json::Value CouponManager::getSaveData() const {
    if (usedCodes.empty()) return Json::Value();
    Json::Value out(Json::objectValue);
    Json::Value& used = out[kUsed] = Json::Value(Json::arrayValue);
    // load undoes the Base64, which gives back the scrambled form that canUseCoupon compares.
    for (const std::string& code : usedCodes) used.append(RXUtil::base64Encode(code));
    return out;
}

void CouponManager::save() const {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_coupon, getSaveData());
}

bool CouponManager::load(Json::Value& document) {
    usedCodes.clear();
    const Json::Value& used = jsonread::member(document, kUsed);
    if (!used.isArray()) return true;
    for (const Json::Value& entry : used)
        if (entry.isString()) usedCodes.push_back(RXUtil::base64Decode(entry.asString()));
    return true;
}
