#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The level pass (kind 4).
// Least form: keeps its document "levelup" (KeptEventInfo) until its own rules are built.
class LevelupEventInfo : public KeptEventInfo {
public:
    LevelupEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_levelup, 0) {}
};
