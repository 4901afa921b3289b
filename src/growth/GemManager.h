#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "battle_ui/BuffInfo.h"
#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The gems; so far the list of abilities in force that the hero reads, empty until the gem
// tables come with hero growth. Owned by the account profile; frame thread.
class GemManager {
public:
    void init() {}
    void initSetBuffs() {}
    // The abilities in force, same types merged, in list order.
    std::vector<std::unique_ptr<BuffInfo>>& getEquipGemBuffs() { return m_buffs; }
    // "gem" kept as the server sent it until the gem list is built; save hands it back.
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

private:
    std::vector<std::unique_ptr<BuffInfo>> m_buffs;
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_gemInfo};
};
