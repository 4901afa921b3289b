#pragma once
#include "events/LevelPassEventInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"

// The treasure-box pass (kind 5): the ladder "treasureboxpasstable" fed with the magic box
// level, its premium package on row 1 of "primiumpasstable", premium item 300057, document
// "treasurebox_levelup".
class TreasureBoxLevelupEventInfo : public LevelPassEventInfo {
public:
    TreasureBoxLevelupEventInfo()
        : LevelPassEventInfo(Config{"treasureboxpasstable", 1, ItemInfo::TREASUREBOX_PASS,
                                    NetDataManager::SAVE_FILE_NAME_event_treasurebox_levelup}) {}
};
