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

        // --- fight hidden: a fight that drawing covers
        {"the damage meter's FIGHTERS and SKILLS panels cover the fight (rdfight)", "after guild-boss-battle",
         "fight hidden", "\"FIGHTERS\""},
        {"the damage meter's FIGHTERS and SKILLS panels cover the fight (rdfight)", "after guild-dungeon-battle",
         "fight hidden", "\"FIGHTERS\""},
        {"the damage meter's FIGHTERS and SKILLS panels cover the fight (rdfight)", "after full-dia-mine-battle",
         "fight hidden", "\"FIGHTERS\""},
        {"the damage meter's FIGHTERS and SKILLS panels cover the fight (rdfight)", "after full-tower-battle",
         "fight hidden", "\"FIGHTERS\""},
        {"the damage meter's FIGHTERS and SKILLS panels cover the fight (rdfight)", "after full-fenrir-battle",
         "fight hidden", "\"FIGHTERS\""},

        // --- raw id, unknown name: table keys and stand-in names shown
        {"a job with a table key for its name (rdtext)", "", "raw id", "\"J1\""},
        {"gear with a table key for its name (rdtext)", "", "raw id", "\"g0\""},
        {"gear with a table key for its name (rdtext)", "", "raw id", "\"g1\""},
        {"gear with a table key for its name (rdtext)", "", "raw id", "\"g2\""},
        {"gear with a table key for its name (rdtext)", "", "raw id", "\"g4\""},
        {"gear with a table key for its name (rdtext)", "", "raw id", "\"g5\""},
        {"gear with a table key for its name (rdtext)", "", "raw id", "\"g7\""},
        {"a rune with a table key for its name (rdtext)", "", "raw id", "\"r0\""},
        {"a rune with a table key for its name (rdtext)", "", "raw id", "\"r1\""},
        {"a rune with a table key for its name (rdtext)", "", "raw id", "\"r2\""},
        {"a rune with a table key for its name (rdtext)", "", "raw id", "\"r3\""},
        {"a rune with a table key for its name (rdtext)", "", "raw id", "\"r4\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M50\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M14\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M73\""},
        {"a guild emblem with a table key for its name (rdtext)", "", "raw id", "\"E7\""},
        {"a job with a table key for its name (rdtext)", "", "raw id", "\"J3\""},
        {"a job with a table key for its name (rdtext)", "", "raw id", "\"J2\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M47\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M49\""},
        {"a guild emblem with a table key for its name (rdtext)", "", "raw id", "\"E3\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M41\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M42\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M43\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M16\""},
        {"a job with a table key for its name (rdtext)", "", "raw id", "\"J0\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M46\""},
        {"a box with a table key for its name (rdtext)", "", "raw id", "\"B2\""},
        {"an item with a table key for its name (rdtext)", "", "raw id", "\"M48\""},
        {"the tower's units have no names (rdtext)", "full-tower", "unknown name", "\"UNIT 1\""},
        {"the tower's units have no names (rdtext)", "full-tower", "unknown name", "\"UNIT 2\""},
        {"a guild emblem with a table key for its name (rdtext)", "", "raw id", "\"E5\""},
        {"a guild emblem with a table key for its name (rdtext)", "", "raw id", "\"E9\""},
        {"the hero's stand-in name (rdtext)", "", "unknown name", "\"Rozade 0123\""},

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
