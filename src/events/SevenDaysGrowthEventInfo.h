#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The seven-day growth event (kind 1).
// Least form: keeps its document "seven_days" (KeptEventInfo) until its own rules are built.
class SevenDaysGrowthEventInfo : public KeptEventInfo {
public:
    SevenDaysGrowthEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_seven_days, 1) {}
};
