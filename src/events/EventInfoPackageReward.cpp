// EventInfo: the three package daily reward sets: filling, the claim test, drawing and the
// claim.
#include "battle/GameManager.h"
#include "engine/RXUtil.h"
#include "events/EventInfo.h"
#include "graphics/RXGraphics.h"
#include "online/NetDataManager.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

// Where the sets are drawn: the main lobby's menu animation.
constexpr const char* kMenuAnimation = "velmarch_menu1";
constexpr int kRewardRow = 47;
constexpr int kRewardFrame = 6;
constexpr int kAmountObject = 1;
// How far the amount is lowered from the frame's place to stand under the smaller item plate.
constexpr float kAmountDrop = 14.0f;
constexpr int kClaimArea = 6;
// Title of the reward popup (UI text row).
constexpr int kRewardTitleRow = 395;
// A claim counts for today when it lies less than a second before today's midnight.
constexpr long long kEarlierDayTicks = -9999999;

bool validSet(int set) { return set >= 0 && set < EventInfo::kPackageSets; }

}  // namespace

const char* EventInfo::packageRewardTag(int set) {
    static const char* const kTags[kPackageSets] = {"EPDR", "EPDR1", "EPDR2"};
    return validSet(set) ? kTags[set] : "";
}

void EventInfo::fillPackageDailyReward(int set, int rewardGroup) {
    if (!validSet(set)) return;
    PackageDailyReward& reward = packageDailyRewards[set];
    reward.lastClaimTime = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    reward.rewardCount = 0;
    const RXExcel& table = GameManager::Instance()->getTable("rewardtable");
    const int row = table.findRow(0, rewardGroup);
    if (row < 0) return;
    for (int pair = 0; pair < kSetRewards; ++pair) {
        const int item = table.getInt(row, 1 + pair * 2);
        const int amount = table.getInt(row, 2 + pair * 2);
        if (item <= 0 || amount <= 0) continue;
        reward.rewards[reward.rewardCount].itemId = item;
        reward.rewards[reward.rewardCount].amount = amount;
        ++reward.rewardCount;
    }
}

bool EventInfo::isCanPackageDailyRewardOf(int set) {
    if (!validSet(set)) return false;
    const _FILETIME today = UserDataManager::Instance()->getDefaultDayTime();
    return app::LocalFileTimeSubtract(packageDailyRewards[set].lastClaimTime, today) < kEarlierDayTicks;
}

void EventInfo::drawPackageDailyRewardOf(int set, const platform::Vec2& position, float scale,
                                         unsigned char inputEnabled) {
    if (!validSet(set)) return;
    PackageDailyReward& reward = packageDailyRewards[set];
    if (reward.rewardCount == 0 || !reward.claimable) return;
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* menu = g->findAnimation(kMenuAnimation);
    if (!menu) return;
    for (int i = 0; i < reward.rewardCount; ++i) {
        // The icon on its plate, then its amount under it: the frame's amount place sits at the
        // foot of its own larger plate, so it is lowered to clear the icon's.
        RXShell::get().drawItemIcon(position.x, position.y, reward.rewards[i].itemId.getInt(), scale, true);
        const float size = g->aniSizeOn ? g->aniSize : 1.0f;
        g->drawAniOneObjStr(menu, platform::Vec2(position.x, position.y + kAmountDrop * size), kRewardRow,
                            kRewardFrame, kAmountObject, "x" + RXUtil::addComma(reward.rewards[i].amount.get()),
                            nullptr);
        AREARECT* area = g->getHitRectByIdx(menu, kRewardRow, kRewardFrame, kClaimArea, 0);
        if (!area) continue;
        g->drawEmptyButton(
            position.x + area->x, position.y + area->y, area->width, area->height,
            [this, set](int) { claimPackageDailyReward(set); }, inputEnabled != 0, nullptr, 0, 0);
    }
}

void EventInfo::claimPackageDailyReward(int set) {
    if (!validSet(set)) return;
    PackageDailyReward& reward = packageDailyRewards[set];
    reward.lastClaimTime = app::FTGetNow();
    RXShell::get().resetRewards();
    for (int i = 0; i < reward.rewardCount; ++i) {
        if (reward.rewards[i].itemId != 0) RX::addBuyReward(reward.rewards[i], packageRewardTag(set));
    }
    RX::setBuyRewardCanvas(RXGraphics::Instance()->getStrData(kRewardTitleRow));
    UserDataManager* state = UserDataManager::Instance();
    state->getItemInfo()->save();
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    state->checkUpgrade();
}
