#pragma once
#include <json/json.h>

#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The store's record.
// Until its own rules are built it keeps "store" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class StoreManager {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    // The shop lists of a login and the store's notices join with the store screen.
    void init() {}
    void checkUpgrade() {}
    // Set by the content pass (content 0).
    unsigned char open = 0;

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_store};
};
