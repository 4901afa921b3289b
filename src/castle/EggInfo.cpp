/*
 * Looks an egg up in its table by id, and turns it hatched as a side effect of asking for the time
 * left.
 */
#include "castle/EggInfo.h"

#include "battle/GameManager.h"
#include "castle/CastleManagerClock.h"
#include "engine/RXExcel.h"

namespace {
constexpr int kColumnPicture = 2;
constexpr int kColumnHatchMs = 4;
constexpr int kColumnDragon = 5;
}  // namespace

bool EggInfo::calBaseStat() {
    const RXExcel& table = GameManager::Instance()->getTable("dragonegg");
    const int row = table.findRow(0, eggId.getInt());
    // Cleared even when the row is missing, so a running end time must be set after this call.
    hatchEndTime = _FILETIME{};
    pictureIndex = row < 0 ? 0 : table.getInt(row, kColumnPicture);
    // The column holds milliseconds and the cast drops the fraction, so 90500 gives 90 seconds.
    hatchSeconds = row < 0 ? 0 : static_cast<int>(static_cast<float>(table.getInt(row, kColumnHatchMs)) / 1000.0f);
    petId = row < 0 ? 0 : table.getInt(row, kColumnDragon);
    name = row < 0 ? std::string() : GameManager::Instance()->getName(eggId.getInt());
    return row >= 0;
}

int EggInfo::getRemainTime() {
    const long long left = castleclock::ticksUntil(hatchEndTime);
    if (left <= -castleclock::kTicksPerSecond) {
        state = HATCHED;
        return 0;
    }
    return static_cast<int>(left / castleclock::kTicksPerSecond);
}
