/*
 * Builds the castle's houses from tables, lays the player's saved state over them and runs each
 * through idle, running and done until its gold is collected. initHouses must come before load,
 * because saved entries are matched to houses already in the list. Placing, starting and
 * collecting each end in a save followed by a fresh pass over the marks. Which units are free is
 * worked out anew each time, by comparing the unit list with the unit ids the houses hold.
 */
#include "castle/CastleHouseInfo.h"

#include <charconv>

#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/REWARD_INFO.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kPictureVariants = 3;

PlayerBattleInfo* profile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }

// Succeeds only when the whole text is used up: "12" gives 12, while "12a", " 12" and an empty
// text fail, as does a number too large for int.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}
}  // namespace

CastleHouseInfo::CastleHouseInfo() { goldTable.load("areadefenceunitgoldtable", 0); }

void CastleHouseInfo::initHouses() {
    // The player state may be built before the tables arrive; take the table once they have.
    if (goldTable.rowCount == 0) goldTable.load("areadefenceunitgoldtable", 0);
    // Destroys the old houses, so pointers taken from find earlier are no longer valid and saved
    // state has to be loaded again.
    houseList.clear();
    const RXExcel table("housetable");
    const RXExcel names("string_areaname_" + GameManager::languageCode());
    const RXExcel& difficulties =
        GameManager::Instance()->getTable("string_difficultyname_" + GameManager::languageCode());
    for (int row = 0; row < table.rowCount; ++row) {
        auto house = std::make_unique<CastleOneHouseInfo>();
        house->set(CastleOneHouseInfo::HOUSE_ID, table.getInt(row, 0));
        house->set(CastleOneHouseInfo::PICTURE, row % kPictureVariants);
        house->set(CastleOneHouseInfo::NEED_DIFFICULTY, table.getInt(row, 2));
        house->set(CastleOneHouseInfo::NEED_CHAPTER, table.getInt(row, 3));
        house->set(CastleOneHouseInfo::NEED_STAGE, table.getInt(row, 4));
        house->set(CastleOneHouseInfo::DURATION_MS, table.getInt(row, 5));
        house->name = names.getString(table.getInt(row, 1));
        house->difficultyName = difficulties.getString(table.getInt(row, 2));
        // Chapter and stage are stored from zero and shown from one: 0 and 9 read as "1 - 10
        // Clear".
        house->requirementText =
            std::to_string(table.getInt(row, 3) + 1) + " - " + std::to_string(table.getInt(row, 4) + 1) + " Clear";
        house->init();
        houseList.push_back(std::move(house));
    }
}

CastleOneHouseInfo* CastleHouseInfo::find(int houseId) {
    for (const auto& house : houseList) {
        if (house->get(CastleOneHouseInfo::HOUSE_ID) == houseId) return house.get();
    }
    return nullptr;
}

// Accepts null as "no candidate", so callers can pass the result of a lookup straight in.
bool CastleHouseInfo::isCandidate(PlayerInfo* unit) {
    return unit && unit->getInt(PlayerInfo::KIND) == PlayerInfo::KIND_UNIT && unit->level > 0;
}

// The unit list is searched only when an open house is empty. Units in closed houses do not count
// as placed here.
bool CastleHouseInfo::isDeployableUnit() {
    bool emptyHouse = false;
    for (const auto& house : houseList) {
        if (house->isOpen() && !holdsUnit(house.get())) emptyHouse = true;
    }
    if (!emptyHouse) return false;
    for (const auto& unit : profile()->getUnitList()) {
        if (!isCandidate(unit.get())) continue;
        bool placed = false;
        for (const auto& house : houseList) {
            if (house->isOpen() && house->unitId() == unit->getInt(PlayerInfo::DATA_ID)) placed = true;
        }
        if (!placed) return true;
    }
    return false;
}

// An id of 0 means no unit and skips the lookup; any other id must still lead to a unit that
// passes isCandidate.
bool CastleHouseInfo::holdsUnit(CastleOneHouseInfo* house) {
    return house->unitId() != 0 && isCandidate(profile()->findUnit(house->unitId(), 0));
}

