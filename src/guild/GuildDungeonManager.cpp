/*
 * Holds the guild dungeons, works out what a fight's damage earns and keeps the ranking board.
 * init builds a fresh set from the tables and drops what was open or owed. Tickets are not stored
 * here: their count is an item in the player's ItemInfo, and of the methods that change it
 * doTicketDeduction also saves. A ranking reply replaces the whole board through
 * setGuildDungeonRankers.
 */
#include "guild/GuildDungeonManager.h"

#include <json/json.h>

#include "engine/RXExcel.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

namespace {

constexpr long long kGuildDungeonManagerTicksPerSecond = 10000000LL;
constexpr long long kRewardScale = 1000;

}  // namespace

void GuildDungeonManager::init() {
    resetDay = app::FTAdd(app::FTDefaultDayTime(app::FTGetNow()), -1, 0, 0, 0);
    RXExcel base("guilddungeonbasedata");
    battleTime = base.getInt(0, 0) / 1000;
    baseColumn1 = base.getInt(0, 1);
    dailyTickets = base.getInt(0, 2);
    killRankRewards.clear();
    RXExcel kills("guilddungeonkillrankreward");
    for (int row = 0; row < kills.rowCount; ++row) {
        auto reward = std::make_unique<GuildRankReward>();
        reward->firstRank = reward->lastRank = kills.getInt(row, 0);
        reward->setRewardGroup(kills.getInt(row, 1));
        killRankRewards.push_back(std::move(reward));
    }
    // The open dungeon and the owed rewards belong to the old set, so they go before it is
    // rebuilt.
    openDungeon = nullptr;
    pendingRewards.clear();
    dungeons.clear();
    for (int kind = 0; kind < kDungeons; ++kind) {
        auto dungeon = std::make_unique<GuildDungeonInfo>();
        dungeon->init(static_cast<TYPE_GUILD_DUNGEON>(kind));
        dungeon->battleTime = battleTime;
        dungeon->calBaseStat(dungeon->getDungeonLevel());
        dungeons.push_back(std::move(dungeon));
    }
    activeDungeon = 0;
    releaseGuildDungeonRankers();
}

RXInteger GuildDungeonManager::getBattleRewardAmount(GuildDungeonInfo* dungeon, const RXInteger& damage) const {
    if (!dungeon) return RXInteger(0);
    const long long levelsUp = dungeon->getDungeonLevel() - 1;
    // At level 3 with base 100, step 500, damage 5000 and divisor 100, the amount is 100 + 1 + 50
    // = 151. A cap of 120 with growth 100 becomes 120 + 24 = 144, so 144 is returned.
    RXInteger amount(static_cast<long long>(dungeon->rewardBase) + (dungeon->rewardStep * levelsUp) / kRewardScale);
    // A divisor of 0 or less in the table would divide by zero: the damage share is dropped.
    if (dungeon->damageDivisor > 0) amount += damage / RXInteger(dungeon->damageDivisor);
    // levelsUp is 64-bit and comes first, so the whole product is worked out in 64 bits. A
    // rewardCap of 0 leaves no reward.
    const RXInteger cap(static_cast<long long>(dungeon->rewardCap) +
                        (levelsUp * dungeon->rewardCap * dungeon->capGrowth) / kRewardScale);
    return amount < cap ? amount : cap;
}

int GuildDungeonManager::getTicketCount() const {
    return static_cast<int>(UserDataManager::Instance()->getItemInfo()->get(ItemInfo::GUILD_DUNGEON_TICKET).get());
}

void GuildDungeonManager::doTicketDeduction() {
    // Without a ticket nothing is taken or saved, so the count cannot fall below 0 here.
    if (getTicketCount() < 1) return;
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    items->add(ItemInfo::GUILD_DUNGEON_TICKET, -1LL);
    items->save();
}

void GuildDungeonManager::setTicketCount(int count) {
    UserDataManager::Instance()->getItemInfo()->set(ItemInfo::GUILD_DUNGEON_TICKET, count);
}

void GuildDungeonManager::resetTicket() {
    // This can only raise the count: with 3 a day, 1 becomes 3 and 5 stays 5. The items are not
    // saved here.
    if (getTicketCount() < dailyTickets) setTicketCount(dailyTickets);
}

// No open dungeon also counts as a dead boss.
bool GuildDungeonManager::isBossDead() const { return !openDungeon || openDungeon->bossHpLeft <= RXInteger(0); }

long long GuildDungeonManager::getRemainTimeToDisPlay() const {
    // The time is read once, so both ends use the same day even at midnight.
    const _FILETIME now = app::FTGetNow();
    return app::LocalFileTimeSubtract(app::FTAdd(app::FTDefaultDayTime(now), 1, 0, 0, 0), now) / kGuildDungeonManagerTicksPerSecond;
}

void GuildDungeonManager::releaseGuildDungeonRankers() {
    for (BattleRankingInfo* row : rankers) delete row;
    rankers.clear();
    // It may point at one of the rows just deleted.
    myRanker = nullptr;
}

void GuildDungeonManager::setGuildDungeonRankers(const Json::Value& list) {
    // The old board goes even when the reply is not an array.
    releaseGuildDungeonRankers();
    if (!list.isArray()) return;
    const unsigned long long me = UserDataManager::Instance()->accountId;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& e = list[i];
        auto* row = new BattleRankingInfo();
        // The rank is the place in the list, so the list must come best first.
        row->rank = static_cast<int>(i) + 1;
        row->nickname = jsonread::toText(jsonread::member(e, "nickname"), "");
        // Account ids pass 2^32 on the server: all 64 bits are kept.
        row->accountId = jsonread::toUInt64(jsonread::member(e, "account_id"), 0);
        row->setScore(jsonread::toDecimalText(jsonread::member(e, "dungeon_damage_amount"), "0"));
        // myRanker stays null when the player is not on the board.
        if (row->accountId == me) myRanker = row;
        rankers.push_back(row);
    }
}
