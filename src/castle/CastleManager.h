#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "castle/CastleBlockGameInfo.h"
#include "castle/CastleDragonNestInfo.h"
#include "castle/CastleFarmInfo.h"
#include "castle/CastleHouseInfo.h"
#include "castle/CastleLabInfo.h"
#include "castle/CastleRuinsInfo.h"
#include "castle/CastleShrineInfo.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "player/BuffInfo.h"
#include "player/CryptoStat.h"

// The castle: owner of the seven building records, created in the order block game, ruins,
// laboratory, farm, houses, shrine, dragon nest and released in that order. It runs their
// per-frame work, folds their notices into castleNotice (the shrine takes no part), keeps
// the daily reset at 00:00 of the game clock, which refills the buildings' daily ad
// allowances and tops the block moves up to their maximum, and saves "castle": "TIMER" the
// next reset time, "NEST" the dragon nest. A document without "TIMER" resets at the next
// check. Owned by the player state; frame thread.
class CastleManager {
public:
    // Content indexes of the castle and its buildings.
    enum CONTENT : int {
        CONTENT_CASTLE = 19,
        CONTENT_BLOCK = 20,
        CONTENT_LAB = 21,
        CONTENT_RUINS = 22,
        CONTENT_FARM = 23,
        CONTENT_HOUSES = 24,
        CONTENT_SHRINE = 25,
        CONTENT_NEST = 41
    };

    CastleManager();
    ~CastleManager();
    CastleManager(const CastleManager&) = delete;
    CastleManager& operator=(const CastleManager&) = delete;

    // The first reset lies a day back, so a fresh account resets at its first check; then
    // each record's init.
    void init();
    void proc();
    // The daily reset check, the seven records' checks, then castleNotice.
    void checkUpgrade();
    // Whole seconds to the next reset; at less than one second it resets and returns 0.
    long long getRemainTime();
    // Hands "castle" to the save queue.
    void save();
    Json::Value toDocument() const;
    bool load(const Json::Value& document);
    // The open flag of a castle content index (19 to 25, 41); other indexes do nothing.
    void openContent(int index);

    _FILETIME nextResetTime{};
    unsigned char castleNotice = 0;
    unsigned char castleOpen = 0;

    // The buildings' records, owned here.
    CastleBlockGameInfo* getBlockGameInfo() { return m_blockGameInfo.get(); }
    CastleFarmInfo* getFarmInfo() { return m_farmInfo.get(); }
    CastleHouseInfo* getHouseInfo() { return m_houseInfo.get(); }
    CastleLabInfo* getLabInfo() { return m_labInfo.get(); }
    CastleRuinsInfo* getRuinsInfo() { return m_ruinsInfo.get(); }
    CastleShrineInfo* getShrineInfo() { return m_shrineInfo.get(); }
    CastleDragonNestInfo* getDragonNestInfo() { return m_dragonNest.get(); }

private:
    void dailyReset();

    std::unique_ptr<CastleBlockGameInfo> m_blockGameInfo;
    std::unique_ptr<CastleRuinsInfo> m_ruinsInfo;
    std::unique_ptr<CastleLabInfo> m_labInfo;
    std::unique_ptr<CastleFarmInfo> m_farmInfo;
    std::unique_ptr<CastleHouseInfo> m_houseInfo;
    std::unique_ptr<CastleShrineInfo> m_shrineInfo;
    std::unique_ptr<CastleDragonNestInfo> m_dragonNest;
};
