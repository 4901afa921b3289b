// ArenaPlayerInfo: the face and battle documents of another player, and the army they build.
#include "battle/ArenaPlayerInfo.h"

#include "battle/GameManager.h"
#include "platform/Log.h"
#include "player/GrowthHooks.h"
#include "player/JsonRead.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "BASE" positions.
constexpr int kLevelAt = 0;
constexpr int kJobAt = 1;
constexpr int kWingAt = 2;
constexpr int kVehicleAt = 3;
constexpr int kGodWeaponAt = 4;
constexpr int kPowerAt = 5;
// "jobchangetable2" columns.
constexpr int kJobIdColumn = 0;
constexpr int kJobLookColumn = 1;
constexpr int kJobCapColumn = 2;
constexpr int kJobWeaponColumn = 3;
constexpr int kJobNameColumn = 4;
constexpr int kJobDescColumn = 5;
constexpr int kJobBattleLookColumn = 7;
constexpr int kJobSkillColumn = 12;
// "unitdata": column 4 is copied into the unit's stat 6; -1 marks a row no army fields.
constexpr int kUnitGradeColumn = 4;
// "herocostumetable2": the costume's kind and look.
constexpr int kCostumeKindColumn = 4;
constexpr int kCostumeLookColumn = 5;
// Hero stat floors the reader applies whatever the writer sent.
constexpr int kDamageSlot = 67;
constexpr int kNormalDamageReductionSlot = 46;
constexpr int kMultiplierBase = 10000;

// A decimal text of any length or a whole number; anything else reads as 0.
RXInteger powerOf(const Json::Value& v) {
    if (v.isString()) {
        const std::string s = v.asString();
        std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
        // At least one digit must follow the optional minus sign: "-12" is read as a number, while
        // "-", an empty text and "1e5" all give 0.
        bool digits = i < s.size();
        for (std::size_t k = i; k < s.size(); ++k) digits = digits && s[k] >= '0' && s[k] <= '9';
        return digits ? RXInteger(s) : RXInteger(0);
    }
    // The unsigned test comes first so that values above the signed 64-bit range are kept.
    // Negative numbers fail it and are taken by the signed test.
    if (v.isUInt64()) return RXInteger(static_cast<unsigned long long>(v.asUInt64()));
    if (v.isInt64()) return RXInteger(static_cast<long long>(v.asInt64()));
    return RXInteger(0);
}

int intAt(const Json::Value& array, int i, int fallback) {
    return jsonread::toInt(jsonread::element(array, i), fallback);
}

// Null and an empty object both mean that nothing was sent. A plain 0 or an empty array still
// counts as present, so callers check the value itself as well.
bool present(const Json::Value& v) { return !v.isNull() && !(v.isObject() && v.empty()); }

// The battle record of the player using this client, whose lists and skill catalogue serve as
// lookups for the other player's data. Callers test it for null before use.
PlayerBattleInfo* reader() { return UserDataManager::Instance()->getPlayerBattleInfo(); }

// Whether the costume table has a costume of that kind with that look.
bool costumeLookExists(int kind, int look) {
    const RXExcel& costumes = GameManager::Instance()->getTable("herocostumetable2");
    for (int r = 0; r < costumes.rowCount; ++r) {
        if (costumes.getInt(r, kCostumeKindColumn) == kind && costumes.getInt(r, kCostumeLookColumn) == look)
            return true;
    }
    return false;
}

}  // namespace

// The hero's stats are allocated here and later only swapped between records, so the code below
// uses them without a null check.
ArenaPlayerInfo::ArenaPlayerInfo() : m_heroStats(std::make_unique<StatInfo>()) {}

ArenaPlayerInfo::~ArenaPlayerInfo() = default;

// Index 0 is the document's first unit and sits in m_slots[1], the same shift by one that
// readUnits makes. The result is null outside the range and for a place whose unit was not built.
// The slot keeps ownership of the object.
PlayerInfo* ArenaPlayerInfo::getUnitInfo(int index) {
    if (index < 0 || index >= kUnitSlots) return nullptr;
    return m_slots[static_cast<std::size_t>(index + 1)].info.get();
}

