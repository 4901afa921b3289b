/*
 * Builds the limited-time offers from their table and opens them on demand. Whether an offer is on
 * sale follows from its end time alone: init puts that a day into the past, setOnLimitTimeEvent
 * moves it ahead by the duration, and isActiveLimitTimeEvent compares it with now.
 */
#include "events/LimitTimeEventManager.h"

#include "engine/RXExcel.h"
#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"

void LimitTimeEventManager::init() {
    offers.clear();
    RXExcel table("limittimeeventtable");
    const _FILETIME closed = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    for (int row = 0; row < table.rowCount; ++row) {
        auto offer = std::make_unique<LimitTimeEventInfo>();
        offer->id = table.getInt(row, 0);
        offer->pictureFrame = table.getInt(row, 3);
        // The table value is a thousand times the seconds kept here: 3600000 becomes 3600.
        offer->duration = table.getInt(row, 1) / 1000;
        offer->column4 = table.getInt(row, 4);
        offer->package = PackageManager::Instance()->getPackage(table.getInt(row, 2));
        offer->endTime = closed;
        offers.push_back(std::move(offer));
    }
}

LimitTimeEventInfo* LimitTimeEventManager::getLimitTimeEventInfo(int index) {
    if (index < 0 || index >= static_cast<int>(offers.size())) return nullptr;
    return offers[static_cast<std::size_t>(index)].get();
}

bool LimitTimeEventManager::isActiveLimitTimeEvent(int index) {
    LimitTimeEventInfo* offer = getLimitTimeEventInfo(index);
    if (!offer) return false;
    // The division drops fractions, so 1.9 seconds left counts as 1 and is no longer active, while
    // 2.0 still is.
    return app::LocalFileTimeSubtract(offer->endTime, app::FTGetNow()) / static_cast<long long>(app::FT_SECOND) > 1;
}

void LimitTimeEventManager::setOnLimitTimeEvent(int index) {
    LimitTimeEventInfo* offer = getLimitTimeEventInfo(index);
    if (!offer) return;
    // Set before the save below, which has to write the new end time.
    offer->endTime = app::FTAdd(app::FTGetNow(), 0, 0, 0, static_cast<int>(offer->duration));
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->doButtonShowLimitTimeEvent(index);
    UserDataManager::Instance()->getStoreManager()->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}
