#pragma once
#include "player/ActionResult.h"

class CastleFarmBuildingInfo;
class CastleFarmInfo;
class CastleHouseInfo;
class CastleOneFarmInfo;
class CastleShrineInfo;

// The castle screens' player actions. Each applies its rule to the castle's records and the
// items, then takes the steps that follow it in its own order: the documents saved (the farm's
// "castle_farm", the items'), the upload, the badge sweeps, the quest and event counts. A
// refused action changes nothing. Frame thread.

// --- The farm's plots

// A seed of that kind sown on an empty plot: it grows for its seed's time from now. Refused
// without such a seed held.
ActionResult plantFarmSeed(CastleFarmInfo& farm, CastleOneFarmInfo& plot, int kind);
// That many watering cans poured on a growing plot, each taking the farm's can time off its
// growth.
ActionResult waterFarmPlot(CastleFarmInfo& farm, CastleOneFarmInfo& plot, int cans);
// A crop whose time ran out ripens; true when the plot is ripe.
bool ripenFarmPlot(CastleOneFarmInfo& plot);
// A ripe plot harvested: its yield as farm experience, then as much of it as the storehouse
// (as large as the experience left it) still takes, granted through the reward box ("CFH");
// the farm quest and the harvest event counted. Refused unless the plot is ripe.
ActionResult harvestFarmPlot(CastleFarmInfo& farm, CastleOneFarmInfo& plot);

// --- The farm's buildings

// The next level started on an idle building, its material paid; it takes the level's time.
// Refused unless idle and paid for.
ActionResult levelupFarmBuilding(CastleFarmInfo& farm, CastleFarmBuildingInfo& building);
// Time tickets already used ("CFT"): that many seconds off the building's level-up.
ActionResult reduceFarmBuildingTime(CastleFarmInfo& farm, CastleFarmBuildingInfo& building, int seconds);
// A watched ad: one of the day's ads spent for the farm's ad time off the level-up. Refused
// when none are left.
ActionResult reduceFarmBuildingTimeByAd(CastleFarmInfo& farm, CastleFarmBuildingInfo& building);
// A finished level-up taken: the building's next level and its stats. Refused unless finished.
ActionResult finishFarmBuildingLevelup(CastleFarmInfo& farm, CastleFarmBuildingInfo& building);

// --- The houses and the shrine

// The houses' notice flags made anew, as their screen opens.
void refreshHouseBadges(CastleHouseInfo& houses);
// The shrine's buffs started, changed (both paid) or stopped inside the power bracket, then
// uploaded. Refused when the shrine's rule refused (stopping never is); the bracket is
// measured and the upload asked for all the same.
ActionResult startShrineBuffs(CastleShrineInfo& shrine);
ActionResult changeShrineBuffs(CastleShrineInfo& shrine);
ActionResult stopShrineBuffs(CastleShrineInfo& shrine);
