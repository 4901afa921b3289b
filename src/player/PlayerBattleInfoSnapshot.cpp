// PlayerBattleInfo: the battle snapshot other players fight and the face information.
// The reader on the other side builds its team from exactly these keys and positions.
#include <climits>

#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/GrowthHooks.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SaveQueue.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kSkillSlots = 5;
constexpr int kCostumeSlots = 4;
const char* const kCostumeKeys[kCostumeSlots] = {"COSTUME", "COSTUME1", "COSTUME2", "COSTUME3"};
// Gear values written for a piece with a level: level, then 8, 1, 0 and 2.
constexpr int kGearValues[] = {GearInfo::PRESENCE, 8, GearInfo::GRADE, 0, 2};
// Placeholder stats of a blocked account: the damage-taken slots at the base, others 1.
constexpr int kBlockedBaseSlots[] = {46, 47, 48, 49, 51, 52, 53};

// Readers expect ints: a value past the int range is written at its bound.
int clampedInt(const RXInteger& v) {
    // Compared as long long before the cast, so 3000000000 is written as 2147483647 and does not
    // wrap to a negative number.
    const long long x = v.get();
    if (x > INT_MAX) return INT_MAX;
    if (x < INT_MIN) return INT_MIN;
    return static_cast<int>(x);
}

// Deck and skill entries are an id and a level; the callers write -1 and 0 for an empty slot, so
// the position of later entries does not shift.
Json::Value pair(int a, int b) {
    Json::Value v(Json::arrayValue);
    v.append(a);
    v.append(b);
    return v;
}

// An empty indentation makes the writer put the document on one line without padding.
std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, v);
}

// Asks about the account's own id, so a blocked player publishes placeholders in place of their
// own data.
bool blocked() {
    UserDataManager* state = UserDataManager::Instance();
    return state->isBlock(state->playerId);
}

}  // namespace

