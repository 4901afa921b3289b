// The castle screens' player actions.
#include "castle/CastleActions.h"

#include <algorithm>
#include <functional>

#include "castle/CastleFarmInfo.h"
#include "castle/CastleHouseInfo.h"
#include "castle/CastleShrineInfo.h"
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "online/ActionSteps.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/ProgressAction.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;
using namespace actionsteps;

// The harvest's reward box title, and the farm's repeat quest kind.
constexpr int kTextHarvestTitle = 79;
constexpr int kRepeatQuestFarm = 7;

UserDataManager* user() { return UserDataManager::Instance(); }
ItemInfo* items() { return user()->getItemInfo(); }
long long held(int id) { return items()->get(static_cast<ItemInfo::ETYPE>(id)).getInt64(); }

// The storehouse is the farm's first building; its power is what it holds.
long long storehouseRoom(const CastleFarmInfo& farm) {
    // A farm without buildings has no room, so a harvest then grants nothing.
    return farm.buildings.empty() ? 0 : farm.buildings[0]->get(CastleFarmBuildingInfo::POWER).getInt64();
}

ActionResult shrineAction(const std::function<bool()>& rule) {
    ActionResult result;
    // The bracket opens before the rule and closes after it, so it spans the whole change.
    openPowerBracket(result);
    // A refusal is the shrine's own to tell; the bracket closes and the upload follows either way.
    result.applied = rule();
    if (!result.applied) result.refusal = Refusal::NotAllowed;
    closePowerBracket(result);
    upload();
    return result;
}

}  // namespace

// --- The farm's plots

ActionResult plantFarmSeed(CastleFarmInfo& farm, CastleOneFarmInfo& plot, int kind) {
    // Tested first because kind indexes the seeds and is added to the FARM_SEEDS item id below.
    if (kind < 0 || kind >= static_cast<int>(farm.seeds.size())) return ActionResult::refused(Refusal::NoTarget);
    if (held(ItemInfo::FARM_SEEDS + kind) < 1) return ActionResult::refused(Refusal::NotEnough);
    plot.state = CastleOneFarmInfo::STATE_GROWING;
    plot.seedIndex = static_cast<unsigned char>(kind);
    plot.endTime = app::FTAddSec(app::FTGetNow(), farm.seeds[static_cast<std::size_t>(kind)]->growSec);
    items()->add(static_cast<ItemInfo::ETYPE>(ItemInfo::FARM_SEEDS + kind), -1);
    saveItems();
    farm.save();
    return applied();
}

ActionResult waterFarmPlot(CastleFarmInfo& farm, CastleOneFarmInfo& plot, int cans) {
    // Negative seconds bring the end nearer: 3 cans of 600 seconds each move it by -1800.
    plot.endTime = app::FTAddSec(plot.endTime, -cans * farm.wateringCanCutSec);
    items()->add(ItemInfo::FARM_CANS, -cans);
    farm.save();
    saveItems();
    farm.checkUpgrade();
    upload();
    return applied();
}

bool ripenFarmPlot(CastleOneFarmInfo& plot) {
    // Runs first so that the state read next takes the current time into account.
    plot.checkUpgrade();
    return plot.state == CastleOneFarmInfo::STATE_RIPE;
}

ActionResult harvestFarmPlot(CastleFarmInfo& farm, CastleOneFarmInfo& plot) {
    if (plot.state != CastleOneFarmInfo::STATE_RIPE) return ActionResult::refused(Refusal::NotAllowed);
    plot.state = CastleOneFarmInfo::STATE_EMPTY;
    // Taken before addExp, so a level gained by this harvest does not change its own yield.
    // seedIndex can still be read, as emptying the plot leaves it alone.
    const long long yield = farm.getYield(plot.seedIndex);
    // The experience counts the full yield, even when the storehouse cuts what is granted.
    farm.addExp(static_cast<int>(yield));
    const long long have = held(ItemInfo::FARM_HARVEST);
    // The room after the experience: a level gained may have opened a bigger storehouse.
    const long long room = storehouseRoom(farm);
    plot.endTime = _FILETIME{};
    farm.save();
    // Have 90, yield 30 and room 100 grant 10; the other 20 are lost. With 110 already held the
    // difference is -10, and the floor of 0 keeps the harvest from taking items away.
    const long long granted = std::max(0LL, have + yield > room ? room - have : yield);
    RXShell& shell = RXShell::get();
    // Emptied before payReward so that the box shows this harvest alone.
    shell.resetRewards();
    RX::payReward(ItemInfo::FARM_HARVEST, granted, "CFH");
    RX::setBuyRewardCanvas(RXStringTable::text(kTextHarvestTitle));
    saveItems();
    const ProgressHooks& progress = user()->getProgressHooks();
    // Counted once for each harvested plot, whatever its yield.
    progress.repeatQuest(kRepeatQuestFarm, 1);
    progress.report(ProgressAction::FarmHarvested, 1);
    sweepBadges();
    upload();
    return applied();
}