// Counts from the first skill of the document, which sits in m_skills[1]. Entry 0 is the job's own
// skill and cannot be reached through this method.
SkillInfo* ArenaPlayerInfo::getSlotSkill(int index) {
    if (index < 0 || index >= kSkillSlots - 1) return nullptr;
    return m_skills[static_cast<std::size_t>(index + 1)].skill.get();
}

// Needed before a new document is read: readUnits and readSkills touch only the places their
// arrays list, so with a shorter or missing array the earlier army would otherwise remain. An id
// of -1 marks a place as empty.
void ArenaPlayerInfo::clearArmy() {
    for (SlotInfo& s : m_slots) {
        s.id = -1;
        s.level = 0;
        s.info.reset();
    }
    for (ArenaSkillInfo& s : m_skills) {
        s.id = -1;
        s.level = 0;
        s.skill.reset();
    }
}

// Fills in identity and level only. The caller adds further values, such as the grade of a unit,
// and then runs calBaseStat to compute the stats.
std::unique_ptr<PlayerInfo> ArenaPlayerInfo::makeMember(int dataId, int kind, int level, int listIndex) {
    auto member = std::make_unique<PlayerInfo>();
    member->set(PlayerInfo::DATA_ID, dataId);
    member->set(PlayerInfo::KIND, kind);
    member->set(PlayerInfo::OPENED, 1);
    member->level = level;
    member->listIndex = listIndex;
    return member;
}

// [SECTION] the face document

void ArenaPlayerInfo::setPlayerSimpleInfoJsonData(const std::string& profile) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
    Json::Value doc;
    std::string error;
    // JsonCpp reports most bad text by returning false, but throws when the nesting is too deep.
    // In both cases the record keeps the values it had.
    try {
        if (!parser->parse(profile.data(), profile.data() + profile.size(), &doc, &error)) return;
    } catch (const Json::Exception&) {
        return;
    }
    if (!doc.isObject()) return;
    const Json::Value& simple = jsonread::member(doc, "SIMPLE");
    // Level and job are at places 0 and 1 in both forms, but power is at 2 in "SIMPLE" and at 5 in
    // "BASE". So "SIMPLE": [120, 3, "987654"] gives level 120, job 3 and power 987654. An empty or
    // missing "SIMPLE" falls back to "BASE".
    const bool isSimple = simple.isArray() && !simple.empty();
    const Json::Value& from = isSimple ? simple : jsonread::member(doc, "BASE");
    level = intAt(from, 0, 0);
    job = intAt(from, 1, 0);
    power = powerOf(jsonread::element(from, isSimple ? 2 : kPowerAt));
    power.setString();
    // Only level, job and power were read, so any army still held does not belong to these values
    // and must not count as loaded.
    m_loaded = false;
}

// [SECTION] the battle document