// Both branches write BASE, STAT, UNIT, SKILL, GEAR, the costume keys and PET, with equal lengths
// for the lists read by position. A value added to one branch needs its counterpart in the other.
Json::Value PlayerBattleInfo::getPlayerBattleInfoJson() {
    Json::Value snapshot(Json::objectValue);
    // Without a normal battle manager the count is 0, which is also what keeps the getSlot loop
    // further down from using a null pointer.
    const int deckSlots = m_normalBattleInfo ? m_normalBattleInfo->getSlotCount() : 0;
    Json::Value units(Json::arrayValue), skills(Json::arrayValue), gear(Json::arrayValue), stats(Json::arrayValue);

    if (blocked()) {
        Json::Value base(Json::arrayValue);
        for (int v : {1, 0, -1, -1, -1}) base.append(v);
        // Text, not a number, because the real power in this position is written with str().
        base.append("100");
        snapshot["BASE"] = base;
        for (int slot : PlayerInfo::kSnapshotSlots) {
            bool atBase = false;
            for (int b : kBlockedBaseSlots) atBase = atBase || b == slot;
            stats.append(atBase ? 10000 : 1);
        }
        snapshot["STAT"] = stats;
        for (int i = 0; i < deckSlots; ++i) units.append(pair(-1, 0));
        snapshot["UNIT"] = units;
        for (int i = 0; i < kSkillSlots; ++i) skills.append(pair(-1, 0));
        snapshot["SKILL"] = skills;
        Json::Value slots(Json::arrayValue);
        for (int i = 0; i < kGearSlots; ++i) {
            Json::Value piece(Json::arrayValue);
            piece.append(0);
            gear.append(piece);
            slots.append(0);
        }
        snapshot["GEAR"] = gear;
        snapshot["GEAR_SLOT"] = slots;
        for (const char* key : kCostumeKeys) snapshot[key] = 0;
        snapshot["PET"] = 0;
        return snapshot;
    }

    // The order is level, job, wing, vehicle, god weapon, power; -1 is the fallback for the
    // vehicle and god weapon.
    Json::Value base(Json::arrayValue);
    base.append(clampedInt(getAccountLevel()));
    base.append(clampedInt(get(JOB_ID)));
    base.append(equippedWing);
    const GrowthHooks& growth = UserDataManager::Instance()->getGrowthHooks();
    base.append(GrowthHooks::ask(growth.equippedVehicleIndex, m_vehicleManager.get(), -1));
    base.append(GrowthHooks::ask(growth.activeGodWeaponIndex, m_godWeaponManager.get(), -1));
    base.append(UserDataManager::Instance()->totalPower.str());
    snapshot["BASE"] = base;

    const std::optional<int> vehicleLevel =
        GrowthHooks::ask(growth.specialVehicleLevel, m_vehicleManager.get(), std::nullopt);
    // The key is left out when there is no level to report, so a reader must test for it and not
    // expect a 0.
    if (vehicleLevel) snapshot["VEHICLE_LEVEL"] = *vehicleLevel;

    PlayerInfo* hero = getHero();
    // Without a hero the list is filled with zeros and keeps its length, since the positions
    // follow kSnapshotSlots.
    for (int slot : PlayerInfo::kSnapshotSlots) stats.append(hero ? clampedInt(hero->get(slot)) : 0);
    snapshot["STAT"] = stats;

    for (int i = 0; i < deckSlots; ++i) {
        PlayerInfo* unit = m_normalBattleInfo->getSlot(i);
        units.append(unit ? pair(unit->getInt(PlayerInfo::DATA_ID), unit->level.getInt()) : pair(-1, 0));
    }
    snapshot["UNIT"] = units;

    for (int i = 0; i < kSkillSlots; ++i) {
        SkillInfo* skill = m_skillBattleInfo ? m_skillBattleInfo->getSlot(i, -1) : nullptr;
        skills.append(skill ? pair(skill->getInt(SkillInfo::ID), skill->level.getInt()) : pair(-1, 0));
    }
    snapshot["SKILL"] = skills;

    for (GearInfo& g : m_gears) {
        Json::Value piece(Json::arrayValue);
        // An absent piece is an array of one value and a present piece an array of five, so the
        // reader can tell them apart by the first value or the length.
        if (g.get(GearInfo::PRESENCE) <= 0) {
            piece.append(g.get(GearInfo::PRESENCE).getInt());
        } else {
            for (int value : kGearValues) piece.append(g.get(value).getInt());
        }
        gear.append(piece);
    }
    snapshot["GEAR"] = gear;

    // With no costume equipped, the first two slots fall back to the job's own bytes and the other
    // two to 0.
    const int jobDefaults[kCostumeSlots] = {jobSnapshotBytes[0], jobSnapshotBytes[1], 0, 0};
    for (int slot = 0; slot < kCostumeSlots; ++slot) {
        CostumeInfo* costume = m_costumeManager ? m_costumeManager->getEquipCostumeInfo(slot) : nullptr;
        snapshot[kCostumeKeys[slot]] = costume ? static_cast<int>(costume->look) : jobDefaults[slot];
    }

    PlayerInfo* pet = GrowthHooks::ask(growth.equippedPet, m_petManager.get(), nullptr);
    snapshot["PET"] = pet ? pet->getInt(PlayerInfo::DATA_ID) : 0;
    return snapshot;
}

std::string PlayerBattleInfo::getPlayerBattleInfoJsonData() { return compact(getPlayerBattleInfoJson()); }

// Repeats positions 0, 1 and 5 of BASE, with the same placeholders for a blocked account; keep the
// two in step when either changes.
std::string PlayerBattleInfo::getPlayerFaceInfoJsonData() {
    Json::Value simple(Json::arrayValue);
    if (blocked()) {
        simple.append(1);
        simple.append(0);
        simple.append("100");
    } else {
        simple.append(clampedInt(getAccountLevel()));
        simple.append(clampedInt(get(JOB_ID)));
        simple.append(UserDataManager::Instance()->totalPower.str());
    }
    Json::Value face(Json::objectValue);
    face["SIMPLE"] = simple;
    return compact(face);
}

// The snapshot is built at the moment of the call, so call this after the change to be published
// has been made.
void PlayerBattleInfo::saveDeck() { SaveQueue::get().setSaveData("player_data", getPlayerBattleInfoJson()); }
