#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The treasure-box pass (kind 5).
// Least form: keeps its document "treasurebox_levelup" (KeptEventInfo) until its own rules are built.
class TreasureBoxLevelupEventInfo : public KeptEventInfo {
public:
    TreasureBoxLevelupEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_treasurebox_levelup, 0) {}
};