// --- The farm's buildings

ActionResult levelupFarmBuilding(CastleFarmInfo& farm, CastleFarmBuildingInfo& building) {
    // Both tests come before the first change, so a refusal leaves the farm and the items
    // untouched.
    if (building.state != CastleFarmBuildingInfo::STATE_IDLE) return ActionResult::refused(Refusal::NotAllowed);
    const long long cost = building.get(CastleFarmBuildingInfo::COST).getInt64();
    if (held(ItemInfo::FARM_LEVEL_MATERIAL) < cost) return ActionResult::refused(Refusal::NotEnough);
    items()->add(ItemInfo::FARM_LEVEL_MATERIAL, -cost);
    saveItems();
    building.state = CastleFarmBuildingInfo::STATE_LEVELLING;
    building.endTime = app::FTAddSec(app::FTGetNow(), building.get(CastleFarmBuildingInfo::DURATION).getInt());
    farm.save();
    return applied();
}

ActionResult reduceFarmBuildingTime(CastleFarmInfo& farm, CastleFarmBuildingInfo& building, int seconds) {
    // The tickets are already off the items when this is called; saveItems below stores that
    // removal along with the shortened time.
    building.endTime = app::FTAddSec(building.endTime, -seconds);
    building.checkUpgrade();
    farm.save();
    saveItems();
    sweepBadges();
    return applied();
}

ActionResult reduceFarmBuildingTimeByAd(CastleFarmInfo& farm, CastleFarmBuildingInfo& building) {
    if (farm.adCount == 0) return ActionResult::refused(Refusal::NotEnough);
    farm.adCount -= 1;
    // The end is moved before checkUpgrade so that the building is judged by the shortened time.
    building.endTime = app::FTAddSec(building.endTime, -static_cast<int>(farm.adCutSec));
    building.checkUpgrade();
    farm.save();
    upload();
    return applied();
}

ActionResult finishFarmBuildingLevelup(CastleFarmInfo& farm, CastleFarmBuildingInfo& building) {
    if (building.state != CastleFarmBuildingInfo::STATE_FINISHED) return ActionResult::refused(Refusal::NotAllowed);
    // The level rises before calBaseStat so that the stats are worked out for the new level. The
    // end time is cleared because no level-up is running any more.
    building.add(CastleFarmBuildingInfo::LEVEL, 1);
    building.state = CastleFarmBuildingInfo::STATE_IDLE;
    building.endTime = _FILETIME{};
    building.calBaseStat();
    sweepBadges();
    farm.save();
    return applied();
}

// --- The houses and the shrine

void refreshHouseBadges(CastleHouseInfo& houses) { houses.checkUpgrade(); }

ActionResult startShrineBuffs(CastleShrineInfo& shrine) {
    return shrineAction([&shrine] { return shrine.shrineBuffStart(true); });
}

ActionResult changeShrineBuffs(CastleShrineInfo& shrine) {
    return shrineAction([&shrine] { return shrine.shrineChangeBuffs(true); });
}

ActionResult stopShrineBuffs(CastleShrineInfo& shrine) {
    // The stop returns nothing, so true is supplied here and the result is never a refusal.
    return shrineAction([&shrine] {
        shrine.shrineBuffStop();
        return true;
    });
}
