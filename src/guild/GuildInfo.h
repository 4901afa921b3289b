#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "engine/RXTime.h"
#include "guild/GuildDailyMission.h"
#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The player's guild record: the guild id (0 = not in a guild).
// Until its own rules are built it keeps "guild" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class GuildInfo {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    // The progress entry the rest of the game reports through: outside a guild nothing; else
    // every pool mission of that kind not yet rewarded gains amount, capped at its goal, and the
    // record is saved when one matched.
    void guildMissionValueIncrease(int kind, int amount);

    int guildId = 0;
    // When the player last left a guild (game clock); the six-hour rejoin wait counts from it.
    _FILETIME lastExitTime{};
    // Every mission of the pool; the table that fills it comes with the guild's missions.
    std::vector<std::shared_ptr<GuildDailyMission>> missionPool;

    // Not in a guild; the guild notices join with the guild screens.
    void init() { guildId = 0; }
    void checkUpgrade() {}

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_guild};
};
