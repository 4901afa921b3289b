// QuestManager: the repeat chain (the lobby's guide quest) and the promotion ladder.
#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "events/QuestManager.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "platform/Log.h"
#include "player/ContentsOpenManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"

namespace {

// Columns of "repeatablequest".
constexpr int kModeColumn = 2, kMaxRepeatColumn = 3, kKindColumn = 4, kBaseGoalColumn = 5, kGoalStepColumn = 6,
              kRewardColumn = 7;
// Columns of "promotion".
constexpr int kPromotionQuestColumn = 1, kPromotionHpColumn = 4, kPromotionNameColumn = 7;
// The quest ids fill columns 1 to 3, directly before the three bonuses in columns 4 to 6.
constexpr int kPromotionQuests = 3;
// Mode 1 adds reports to the progress; any other mode sets it.
constexpr int kAddMode = 1;
// Dungeon types of the dia mine and the witch house.
constexpr int kDiaMine = 1, kWitchHouse = 2;
// Content indexes of the castle buildings the chain tests.
constexpr int kContentBlockGame = 20, kContentRuins = 22, kContentFarm = 23;
// Promotion quest kinds.
constexpr int kPromotionAccountLevel = 0, kPromotionBoxLevel = 1, kPromotionGearGrade = 2;

// Puts the goal in place of each mark: "Win #VALUE# times" with 30 becomes "Win 30 times". The
// search resumes at the replaced spot, and as digits never contain the mark, the loop ends.
std::string withGoal(std::string name, long long goal) {
    const std::string mark = "#VALUE#";
    for (std::size_t at = name.find(mark); at != std::string::npos; at = name.find(mark, at))
        name.replace(at, mark.size(), std::to_string(goal));
    return name;
}

// 0 when there is no dungeon of that type.
int dungeonLevel(int type) {
    DungeonInfo* dungeon = UserDataManager::Instance()->getDungeonManager()->getDungeon(type);
    return dungeon ? dungeon->getDungeonLevel() : 0;
}

}  // namespace

// Each quest starts at repetition 1 with the base goal. The chain is the table's row order, and
// repeatIndex is a position in it.
void QuestManager::buildRepeat() {
    GameManager* tables = GameManager::Instance();
    const RXExcel& table = tables->getTable("repeatablequest");
    for (int row = 0; row < table.rowCount; ++row) {
        auto quest = std::make_unique<QuestInfo>();
        const int id = table.getInt(row, 0);
        quest->set(QuestInfo::ID, id);
        quest->set(QuestInfo::KIND, table.getInt(row, kKindColumn));
        quest->set(QuestInfo::MODE, table.getInt(row, kModeColumn));
        quest->set(QuestInfo::MAX_REPEAT, table.getInt(row, kMaxRepeatColumn));
        quest->set(QuestInfo::REPEAT, 1);
        const long long base = table.getInt(row, kBaseGoalColumn), step = table.getInt(row, kGoalStepColumn);
        // The goal of the last repetition: base 10, step 5 and 4 repetitions give 10 + 5 * 3 = 25.
        // The 1LL makes the product 64-bit, so large steps do not overflow an int.
        quest->set(QuestInfo::FINAL_GOAL, RXInteger(base + step * (table.getInt(row, kMaxRepeatColumn) - 1LL)));
        quest->set(QuestInfo::GOAL, RXInteger(base));
        quest->set(QuestInfo::PROGRESS, 0);
        quest->name = withGoal(tables->getName(id), base);
        quest->setReward(table.getInt(row, kRewardColumn));
        repeatQuests.push_back(std::move(quest));
    }
    repeatIndex = 0;
    // Taken only after the list is complete; null when the table has no rows.
    shownRepeatQuest = getCurrRepeatQuest();
}

