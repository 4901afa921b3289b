#pragma once
#include <string>

#include "player/BuffInfo.h"
#include "player/CryptoStat.h"

class RXExcel;

// One of the shrine's four ability slots: value 0 open, 1 the shrine level that opens it,
// 2 the ability kind (a "shrinebufftable" row; -1 none), 3 its value, 4 the upper end of
// the kind's range when it was rolled. Owned by CastleShrineInfo; frame thread.
class CastleOneShrineInfo : public CryptoStat {
public:
    enum VALUE : int { OPEN = 0, OPEN_LEVEL = 1, KIND = 2, AMOUNT = 3, UPPER = 4, VALUES = 5 };
    static constexpr int kTextLockedSlot = 1277;

    CastleOneShrineInfo() {
        setStat(VALUES);
        set(KIND, -1);
    }

    // Opens the slot once level reaches its opening level (it never closes); with a kind,
    // builds slotBuff and the slot's text from the buff table's type name.
    void calBaseStat(int level, const RXExcel& buffTable);

    bool isOpen() { return get(OPEN) == 1; }
    int kind() { return get(KIND).getInt(); }

    std::string slotText;
    BuffInfo slotBuff;
};
