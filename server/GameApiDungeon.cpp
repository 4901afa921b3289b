// GameApi: the dungeons' shared world boss. Every account's damage adds to one total (a
// decimal text, so it grows past 64 bits) and to the account's row of the "worldboss" board;
// the boss id follows the configured rotation. The board itself is answered by the ranking
// handlers; this share rolls the boss over first.
#include "GameApi.h"

namespace gameserver {

bool GameApi::rotateWorldBoss() {
    const std::vector<int>& ids = m_config.worldBossIds;
    if (ids.empty()) return false;
    const std::uint64_t period = m_config.worldBossPeriodSeconds;
    const std::size_t slot = period == 0 ? 0 : static_cast<std::size_t>((m_clock.now() / period) % ids.size());
    const int id = ids[slot];
    if (id == m_state.worldBossId) return false;
    // A new boss: its damage and its board start from nothing.
    m_state.worldBossId = id;
    m_state.worldBossDamage = "0";
    // Emptied without reading what it held.
    m_state.rankings["worldboss"].clear();
    m_state.worldBossFights.clear();
    m_state.clearedBoards.insert("worldboss");
    return true;
}

int GameApi::dungeonWorldBossEnter(Call& call) {
    if (rotateWorldBoss()) call.changed = true;
    return worldBossEnter(call);
}

int GameApi::dungeonWorldBossDamage(Call& call) {
    if (rotateWorldBoss()) call.changed = true;
    return worldBossDamage(call);
}

int GameApi::dungeonWorldBossUpdateDamage(Call& call) {
    if (rotateWorldBoss()) call.changed = true;
    return worldBossUpdateDamage(call);
}

}  // namespace gameserver
