// The known faults in the sample sessions' captures, not yet mended, of the layout check and of
// the checks of what a player sees beside it (support/PlayerChecks.h): one line a fault (a part of
// the capture's name, or "after CAPTURE" for what a frame check saw after it; the rule; a part of
// the labels), grouped by check. Mend a fault, then take its line out.
#include "support/LayoutCheck.h"

namespace testsupport {

const std::vector<LayoutKnownFault>& layoutKnownFaults() {
    static const std::vector<LayoutKnownFault> faults = {
        // --- touch-through: a close tap that reaches the screen beneath
        {"the close tap left another screen beneath than the back key (play)", "guild-donated", "touch-through",
         "\"ARENA\" \"TOWER\" \"J1\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "guild-mission-claimed", "touch-through",
         "\"ARENA\" \"TOWER\" \"BOSS\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "guild-boss-rewards", "touch-through",
         "\"ARENA\" \"TOWER\" \"DAMAGE\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "houses-collected", "touch-through",
         "\"ARENA\" \"TOWER\" \"Quarry\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "full-arena-bought", "touch-through",
         "\"ARENA\" \"TOWER\" \"Lora\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "full-dia-mine-payout", "touch-through",
         "\"ARENA\" \"TOWER\" \"2/2\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "full-dia-mine-sweep", "touch-through",
         "\"ARENA\" \"TOWER\" \"0/2\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "full-fenrir-milestone", "touch-through",
         "\"BACK\" (velmarch_menu row 4)"},
        {"the close tap left another screen beneath than the back key (play)", "full-level-pass-claimed",
         "touch-through", "\"BOSS\" \"Green Meadow\" \"MENU\" (velmarch_menu1 row 48, outside)"},
        {"the close tap left another screen beneath than the back key (play)", "full-level-pass-claimed",
         "touch-through", "\"ARENA\" \"TOWER\" \"23,014\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "full-attendance-claimed",
         "touch-through", "\"BOSS\" \"Green Meadow\" \"MENU\" (velmarch_menu1 row 48, outside)"},
        {"the close tap left another screen beneath than the back key (play)", "full-attendance-claimed",
         "touch-through", "\"ARENA\" \"TOWER\" \"23,014\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "guild-donated", "touch-through",
         "\"ARENA\" \"TOWER\" \"J2\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "houses-collected", "touch-through",
         "\"ARENA\" \"TOWER\" \"1 - 5 Clear\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "full-dia-mine-sweep", "touch-through",
         "\"ARENA\" \"TOWER\" \"2/2\" (a touch area)"},
        {"the close tap left another screen beneath than the back key (play)", "full-level-pass-claimed",
         "touch-through", "\"BOSS\" \"Green Meadow\" \"ECO\" (velmarch_menu1 row 48, outside)"},
        {"the close tap left another screen beneath than the back key (play)", "full-attendance-claimed",
         "touch-through", "\"BOSS\" \"Green Meadow\" \"ECO\" (velmarch_menu1 row 48, outside)"},
        {"the close tap left another screen beneath than the back key (play)", "full-promotion-claimed",
         "touch-through", "\"BOSS\" \"Green Meadow\" \"ECO\" (velmarch_menu1 row 48, outside)"},
        {"the close tap left another screen beneath than the back key (play)", "full-promotion-claimed",
         "touch-through", "\"ARENA\" \"TOWER\" \"23,014\" (a touch area)"},

        // --- dead control: a control that changes nothing a player sees

        // --- grant unshown: a reward counted without being shown
        {"the guild shop's gold arrives with no popup (play)", "", "grant unshown", "\"GSG\""},
        {"the arena fight's reward arrives with no popup (play)", "", "grant unshown", "\"ABR\""},
        {"the arena shop's goods arrive with no popup (play)", "", "grant unshown", "\"ABuyG\""},
        {"the dia mine's reward arrives with no popup (play)", "", "grant unshown", "\"DR1\""},
        {"Fenrir's gold and jewels arrive with no popup (play)", "", "grant unshown", "\"DR0\""},
        {"a farm harvest is granted with no flying label (play)", "", "grant unshown", "\"CFH\""},
    };
    return faults;
}

}  // namespace testsupport
