#pragma once
#include <json/json.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "battle/ArenaGearInfo.h"
#include "engine/RXCryptoInteger.h"
#include "player/PlayerInfo.h"
#include "player/SkillInfo.h"
#include "player/Stat.h"

class FX;
class RXAnimationInfo;
class VehicleInfo;

// Another player: the face the ranking boards show (level, job, power, nickname, rank, score,
// account id) and, once that player's full battle document has been read, an army the battle
// can field (hero, five units, god weapon, pet, six skills, gear, vehicle) that casts its own
// skills (ArenaPlayerInfoSkill.cpp). Held by shared pointer by the arena, the guild screens,
// the dungeon rivals and the ranking lists; always made by std::make_shared.
//
// Threads: screens and the battle read it on the frame thread. A full parse of another
// account's document runs on a request worker into a fresh record nothing else sees; the
// frame thread then moves that army into the listed record with takeArmy, so a screen never
// sees a half-built or freed army. Peer values are range-checked: a wing without a wing record
// reads -1, a costume look outside the costume table the job's default, a unit without a
// "unitdata" row an empty slot.
class ArenaPlayerInfo : public std::enable_shared_from_this<ArenaPlayerInfo> {
public:
    // The document's hero slots, in "STAT" order: the writer's own table.
    static constexpr const auto& kSnapshotSlots = PlayerInfo::kSnapshotSlots;
    static constexpr int kMemberSlots = 8;
    static constexpr int kHeroSlot = 0;
    static constexpr int kGodWeaponSlot = 6;
    static constexpr int kPetSlot = 7;
    static constexpr int kUnitSlots = 5;
    static constexpr int kSkillSlots = 6;
    static constexpr int kGearPieces = 9;
    // The god weapon fights as this unit, as the player's own does.
    static constexpr int kGodWeaponUnit = 1029;

    // One fielded member: data id (-1 empty), level, its record (null = none).
    struct SlotInfo {
        int id = -1;
        int level = 0;
        std::unique_ptr<PlayerInfo> info;
    };
    // One skill slot: slot 0 the job's active skill, 1-5 the document's skills.
    struct ArenaSkillInfo {
        int id = -1;
        int level = 0;
        std::unique_ptr<SkillInfo> skill;
    };
    // The other player's final hero stats (99 slots, as a PlayerInfo has).
    class StatInfo : public Stat {
    public:
        StatInfo() { setStat(PlayerInfo::STAT_COUNT); }
    };

    ArenaPlayerInfo();
    ~ArenaPlayerInfo();
    ArenaPlayerInfo(const ArenaPlayerInfo&) = delete;
    ArenaPlayerInfo& operator=(const ArenaPlayerInfo&) = delete;

    // The face document {"SIMPLE": [level, job, power]}, or "BASE" items 0, 1 and 5 when
    // "SIMPLE" is missing or empty; power is a decimal text of any length or a whole number.
    // Marks the army not loaded. A text that is not JSON (or no object) changes nothing.
    void setPlayerSimpleInfoJsonData(const std::string& profile);
    // The full battle document: level, job, looks, vehicle, power, hero stats ("STAT": slot 67
    // raised to 10,000, slot 46 set to 10,000 when 0), hero, units, god weapon, skills, gear,
    // costumes and pet. Under the record's lock; loaded is cleared first and set last. A null
    // or empty document only clears loaded. Used directly for the player's own document (frame
    // thread) and for a fresh record on a request worker.
    void setPlayerBattleInfoJsonData(const Json::Value& document);
    // Frame thread: moves the army of a record filled by a full parse into this one (face,
    // looks, members, skills, gear, stats, loaded); nickname, rank, score, account id, result
    // mark and the skill pause stay this record's. The cached animations are dropped.
    void takeArmy(ArenaPlayerInfo& parsed);
    // Job name, texts, looks and the job's active skill (slot 0) from "jobchangetable2": a job
    // without a row reads row 0. A skill the catalogue lacks gets id -1 and never fires.
    void initJob();

