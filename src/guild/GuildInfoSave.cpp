// GuildInfo: the save document "guild". One writer and one reader, in the same key order.
#include <algorithm>

#include "guild/GuildInfo.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDungeonManager.h"
#include "online/NetDataManager.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

namespace {

// FT2ULL packs the time into one unsigned 64-bit number; load() turns it back with ULL2FT.
Json::Value timeJson(_FILETIME t) { return Json::UInt64(app::FT2ULL(t)); }

// A lone time still goes into an array, because readOneTime() looks for it at index 0.
Json::Value oneTime(_FILETIME t) {
    Json::Value a(Json::arrayValue);
    a.append(timeJson(t));
    return a;
}

// The flags carry no goods id: each belongs to the goods at the same index, so the list must have
// the same order in load() as it had in save().
Json::Value boughtFlags(const std::vector<std::shared_ptr<GuildShopGoods>>& goods) {
    Json::Value a(Json::arrayValue);
    for (const auto& g : goods) a.append(static_cast<int>(g->bought));
    return a;
}

// A time of a one-element array; the fallback for anything else.
_FILETIME readOneTime(const Json::Value& v, _FILETIME fallback) {
    const Json::Value& t = jsonread::element(v, 0);
    return t.isNull() ? fallback : app::ULL2FT(jsonread::toUInt64(t, 0));
}

// Walks the goods, not the stored flags: goods past the end of a shorter array keep their present
// flag, and surplus flags are ignored. A non-zero number becomes 1, the value isCanBuyNotExist()
// compares with.
void readBoughtFlags(const Json::Value& v, const std::vector<std::shared_ptr<GuildShopGoods>>& goods) {
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const Json::Value& f = jsonread::element(v, static_cast<int>(i));
        if (!f.isNull()) goods[i]->bought = static_cast<unsigned char>(jsonread::toInt(f, 0) != 0);
    }
}

}  // namespace

void GuildInfo::save() {
    // Without a guild nothing is handed over, so a leave has to save before it clears guildId.
    if (guildId == 0) return;
    // Starts empty on every save, so an owed reward that has been granted is simply not in the new
    // document.
    Json::Value doc(Json::objectValue);
    Json::Value guild(Json::arrayValue);
    guild.append(flag);
    guild.append(emblem);
    guild.append(guildName);
    doc["GUILD"] = guild;
    Json::Value stats(Json::arrayValue);
    for (int i = 0; i < STATS; ++i) stats.append(getInt(i));
    doc["STAT"] = stats;
    Json::Value times(Json::arrayValue);
    for (const _FILETIME& t : timers) times.append(timeJson(t));
    doc["TIMER"] = times;
    // Without a boss record a zero time is stored, so the key is written either way.
    doc["BOSS_TICKET_TIMER"] = oneTime(bossTry ? bossTry->ticketTime : _FILETIME{});
    doc["SHOP_RESET_TIMER"] = oneTime(shopResetDay);
    doc["SHOP"] = boughtFlags(shopGoods);
    doc["BATTLE_SHOP"] = boughtFlags(warShopGoods);
    doc["BATTLESHOP_RESET_TIMER"] = oneTime(warShopResetTime);
    Json::Value missions(Json::arrayValue);
    // The count leads, then three numbers follow per mission: two missions give [2, id, rewarded,
    // progress, id, rewarded, progress], seven elements.
    missions.append(static_cast<int>(dailyMissions.size()));
    for (const auto& m : dailyMissions) {
        missions.append(m->missionId);
        missions.append(static_cast<int>(m->rewarded));
        missions.append(m->progress);
    }
    doc["GUILD_DAILY_MSN"] = missions;
    Json::Value all(Json::arrayValue);
    all.append(static_cast<int>(allMissionsRewarded));
    doc["ALL_MSN_REWARDED"] = all;
    if (enemyGuild) doc["WAR"] = enemyGuild->saveJson();
    // The guild boss fight's rewards owed since its result screen spent the ticket, as
    // [item, amount] pairs; absent once granted. Older readers skip the key.
    if (bossTry && bossTry->mustReward) {
        Json::Value owed(Json::arrayValue);
        for (const auto& r : bossTry->fightRewards) {
            // An empty slot is skipped before either number is appended, so items and amounts stay
            // in step.
            if (!r) continue;
            owed.append(Json::Int64(r->itemId.getInt64()));
            owed.append(Json::Int64(r->amount.getInt64()));
        }
        doc["BOSS_OWED_REWARD"] = owed;
    }
    // The same for a guild dungeon fight: [kind, item, amount, item, amount, ...].
    if (GuildDungeonManager* dungeons = UserDataManager::Instance()->getGuildDungeonManager()) {
        // Stops at the first dungeon with mustReward set, since pendingRewards is one list for the
        // whole manager and the key holds one kind. Kind 2 owing 10 of item 5 is stored as [2, 5,
        // 10].
        for (int kind = 0; kind < GuildDungeonManager::kDungeons; ++kind) {
            const GuildDungeonInfo* d = dungeons->getDungeon(kind);
            if (!d || !d->mustReward) continue;
            Json::Value owed(Json::arrayValue);
            owed.append(kind);
            for (const auto& r : dungeons->pendingRewards) {
                if (!r) continue;
                owed.append(Json::Int64(r->itemId.getInt64()));
                owed.append(Json::Int64(r->amount.getInt64()));
            }
            doc["DUNGEON_OWED_REWARD"] = owed;
            break;
        }
    }
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_guild, doc);
}

