#pragma once
#include <string>

#include "engine/RXCryptoInteger.h"
#include "engine/RXTime.h"

// One dragon egg in a nest slot: waiting, hatching or hatched. Its kind's picture, hatching
// time and the dragon it hatches come from the "dragonegg" row whose column 0 is eggId.
// Owned by CastleDragonNestInfo; frame thread.
class EggInfo {
public:
    enum STATE : unsigned char { WAITING = 0, HATCHING = 1, HATCHED = 2 };

    // Fills pictureIndex, name, hatchSeconds and petId from the egg's row and clears
    // hatchEndTime. False (and the fields 0 / "") when "dragonegg" holds no such egg.
    bool calBaseStat();
    // Seconds of hatching left, truncated toward zero; reads 0 from one second before the
    // end to one second after it. Once the end is a second or more past, the egg is hatched.
    int getRemainTime();

    RXCryptoInteger eggId;
    int pictureIndex = 0;
    unsigned char state = WAITING;
    std::string name;
    _FILETIME hatchEndTime{};
    RXCryptoInteger hatchSeconds;
    RXCryptoInteger petId;
    unsigned char notice = 0;
};
