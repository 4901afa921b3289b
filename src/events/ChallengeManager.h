#pragma once
#include <json/json.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/REWARD_INFO.h"

class PlayerInfo;
class SkillInfo;

// A challenge's progress: open, reached (claimable) or claimed. States only rise.
enum class ChallengeState : unsigned char { OPEN = 0, REACHED = 1, CLAIMED = 2 };

// The rewards of a challenge: up to six pairs of its "rewardtable" row.
struct ChallengeRewards {
    static constexpr int kMax = 6;
    unsigned char count = 0;
    std::array<REWARD_INFO, kMax> rewards;
};

// A hero-stat challenge ("herostatsystem": 2 title row, 3 description row, 4 goal, 5 reward
// id, the text cell the ability type's name): one stat slot of the hero must reach the goal, or, for
// the damage-reduction multipliers, fall to it.
struct StatQuestInfo : ChallengeRewards {
    std::string title;
    std::string desc;
    int16_t abilityType = 0;
    int goal = 0;
    std::string goalText;
    // The hero stat slot measured; -1 when no slot carries the ability type.
    int16_t statSlot = -1;
    int currentValue = 0;
    std::string currentText;
    std::string progressText;
    ChallengeState state = ChallengeState::OPEN;
};

// A collection challenge ("tamselcollecttable" with unit ids, "skillcollecttable" with skill
// ids: 1 title row, 2 description row, 3 to 5 the required ids (0 an empty place), 6 the
// required level, 7 reward id): every required record must reach the level.
struct CollectQuestInfo : ChallengeRewards {
    static constexpr int kPlaces = 3;
    std::string title;
    std::string desc;
    std::array<int16_t, kPlaces> requiredIds{};
    int16_t requiredLevel = 0;
    ChallengeState state = ChallengeState::OPEN;
};

// The challenges: three lists of permanent achievements, the notice dots and one save
// document per list ("hero_stat", "tamsel_collect", "skill_collect"), each
// {"STATE": [state of each challenge, in row order]}. The checks move open challenges to
// reached and never lower a state; the popup claims them. A document without a "STATE"
// array changes nothing; entries past the list are ignored, challenges past the array keep
// theirs; a state outside 0-2 reads as 0. Owned by the player state; frame thread (the loads
// on the save download's worker at login, before the lobby).
class ChallengeManager {
public:
    // The damage-reduction multipliers (10000 = no reduction) and the rate slots above 10000.
    static bool isReductionSlot(int slot);
    static constexpr int kAttackSpeedSlot = 40, kAttackSpeedBonusSlot = 21;
    static constexpr int kNoReduction = 10000;
    // The player's record of a required unit or skill; null when there is none.
    static PlayerInfo* findUnit(int id);
    static SkillInfo* findSkill(int id);

    // Rebuilds the three lists from their tables; all states open.
    void init();
    // Any notice from the three checks; the hero is the profile's first.
    void checkUpgrade();
    void checkUpgradeStat(PlayerInfo* hero);
    void checkUpgradeTamsel();
    void checkUpgradeSkill();

    // The display text of a stat value (no percent sign).
    static std::string getStatDesc(int slot, int value);
    // "%.1f" of value / 100, shown positive unless the type is a rate type (51 to 62).
    static std::string getBuffDesc(int type, int value);

    void saveStat() const;
    void saveTamsel() const;
    void saveSkill() const;
    Json::Value getStatSaveData() const;
    Json::Value getTamselSaveData() const;
    Json::Value getSkillSaveData() const;
    bool loadStat(Json::Value& document);
    bool loadTamsel(Json::Value& document);
    bool loadSkill(Json::Value& document);
    // The lists are saved and loaded one by one.
    void save() const {}
    bool load(Json::Value&) { return true; }

    // The player state's display order of one list: reached first, then the rest, each in
    // row order.
    void getClearListStatQuests();
    void getClearListTamselQuests();
    void getClearListSkillQuests();

    unsigned char notice = 0, statNotice = 0, tamselNotice = 0, skillNotice = 0;
    std::vector<std::unique_ptr<StatQuestInfo>> statQuests;
    std::vector<std::unique_ptr<CollectQuestInfo>> tamselQuests;
    std::vector<std::unique_ptr<CollectQuestInfo>> skillQuests;

    // The hero last measured (the stat computation's hook).
    PlayerInfo* lastHero = nullptr;
};
