/*
 * Builds the skill lists from the tables, keeps the decks of slotted skills and turns both into
 * save documents and back. A deck is held twice: decks stores positions in activeSkills, which are
 * saved, and slotSkills stores the matching pointers, which setSlot rebuilds from them. Run
 * initSkillInfo first, then load the skill document, then the slot document, because setSlot
 * erases the place of a skill that canUse refuses at that moment. Cooldowns and damage totals sit
 * on the shared SkillInfo objects, so a skill has one of each however many decks hold it.
 */
#include "player/SkillBattleInfo.h"

#include <algorithm>
#include <string>

#include "graphics/RXGraphics.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/SaveQueue.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {
constexpr const char* kAutoSetting = "SKILL_AUTO";
constexpr const char* kDeckKey = "USE_IDX";

// "hero_active_skill" columns.
enum ActiveColumn : int {
    A_GRADE = 0,
    A_ID = 1,
    A_COLLECTABLE = 2,
    A_NAME_ROW = 3,
    A_ICON = 4,
    A_EFFECT = 5,
    A_COOLDOWN_MS = 7,
    A_EFFECT_FACTOR = 8,
    A_FLAG = 9,
    A_NEEDS_TARGET = 10,
    A_DAMAGE_RATIO = 11,
    A_DESC_ROW = 20,
};
// "job_passive_skill" columns.
enum SkillBattleInfoJobColumn : int { J_ID = 0, J_ICON = 1, J_NAME_ROW = 2, J_DESC_ROW = 9 };

// Texts live in one table per language, named by the base name, an underscore and the language
// code.
std::string textRow(const std::string& table, int row) {
    return TableRegistry::Instance()->getTable(table + "_" + TableRegistry::languageCode()).getString(row);
}

// A JSON int, or def for any other type (a string, a float, null).
int skillBattleInfoIntOr(const Json::Value& v, int def) { return v.isInt() ? v.asInt() : def; }
}  // namespace

void SkillBattleInfo::init() {
    // -1 marks an empty place; 0 is a real position, the first skill of the list.
    for (auto& deck : decks) deck.fill(-1);
    for (auto& deck : slotSkills) deck.fill(nullptr);
}

// Clearing the owning lists destroys the skills, so the raw pointers to them are dropped in the
// same step. The positions in decks are kept, but the slots stay without skills until setSlot
// links them again. Pointers a caller got from findSkill or getSlot are dead after this.
void SkillBattleInfo::initSkillInfo() {
    activeSkills.clear();
    jobSkills.clear();
    collectableSkills.clear();
    jobPassiveSkills.clear();
    jobActiveSkill = nullptr;
    for (auto& deck : slotSkills) deck.fill(nullptr);
    TableRegistry* tables = TableRegistry::Instance();
    const RXExcel& active = tables->getTable("hero_active_skill");
    for (int row = 0; row < active.rowCount; ++row) {
        auto s = std::make_unique<SkillInfo>();
        auto c = [&](int col) { return active.getInt(row, col); };
        s->set(SkillInfo::ID, c(A_ID));
        s->set(SkillInfo::KIND, SkillInfo::KIND_HERO_ACTIVE);
        s->set(SkillInfo::GRADE, c(A_GRADE));
        s->set(SkillInfo::ICON, c(A_ICON));
        s->set(SkillInfo::DAMAGE_RATIO, c(A_DAMAGE_RATIO));
        s->effectNumber = c(A_EFFECT);
        s->name = textRow("string_skillname", c(A_NAME_ROW));
        s->set(SkillInfo::COOLDOWN_MS, c(A_COOLDOWN_MS));
        s->set(SkillInfo::COLLECTABLE, c(A_COLLECTABLE));
        s->needsTarget = static_cast<unsigned char>(c(A_NEEDS_TARGET));
        s->flagByte = static_cast<unsigned char>(c(A_FLAG));
        // Milliseconds to seconds: 12500 becomes 12.5. The remaining time starts at the full
        // cooldown, so a freshly built skill is not ready until it runs down or skillCoolTimeReset
        // clears it.
        s->cooldownSeconds = s->remainingCooldown = static_cast<float>(c(A_COOLDOWN_MS)) / 1000.0f;
        s->desc = textRow("string_unitskilldesc", c(A_DESC_ROW));
        // The column counts in ten-thousandths: 15000 becomes a factor of 1.5.
        s->effectFactor = static_cast<float>(c(A_EFFECT_FACTOR)) / 10000.0f;
        s->calBaseStat();
        // A column value of 0 is what puts a skill on this list. The raw pointer is taken before
        // the move below empties s, and it stays valid because moving a unique_ptr does not move
        // the skill.
        if (c(A_COLLECTABLE) == 0) collectableSkills.push_back(s.get());
        activeSkills.push_back(std::move(s));
    }
    const RXExcel& job = tables->getTable("job_passive_skill");
    for (int row = 0; row < job.rowCount; ++row) {
        auto s = std::make_unique<SkillInfo>();
        s->set(SkillInfo::ID, job.getInt(row, J_ID));
        s->set(SkillInfo::KIND, SkillInfo::KIND_JOB_PASSIVE);
        s->set(SkillInfo::ICON, job.getInt(row, J_ICON));
        s->name = textRow("string_jobpassiveskillname", job.getInt(row, J_NAME_ROW));
        s->desc = textRow("string_jobskilldesc", job.getInt(row, J_DESC_ROW));
        s->calBaseStat();
        jobSkills.push_back(std::move(s));
    }
}

