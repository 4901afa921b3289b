#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The roulette event (kind 0).
// Least form: keeps its document "roulette" (KeptEventInfo) until its own rules are built.
class RouletteEventInfo : public KeptEventInfo {
public:
    RouletteEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_roulette, 1) {}
    // The wheel's tables join with the roulette rules.
    void loadData() {}
};