void QuestManager::buildPromotions() {
    GameManager* tables = GameManager::Instance();
    RXExcel table("promotion");
    const RXExcel& names = tables->getTable("string_promotionname_" + GameManager::languageCode());
    for (int row = 0; row < table.rowCount; ++row) {
        auto promotion = std::make_unique<PromotionInfo>();
        promotion->set(PromotionInfo::ID, table.getInt(row, 0));
        for (int q = 0; q < kPromotionQuests; ++q)
            promotion->addPromotionQuest(table.getInt(row, kPromotionQuestColumn + q));
        // Relies on HP, DEF and ATT being consecutive values in the same order as the table's
        // columns: v = 1 writes DEF from column 5.
        for (int v = 0; v < 3; ++v) promotion->set(PromotionInfo::HP + v, table.getInt(row, kPromotionHpColumn + v));
        // The cell holds a number that is looked up in the name table of the current language.
        promotion->name = names.getString(table.getInt(row, kPromotionNameColumn));
        promotions.push_back(std::move(promotion));
    }
    promotionIndex = 0;
}

QuestInfo* QuestManager::getCurrRepeatQuest() {
    if (repeatIndex < 0 || repeatIndex >= static_cast<int>(repeatQuests.size())) return nullptr;
    return repeatQuests[repeatIndex].get();
}

// Only the quest at repeatIndex listens. A report of another kind is dropped before the save, so
// progress made before a quest's turn is not collected here; nextApplyRepeatQuest reads levels
// afresh for that reason.
void QuestManager::updateRepeatQuest(int questKind, long long amount) {
    QuestInfo* quest = getCurrRepeatQuest();
    if (!quest || quest->get(QuestInfo::KIND) != questKind) return;
    if (quest->get(QuestInfo::MODE) == kAddMode) {
        quest->add(QuestInfo::PROGRESS, RXInteger(amount));
        if (quest->get(QuestInfo::PROGRESS) > quest->get(QuestInfo::GOAL))
            quest->get(QuestInfo::PROGRESS) = quest->get(QuestInfo::GOAL);
    } else {
        // A value reached (a level): shown as it is, even past the goal.
        quest->set(QuestInfo::PROGRESS, RXInteger(amount));
    }
    save();
}

bool QuestManager::isCanCurrRepeatQuestReward() {
    QuestInfo* quest = getCurrRepeatQuest();
    return quest && quest->isCanReward();
}

// Tells whether the player can do the quest at all. Kinds not listed depend on no content that has
// to be opened, so they count as open.
bool QuestManager::isRepeatContentOpen(int questKind) {
    UserDataManager* state = UserDataManager::Instance();
    auto dungeonOpen = [state](int type) {
        DungeonInfo* dungeon = state->getDungeonManager()->getDungeon(type);
        return dungeon && dungeon->open != 0;
    };
    ContentsOpenManager* contents = state->getContentsOpenManager();
    switch (questKind) {
        case REPEAT_DIA_MINE:
            return dungeonOpen(kDiaMine);
        case REPEAT_WITCH_HOUSE:
            return dungeonOpen(kWitchHouse);
        case REPEAT_BLOCK_MOVE:
            return contents->isContensOpen(kContentBlockGame);
        case REPEAT_FARM:
            return contents->isContensOpen(kContentFarm);
        case REPEAT_ARENA:
            return state->getArenaManager()->open != 0;
        case REPEAT_RUINS:
            return contents->isContensOpen(kContentRuins);
        default:
            return true;
    }
}

// Derives goal and name from REPEAT, so it must run after each change of REPEAT. Base 10, step 5,
// repetition 3 gives 20.
void QuestManager::applyRepeatGoal(QuestInfo* quest) {
    GameManager* tables = GameManager::Instance();
    const int id = quest->get(QuestInfo::ID).getInt();
    const long long base = tables->getData(id, kBaseGoalColumn), step = tables->getData(id, kGoalStepColumn);
    RXInteger goal(base + step * (quest->get(QuestInfo::REPEAT).get().get() - 1));
    // Holds the goal at the last repetition's value, should REPEAT ever lead beyond it.
    if (goal > quest->get(QuestInfo::FINAL_GOAL).get()) goal = quest->get(QuestInfo::FINAL_GOAL).get();
    quest->set(QuestInfo::GOAL, goal);
    // Starts from the table's name again, because the quest's own name has already lost its mark.
    quest->name = withGoal(tables->getName(id), goal.get());
}

