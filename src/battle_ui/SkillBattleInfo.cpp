#include "battle_ui/SkillBattleInfo.h"

#include <cstdlib>

#include "battle/GameManager.h"
#include "player/JsonRead.h"

namespace {
constexpr int kActiveIdColumn = 1;
constexpr int kJobIdColumn = 0;
// Columns of "hero_active_skill" beyond the id.
constexpr int kGradeColumn = 0;
constexpr int kCollectableColumn = 2;
constexpr int kNameColumn = 3;
constexpr int kIconColumn = 4;
constexpr int kCooldownColumn = 7;
constexpr int kDescColumn = 20;
// Columns of "job_passive_skill".
constexpr int kJobIconColumn = 1;
constexpr int kJobNameColumn = 2;
constexpr int kJobDescColumn = 9;

void build(std::vector<std::unique_ptr<SkillInfo>>& list, const RXExcel& table, bool job) {
    GameManager* tables = GameManager::Instance();
    const std::string lang = GameManager::languageCode();
    const RXExcel& names = tables->getTable((job ? "string_jobpassiveskillname_" : "string_skillname_") + lang);
    const RXExcel& descs = tables->getTable((job ? "string_jobskilldesc_" : "string_unitskilldesc_") + lang);
    list.clear();
    for (int row = 0; row < table.rowCount; ++row) {
        auto skill = std::make_unique<SkillInfo>();
        if (job) {
            skill->set(SkillInfo::ID, table.getInt(row, kJobIdColumn));
            skill->set(SkillInfo::KIND, SkillInfo::KIND_JOB_PASSIVE);
            skill->set(SkillInfo::ICON, table.getInt(row, kJobIconColumn));
            skill->name = names.getString(table.getInt(row, kJobNameColumn));
            skill->desc = descs.getString(table.getInt(row, kJobDescColumn));
        } else {
            skill->set(SkillInfo::ID, table.getInt(row, kActiveIdColumn));
            skill->set(SkillInfo::KIND, SkillInfo::KIND_HERO_ACTIVE);
            skill->set(SkillInfo::GRADE, table.getInt(row, kGradeColumn));
            skill->set(SkillInfo::ICON, table.getInt(row, kIconColumn));
            skill->set(SkillInfo::COLLECTABLE, table.getInt(row, kCollectableColumn));
            skill->set(SkillInfo::COOLDOWN_MS, table.getInt(row, kCooldownColumn));
            skill->cooldownSeconds = skill->remainingCooldown =
                static_cast<float>(table.getInt(row, kCooldownColumn)) / 1000.0f;
            skill->name = names.getString(table.getInt(row, kNameColumn));
            skill->desc = descs.getString(table.getInt(row, kDescColumn));
        }
        skill->level = 1;
        skill->calBaseStat();
        list.push_back(std::move(skill));
    }
}
}  // namespace

void SkillBattleInfo::init() {
    for (auto& deck : decks) deck.fill(-1);
    currentDeck = 0;
}

void SkillBattleInfo::initSkillInfo() {
    jobActiveSkill = nullptr;
    jobPassiveSkills.clear();
    build(activeSkills, GameManager::Instance()->getTable("hero_active_skill"), false);
    build(jobSkills, GameManager::Instance()->getTable("job_passive_skill"), true);
}

SkillInfo* SkillBattleInfo::findSkill(int id, bool jobSkill) {
    for (const auto& skill : jobSkill ? jobSkills : activeSkills) {
        if (skill->get(SkillInfo::ID) == id) return skill.get();
    }
    return nullptr;
}

SkillInfo* SkillBattleInfo::getSlot(int slot, int deck) {
    if (deck < 0) deck = currentDeck;
    if (slot < 0 || slot >= kSlots || deck < 0 || deck >= kDecks) return nullptr;
    const int id = decks[deck][slot];
    return id < 0 ? nullptr : findSkill(id, false);
}

int SkillBattleInfo::isInSlot(SkillInfo* skill, int deck) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (skill && getSlot(slot, deck) == skill) return slot;
    }
    return -1;
}

// --- Decks

int SkillBattleInfo::activeIndex(const SkillInfo* skill) const {
    for (std::size_t i = 0; i < activeSkills.size(); ++i)
        if (activeSkills[i].get() == skill) return static_cast<int>(i);
    return -1;
}

