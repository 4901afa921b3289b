#pragma once
#include <array>
#include <memory>
#include <vector>

#include "player/AwakenInfo.h"
#include "player/CryptoStat.h"

// Hero awakening: six lines and ten values. 0 the total (sum of the line levels), 1 the
// maximum total (column 0 of the last "heroawakenlvtable" row), 2 and 3 the random
// awakening's cost item and amount, 4 and 5 the chosen one's, 6 and 7 the reset's (columns
// 1 to 6 of the row whose column 0 is min(total, maximum)), 8 and 9 what random and chosen
// awakenings spent since the last reset, refunded by it.
// Owned by the account profile; frame thread.
class AwakenManager : public CryptoStat {
public:
    enum VALUE : int {
        TOTAL = 0,
        MAX_TOTAL = 1,
        RANDOM_ITEM = 2,
        RANDOM_AMOUNT = 3,
        SELECT_ITEM = 4,
        SELECT_AMOUNT = 5,
        RESET_ITEM = 6,
        RESET_AMOUNT = 7,
        RANDOM_SPENT = 8,
        SELECT_SPENT = 9
    };
    static constexpr int kValues = 10;
    static constexpr int kLines = 6;
    // UI text of the popup when a reset cannot be paid.
    static constexpr int kTextResetShort = 836;

    AwakenManager() { setStat(kValues); }

    // Six lines at level 0, then calBaseStat.
    void init();
    void release() { m_lines.clear(); }
    // Every line's bonus, the total and the costs.
    void calBaseStat();
    bool isMaxLevel() { return get(TOTAL) >= get(MAX_TOTAL); }
    bool isCanRandomAwaken();
    bool isCanSelectAwaken();
    bool isCanResetAwaken();
    // One level on the line of that kind, paid with the random or chosen cost; false at the
    // maximum or when it cannot be paid (nothing changes then).
    bool doLevelup(int kind, bool random);
    // At a total above 0: paid, every line to 0, spent amounts refunded to the cost items of
    // the total-0 row; the popup when it cannot be paid.
    void doReset();
    void checkUpgrade();

    // Null outside the kinds.
    AwakenInfo* getLine(int kind);
    int getLineCount() const { return static_cast<int>(m_lines.size()); }

    unsigned char badgeAny = 0;
    unsigned char badgeRandom = 0;
    unsigned char badgeSelect = 0;

private:
    bool affordable(int itemValue, int amountValue);
    // The hero recomputed, the profile saved, an upload asked for.
    void afterChange();

    std::vector<std::unique_ptr<AwakenInfo>> m_lines;
};