// Prepares a quest for a new round at its present REPEAT, which is left alone. Null stands for the
// whole chain and calls back once per quest.
void QuestManager::repeatQuestReset_Refresh(QuestInfo* quest) {
    if (!quest) {
        for (const std::unique_ptr<QuestInfo>& q : repeatQuests) repeatQuestReset_Refresh(q.get());
        return;
    }
    applyRepeatGoal(quest);
    quest->set(QuestInfo::PROGRESS, 0);
    quest->set(QuestInfo::REWARD_TAKEN, 0);
    quest->setReward(GameManager::Instance()->getData(quest->get(QuestInfo::ID).getInt(), kRewardColumn));
}

// Closes the current quest and moves the chain to the next one the player can do. It pays nothing
// itself, so a caller must read the current quest's rewards before calling: afterwards
// getCurrRepeatQuest may be another quest. Does nothing while the reward cannot be claimed.
void QuestManager::nextApplyRepeatQuest() {
    if (!isCanCurrRepeatQuestReward()) return;
    QuestInfo* current = getCurrRepeatQuest();
    current->set(QuestInfo::REWARD_TAKEN, 1);
    // Raised before any refresh, so that when the quest comes round again its goal is the next
    // step: 10 in the first round, 15 in the second with step 5.
    if (current->get(QuestInfo::REPEAT) < current->get(QuestInfo::MAX_REPEAT)) current->add(QuestInfo::REPEAT, 1);

    const int rows = static_cast<int>(repeatQuests.size());
    QuestInfo* next = nullptr;
    while (!next) {
        // Past the last row the chain starts over at row 0 with all quests refreshed. The index
        // grows on every other pass, so this also ends the loop when no later quest can be taken.
        if (repeatIndex >= rows - 1) {
            repeatIndex = 0;
            repeatQuestReset_Refresh(nullptr);
            break;
        }
        ++repeatIndex;
        QuestInfo* quest = repeatQuests[repeatIndex].get();
        const int kind = quest->get(QuestInfo::KIND).getInt();
        bool take;
        switch (kind) {
            case REPEAT_DIA_MINE:
            case REPEAT_WITCH_HOUSE:
            case REPEAT_BLOCK_MOVE:
            case REPEAT_FARM:
            case REPEAT_ARENA:
            case REPEAT_RUINS:
                // Quests tied to content are judged by that content alone; mode and repetitions
                // are not looked at.
                take = isRepeatContentOpen(kind);
                break;
            default:
                // Among the remaining kinds, mode 0 quests are passed over once REPEAT equals
                // MAX_REPEAT. Other modes keep coming round, with the goal held at FINAL_GOAL.
                take = !(quest->get(QuestInfo::MODE) == 0 &&
                         quest->get(QuestInfo::REPEAT) >= quest->get(QuestInfo::MAX_REPEAT));
        }
        if (take) {
            next = quest;
            // Clears progress and the taken flag of an earlier round, without which the quest
            // would look already claimed.
            repeatQuestReset_Refresh(next);
        }
    }

    QuestInfo* now = getCurrRepeatQuest();
    shownRepeatQuest = now;
    if (now) {
        UserDataManager* state = UserDataManager::Instance();
        // Kinds that follow a level get its present value at once, as the refresh set their
        // progress to 0 and the next report may be far off. A level already high enough makes the
        // new quest claimable right here.
        switch (now->get(QuestInfo::KIND).getInt()) {
            case REPEAT_ACCOUNT_LEVEL:
                updateRepeatQuest(REPEAT_ACCOUNT_LEVEL, state->getPlayerBattleInfo()->value(PlayerBattleInfo::ACCOUNT_LEVEL).get());
                break;
            case REPEAT_DIA_MINE:
                // Counts one less than the dungeon's level: level 5 gives progress 4.
                updateRepeatQuest(REPEAT_DIA_MINE, dungeonLevel(kDiaMine) - 1);
                break;
            case REPEAT_WITCH_HOUSE:
                updateRepeatQuest(REPEAT_WITCH_HOUSE, dungeonLevel(kWitchHouse) - 1);
                break;
            case REPEAT_MAGIC_BOX_LEVEL:
                updateRepeatQuest(REPEAT_MAGIC_BOX_LEVEL,
                                  state->getMagicBoxManager()->get(MagicBoxManager::LEVEL).getInt());
                break;
            default:
                break;
        }
    }
    // Needed for kinds without a report above; after a report the document is unchanged and save
    // returns early.
    save();
}

