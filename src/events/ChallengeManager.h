#pragma once
#include <json/json.h>

#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

class PlayerInfo;

// The challenges; so far the entry the hero's stat computation calls after every run. The
// hero-stat missions come with the challenge screens. Owned by the player state; frame
// thread.
class ChallengeManager {
public:
    void init() {}
    void checkUpgrade() {}
    // Re-evaluates the hero-stat missions from the hero's slots; no result.
    void checkUpgradeStat(PlayerInfo* hero);

    // The hero last evaluated and how often; the missions read it.
    PlayerInfo* lastHero = nullptr;
    int statChecks = 0;

    // "hero_stat", "tamsel_collect" and "skill_collect" kept as the server sent them until the
    // challenge screens read them; save hands them back.
    bool loadStat(Json::Value& document) { return m_stat.load(document); }
    bool loadTamsel(Json::Value& document) { return m_tamsel.load(document); }
    bool loadSkill(Json::Value& document) { return m_skill.load(document); }
    void save() const {
        m_stat.save();
        m_tamsel.save();
        m_skill.save();
    }

private:
    KeptDocument m_stat{NetDataManager::SAVE_FILE_NAME_challenge_stat};
    KeptDocument m_tamsel{NetDataManager::SAVE_FILE_NAME_challenge_tamsel};
    KeptDocument m_skill{NetDataManager::SAVE_FILE_NAME_challenge_skill};
};
