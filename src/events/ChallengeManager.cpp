// ChallengeManager: the three challenge lists, their checks, texts and documents.
#include "events/ChallengeManager.h"

#include <cmath>
#include <cstdio>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXUtil.h"
#include "online/NetDataManager.h"
#include "player/BuffInfo.h"
#include "player/JsonRead.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr const char* kState = "STATE";
constexpr const char* kValuePlaceholder = "#VALUE#";
// "herostatsystem" columns.
constexpr int kStatTitle = 2, kStatDesc = 3, kStatGoal = 4, kStatReward = 5;
// The row's one text cell: the ability type's name.
constexpr int kStatAbilityText = 0;
// "tamselcollecttable" / "skillcollecttable" columns.
constexpr int kCollectTitle = 1, kCollectDesc = 2, kCollectFirstId = 3, kCollectLevel = 6, kCollectReward = 7;
constexpr int kRatePlusFirst = 88, kRatePlusLast = 90;
// These are ability types, while the range above holds stat slots. The numbers overlap (51 is a
// rate type here but a reduction slot in isReductionSlot), so the two must not be mixed. Both ends
// are included.
constexpr int kRateTypeFirst = 51, kRateTypeLast = 62;

// The pattern must hold exactly one conversion for a double. snprintf cuts longer text to 63
// characters instead of overrunning the buffer.
std::string format(const char* pattern, double v) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

void readRewards(ChallengeRewards& into, int group) {
    into.count = 0;
    for (const auto& r : UserDataManagerBase::getGroupRewards(group)) {
        // Null entries are skipped without using up a place, and rewards past the sixth are
        // dropped. Only the first count entries are valid, since the later ones are not reset.
        if (!r || into.count >= ChallengeRewards::kMax) continue;
        into.rewards[into.count++] = *r;
    }
}

ChallengeState stateOf(const Json::Value& v) {
    const int s = jsonread::toInt(v, 0);
    return s >= 0 && s <= 2 ? static_cast<ChallengeState>(s) : ChallengeState::OPEN;
}

template <typename Quest>
Json::Value stateDocument(const std::vector<std::unique_ptr<Quest>>& list) {
    Json::Value out(Json::objectValue);
    // The assignment yields the member inside out, so the appends below land in the document
    // itself. Starting from an array value makes an empty list save as [] and not as null.
    Json::Value& states = out[kState] = Json::Value(Json::arrayValue);
    for (const auto& q : list) states.append(static_cast<int>(q->state));
    return out;
}

template <typename Quest>
bool loadStates(std::vector<std::unique_ptr<Quest>>& list, const Json::Value& document) {
    const Json::Value& states = jsonread::member(document, kState);
    if (!states.isArray()) return false;
    // States are matched by row position alone, so moving or inserting a table row gives saved
    // states to other challenges. The list must already be built: with an empty one nothing is
    // taken over, yet the result is true.
    for (std::size_t i = 0; i < list.size() && i < states.size(); ++i)
        list[i]->state = stateOf(states[static_cast<Json::ArrayIndex>(i)]);
    return true;
}

template <typename Quest>
void clearList(const std::vector<std::unique_ptr<Quest>>& list) {
    // All three lists share this one display order, so its indices belong to whichever list was
    // sorted last. Two passes keep row order inside each group: states 0, 1, 2, 1 give the order
    // 1, 3, 0, 2. Claimed challenges are not set apart from open ones.
    std::vector<int>& order = UserDataManager::Instance()->displayList;
    order.clear();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->state == ChallengeState::REACHED) order.push_back(static_cast<int>(i));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->state != ChallengeState::REACHED) order.push_back(static_cast<int>(i));
}

// The level of a required record: a unit's or a skill's; -1 when the player has no record.
int unitLevel(int id) {
    PlayerInfo* unit = ChallengeManager::findUnit(id);
    return unit ? unit->level.getInt() : -1;
}

int skillLevel(int id) {
    SkillInfo* skill = ChallengeManager::findSkill(id);
    return skill ? skill->level.getInt() : -1;
}

// Moves reached collection challenges to REACHED; the notice of the list.
template <typename LevelOf>
unsigned char checkCollect(std::vector<std::unique_ptr<CollectQuestInfo>>& list, LevelOf levelOf) {
    // The notice is worked out afresh on each call and covers challenges reached earlier but not
    // yet claimed, so it goes out only once all of those are claimed.
    unsigned char notice = 0;
    for (const auto& q : list) {
        if (q->state == ChallengeState::CLAIMED) continue;
        if (q->state == ChallengeState::OPEN) {
            bool reached = true;
            for (int16_t id : q->requiredIds) {
                if (id == 0) continue;
                // A place without a record does not block.
                const int level = levelOf(id);
                // One recorded level below the requirement is enough to keep the challenge open:
                // with a required level of 10, levels 12, 9 and 10 do not reach it.
                if (level >= 0 && level < q->requiredLevel) reached = false;
            }
            if (reached) q->state = ChallengeState::REACHED;
        }
        if (q->state == ChallengeState::REACHED) notice = 1;
    }
    return notice;
}

