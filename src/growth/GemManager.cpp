/*
 * Owns the gems and keeps what is derived from them: the slot pointers, the set levels and the
 * summed buffs. Gems enter through makeGem or load; after a slot change checkSetBuff must run
 * before getEquipGemBuffs, because the sum reads the set levels. The slot array and the filtered
 * list hold plain pointers into the gem list, so they have to drop a gem when it is freed. The
 * summed list holds copies, so a changed gem shows there only after a rebuild. Set abilities join
 * the sum once initSetBuffs has filled their list.
 */
#include "growth/GemManager.h"

#include <algorithm>
#include <climits>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXRandomUtility.h"
#include "online/NetDataManager.h"
#include "player/JsonRead.h"

namespace {

const char* const kGemManagerExpTable = "gemexptable";
const char* const kGradeTable = "gemgradetable";
const char* const kSubTable = "gemsubability";
const char* const kGemManagerMainTable = "gemdefaultstat";
const char* const kSetTable = "gemsetability";
constexpr int kSubCountColumn = 3;
// "gemgradetable": the weight of a row; the key of the sub abilities it picks.
constexpr int kGradeWeightColumn = 2;
constexpr int kGradeKeyColumn = 1;
// "gemsubability": key, upper bound, lower bound.
constexpr int kSubUpperColumn = 1;
constexpr int kSubLowerColumn = 2;
// "gemdefaultstat": kind, slot, weight.
constexpr int kMainSlotColumn = 2;
constexpr int kMainWeightColumn = 3;
// Rolls run from 0 to 9999, so a weight of 2500 wins a quarter of them. Weights that add up to
// less than 10000 leave rolls that pick no row.
constexpr int kWeightRoll = 9999;

int draw(int a, int b) { return RXRandomUtility::getRandomIntValue(a, b, RXRandomUtility::m_randomEngine); }

bool gemManagerIsRate(int type) { return type >= BuffInfo::TYPE_FIRST_RATE && type <= BuffInfo::TYPE_LAST_RATE; }
// The slot follows from the type, so the type must be set before this is asked.
BuffInfo::SLOT numberSlot(BuffInfo& b) {
    return gemManagerIsRate(b.getInt(BuffInfo::TYPE)) ? BuffInfo::DISPLAY : BuffInfo::VALUE;
}

std::string typeName(int type) {
    // No type means no row to look up, so the table is not touched.
    if (type == BuffInfo::TYPE_NONE) return std::string();
    return GameManager::Instance()->getTable("string_bufftype_" + GameManager::languageCode()).getString(type);
}

}  // namespace

// --- Set abilities

void GemManager::initSetBuffs() {
    // Frees the old records, so pointers handed out by setBuff end here.
    m_setBuffs.clear();
    const RXExcel table(kSetTable);
    for (int row = 0; row < table.rowCount; ++row) {
        // Columns 1 to 3 hold set levels 0 to 2. Every row appends exactly three records, even
        // without a type, because setBuff finds them by position.
        for (int l = 1; l <= kSetLevels; ++l) {
            auto buff = std::make_unique<BuffInfo>();
            buff->set(BuffInfo::SOURCE, BuffInfo::SOURCE_GEM_SET);
            buff->set(BuffInfo::TYPE, setBuffType(table.getString(row, 0)));
            buff->calBaseStat(0);
            buff->name = typeName(buff->getInt(BuffInfo::TYPE));
            buff->set(numberSlot(*buff), table.getInt(row, l));
            if (buff->getInt(BuffInfo::TYPE) != BuffInfo::TYPE_NONE) buff->setDesc();
            m_setBuffs.push_back(std::move(buff));
        }
    }
}

BuffInfo* GemManager::setBuff(int kind, int level) const {
    // The level check also catches kNoSet, which getEquipGemBuffs passes for a kind without a set.
    if (kind < 0 || kind >= kKinds || level < 0 || level >= kSetLevels) return nullptr;
    // Kind 1 at level 2 is record 1 x 3 + 2 = 5.
    const std::size_t i = static_cast<std::size_t>(kind * kSetLevels + level);
    return i < m_setBuffs.size() ? m_setBuffs[i].get() : nullptr;
}

// --- Making