void CastleHouseInfo::checkUpgrade() {
    notice = 0;
    if (!isOpen) return;
    PlayerBattleInfo* player = profile();
    const int difficulty = static_cast<int>(player->get(PlayerBattleInfo::DIFFICULTY).getInt64());
    const int chapter = static_cast<int>(player->get(PlayerBattleInfo::CHAPTER).getInt64());
    const int stage = static_cast<int>(player->get(PlayerBattleInfo::STAGE).getInt64());
    for (const auto& house : houseList) {
        // Only ever opens: a house already open stays open even if progress no longer reaches it.
        if (house->reaches(difficulty, chapter, stage)) house->set(CastleOneHouseInfo::OPEN, 1);
        // A rate missing because the unit arrived after the houses is read now.
        if (house->get(CastleOneHouseInfo::GOLD_PER_MINUTE) == 0 && holdsUnit(house.get()))
            house->getCurrGoldPerValue(goldTable);
    }
    hasDeployableUnit = hasDoneHouse = 0;
    // Has to follow the loop above, since isDeployableUnit looks only at open houses and would
    // miss one opened in this pass.
    hasDeployableUnit = isDeployableUnit() ? 1 : 0;
    for (const auto& house : houseList) {
        house->notice = 0;
        if (!house->isOpen()) continue;
        switch (house->state()) {
            case CastleOneHouseInfo::IDLE:
                // An idle house is marked only when it is empty and a free unit exists; one that
                // holds a unit but was not started stays unmarked.
                if (!holdsUnit(house.get())) {
                    house->notice = hasDeployableUnit;
                    notice |= hasDeployableUnit;
                }
                break;
            case CastleOneHouseInfo::RUNNING:
                // While time is left there is no mark; once it has run out the house is marked
                // like a done one.
                if (house->getRemainTime() > 0) break;
                [[fallthrough]];
            case CastleOneHouseInfo::DONE:
                hasDoneHouse = house->notice = notice = 1;
                break;
            default:
                break;
        }
    }
}

Json::Value CastleHouseInfo::toDocument() {
    Json::Value houses(Json::objectValue);
    for (const auto& house : houseList) {
        if (!house->isOpen()) continue;
        Json::Value fields(Json::arrayValue);
        fields.append(house->state());
        fields.append(house->unitId());
        fields.append(Json::UInt64(app::FT2ULL(house->endTime)));
        houses[std::to_string(house->get(CastleOneHouseInfo::HOUSE_ID).getInt())] = fields;
    }
    if (houses.empty()) return Json::Value();
    Json::Value document(Json::objectValue);
    document["HOUSE"] = houses;
    return document;
}

void CastleHouseInfo::save() {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_castleHouseInfo, toDocument());
}

// Entries are applied even to houses not open yet; the closing checkUpgrade opens those that
// progress reaches. Without a "HOUSE" object the houses keep their state and the result is still
// true.
bool CastleHouseInfo::load(const Json::Value& document) {
    const Json::Value& houses = jsonread::member(document, "HOUSE");
    if (houses.isObject()) {
        for (const std::string& key : houses.getMemberNames()) {
            int id = 0;
            CastleOneHouseInfo* house = parseInt(key, id) ? find(id) : nullptr;
            if (!house) continue;
            const Json::Value& fields = jsonread::member(houses, key);
            int state = jsonread::toInt(jsonread::element(fields, 0), CastleOneHouseInfo::IDLE);
            if (state < CastleOneHouseInfo::IDLE || state > CastleOneHouseInfo::DONE) state = CastleOneHouseInfo::IDLE;
            house->set(CastleOneHouseInfo::STATE, state);
            house->set(CastleOneHouseInfo::UNIT_ID, jsonread::toInt(jsonread::element(fields, 1), 0));
            house->endTime = app::ULL2FT(jsonread::toUInt64(jsonread::element(fields, 2), 0));
            // Comes after the unit id is set, because the rate depends on the placed unit.
            house->getCurrGoldPerValue(goldTable);
        }
    }
    checkUpgrade();
    return true;
}

// The list holds positions in the unit list, not unit ids, so it goes stale when that list
// changes. A closed house's unit counts as placed here, unlike in isDeployableUnit.
int CastleHouseInfo::fillCandidates() {
    std::vector<int>& list = UserDataManager::Instance()->displayList;
    list.clear();
    auto& units = profile()->getUnitList();
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
        PlayerInfo* unit = units[i].get();
        if (!isCandidate(unit)) continue;
        bool placed = false;
        for (const auto& house : houseList) {
            if (house->unitId() == unit->getInt(PlayerInfo::DATA_ID)) placed = true;
        }
        if (!placed) list.push_back(i);
    }
    return static_cast<int>(list.size());
}

