#pragma once
#include "graphics/RXTicker.h"

// One gear piece of another player's data (an element of the snapshot's "GEAR" array): the
// numbers its icon needs, as plain ints, and the state its grade glow plays on. Frame thread.
struct ArenaGearInfo {
    // As the document has them: present (0 or below: no piece), look, grade, kind, level.
    int present = 0;
    int look = 0;
    int kind = 0;
    int iconRow = 0;
    int grade = 0;
    int iconFrame = 0;
    int level = 0;
    RXTicker glowTicker;
};
