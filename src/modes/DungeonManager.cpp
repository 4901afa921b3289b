/*
 * Keeps the dungeon records, the damage milestones and the six-hour reset in step with the save
 * document. init builds the records from the tables, and load then lays saved values over whatever
 * records exist, so load has to come after init. The reset check in getRemainTime is more than a
 * query: when a window has turned it refills tickets, moves the trial rotation and saves.
 * checkUpgrade runs that check first and then derives the notice flag from the ticket counts. An
 * owed boss report travels in the same document and is cleared only by its own fight id.
 */
#include "modes/DungeonManager.h"

#include <cstdio>
#include <fstream>
#include <random>

#include "battle/GameManager.h"
#include "engine/RXUtil.h"
#include "modes/InfinityTowerManager.h"
#include "online/NetDataManager.h"
#include "platform/FileUtils.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

using namespace app;

namespace {

// Whole seconds, negative when later is in fact the earlier one. The times are unsigned, so the
// smaller is taken from the larger and the sign added afterwards; a plain subtraction would wrap
// to a huge number.
long long dungeonManagerSecondsBetween(_FILETIME later, _FILETIME earlier) {
    const unsigned long long a = FT2ULL(later), b = FT2ULL(earlier);
    return a >= b ? static_cast<long long>((a - b) / FT_SECOND) : -static_cast<long long>((b - a) / FT_SECOND);
}

}  // namespace

DungeonManager::DungeonManager() {
    // Bare records of the eight kinds, so the records exist before the first login's init
    // reads their tables.
    for (int kind = 0; kind < kDungeons; ++kind) {
        dungeons.push_back(std::make_unique<DungeonInfo>());
        dungeons.back()->set(DungeonInfo::TYPE, kind);
    }
}

void DungeonManager::init() {
    // A mark one day back is older than every window's end, so the first reset check refills the
    // tickets unless load replaces the mark first.
    resetMark = FTAddDay(FTDefaultDayTime(FTGetNow()), -1);

    dungeons.clear();
    for (int kind = 0; kind < kDungeons; ++kind) {
        auto dungeon = std::make_unique<DungeonInfo>();
        // The level's base values are read from the tables that init sets up, so calBaseStat has
        // to follow it.
        dungeon->init(static_cast<DungeonInfo::TYPE_DUNGEON>(kind));
        dungeon->calBaseStat(dungeon->getDungeonLevel());
        dungeons.push_back(std::move(dungeon));
    }

    owedWorldBossDamage.reset();

    fenrirRewards.clear();
    // The rank table belongs to the Fenrir record, so the milestones can be built only after the
    // loop above.
    const RXExcel& ranks = dungeons[DungeonInfo::FENRIR]->fenrirRankTable;
    const RXExcel& rewardTable = GameManager::Instance()->getTable("rewardtable");
    for (int i = 0; i < ranks.rowCount; ++i) {
        auto milestone = std::make_unique<FENRIR_REWARD_INFO>();
        // Column 0 of a rank row serves twice: as the damage threshold and as the key of its
        // reward row. A key without a reward row still adds a milestone, with count 0.
        milestone->threshold = RXUtil::StringToInt64(ranks.getString(i, 0));
        const int row = rewardTable.findRow(0, ranks.getInt(i, 0));
        for (int k = 0; k < 6 && row >= 0; ++k) {
            // Pair k sits in columns 1 + 2k and 2 + 2k: k = 0 reads 1 and 2, k = 5 reads 11 and
            // 12.
            const int id = rewardTable.getInt(row, 1 + 2 * k), amount = rewardTable.getInt(row, 2 + 2 * k);
            if (id <= 0 || amount <= 0) continue;
            // The slot keeps the pair's place; the count says how many pairs were valid.
            milestone->rewards[static_cast<std::size_t>(k)].itemId = id;
            // With only pairs 0 and 2 valid, count is 2 but the second reward is in slot 2, so a
            // reader has to look through all six slots instead of stopping at count.
            milestone->rewards[static_cast<std::size_t>(k)].amount = amount;
            ++milestone->count;
        }
        fenrirRewards.push_back(std::move(milestone));
    }
}

