#include "events/CouponManager.h"

#include "engine/RXUtil.h"

void CouponManager::init(const Json::Value& cn) {
    init();
    if (!cn.isObject()) return;
    const Json::Value& android = cn.get("android", Json::Value());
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
        const int d = day.asInt();
        coupon->lastMoment = app::FTSetTime(d / 10000, d % 10000 / 100, d % 100, 23, 59, 59);
        coupons.push_back(std::move(coupon));
    }
}
