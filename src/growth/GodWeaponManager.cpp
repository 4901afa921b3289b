#include "growth/GodWeaponManager.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXFile.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kSpecialColumn = 1;
constexpr int kDescColumn = 14;
const char* const kUseKey = "USE";
const char* const kNormalKey = "NORMAL";
const char* const kSpecialKey = "SPECIAL";
const char* const kResetKey = "RESET";

PlayerInfo* findIn(const std::vector<PlayerInfo*>& list, int id) {
    for (PlayerInfo* weapon : list) {
        if (weapon->get(PlayerInfo::DATA_ID) == id) return weapon;
    }
    return nullptr;
}
}  // namespace

void GodWeaponManager::init(PlayerBattleInfo* profile) {
    owner = profile;
    set(ACTIVE, -1);
    release();
    const RXExcel descs("string_godweaponabilitydesc_" + GameManager::languageCode());
    const RXExcel& table = GameManager::Instance()->getTable("godweapondata");
    for (int row = 0; row < table.rowCount; ++row) {
        auto weapon = std::make_unique<PlayerInfo>();
        weapon->set(PlayerInfo::DATA_ID, table.getInt(row, 0));
        weapon->set(PlayerInfo::KIND, PlayerInfo::KIND_GOD_WEAPON);
        weapon->set(2, 0);
        weapon->listIndex = row;
        weapon->desc = descs.getString(table.getInt(row, kDescColumn));
        const bool special = table.getInt(row, kSpecialColumn) != 0;
        if (!special) weapon->level = 1;
        weapon->calBaseStat(nullptr, 1.0f);
        (special ? specialGodWeapons : normalGodWeapons).push_back(weapon.get());
        godWeapons.push_back(std::move(weapon));
    }
    checkUpgrade();
}

void GodWeaponManager::checkUpgrade() {
    noticeAny = get(ACTIVE) == -1 ? 1 : 0;
    for (const auto& weapon : godWeapons) {
        weapon->checkCanUpgrade(nullptr);
        if (weapon->badges[PlayerInfo::BADGE_LEVELUP]) noticeAny = 1;
    }
    auto any = [](const std::vector<PlayerInfo*>& list) {
        return std::any_of(list.begin(), list.end(),
                           [](PlayerInfo* w) { return w->badges[PlayerInfo::BADGE_LEVELUP] != 0; });
    };
    noticeNormal = any(normalGodWeapons) ? 1 : 0;
    noticeSpecial = any(specialGodWeapons) ? 1 : 0;
}

PlayerInfo* GodWeaponManager::getActiveGodWeapon() {
    const int index = get(ACTIVE).getInt();
    if (index < 0 || index >= static_cast<int>(godWeapons.size())) return nullptr;
    return godWeapons[index].get();
}

PlayerInfo* GodWeaponManager::find(int id) {
    for (const auto& weapon : godWeapons) {
        if (weapon->get(PlayerInfo::DATA_ID) == id) return weapon.get();
    }
    return nullptr;
}

int GodWeaponManager::getLevelupItemOnHand(PlayerInfo* weapon) {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    if (!weapon || !items) return 0;
    const long long held = items->get(static_cast<ItemInfo::ETYPE>(weapon->levelupItem.getInt())).getInt64();
    return held > 2147483647LL ? 2147483647 : static_cast<int>(held);
}

void GodWeaponManager::release() {
    normalGodWeapons.clear();
    specialGodWeapons.clear();
    godWeapons.clear();
}

Json::Value GodWeaponManager::saveDocument() {
    Json::Value document(Json::objectValue);
    document[kUseKey] = get(ACTIVE).getInt();
    Json::Value& normal = document[kNormalKey] = Json::Value(Json::objectValue);
    for (PlayerInfo* weapon : normalGodWeapons) {
        if (weapon->level <= 0) continue;
        Json::Value fields(Json::arrayValue);
        fields.append(weapon->level.getInt());
        fields.append(weapon->levelupProgress.getInt());
        normal[weapon->get(PlayerInfo::DATA_ID).str()] = fields;
    }
    Json::Value& special = document[kSpecialKey] = Json::Value(Json::objectValue);
    for (PlayerInfo* weapon : specialGodWeapons) {
        if (weapon->level <= 0) continue;
        Json::Value fields(Json::arrayValue);
        fields.append(weapon->level.getInt());
        special[weapon->get(PlayerInfo::DATA_ID).str()] = fields;
    }
    document[kResetKey] = resetFlag;
    return document;
}

void GodWeaponManager::save() {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_godweaponInfo, saveDocument());
    checkUpgrade();
}

bool GodWeaponManager::load(Json::Value document) {
    using namespace jsonread;
    set(ACTIVE, toInt(member(document, kUseKey), 0));
    auto read = [&](const char* key, const std::vector<PlayerInfo*>& list, bool withProgress) {
        const Json::Value& members = member(document, key);
        if (!members.isObject()) return;
        for (const std::string& name : members.getMemberNames()) {
            int id = 0;
            PlayerInfo* weapon = decimalKey(name, id) ? findIn(list, id) : nullptr;
            if (!weapon) continue;
            const Json::Value& fields = member(members, name);
            weapon->level = std::max(0, toInt(element(fields, 0), 0));
            if (withProgress) weapon->levelupProgress = std::max(0, toInt(element(fields, 1), 0));
        }
    };
    read(kNormalKey, normalGodWeapons, true);
    read(kSpecialKey, specialGodWeapons, false);
    for (const auto& weapon : godWeapons) weapon->calBaseStat(nullptr, 1.0f);
    checkUpgrade();
    return true;
}

bool GodWeaponManager::load() {
    Json::Value document;
    if (!RXFile::Instance()->readApplicationJsonData(document, localFileName)) return false;
    return load(document);
}