void ArenaPlayerInfo::setPlayerBattleInfoJsonData(const Json::Value& document) {
    // The lock is held for the whole reading. The loaded flag drops first and rises only on the
    // last line, so a document given up part way leaves the record marked as not loaded.
    std::lock_guard<std::mutex> lock(m_lock);
    m_loaded = false;
    if (!document.isObject() || document.empty()) return;
    // The members' stats are computed against this record: it must be shared.
    const std::shared_ptr<ArenaPlayerInfo> self = weak_from_this().lock();
    if (!self) {
        platform::log("other player's data: a record not made by make_shared is not read");
        return;
    }
    GameManager* tables = GameManager::Instance();
    PlayerBattleInfo* own = reader();

    const Json::Value& base = jsonread::member(document, "BASE");
    level = intAt(base, kLevelAt, 0);
    job = intAt(base, kJobAt, 0);
    wing = intAt(base, kWingAt, -1);
    // The wing is later an index into a list of this client, so it must fit the reading player's
    // wing list. With 12 wings, 11 is kept and 12 becomes -1, which stands for no wing.
    if (wing < 0 || !own || wing >= static_cast<int>(own->getWingList().size())) wing = -1;
    vehicleIndex = intAt(base, kVehicleAt, -1);
    godWeaponIndex = intAt(base, kGodWeaponAt, -1);
    vehicle = nullptr;
    // The document holds only an index. The vehicle comes from the reading player's manager
    // through the growth hook, and stays null when either of them is missing.
    if (VehicleManager* vehicles = own ? own->getVehicleManager() : nullptr) {
        const GrowthHooks& growth = UserDataManager::Instance()->getGrowthHooks();
        if (growth.vehicleAt) vehicle = growth.vehicleAt(*vehicles, vehicleIndex);
    }
    power = powerOf(jsonread::element(base, kPowerAt));
    power.setString();

    const Json::Value& stats = jsonread::member(document, "STAT");
    const int given = stats.isArray() ? static_cast<int>(stats.size()) : 0;
    // "STAT" is positional: entry i belongs to the stat number in kSnapshotSlots[i]. Entries
    // beyond the known count are ignored, and a short array leaves the remaining stats as they
    // are.
    for (int i = 0; i < PlayerInfo::kSnapshotSlotCount && i < given; ++i)
        m_heroStats->set(kSnapshotSlots[i], jsonread::toInt(stats[i], 0));
    // The two floors differ. The damage stat is raised whenever it is below 10000, so 9000 becomes
    // 10000, while the reduction stat is replaced only when it is exactly 0, so 500 stays. Both
    // must be in place before the first calBaseStat.
    if (m_heroStats->get(kDamageSlot) < kMultiplierBase) m_heroStats->set(kDamageSlot, kMultiplierBase);
    if (m_heroStats->get(kNormalDamageReductionSlot) == 0)
        m_heroStats->set(kNormalDamageReductionSlot, kMultiplierBase);

    // Job looks first: the hero's stat computation reads the job's look from this record.
    clearArmy();
    // Must also follow clearArmy, because it fills m_skills[0], which clearArmy would empty again.
    initJob();

    // The hero's id comes from the first row of the table, not from the document, and its member
    // level is 1. The other player's level is kept in the record's own field.
    auto hero = makeMember(tables->getTable("new_hero_table").getInt(0, 1), PlayerInfo::KIND_HERO, 1, 0);
    hero->initSkill();
    hero->aniName = "hero1";
    m_slots[kHeroSlot].id = 0;
    m_slots[kHeroSlot].level = 1;
    m_slots[kHeroSlot].info = std::move(hero);
    m_slots[kHeroSlot].info->calBaseStat(self, 1.0f);

    readUnits(jsonread::member(document, "UNIT"));

    // Id and level are set even without a god weapon, so a null info, not the id, is what shows
    // that there is none.
    m_slots[kGodWeaponSlot].id = kGodWeaponUnit;
    m_slots[kGodWeaponSlot].level = 1;
    if (godWeaponIndex >= 0) {
        m_slots[kGodWeaponSlot].info = makeMember(kGodWeaponUnit, PlayerInfo::KIND_UNIT, 1, kGodWeaponSlot);
        m_slots[kGodWeaponSlot].info->calBaseStat(self, 1.0f);
    }

    readSkills(jsonread::member(document, "SKILL"));
    readGear(jsonread::member(document, "GEAR"));
    const Json::Value& vehicleLevelValue = jsonread::member(document, "VEHICLE_LEVEL");
    vehicleLevel = present(vehicleLevelValue) ? jsonread::toInt(vehicleLevelValue, 0) : 0;
    // Has to come after initJob, whose default looks it replaces one by one.
    readLooks(document);
    readPet(jsonread::member(document, "PET"));
    m_loaded = true;
}

void ArenaPlayerInfo::readUnits(const Json::Value& units) {
    const RXExcel& table = GameManager::Instance()->getTable("unitdata");
    const std::shared_ptr<ArenaPlayerInfo> self = weak_from_this().lock();
    if (!units.isArray()) return;
    // Entry j always goes to slot j + 1, so gaps keep their place: [[105, 30], [-1, 0], [107, 12]]
    // can fill slots 1 and 3 and leaves slot 2 without a unit.
    for (int j = 0; j < kUnitSlots && j < static_cast<int>(units.size()); ++j) {
        SlotInfo& slot = m_slots[static_cast<std::size_t>(j + 1)];
        const Json::Value& entry = units[j];
        slot.id = intAt(entry, 0, -1);
        slot.level = intAt(entry, 1, 0);
        slot.info.reset();
        if (slot.id < 1) continue;
        const int row = table.findRow(0, slot.id);
        // A unit that this client's table lacks, or one marked as not for armies, keeps its id and
        // level in the slot but gets no info. Code that uses the slot has to test info.
        if (row < 0 || table.getInt(row, kUnitGradeColumn) == -1) continue;
        slot.info = makeMember(table.getInt(row, 0), PlayerInfo::KIND_UNIT, slot.level, j);
        // The grade is set before calBaseStat so that it is already on the member when the stats
        // are computed.
        slot.info->set(PlayerInfo::GRADE, table.getInt(row, kUnitGradeColumn));
        slot.info->calBaseStat(self, 1.0f);
    }
}

