/*
 * Holds the account's pets and its free pet skills in two owning lists and turns both into JSON
 * objects keyed by unique id and back. createPet builds a record outside the list, and addPet
 * takes it in. Extraction, injection and evolution first check their arguments, then change a slot
 * or a list, log the change and end in saveChanged. Records leaving a list are destroyed on the
 * spot, so anything needed from them is read or copied beforehand. Draws come from the engine
 * shared through RXRandomUtility.
 */
#include "growth/PetManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "battle/GameManager.h"
#include "engine/RXRandomUtility.h"
#include "online/NetDataManager.h"
#include "player/JsonRead.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"
#include "player/UserDataManagerBase.h"

namespace {
// The skill values a document carries, in order: skill id, rate, value.
constexpr int kSavedBuffSlots[] = {BuffInfo::DATA_ID, BuffInfo::DISPLAY, BuffInfo::VALUE};
constexpr const char* kPetTable = "dragontable";
constexpr const char* kSkillTable = "dragonskill";

// The whole key must be one decimal number that fits 64 bits: "42" gives 42, while "42a" stops
// before the end, "-1" has a sign that unsigned parsing does not take, and 2^64 or more reports an
// error.
bool parseId(const std::string& key, std::uint64_t& id) {
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, id);
    return ec == std::errc() && ptr == end && !key.empty();
}

// The document holds no source, so it is set here before the table values are looked up. For a
// pet's slot 1, first is 6 and elements 6, 7 and 8 are read.
void readBuff(BuffInfo& buff, const Json::Value& array, int first) {
    buff.set(BuffInfo::SOURCE, BuffInfo::SOURCE_DRAGON_SKILL);
    for (int i = 0; i < 3; ++i) buff.set(kSavedBuffSlots[i], jsonread::toInt(jsonread::element(array, first + i), 0));
    // The saved rate and value stay; type, icon and texts come from the table.
    buff.calBaseStat(0);
}

// Shares kSavedBuffSlots with readBuff, so both sides agree on the order; reordering that array
// would make existing saves load the wrong values.
void writeBuff(BuffInfo& buff, Json::Value& array) {
    for (int slot : kSavedBuffSlots) array.append(buff.getInt(slot));
}

bool hasRow(const char* table, int id) { return GameManager::Instance()->getTable(table).findRow(0, id) >= 0; }

// A learned skill: a pet skill with an id.
bool learned(BuffInfo& slot) {
    return slot.getInt(BuffInfo::SOURCE) == BuffInfo::SOURCE_DRAGON_SKILL && slot.getInt(BuffInfo::DATA_ID) > 0;
}

// Starting from a fresh BuffInfo drops whatever the slot held, and the pet-skill source marks it
// as open: getCanInjectionIndex passes over a slot without that source.
void emptySkillSlot(BuffInfo& slot) {
    slot = BuffInfo();
    slot.set(BuffInfo::SOURCE, BuffInfo::SOURCE_DRAGON_SKILL);
    slot.calBaseStat(0);
}

void logChange(const char* key, const Json::Value& value) {
    Json::Value payload(Json::objectValue);
    payload[key] = value;
    LogManager::Instance()->add(PetManager::kLogType, payload);
}
}  // namespace

// --- Lookups and the badge

PlayerInfo* PetManager::getEquipPet() { return equippedPetId == 0 ? nullptr : findPet(equippedPetId); }

// The pointer stays good while other pets are added, because the list moves only its unique_ptrs;
// removing this pet ends it.
PlayerInfo* PetManager::findPet(std::uint64_t uniqueId) {
    for (const auto& pet : pets) {
        if (pet->uniqueId == uniqueId) return pet.get();
    }
    return nullptr;
}

int PetManager::getPetIndex(PlayerInfo* pet) {
    if (!pet) return -1;
    for (std::size_t i = 0; i < pets.size(); ++i) {
        if (pets[i]->uniqueId == pet->uniqueId) return static_cast<int>(i);
    }
    return -1;
}

void PetManager::checkUpgrade() {
    notice = 0;
    if (equippedPetId == 0) {
        notice = pets.empty() ? 0 : 1;
        return;
    }
    PlayerInfo* pet = getEquipPet();
    if (pet && !pet->isMaxLevel() && pet->getLevelupItemOnHand() > 0) notice = 1;
}

// --- The save document

void PetManager::clear() {
    // equippedPetId is not touched here; it is set through a hook of its own.
    pets.clear();
    extraSkills.clear();
}

