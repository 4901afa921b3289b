#pragma once
#include <json/json.h>

#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The castle shrine's record.
// Until its own rules are built it keeps "castle_shrine" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class CastleShrineInfo {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_castleShrineInfo};
};