void ArenaPlayerInfo::readSkills(const Json::Value& skills) {
    PlayerBattleInfo* own = reader();
    SkillBattleInfo* catalogue = own ? own->getSkillBattleInfo() : nullptr;
    if (!skills.isArray()) return;
    for (int l = 0; l < kSkillSlots - 1 && l < static_cast<int>(skills.size()); ++l) {
        ArenaSkillInfo& slot = m_skills[static_cast<std::size_t>(l + 1)];
        slot.id = intAt(skills[l], 0, -1);
        slot.skill.reset();
        // Skills are looked up in the reading player's catalogue. An id it does not know leaves
        // the slot with its id and a null skill.
        SkillInfo* known = catalogue && slot.id > 0 ? catalogue->findSkill(slot.id, false) : nullptr;
        if (!known) continue;
        slot.level = intAt(skills[l], 1, 0);
        slot.skill = std::make_unique<SkillInfo>();
        // The slot gets a copy of its own, so giving it the other player's level does not change
        // the catalogue's entry. The level is written after paste, so it holds whatever paste
        // brought along.
        slot.skill->paste(known);
        slot.skill->level = slot.level;
    }
}

void ArenaPlayerInfo::readGear(const Json::Value& gear) {
    if (!gear.isArray() || gear.empty()) return;
    for (int m = 0; m < kGearPieces && m < static_cast<int>(gear.size()); ++m) {
        const Json::Value& entry = gear[m];
        const int has = intAt(entry, 0, 0);
        if (has <= 0) continue;
        ArenaGearInfo& piece = m_gear[static_cast<std::size_t>(m)];
        piece.present = has;
        piece.look = intAt(entry, 1, 0);
        // In the array grade comes before kind, unlike the order of the fields in ArenaGearInfo.
        piece.grade = intAt(entry, 2, 0);
        piece.kind = intAt(entry, 3, 0);
        piece.level = intAt(entry, 4, 0);
        // The icon is picked by two of the values just read: kind gives the row and look gives the
        // frame.
        piece.iconRow = piece.kind;
        piece.iconFrame = piece.look;
    }
}

void ArenaPlayerInfo::readLooks(const Json::Value& document) {
    // Both arrays are indexed by the costume kind of the table, so their order must stay in step.
    // "COSTUME1": 7, for example, changes weaponLook only when the table has a row with kind 1 and
    // look 7.
    int* const fields[4] = {&capLook, &weaponLook, &accessoryLook, &bodyCostume};
    const char* const keys[4] = {"COSTUME", "COSTUME1", "COSTUME2", "COSTUME3"};
    for (int kind = 0; kind < 4; ++kind) {
        const int look = jsonread::toInt(jsonread::member(document, keys[kind]), 0);
        // A look this client's costume table lacks would draw nothing: the job's default stays.
        if (look > 0 && costumeLookExists(kind, look)) *fields[kind] = look;
    }
}

void ArenaPlayerInfo::readPet(const Json::Value& pet) {
    SlotInfo& slot = m_slots[kPetSlot];
    slot.info.reset();
    // Without a pet the slot keeps the id of -1 that clearArmy gave it.
    if (!present(pet)) return;
    slot.id = jsonread::toInt(pet, 0);
    slot.level = 1;
    // The pet is this record's own: the reading player's pet list is not touched.
    GameManager* tables = GameManager::Instance();
    // The id must be positive, belong to the pet kind and be found in this client's data.
    // Otherwise the slot keeps the id but has no member, and no stats are computed.
    if (slot.id <= 0 || GameManager::getDataKind(slot.id) != PlayerInfo::KIND_PET || tables->getData(slot.id, 0) < 0)
        return;
    slot.info = makeMember(slot.id, PlayerInfo::KIND_PET, 1, kPetSlot);
    slot.info->calBaseStat(weak_from_this().lock(), 1.0f);
}