// Appends without looking for ids already present, so a reload needs clear() first. Byte-wise key
// order is not numeric: "10" comes before "9", and listIndex follows that order.
void PetManager::addPets(const Json::Value& document) {
    if (!document.isObject()) return;
    // getMemberNames lists the keys in byte-wise order.
    for (const std::string& key : document.getMemberNames()) {
        std::uint64_t id = 0;
        const Json::Value& fields = jsonread::member(document, key);
        if (!parseId(key, id) || !fields.isArray()) continue;
        auto pet = std::make_unique<PlayerInfo>();
        pet->uniqueId = id;
        pet->set(PlayerInfo::DATA_ID, jsonread::toInt(jsonread::element(fields, 0), 0));
        pet->set(PlayerInfo::KIND, PlayerInfo::KIND_PET);
        pet->set(2, 0);
        pet->level = jsonread::toInt(jsonread::element(fields, 1), 0);
        pet->levelupProgress = std::max(0, jsonread::toInt(jsonread::element(fields, 2), 0));
        pet->calBaseStat(nullptr, 1.0f);
        // After id, level and exp in elements 0 to 2, slot s starts at 3 + 3 * s: slots 0, 1 and 2
        // take 3-5, 6-8 and 9-11, twelve elements in all.
        for (int s = 0; s < kSkillSlots; ++s) readBuff(pet->abilities[s], fields, 3 + 3 * s);
        addPet(std::move(pet));
    }
}

void PetManager::addSkills(const Json::Value& document) {
    if (!document.isObject()) return;
    for (const std::string& key : document.getMemberNames()) {
        std::uint64_t id = 0;
        const Json::Value& fields = jsonread::member(document, key);
        if (!parseId(key, id) || !fields.isArray()) continue;
        auto skill = std::make_unique<BuffInfo>();
        skill->uniqueId = id;
        readBuff(*skill, fields, 0);
        extraSkills.push_back(std::move(skill));
    }
}

// List order is not written: the next load goes by key, so a pet added last may come back
// elsewhere in the list.
Json::Value PetManager::savePets() const {
    Json::Value document(Json::objectValue);
    for (const auto& pet : pets) {
        Json::Value fields(Json::arrayValue);
        fields.append(pet->getInt(PlayerInfo::DATA_ID));
        fields.append(pet->level.getInt());
        fields.append(pet->levelupProgress.getInt());
        for (BuffInfo& ability : pet->abilities) writeBuff(ability, fields);
        document[std::to_string(pet->uniqueId)] = fields;
    }
    return document;
}

Json::Value PetManager::saveSkills() const {
    Json::Value document(Json::objectValue);
    for (const auto& skill : extraSkills) {
        Json::Value fields(Json::arrayValue);
        writeBuff(*skill, fields);
        document[std::to_string(skill->uniqueId)] = fields;
    }
    return document;
}

// --- Hatching

std::unique_ptr<PlayerInfo> PetManager::createPet(int petId) {
    GameManager* tables = GameManager::Instance();
    const RXExcel& table = tables->getTable(kPetTable);
    const int row = table.findRow(0, petId);
    if (row < 0) return nullptr;
    auto pet = std::make_unique<PlayerInfo>();
    pet->set(PlayerInfo::DATA_ID, petId);
    pet->set(PlayerInfo::KIND, PlayerInfo::KIND_PET);
    pet->level = 1;
    pet->set(2, 0);
    pet->calBaseStat(nullptr, 1.0f);
    pet->uniqueId = UserDataManagerBase::generate_unique_id_uint64();
    const int k = RXRandomUtility::getRandomIntValue(0, kInnateChoices - 1, RXRandomUtility::m_randomEngine);
    // The draw k runs from 0 to 3 and picks one of columns 11 to 14; k = 2 reads column 13.
    const int skillId = table.getInt(row, kFirstInnateColumn + k);
    if (skillId > 0 && hasRow(kSkillTable, skillId)) {
        BuffInfo& innate = pet->abilities[0];
        innate.set(BuffInfo::SOURCE, BuffInfo::SOURCE_DRAGON_SKILL);
        innate.set(BuffInfo::DATA_ID, skillId);
        innate.calBaseStat(1);
        // These two are marked as open whatever the grade; getCanInjectionIndex applies the grade
        // when a skill is injected.
        emptySkillSlot(pet->abilities[1]);
        emptySkillSlot(pet->abilities[2]);
    }
    return pet;
}

PlayerInfo* PetManager::addPet(std::unique_ptr<PlayerInfo> pet) {
    if (!pet) return nullptr;
    pet->listIndex = static_cast<int>(pets.size());
    pets.push_back(std::move(pet));
    return pets.back().get();
}

