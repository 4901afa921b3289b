// The wing screen's player actions.
#include "growth/WingActions.h"

#include "battle/Player.h"
#include "online/ActionSteps.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "player/WingInfo.h"
#include "player/WingTraitInfo.h"

namespace {

using Refusal = ActionResult::Refusal;

UserDataManager* wingActionsUser() { return UserDataManager::Instance(); }

// The profile keeps the wing level, its training and the worn wing; "wing" the grades.
void saveProfileAndWings() {
    // The three callers reach this once the power bracket is closed and before upload().
    PlayerBattleInfo* profile = wingActionsUser()->getPlayerBattleInfo();
    profile->save(1);
    profile->saveWing();
}

}  // namespace

ActionResult upgradeWing(WingInfo& wing, bool all) {
    ActionResult result;
    openPowerBracket(result);
    // doTraining both tests and applies the press, so the bracket has to be open before the
    // outcome is known. A refusal returns a fresh ActionResult instead of the one the bracket was
    // opened on.
    if (!wing.doTraining(all))
        return ActionResult::refused(wing.get(WingInfo::KIND) == WingInfo::kSpecial ? Refusal::NotAllowed : Refusal::NotEnough);
    result.applied = true;
    // One press saves the feathers before the toast, a whole training after it.
    if (!all) actionsteps::saveItems();
    closePowerBracket(result);
    if (all) actionsteps::saveItems();
    saveProfileAndWings();
    if (all) {
        // Both branches hold the same two steps in opposite order, so merging them would change
        // the order of one.
        actionsteps::sweepBadges();
        actionsteps::upload();
    } else {
        actionsteps::upload();
        actionsteps::sweepBadges();
    }
    return result;
}

ActionResult equipWing(int index) {
    PlayerBattleInfo* profile = wingActionsUser()->getPlayerBattleInfo();
    if (!profile) return ActionResult::refused(Refusal::NoTarget);
    ActionResult result;
    openPowerBracket(result);
    profile->equippedWing = index;
    // The profile stores the list position, the hero actor the wing's id: with id 40 at position
    // 2, equippedWing becomes 2 and wingIndex 40. When getEquipWing() gives null the actor gets
    // -1, and without an actor only the profile changes.
    if (profile->heroActor) {
        WingInfo* worn = profile->getEquipWing();
        profile->heroActor->wingIndex = static_cast<short>(worn ? worn->get(WingInfo::ID).getInt() : -1);
    }
    result.applied = true;
    closePowerBracket(result);
    saveProfileAndWings();
    actionsteps::sweepBadges();
    actionsteps::upload();
    return result;
}

ActionResult levelupWingTrait(WingTraitInfo& node) {
    // Asked before the bracket opens, because the outcome of doLevelup is not looked at
    // afterwards.
    if (!node.canLevelup()) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    openPowerBracket(result);
    node.doLevelup(1);
    result.applied = true;
    closePowerBracket(result);
    actionsteps::sweepBadges();
    actionsteps::saveItems();
    // Unlike the other wing actions, this one does not call the profile's save(1).
    wingActionsUser()->getPlayerBattleInfo()->saveWing();
    actionsteps::upload();
    return result;
}

ActionResult levelupSpecialWing(WingInfo& wing) {
    if (!wing.canLevelup()) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    openPowerBracket(result);
    wing.doLevelup(1);
    result.applied = true;
    closePowerBracket(result);
    saveProfileAndWings();
    actionsteps::upload();
    return result;
}
