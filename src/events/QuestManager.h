#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "events/PromotionInfo.h"
#include "events/QuestInfo.h"
#include "player/REWARD_INFO.h"

// The player's quests: the daily quests with their four completion rewards and the midnight
// reset, the repeat chain the lobby shows as its guide quest, and the promotion ladder with
// the hero's bonus; all saved in "quest". Owned by the player state.
// Sections and their files:
//   construction, daily quests, the document ... QuestManager.cpp
//   repeat chain and promotions ................ QuestManagerRepeat.cpp
// Threads: init() and load() run at login before the lobby uses the quests; the system runs
// them on the frame thread, as everything else.
// Bad input: a mistyped member of "quest" reads as the built value; a repeat index outside
// the chain reads as 0 and a promotion index outside 0 to min(5, rows - 1) is clamped into
// it, each with a log line.
class QuestManager {
public:
    static constexpr const char* kLocalFile = "questInfo.json";
    static constexpr int kCompletionRewards = 4;
    // A completion reward k needs 3 x (k + 1) taken daily quests.
    static constexpr int kQuestsPerCompletion = 3;
    static constexpr int kMaxPromotionIndex = 5;

    // Values of a promotion record: what it adds to the hero.
    enum PROMOTION_VALUE : int {
        PROMOTION_HP = PromotionInfo::HP,
        PROMOTION_DEF = PromotionInfo::DEF,
        PROMOTION_ATT = PromotionInfo::ATT,
        PROMOTION_VALUES = PromotionInfo::VALUES
    };
    // Repeat quest kinds whose content must be open for the chain to stop on them.
    enum REPEAT_KIND : int {
        REPEAT_ACCOUNT_LEVEL = 0,
        REPEAT_MAGIC_BOX_OPEN = 1,
        REPEAT_ENEMY_KILL = 2,
        REPEAT_DIA_MINE = 3,
        REPEAT_WITCH_HOUSE = 4,
        REPEAT_MAGIC_BOX_LEVEL = 5,
        REPEAT_BLOCK_MOVE = 6,
        REPEAT_FARM = 7,
        REPEAT_ARENA = 8,
        REPEAT_RUINS = 9
    };

    QuestManager();
    // Builds all three quest families from their tables; the daily reset is due at once.
    void init();
    // Per lobby frame: the daily reset when due, then the promotion quests' progress.
    void proc();
    // The daily and the promotion notice flags.
    void checkUpgrade();

    // --- daily quests
    // Adds the amount to every daily quest of that kind, each capped at its goal, then saves
    // and refreshes the notices.
    void dailyQuestIncrease(int questKind, long long amount);
    // Daily quests whose reward is taken.
    int getDailyQuestSuccessCount();
    // The player state's display list: the claimable daily quests, then the others.
    void getClearDailyQuestList();
    void resetDailyQuestCountRewards() { completionTaken.fill(0); }
    // Completion reward k can be taken: its flag is clear and 3 x (k + 1) quests are taken.
    bool isCanCompletionReward(int k);

    // --- repeat chain (QuestManagerRepeat.cpp)
    // The current repeat quest of that kind: mode 1 adds (capped at the goal), any other mode
    // sets the progress. Another kind is ignored and nothing is saved.
    void updateRepeatQuest(int questKind, long long amount);
    bool isCanCurrRepeatQuestReward();
    // After a claim: the current quest is taken and the chain moves to the next quest whose
    // content is open, wrapping to the first (all re-armed) after the last.
    void nextApplyRepeatQuest();
    // Re-arms one repeat quest (every one with null) for its repetition.
    void repeatQuestReset_Refresh(QuestInfo* quest);
    QuestInfo* getCurrRepeatQuest();
    // Whether the content a repeat quest kind needs is open.
    bool isRepeatContentOpen(int questKind);

    // --- promotions (QuestManagerRepeat.cpp)
    // Every quest of the current promotion has its reward taken.
    bool isCanPromotionUpgrade();
    // The next promotion, at most index 5; false when not allowed.
    bool doPromotionUpgrade();
    PromotionInfo* findPromotion(int id);
    // The record at the current promotion index; null at index 0 (none) or past the list.
    PromotionInfo* getCurrentPromotion();
    // The promotion the player works on now (index 0 included); null past the list.
    PromotionInfo* getWorkingPromotion();

    // --- the document "quest"
    // Queues the document when it differs from the one last saved or loaded.
    void save();
    Json::Value getSaveData();
    void load(Json::Value& document);
    // The local copy (kLocalFile), when there is one.
    void load();

    _FILETIME dailyResetTime;
    // In "dailyquest" row order.
    std::vector<std::unique_ptr<QuestInfo>> dailyQuests;
    // In "repeatablequest" row order.
    std::vector<std::unique_ptr<QuestInfo>> repeatQuests;
    std::vector<std::unique_ptr<PromotionInfo>> promotions;
    std::array<REWARD_INFO, kCompletionRewards> completionRewards;
    std::array<unsigned char, kCompletionRewards> completionTaken{};
    unsigned char dailyNotice = 0;
    unsigned char promotionNotice = 0;
    int repeatIndex = 0;
    // The quest the lobby's guide panel shows.
    QuestInfo* shownRepeatQuest = nullptr;
    // 0 = no promotion yet.
    int promotionIndex = 0;
    // The hero's base HP, defence and attack, for the lobby's promotion bonus popup.
    int heroBaseHp = 0, heroBaseDef = 0, heroBaseAtt = 0;

private:
    void buildDaily();
    void buildRepeat();
    void buildPromotions();
    void loadRepeat(const Json::Value& document);
    void loadPromotion(const Json::Value& document);
    // Progress value of a promotion quest kind, or -1 for a kind that is not recomputed.
    int promotionProgress(int questKind);
    // Re-makes the goal and the name of a repeat quest for its repetition.
    void applyRepeatGoal(QuestInfo* quest);

    Json::Value m_lastSaved;
};
