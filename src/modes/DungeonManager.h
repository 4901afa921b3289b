#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "modes/DungeonInfo.h"
#include "modes/InfinityTowerManager.h"
#include "online/NetDataManager.h"
#include "player/KeptDocument.h"
#include "player/UserDataManager.h"

// The dungeons' and the infinity tower's record, with the world boss values the world boss
// requests store: the eight dungeons (types 0 to 7, level 1 on a new account) and the open
// flag of the dungeon tab (content 11).
// Until its own rules are built it keeps "dungeon" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class DungeonManager {
public:
    static constexpr int kDungeons = 8;

    DungeonManager() { init(); }

    // The eight dungeons anew.
    void init() {
        dungeons.clear();
        for (int type = 0; type < kDungeons; ++type) dungeons.push_back(std::make_unique<DungeonInfo>(type));
    }
    // No periodic work.
    void proc() {}
    // The dungeons' notices come with the dungeon screens.
    void checkUpgrade() {}
    // Null outside 0 to 7.
    DungeonInfo* getDungeon(int type) {
        return type >= 0 && type < static_cast<int>(dungeons.size()) ? dungeons[type].get() : nullptr;
    }

    // The tower's "INFI" and "INFI_SHOP" ride in this document: load hands them to the tower, save writes the
    // tower's current values over the kept document.
    bool load(Json::Value& document) {
        if (InfinityTowerManager* tower = UserDataManager::Instance()->getInfinityTowerManager())
            tower->readFrom(document);
        return m_document.load(document);
    }
    void save() const {
        Json::Value document =
            m_document.document().isObject() ? m_document.document() : Json::Value(Json::objectValue);
        if (InfinityTowerManager* tower = UserDataManager::Instance()->getInfinityTowerManager())
            tower->writeTo(document);
        NetDataManager::Instance()->setSaveData(m_document.saveName(), document);
    }

    std::vector<std::unique_ptr<DungeonInfo>> dungeons;
    unsigned char open = 0;
    int worldBossId = 0;
    long long worldBossTotalDamage = 0;

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_dungeonInfo};
};
