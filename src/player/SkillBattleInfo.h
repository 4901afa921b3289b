#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "player/SkillInfo.h"

// The player's skills: the active skills (rows of "hero_active_skill", id in column 1), the
// job skills (rows of "job_passive_skill", id in column 0), the current job's active skill and
// passive list (set by the account profile's job set-up), five skill decks of five slots and
// the five slot locks shared by the decks. In battle it runs the cooldowns of the job skill and
// of the current deck, casts what is ready when automatic casting is on, and keeps one second
// between two casts. Saves "skill" (owned skills: level and copies) and "skill_battle" (the
// decks). Owned by the account profile; frame thread, except the two document loaders, which
// the save download runs at login before any battle.
//
// Bad save data is absorbed: unknown skill ids are skipped, a slot naming a skill not owned
// empties, a slot position outside the active list names no skill, duplicates in the current
// deck keep the lower slot, wrongly typed members read as their defaults and "USE_IDX" is
// clamped to 0..4.
class SkillBattleInfo {
public:
    static constexpr int kSlots = 5;
    static constexpr int kDecks = 5;
    // Seconds between two casts; cooldowns stand still meanwhile.
    static constexpr float kCastGap = 1.0f;
    // Cooldowns run on frame time x (battle time scale - this): real time at the usual 1.5.
    static constexpr float kCooldownSpeedOffset = 0.5f;
    // Sounds of a cast outside the arena: this + the effect number.
    static constexpr int kCastSoundBase = 400000;
    static constexpr int kArenaMode = 22;

    struct SlotLock {
        unsigned char open = 0;
        std::string title;
        std::string caption;
        std::string unlockText;
    };

    // Every deck slot empty (current deck, lists and switches stay).
    void init();
    // The two skill lists from their tables; no skill owned yet (level 0), each at its full
    // cooldown.
    void initSkillInfo();

    // Revalidates the slot table (deck -1: the current deck): duplicates in that deck are
    // cleared, the first kept; then in every deck a slot takes its skill only when owned.
    void setSlot(int deck);
    // Puts an owned skill into the first open, empty slot of the deck; false when it is null,
    // not owned, already in the deck, not in the active list or no slot is free.
    bool addSlot(SkillInfo* skill, int deck = -1);
    // Empties the slot holding the skill, then revalidates the current deck.
    void removeSlot(SkillInfo* skill, int deck = -1);
    // The slot position (place in the active list) of the first slot holding the skill; -1.
    int isInSlot(SkillInfo* skill, int deck = -1);
    // The slot number 0-4 holding the skill; -1.
    int getSlotIdx(SkillInfo* skill, int deck = -1);
    // Slot 0-4 of a deck (-1 = the current one); null when empty or out of range.
    SkillInfo* getSlot(int slot, int deck = -1);
    // Null when no skill of the list has that id.
    SkillInfo* findSkill(int id, bool jobSkill);

    // --- Battle (called by each battle mode's frame; the casts are the battle core's share,
    // battle/SkillBattleInfoCast.cpp)
    void proc();
    void procSkill(SkillInfo* skill);
    // The cast; the caller makes sure the cooldown is 0.
    void doSkill(SkillInfo* skill);
    // Ends every running cooldown of the job skill and the current deck; with resetMeter also
    // their damage totals and the damage meter's shown values.
    void skillCoolTimeReset(bool resetMeter);
    // Flips automatic casting and stores it per account as "SKILL_AUTO".
    void doSkillAutoOnOff();
    void resetLevelupEffect();
    // On the main lobby's main tab its skill bar plays the cast effect over the skill (0 the
    // job skill, 1 + its slot).
    void showCastOnLobby(SkillInfo* skill);

    // --- Save documents
    Json::Value skillDocument() const;
    Json::Value slotDocument() const;
    void saveSkillInfo();
    void saveSkillSlotInfo();
    // "skill": {id: [level, copies]}; the slots are revalidated after.
    bool loadSkillInfo(Json::Value& document);
    // "skill_battle": {"USE_IDX": deck, "0".."4": five positions}; revalidated after.
    bool loadSkillSlotInfo(Json::Value& document);

    std::vector<std::unique_ptr<SkillInfo>> activeSkills;
    std::vector<std::unique_ptr<SkillInfo>> jobSkills;
    SkillInfo* jobActiveSkill = nullptr;
    // Not owned: records of jobSkills.
    std::vector<SkillInfo*> jobPassiveSkills;
    // The active skills that are saved in "skill" (value slot 8 is 0), in row order.
    std::vector<SkillInfo*> collectableSkills;
    std::array<SlotLock, kSlots> slotLocks;
    std::array<unsigned char, kSlots> slotOpen{};
    int currentDeck = 0;
    // Skills cast by themselves; the per-account "SKILL_AUTO", copied when the game is entered.
    bool autoCast = false;
    // Slot positions (place in the active list), -1 = empty: what "skill_battle" stores.
    std::array<std::array<int, kSlots>, kDecks> decks{};
    // The skills of the slots as the last revalidation found them.
    std::array<std::array<SkillInfo*, kSlots>, kDecks> slotSkills{};
    // Seconds before the next cast may start.
    float castGap = 0.0f;
    // The cast target checks run against this side's skills: false for an arena opponent's
    // copy, which casts from the opponent's leader at the player's.
    bool playerOwned = true;

private:
    static int deckOf(int deck, int current) { return deck == -1 ? current : deck; }
    int positionOf(const SkillInfo* skill) const;
};
