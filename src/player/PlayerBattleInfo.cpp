#include "player/PlayerBattleInfo.h"

void PlayerBattleInfo::reset() {
    for (RXCryptoInteger& s : m_stats) s = 0;
    m_stats[ACCOUNT_LEVEL] = 1;
}

RXInteger PlayerBattleInfo::get(ESTAT stat) const { return valid(stat) ? m_stats[stat].get() : RXInteger(0); }

void PlayerBattleInfo::set(ESTAT stat, int v) {
    if (valid(stat)) m_stats[stat] = v;
}

void PlayerBattleInfo::set(ESTAT stat, const RXInteger& v) {
    if (valid(stat)) m_stats[stat] = v;
}

RXInteger PlayerBattleInfo::add(ESTAT stat, int v) {
    if (!valid(stat)) return RXInteger(0);
    m_stats[stat] += v;
    return m_stats[stat].get();
}

RXInteger PlayerBattleInfo::add(ESTAT stat, const RXInteger& v) {
    if (!valid(stat)) return RXInteger(0);
    m_stats[stat] += v;
    return m_stats[stat].get();
}