    PlayerInfo* getHeroInfo() { return m_slots[kHeroSlot].info.get(); }
    // The hero's record, made empty (level 0, no stats) when the record has none yet: for an
    // opponent the game builds itself rather than reads from a document.
    PlayerInfo* makeHeroInfo() {
        if (!m_slots[kHeroSlot].info) m_slots[kHeroSlot].info = std::make_unique<PlayerInfo>();
        return m_slots[kHeroSlot].info.get();
    }
    PlayerInfo* getGodWeaponInfo() { return m_slots[kGodWeaponSlot].info.get(); }
    PlayerInfo* getPetInfo() { return m_slots[kPetSlot].info.get(); }
    // index 0-4: unit slots 1-5; null outside or when empty.
    PlayerInfo* getUnitInfo(int index);
    SkillInfo* getJobActiveSkill() { return m_skills[0].skill.get(); }
    // index 0-4: skill slots 1-5; null outside or when empty.
    SkillInfo* getSlotSkill(int index);
    const SlotInfo& getSlot(int i) const { return m_slots[static_cast<std::size_t>(i)]; }
    const ArenaSkillInfo& getSkillSlot(int i) const { return m_skills[static_cast<std::size_t>(i)]; }
    StatInfo* getHeroStats() { return m_heroStats.get(); }
    ArenaGearInfo& getGear(int i) { return m_gear[static_cast<std::size_t>(i)]; }

    bool isBattleDataLoaded() const { return m_loaded.load(); }
    void setBattleDataLoaded(bool loaded) { m_loaded = loaded; }

    // --- In-battle casting (ArenaPlayerInfoSkill.cpp)
    // Once a battle frame, in the fighting state (21) only: slot 0, then 1 to 5; the record's
    // pause of kSkillPause seconds after any cast holds every cooldown still.
    void proc();
    void procSkill(SkillInfo* skill);
    void doSkill(SkillInfo* skill);
    // Every slot ready, no pause: called when the record is fielded.
    void skillCoolTimeReset();
    static constexpr float kSkillPause = 1.0f;
    // Where and by whom the last cast went off (the effect starts there).
    struct Cast {
        int skillId = 0;
        int row = 0;
        float x = 0.0f;
        float y = 0.0f;
        bool follows = false;
        const void* caster = nullptr;
        // The started effect; null without an effect manager or a free effect.
        FX* effect = nullptr;
    };
    Cast lastCast;
    int castCount = 0;
    // 0 or 1 while fielded as the first or second mana-stone rival (mode 19), else -1.
    int manaStoneRival = -1;

    // Face and ranking fields.
    RXCryptoInteger score;
    std::uint32_t rank = 0;
    std::string nickname;
    unsigned long long accountId = 0;
    int level = 0;
    int job = 0;
    RXInteger power;
    // Battle data.
    int wing = -1;
    int vehicleIndex = -1;
    // The guild war's mark against this player: 0 not fought, 1 won, 2 lost.
    int warResult = 0;
    int vehicleLevel = 0;
    int godWeaponIndex = -1;
    std::string jobName;
    std::string jobDesc;
    std::string jobTextKey;
    // Job row column 1: the hero actor's look, and the body drawn when no body costume is worn.
    int jobLook = 0;
    // Job row column 7, handed to the hero's battle actor.
    int jobBattleLook = 0;
    int capLook = 0;
    int weaponLook = 0;
    int accessoryLook = 0;
    int bodyCostume = 0;
    // Not owned: the reading player's vehicle list entry at vehicleIndex.
    VehicleInfo* vehicle = nullptr;
    // Cached by the army painter: hero, spare, god weapon, pet.
    std::array<RXAnimationInfo*, 4> cachedAni{};
    // 0 none, 1 won, 2 lost against this player.
    int resultMark = 0;
    float skillPause = 0.0f;

private:
    void clearArmy();
    void readUnits(const Json::Value& units);
    void readSkills(const Json::Value& skills);
    void readGear(const Json::Value& gear);
    void readLooks(const Json::Value& document);
    void readPet(const Json::Value& pet);
    std::unique_ptr<PlayerInfo> makeMember(int dataId, int kind, int level, int listIndex);

    std::mutex m_lock;
    std::atomic<bool> m_loaded{false};
    std::array<SlotInfo, kMemberSlots> m_slots;
    std::unique_ptr<StatInfo> m_heroStats;
    std::array<ArenaSkillInfo, kSkillSlots> m_skills;
    std::array<ArenaGearInfo, kGearPieces> m_gear;
};
