// New7DayManager: the new seven-day event's cells and their claim.
#include "events/New7DayManager.h"

#include <memory>
#include <vector>

#include "engine/RXExcel.h"
#include "engine/RXStringTable.h"
#include "events/Day7AttendanceManager.h"
#include "events/RewardPayout.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kTitleText = 395;
constexpr int kFinalRow = 6, kFinalColumn = 2, kGroupColumn = 1;
}  // namespace

void New7DayManager::init() {
    RXExcel table;
    table.load("new7dayevent", 0);
    for (int i = 0; i < kDays; ++i) {
        REWARD_INFO& r = rewards[static_cast<std::size_t>(i)];
        r = REWARD_INFO();
        if (i >= table.rowCount) continue;
        const std::vector<std::shared_ptr<REWARD_INFO>> group =
            UserDataManagerBase::getGroupRewards(table.getInt(i, kGroupColumn));
        if (!group.empty() && group.front()) r = *group.front();
    }
    finalRewardReady = false;
}

void New7DayManager::checkUpgrade() { notice = isCanReward(currentIndex) ? 1 : 0; }

bool New7DayManager::isCanReward(int index) const {
    if (!UserDataManager::Instance()->new7DaysOn) return false;
    int claimedDays = 0;
    for (bool c : claimed) claimedDays += c ? 1 : 0;
    if (claimedDays >= kDays || index != currentIndex || index < 0 || index >= kDays) return false;
    if (claimed[static_cast<std::size_t>(index)]) return false;
    return app::LocalFileTimeSubtract(app::FTGetNow(), nextClaimTime) >= 0;
}

void New7DayManager::nextSetAttendanceAndReward() {
    if (!isCanReward(currentIndex)) return;
    UserDataManager* user = UserDataManager::Instance();
    LobbyManager::Instance()->resetBuyReward();
    RX::addBuyReward(rewards[static_cast<std::size_t>(currentIndex)], "EN7R");
    RX::setBuyRewardCanvas(RXStringTable::text(kTitleText));
    claimed[static_cast<std::size_t>(currentIndex)] = true;
    if (currentIndex < kDays - 1) ++currentIndex;
    nextClaimTime = app::FTAddDay(app::FTDefaultDayTime(app::FTGetNow()), 1);
    user->getItemInfo()->save();
    if (Day7AttendanceManager* days = user->getDay7AttendanceManager()) days->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    user->checkUpgrade();
}

void New7DayManager::setFinalRewardAniInfo() {
    if (finalRewardReady) return;
    RXExcel table;
    table.load("new7dayevent", 0);
    finalRewardId = table.rowCount > kFinalRow ? table.getInt(kFinalRow, kFinalColumn) : 0;
    finalRewardReady = true;
}