// Lays the saved entries over the chain built by buildRepeat. Quests without an entry keep their
// built state, and an index outside the chain falls back to 0.
void QuestManager::loadRepeat(const Json::Value& repeat) {
    if (!repeat.isObject()) return;
    const Json::Value& index = repeat["IDX"];
    if (index.isInt()) {
        repeatIndex = index.asInt();
        if (repeatIndex < 0 || repeatIndex >= static_cast<int>(repeatQuests.size())) {
            platform::log("quest: repeat index " + std::to_string(repeatIndex) + " is outside the chain; 0 taken");
            repeatIndex = 0;
        }
    }
    for (const std::unique_ptr<QuestInfo>& quest : repeatQuests) {
        const Json::Value& entry = repeat[quest->get(QuestInfo::ID).get().str()];
        if (!entry.isArray()) continue;
        // Gives defaults first, so a missing or wrongly typed cell leaves progress 0 and the
        // reward not taken. It has to precede the reads, which it would otherwise wipe out.
        repeatQuestReset_Refresh(quest.get());
        if (entry[0].isInt64()) quest->set(QuestInfo::PROGRESS, RXInteger(static_cast<long long>(entry[0].asInt64())));
        if (entry[1].isInt()) quest->set(QuestInfo::REWARD_TAKEN, entry[1].asInt() != 0 ? 1 : 0);
        if (entry[2].isInt()) {
            // A repetition outside 1 to the maximum would push the goal past the final one.
            const int most = std::max(1, quest->get(QuestInfo::MAX_REPEAT).getInt());
            quest->set(QuestInfo::REPEAT, std::clamp(entry[2].asInt(), 1, most));
        }
        // The refresh above used the old REPEAT, so goal and name are worked out again for the
        // loaded one.
        applyRepeatGoal(quest.get());
    }
    const int rows = static_cast<int>(repeatQuests.size());
    // Moves on from mode 0 quests whose repetitions are used up, as the document may still point
    // at one. It stops at the last row at the latest, so the index stays inside the chain.
    while (repeatIndex < rows - 1) {
        QuestInfo* quest = repeatQuests[repeatIndex].get();
        if (quest->get(QuestInfo::MODE) != 0 || quest->get(QuestInfo::REPEAT) < quest->get(QuestInfo::MAX_REPEAT))
            break;
        ++repeatIndex;
    }
    // The index may have moved since buildRepeat set this pointer.
    shownRepeatQuest = getCurrRepeatQuest();
}

