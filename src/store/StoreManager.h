#pragma once
#include <json/json.h>

#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The store's record.
// Until its own rules are built it keeps "store" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class StoreManager {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    // Time pass 0 removes the ads. A pass counts while it is permanent or has more than one
    // second left on the game clock.
    bool getTimePassActivation(int pass) const {
        if (pass < 0 || pass >= kTimePasses) return false;
        if (timePassPermanent[pass]) return true;
        const unsigned long long now = app::FT2ULL(app::FTGetNow());
        const unsigned long long end = app::FT2ULL(timePassEnd[pass]);
        return end > now && end - now > app::FT_SECOND;
    }
    static constexpr int kTimePasses = 2;
    bool timePassPermanent[kTimePasses] = {false, false};
    _FILETIME timePassEnd[kTimePasses] = {};
    // The shop lists of a login and the store's notices join with the store screen.
    void init() {}
    void checkUpgrade() {}
    // Set by the content pass (content 0).
    unsigned char open = 0;

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_store};
};