// Matches by address and destroys the record, so the pointer passed in is dead afterwards. The
// rest are renumbered: taking position 1 out of four moves 2 and 3 to 1 and 2.
void PetManager::removePet(PlayerInfo* pet) {
    auto it = std::find_if(pets.begin(), pets.end(), [pet](const auto& p) { return p.get() == pet; });
    if (it == pets.end()) return;
    pets.erase(it);
    for (std::size_t i = 0; i < pets.size(); ++i) pets[i]->listIndex = static_cast<int>(i);
}

void PetManager::saveChanged() {
    if (PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo()) profile->save(1);
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

// --- Skills

BuffInfo* PetManager::extractedSkill(PlayerInfo* pet) {
    // getPetIndex compares only ids; the findPet check also requires the list's own record, since
    // removePet looks for its address.
    if (!pet || getPetIndex(pet) < 0 || findPet(pet->uniqueId) != pet) return nullptr;
    int count = 0;
    for (BuffInfo& slot : pet->abilities) count += learned(slot) ? 1 : 0;
    if (count == 0) return nullptr;
    // Learned slots fill from slot 0 upward: a draw over the count is a draw over them.
    const int index =
        count == 1 ? 0 : RXRandomUtility::getRandomIntValue(0, count - 1, RXRandomUtility::m_randomEngine);
    auto skill = std::make_unique<BuffInfo>();
    pet->abilities[static_cast<std::size_t>(index)].copyTo(skill.get());
    // Set after copyTo, so the free skill has its own id whatever the copy brought along.
    skill->uniqueId = UserDataManagerBase::generate_unique_id_uint64();
    BuffInfo* out = skill.get();
    extraSkills.push_back(std::move(skill));
    // Logged while the pet still exists; removePet below destroys it.
    logChange("EXTRACTED", pet->getInt(PlayerInfo::DATA_ID));
    removePet(pet);
    saveChanged();
    return out;
}

int PetManager::getCanInjectionIndex(PlayerInfo* pet) {
    if (!pet) return -1;
    const int grade = pet->getInt(PlayerInfo::GRADE);
    if (grade != 1 && grade != 2) return -1;
    for (int slot = 1; slot <= grade; ++slot) {
        BuffInfo& s = pet->abilities[static_cast<std::size_t>(slot)];
        if (s.getInt(BuffInfo::SOURCE) == BuffInfo::SOURCE_DRAGON_SKILL && s.getInt(BuffInfo::DATA_ID) == 0)
            return slot;
    }
    return -1;
}

bool PetManager::injectionSkill(PlayerInfo* pet, BuffInfo* skill) {
    auto it = std::find_if(extraSkills.begin(), extraSkills.end(), [skill](const auto& s) { return s.get() == skill; });
    if (!skill || it == extraSkills.end()) return false;
    // Both checks come before any change. A null pet needs no test of its own, as it gets -1 here.
    const int slot = getCanInjectionIndex(pet);
    if (slot < 0) return false;
    skill->copyTo(&pet->abilities[static_cast<std::size_t>(slot)]);
    logChange("INJECTION", skill->name);
    // Erasing destroys skill, so the copy into the slot and the log of its name must come earlier.
    extraSkills.erase(it);
    saveChanged();
    return true;
}

// --- Evolution

bool PetManager::doEvolution(PlayerInfo* main, PlayerInfo* material) {
    if (!main || !material) return false;
    if (main->getInt(PlayerInfo::DATA_ID) != material->getInt(PlayerInfo::DATA_ID)) return false;
    if (main->getInt(PlayerInfo::GRADE) != material->getInt(PlayerInfo::GRADE)) return false;
    if (main->uniqueId == material->uniqueId) return false;
    if (getPetIndex(material) < 0) return false;
    const int before = main->getInt(PlayerInfo::DATA_ID);
    const RXExcel& table = GameManager::Instance()->getTable(kPetTable);
    const int row = table.findRow(0, before);
    const int next = row < 0 ? -1 : table.getInt(row, kEvolvesToColumn);
    // A row with no pet to evolve into would leave a pet without a row: refused.
    if (next <= 0 || !hasRow(kPetTable, next)) return false;
    Json::Value payload(Json::objectValue);
    payload["EV Base"] = before;
    // The stat build keeps level, exp and the skill slots.
    main->set(PlayerInfo::DATA_ID, next);
    main->calBaseStat(nullptr, 1.0f);
    // The shell is told, and the equipped id compared, while material is still alive; removePet
    // then deletes it.
    RXShell::get().petRemoved(material);
    if (equippedPetId == material->uniqueId) equippedPetId = 0;
    removePet(material);
    payload["EV Next"] = next;
    LogManager::Instance()->add(kLogType, payload);
    saveChanged();
    return true;
}
