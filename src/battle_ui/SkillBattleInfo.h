#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle_ui/SkillInfo.h"
#include "online/NetDataManager.h"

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
    // "skill" = {decimal skill id: [level, copies]} for every owned collectable skill (slot 8
    // 0); "skill_battle" = {"USE_IDX": deck, "0".."4": five active-list positions, -1 empty}.
    // Loads skip unknown ids and read what is missing or mistyped as 0; a deck index outside
    // 0 to 4 reads as 0. Both end by revalidating the slots (setSlot), so "skill" must come
    // first: a slot whose skill is not owned is emptied.
    bool loadSkillInfo(Json::Value& document);
    bool loadSkillSlotInfo(Json::Value& document);
    void saveSkillInfo();
    void saveSkillSlotInfo();
    Json::Value skillDocument() const;
    Json::Value slotDocument() const;

    // In `deck` (-1 = current) duplicates are cleared, the first winning; in every deck a slot
    // whose skill is not owned is emptied.
    void setSlot(int deck);
    // Into the first open, empty slot of the deck (-1 = current); false for a null or unowned
    // skill, one already in the deck, or no such slot.
    bool addSlot(SkillInfo* skill, int deck);
    // Empties the slot holding the skill (nothing when none does), then revalidates the
    // current deck.
    void removeSlot(SkillInfo* skill, int deck);
    // The slot 0-4 holding the skill in the deck, or -1.
    int getSlotIdx(SkillInfo* skill, int deck) { return isInSlot(skill, deck); }

    // Null when no skill of the list has that id.
    SkillInfo* findSkill(int id, bool jobSkill);
    // Slot 0-4 of a deck (-1 = the current one); null when empty or out of range.
    SkillInfo* getSlot(int slot, int deck = -1);
    int isInSlot(SkillInfo* skill, int deck = -1);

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
    // Skill ids, -1 = empty.
    std::array<std::array<int, kSlots>, kDecks> decks{};

private:
    // The position of a skill in the active list, -1 when it is not there.
    int activeIndex(const SkillInfo* skill) const;
};
