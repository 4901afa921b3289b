#pragma once
#include <vector>

#include "engine/RXInteger.h"
#include "player/REWARD_INFO.h"

// What one player action did, for the screen whose control ran it: applied or refused (and
// why), the army's power on either side of the rule, the rewards it granted. An action (the
// rules half of its subsystem) makes it and has carried out every step that follows its rule
// (documents saved, upload, badge sweep) before it returns; the screen only shows it
// (LobbyManager::showResult). Plain data.
struct ActionResult {
    // Why an action did nothing. The screens of a refused action show its text, when it has one.
    enum class Refusal : unsigned char {
        None,          // applied
        NoTarget,      // nothing chosen, or the record is not the player's
        NotAllowed,    // the rule does not allow it now (locked, already so)
        NotEnough,     // the cost is not held
        AtMaximum,     // the record is at its top level or grade
    };

    static ActionResult refused(Refusal why, int text = 0) {
        ActionResult r;
        r.refusal = why;
        r.refusalText = text;
        return r;
    }

    bool applied = false;
    Refusal refusal = Refusal::None;
    int refusalText = 0;  // a string-table row to show; 0 shows nothing

    // The power bracket: taken before the rule ran and where the action's order puts the
    // power toast. Without it (an action that cannot change the power) nothing is shown.
    bool powerMeasured = false;
    RXInteger powerBefore;
    RXInteger powerAfter;
    RXInteger powerChange() const { return powerAfter - powerBefore; }

    // Granted already, in the order they were granted: the screen shows them, never grants.
    std::vector<REWARD_INFO> rewards;
};

// The army's power for an action's bracket: the leading hero's stats made anew from its
// records first, then the total. The opening also keeps the total as the player state's
// beforePower, which the account level-up's own toast measures from. Frame thread.
void openPowerBracket(ActionResult& result);
void closePowerBracket(ActionResult& result);
