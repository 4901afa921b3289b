#pragma once
#include <memory>
#include <vector>

#include "battle_ui/BuffInfo.h"

// The gems; so far the list of abilities in force that the hero reads, empty until the gem
// tables come with hero growth. Owned by the account profile; frame thread.
class GemManager {
public:
    void init() {}
    void initSetBuffs() {}
    // The abilities in force, same types merged, in list order.
    std::vector<std::unique_ptr<BuffInfo>>& getEquipGemBuffs() { return m_buffs; }

private:
    std::vector<std::unique_ptr<BuffInfo>> m_buffs;
};
