#pragma once
#include <string>

#include "graphics/RXTicker.h"
#include "player/CryptoStat.h"

// One gear piece: 17 values addressed by index, the numbering the account profile saves the
// worn list in, plus its name and coloured title texts. The magic box makes pieces; the
// account profile wears nine (one per gear slot) and adds their values into the units'
// stats. An index outside 0..16 reads 0 and writes nothing (CryptoStat). Frame thread.
class GearInfo : public CryptoStat {
public:
    enum VALUE : int {
        SLOT = 0,        // gear slot 0..8: the slot's stat row, icon sheet row and worn entry
        GRADE = 1,       // 0..11
        GEAR_LEVEL = 2,  // from 0; shown as "Lv.%02d" of level + 1
        PRESENCE = 3,    // 1 a made piece, 0 an empty worn entry, -1 a cleared record
        HP = 4,          // flat values, raised by the slot's enchant bonus
        ATTACK = 5,
        DEFENCE = 6,
        SPEED = 7,        // rate in ten-thousandths
        ICON = 8,         // frame of the picture in the slot's icon row
        NAME_PREFIX = 9,  // rows of "string_gearname"
        NAME_BASE = 10,
        EXTRA_FIRST = 11,  // six extra abilities in hundredths of a percent, 0 = absent
        EXTRA_LAST = 16,
        // What the icon painters call them.
        ICON_ROW = SLOT,
        SHOWN_LEVEL = GEAR_LEVEL,
        ICON_FRAME = ICON
    };
    static constexpr int kValues = 17;
    static constexpr int kExtraAbilities = EXTRA_LAST - EXTRA_FIRST + 1;

    GearInfo() { setStat(kValues); }
    ~GearInfo() override = default;
    GearInfo(const GearInfo&) = default;
    GearInfo& operator=(const GearInfo&) = default;

    // A cleared record: values 0, presence -1.
    void init();
    // Rebuilds the name ("prefix" + " " + "base") and the title ("<c" + grade colour + ">["
    // + grade title + "] " + name + "</c>") of a present piece; otherwise nothing changes.
    void calBaseStat();
    // The 17 values and both texts of another piece; itself or null changes nothing.
    void copyFrom(const GearInfo* other);
    // Kept for callers; describes nothing.
    void toString() const {}

    bool isPresent() { return get(PRESENCE) > 0; }

    std::string title;
    // The first plays the grade glow when the icon is drawn with its frame.
    RXTicker glowTicker;
    RXTicker secondTicker;
};
