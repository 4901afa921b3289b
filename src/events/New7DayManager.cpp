// New7DayManager: the new seven-day event's days, their claim and the showcase reward.
#include "events/New7DayManager.h"

#include <memory>
#include <vector>

#include "engine/RXExcel.h"
#include "engine/RXStringTable.h"
#include "events/Day7AttendanceManager.h"
#include "events/RewardText.h"
#include "growth/GodWeaponManager.h"
#include "growth/VehicleInfo.h"
#include "growth/VehicleManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"
#include "player/WingInfo.h"

namespace {
constexpr int kTitleText = 395;
// Rows and columns count from 0, so the showcase id stands in the seventh row, third column.
constexpr int kFinalRow = 6, kFinalColumn = 2, kNew7DayManagerGroupColumn = 1;
// Data id ranges of the showcase kinds.
constexpr int kUnitFirst = 1000, kUnitLast = 1999;
// The ranges include both ends and do not overlap, so an id belongs to one kind at most; an id
// such as 5000 belongs to none.
constexpr int kVehicleFirst = 7600, kVehicleLast = 7999;
constexpr int kWingFirst = 8000, kWingLast = 8999;
constexpr int kGodWeaponFirst = 9000, kGodWeaponLast = 9999;

// Gates resetting, claiming and the all-done test. Loading the table does not depend on it.
bool switchedOn() { return UserDataManager::Instance()->new7DaysOn != 0; }
}  // namespace

void New7DayManager::init() {
    RXExcel table;
    table.load("new7dayevent", 0);
    for (int i = 0; i < kDays; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // Each day is emptied before the row check, so a second init with a shorter table keeps
        // nothing from the first.
        rewards[k] = REWARD_INFO();
        rewardTexts[k].clear();
        allRewards[k].fill(REWARD_INFO());
        rewardCounts[k] = 0;
        dayNumbers[k] = i + 1;
        // A short table leaves its last days without rewards: their claims pay nothing.
        if (i >= table.rowCount) continue;
        // Replaces the default of i + 1 set above, which stays in force for days the table does
        // not have.
        dayNumbers[k] = table.getInt(i, 0);
        for (const auto& r : UserDataManagerBase::getGroupRewards(table.getInt(i, kNew7DayManagerGroupColumn))) {
            // Null entries are skipped without using up a slot, and rewards beyond kMaxRewards are
            // dropped.
            if (!r || rewardCounts[k] >= kMaxRewards) continue;
            allRewards[k][static_cast<std::size_t>(rewardCounts[k]++)] = *r;
        }
        if (rewardCounts[k] > 0) {
            // The group's first reward is the one the day's claim pays and the one its text
            // describes.
            rewards[k] = allRewards[k][0];
            rewardTexts[k] = RX::rewardText(rewards[k]);
        }
    }
    // Needs at least seven rows. The fallback of 0 lies outside every showcase range, so no
    // animation is looked up for it.
    finalRewardId = table.rowCount > kFinalRow ? table.getInt(kFinalRow, kFinalColumn) : 0;
    finalRewardReady = false;
    finalRewardAni.clear();
    finalRewardRow = 0;
    notice = 0;
    nextClaimTime = _FILETIME{};
    // Set here as well as in reset, which returns early while the event is switched off.
    currentIndex = 0;
    claimed.fill(false);
    reset();
}

void New7DayManager::reset() {
    if (!switchedOn()) return;
    claimed.fill(false);
    currentIndex = 0;
    nextClaimTime = app::FTDefaultDayTime(app::FTGetNow());
}

void New7DayManager::release() {
    // Empties the table's data and leaves the claim progress (index, flags and next time)
    // untouched.
    for (std::size_t k = 0; k < kDays; ++k) {
        rewards[k] = REWARD_INFO();
        rewardTexts[k].clear();
        rewardCounts[k] = 0;
    }
}

void New7DayManager::checkUpgrade() { notice = isCanReward(currentIndex) ? 1 : 0; }

bool New7DayManager::isCanReward(int index) const {
    if (!switchedOn() || currentIndex >= kDays) return false;
    // Days are claimed strictly in order, so any index but the current one is refused. The range
    // check must come before claimed is indexed.
    if (index != currentIndex || index < 0 || index >= kDays) return false;
    if (claimed[static_cast<std::size_t>(index)]) return false;
    // Strictly greater: at exactly the claim time the day is still closed.
    return app::LocalFileTimeSubtract(app::FTGetNow(), nextClaimTime) > 0;
}

// The index moves from 6 to 7 with the seventh claim, and that makes this true.
bool New7DayManager::isAllDone() const { return switchedOn() && currentIndex > kDays - 1; }

void New7DayManager::nextSetAttendanceAndReward() {
    if (!isCanReward(currentIndex)) return;
    UserDataManager* user = UserDataManager::Instance();
    RXShell::get().resetRewards();
    // The reward, and the claimed flag below, belong to the day being paid, so both must use
    // currentIndex before it is advanced.
    RX::addBuyReward(rewards[static_cast<std::size_t>(currentIndex)], "EN7R");
    RX::setBuyRewardCanvas(RXStringTable::text(kTitleText));
    claimed[static_cast<std::size_t>(currentIndex)] = true;
    ++currentIndex;
    // Closes the next day until this time, using the same FTDefaultDayTime as reset. Flag, index
    // and time are all updated before the saves and the forced update, so whatever those read here
    // is the state after the claim.
    nextClaimTime = app::FTDefaultDayTime(app::FTAdd(app::FTGetNow(), 1, 0, 0, 0));
    user->getItemInfo()->save();
    if (Day7AttendanceManager* days = user->getDay7AttendanceManager()) days->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    user->checkUpgrade();
}

void New7DayManager::setFinalRewardAniInfo() {
    if (finalRewardReady) return;
    finalRewardRow = 0;
    PlayerBattleInfo* army = UserDataManager::Instance()->getPlayerBattleInfo();
    const int id = finalRewardId;
    // An id with no owner object, no range or no match leaves the name as init set it, empty. For
    // example, 8012 goes past the unit and vehicle ranges and is looked up as a wing.
    if (army && id >= kUnitFirst && id <= kUnitLast) {
        if (PlayerInfo* unit = army->findUnit(id, 0)) finalRewardAni = unit->aniName;
    } else if (army && id >= kVehicleFirst && id <= kVehicleLast) {
        if (VehicleManager* vehicles = army->getVehicleManager())
            if (VehicleInfo* v = vehicles->find(id)) finalRewardAni = v->aniName;
    } else if (army && id >= kWingFirst && id <= kWingLast) {
        if (WingInfo* w = army->findWingInfo(id)) {
            finalRewardAni = w->aniName;
            // Wings are the one kind that brings its own row; the others keep row 0.
            finalRewardRow = w->aniRow;
        }
    } else if (army && id >= kGodWeaponFirst && id <= kGodWeaponLast) {
        if (GodWeaponManager* weapons = army->getGodWeaponManager())
            if (PlayerInfo* g = weapons->find(id)) finalRewardAni = g->aniName;
    }
    // Set whether or not something was found, so the lookup runs once and is repeated only after
    // init clears the flag.
    finalRewardReady = true;
}
