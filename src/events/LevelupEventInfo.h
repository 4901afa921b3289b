#pragma once
#include "events/LevelPassEventInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"

// The level pass (kind 4): the ladder "levelupevent" fed with the account level, its premium
// package on row 0 of "primiumpasstable", premium item 300056, document "levelup".
class LevelupEventInfo : public LevelPassEventInfo {
public:
    LevelupEventInfo()
        : LevelPassEventInfo(
              Config{"levelupevent", 0, ItemInfo::LEVELUP_PASS, NetDataManager::SAVE_FILE_NAME_event_levelup}) {}
};
