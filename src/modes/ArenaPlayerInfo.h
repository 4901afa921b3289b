#pragma once
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/RXCryptoInteger.h"
#include "player/PlayerInfo.h"

// Another player's battle data, rebuilt from the battle snapshot that player's client
// wrote. So far its hero with the 34 snapshot slots, its job look and vehicle index, its
// score, rank, name and account id and the small profile (level, job, power) of the ranking
// boards; the units, skills and gear come with the arena. Held by shared pointer by the
// arena, the guild screens and the ranking lists; frame thread. The full battle data is
// filled under the record's own lock.
class ArenaPlayerInfo {
public:
    // The snapshot's hero slots, in "STAT" order: the writer's own table.
    static constexpr const auto& kSnapshotSlots = PlayerInfo::kSnapshotSlots;

    ArenaPlayerInfo();

    PlayerInfo* getHeroInfo() { return m_hero.get(); }
    // Reads "BASE" (job id, vehicle index) and "STAT"; what is missing or not a number
    // stays at its default. Slot 67 is raised to 10,000, slot 46 set to 10,000 when 0.
    // Under the record's lock; marks the full battle data loaded.
    void setPlayerBattleInfoJsonData(const Json::Value& snapshot);
    // A profile text: a non-empty "SIMPLE" array gives level, job and power from items 0, 1
    // and 2, else "BASE" items 0, 1 and 5 do; power is a number or a decimal text. Marks the
    // full battle data not loaded. A text that is not JSON (or no object) changes nothing.
    void setPlayerSimpleInfoJsonData(const std::string& profile);
    bool isBattleDataLoaded() const { return m_battleDataLoaded; }
    void setBattleDataLoaded(bool loaded) { m_battleDataLoaded = loaded; }

    RXCryptoInteger score;
    std::uint32_t rank = 0;
    std::string nickname;
    unsigned long long accountId = 0;
    int level = 0;
    int job = 0;
    RXInteger power;
    int jobLook = 0;
    int vehicleIndex = -1;
    // The guild war's mark against this player: 0 not fought, 1 won, 2 lost.
    int warResult = 0;

private:
    std::unique_ptr<PlayerInfo> m_hero;
    std::mutex m_lock;
    bool m_battleDataLoaded = false;
};
