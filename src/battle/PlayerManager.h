#pragma once
#include <vector>

class Player;

// The battle's actor manager. So far the one entry the player records call: after a record
// that fights changed, the running battle's actors are refreshed from their records. The
// battle scene registers its manager while a battle runs (setActive), so a change made in
// the lobby reaches no actors. The actors come with the battle core. Frame thread.
class PlayerManager {
public:
    // The manager of the running battle, or null when no battle holds one.
    static PlayerManager* getActive();
    // The battle scene's manager while a battle runs; null when it ends.
    static void setActive(PlayerManager* manager);

    // Refreshes the on-field hero and units from their records.
    void updatePlayers();

    // How often the actors were refreshed.
    int refreshCount = 0;

    // --- The battle's heroes, as the lobby's scenes look them up (not owned).
    Player* getHero(int index) const;
    int getHeroCount() const { return static_cast<int>(heroes.size()); }
    std::vector<Player*> heroes;
};