// --- Decks

int SkillBattleInfo::positionOf(const SkillInfo* skill) const {
    // The position equals the skill's row in the table, as initSkillInfo adds one skill per row in
    // order. Saved decks hold these positions, so reordering the rows would make them name other
    // skills.
    for (std::size_t i = 0; i < activeSkills.size(); ++i)
        if (activeSkills[i].get() == skill) return static_cast<int>(i);
    return -1;
}

// Removes duplicates from the one chosen deck, then links the slots of all decks to their skills
// again. Needed after a change to the places or to which skills are usable.
void SkillBattleInfo::setSlot(int deck) {
    deck = deckOf(deck, currentDeck);
    if (deck >= 0 && deck < kDecks) {
        auto& places = decks[static_cast<std::size_t>(deck)];
        // The first of two equal places wins: 4, 7, 4 becomes 4, 7, -1.
        for (int a = 0; a < kSlots; ++a)
            for (int b = a + 1; b < kSlots; ++b)
                if (places[a] == places[b]) places[b] = -1;
    }
    const int size = static_cast<int>(activeSkills.size());
    for (int d = 0; d < kDecks; ++d) {
        for (int s = 0; s < kSlots; ++s) {
            int& place = decks[d][s];
            SkillInfo*& ref = slotSkills[d][s];
            ref = nullptr;
            // A position past the list keeps its value and names no skill.
            if (place == -1 || place < 0 || place >= size) continue;
            SkillInfo* skill = activeSkills[static_cast<std::size_t>(place)].get();
            // A skill that cannot be used loses its place for good, and the next save of the slots
            // writes the -1.
            if (skill->canUse())
                ref = skill;
            else
                place = -1;
        }
    }
}

bool SkillBattleInfo::addSlot(SkillInfo* skill, int deck) {
    if (!skill) return false;
    deck = deckOf(deck, currentDeck);
    if (deck < 0 || deck >= kDecks) return false;
    auto& refs = slotSkills[static_cast<std::size_t>(deck)];
    // A deck holds a skill once, and a skill of level 0 cannot be slotted.
    if (std::find(refs.begin(), refs.end(), skill) != refs.end() || skill->level == 0) return false;
    for (int s = 0; s < kSlots; ++s) {
        // Takes the first slot that is both open and empty. A place past the end of the list is
        // not -1, so it counts as taken.
        if (!slotOpen[s] || decks[deck][s] != -1) continue;
        // Looked up before anything is written, so a skill outside activeSkills, such as a job
        // skill, is refused with the deck unchanged.
        const int place = positionOf(skill);
        if (place < 0) return false;
        decks[deck][s] = place;
        refs[s] = skill;
        return true;
    }
    return false;
}

