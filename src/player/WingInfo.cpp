/*
 * Computes a wing's bonuses, abilities and next-step cost from the game tables and raises wings by
 * training or payment. calBaseStat fills the value slots that canUse, canLevelup, doTraining and
 * doLevelup later read, so it has to run after the id or grade is set. Normal wings take their
 * level from the profile, so raising one raises them all, while another object's slots stay as
 * they were until its own calBaseStat. Special wings count grades in their own LEVEL. doTraining
 * passes a filled progress on to doLevelup, which ends by recalculating the slots.
 */
#include "player/WingInfo.h"

#include <algorithm>

#include "engine/RXUtil.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {
// "wingdata"
constexpr int kKindColumn = 1;
constexpr int kUnlockColumn = 2;
constexpr int kWingInfoIconColumn = 4;
constexpr int kAniRowColumn = 5;
constexpr int kColumn6 = 6;
constexpr int kOpenItemColumn = 12;
constexpr int kOpenAmountColumn = 13;
constexpr int kAniNameText = 0;
// "winglvuptable": 0 level, 1 hero bonus, 3 training item, 4 items per level.
constexpr int kWingInfoBonusColumn = 1;
constexpr int kTrainingItemColumn = 3;
constexpr int kTrainingNeedColumn = 4;
// "specialwingability": 0 id, 1 grade, 2 rate value, 3 value, 4 and 5 the grade-up cost.
constexpr int kGradeColumn = 1;
constexpr int kRateColumn = 2;
constexpr int kValueColumn = 3;
constexpr int kGradeItemColumn = 4;
constexpr int kGradeAmountColumn = 5;
constexpr int kFirstAsset = ItemInfo::FIRST;
constexpr int kLastAsset = ItemInfo::LAST;
const char* const kRatePlaceholder = "#RATE#";

const RXExcel& table(const char* name) { return TableRegistry::Instance()->getTable(name); }
// This and wingInfoItems can be null, which the helpers below read as level 0 and nothing owned.
PlayerBattleInfo* wingInfoProfile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }
ItemInfo* wingInfoItems() { return UserDataManager::Instance()->getItemInfo(); }

// The wing level's row of "winglvuptable" (the last row for a level above the table), or -1.
int levelRow(long long level) {
    const RXExcel& t = table("winglvuptable");
    // Tested first because the next line reads row rowCount - 1.
    if (t.rowCount == 0) return -1;
    // Relies on the rows rising by level: with a last level of 100, level 120 uses that last row.
    // Below that, a negative level is looked up as 0.
    if (level > t.getInt(t.rowCount - 1, 0)) return t.rowCount - 1;
    return t.findRow(0, static_cast<int>(std::max<long long>(level, 0)));
}
int maxWingLevel() {
    const RXExcel& t = table("winglvuptable");
    // 0 for an empty table makes every normal wing count as being at its maximum, so no level is
    // added.
    return t.rowCount == 0 ? 0 : t.getInt(t.rowCount - 1, 0);
}
long long wingLevel() { return wingInfoProfile() ? wingInfoProfile()->get(PlayerBattleInfo::WING_LEVEL).get() : 0; }
long long owned(int item) {
    ItemInfo* i = wingInfoItems();
    return i ? i->get(static_cast<ItemInfo::ETYPE>(item)).get() : 0;
}
}  // namespace

int WingInfo::gradeRow(int grade) {
    const RXExcel& t = table("specialwingability");
    const int id = get(ID).getInt();
    for (int row = 0; row < t.rowCount; ++row)
        if (t.getInt(row, 0) == id && t.getInt(row, kGradeColumn) == grade) return row;
    return -1;
}

// The row count doubles as the highest grade, which holds while a wing's grades are numbered 1, 2,
// 3 and so on without gaps or repeats.
int WingInfo::gradeCount() {
    const RXExcel& t = table("specialwingability");
    const int id = get(ID).getInt();
    int n = 0;
    for (int row = 0; row < t.rowCount; ++row)
        if (t.getInt(row, 0) == id) ++n;
    return n;
}