// Lays the stored values over the record as it stands; outside "GUILD", a missing key or element
// keeps what is in memory. The shop lists, missionPool, bossTry and enemyGuild must therefore be
// set up before the call. Returns false, with nothing changed, when there is no "GUILD" entry.
bool GuildInfo::load(Json::Value& document) {
    const Json::Value& guild = jsonread::member(document, "GUILD");
    if (guild.isNull()) return false;
    flag = static_cast<std::uint8_t>(jsonread::toInt(jsonread::element(guild, 0), 0));
    emblem = static_cast<std::uint8_t>(jsonread::toInt(jsonread::element(guild, 1), 0));
    guildName = jsonread::toText(jsonread::element(guild, 2), "");

    const Json::Value& stats = jsonread::member(document, "STAT");
    for (int i = 0; i < STATS; ++i) {
        const Json::Value& v = jsonread::element(stats, i);
        if (!v.isNull()) set(i, jsonread::toInt(v, 0));
    }
    const Json::Value& times = jsonread::member(document, "TIMER");
    for (int i = 0; i < kTimers; ++i) {
        const Json::Value& v = jsonread::element(times, i);
        if (!v.isNull()) timers[static_cast<std::size_t>(i)] = app::ULL2FT(jsonread::toUInt64(v, 0));
    }
    if (bossTry) bossTry->ticketTime = readOneTime(jsonread::member(document, "BOSS_TICKET_TIMER"), bossTry->ticketTime);
    shopResetDay = readOneTime(jsonread::member(document, "SHOP_RESET_TIMER"), shopResetDay);
    readBoughtFlags(jsonread::member(document, "SHOP"), shopGoods);
    readBoughtFlags(jsonread::member(document, "BATTLE_SHOP"), warShopGoods);
    warShopResetTime = readOneTime(jsonread::member(document, "BATTLESHOP_RESET_TIMER"), warShopResetTime);

    const Json::Value& missions = jsonread::member(document, "GUILD_DAILY_MSN");
    if (missions.isArray()) {
        dailyMissions.clear();
        // Triple i ends at index 3 + 3 * i, which must lie inside the array. With seven elements,
        // i = 1 needs index 6 and is read, while i = 2 needs index 9 and ends the loop even if the
        // count says 5.
        const int count = jsonread::toInt(jsonread::element(missions, 0), 0);
        // A count beyond the triples the array holds reads only those.
        for (int i = 0; i < count && 3 + 3 * i <= static_cast<int>(missions.size()) - 1; ++i) {
            const int id = jsonread::toInt(jsonread::element(missions, 1 + 3 * i), 0);
            // The stored id picks the pool's own mission, and the state is written into that
            // object. An id the pool does not have is dropped.
            for (const auto& m : missionPool) {
                if (m->missionId != id) continue;
                m->rewarded = static_cast<unsigned char>(jsonread::toInt(jsonread::element(missions, 2 + 3 * i), 0) != 0);
                // Progress is held between 0 and the goal: with a goal of 10, a stored 25 becomes
                // 10 and a stored -3 becomes 0.
                m->progress = std::min(m->goal, std::max(0, jsonread::toInt(jsonread::element(missions, 3 + 3 * i), 0)));
                dailyMissions.push_back(m);
                break;
            }
        }
    }
    const Json::Value& all = jsonread::element(jsonread::member(document, "ALL_MSN_REWARDED"), 0);
    if (!all.isNull()) allMissionsRewarded = static_cast<unsigned char>(jsonread::toInt(all, 0) != 0);

    // Has to follow the "STAT" loop, which may just have replaced EXP; an earlier call would work
    // from the old value.
    setExp(getInt(EXP));
    const Json::Value& war = jsonread::member(document, "WAR");
    if (war.isObject() && enemyGuild) enemyGuild->loadJson(war);
    // Rewards a fight earned before a restart are still owed: the boss screen grants them once.
    const Json::Value& owed = jsonread::member(document, "BOSS_OWED_REWARD");
    // An array without one complete pair neither clears the list nor raises mustReward.
    if (bossTry && owed.isArray() && owed.size() >= 2) {
        bossTry->fightRewards.clear();
        // A last item without its amount is left out: of five elements, the pairs at 0 and 2 are
        // read and index 4 is not.
        for (Json::ArrayIndex i = 0; i + 1 < owed.size(); i += 2) {
            auto r = std::make_unique<REWARD_INFO>();
            // The type is asked first because asInt64() fails on a value such as a string; such an
            // element reads as 0.
            r->itemId = owed[i].isInt64() ? owed[i].asInt64() : 0LL;
            r->amount = owed[i + 1].isInt64() ? owed[i + 1].asInt64() : 0LL;
            bossTry->fightRewards.push_back(std::move(r));
        }
        bossTry->mustReward = 1;
    }
    // A kind outside the seven dungeons owes nothing.
    const Json::Value& dungeonOwed = jsonread::member(document, "DUNGEON_OWED_REWARD");
    GuildDungeonManager* dungeons = UserDataManager::Instance()->getGuildDungeonManager();
    const Json::Value& owedKind = jsonread::element(dungeonOwed, 0);
    GuildDungeonInfo* owedDungeon =
        dungeons && owedKind.isInt() ? dungeons->getDungeon(jsonread::toInt(owedKind, -1)) : nullptr;
    if (owedDungeon) {
        dungeons->pendingRewards.clear();
        // Index 0 holds the kind, so the pairs start at 1: [2, 5, 10] gives one pair, item 5 and
        // amount 10.
        for (Json::ArrayIndex i = 1; i + 1 < dungeonOwed.size(); i += 2) {
            auto r = std::make_unique<REWARD_INFO>();
            r->itemId = dungeonOwed[i].isInt64() ? dungeonOwed[i].asInt64() : 0LL;
            r->amount = dungeonOwed[i + 1].isInt64() ? dungeonOwed[i + 1].asInt64() : 0LL;
            dungeons->pendingRewards.push_back(std::move(r));
        }
        owedDungeon->mustReward = 1;
    }
    return true;
}
