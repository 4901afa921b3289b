#include "events/AssetConsumptionEventInfo.h"

#include "events/EventManager.h"
#include "online/NetDataManager.h"
#include "player/UserDataManager.h"

AssetConsumptionEventInfo::AssetConsumptionEventInfo() : KeptEventInfo(nullptr, kPackageSets) {}

void AssetConsumptionEventInfo::initQuest() {
    if (kind == 7) m_saveName = NetDataManager::SAVE_FILE_NAME_event_asset_consume;
    if (kind == 9) m_saveName = NetDataManager::SAVE_FILE_NAME_event_asset_consume2;
    if (isShared()) m_sharedSaveName = EventManager::sharedSaveName(kind);
}

void AssetConsumptionEventInfo::save() {
    if (isShared()) {
        UserDataManager::Instance()->getEventManager()->saveAssetConsume(saveGroup);
        return;
    }
    KeptEventInfo::save();
}