GemInfo* GemManager::makeGem(int grade) {
    GameManager* tables = GameManager::Instance();
    auto gem = std::make_unique<GemInfo>();
    // Kind and slot are drawn first because the main ability below is chosen among the rows that
    // match both.
    const int kind = draw(0, kKinds - 1);
    const int slot = draw(0, kSlots - 1);

    const RXExcel& expTable = tables->getTable(kGemManagerExpTable);
    const int expRow = expTable.findRow(0, grade);
    // A grade without a row gets no sub abilities.
    const int subCount = expRow >= 0 ? expTable.getInt(expRow, kSubCountColumn) : 0;

    // The weights of the grade's rows choose the key of the sub abilities.
    const RXExcel& gradeTable = tables->getTable(kGradeTable);
    // Stays 0 when the roll lies beyond the grade's summed weights; rows keyed 0 are then the ones
    // looked for.
    int key = 0;
    {
        const int roll = draw(0, kWeightRoll);
        long long sum = 0;
        for (int row = 0; row < gradeTable.rowCount; ++row) {
            if (gradeTable.getInt(row, 0) != grade) continue;
            sum += gradeTable.getInt(row, kGradeWeightColumn);
            // With weights 7000, 2500 and 500 a roll of 8200 passes the first sum, 7000, and stops
            // at the second, 9500.
            if (roll < sum) {
                key = gradeTable.getInt(row, kGradeKeyColumn);
                break;
            }
        }
    }

    const RXExcel& subTable = tables->getTable(kSubTable);
    std::vector<int> keyed;
    for (int row = 0; row < subTable.rowCount; ++row)
        if (subTable.getInt(row, 0) == key) keyed.push_back(row);
    // A key without rows gives no sub abilities (and draws nothing for them).
    for (int i = 0; i < subCount && !keyed.empty(); ++i) {
        // Rows are not taken out once drawn, so one gem can carry the same sub ability twice.
        const int row = keyed[static_cast<std::size_t>(draw(0, static_cast<int>(keyed.size()) - 1))];
        const int lower = subTable.getInt(row, kSubLowerColumn);
        const long long span = static_cast<long long>(subTable.getInt(row, kSubUpperColumn)) - lower;
        // Equal or reversed bounds give a span below 1; the value is then the lower bound and no
        // draw is spent.
        const int u = span < 1 ? 0 : draw(0, static_cast<int>(std::min<long long>(span - 1, INT_MAX)));
        auto sub = std::make_unique<BuffInfo>();
        sub->set(BuffInfo::DATA_ID, row);
        sub->set(BuffInfo::VALUE, lower + u / 100);
        gem->subBuffs.push_back(std::move(sub));
    }

    const RXExcel& mainTable = tables->getTable(kGemManagerMainTable);
    {
        // The same weighted pick as for the key, over the rows of this kind and slot. Without a
        // winner the data id stays as a new BuffInfo has it.
        const int roll = draw(0, kWeightRoll);
        long long sum = 0;
        for (int row = 0; row < mainTable.rowCount; ++row) {
            if (mainTable.getInt(row, 0) != kind || mainTable.getInt(row, kMainSlotColumn) != slot) continue;
            sum += mainTable.getInt(row, kMainWeightColumn);
            if (roll < sum) {
                gem->mainBuff->set(BuffInfo::DATA_ID, row);
                break;
            }
        }
    }

    gem->set(GemInfo::KIND, kind);
    gem->set(GemInfo::GRADE, grade);
    gem->set(GemInfo::SLOT, slot);
    gem->set(GemInfo::EQUIP_SLOT, -1);
    gem->set(GemInfo::LEVEL, 1);
    gem->set(GemInfo::EXP, 0);
    gem->isNew = true;
    // Has to follow the grade, level and data ids, which it reads to find the table rows.
    gem->calBaseStat();
    gems.push_back(std::move(gem));
    // The list holds pointers to the records, so this address survives the list growing; it ends
    // when deleteGem or load frees the gem.
    return gems.back().get();
}

// --- Document

Json::Value GemManager::saveDocument() {
    Json::Value document(Json::arrayValue);
    for (const auto& gem : gems) {
        // The position is the only key: load reads the same indexes 0 to 7, so a change of order
        // here must be made there too and would misread stored documents. Exp base, step and texts
        // are left out because load computes them again.
        Json::Value entry(Json::arrayValue);
        entry.append(gem->grade());
        entry.append(gem->kind());
        entry.append(gem->slot());
        entry.append(gem->equipSlot());
        entry.append(gem->level());
        Json::Value abilities(Json::arrayValue);
        abilities.append(gem->mainBuff->getInt(BuffInfo::DATA_ID));
        for (const auto& sub : gem->subBuffs) {
            Json::Value pair(Json::arrayValue);
            pair.append(sub->getInt(BuffInfo::DATA_ID));
            pair.append(sub->getInt(BuffInfo::VALUE));
            abilities.append(pair);
        }
        entry.append(abilities);
        entry.append(gem->lock ? 1 : 0);
        entry.append(gem->exp());
        document.append(entry);
    }
    return document;
}

void GemManager::save() {
    if (gems.empty()) return;
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_gemInfo, saveDocument());
}