// Finds the end of the current window in seconds from the day's start and refills if the stored
// mark lies before it. Seven hours into the day, e is 25200 and d is 43200; a mark at 21600
// triggers the refill and moves to 43200, and 18000 is returned.
float DungeonManager::getRemainTime() {
    const _FILETIME now = FTGetNow();
    const _FILETIME today = FTDefaultDayTime(now);
    const long long e = dungeonManagerSecondsBetween(now, today);
    long long d = 0;
    for (long long mark = kResetSeconds; mark <= 4 * kResetSeconds; mark += kResetSeconds) {
        if (e < mark) {
            d = mark;
            break;
        }
    }
    // A mark equal to d means this window was already served. After several missed windows there
    // is still one refill and one rotation step, because the mark jumps straight to the current
    // window's end.
    if (dungeonManagerSecondsBetween(resetMark, today) < d) {
        resetMark = FTAddSec(today, static_cast<int>(d));
        // Starts at 1 because Fenrir, kind 0, earns its tickets by its own period. Dungeons that
        // are not open are refilled too.
        for (int i = 1; i < static_cast<int>(dungeons.size()); ++i) {
            DungeonInfo* dungeon = dungeons[static_cast<std::size_t>(i)].get();
            dungeon->resetTicket();
            if (i == DungeonInfo::TRIAL) {
                // The rotation runs 0, 1, 2 and back to 0.
                const int next = dungeon->get(DungeonInfo::TRIAL_ROTATION).getInt() + 1;
                dungeon->set(DungeonInfo::TRIAL_ROTATION, next > 2 ? 0 : next);
            }
        }
        // Ticket counts are saved with the items, the mark and rotation with the dungeon document.
        // Both must go out: without the new mark a restart would refill again, without the items
        // the refill would be lost.
        UserDataManager::Instance()->getItemInfo()->save();
        save();
        NetDataManager::Instance()->forcedUpdate({});
    }
    return d - e > 0 ? static_cast<float>(d - e) : 0.0f;
}

float DungeonManager::getRemainTime(DungeonInfo* dungeon) {
    if (dungeon && dungeon->get(DungeonInfo::TYPE) == DungeonInfo::FENRIR)
        return static_cast<float>(dungeon->getRemainTime());
    return getRemainTime();
}

void DungeonManager::checkUpgrade() {
    notice = 0;
    // Called for its refill, not its result; the counts below have to be read after it.
    getRemainTime();
    for (auto& dungeon : dungeons) {
        if (!dungeon->open) continue;
        dungeon->procTime();
        if (dungeon->getTicketCount() > 0) notice = 1;
    }
}

// --- the save document

Json::Value DungeonManager::toJson() const {
    Json::Value doc(Json::objectValue);
    doc["TIMER"] = Json::UInt64(FT2ULL(resetMark));
    Json::Value list(Json::objectValue);
    for (std::size_t i = 0; i < dungeons.size(); ++i) {
        const DungeonInfo& d = *dungeons[i];
        Json::Value entry(Json::arrayValue);
        // The position in this array is the format: load reads level, ticket time, ad tickets and
        // last ad time back by index.
        entry.append(const_cast<DungeonInfo&>(d).get(DungeonInfo::LEVEL).getInt());
        entry.append(Json::UInt64(FT2ULL(d.ticketTime)));
        entry.append(static_cast<int>(d.adTicketsLeft));
        entry.append(Json::UInt64(FT2ULL(d.lastAdTicketTime)));
        list[std::to_string(i)] = entry;
    }
    doc["DUNGEON"] = list;
    if (dungeons.size() > DungeonInfo::TRIAL) {
        DungeonInfo& trial = *dungeons[DungeonInfo::TRIAL];
        Json::Value t(Json::arrayValue);
        // Values 9 to 12, the rotation and then the three trial levels; load relies on the same
        // order.
        for (int v = DungeonInfo::TRIAL_ROTATION; v <= DungeonInfo::TRIAL_LEVEL_0 + 2; ++v)
            t.append(trial.get(v).getInt());
        doc["TRIAL"] = t;
    }
    if (owedWorldBossDamage) {
        Json::Value owed(Json::arrayValue);
        owed.append(owedWorldBossDamage->bossId);
        owed.append(owedWorldBossDamage->damage);
        owed.append(owedWorldBossDamage->fightId);
        doc["DAMAGE"] = owed;
    }
    if (UserDataManager::existing())
        if (InfinityTowerManager* tower = UserDataManager::Instance()->getInfinityTowerManager())
            tower->writeTo(doc);
    return doc;
}