void buildCollect(std::vector<std::unique_ptr<CollectQuestInfo>>& list, const char* table, const RXExcel& titles,
                  const RXExcel& descs) {
    RXExcel rows(table);
    for (int row = 0; row < rows.rowCount; ++row) {
        auto q = std::make_unique<CollectQuestInfo>();
        // The title and description cells hold row numbers of the string tables, not text.
        q->title = titles.getString(rows.getInt(row, kCollectTitle));
        for (int k = 0; k < CollectQuestInfo::kPlaces; ++k)
            q->requiredIds[static_cast<std::size_t>(k)] = static_cast<int16_t>(rows.getInt(row, kCollectFirstId + k));
        q->requiredLevel = static_cast<int16_t>(rows.getInt(row, kCollectLevel));
        // The level has to be read before this line, because its number replaces the placeholder
        // in the description.
        q->desc = RXUtil::replaceString(descs.getString(rows.getInt(row, kCollectDesc)), kValuePlaceholder,
                                        std::to_string(q->requiredLevel));
        readRewards(*q, rows.getInt(row, kCollectReward));
        list.push_back(std::move(q));
    }
}

}  // namespace

PlayerInfo* ChallengeManager::findUnit(int id) {
    PlayerBattleInfo* army = UserDataManager::Instance()->getPlayerBattleInfo();
    return army ? army->findUnit(id, 0) : nullptr;
}

// Each step may be null, so a missing profile or skill container gives the same null as a missing
// skill.
SkillInfo* ChallengeManager::findSkill(int id) {
    PlayerBattleInfo* army = UserDataManager::Instance()->getPlayerBattleInfo();
    SkillBattleInfo* skills = army ? army->getSkillBattleInfo() : nullptr;
    return skills ? skills->findSkill(id, false) : nullptr;
}

// Slot 50 is not in the list, so it is compared upwards and shown like an ordinary stat.
bool ChallengeManager::isReductionSlot(int slot) {
    switch (slot) {
        case 46:
        case 47:
        case 48:
        case 49:
        case 51:
        case 52:
        case 53:
            return true;
        default:
            return false;
    }
}

// Every challenge is created again in the open state, so saved states have to be loaded after this
// call. Pointers into the old lists die with the clear.
void ChallengeManager::init() {
    statQuests.clear();
    tamselQuests.clear();
    skillQuests.clear();
    notice = statNotice = tamselNotice = skillNotice = 0;
    const std::string language = GameManager::languageCode();
    RXExcel statTitles("string_herostatmissiontitle_" + language);
    RXExcel descs("string_event_" + language);
    RXExcel stats("herostatsystem");
    for (int row = 0; row < stats.rowCount; ++row) {
        auto q = std::make_unique<StatQuestInfo>();
        q->title = statTitles.getString(stats.getInt(row, kStatTitle));
        q->abilityType = static_cast<int16_t>(setBuffType(stats.getString(row, kStatAbilityText)));
        q->goal = stats.getInt(row, kStatGoal);
        // The last entry of the type wins (type 21 measures slot 21, not 71).
        for (const auto& entry : UserDataManagerBase::kHeroStatDisplay)
            if (entry.abilityType == q->abilityType) q->statSlot = static_cast<int16_t>(entry.slot);
        // This needs the slot found by the loop above, since the slot chooses the number format.
        // The description in turn needs this text. A goal of 1500 on an ordinary slot becomes
        // "15.00".
        q->goalText = getStatDesc(q->statSlot, q->goal);
        q->desc = RXUtil::replaceString(descs.getString(stats.getInt(row, kStatDesc)), kValuePlaceholder, q->goalText);
        readRewards(*q, stats.getInt(row, kStatReward));
        statQuests.push_back(std::move(q));
    }
    RXExcel collectTitles("string_collecttitle_" + language);
    buildCollect(tamselQuests, "tamselcollecttable", collectTitles, descs);
    buildCollect(skillQuests, "skillcollecttable", collectTitles, descs);
}

void ChallengeManager::checkUpgrade() {
    notice = 0;
    PlayerBattleInfo* army = UserDataManager::Instance()->getPlayerBattleInfo();
    // Without a hero the stat check is skipped and statNotice keeps its last value, which still
    // counts in the combined notice below.
    if (PlayerInfo* hero = army ? army->getHero() : nullptr) checkUpgradeStat(hero);
    checkUpgradeTamsel();
    checkUpgradeSkill();
    notice = statNotice || tamselNotice || skillNotice ? 1 : 0;
}