void SkillBattleInfo::removeSlot(SkillInfo* skill, int deck) {
    deck = deckOf(deck, currentDeck);
    if (skill && deck >= 0 && deck < kDecks) {
        for (int s = 0; s < kSlots; ++s) {
            if (slotSkills[deck][s] != skill) continue;
            decks[deck][s] = -1;
            slotSkills[deck][s] = nullptr;
            break;
        }
    }
    // Runs even when nothing was removed, so the slots of every deck are linked again either way.
    setSlot(-1);
}

// Gives the skill's position in activeSkills, not its slot: a skill at position 12 sitting in slot
// 2 returns 12 here and 2 from getSlotIdx. -1 means it is not in the deck.
int SkillBattleInfo::isInSlot(SkillInfo* skill, int deck) {
    const int s = getSlotIdx(skill, deck);
    return s < 0 ? -1 : decks[deckOf(deck, currentDeck)][s];
}

int SkillBattleInfo::getSlotIdx(SkillInfo* skill, int deck) {
    deck = deckOf(deck, currentDeck);
    // The null test is needed because empty slots hold null, and a null skill would match the
    // first of them.
    if (!skill || deck < 0 || deck >= kDecks) return -1;
    for (int s = 0; s < kSlots; ++s)
        if (slotSkills[deck][s] == skill) return s;
    return -1;
}

SkillInfo* SkillBattleInfo::getSlot(int slot, int deck) {
    deck = deckOf(deck, currentDeck);
    // The cast turns a negative slot into a huge number, so one comparison rejects both ends of
    // the range.
    if (static_cast<unsigned>(slot) >= kSlots || deck < 0 || deck >= kDecks) return nullptr;
    if (decks[deck][slot] == -1) return nullptr;
    return slotSkills[deck][slot];
}

SkillInfo* SkillBattleInfo::findSkill(int id, bool jobSkill) {
    for (const auto& skill : jobSkill ? jobSkills : activeSkills) {
        if (skill->get(SkillInfo::ID) == id) return skill.get();
    }
    return nullptr;
}

// --- Battle (the casts themselves are the battle core's: battle/SkillBattleInfoCast.cpp)

void SkillBattleInfo::showCastOnLobby(SkillInfo* skill) {
    // The lobby's skill bar shows the cast over the skill.
    int index = -1;
    if (skill == jobActiveSkill) {
        index = 0;
    } else if (const int slot = getSlotIdx(skill, -1); slot >= 0) {
        index = 1 + slot;
    }
    // A skill that is neither the job's nor in the deck has no place on the bar, so nothing is
    // shown.
    if (index < 0) return;
    RXShell::get().showSkillCast(index);
}

void SkillBattleInfo::skillCoolTimeReset(bool resetMeter) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    if (jobActiveSkill) {
        jobActiveSkill->remainingCooldown = 0.0f;
        if (resetMeter) jobActiveSkill->damageTotal = 0;
    }
    for (int s = 0; s < kSlots; ++s) {
        // Closed slots are passed over, so a skill left in one keeps its cooldown and its total.
        SkillInfo* skill = slotOpen[s] ? getSlot(s, -1) : nullptr;
        if (!skill) continue;
        skill->remainingCooldown = 0.0f;
        if (resetMeter) skill->damageTotal = 0;
    }
    // The meter's shown values (job skill and slots) go with the totals.
    if (resetMeter && profile) profile->resetDamageMeter();
    castGap = 0.0f;
}

void SkillBattleInfo::doSkillAutoOnOff() {
    autoCast = !autoCast;
    // Written after the flip, so the stored setting is the new state.
    UserDataManager::Instance()->setBoolForKey(kAutoSetting, autoCast ? 1 : 0);
}

void SkillBattleInfo::resetLevelupEffect() {
    for (auto& s : activeSkills) s->levelupEffect = 0;
}

// --- Save documents

