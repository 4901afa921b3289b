// ArenaShopGoods and ArenaManager's shop share: the purchase and the daily and weekly resets.
#include "engine/RXStringTable.h"
#include "graphics/RXGraphics.h"
#include "modes/ArenaManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kShopLogType = 10;
constexpr int kRewardTitleString = 847;
constexpr long long kArenaShopGoodsTicksPerSecond = 10000000LL;

// Whole seconds from now to t on the game clock, negative once t has passed. The division drops
// fractions, so half a second left already reads as 0.
long long arenaShopGoodsSecondsUntil(_FILETIME t) { return app::LocalFileTimeSubtract(t, app::FTGetNow()) / kArenaShopGoodsTicksPerSecond; }

}  // namespace

bool ArenaShopGoods::isCanBuyGoods() const {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    return items->get(static_cast<ItemInfo::ETYPE>(priceItem.getInt())) >= priceAmount.get();
}

// The price check and the bought flag are tested together before anything changes, so a refused
// purchase leaves items, log and saves untouched.
void ArenaShopGoods::doBuyGoods() {
    if (!isCanBuyGoods() || bought) return;
    // Raised before the payment, so a second call returns at the test above, and the arena save
    // further down stores it under "SHOP".
    bought = true;
    UserDataManager* state = UserDataManager::Instance();
    ItemInfo* items = state->getItemInfo();
    // Paying is adding a negative amount: a price of 30 adds -30. The check at the top keeps the
    // balance from falling below zero.
    items->add(static_cast<ItemInfo::ETYPE>(priceItem.getInt()), RXInteger(0) - priceAmount.get());

    Json::Value log(Json::objectValue);
    log["type"] = resetKind;
    // Item ids serve as text keys with the amounts as values, first for what was paid and then for
    // what was bought.
    log[priceItem.get().str()] = static_cast<int>(priceAmount.get().get());
    log[goods.itemId.get().str()] = static_cast<int>(goods.amount.get().get());
    LogManager::Instance()->add(kShopLogType, log);

    RXShell::get().resetRewards();
    RX::addBuyReward(goods, "ABuyG");
    RX::setBuyRewardCanvas(RXStringTable::text(kRewardTitleString));

    // The saves follow both the payment and the grant, so what is stored holds the two together.
    // The forced update comes last, after the local saves.
    items->save();
    PlayerBattleInfo* profile = state->getPlayerBattleInfo();
    if (SkillBattleInfo* skills = profile ? profile->getSkillBattleInfo() : nullptr) skills->saveSkillInfo();
    if (profile) profile->saveUnitData();
    state->getArenaManager()->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

long long ArenaManager::getRemainShopResetTime(int kind) {
    // A reference, so the assignments below move the member itself and the save that follows
    // writes the new deadline.
    _FILETIME& deadline = kind == ArenaShopGoods::kDaily ? dailyShopResetTime : weeklyShopResetTime;
    const long long remaining = arenaShopGoodsSecondsUntil(deadline);
    // The deadline counts as reached as soon as less than one full second is left.
    if (remaining >= 1) return remaining;
    if (kind == ArenaShopGoods::kDaily) {
        // The next midnight is counted from now, not from the old deadline. A check at 15:00 sets
        // 00:00 of the following day, and several missed days lead to a single reset.
        deadline = app::FTAddDay(app::FTDefaultDayTime(app::FTGetNow()), 1);
    } else {
        // The season end as it stands: a stale one makes every later check reset again
        // until the arena screen renews it; nothing can be bought in between.
        deadline = seasonEndTime;
    }
    shopGoodsBuyReset(kind);
    save();
    // Still the old remainder, 0 or less, which tells the caller that a reset has just taken
    // place; the next call measures against the new deadline.
    return remaining;
}

// Clears the flags of one kind only. It neither moves the deadline nor saves;
// getRemainShopResetTime does both around it.
void ArenaManager::shopGoodsBuyReset(int kind) {
    for (auto& g : shopGoods)
        if (g->resetKind == kind) g->bought = false;
}
