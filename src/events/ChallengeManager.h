#pragma once

class PlayerInfo;

// The challenges; so far the entry the hero's stat computation calls after every run. The
// hero-stat missions come with the challenge screens. Owned by the player state; frame
// thread.
class ChallengeManager {
public:
    void init() {}
    void checkUpgrade() {}
    // Re-evaluates the hero-stat missions from the hero's slots; no result.
    void checkUpgradeStat(PlayerInfo* hero);

    // The hero last evaluated and how often; the missions read it.
    PlayerInfo* lastHero = nullptr;
    int statChecks = 0;
};
