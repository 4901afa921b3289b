#pragma once
#include <json/json.h>

#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The castle's block-matching game record.
// Until its own rules are built it keeps "block" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class CastleBlockGameInfo {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_BLOCKINFO};
};
