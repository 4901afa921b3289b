#pragma once
#include <json/json.h>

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
#include "online/NetDataManager.h"
#include "player/CryptoStat.h"
#include "player/KeptDocument.h"

// The castle: so far what the hero's stats read of it. The laboratory (one research per
// "labtable" row; value 2 its level, 5 its effect; a research counts once its level is
// above 0), the shrine (an active flag and entries whose values 0 and 2 say whether they
// count, each with one ability; its stat bonus) and the farm's stat bonus. The buildings'
// screens, timers and costs come with the castle. Owned by the player state; frame thread.
class CastleManager {
public:
    enum LAB_VALUE : int { LAB_ID = 0, LAB_LEVEL = 2, LAB_EFFECT = 5, LAB_VALUES = 6 };
    enum SHRINE_VALUE : int { SHRINE_ON = 0, SHRINE_VALUE = 2, SHRINE_VALUES = 4 };

    struct Research : CryptoStat {
        Research() { setStat(LAB_VALUES); }
        BuffInfo ability;
    };
    struct ShrineEntry : CryptoStat {
        ShrineEntry() { setStat(SHRINE_VALUES); }
        BuffInfo ability;
    };

    void init();
    // One research record per "labtable" row, at level 0 (its id from column 0).
    void initLabs();
    void proc() {}
    void checkUpgrade() {}

    std::vector<std::unique_ptr<Research>> labs;
    bool shrineActive = false;
    std::vector<std::unique_ptr<ShrineEntry>> shrineEntries;
    RXInteger shrineStatBonus;
    RXInteger farmStatBonus;
    unsigned char open = 0;

    // The buildings' records, owned here.
    CastleBlockGameInfo* getBlockGameInfo() { return &m_blockGameInfo; }
    CastleFarmInfo* getFarmInfo() { return &m_farmInfo; }
    CastleHouseInfo* getHouseInfo() { return &m_houseInfo; }
    CastleLabInfo* getLabInfo() { return &m_labInfo; }
    CastleRuinsInfo* getRuinsInfo() { return &m_ruinsInfo; }
    CastleShrineInfo* getShrineInfo() { return &m_shrineInfo; }

    // "castle" (daily reset, dragon nest) kept as the server sent it until the castle's own
    // rules read it; save hands it back.
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

private:
    CastleBlockGameInfo m_blockGameInfo;
    CastleFarmInfo m_farmInfo;
    CastleHouseInfo m_houseInfo;
    CastleLabInfo m_labInfo;
    CastleRuinsInfo m_ruinsInfo;
    CastleShrineInfo m_shrineInfo;
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_castleInfo};
};
