#pragma once
#include <json/json.h>

#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The player's guild record: the guild id (0 = not in a guild).
// Until its own rules are built it keeps "guild" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class GuildInfo {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    int guildId = 0;
    // When the player last left a guild (game clock); the six-hour rejoin wait counts from it.
    _FILETIME lastExitTime{};

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_guild};
};
