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
        {"lab: the power toast of a finished research over the research row", "lab-done", "covered", ""},
    };
    return faults;
}

}  // namespace testsupport
