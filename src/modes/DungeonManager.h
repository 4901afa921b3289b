#pragma once
#include <json/json.h>

#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The dungeons' and the infinity tower's record, with the world boss values the
// world boss requests store.
// Until its own rules are built it keeps "dungeon" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class DungeonManager {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    int worldBossId = 0;
    long long worldBossTotalDamage = 0;

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_dungeonInfo};
};
