// The guild screens' player actions.
#include "guild/GuildActions.h"

#include <json/json.h>

#include <algorithm>

#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "online/ActionSteps.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;
using namespace actionsteps;

// The reward box's titles: "rewards" (the boss's and the office's), the dungeon's, "bought".
constexpr int kTextRewardTitle = 395, kTextDungeonRewardTitle = 1285, kTextBought = 847;
constexpr int kTextCannotPay = 836;

UserDataManager* user() { return UserDataManager::Instance(); }

// The price is logged as a positive amount, although buyGuildGoods takes it from the items as a
// negative one.
void logPurchase(int type, const GuildShopGoods& goods) {
    Json::Value log(Json::objectValue);
    log["PRICE_IDX"] = Json::Int64(goods.priceItem.get().getInt64());
    log["PRICE_AMOUNT"] = Json::Int64(goods.priceAmount.get().getInt64());
    log["REWARD_IDX"] = Json::Int64(goods.reward.itemId.get().getInt64());
    log["REWARD_AMOUNT"] = Json::Int64(goods.reward.amount.get().getInt64());
    LogManager::Instance()->add(type, log);
}

}  // namespace

// --- The office and the guild's own record

ActionResult keepGuildArrival(GuildInfo& guild) {
    guild.save();
    upload();
    return applied();
}

ActionResult finishGuildJoin() {
    sweepBadges();
    return applied();
}

// amount is the positive price; it is negated here, so 500 reaches addAmount as -500.
ActionResult payGuildCreation(int itemId, const RXInteger& amount) {
    ItemInfo* items = user()->getItemInfo();
    items->addAmount(itemId, RXInteger(0) - amount, "CRG");
    items->save();
    return applied();
}

ActionResult finishGuildLeave() {
    upload();
    return applied();
}

ActionResult donateToGuild(GuildInfo& guild, GuildDonation& option) {
    // The reward list is reset before the first addBuyReward and the canvas set after the last;
    // the other paying actions below keep this order.
    RXShell::get().resetRewards();
    for (const auto& r : option.rewards)
        if (r) RX::addBuyReward(*r, "GDNR");
    const int total = static_cast<int>(guild.donations.size());
    // The count stops at the number of donation options: with 3 options, 2 becomes 3 and 3 stays
    // 3.
    guild.set(GuildInfo::DONATIONS, std::min(guild.getInt(GuildInfo::DONATIONS) + 1, total));
    guild.guildMissionValueIncrease(0, 1);
    guild.timers[GuildInfo::kTimerDonation] = app::FTGetNow();
    guild.save();
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    const int costItem = static_cast<int>(option.cost.itemId.get().getInt64());
    ItemInfo* items = user()->getItemInfo();
    // A cost item of 0 marks a free donation and takes nothing. The items are saved only after
    // this, so the write comes after both the rewards and the cost.
    if (costItem != 0) items->addAmount(costItem, RXInteger(0) - option.cost.amount.get(), "GDNR");
    items->save();
    sweepBadges();
    upload();
    guild.checkUpgrade();
    return applied();
}

void refreshGuildBadges() {
    if (GuildInfo* guild = user()->getGuildInfo()) guild->checkUpgrade();
}

// --- The shops and the daily missions

ActionResult buyGuildGoods(GuildShopGoods& goods, int logType, const std::string& tag, bool refreshNotices) {
    // The price is tested first, so goods that are both too dear and not open answer NotEnough
    // with the popup text, not NotAllowed. Both refusals come before the first change to the goods
    // or the items.
    if (!goods.isCanBuyGoods()) return ActionResult::refused(Refusal::NotEnough, kTextCannotPay);
    if (!goods.isCanBuyNotExist() || !goods.isOpenGoods()) return ActionResult::refused(Refusal::NotAllowed);
    goods.bought = 1;
    ItemInfo* items = user()->getItemInfo();
    items->add(static_cast<ItemInfo::ETYPE>(goods.priceItem.get().getInt64()), RXInteger(0) - goods.priceAmount.get());
    // A logType of 0 buys without writing a log entry.
    if (logType != 0) logPurchase(logType, goods);
    RXShell::get().resetRewards();
    RX::addBuyReward(goods.reward, tag);
    RX::setBuyRewardCanvas(RXStringTable::text(kTextBought));
    if (refreshNotices) sweepBadges();
    items->save();
    user()->getGuildInfo()->save();
    upload();
    return applied();
}

ActionResult claimGuildMission(GuildInfo& guild, GuildDailyMission& mission) {
    // Reaching the goal exactly is enough: with a goal of 5, progress 4 is refused and 5 pays.
    if (mission.progress < mission.goal) return ActionResult::refused(Refusal::NotAllowed);
    RXShell::get().resetRewards();
    RX::addBuyReward(mission.reward, "GMR");
    // Set ahead of the badge sweep and guild.save(), so both run with the mission already marked.
    mission.rewarded = 1;
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    sweepBadges();
    guild.save();
    saveItems();
    return applied();
}