// Only statNotice is updated here; the combined notice changes in checkUpgrade. The hero is kept
// as a plain pointer that this class does not own, and a null hero is stored as well before the
// early return.
void ChallengeManager::checkUpgradeStat(PlayerInfo* hero) {
    lastHero = hero;
    statNotice = 0;
    if (!hero) return;
    for (const auto& q : statQuests) {
        const int slot = q->statSlot;
        if (slot == kAttackSpeedSlot) {
            // Ten-thousandths plus the bonus slot's thousandths, to one decimal, as the hero
            // screen shows it (single precision, half away from zero).
            const float raw = static_cast<float>(hero->getInt(kAttackSpeedSlot)) / 10000.0f +
                              static_cast<float>(hero->getInt(kAttackSpeedBonusSlot)) / 1000.0f;
            const float v = std::round(raw * 10.0f) / 10.0f;
            // The rounded value is what gets compared, not the raw one. A slot value of 15000 with
            // a bonus of 40 gives 1.54, rounds to 1.5 and is stored as 15000. Likewise 14600
            // without a bonus already meets a goal of 15000.
            q->currentValue = static_cast<int>(v * 10000.0f);
            q->currentText = format("%.1f", v);
            q->progressText = q->currentText + " / " + q->goalText;
        } else if (slot >= 0) {
            q->currentValue = hero->getInt(slot);
            q->goalText = getStatDesc(slot, q->goal);
            q->currentText = getStatDesc(slot, q->currentValue);
            // getStatDesc returns a bare number, so the percent signs are added here. Attack speed
            // above is shown without them.
            q->progressText = q->currentText + "% / " + q->goalText + "%";
        }
        // A type no slot carries has nothing to measure: such a challenge stays open.
        if (q->state == ChallengeState::OPEN && slot >= 0) {
            // Reduction slots hold multipliers, where lower is better. With a goal of 8500, a
            // value of 8000 is reached and shows as "20.00% / 15.00%". Once reached, a challenge
            // is not tested again, so a later drop in the stat does not reopen it.
            const bool reached = isReductionSlot(slot) ? q->currentValue <= q->goal : q->currentValue >= q->goal;
            if (reached) q->state = ChallengeState::REACHED;
        }
        if (q->state == ChallengeState::REACHED) statNotice = 1;
    }
}

void ChallengeManager::checkUpgradeTamsel() { tamselNotice = checkCollect(tamselQuests, unitLevel); }

void ChallengeManager::checkUpgradeSkill() { skillNotice = checkCollect(skillQuests, skillLevel); }

// The slot decides the scale. A reduction slot shows the distance below 10000, so 8500 gives
// "15.00"; slots 88 to 90 show the distance above it, so 12500 gives "25.00". Both stop at 0 on
// the wrong side of 10000. Attack speed 15000 gives "1.5", and another slot with 1234 gives
// "12.34".
std::string ChallengeManager::getStatDesc(int slot, int value) {
    if (isReductionSlot(slot)) return format("%.2f", std::max(0, kNoReduction - value) / 100.0);
    if (slot >= kRatePlusFirst && slot <= kRatePlusLast)
        return format("%.2f", std::max(0, value - kNoReduction) / 100.0);
    if (slot == kAttackSpeedSlot) return format("%.1f", value / 10000.0);
    return format("%.2f", value / 100.0);
}

// The type here is an ability type, not a stat slot. A value of -250 gives "-2.5" for type 55 but
// "2.5" for type 10, which loses its sign.
std::string ChallengeManager::getBuffDesc(int type, int value) {
    const bool rate = type >= kRateTypeFirst && type <= kRateTypeLast;
    return format("%.1f", (rate ? value : std::abs(value)) / 100.0);
}

Json::Value ChallengeManager::getStatSaveData() const { return stateDocument(statQuests); }
Json::Value ChallengeManager::getTamselSaveData() const { return stateDocument(tamselQuests); }
Json::Value ChallengeManager::getSkillSaveData() const { return stateDocument(skillQuests); }

// Each list goes into its own save entry, so after a change only the save of that list has to be
// called.
void ChallengeManager::saveStat() const {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_challenge_stat, getStatSaveData());
}
void ChallengeManager::saveTamsel() const {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_challenge_tamsel, getTamselSaveData());
}
void ChallengeManager::saveSkill() const {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_challenge_skill, getSkillSaveData());
}

// A false result means the document had no state array and the list is unchanged. True does not
// promise that every challenge got a saved state, as a short array leaves the rest alone.
bool ChallengeManager::loadStat(Json::Value& document) { return loadStates(statQuests, document); }
bool ChallengeManager::loadTamsel(Json::Value& document) { return loadStates(tamselQuests, document); }
bool ChallengeManager::loadSkill(Json::Value& document) { return loadStates(skillQuests, document); }

// This fills the shared display order and returns nothing. Call it again after a state changes or
// after another list was shown, or the indices will not fit this list.
void ChallengeManager::getClearListStatQuests() { clearList(statQuests); }
void ChallengeManager::getClearListTamselQuests() { clearList(tamselQuests); }
void ChallengeManager::getClearListSkillQuests() { clearList(skillQuests); }
