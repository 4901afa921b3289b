#pragma once
#include "events/LevelupEventInfo.h"
#include "events/LobbyEventLevelPass.h"

// The level pass's screen (kind 4): claims under "ELQR", "Event2" row 0 for the header (the
// package's amount in object 11, row 1 playing over it), up to six summary entries
// (amounts in objects 7 to 12: objects 5 and 6 are the fifth and sixth entries' slots).
class LobbyEventLevelup : public LobbyEventLevelPass {
public:
    LobbyEventLevelup() : LobbyEventLevelPass(Look{"ELQR", 0, 11, true, 6, 7}) {}
    void init(LevelupEventInfo* event) { open(event); }
};