bool GemManager::load(Json::Value& document) {
    using namespace jsonread;
    // Tested before anything is cleared, so a bad document leaves the present gems in place.
    if (!document.isArray()) return false;
    gems.clear();
    filtered.clear();
    // The slot pointers and the filtered list point at the gems just freed, so they are emptied
    // with them.
    m_equip.fill(nullptr);
    for (Json::ArrayIndex i = 0; i < document.size(); ++i) {
        const Json::Value& entry = document[i];
        if (!entry.isArray()) continue;
        auto gem = std::make_unique<GemInfo>();
        gem->set(GemInfo::GRADE, toInt(element(entry, 0), 0));
        gem->set(GemInfo::KIND, toInt(element(entry, 1), 0));
        gem->set(GemInfo::SLOT, toInt(element(entry, 2), 0));
        int equip = toInt(element(entry, 3), -1);
        // From here on the value is either -1 or a valid index into the slot array.
        if (equip < 0 || equip >= kSlots) equip = -1;
        gem->set(GemInfo::EQUIP_SLOT, equip);
        gem->set(GemInfo::LEVEL, toInt(element(entry, 4), 1));
        const Json::Value& abilities = element(entry, 5);
        gem->mainBuff->set(BuffInfo::DATA_ID, toInt(element(abilities, 0), 0));
        // Element 0 is the main ability's id, so the pairs start at 1. The array test is needed
        // because the stored value may be of another type.
        for (int k = 1; abilities.isArray() && k < static_cast<int>(abilities.size()); ++k) {
            const Json::Value& pair = element(abilities, k);
            auto sub = std::make_unique<BuffInfo>();
            sub->set(BuffInfo::DATA_ID, toInt(element(pair, 0), 0));
            sub->set(BuffInfo::VALUE, toInt(element(pair, 1), 0));
            gem->subBuffs.push_back(std::move(sub));
        }
        gem->lock = toInt(element(entry, 6), 0) != 0;
        gem->set(GemInfo::EXP, toInt(element(entry, 7), 0));
        if (equip != -1) {
            // Two gems stored in one slot: the later one holds it.
            if (GemInfo* before = m_equip[static_cast<std::size_t>(equip)]) before->set(GemInfo::EQUIP_SLOT, -1);
            // Taken before the move below; moving the owner does not change the record's address.
            m_equip[static_cast<std::size_t>(equip)] = gem.get();
        }
        gem->calBaseStat();
        gems.push_back(std::move(gem));
    }
    // The slots are complete only after the loop. Set levels come first, since the sum looks up
    // the set abilities by them.
    checkSetBuff();
    getEquipGemBuffs();
    checkUpgrade();
    return true;
}

// --- Sets and the summed list