void ArenaPlayerInfo::initJob() {
    cachedAni = {};
    GameManager* tables = GameManager::Instance();
    const RXExcel& jobs = tables->getTable("jobchangetable2");
    int row = jobs.findRow(kJobIdColumn, job);
    // A job that is not in the table takes the first row, so the record still gets a name, looks
    // and a skill slot.
    if (row < 0) row = 0;
    if (jobs.rowCount > 0 && row >= jobs.rowCount) row = jobs.rowCount - 1;
    // The job table holds only a number for the name and one for the description. The texts come
    // from the string tables of the current language.
    jobName =
        tables->getTable("string_jobname_" + GameManager::languageCode()).getString(jobs.getInt(row, kJobNameColumn));
    jobDesc =
        tables->getTable("string_jobdesc_" + GameManager::languageCode()).getString(jobs.getInt(row, kJobDescColumn));
    jobTextKey = jobs.getString(row, 0);
    jobLook = jobs.getInt(row, kJobLookColumn);
    jobBattleLook = jobs.getInt(row, kJobBattleLookColumn);
    capLook = jobs.getInt(row, kJobCapColumn);
    weaponLook = jobs.getInt(row, kJobWeaponColumn);
    // These two looks have no column in the job table. They stay 0 unless readLooks finds a
    // costume for them.
    accessoryLook = 0;
    bodyCostume = 0;

    // Unlike the places filled by readSkills, this one always gets a skill object. When the
    // catalogue does not know the job's skill, the object carries the id -1 instead of being null.
    ArenaSkillInfo& slot = m_skills[0];
    slot.id = jobs.getInt(row, kJobSkillColumn);
    slot.level = 1;
    slot.skill = std::make_unique<SkillInfo>();
    PlayerBattleInfo* own = reader();
    SkillBattleInfo* catalogue = own ? own->getSkillBattleInfo() : nullptr;
    SkillInfo* known = catalogue && slot.id > 0 ? catalogue->findSkill(slot.id, false) : nullptr;
    if (known) {
        slot.skill->paste(known);
    } else {
        slot.skill->set(SkillInfo::ID, -1);
    }
    slot.skill->level = 1;
}

// [SECTION] the hand-over

void ArenaPlayerInfo::takeArmy(ArenaPlayerInfo& parsed) {
    // Both records stay locked during the hand-over, so parsed must be a different record: a
    // std::mutex may not be locked twice by the same thread.
    std::lock_guard<std::mutex> lock(m_lock);
    std::lock_guard<std::mutex> theirs(parsed.m_lock);
    m_loaded = false;
    level = parsed.level;
    job = parsed.job;
    power = parsed.power;
    wing = parsed.wing;
    vehicleIndex = parsed.vehicleIndex;
    vehicleLevel = parsed.vehicleLevel;
    godWeaponIndex = parsed.godWeaponIndex;
    jobName = parsed.jobName;
    jobDesc = parsed.jobDesc;
    jobTextKey = parsed.jobTextKey;
    jobLook = parsed.jobLook;
    jobBattleLook = parsed.jobBattleLook;
    capLook = parsed.capLook;
    weaponLook = parsed.weaponLook;
    accessoryLook = parsed.accessoryLook;
    bodyCostume = parsed.bodyCostume;
    vehicle = parsed.vehicle;
    cachedAni = {};
    // The army changes hands by swapping, without copying or computing anything again. The
    // previous army moves into parsed and lives on there until that record is cleared or
    // destroyed.
    m_slots.swap(parsed.m_slots);
    m_skills.swap(parsed.m_skills);
    m_heroStats.swap(parsed.m_heroStats);
    // Gear is copied value by value because glowTicker is left out on purpose of the list: each
    // piece here keeps its own ticker, and with it the state of its glow.
    for (int i = 0; i < kGearPieces; ++i) {
        ArenaGearInfo& to = m_gear[static_cast<std::size_t>(i)];
        const ArenaGearInfo& from = parsed.m_gear[static_cast<std::size_t>(i)];
        to.present = from.present;
        to.look = from.look;
        to.grade = from.grade;
        to.kind = from.kind;
        to.level = from.level;
        to.iconRow = from.iconRow;
        to.iconFrame = from.iconFrame;
    }
    // Set last, when everything is in place, and only as true as it was for parsed. That record
    // then counts as not loaded, since it now holds the earlier army.
    m_loaded = parsed.m_loaded.load();
    parsed.m_loaded = false;
}