void WingInfo::calBaseStat() {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = get(ID).getInt();
    // 1. The row's plain values and texts.
    set(KIND, tables->getData(id, kKindColumn));
    set(ICON, tables->getData(id, kWingInfoIconColumn));
    set(NEEDED_WING_LEVEL, tables->getData(id, kUnlockColumn));
    set(COLUMN6, tables->getData(id, kColumn6));
    aniName = tables->getStrData(id, kAniNameText);
    aniRow = tables->getData(id, kAniRowColumn);
    name = tables->getName(id);
    // Reads the slot filled in step 1, so KIND has to be set before this point.
    const bool special = get(KIND) == kSpecial;
    const int grade = get(LEVEL).getInt();

    // 2. The wing ability: the wing level's (normal) or the wing's own (special).
    BuffInfo& wingAbility = abilities[0];
    // Source, id and level are the inputs of the ability's own calBaseStat and must be set before
    // it is called; descRow and valueText are read only after it.
    wingAbility.set(BuffInfo::SOURCE, BuffInfo::SOURCE_WING);
    wingAbility.set(BuffInfo::DATA_ID, id);
    wingAbility.set(BuffInfo::LEVEL, grade);
    wingAbility.calBaseStat(special ? 1 : 0);
    const std::string abilityDesc = table("string_wingabilitydesc_en").getString(wingAbility.descRow);
    wingAbility.desc = RXUtil::replaceString(abilityDesc, kRatePlaceholder, wingAbility.valueText);

    if (!special) {
        // 3. The shared wing level, lowered to the table's last.
        const int top = maxWingLevel();
        // The top > 0 test keeps an empty table from resetting the saved level to 0. Lowering
        // comes before the row lookup, so the bonuses match the level that is kept.
        if (wingInfoProfile() && top > 0 && wingLevel() > top) wingInfoProfile()->set(PlayerBattleInfo::WING_LEVEL, top);
        const int row = levelRow(wingLevel());
        const RXExcel& t = table("winglvuptable");
        // Without a row the two bonus slots keep their earlier values.
        if (row >= 0) {
            set(HERO_BONUS, t.getInt(row, kWingInfoBonusColumn));
            set(NEXT_HERO_BONUS, t.getInt(row + 1 < t.rowCount ? row + 1 : row, kWingInfoBonusColumn));
        }
    } else {
        // 4. The grade ability's values now and at the next grade, the opening cost.
        desc = tables->getDesc(id);
        const RXExcel& t = table("specialwingability");
        // A wing not yet owned has grade 0, which has no values of its own, so grade 1 is shown as
        // what opening it brings.
        const int row = gradeRow(std::max(grade, 1));
        if (row >= 0) {
            // The value column wins when it holds at least 1, otherwise the rate column is used:
            // value 0 and rate 250 show 250. The next grade reads the same column, so the two
            // numbers can be compared.
            int column = t.getInt(row, kValueColumn) >= 1 ? kValueColumn : kRateColumn;
            if (t.getInt(row, column) >= 1) {
                set(GRADE_VALUE, t.getInt(row, column));
                // For an unowned wing the current number is grade 1's, so the next is grade 2's.
                // At the maximum, or without a following row, the current row is repeated.
                const int next = isMaxLevel() ? row : gradeRow(std::max(grade, 1) + 1);
                set(NEXT_GRADE_VALUE, t.getInt(next >= 0 ? next : row, column));
            }
        }
        set(OPEN_ITEM, tables->getData(id, kOpenItemColumn));
        set(OPEN_AMOUNT, tables->getData(id, kOpenAmountColumn));
        // Only special wings fill this second ability; for a normal wing it is left untouched.
        BuffInfo& gradeAbility = abilities[1];
        gradeAbility.set(BuffInfo::SOURCE, BuffInfo::SOURCE_WING);
        gradeAbility.set(BuffInfo::DATA_ID, id);
        gradeAbility.set(BuffInfo::LEVEL, grade);
        gradeAbility.calBaseStat(2);
    }
    // 5. The next step's cost.
    getLevelupCostIdx();
    // Runs last because both cost methods depend on KIND and, for normal wings, on the lowered
    // wing level.
    getLevelupCostAmount();
}

bool WingInfo::isMaxLevel() {
    if (get(KIND) != kSpecial) return wingLevel() >= maxWingLevel();
    return get(LEVEL) >= gradeCount();
}

// The cost of leaving a grade is on that grade's own row: at grade 3 the grade 3 row gives the
// item for reaching 4. An unopened special wing uses its opening item. When no row matches, the
// slot keeps its earlier value.
int WingInfo::getLevelupCostIdx() {
    if (get(KIND) != kSpecial) {
        const int row = levelRow(wingLevel());
        if (row >= 0) set(LEVELUP_ITEM, table("winglvuptable").getInt(row, kTrainingItemColumn));
    } else if (get(LEVEL) == 0) {
        set(LEVELUP_ITEM, TableRegistry::Instance()->getData(get(ID).getInt(), kOpenItemColumn));
    } else if (const int row = gradeRow(get(LEVEL).getInt()); row >= 0) {
        set(LEVELUP_ITEM, table("specialwingability").getInt(row, kGradeItemColumn));
    }
    return get(LEVELUP_ITEM).getInt();
}

// Follows the same cases as getLevelupCostIdx, except that an unopened special wing's price goes
// into OPEN_ITEM and OPEN_AMOUNT, where canLevelup and doLevelup read it.
int WingInfo::getLevelupCostAmount() {
    if (get(KIND) != kSpecial) {
        const int row = levelRow(wingLevel());
        if (row >= 0) set(LEVELUP_AMOUNT, table("winglvuptable").getInt(row, kTrainingNeedColumn));
    } else if (get(LEVEL) == 0) {
        set(OPEN_ITEM, TableRegistry::Instance()->getData(get(ID).getInt(), kOpenItemColumn));
        set(OPEN_AMOUNT, TableRegistry::Instance()->getData(get(ID).getInt(), kOpenAmountColumn));
    } else if (const int row = gradeRow(get(LEVEL).getInt()); row >= 0) {
        set(LEVELUP_AMOUNT, table("specialwingability").getInt(row, kGradeAmountColumn));
    }
    return get(LEVELUP_AMOUNT).getInt();
}

