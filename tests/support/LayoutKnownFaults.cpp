// The layout check's known faults in the sample sessions' captures, not yet mended: one named
// group a line (a part of the capture's name, the rule, a part of the labels). Mend a group,
// then take its line out.
#include "support/LayoutCheck.h"

namespace testsupport {

const std::vector<LayoutKnownFault>& layoutKnownFaults() {
    static const std::vector<LayoutKnownFault> faults = {
        // Castle.
        {"farm: the seed prompt over the plot states", "farm-", "overlap", ""},
        {"houses: the stage names under the house cards", "houses", "covered", ""},
        {"lab: research texts under the next card", "lab", "covered", ""},
        // Guild.
        {"guild: the guild's name drawn twice, the notice and members under the office", "guild", "", ""},
        {"guild war: member names run out of their plates", "war-", "overflow", ""},
        // The full session's screens.
        {"arena: the players' power past its column, the shop's goods under their icons", "full-arena", "", ""},
        {"popups with their close button or tabs outside the box", "full-", "modal", "\"X\""},
        {"popups with parts drawn outside the box", "full-", "modal", "a drawable"},
        {"dia mine: the reward list over the currencies", "full-dia-mine", "covered", ""},
        {"dice board: the board over its start and the rolled cell", "full-dice", "covered", ""},
        {"Fenrir: the name drawn twice, the timer under the result", "full-fenrir", "", ""},
        {"level pass: LOCKED out of its plate, the tiers under the reward cards", "full-level-pass", "", ""},
        {"promotion: the job face under the claimed banner", "full-promotion", "covered", ""},
        {"seven days: a reward name out of its card, the tabs under the list", "full-seven-days", "", ""},
        {"spending event: the tabs under the list", "full-spending-event", "covered", ""},
        {"skill levelled: the +N badge over the skill's name", "full-skill-levelled", "covered", ""},
        {"tower: the clear stamp over the reward", "full-tower", "overlap", ""},
    };
    return faults;
}

}  // namespace testsupport
