#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The dice board event (kind 6).
// Least form: keeps its document "dice_board" (KeptEventInfo) until its own rules are built.
class DiceEventInfo : public KeptEventInfo {
public:
    DiceEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_dice_board, 1) {}
    // The board's tables join with the dice rules.
    void loadData() {}
};
