#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle_ui/SkillInfo.h"
#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The player's skill lists: the active skills (rows of "hero_active_skill", id in column 1),
// the job skills (rows of "job_passive_skill", id in column 0), the current job's active
// skill and passive list (set by the account profile's job set-up), five skill decks of five
// slots and the five slot locks. Owned by the account profile; frame thread.
class SkillBattleInfo {
public:
    static constexpr int kSlots = 5;
    static constexpr int kDecks = 5;

    struct SlotLock {
        unsigned char open = 0;
        std::string title;
        std::string caption;
        std::string unlockText;
    };

    // Every deck slot empty.
    void init();
    // The two skill lists from their tables, each skill's level 1.
    void initSkillInfo();
    // "skill" and "skill_battle" kept as the server sent them until the skill lists read
    // them; the saves hand them back.
    bool loadSkillInfo(Json::Value& document) { return m_skillDocument.load(document); }
    bool loadSkillSlotInfo(Json::Value& document) { return m_slotDocument.load(document); }
    void saveSkillInfo() { m_skillDocument.save(); }
    void saveSkillSlotInfo() { m_slotDocument.save(); }

    // Null when no skill of the list has that id.
    SkillInfo* findSkill(int id, bool jobSkill);
    // Slot 0-4 of a deck (-1 = the current one); null when empty or out of range.
    SkillInfo* getSlot(int slot, int deck = -1);
    int isInSlot(SkillInfo* skill, int deck = -1);

    // Casts a skill: its cooldown restarts and the gap between two casts begins. On the main
    // lobby's main tab the bar plays the cast effect over it (0 the job skill, 1 + its slot).
    void doSkill(SkillInfo* skill);
    // Automatic casting on or off, stored as the per-account "SKILL_AUTO".
    void doSkillAutoOnOff();
    // The frame's count-down of the cast gap and of the current deck's and the job skill's
    // cooldowns, none below 0.
    void update(float dt);

    std::vector<std::unique_ptr<SkillInfo>> activeSkills;
    std::vector<std::unique_ptr<SkillInfo>> jobSkills;
    SkillInfo* jobActiveSkill = nullptr;
    // Not owned: records of jobSkills.
    std::vector<SkillInfo*> jobPassiveSkills;
    std::array<SlotLock, kSlots> slotLocks;
    std::array<unsigned char, kSlots> slotOpen{};
    int currentDeck = 0;
    // Skills cast by themselves; the per-account "SKILL_AUTO", copied when the game is entered.
    bool autoCast = false;
    // Seconds of the gap after a cast (1 after each cast).
    float castGap = 0.0f;
    // Skill ids, -1 = empty.
    std::array<std::array<int, kSlots>, kDecks> decks{};

private:
    KeptDocument m_skillDocument{NetDataManager::SAVE_FILE_NAME_skillInfos};
    KeptDocument m_slotDocument{NetDataManager::SAVE_FILE_NAME_skillBattle};
};
