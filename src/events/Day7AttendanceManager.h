#pragma once
#include <json/json.h>

#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The seven-day attendance record.
// Until its own rules are built it keeps "day7" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class Day7AttendanceManager {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    // All days unclaimed; the save download calls it before load.
    void reset() { m_document.reset(); }
    // The days of a login and the attendance notice join with the attendance screen.
    void init() {}
    void checkUpgrade() {}

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_day7};
};