// Only an idle house accepts a unit, so a running or done one keeps its unit until collection. An
// idle house that already holds a unit gets the new one instead.
bool CastleHouseInfo::placeUnit(CastleOneHouseInfo* house, int unitDataId) {
    if (!house || !house->isOpen() || house->state() != CastleOneHouseInfo::IDLE) return false;
    if (!isCandidate(profile()->findUnit(unitDataId, 0))) return false;
    house->set(CastleOneHouseInfo::UNIT_ID, unitDataId);
    house->getCurrGoldPerValue(goldTable);
    house->set(CastleOneHouseInfo::STATE, CastleOneHouseInfo::IDLE);
    save();
    checkUpgrade();
    return true;
}

bool CastleHouseInfo::start(CastleOneHouseInfo* house) {
    if (!house || !house->isOpen() || house->state() != CastleOneHouseInfo::IDLE || !holdsUnit(house)) return false;
    // Integer division drops part seconds: 90500 ms gives 90. The end is a point on the clock, not
    // a countdown, so it keeps its meaning when saved and loaded.
    house->endTime = app::FTAddSec(app::FTGetNow(), house->get(CastleOneHouseInfo::DURATION_MS).getInt() / 1000);
    house->set(CastleOneHouseInfo::STATE, CastleOneHouseInfo::RUNNING);
    save();
    checkUpgrade();
    return true;
}

int CastleHouseInfo::equipAll() {
    int started = 0;
    UserDataManager* player = UserDataManager::Instance();
    for (const auto& house : houseList) {
        if (!house->isOpen() || house->state() != CastleOneHouseInfo::IDLE) continue;
        // Rebuilt for every house, because each placement takes a unit out of the free ones. With
        // positions 0, 2 and 5 free, the first empty house takes 5 and the next takes 2.
        if (fillCandidates() == 0) continue;
        PlayerInfo* unit = player->getPlayerInList(static_cast<int>(player->displayList.size()) - 1);
        if (!unit) continue;
        house->set(CastleOneHouseInfo::UNIT_ID, unit->getInt(PlayerInfo::DATA_ID));
        house->getCurrGoldPerValue(goldTable);
        house->endTime = app::FTAddSec(app::FTGetNow(), house->get(CastleOneHouseInfo::DURATION_MS).getInt() / 1000);
        house->set(CastleOneHouseInfo::STATE, CastleOneHouseInfo::RUNNING);
        ++started;
    }
    if (started > 0) {
        save();
        checkUpgrade();
    }
    return started;
}

// Callers reset the reward list and empty the houses first. The save here writes the houses as
// they stand, so one still marked done would be stored with its gold already paid.
int CastleHouseInfo::payOut(int amount, const char* reason, const std::string& title) {
    RXShell& shell = RXShell::get();
    // Granted at once and listed; the popup then opens over the list.
    RX::payReward(kGold, amount, reason);
    shell.showRewards(title);
    UserDataManager* player = UserDataManager::Instance();
    player->getItemInfo()->save();
    save();
    player->checkUpgrade();
    return amount;
}

int CastleHouseInfo::collectAll() {
    // Checked before anything is touched, so a call with nothing done leaves the reward list
    // alone, opens no popup and writes no save.
    bool anyDone = false;
    for (const auto& house : houseList) {
        if (house->state() == CastleOneHouseInfo::DONE) anyDone = true;
    }
    if (!anyDone) return 0;
    RXShell::get().resetRewards();
    int total = 0;
    for (const auto& house : houseList) {
        if (house->state() != CastleOneHouseInfo::DONE) continue;
        // Read before the state and unit id are cleared. Two houses worth 120 and 80 lead to one
        // payout of 200.
        total += house->getCurrRewardValue();
        house->set(CastleOneHouseInfo::STATE, CastleOneHouseInfo::IDLE);
        house->set(CastleOneHouseInfo::UNIT_ID, 0);
    }
    return payOut(total, "CHC", RXStringTable::text(kTextCollectAllTitle));
}

int CastleHouseInfo::collect(CastleOneHouseInfo* house) {
    if (!house || house->state() != CastleOneHouseInfo::DONE) return 0;
    RXShell::get().resetRewards();
    const int gold = house->getCurrRewardValue();
    house->set(CastleOneHouseInfo::STATE, CastleOneHouseInfo::IDLE);
    house->set(CastleOneHouseInfo::UNIT_ID, 0);
    return payOut(gold, "CHR", house->name + " Reward");
}
