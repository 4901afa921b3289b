#pragma once
#include <json/json.h>

#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The arena's record.
// Until its own rules are built it keeps "arena" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class ArenaManager {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    // The season of a login and the arena notices join with the arena screens.
    void init() {}
    void proc() {}
    void checkUpgrade() {}
    // Set by the content pass (content 38).
    unsigned char open = 0;

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_arena};
};
