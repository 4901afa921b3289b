#include "events/ChallengeManager.h"

void ChallengeManager::checkUpgradeStat(PlayerInfo* hero) {
    lastHero = hero;
    ++statChecks;
}
