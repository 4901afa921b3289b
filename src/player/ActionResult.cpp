// ActionResult: the power bracket of an action.
#include "player/ActionResult.h"

#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// Recomputes the leading hero first because the total is read right after it; without a profile or
// a hero the total is returned as it stands.
RXInteger armyPower() {
    UserDataManager* user = UserDataManager::Instance();
    PlayerBattleInfo* profile = user->getPlayerBattleInfo();
    if (profile && profile->getHero()) profile->recomputeHero();
    return user->getTotalPower();
}

}  // namespace

void openPowerBracket(ActionResult& result) {
    result.powerBefore = armyPower();
    // Both ends start equal, so powerChange() reads 0 until closePowerBracket measures again.
    result.powerAfter = result.powerBefore;
    result.powerMeasured = true;
    UserDataManager::Instance()->beforePower = result.powerBefore;
}

void closePowerBracket(ActionResult& result) {
    result.powerAfter = armyPower();
    result.powerMeasured = true;
}
