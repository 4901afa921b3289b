// The animation of a collection item shown as an event's prize.
#include "events/PrizePreview.h"

#include "battle/GameManager.h"
#include "growth/GodWeaponManager.h"
#include "growth/VehicleInfo.h"
#include "growth/VehicleManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "player/WingInfo.h"

namespace RX {

// Finds the preview by the item's data kind, which picks the record list to search. The kind is
// filled in even when no record is found, so a caller can still tell what sort of item it is.
PrizePreview prizePreviewOf(int itemId, bool withUnits) {
    PrizePreview p;
    p.kind = GameManager::getDataKind(itemId);
    PlayerBattleInfo* army = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!army) return p;
    switch (p.kind) {
        case kPrizeKindUnit:
            // Leaves the name empty with kind still kPrizeKindUnit, so the caller can fall back to
            // an icon.
            if (!withUnits) break;
            if (PlayerInfo* unit = army->findUnit(itemId, 0)) p.animation = unit->aniName;
            break;
        case kPrizeKindVehicle:
            if (VehicleManager* vehicles = army->getVehicleManager())
                if (VehicleInfo* v = vehicles->find(itemId)) p.animation = v->aniName;
            break;
        case kPrizeKindWing:
            // Of the four kinds only a wing sets row as well; the others keep the default 0.
            if (WingInfo* w = army->findWingInfo(itemId)) {
                p.animation = w->aniName;
                p.row = w->aniRow;
            }
            break;
        case kPrizeKindGodWeapon:
            if (GodWeaponManager* weapons = army->getGodWeaponManager())
                if (PlayerInfo* g = weapons->find(itemId)) p.animation = g->aniName;
            break;
        default:
            break;
    }
    return p;
}

}  // namespace RX
