#include "events/LimitTimeEventManager.h"

#include "engine/RXExcel.h"
#include "store/PackageManager.h"

void LimitTimeEventManager::init() {
    offers.clear();
    RXExcel table("limittimeeventtable");
    const _FILETIME closed = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    for (int row = 0; row < table.rowCount; ++row) {
        auto offer = std::make_unique<LimitTimeEventInfo>();
        offer->id = table.getInt(row, 0);
        offer->pictureFrame = table.getInt(row, 3);
        offer->duration = table.getInt(row, 1) / 1000;
        offer->column4 = table.getInt(row, 4);
        offer->package = PackageManager::Instance()->getPackage(table.getInt(row, 2));
        offer->endTime = closed;
        offers.push_back(std::move(offer));
    }
}
