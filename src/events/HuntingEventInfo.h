#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The hunting timer event (kind 3).
// Least form: keeps its document "hunting" (KeptEventInfo) until its own rules are built.
class HuntingEventInfo : public KeptEventInfo {
public:
    HuntingEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_hunting, 0) {}
};