void GemManager::checkSetBuff() {
    // Equipped kinds 0, 0, 0, 1, 1, 2 count 3, 2 and 1, which gives levels 1, 0 and -1. A gem with
    // a kind outside the range counts for no set.
    std::array<int, kKinds> counts{};
    for (GemInfo* gem : m_equip) {
        if (!gem) continue;
        const int kind = gem->kind();
        if (kind >= 0 && kind < kKinds) ++counts[static_cast<std::size_t>(kind)];
    }
    for (int k = 0; k < kKinds; ++k) {
        const int n = counts[static_cast<std::size_t>(k)];
        m_setLevels[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(n >= 4   ? 2
                                                                            : n == 3 ? 1
                                                                            : n == 2 ? 0
                                                                                     : kNoSet);
    }
}

int GemManager::setLevel(int kind) const {
    // The level as checkSetBuff last left it, not a fresh count.
    return kind >= 0 && kind < kKinds ? m_setLevels[static_cast<std::size_t>(kind)] : kNoSet;
}

std::vector<std::unique_ptr<BuffInfo>>& GemManager::getEquipGemBuffs() {
    // Starting from an empty list keeps abilities from being added twice. It also frees the old
    // entries, so callers must not keep pointers to them across a rebuild.
    m_summed.clear();
    for (GemInfo* gem : m_equip) {
        if (!gem) continue;
        addInEquipGemBuffs(gem->mainBuff.get());
        for (const auto& sub : gem->subBuffs) addInEquipGemBuffs(sub.get());
    }
    for (int k = 0; k < kKinds; ++k) {
        if (BuffInfo* set = setBuff(k, setLevel(k))) addInEquipGemBuffs(set);
    }
    return m_summed;
}

// Three abilities of one type with 10, 20 and 5 end as a single entry of 35. Abilities without a
// type share one entry as well.
void GemManager::addInEquipGemBuffs(BuffInfo* ability) {
    if (!ability) return;
    const int type = ability->getInt(BuffInfo::TYPE);
    for (auto& entry : m_summed) {
        if (entry->getInt(BuffInfo::TYPE) != type) continue;
        // Both records have the same type, so this slot holds the number in either of them.
        const BuffInfo::SLOT slot = numberSlot(*entry);
        // Read before copyTo, which overwrites the entry; apart from the number, the entry then
        // carries the latest ability's data.
        const RXInteger previous = entry->get(slot);
        ability->copyTo(entry.get());
        entry->set(slot, previous + ability->get(slot));
        if (type != BuffInfo::TYPE_NONE) entry->setDesc();
        return;
    }
    // A copy, so that later additions do not change the gem's own ability.
    auto copy = std::make_unique<BuffInfo>();
    ability->copyTo(copy.get());
    m_summed.push_back(std::move(copy));
}

// --- Red dots and lists

void GemManager::checkUpgrade() {
    // load runs this, but equipSlot, unEquipSlot and deleteGem do not, so the dots keep their
    // values until it is called again.
    slotRedDots.fill(false);
    redDot = false;
    for (int s = 0; s < kSlots; ++s) {
        if (m_equip[static_cast<std::size_t>(s)]) continue;
        const bool any = std::any_of(gems.begin(), gems.end(), [s](const auto& g) { return g->slot() == s; });
        slotRedDots[static_cast<std::size_t>(s)] = any;
        redDot = redDot || any;
    }
}

std::vector<GemInfo*>& GemManager::getGemSlotList(int slot) {
    // Both list methods fill this one vector, so a call to either replaces what the other
    // returned.
    filtered.clear();
    for (const auto& gem : gems)
        if (gem->slot() == slot) filtered.push_back(gem.get());
    return filtered;
}

std::vector<GemInfo*>& GemManager::getGemSlotListForLevelup(GemInfo* target, int maxGrade) {
    filtered.clear();
    for (const auto& gem : gems) {
        // Cleared before the filter, so gems that are skipped lose an old mark too.
        gem->material = false;
        if (gem->lock || isInSlot(gem.get()) || gem.get() == target || gem->grade() > maxGrade) continue;
        filtered.push_back(gem.get());
    }
    // Grades 2, 5, 3, 5 become 5, 5, 3, 2, with the two fives in their former order.
    std::stable_sort(filtered.begin(), filtered.end(), [](GemInfo* a, GemInfo* b) { return a->grade() > b->grade(); });
    return filtered;
}

// --- Equipping

GemInfo* GemManager::equipped(int slot) const {
    return slot >= 0 && slot < kSlots ? m_equip[static_cast<std::size_t>(slot)] : nullptr;
}

void GemManager::equipSlot(GemInfo* gem) {
    if (!gem) return;
    const int s = gem->slot();
    if (s < 0 || s >= kSlots) return;
    // The old gem is marked first. If it is this same gem, the line that sets the slot below
    // restores its mark.
    if (GemInfo* before = m_equip[static_cast<std::size_t>(s)]) before->set(GemInfo::EQUIP_SLOT, -1);
    m_equip[static_cast<std::size_t>(s)] = gem;
    gem->set(GemInfo::EQUIP_SLOT, s);
    save();
    checkSetBuff();
    getEquipGemBuffs();
}

void GemManager::unEquipSlot(GemInfo* gem) {
    // A gem that is not equipped returns here, without a save or a rebuild.
    if (!gem || gem->equipSlot() == -1) return;
    const int s = gem->slot();
    // load files a gem under its stored equip slot, which can differ from its own slot, so both
    // places are checked. Comparing the pointer keeps another gem in that slot from being removed.
    if (s >= 0 && s < kSlots && m_equip[static_cast<std::size_t>(s)] == gem)
        m_equip[static_cast<std::size_t>(s)] = nullptr;
    const int e = gem->equipSlot();
    if (e >= 0 && e < kSlots && m_equip[static_cast<std::size_t>(e)] == gem)
        m_equip[static_cast<std::size_t>(e)] = nullptr;
    gem->set(GemInfo::EQUIP_SLOT, -1);
    save();
    checkSetBuff();
    getEquipGemBuffs();
}

// Neither saves nor rebuilds the set levels and the sum. That is left to the caller: levelupGem
// deletes all its materials, then sums and saves once.
void GemManager::deleteGem(GemInfo* gem) {
    if (!gem) return;
    // Pointers are dropped before the erase below frees the record.
    for (GemInfo*& e : m_equip)
        if (e == gem) e = nullptr;
    filtered.erase(std::remove(filtered.begin(), filtered.end(), gem), filtered.end());
    gems.erase(std::remove_if(gems.begin(), gems.end(), [gem](const auto& g) { return g.get() == gem; }), gems.end());
}
