#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The treasure-box pass (kind 5).
// Least form: keeps its document "treasurebox_levelup" (KeptEventInfo) until its own rules are built.
class TreasureBoxLevelupEventInfo : public KeptEventInfo {
public:
    // The premium treasure-box pass was bought (a real-money package's effect): "PREMIUM" of the document.
    bool isPremiumBought() const {
        return m_document.isObject() && m_document["PREMIUM"].isBool() && m_document["PREMIUM"].asBool();
    }
    void setPremiumBought() {
        if (!m_document.isObject()) m_document = Json::Value(Json::objectValue);
        m_document["PREMIUM"] = true;
    }
    TreasureBoxLevelupEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_treasurebox_levelup, 0) {}
};
