// The vehicle screen's player actions.
#include "growth/VehicleActions.h"

#include <algorithm>
#include <string>

#include <json/json.h>

#include "growth/VehicleInfo.h"
#include "growth/VehicleManager.h"
#include "online/ActionSteps.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

ItemInfo* vehicleActionsItems() { return UserDataManager::Instance()->getItemInfo(); }
// Reads as 0 when there is no item record, so the cost checks below refuse instead of reading
// through null.
long long held(int item) { return vehicleActionsItems() ? vehicleActionsItems()->get(static_cast<ItemInfo::ETYPE>(item)).getInt64() : 0; }

// The game log's line of a special vehicle's level.
void logSpecial(VehicleInfo& v, int level, int item, int amount) {
    // HAVE_AMOUNT is read from the live item record at this point, so both callers take the
    // payment first and the log shows what remains after it.
    Json::Value log(Json::objectValue);
    log[std::to_string(v.get(VehicleInfo::DATA_ID).getInt())] = level;
    log["USED_ITEM_IDX"] = item;
    log["USED_ITEM_AMOUNT"] = amount;
    log["HAVE_AMOUNT"] = Json::Int64(held(item));
    LogManager::Instance()->add(VehicleManager::kLevelupLogType, log);
}

}  // namespace

ActionResult levelupVehicle(VehicleManager& m, bool all) {
    if (m.getLevelupItemOnHand() <= 0) return ActionResult::refused(Refusal::NotEnough);
    int count = 1;
    if (all) {
        // Caps "all" at what finishes the level, because doLevelup resets the experience to 0 and
        // carries nothing over. With a need of 50, 45 reached and 20 items held, missing is 5 and
        // only 5 items go in.
        const long long missing = m.get(VehicleManager::EXP_NEED).getInt64() - m.get(VehicleManager::EXP).getInt64();
        // The manager refuses a count below 1 (a saved exp past its need).
        count = static_cast<int>(std::min<long long>(m.getLevelupItemOnHand(), missing));
    }
    ActionResult result;
    openPowerBracket(result);
    // True only when the level rose; the items go into its experience either way.
    m.doLevelup(count);
    result.applied = true;
    closePowerBracket(result);
    m.save();
    vehicleActionsItems()->save();
    actionsteps::sweepBadges();
    actionsteps::upload();
    return result;
}

ActionResult equipVehicle(VehicleManager& m, VehicleInfo* vehicle) {
    if (vehicle && !vehicle->canUse()) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    openPowerBracket(result);
    // Both manager calls save the vehicle document themselves, which is why no save follows here.
    if (vehicle) m.doEquip(vehicle);
    else m.doUnEquip();
    result.applied = true;
    m.checkUpgrade();
    closePowerBracket(result);
    return result;
}

ActionResult openSpecialVehicle(VehicleManager& m, VehicleInfo& v) {
    if (v.get(VehicleInfo::LEVEL) > 0) return ActionResult::refused(Refusal::NotAllowed);
    const int item = v.get(VehicleInfo::OPEN_ITEM).getInt();
    const int amount = v.get(VehicleInfo::OPEN_COST).getInt();
    if (held(item) < amount) return ActionResult::refused(Refusal::NotEnough);
    ActionResult result;
    openPowerBracket(result);
    vehicleActionsItems()->add(static_cast<ItemInfo::ETYPE>(item), -static_cast<long long>(amount));
    // The level has to be set before calBaseStat, which looks up the ability, level-up item and
    // need by the current level.
    v.set(VehicleInfo::LEVEL, 1);
    logSpecial(v, 1, item, amount);
    v.calBaseStat();
    result.applied = true;
    m.save();
    vehicleActionsItems()->save();
    actionsteps::upload();
    m.checkUpgrade();
    closePowerBracket(result);
    return result;
}

ActionResult levelupSpecialVehicle(VehicleManager& m, VehicleInfo& v) {
    if (v.get(VehicleInfo::LEVEL) <= 0) return ActionResult::refused(Refusal::NotAllowed);
    // A vehicle without rows in the ability table has a maximum of -1, so it is refused here as
    // well.
    if (v.get(VehicleInfo::LEVEL) >= v.get(VehicleInfo::MAX_LEVEL)) return ActionResult::refused(Refusal::AtMaximum);
    // Kept in a local because calBaseStat below replaces LEVELUP_ITEM with the new level's item,
    // while the payment and the log must name the item used for the old one.
    const int item = v.get(VehicleInfo::LEVELUP_ITEM).getInt();
    if (held(item) <= 0) return ActionResult::refused(Refusal::NotEnough);
    ActionResult result;
    openPowerBracket(result);
    v.add(VehicleInfo::LEVEL_PROGRESS, 1);
    // Progress starts again at 0 on each level. With a need of 3 and a progress of 2, this item
    // makes 3, the level rises by one and calBaseStat loads the next need.
    if (v.get(VehicleInfo::LEVEL_PROGRESS) >= v.get(VehicleInfo::LEVELUP_NEED)) {
        v.add(VehicleInfo::LEVEL, 1);
        v.set(VehicleInfo::LEVEL_PROGRESS, 0);
        v.calBaseStat();
    }
    vehicleActionsItems()->add(static_cast<ItemInfo::ETYPE>(item), -1);
    logSpecial(v, v.get(VehicleInfo::LEVEL).getInt(), item, 1);
    result.applied = true;
    m.save();
    vehicleActionsItems()->save();
    m.checkUpgrade();
    actionsteps::upload();
    closePowerBracket(result);
    return result;
}

ActionResult enchantVehicle(VehicleManager& m, int line) {
    ActionResult result;
    openPowerBracket(result);
    // False covers a lost roll as well as a refused try. After a lost roll the manager has already
    // spent and saved the items, so there is nothing to undo; the result is only marked as not
    // measured, and the bracket is not closed.
    if (!m.doEnchant(line)) {
        result.refusal = Refusal::NotAllowed;
        result.powerMeasured = false;
        return result;
    }
    result.applied = true;
    closePowerBracket(result);
    actionsteps::upload();
    return result;
}
