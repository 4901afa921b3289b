// The layout check's known faults in the sample sessions' captures, not yet mended: one named
// group a line (a part of the capture's name, the rule, a part of the labels). Mend a group,
// then take its line out.
#include "support/LayoutCheck.h"

namespace testsupport {

const std::vector<LayoutKnownFault>& layoutKnownFaults() {
    static const std::vector<LayoutKnownFault> faults = {
        // The main lobby and its side columns.
        {"reward plates: the count (x20, x60) hangs below its plate", "", "overflow", "\"x"},
        {"stage bar: BOSS runs out of the wave bar", "", "overflow", "BOSS"},
        {"lobby: the magic box's leftover piece stays over the skill bar", "lobby", "covered", "\"+\""},
        {"magic box running: the gear strip's last slot under the box", "magic-box", "covered", ""},
        {"fly bonus: the banner over the gear strip", "fly-bonus", "", ""},
        // Hero, skills and growth.
        {"skill slots: the level over the skill's count", "", "overlap", "\"Lv."},
        {"skill slots: levels, marks and deck icons under the frames drawn after them", "skill", "covered", ""},
        {"skills: the +N badge runs off the skill icon", "skill", "overflow", ""},
        {"skills: the +N level-up banner stands outside its popup", "skills-levelled", "modal", ""},
        {"skill decks: the deck tabs stand outside the deck popup", "skill-decks", "modal", ""},
        {"gems: the grade stars run out of the gem's plate and over its level", "gem", "", ""},
        {"pet: the level drawn twice", "pet", "overlap", ""},
        {"wing: the trait shares drawn twice", "wing", "overlap", ""},
        {"runes: the stat label over the rune's name, the bottom bar above the rune popup", "rune", "", ""},
        {"vehicle: the level cost under the level-up button", "vehicle", "covered", ""},
        {"summon results: the title under the result cards and over the count", "summon-results", "", ""},
        {"magic box result: the item popup with the lobby drawn above it, the power change over the title", "box-", "",
         ""},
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
