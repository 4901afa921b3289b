// The party screen's player actions.
#include "growth/PartyActions.h"

#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

constexpr int kTextCannotLevelup = 1586;

}  // namespace

ActionResult levelupUnit(PlayerBattleInfo* profile, PlayerInfo& unit) {
    if (!unit.canLevelup()) return ActionResult::refused(Refusal::NotEnough, kTextCannotLevelup);
    ActionResult result;
    openPowerBracket(result);
    unit.doLevelup();
    UserDataManager::Instance()->checkUpgrade();
    if (profile) profile->saveUnitData();
    result.applied = true;
    closePowerBracket(result);
    return result;
}

ActionResult levelupAllUnits(PlayerBattleInfo& profile, std::vector<PlayerInfo*>& levelled) {
    levelled.clear();
    ActionResult result;
    openPowerBracket(result);
    for (const auto& record : profile.getUnitList()) {
        PlayerInfo* unit = record.get();
        if (!unit->canLevelup()) continue;
        unit->levelBefore = unit->level.getInt();
        levelled.push_back(unit);
        while (unit->canLevelup()) unit->doLevelup();
    }
    if (levelled.empty()) return ActionResult::refused(Refusal::NotEnough);
    result.applied = true;
    closePowerBracket(result);
    UserDataManager::Instance()->checkUpgrade();
    profile.saveUnitData();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return result;
}
