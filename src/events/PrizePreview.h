#pragma once
// The animation that shows a collection item offered as an event's prize (a unit, a vehicle,
// a wing or a god weapon), found in the player's own records by the item's data kind. Items
// of any other kind, or ids no record holds, have no preview (empty name). Frame thread.
#include <string>

struct PrizePreview {
    // GameManager::getDataKind of the item.
    int kind = 0;
    // The record's animation name; empty without a preview.
    std::string animation;
    // The row to play: a wing's own row, else 0.
    int row = 0;
};

namespace RX {

// Data kinds that have a preview.
constexpr int kPrizeKindUnit = 2, kPrizeKindVehicle = 4, kPrizeKindWing = 11, kPrizeKindGodWeapon = 12;

// withUnits: whether a unit's animation counts (some prizes show units as icons only).
PrizePreview prizePreviewOf(int itemId, bool withUnits);

}  // namespace RX
