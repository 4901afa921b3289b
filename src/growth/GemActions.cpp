// The god weapon screen's gem actions.
#include "growth/GemActions.h"

#include "growth/GemInfo.h"
#include "growth/GemManager.h"
#include "online/ActionSteps.h"

namespace {

using Refusal = ActionResult::Refusal;

// The gem into its slot or out of it, measured for the power toast.
ActionResult slot(GemManager& gems, GemInfo& gem, bool in) {
    ActionResult result;
    // The bracket opens before the slot changes and closes after the manager has summed the buffs
    // again; otherwise the change would be missing from the measurement.
    openPowerBracket(result);
    if (in)
        gems.equipSlot(&gem);
    else
        gems.unEquipSlot(&gem);
    result.applied = true;
    closePowerBracket(result);
    actionsteps::upload();
    return result;
}

}  // namespace

ActionResult toggleGemLock(GemManager& gems, GemInfo& gem) {
    gem.lock = !gem.lock;
    gems.save();
    actionsteps::upload();
    return actionsteps::applied();
}

ActionResult equipGem(GemManager& gems, GemInfo& gem) { return slot(gems, gem, true); }

ActionResult unequipGem(GemManager& gems, GemInfo& gem) { return slot(gems, gem, false); }

ActionResult levelupGem(GemManager& gems, GemInfo& gem, int level, int exp, const std::vector<GemInfo*>& materials) {
    // Refused before the bracket opens, so nothing has to be undone.
    if (materials.empty()) return ActionResult::refused(Refusal::NotEnough);
    ActionResult result;
    openPowerBracket(result);
    gem.set(GemInfo::LEVEL, level);
    gem.set(GemInfo::EXP, exp);
    // Recomputes the main ability for the new level, which the sum below reads.
    gem.calBaseStat();
    // This frees the material records: the caller's pointers to them are dead afterwards, and gem
    // itself must not be in the list.
    for (GemInfo* material : materials) gems.deleteGem(material);
    gems.getEquipGemBuffs();
    gems.save();
    result.applied = true;
    closePowerBracket(result);
    actionsteps::upload();
    return result;
}
