#pragma once
#include "graphics/RXTicker.h"
#include "player/CryptoStat.h"

// One equipped gear piece: 17 values; 3 is its level (-1 = empty slot), 1 its grade, 9 and
// 10 the rows of its name parts. So far what the account profile saves and loads; the gear
// tables come with the magic box. Frame thread.
class GearInfo : public CryptoStat {
public:
    enum VALUE : int { GRADE = 1, LEVEL = 3, HP = 4, ATTACK = 5, DEFENCE = 6, SPEED = 7, NAME_1 = 9, NAME_2 = 10 };
    static constexpr int kValues = 17;

    GearInfo() { setStat(kValues); }

    // Empty piece.
    void init();
    // Recomputes the piece from its values; an empty piece has nothing to compute.
    void calBaseStat();
    bool isEmpty() { return get(LEVEL) < 1; }

    // --- What the icon painters read: value 0 the icon row, 2 the level they show (plus
    // one), 8 the icon frame; the grade glow plays on the piece's own state.
    enum ICON_VALUE : int { ICON_ROW = 0, SHOWN_LEVEL = 2, ICON_FRAME = 8 };
    RXTicker glowTicker;
};
