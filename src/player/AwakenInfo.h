#pragma once
#include "player/CryptoStat.h"

// One hero awakening line: value 0 its kind (0 attack, 1 defence, 2 HP, 3 chain, 4 counter,
// 5 skill power), 1 its level, 2 its bonus in hundredths of a percent (column 1 of the
// "awakentable" row whose column 0 is the level; 0 without one). Its name is UI text
// 1818 + kind. Owned by the awakening manager; frame thread.
class AwakenInfo : public CryptoStat {
public:
    enum VALUE : int { KIND = 0, LEVEL = 1, BONUS = 2 };
    static constexpr int kValues = 3;
    static constexpr int kTextFirstName = 1818;

    explicit AwakenInfo(int kind);

    void calBaseStat();
};
