#pragma once
#include <memory>
#include <vector>

#include "battle_ui/BuffInfo.h"
#include "castle/CastleBlockGameInfo.h"
#include "castle/CastleFarmInfo.h"
#include "castle/CastleHouseInfo.h"
#include "castle/CastleLabInfo.h"
#include "castle/CastleRuinsInfo.h"
#include "castle/CastleShrineInfo.h"
#include "engine/RXInteger.h"
#include "player/CryptoStat.h"

// The castle: the buildings' records, and so far the shrine's part that the hero's stats read
// (an active flag and entries whose values 0 and 2 say whether they count, each with one
// ability; its stat bonus). The laboratory, block game and farm run their own rules; the
// other buildings' rules and the daily reset come with the castle. Owned by the player state;
// frame thread.
class CastleManager {
public:
    enum SHRINE_VALUE : int { SHRINE_ON = 0, SHRINE_VALUE = 2, SHRINE_VALUES = 4 };

    struct ShrineEntry : CryptoStat {
        ShrineEntry() { setStat(SHRINE_VALUES); }
        BuffInfo ability;
    };

    void init();
    // The block game's move refill and the farm's watering cans.
    void proc();
    // The buildings' notice flags.
    void checkUpgrade();

    bool shrineActive = false;
    std::vector<std::unique_ptr<ShrineEntry>> shrineEntries;
    RXInteger shrineStatBonus;
    unsigned char open = 0;

    // The buildings' records, owned here.
    CastleBlockGameInfo* getBlockGameInfo() { return &m_blockGameInfo; }
    CastleFarmInfo* getFarmInfo() { return &m_farmInfo; }
    CastleHouseInfo* getHouseInfo() { return &m_houseInfo; }
    CastleLabInfo* getLabInfo() { return &m_labInfo; }
    CastleRuinsInfo* getRuinsInfo() { return &m_ruinsInfo; }
    CastleShrineInfo* getShrineInfo() { return &m_shrineInfo; }

private:
    CastleBlockGameInfo m_blockGameInfo;
    CastleFarmInfo m_farmInfo;
    CastleHouseInfo m_houseInfo;
    CastleLabInfo m_labInfo;
    CastleRuinsInfo m_ruinsInfo;
    CastleShrineInfo m_shrineInfo;
};