ActionResult claimAllGuildMissions(GuildInfo& guild) {
    RXShell::get().resetRewards();
    RX::addBuyReward(guild.allMissionReward, "GMAR");
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    // Runs after the reward has been added, so the reset cannot alter what this claim pays.
    guild.resetMission();
    sweepBadges();
    guild.save();
    saveItems();
    return applied();
}

// --- The boss, the dungeons, the war

ActionResult restartGuildBossTickets(GuildInfo& guild) {
    // Without a boss record, or while the tickets are not full, the ticket clock is left as it is.
    if (!guild.bossTry || !guild.isTicketFull()) return ActionResult::refused(Refusal::NotAllowed);
    guild.bossTry->ticketTime = app::FTGetNow();
    guild.save();
    upload();
    return applied();
}

ActionResult claimGuildBossReward(GuildInfo& guild) {
    GuildBossTryInfo* t = guild.bossTry.get();
    // mustReward is the gate against paying twice: it is cleared below before the guild is saved,
    // so a second call ends here with NoTarget.
    if (!t || !t->mustReward) return ActionResult::refused(Refusal::NoTarget);
    RXShell::get().resetRewards();
    for (const auto& r : t->fightRewards)
        if (r && r->amount > 0) RX::addBuyReward(*r, "GBR");
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    t->mustReward = 0;
    // The owed rewards leave the saved guild record too (kept there across a restart).
    guild.save();
    saveItems();
    sweepBadges();
    upload();
    return applied();
}

ActionResult keepGuildDungeonRewardsOwed(GuildDungeonManager& dungeons) {
    GuildDungeonInfo* open = dungeons.openDungeon;
    if (!open) return ActionResult::refused(Refusal::NoTarget);
    // The old list is emptied first so that repeated calls do not pile up rewards. Each entry is
    // then a copy of its own, so later changes to open->rewards do not reach what
    // claimGuildDungeonReward pays. With no open dungeon the earlier list stays untouched.
    dungeons.pendingRewards.clear();
    for (const auto& r : open->rewards)
        if (r) dungeons.pendingRewards.push_back(std::make_unique<REWARD_INFO>(*r));
    // The flag claimGuildDungeonReward tests before it pays.
    open->mustReward = 1;
    if (GuildInfo* guild = user()->getGuildInfo()) guild->save();
    return applied();
}

ActionResult endGuildDungeonFight(GuildDungeonManager& dungeons) {
    GuildDungeonInfo* open = dungeons.openDungeon;
    if (!open) return ActionResult::refused(Refusal::NoTarget);
    // One amount, worked out from the damage dealt, replaces the amount of each reward: a result
    // of 120 with two rewards gives 120 of both. This has to precede keepGuildDungeonRewardsOwed,
    // which copies the amounts as they stand.
    const RXInteger amount = dungeons.getBattleRewardAmount(open, open->damageDealt);
    for (auto& r : open->rewards)
        if (r) r->amount = amount;
    ActionResult kept = keepGuildDungeonRewardsOwed(dungeons);
    dungeons.doTicketDeduction();
    return kept;
}

ActionResult claimGuildDungeonReward(GuildDungeonManager& dungeons, GuildDungeonInfo& owed) {
    if (!owed.mustReward) return ActionResult::refused(Refusal::NoTarget);
    RXShell::get().resetRewards();
    // Pays from the kept copies, not from the dungeon's own rewards. Null entries and amounts of 0
    // are passed over, yet the list and the flag are cleared all the same, which settles the debt
    // even when nothing was added.
    for (const auto& r : dungeons.pendingRewards)
        if (r && r->amount > 0) RX::addBuyReward(*r, "GDR");
    RX::setBuyRewardCanvas(RXStringTable::text(kTextDungeonRewardTitle));
    dungeons.pendingRewards.clear();
    owed.mustReward = 0;
    // The owed rewards leave the saved guild record too.
    if (GuildInfo* guild = user()->getGuildInfo()) guild->save();
    saveItems();
    sweepBadges();
    upload();
    return applied();
}

ActionResult spendGuildWarTry(GuildInfo& guild, const std::shared_ptr<ArenaPlayerInfo>& opponent) {
    GuildBattleEnemyGuildInfo* war = guild.enemyGuild.get();
    if (!war) return ActionResult::refused(Refusal::NoTarget);
    // Tested before the opponent is selected, so a call without tries left keeps the earlier
    // selection.
    if (war->tryCount.getInt() <= 0) return ActionResult::refused(Refusal::NotEnough);
    // A null opponent means fighting the one selected before; if there is none either, the call is
    // refused and costs no try.
    if (opponent) war->selectOpponent(opponent);
    if (!war->selectedOpponent) return ActionResult::refused(Refusal::NoTarget);
    // The count is at least 1 here, so it goes from 3 to 2 or from 1 to 0 but not below.
    war->tryCount = war->tryCount.getInt() - 1;
    guild.save();
    upload();
    return applied();
}