void SkillBattleInfo::setSlot(int deck) {
    if (deck < 0) deck = currentDeck;
    if (deck >= 0 && deck < kDecks) {
        auto& slots = decks[static_cast<std::size_t>(deck)];
        for (int a = 0; a < kSlots; ++a)
            for (int b = a + 1; b < kSlots; ++b)
                if (slots[a] >= 0 && slots[a] == slots[b]) slots[b] = -1;
    }
    for (auto& slots : decks)
        for (int& id : slots) {
            if (id < 0) continue;
            SkillInfo* skill = findSkill(id, false);
            if (!skill || !skill->canUse()) id = -1;
        }
}

bool SkillBattleInfo::addSlot(SkillInfo* skill, int deck) {
    if (!skill) return false;
    if (deck < 0) deck = currentDeck;
    if (deck < 0 || deck >= kDecks || !skill->canUse() || activeIndex(skill) < 0) return false;
    if (isInSlot(skill, deck) >= 0) return false;
    auto& slots = decks[static_cast<std::size_t>(deck)];
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!slotOpen[slot] || slots[slot] >= 0) continue;
        slots[slot] = skill->getInt(SkillInfo::ID);
        return true;
    }
    return false;
}

void SkillBattleInfo::removeSlot(SkillInfo* skill, int deck) {
    if (deck < 0) deck = currentDeck;
    const int slot = isInSlot(skill, deck);
    if (slot >= 0) decks[static_cast<std::size_t>(deck)][slot] = -1;
    setSlot(-1);
}

// --- Documents

Json::Value SkillBattleInfo::skillDocument() const {
    Json::Value doc(Json::objectValue);
    for (const auto& skill : activeSkills) {
        if (skill->get(SkillInfo::COLLECTABLE) != 0 || skill->level <= 0) continue;
        Json::Value pair(Json::arrayValue);
        pair.append(skill->level.getInt());
        pair.append(skill->copies.getInt());
        doc[std::to_string(skill->getInt(SkillInfo::ID))] = pair;
    }
    return doc;
}

Json::Value SkillBattleInfo::slotDocument() const {
    Json::Value doc(Json::objectValue);
    doc["USE_IDX"] = currentDeck;
    for (int d = 0; d < kDecks; ++d) {
        Json::Value places(Json::arrayValue);
        for (int slot = 0; slot < kSlots; ++slot) {
            const int id = decks[static_cast<std::size_t>(d)][slot];
            int place = -1;
            for (std::size_t i = 0; id >= 0 && i < activeSkills.size(); ++i)
                if (activeSkills[i]->get(SkillInfo::ID) == id) {
                    place = static_cast<int>(i);
                    break;
                }
            places.append(place);
        }
        doc[std::to_string(d)] = places;
    }
    return doc;
}

void SkillBattleInfo::saveSkillInfo() {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_skillInfos, skillDocument());
}

void SkillBattleInfo::saveSkillSlotInfo() {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_skillBattle, slotDocument());
}

bool SkillBattleInfo::loadSkillInfo(Json::Value& document) {
    if (!document.isObject()) return false;
    // The document lists every owned skill: one it leaves out is not owned.
    for (const auto& skill : activeSkills) {
        if (skill->get(SkillInfo::COLLECTABLE) != 0) continue;
        skill->level = 0;
        skill->copies = 0;
        skill->calBaseStat();
    }
    for (const std::string& key : document.getMemberNames()) {
        char* end = nullptr;
        const long id = std::strtol(key.c_str(), &end, 10);
        if (key.empty() || *end != '\0') continue;
        for (const auto& skill : activeSkills) {
            if (skill->get(SkillInfo::ID) != id || skill->get(SkillInfo::COLLECTABLE) != 0) continue;
            const Json::Value& pair = jsonread::member(document, key);
            skill->level = jsonread::toInt(jsonread::element(pair, 0), 0);
            skill->copies = jsonread::toInt(jsonread::element(pair, 1), 0);
            skill->calBaseStat();
            break;
        }
    }
    setSlot(-1);
    return true;
}

bool SkillBattleInfo::loadSkillSlotInfo(Json::Value& document) {
    if (!document.isObject()) return false;
    const int deck = jsonread::toInt(jsonread::member(document, "USE_IDX"), 0);
    currentDeck = deck >= 0 && deck < kDecks ? deck : 0;
    for (int d = 0; d < kDecks; ++d) {
        const Json::Value& places = jsonread::member(document, std::to_string(d));
        for (int slot = 0; slot < kSlots; ++slot) {
            const int place = jsonread::toInt(jsonread::element(places, slot), 0);
            decks[static_cast<std::size_t>(d)][slot] =
                place >= 0 && place < static_cast<int>(activeSkills.size())
                    ? activeSkills[static_cast<std::size_t>(place)]->getInt(SkillInfo::ID)
                    : -1;
        }
    }
    setSlot(-1);
    return true;
}
