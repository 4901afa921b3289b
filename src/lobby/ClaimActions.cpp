// The lobby's claims.
#include "lobby/ClaimActions.h"

#include <algorithm>

#include <json/json.h>

#include "engine/RXTime.h"
#include "events/CouponManager.h"
#include "events/Day7AttendanceManager.h"
#include "online/ActionSteps.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/OffLineInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/REWARD_INFO.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

// Game-log types of the offline reward and a coupon.
constexpr int kOfflineLogType = 8;
constexpr int kCouponLogType = 24;
// The local notice of an offline reward waiting.
constexpr int kOfflinePushNotice = 1;

UserDataManager* user() { return UserDataManager::Instance(); }
void saveProfile() {
    if (PlayerBattleInfo* profile = user()->getPlayerBattleInfo()) profile->save(1);
}

// Takes a copy and returns it, so the rewards collected so far stay in the result.
ActionResult applied(ActionResult result) {
    result.applied = true;
    return result;
}

}  // namespace

// Starts a claim's payout. The order is reset, then payReward for each reward, then openRewards; a
// reset left out would mix in rewards of an earlier claim.
void resetRewards() { RXShell::get().resetRewards(); }

void payReward(ActionResult& result, const REWARD_INFO& reward, const std::string& tag) {
    // Rewards without an item or amount are kept out of the result's list but still go through
    // addBuyReward.
    if (reward.itemId > 0 && reward.amount > 0) result.rewards.push_back(reward);
    RX::addBuyReward(reward, tag);
}

void openRewards(const std::string& title) { RX::setBuyRewardCanvas(title); }

ActionResult claimAttendanceDay(Day7AttendanceManager& days, int day, const std::string& title) {
    // The button alone is not trusted: a second tap in the same frame, or a day whose time
    // has not come, pays nothing.
    if (!days.isCanReward(day)) return ActionResult::refused(Refusal::NotAllowed);
    // Read only after isCanReward has accepted the day, as day serves as an index here.
    const Day7AttendanceInfo& info = days.days[static_cast<std::size_t>(day)];
    ActionResult result;
    resetRewards();
    if (info.rewardCount > 0) payReward(result, info.rewards[0], "E7R");
    openRewards(title);
    actionsteps::saveItems();
    // The day moves on after its reward is paid and before the save, so the upload finds both the
    // items and the new day stored.
    days.nextSetAttendance();
    days.save();
    actionsteps::upload();
    days.getClearList();
    actionsteps::sweepBadges();
    return applied(result);
}

ActionResult claimLinkReward(const std::string& title) {
    PlayerBattleInfo* profile = user()->getPlayerBattleInfo();
    // Paid once per account: a second link, or the title's link after the lobby's, pays nothing.
    if (!profile || profile->linkRewardPaid) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    resetRewards();
    for (const auto& reward : user()->linkingRewards)
        if (reward) payReward(result, *reward, "LAR");
    openRewards(title);
    // Set once the payout is done and saved before the upload; the check at the top relies on it
    // in every later call.
    profile->linkRewardPaid = 1;
    profile->save(0);
    actionsteps::upload();
    return applied(result);
}

// Holds no condition of its own: each call pays, so the caller decides when a bonus is due.
ActionResult claimFlyBonus(const REWARD_INFO& reward, const std::string& title) {
    ActionResult result;
    resetRewards();
    payReward(result, reward, "FBR");
    openRewards(title);
    actionsteps::sweepBadges();
    if (ItemInfo* items = user()->getItemInfo()) items->save();
    return applied(result);
}

ActionResult claimOfflineReward(bool withAd, const std::string& title) {
    UserDataManager* u = user();
    OffLineInfo& info = u->offLineInfo;
    ActionResult result;
    resetRewards();
    Json::Value log(Json::objectValue);
    auto pay = [&](std::vector<REWARD_INFO>& rewards, const char* tag) {
        for (REWARD_INFO& r : rewards) {
            // Amounts of 0 are neither paid nor logged. Since a claim leaves zeros behind, a
            // second call goes through both lists without paying.
            if (r.amount == 0) continue;
            payReward(result, r, tag);
            log[r.itemId.str()] = static_cast<Json::UInt>(r.amount.getInt());
        }
    };
    pay(info.defaultResults, "OLR");
    // The extra results come on top of the default ones, not in their place.
    if (withAd) pay(info.extraResults, "OLAR");
    log["AD"] = withAd ? 1 : 0;
    LogManager::Instance()->add(kOfflineLogType, log);
    openRewards(title);
    u->doCancelLocalPush(kOfflinePushNotice);

    // What was paid is gone: nothing of it can be paid again before the next accrual.
    for (REWARD_INFO& r : info.defaultResults) r.amount = 0;
    // Cleared without the ad too, so the extra part cannot be collected later on its own.
    for (REWARD_INFO& r : info.extraResults) r.amount = 0;
    info.pending = 0;
    u->offlineSeconds = 0;
    u->offlineLeaveTime = 0;
    saveProfile();
    actionsteps::upload();
    return applied(result);
}

