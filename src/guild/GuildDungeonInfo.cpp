/*
 * Fills one guild dungeon from its table row and derives the boss's HP from its level, a stored
 * result that calBaseStat must renew after a level change.
 */
#include "guild/GuildDungeonInfo.h"

#include "engine/RXExcel.h"
#include "engine/RXStringTable.h"

namespace {

constexpr int kNoRank = 9999999;
constexpr int kGrowthScale = 10000;

}  // namespace

GuildDungeonInfo::GuildDungeonInfo() {
    setStat(STATS);
    set(LEVEL, 1);
}

void GuildDungeonInfo::init(TYPE_GUILD_DUNGEON kind) {
    const _FILETIME dayBack = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    // A day back, so updateRanking reports at least a full day until the mark is renewed.
    createdMark = rankingMark = dayBack;
    set(LEVEL, 1);
    set(KIND, static_cast<int>(kind));
    myRanking.setScore("0");
    myRanking.rank = kNoRank;
    RXExcel table("guilddungeontable");
    const int row = static_cast<int>(kind);
    bossId = table.getInt(row, 1);
    mapTheme = table.getInt(row, 2);
    name = RXStringTable::text(table.getInt(row, 3));
    timeLeft = 0.0f;
    rewardItem = table.getInt(row, 4);
    rewardBase = table.getInt(row, 5);
    rewardStep = table.getInt(row, 6);
    damageDivisor = table.getInt(row, 7);
    rewardCap = table.getInt(row, 8);
    capGrowth = table.getInt(row, 9);
    cardFrame = table.getInt(row, 10);
    baseHp = RXInteger(table.getString(row, 0));
    hpGrowth = RXInteger(table.getInt(row, 11));
    fightValue = damageDealt = bossHpLeft = RXInteger(0);
    // Comes last, as it needs rewardItem, baseHp and hpGrowth from the row.
    calBaseStat(getInt(LEVEL));
}

void GuildDungeonInfo::calBaseStat(int) {
    // Any amount earned so far is lost with the old entry.
    rewards.clear();
    auto r = std::make_unique<REWARD_INFO>();
    r->itemId = rewardItem;
    r->amount = 0;
    rewards.push_back(std::move(r));
    bossMaxHp = getBossMaxHp();
}

RXInteger GuildDungeonInfo::getBossMaxHp() {
    const RXInteger levelsUp(getInt(LEVEL) - 1);
    // The step is cut to a whole number before the levels multiply it: baseHp 1000 with growth 500
    // gives 50 a level, so level 3 has 1100.
    return baseHp + (baseHp * hpGrowth / RXInteger(kGrowthScale)) * levelsUp;
}

long long GuildDungeonInfo::updateRanking() const { return app::LocalFileTimeSubtract(app::FTGetNow(), rankingMark); }
