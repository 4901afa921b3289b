// LimitTimeEventManager: the offers' records, their sale time and their opening.
#include "store/LimitTimeEventManager.h"

#include "engine/RXExcel.h"
#include "engine/RXUtil.h"
#include "online/NetDataManager.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"

namespace {
// Just under a second of ticks: an offer with a second or less left counts as closed.
constexpr long long kActiveTicks = 9999999;
}  // namespace

// Frees the previous records, so a pointer obtained from getLimitTimeEventInfo before this call
// dangles afterwards; current is cleared first for that reason.
void LimitTimeEventManager::init() {
    current = nullptr;
    offers.clear();
    RXExcel table("limittimeeventtable");
    const _FILETIME closed = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    for (int row = 0; row < table.rowCount; ++row) {
        auto offer = std::make_unique<LimitTimeEventInfo>();
        offer->id = table.getInt(row, 0);
        offer->pictureFrame = table.getInt(row, 3);
        // Integer division drops the rest: 90500 ms becomes 90 s, and anything under 1000 ms
        // becomes 0, an offer that is already closed when it is put on sale.
        offer->duration = table.getInt(row, 1) / 1000;
        offer->column4 = table.getInt(row, 4);
        offer->package = PackageManager::Instance()->getPackage(table.getInt(row, 2));
        offer->endTime = closed;
        offers.push_back(std::move(offer));
    }
}

LimitTimeEventInfo* LimitTimeEventManager::getLimitTimeEventInfo(int id) {
    for (const auto& offer : offers)
        if (offer && offer->id == id) return offer.get();
    return nullptr;
}

bool LimitTimeEventManager::isActiveLimitTimeEvent(LimitTimeEventInfo* offer) {
    if (!offer) return false;
    // A difference of 9999999 ticks still counts as closed, 10000000 as open; an end time in the
    // past gives a negative difference and is closed too.
    offer->active = app::LocalFileTimeSubtract(offer->endTime, app::FTGetNow()) > kActiveTicks ? 1 : 0;
    return offer->active != 0;
}

bool LimitTimeEventManager::isActiveLimitTimeEvent(int id) { return isActiveLimitTimeEvent(getLimitTimeEventInfo(id)); }

void LimitTimeEventManager::checkUpgrade() {
    // Called for the flag it stores; the result is not needed.
    for (const auto& offer : offers) isActiveLimitTimeEvent(offer.get());
}

std::string LimitTimeEventManager::getRemainTimeDisplayString(LimitTimeEventInfo* offer) {
    // Also answers for a null offer, so the reads of endTime below need no check of their own.
    if (!isActiveLimitTimeEvent(offer)) return "non";
    const long long left = app::LocalFileTimeSubtract(offer->endTime, app::FTGetNow());
    return RXUtil::TimeToString2(left / static_cast<long long>(app::FT_SECOND));
}

void LimitTimeEventManager::setOnLimitTimeEvent(int id) {
    LimitTimeEventInfo* offer = getLimitTimeEventInfo(id);
    if (!offer) return;
    // Counted from now, so opening an offer that is still on sale restarts its time instead of
    // adding to it. The end time must be set before the save, which would otherwise store the old
    // one.
    offer->endTime = app::FTAddSec(app::FTGetNow(), static_cast<int>(offer->duration));
    RXShell::get().showLimitTimeEvent(id);
    UserDataManager::Instance()->getStoreManager()->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}