ActionResult claimTimeLimitSupply(int index, const std::string& title) {
    UserDataManager* u = user();
    // Both lists are checked, since the flag and the rewards are read with the same index and
    // their lengths may differ.
    if (index < 0 || static_cast<std::size_t>(index) >= u->limitSupplyTaken.size() ||
        static_cast<std::size_t>(index) >= u->limitSupplyRewards.size())
        return ActionResult::refused(Refusal::NoTarget);
    const std::size_t i = static_cast<std::size_t>(index);
    u->limitSupplyTaken[i] = 1;
    ActionResult result;
    resetRewards();
    for (const auto& r : u->limitSupplyRewards[i]->rewards)
        if (r) payReward(result, *r, "TLSR");
    openRewards(title);
    // The time of the claim, which renewTimeLimitSupplies compares with the current day.
    u->supplyTimer = app::FT2ULL(app::FTGetNow());
    actionsteps::saveItems();
    saveProfile();
    actionsteps::upload();
    return applied(result);
}

ActionResult renewTimeLimitSupplies(_FILETIME now) {
    UserDataManager* u = user();
    const std::uint64_t today = app::FT2ULL(app::FTDefaultDayTime(now));
    // A claim made since the day's start keeps its flags. One made yesterday at 23:00 lies before
    // today's start, so the flags are cleared; one made today at 10:00 refuses the renewal.
    if (u->supplyTimer >= today) return ActionResult::refused(Refusal::NotAllowed);
    std::fill(u->limitSupplyTaken.begin(), u->limitSupplyTaken.end(), 0);
    saveProfile();
    return applied(ActionResult{});
}

ActionResult useCoupon(CouponManager& coupons, CouponInfo& coupon, const std::string& code, const std::string& title) {
    if (!coupons.canUseCoupon(&coupon)) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    resetRewards();
    Json::Value log(Json::objectValue);
    log["ID"] = code;
    for (const REWARD_INFO& r : coupon.rewards) {
        // The code is part of the tag, so each coupon's payout can be told apart.
        payReward(result, r, "CR" + code);
        log[r.itemId.str()] = Json::Int64(r.amount.getInt64());
    }
    openRewards(title);
    actionsteps::saveItems();
    // The code is noted as used and saved before the upload, together with the items paid above.
    coupons.addUsedCode(&coupon);
    coupons.save();
    LogManager::Instance()->add(kCouponLogType, log);
    actionsteps::upload();
    return applied(result);
}

// Spends as many as are held, up to count, and reports the number in spent, which is set on a
// refusal too.
ActionResult spendTimeTickets(int count, const std::string& tag, int& spent) {
    ItemInfo* items = user()->getItemInfo();
    const long long held = items ? items->getAmount(ItemInfo::TIME_TICKET).getInt64() : 0;
    // With 3 held and a count of 5 it spends 3; a negative count becomes 0 and is refused below.
    spent = static_cast<int>(std::clamp<long long>(held, 0, std::max(0, count)));
    // Also covers missing items: held is then 0, so items is not used past this line.
    if (spent <= 0) return ActionResult::refused(Refusal::NotEnough);
    items->addAmount(ItemInfo::TIME_TICKET, -static_cast<long long>(spent), tag);
    items->save();
    return applied(ActionResult{});
}

ActionResult completeNickname() {
    UserDataManager* u = user();
    if (PlayerBattleInfo* profile = u->getPlayerBattleInfo()) {
        profile->nicknameSet = 1;
        profile->save(1);
    }
    // Set even when there is no profile to mark, and the result is applied in both cases.
    u->setBoolForKey("IS_SET_NICKNAME", 1);
    return applied(ActionResult{});
}