bool WingInfo::canUse() {
    if (get(KIND) == kSpecial) return get(LEVEL) > 0;
    return wingLevel() >= get(NEEDED_WING_LEVEL).getInt();
}

bool WingInfo::canLevelup() {
    if (isMaxLevel()) return false;
    // Opening is paid from its own two slots, so it is settled before the training and grade-up
    // item is looked at.
    if (get(KIND) == kSpecial && get(LEVEL) == 0) return owned(get(OPEN_ITEM).getInt()) >= get(OPEN_AMOUNT).getInt();
    const int item = get(LEVELUP_ITEM).getInt();
    // Refuses an id outside the asset range before it is cast to an item type.
    if (item < kFirstAsset || item > kLastAsset) return false;
    return owned(item) >= get(LEVELUP_AMOUNT).getInt();
}

bool WingInfo::doTraining(bool all) {
    if (get(KIND) == kSpecial || !wingInfoProfile() || !wingInfoItems()) return false;
    // Item and need are copied now because a level gained below recalculates the slots for the
    // next level, while the log must name what was spent.
    const int item = get(LEVELUP_ITEM).getInt();
    const long long need = get(LEVELUP_AMOUNT).getInt();
    const long long progress = wingInfoProfile()->get(PlayerBattleInfo::WING_TRAINING).get();
    const long long have = owned(item);
    if (have <= 0) return false;
    // A progress already at or above the need spends nothing (a negative spend would grant).
    const long long spend = all ? std::max(0LL, std::min(have, need - progress)) : 1;
    wingInfoItems()->add(static_cast<ItemInfo::ETYPE>(item), -spend);
    // Reaching the need exactly completes the level. With need 10, progress 7 and 5 items held,
    // all spends 3 and levels up; a single press spends 1 and stores progress 8.
    if (progress + spend < need) {
        wingInfoProfile()->add(PlayerBattleInfo::WING_TRAINING, static_cast<int>(spend));
    } else {
        wingInfoProfile()->set(PlayerBattleInfo::WING_TRAINING, 0);
        // Called without pay, since the items were already taken as training.
        doLevelup(0);
    }
    Json::Value log(Json::objectValue);
    // Logged after the spend and any level gain, so it holds the new level and the remaining
    // amount.
    log["NORMAL"] = static_cast<Json::Int64>(wingLevel());
    log["USED_ITEM_IDX"] = item;
    log["USED_ITEM_AMOUNT"] = static_cast<Json::Int64>(spend);
    log["HAVE_AMOUNT"] = static_cast<Json::Int64>(owned(item));
    LogManager::Instance()->add(kLogType, log);
    return true;
}

void WingInfo::doLevelup(unsigned char pay) {
    if (isMaxLevel()) return;
    // Decided before the grade changes, because opening turns grade 0 into 1 and the test would
    // then fail.
    const bool opening = get(KIND) == kSpecial && get(LEVEL) == 0;
    // Copied before calBaseStat overwrites the slots with the following step's cost.
    const int item = opening ? get(OPEN_ITEM).getInt() : get(LEVELUP_ITEM).getInt();
    const int amount = opening ? get(OPEN_AMOUNT).getInt() : get(LEVELUP_AMOUNT).getInt();
    if (pay) {
        // Checked before anything is taken, so a refused payment changes neither items nor level.
        if (!canLevelup()) return;
        wingInfoItems()->add(static_cast<ItemInfo::ETYPE>(item), -static_cast<long long>(amount));
    }
    if (get(KIND) != kSpecial) {
        if (wingInfoProfile()) wingInfoProfile()->add(PlayerBattleInfo::WING_LEVEL, 1);
    } else {
        add(LEVEL, 1);
        Json::Value log(Json::objectValue);
        // The wing's id is the key and its new grade the value: wing 8012 going from 2 to 3 logs
        // "8012": 3.
        log[get(ID).str()] = get(LEVEL).getInt();
        log["USED_ITEM_IDX"] = item;
        log["USED_ITEM_AMOUNT"] = pay ? amount : 0;
        log["HAVE_AMOUNT"] = static_cast<Json::Int64>(owned(item));
        LogManager::Instance()->add(kLogType, log);
    }
    RXShell::get().wingLevelup();
    // Must follow the increase, so that bonuses, abilities and cost describe the new level.
    calBaseStat();
}

void WingInfo::copyFrom(WingInfo* other) {
    if (!other || other == this) return;
    // Only the value slots and texts are taken over. The animation name, its row and the abilities
    // stay this object's own until calBaseStat rebuilds them from the copied id.
    for (int i = 0; i < kValues; ++i) set(i, other->get(i).get());
    name = other->name;
    spareText = other->spareText;
    desc = other->desc;
}
