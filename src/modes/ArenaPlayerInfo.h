#pragma once
#include <json/json.h>

#include <cstdint>
#include <memory>

#include "engine/RXCryptoInteger.h"
#include "player/PlayerInfo.h"

// Another player's battle data, rebuilt from the battle snapshot that player's client
// wrote. So far its hero with the 34 snapshot slots, its job look and vehicle index, its
// score and rank; the units, skills and gear come with the arena. Held by shared pointer;
// frame thread.
class ArenaPlayerInfo {
public:
    // The snapshot's hero slots, in "STAT" order: the writer's own table.
    static constexpr const auto& kSnapshotSlots = PlayerInfo::kSnapshotSlots;

    ArenaPlayerInfo();

    PlayerInfo* getHeroInfo() { return m_hero.get(); }
    // Reads "BASE" (job id, vehicle index) and "STAT"; what is missing or not a number
    // stays at its default. Slot 67 is raised to 10,000, slot 46 set to 10,000 when 0.
    void setPlayerBattleInfoJsonData(const Json::Value& snapshot);

    RXCryptoInteger score;
    std::uint32_t rank = 0;
    int jobLook = 0;
    int vehicleIndex = -1;

private:
    std::unique_ptr<PlayerInfo> m_hero;
};
