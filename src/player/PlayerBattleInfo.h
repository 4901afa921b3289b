#pragma once
#include <array>

#include "engine/RXCryptoInteger.h"
#include "engine/RXThread.h"

// The account's battle profile; so far its 14 account stats. Owned by the player state.
// The thread base is never started. Frame thread.
class PlayerBattleInfo : public RXThread {
public:
    enum ESTAT : int {
        ACCOUNT_LEVEL = 0,
        ACCOUNT_EXP = 1,
        JOB_ID = 2,
        NEXT_JOB_LEVEL = 3,
        UNUSED_4 = 4,
        WING_LEVEL = 5,
        WING_TRAINING = 6,
        CHAPTER = 7,
        STAGE = 8,
        DIFFICULTY = 9,
        STAGE_REPEAT = 10,
        RUNE_SUMMON_LEVEL = 11,
        AD_FREE_PASS = 12,
        SPEED_CHARGES = 13,
        STAT_COUNT = 14
    };

    PlayerBattleInfo() = default;
    ~PlayerBattleInfo() = default;

    // Every stat to 0, then the account level to 1.
    void reset();

    // Copies; a stat outside ESTAT reads 0 and is never written.
    RXInteger get(ESTAT stat) const;
    void set(ESTAT stat, int v);
    void set(ESTAT stat, const RXInteger& v);
    RXInteger add(ESTAT stat, int v);
    RXInteger add(ESTAT stat, const RXInteger& v);
    RXInteger getAccountLevel() const { return get(ACCOUNT_LEVEL); }
    RXInteger getAccountExp() const { return get(ACCOUNT_EXP); }

private:
    static bool valid(ESTAT stat) { return stat >= 0 && stat < STAT_COUNT; }

    std::array<RXCryptoInteger, STAT_COUNT> m_stats;
};