void DungeonManager::save() const {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_dungeonInfo, toJson());
}

// Two 32-bit draws make 64 random bits, printed as 16 hex digits padded with zeros; the buffer's
// 17th character is the terminator. The account prefix keeps ids of different accounts apart.
std::string DungeonManager::newFightId() {
    std::random_device device;
    const unsigned long long value = (static_cast<unsigned long long>(device()) << 32) ^ device();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", value);
    const unsigned long long account = UserDataManager::existing() ? UserDataManager::Instance()->accountId : 0;
    return std::to_string(account) + "-" + hex;
}

void DungeonManager::oweWorldBossDamage(const std::string& damage) {
    // There is one slot, so a new report replaces one still owed.
    owedWorldBossDamage = WorldBossReport{worldBossId, damage, newFightId()};
    save();
}

void DungeonManager::worldBossDamageSent(const std::string& fightId) {
    // A late answer to an earlier fight must not clear the debt of a newer one.
    if (!owedWorldBossDamage || owedWorldBossDamage->fightId != fightId) return;
    owedWorldBossDamage.reset();
    save();
}

bool DungeonManager::load(Json::Value& document) {
    using namespace jsonread;
    // Without a saved timer the mark is 0, so the next reset check refills.
    resetMark = ULL2FT(toUInt64(member(document, "TIMER"), 0));
    const Json::Value& list = member(document, "DUNGEON");
    for (std::size_t i = 0; i < dungeons.size(); ++i) {
        const Json::Value& entry = member(list, std::to_string(i));
        if (entry.isNull()) continue;
        DungeonInfo& d = *dungeons[i];
        d.set(DungeonInfo::LEVEL, toInt(element(entry, 0), d.get(DungeonInfo::LEVEL).getInt()));
        d.ticketTime = ULL2FT(toUInt64(element(entry, 1), FT2ULL(d.ticketTime)));
        d.adTicketsLeft = static_cast<unsigned char>(toInt(element(entry, 2), d.adTicketsLeft));
        d.lastAdTicketTime = ULL2FT(toUInt64(element(entry, 3), FT2ULL(d.lastAdTicketTime)));
        // Runs after the level is set, so that the reward list and enemy values follow the loaded
        // level.
        d.calBaseStat(d.get(DungeonInfo::LEVEL).getInt());
    }
    const Json::Value& trial = member(document, "TRIAL");
    if (!trial.isNull() && dungeons.size() > DungeonInfo::TRIAL) {
        DungeonInfo& t = *dungeons[DungeonInfo::TRIAL];
        for (int k = 0; k < 4; ++k) {
            const int v = DungeonInfo::TRIAL_ROTATION + k;
            t.set(v, toInt(element(trial, k), t.get(v).getInt()));
        }
        // A damaged rotation would read a level value outside the three.
        const int rotation = t.get(DungeonInfo::TRIAL_ROTATION).getInt();
        if (rotation < 0 || rotation > 2) t.set(DungeonInfo::TRIAL_ROTATION, 0);
        // The trial's level depends on the rotation, so its base values are worked out again once
        // the rotation is known to be 0 to 2.
        t.calBaseStat(t.getDungeonLevel());
    }
    // A report reads whole or not at all: a damage that is not decimal digits, or no fight id.
    owedWorldBossDamage.reset();
    const Json::Value& owed = member(document, "DAMAGE");
    if (owed.isArray() && owed.size() == 3 && owed[0].isInt() && owed[1].isString() && owed[2].isString()) {
        WorldBossReport r{owed[0].asInt(), owed[1].asString(), owed[2].asString()};
        // Text such as "12a" or "-5" fails here, and then nothing is owed.
        const bool digits = !r.damage.empty() && r.damage.find_first_not_of("0123456789") == std::string::npos;
        if (digits && !r.fightId.empty()) owedWorldBossDamage = std::move(r);
    }
    if (UserDataManager::existing())
        if (InfinityTowerManager* tower = UserDataManager::Instance()->getInfinityTowerManager())
            tower->readFrom(document);
    return true;
}

// A file that is missing or does not parse returns false before any record is touched.
bool DungeonManager::load() {
    std::ifstream in(platform::FileUtils::getInstance()->getWritablePath() + name);
    if (!in) return false;
    Json::Value doc;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &doc, &errors)) return false;
    return load(doc);
}