// Runs after buildPromotions, whose list bounds the index and supplies the id under which the
// flags are stored.
void QuestManager::loadPromotion(const Json::Value& promo) {
    if (!promo.isObject()) return;
    const Json::Value& index = promo["IDX"];
    if (index.isInt()) {
        // With five promotions and a high enough kMaxPromotionIndex the top is 4, and a saved 9
        // becomes 4. An empty list would give -1; the outer max makes that 0.
        const int most = std::max(0, std::min(kMaxPromotionIndex, static_cast<int>(promotions.size()) - 1));
        promotionIndex = index.asInt();
        if (promotionIndex < 0 || promotionIndex > most) {
            platform::log("quest: promotion index " + std::to_string(promotionIndex) + " is outside 0 to " +
                          std::to_string(most) + "; clamped");
            promotionIndex = std::clamp(promotionIndex, 0, most);
        }
    }
    PromotionInfo* working = getWorkingPromotion();
    if (!working) return;
    // Looked up by id, so an index that was clamped to another promotion does not pick up flags
    // saved for a different one.
    const Json::Value& taken = promo[working->get(PromotionInfo::ID).get().str()];
    if (!taken.isArray()) return;
    // Bounded by both lists, so extra saved flags are ignored and missing ones leave their quests
    // unclaimed.
    for (Json::ArrayIndex j = 0; j < taken.size() && j < working->quests.size(); ++j)
        if (taken[j].isInt()) working->quests[j]->set(QuestInfo::REWARD_TAKEN, taken[j].asInt() != 0 ? 1 : 0);
}

// The promotion whose quests are being done; null when the index is outside the list.
PromotionInfo* QuestManager::getWorkingPromotion() {
    if (promotionIndex < 0 || promotionIndex >= static_cast<int>(promotions.size())) return nullptr;
    return promotions[promotionIndex].get();
}

// From index 1 on this is the same record as the working one. At index 0 there is a working
// promotion but no current one.
PromotionInfo* QuestManager::getCurrentPromotion() { return promotionIndex < 1 ? nullptr : getWorkingPromotion(); }

PromotionInfo* QuestManager::findPromotion(int id) {
    for (const std::unique_ptr<PromotionInfo>& promotion : promotions)
        if (promotion->get(PromotionInfo::ID) == id) return promotion.get();
    return nullptr;
}

// Asks for rewards taken, not only goals reached, so each quest has to be claimed before the
// upgrade.
bool QuestManager::isCanPromotionUpgrade() {
    PromotionInfo* working = getWorkingPromotion();
    if (!working) return false;
    for (const std::unique_ptr<QuestInfo>& quest : working->quests)
        if (quest->get(QuestInfo::REWARD_TAKEN) == 0) return false;
    return true;
}

// Moves the ladder up one step. The next promotion's quests then become the working ones, and proc
// fills their progress on its next call.
bool QuestManager::doPromotionUpgrade() {
    if (!isCanPromotionUpgrade()) return false;
    // A short table stops at its last promotion.
    const int most = std::min(kMaxPromotionIndex, static_cast<int>(promotions.size()) - 1);
    // With five promotions the top index is 4, so an upgrade from 3 succeeds and one from 4
    // returns false, even with all its quests claimed.
    if (promotionIndex >= most) return false;
    ++promotionIndex;
    save();
    return true;
}

// Reads the present value for a promotion quest kind instead of counting reports. As proc stores
// the result directly, progress can also fall, for example when the best gear is gone.
int QuestManager::promotionProgress(int questKind) {
    UserDataManager* state = UserDataManager::Instance();
    PlayerBattleInfo* profile = state->getPlayerBattleInfo();
    switch (questKind) {
        case kPromotionAccountLevel:
            return static_cast<int>(profile->value(PlayerBattleInfo::ACCOUNT_LEVEL).get());
        case kPromotionBoxLevel:
            return state->getMagicBoxManager()->get(MagicBoxManager::LEVEL).getInt();
        case kPromotionGearGrade: {
            // The highest grade over the gear slots, not a sum: grades 2, 5 and 3 give 5. Slots
            // with PRESENCE -1 are skipped, and with no gear the result is 0.
            int best = 0;
            for (int slot = 0; slot < PlayerBattleInfo::kGearSlots; ++slot) {
                GearInfo& gear = profile->getGear(slot);
                if (gear.get(GearInfo::PRESENCE) == -1) continue;
                best = std::max(best, gear.get(GearInfo::GRADE).getInt());
            }
            return best;
        }
        default:
            // Below any real progress, so proc can tell an unknown kind from a progress of 0.
            return -1;
    }
}
