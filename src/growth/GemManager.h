#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "battle_ui/BuffInfo.h"
#include "engine/RXRandomUtility.h"
#include "growth/GemInfo.h"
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

    // A new gem of a grade with a random mark (0 to 2) and type (0 to 5), added to the gems.
    // The gem list's own document comes with the gem tables; until then made gems live in
    // memory only.
    GemInfo* makeGem(int grade) {
        auto gem = std::make_unique<GemInfo>();
        gem->set(GemInfo::MARK, RXRandomUtility::getRandomIntValue(0, 2, RXRandomUtility::m_randomEngine));
        gem->set(GemInfo::GRADE, grade);
        gem->set(GemInfo::TYPE, RXRandomUtility::getRandomIntValue(0, 5, RXRandomUtility::m_randomEngine));
        gems.push_back(std::move(gem));
        return gems.back().get();
    }
    // The reward id of a gem: 800000 + 100 x grade + 10 x mark + type.
    static int rewardId(GemInfo& gem) {
        return 800000 + 100 * gem.get(GemInfo::GRADE).getInt() + 10 * gem.get(GemInfo::MARK).getInt() +
               gem.get(GemInfo::TYPE).getInt();
    }
    std::vector<std::unique_ptr<GemInfo>> gems;

private:
    std::vector<std::unique_ptr<BuffInfo>> m_buffs;
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_gemInfo};
};
