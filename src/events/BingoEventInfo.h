#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The bingo event (kind 8).
// Least form: keeps its document "money_consume" (KeptEventInfo) until its own rules are built.
class BingoEventInfo : public KeptEventInfo {
public:
    BingoEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_bingo, 1) {}
    // The boards' tables join with the bingo rules.
    void loadData() {}
};
