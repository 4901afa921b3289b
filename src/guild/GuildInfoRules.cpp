// GuildInfo: the boss tickets, the daily missions, the shop resets and the notice flags.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <numeric>
#include <random>

#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr long long kGuildInfoRulesTicksPerSecond = 10000000LL;
constexpr long long kGuildInfoRulesNearlyASecond = 9999999;
constexpr int kGuildInfoRulesNextFriday = 5;

ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }

// A function-local static, created empty on first use. An empty source makes drawSeed() fall back
// to urandomSeed().
GuildInfo::SeedSource& seedSource() {
    static GuildInfo::SeedSource source;
    return source;
}

unsigned int urandomSeed() {
    unsigned int seed = 0;
    std::ifstream in("/dev/urandom", std::ios::binary);
    if (in.read(reinterpret_cast<char*>(&seed), sizeof seed)) return seed;
    // No random device: the steady clock still varies from draw to draw.
    return static_cast<unsigned int>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

// [SECTION] boss tickets

bool GuildInfo::isCanBattle() const { return items()->get(ItemInfo::GUILD_BOSS_TICKET) >= RXInteger(1); }

// Without a boss try the limit is 0, so a count of 0 or more reads as full.
bool GuildInfo::isTicketFull() const {
    return items()->get(ItemInfo::GUILD_BOSS_TICKET) >= RXInteger(bossTry ? bossTry->maxTickets : 0);
}

long long GuildInfo::getTicketGenRemainTime() {
    if (!bossTry) return 0;
    const _FILETIME now = app::FTGetNow();
    if (isTicketFull()) {
        // While the stock is full the period keeps restarting, so no refill time builds up in
        // advance.
        bossTry->ticketTime = now;
        return 0;
    }
    // Whole seconds since the stamp. With a period of 3600, 7300 s make 2 periods: 2 tickets held
    // become 4, and a limit of 3 would cut that to 3.
    const long long elapsed = app::LocalFileTimeSubtract(now, bossTry->ticketTime) / kGuildInfoRulesTicksPerSecond;
    if (elapsed < bossTry->ticketPeriod) return bossTry->ticketPeriod - elapsed;
    // A period of 0 in the table would divide by zero: one ticket then.
    const long long periods = bossTry->ticketPeriod > 0 ? elapsed / bossTry->ticketPeriod : 1;
    const RXInteger held = items()->get(ItemInfo::GUILD_BOSS_TICKET);
    RXInteger next = held + RXInteger(periods);
    if (next > RXInteger(bossTry->maxTickets)) next = RXInteger(bossTry->maxTickets);
    items()->set(ItemInfo::GUILD_BOSS_TICKET, next);
    bossTry->ticketTime = now;
    // The ticket count lives with the items and the stamp in this record, so both are saved.
    items()->save();
    save();
    return 0;
}

bool GuildInfo::doUseTicket() {
    if (!isCanBattle()) return false;
    // Has to be tested before the ticket is taken, since afterwards the stock is below the limit.
    // With an old stamp left in place, the next refill check could give the ticket straight back.
    if (isTicketFull() && bossTry) bossTry->ticketTime = app::FTGetNow();
    items()->add(ItemInfo::GUILD_BOSS_TICKET, -1LL);
    items()->save();
    save();
    return true;
}

// [SECTION] missions

void GuildInfo::setSeedSource(SeedSource source) { seedSource() = std::move(source); }

unsigned int GuildInfo::drawSeed() { return seedSource() ? seedSource()() : urandomSeed(); }

void GuildInfo::selectRandomMissions() {
    const int n = static_cast<int>(missionPool.size());
    // Too few missions for a set: dailyMissions is left as it is.
    if (n < kDailyMissions) return;
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 engine(drawSeed());
    // Front to back: position i swaps with one drawn uniformly from i to n - 1.
    for (int i = 0; i + 1 < n; ++i) {
        // With 8 missions, i runs from 0 to 6; the last position has nothing left to swap with.
        // Starting the range at i, not 0, keeps each order equally likely. Swapping indexes leaves
        // the pool itself in table order.
        std::uniform_int_distribution<int> pick(i, n - 1);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(pick(engine))]);
    }
    // The set points at the pool's own objects, so progress reported to the pool shows in it
    // directly and no mission object is drawn twice.
    dailyMissions.clear();
    for (int i = 0; i < kDailyMissions; ++i)
        dailyMissions.push_back(missionPool[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
}

// Changes memory only; the caller has to save the record.
void GuildInfo::resetMission() {
    for (const auto& m : missionPool) {
        m->progress = 0;
        m->rewarded = 0;
    }
    allMissionsRewarded = 0;
    selectRandomMissions();
}

void GuildInfo::guildMissionValueIncrease(int kind, int amount) {
    if (guildId == 0) return;
    bool matched = false;
    for (const auto& mission : missionPool) {
        if (mission->rewarded == 1 || mission->missionKind != kind) continue;
        // Added in 64 bits so a large amount cannot overflow before the cap: progress 8 plus 5
        // with a goal of 10 gives 13, stored as 10. Missions outside today's set gain progress as
        // well.
        const long long next = static_cast<long long>(mission->progress) + amount;
        mission->progress = static_cast<int>(std::min<long long>(next, mission->goal));
        matched = true;
    }
    if (matched) save();
}

// [SECTION] shop resets

long long GuildInfo::getShopResetRemainTime() {
    const _FILETIME start = UserDataManager::Instance()->getDefaultDayTime();
    // 0 while the stamp is today's day start, and a whole day below zero once the game clock has
    // passed midnight.
    const long long d = app::LocalFileTimeSubtract(shopResetDay, start);
    if (d >= -kGuildInfoRulesNearlyASecond) return d / kGuildInfoRulesTicksPerSecond;
    // Moved before the saves, so the stored record already carries the new day and a reload does
    // not reset again.
    shopResetDay = start;
    for (const auto& g : shopGoods) g->bought = 0;
    for (const auto& g : warShopGoods) g->bought = 0;
    // Set, not topped up: tickets held beyond the day's count go.
    GuildDungeonManager* dungeons = UserDataManager::Instance()->getGuildDungeonManager();
    if (dungeons) items()->set(ItemInfo::GUILD_DUNGEON_TICKET, dungeons->dailyTickets);
    save();
    items()->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return 0;
}

long long GuildInfo::getShopResetRemainTimeToDisPlay() const {
    const _FILETIME now = app::FTGetNow();
    // Today's day start plus one day, less now: at 22:00 this gives 7200.
    return app::LocalFileTimeSubtract(app::FTAdd(app::FTDefaultDayTime(now), 1, 0, 0, 0), now) / kGuildInfoRulesTicksPerSecond;
}

long long GuildInfo::getBattleShopRemainTime() {
    const long long d = app::LocalFileTimeSubtract(warShopResetTime, app::FTGetNow());
    // With 90 s to go, d is 900,000,000 ticks and the result 90. Up to a second past the time, the
    // division gives 0 without a reset.
    if (d >= -kGuildInfoRulesNearlyASecond) return d / kGuildInfoRulesTicksPerSecond;
    warShopResetTime = app::GetFileTimeNextWeekDay(kGuildInfoRulesNextFriday);
    for (const auto& g : warShopGoods) g->bought = 0;
    save();
    items()->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return 0;
}

// [SECTION] notices

void GuildInfo::checkUpgrade() {
    guildNotice = bossTicketNotice = donationNotice = shopNotice = warShopNotice = missionNotice = 0;
    // Called for its side effect: it clears yesterday's donation count, which the next line reads.
    getRemainTime(kTimerDonation);

    // The count of donations made today is also the index of the next option. Once it reaches the
    // number of options, none is left and the notice stays off.
    const int n = getInt(DONATIONS);
    if (n >= 0 && n < static_cast<int>(donations.size())) {
        const REWARD_INFO& cost = donations[static_cast<std::size_t>(n)]->cost;
        // The first donation of the day raises the notice whatever the player holds; later ones
        // need the cost in hand.
        if (n == 0 || items()->getAmount(cost.itemId.getInt()) >= cost.amount.get()) donationNotice = 1;
    }
    bossTicketNotice = isCanBattle() ? 1 : 0;

    auto buyable = [](const std::shared_ptr<GuildShopGoods>& g) {
        return g->isOpenGoods() && g->isCanBuyGoods() && g->isCanBuyNotExist();
    };
    shopNotice = std::any_of(shopGoods.begin(), shopGoods.end(), buyable) ? 1 : 0;
    warShopNotice = std::any_of(warShopGoods.begin(), warShopGoods.end(), buyable) ? 1 : 0;

    std::size_t rewarded = 0;
    for (const auto& m : dailyMissions) {
        if (m->rewarded == 1) {
            ++rewarded;
        } else if (m->progress >= m->goal) {
            missionNotice = 1;
            break;
        }
    }
    // Every mission claimed (an empty set too): the all-missions reward waits.
    if (rewarded == dailyMissions.size()) missionNotice = 1;

    // Runs first because warNotice is read just below.
    if (enemyGuild) enemyGuild->checkUpgrade();
    guildNotice =
        (bossTicketNotice || donationNotice || missionNotice || (enemyGuild && enemyGuild->warNotice)) ? 1 : 0;

    getTicketGenRemainTime();
    // The daily reset sets the dungeon tickets, so it has to run before the dungeon manager
    // derives its notice from their count.
    getShopResetRemainTime();
    getBattleShopRemainTime();
    GuildDungeonManager* dungeons = UserDataManager::Instance()->getGuildDungeonManager();
    if (dungeons) {
        dungeons->checkUpgrade();
        dungeonNotice = dungeons->notice;
        if (dungeonNotice) guildNotice = 1;
    }
}
