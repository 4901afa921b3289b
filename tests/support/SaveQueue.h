#pragma once
#include <json/json.h>

#include <string>

#include "online/NetDataManager.h"

namespace testsupport {

// The save document named that waits in the upload queue, or null when none does.
inline Json::Value pendingSave(const std::string& name) {
    const auto saves = NetDataManager::Instance()->pendingSaveData();
    const auto it = saves.find(name);
    return it == saves.end() ? Json::Value() : it->second;
}

}  // namespace testsupport
