#pragma once
#include "events/LobbyEventLevelPass.h"
#include "events/TreasureBoxLevelupEventInfo.h"

// The treasure-box pass's screen (kind 5): claims under "EBLQR", "Event2" row 2 for the header
// (the package's amount in object 10) and the summary (two entries).
class LobbyEventTreasureBoxLevelup : public LobbyEventLevelPass {
public:
    LobbyEventTreasureBoxLevelup() : LobbyEventLevelPass(Look{"EBLQR", 2, 10, false, 2, 3}) {}
    void init(TreasureBoxLevelupEventInfo* event) { open(event); }
};
