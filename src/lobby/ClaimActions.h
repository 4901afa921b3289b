#pragma once
#include <string>

#include "engine/RXTime.h"
#include "player/ActionResult.h"

class CouponInfo;
class CouponManager;
class Day7AttendanceManager;
struct REWARD_INFO;

// The lobby's claims: the seven-day attendance, the account link's reward, the flying gift,
// the offline reward, the hourly supply, a coupon and the time tickets spent. Each pays through
// the reward popup under its game-log tag (the rewards in the result, in the order granted)
// and then takes the steps that follow, in its own order: the documents saved, the upload, the
// badge sweep. A refused claim pays nothing and changes nothing. Frame thread.

// The payout they share: the popup's list emptied, each reward granted at once under its tag
// (rewards of no item or no amount skipped) and listed in the result, the popup opened with its
// title.
void resetRewards();
void payReward(ActionResult& result, const REWARD_INFO& reward, const std::string& tag);
void openRewards(const std::string& title);

// The attendance day's reward ("E7R"); the items saved, the next day set up, "day7" saved and
// uploaded, the badges swept. Refused unless the day is claimable now.
ActionResult claimAttendanceDay(Day7AttendanceManager& days, int day, const std::string& title);

// The account link's rewards ("LAR"), once per account: the profile keeps that they were paid
// and is saved and uploaded. Refused when paid before or without a profile.
ActionResult claimLinkReward(const std::string& title);

// The flying gift's drawn reward ("FBR"); the badges swept, the items saved.
ActionResult claimFlyBonus(const REWARD_INFO& reward, const std::string& title);

// The offline reward ("OLR"), with the advertisement's extra too ("OLAR"), logged as one; the
// local notice is cancelled and the paid amounts are gone (nothing of it pays again before
// the next accrual); the profile saved and uploaded.
ActionResult claimOfflineReward(bool withAd, const std::string& title);

// The hourly supply of the index ("TLSR"), marked taken with the claim's time; the items and
// the profile saved, the upload asked. Refused for an index outside the supplies.
ActionResult claimTimeLimitSupply(int index, const std::string& title);

// A new day (since the last supply claimed) makes every hourly supply claimable again; the
// profile is saved then. Refused on the day of the last claim.
ActionResult renewTimeLimitSupplies(_FILETIME now);

// A coupon's rewards ("CR" and the code as typed), the code kept as used; the items and the
// coupons saved, the claim logged, the upload asked. Refused for a coupon not usable.
ActionResult useCoupon(CouponManager& coupons, CouponInfo& coupon, const std::string& code, const std::string& title);

// Spends time tickets under the tag (no more than held) and saves the items; spent gets the
// count. Refused with none to spend.
ActionResult spendTimeTickets(int count, const std::string& tag, int& spent);

// The nickname chosen: the profile keeps it and is saved, and the device remembers it.
ActionResult completeNickname();