Json::Value SkillBattleInfo::skillDocument() const {
    Json::Value doc(Json::objectValue);
    for (SkillInfo* s : collectableSkills) {
        // Skills without a level are left out, and loadSkillInfo reads a missing id as not owned.
        // A skill with id 1203, level 5 and 2 copies is written as "1203": [5, 2].
        if (s->level <= 0) continue;
        Json::Value pair(Json::arrayValue);
        pair.append(s->level.getInt());
        pair.append(s->copies.getInt());
        doc[std::to_string(s->getInt(SkillInfo::ID))] = pair;
    }
    return doc;
}

// Writes the current deck's number under its own key and each deck under its index, with -1 for an
// empty place, so a deck reads like "0": [4, 7, -1].
Json::Value SkillBattleInfo::slotDocument() const {
    Json::Value doc(Json::objectValue);
    doc[kDeckKey] = currentDeck;
    for (int d = 0; d < kDecks; ++d) {
        Json::Value places(Json::arrayValue);
        for (int s = 0; s < kSlots; ++s) places.append(decks[d][s]);
        doc[std::to_string(d)] = places;
    }
    return doc;
}

void SkillBattleInfo::saveSkillInfo() {
    SaveQueue::get().setSaveData("skill", skillDocument());
}

void SkillBattleInfo::saveSkillSlotInfo() {
    SaveQueue::get().setSaveData("skill_battle", slotDocument());
}

// A document that is not an object leaves the levels as they are; the slots are still linked again
// and the result is true.
bool SkillBattleInfo::loadSkillInfo(Json::Value& document) {
    if (document.isObject()) {
        // The document lists every owned skill: one it leaves out is not owned.
        for (SkillInfo* s : collectableSkills) {
            s->level = 0;
            s->copies = 0;
            s->ownedCount = 0;
            s->calBaseStat();
        }
        for (const std::string& key : document.getMemberNames()) {
            int id = 0;
            try {
                std::size_t used = 0;
                id = std::stoi(key, &used);
                // stoi stops at the first character that is no digit, so "12x" would pass as 12;
                // comparing the length used rejects it. A key without digits or too large for an
                // int throws and is skipped as well.
                if (used != key.size()) continue;
            } catch (const std::exception&) {
                continue;
            }
            auto it = std::find_if(collectableSkills.begin(), collectableSkills.end(),
                                   [id](SkillInfo* s) { return s->getInt(SkillInfo::ID) == id; });
            if (it == collectableSkills.end()) continue;
            const Json::Value& pair = document[key];
            // A value that is no array, a missing entry or one that is no int counts as 0, which
            // leaves the skill not owned.
            const int level = pair.isArray() ? skillBattleInfoIntOr(pair.get(0u, Json::Value()), 0) : 0;
            const int copies = pair.isArray() ? skillBattleInfoIntOr(pair.get(1u, Json::Value()), 0) : 0;
            (*it)->level = std::max(level, 0);
            (*it)->copies = std::max(copies, 0);
            (*it)->ownedCount = level > 0 ? 1 : 0;
            (*it)->calBaseStat();
        }
    }
    // The levels may have changed which skills are usable, so the slots are checked against them
    // again.
    setSlot(-1);
    return true;
}

bool SkillBattleInfo::loadSkillSlotInfo(Json::Value& document) {
    // Tested first because jsoncpp does not allow a lookup by name on a value such as an array or
    // a number.
    const bool object = document.isObject();
    // A deck outside 0..4 (or not a number) would index past the tables: the nearest deck.
    currentDeck = std::clamp(object ? skillBattleInfoIntOr(document[kDeckKey], 0) : 0, 0, kDecks - 1);
    for (int d = 0; d < kDecks; ++d) {
        const Json::Value& places = object ? document[std::to_string(d)] : Json::Value::nullSingleton();
        for (int s = 0; s < kSlots; ++s)
            decks[d][s] = places.isArray() ? skillBattleInfoIntOr(places.get(static_cast<Json::ArrayIndex>(s), Json::Value()), 0) : 0;
    }
    // Comes last, since setSlot works from both currentDeck and the places just read.
    setSlot(-1);
    return true;
}
