#include "events/New7DayManager.h"

#include "player/UserDataManager.h"

bool New7DayManager::isCanReward(int index) const {
    if (!UserDataManager::Instance()->new7DaysOn) return false;
    int claimedDays = 0;
    for (bool c : claimed) claimedDays += c ? 1 : 0;
    if (claimedDays >= kDays || index != currentIndex || index < 0 || index >= kDays) return false;
    if (claimed[static_cast<std::size_t>(index)]) return false;
    return app::LocalFileTimeSubtract(app::FTGetNow(), nextClaimTime) >= 0;
}

void New7DayManager::setFinalRewardAniInfo() { finalRewardReady = true; }
