#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The level pass (kind 4).
// Least form: keeps its document "levelup" (KeptEventInfo) until its own rules are built.
class LevelupEventInfo : public KeptEventInfo {
public:
    // The premium level pass was bought (a real-money package's effect): "ISBUY" of the document.
    bool isPremiumBought() const {
        return m_document.isObject() && m_document["ISBUY"].isBool() && m_document["ISBUY"].asBool();
    }
    void setPremiumBought() {
        if (!m_document.isObject()) m_document = Json::Value(Json::objectValue);
        m_document["ISBUY"] = true;
    }
    LevelupEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_levelup, 0) {}
};
