#include "growth/PetManager.h"

#include <charconv>
#include <random>
#include <string>

#include "player/JsonRead.h"

namespace {
// The ability values a document carries, in order.
constexpr int kSavedBuffSlots[] = {BuffInfo::DATA_ID, BuffInfo::DISPLAY, BuffInfo::VALUE};

bool parseId(const std::string& key, std::uint64_t& id) {
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, id);
    return ec == std::errc() && ptr == end && !key.empty();
}

void readBuff(BuffInfo& buff, const Json::Value& array, int first) {
    for (int i = 0; i < 3; ++i) buff.set(kSavedBuffSlots[i], jsonread::toInt(jsonread::element(array, first + i), 0));
}

void writeBuff(BuffInfo& buff, Json::Value& array) {
    for (int slot : kSavedBuffSlots) array.append(buff.getInt(slot));
}

std::uint64_t generate_unique_id_uint64() {
    static std::mt19937_64 engine{std::random_device{}()};
    std::uint64_t id = 0;
    while (id == 0) id = engine();
    return id;
}
}  // namespace

PlayerInfo* PetManager::getEquipPet() {
    if (equippedPetId == 0) return nullptr;
    for (const auto& pet : pets) {
        if (pet->uniqueId == equippedPetId) return pet.get();
    }
    return nullptr;
}

void PetManager::addPets(const Json::Value& document) {
    pets.clear();
    if (!document.isObject()) return;
    for (const std::string& key : document.getMemberNames()) {
        std::uint64_t id = 0;
        const Json::Value& fields = jsonread::member(document, key);
        if (!parseId(key, id) || !fields.isArray()) continue;
        auto pet = std::make_unique<PlayerInfo>();
        pet->uniqueId = id;
        pet->set(PlayerInfo::KIND, PlayerInfo::KIND_PET);
        pet->set(PlayerInfo::DATA_ID, jsonread::toInt(jsonread::element(fields, 0), -1));
        pet->level = jsonread::toInt(jsonread::element(fields, 1), 0);
        pet->levelupProgress = jsonread::toInt(jsonread::element(fields, 2), 0);
        for (int a = 0; a < 3; ++a) readBuff(pet->abilities[a], fields, 3 + 3 * a);
        pet->listIndex = static_cast<int>(pets.size());
        pets.push_back(std::move(pet));
    }
}

void PetManager::addSkills(const Json::Value& document) {
    extraSkills.clear();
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

PlayerInfo* PetManager::createPet(int dataId) {
    auto pet = std::make_unique<PlayerInfo>();
    pet->uniqueId = generate_unique_id_uint64();
    pet->set(PlayerInfo::KIND, PlayerInfo::KIND_PET);
    pet->set(PlayerInfo::DATA_ID, dataId);
    pet->level = 1;
    pet->listIndex = static_cast<int>(pets.size());
    pet->calBaseStat(nullptr, 1.0f);
    pets.push_back(std::move(pet));
    return pets.back().get();
}
