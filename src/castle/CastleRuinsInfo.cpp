/*
 * Runs the expeditions: start ties an idle ruin to a free vehicle, checkUpgrade marks trips that
 * have run out, and collect pays, unties both and sends the vehicle to rest. The tie is held on
 * both sides, as VEHICLE in the ruin and RUIN in the vehicle, and one end time in the vehicle
 * serves trip and rest alike. Ads and tickets shorten the rest only. init has to build ruinList
 * before load, which fills just the ruins that exist.
 */
#include "castle/CastleRuinsInfo.h"

#include <algorithm>
#include <charconv>

#include "castle/CastleManager.h"
#include "engine/RXExcel.h"
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "growth/VehicleManager.h"
#include "online/HivePlugin.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/PlayerBattleInfo.h"
#include "player/REWARD_INFO.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {
// "castlebasic" row 0.
constexpr int kColumnTrip = 6;
constexpr int kColumnRest = 7;
constexpr int kColumnAdCut = 8;
constexpr int kColumnAdsPerDay = 9;
constexpr int kColumnExpPerMinute = 10;

VehicleManager* vehicleManager() { return UserDataManager::Instance()->getPlayerBattleInfo()->getVehicleManager(); }

// Accepts text only when all of it is a decimal int: "3" passes, while "", "3a" and numbers beyond
// int fail. With "3a" out is already 3, so the result must be tested before out is used.
bool castleRuinsInfoParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Clamping keeps a large number large: 300 becomes 255, where a bare cast would wrap to 44.
unsigned char toByte(int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); }
}  // namespace

void CastleRuinsInfo::init() {
    const RXExcel basic("castlebasic");
    // The durations are divided by 1000 to get seconds, the unit FTAddSec takes.
    tripDuration = static_cast<float>(basic.getInt(0, kColumnTrip)) / 1000.0f;
    restDuration = static_cast<float>(basic.getInt(0, kColumnRest)) / 1000.0f;
    adCutDuration = static_cast<float>(basic.getInt(0, kColumnAdCut)) / 1000.0f;
    dailyAdMax = toByte(basic.getInt(0, kColumnAdsPerDay));
    expPerMinute = basic.getInt(0, kColumnExpPerMinute);
    ruinList.clear();
    const RXExcel table("ruinstable");
    for (int i = 0; i < kRuins; ++i) {
        auto ruin = std::make_unique<CastleOneRuinInfo>();
        ruin->set(CastleOneRuinInfo::INDEX, i);
        ruin->set(CastleOneRuinInfo::VEHICLE, -1);
        ruin->name = RXUtil::replaceString(RXStringTable::text(kTextRuinName), "[num]", std::to_string(i + 1));
        for (int k = 0; k < CastleOneRuinInfo::kRewards; ++k) {
            // Each reward takes three neighbouring columns (item, base, rate) from column 1 on, so
            // reward 2 reads columns 7, 8 and 9.
            ruin->rewardItemIds[k] = table.getInt(i, 1 + 3 * k);
            ruin->rewardBases[k] = table.getInt(i, 2 + 3 * k);
            ruin->rewardRates[k] = table.getInt(i, 3 + 3 * k);
        }
        // Must match the trip length that start uses, because getRewardAmount takes the time away
        // as tripSeconds minus the time left.
        ruin->tripSeconds = static_cast<int>(tripDuration);
        ruinList.push_back(std::move(ruin));
    }
}

void CastleRuinsInfo::unbindLost(CastleOneRuinInfo* ruin) {
    if (ruin->ruinState == CastleOneRuinInfo::IDLE || ruin->getVehicle()) return;
    ruin->ruinState = CastleOneRuinInfo::IDLE;
    ruin->set(CastleOneRuinInfo::VEHICLE, -1);
}

int CastleRuinsInfo::getRemainVehicle() {
    VehicleManager* vehicles = vehicleManager();
    if (!vehicles) return -1;
    for (int i = 0; i < static_cast<int>(vehicles->vehicles.size()); ++i) {
        VehicleInfo* vehicle = vehicles->vehicles[i].get();
        if (vehicle->canUse() && vehicle->get(VehicleInfo::RUIN) == -1) return i;
    }
    return -1;
}

void CastleRuinsInfo::checkUpgrade() {
    ruinsNotice = 0;
    if (!ruinsOpen) return;
    for (const auto& ruin : ruinList) {
        // Comes before the state is examined: an away ruin whose vehicle is gone reports 0 seconds
        // left and would otherwise pass for finished.
        unbindLost(ruin.get());
        ruin->ruinNotice = 0;
        switch (ruin->ruinState) {
            case CastleOneRuinInfo::IDLE:
                ruin->ruinNotice = getRemainVehicle() != -1 ? 1 : 0;
                break;
            case CastleOneRuinInfo::AWAY:
                // getRemainTime gives 0 below one whole second, so the trip can finish just under
                // a second early. The new state is not saved here.
                if (ruin->getRemainTime() == 0) {
                    ruin->ruinState = CastleOneRuinInfo::FINISHED;
                    ruin->ruinNotice = 1;
                }
                break;
            default:
                ruin->ruinNotice = 1;
                break;
        }
        if (ruin->ruinNotice) ruinsNotice = 1;
    }
}

int CastleRuinsInfo::getExpAmount(CastleOneRuinInfo* ruin) {
    if (!ruin) return 0;
    // Holds seconds, despite its name; the division by 60 follows the multiplication to keep part
    // minutes. A 3600 s trip with 1770 s left at 5 per minute gives 5 x 1830 / 60 = 152.
    const int minutesAway = static_cast<int>(tripDuration - static_cast<float>(ruin->getRemainTime()));
    return expPerMinute * minutesAway / 60;
}

Json::Value CastleRuinsInfo::toDocument() const {
    Json::Value document(Json::objectValue);
    document["ADT"] = static_cast<int>(adsLeftToday);
    Json::Value& ruins = document["RUIN"] = Json::Value(Json::objectValue);
    for (const auto& ruin : ruinList) {
        Json::Value fields(Json::arrayValue);
        fields.append(static_cast<int>(ruin->ruinState));
        fields.append(ruin->get(CastleOneRuinInfo::VEHICLE).getInt());
        // Ruin 2 away with vehicle 4 is stored as "2": [1, 4].
        ruins[std::to_string(ruin->get(CastleOneRuinInfo::INDEX).getInt())] = fields;
    }
    return document;
}

void CastleRuinsInfo::save() {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_castleRuins, toDocument());
}

bool CastleRuinsInfo::load(const Json::Value& document) {
    adsLeftToday = toByte(jsonread::toInt(jsonread::member(document, "ADT"), 0));
    const Json::Value& ruins = jsonread::member(document, "RUIN");
    if (ruins.isObject()) {
        for (const std::string& key : ruins.getMemberNames()) {
            int index = -1;
            CastleOneRuinInfo* ruin = castleRuinsInfoParseInt(key, index) ? getRuin(index) : nullptr;
            if (!ruin) continue;
            const Json::Value& fields = jsonread::member(ruins, key);
            const int state = jsonread::toInt(jsonread::element(fields, 0), CastleOneRuinInfo::IDLE);
            // A state outside the known range is read as idle, and the lines below then drop its
            // vehicle, so an idle ruin never keeps one.
            ruin->ruinState = state >= CastleOneRuinInfo::IDLE && state <= CastleOneRuinInfo::FINISHED
                                  ? static_cast<unsigned char>(state)
                                  : static_cast<unsigned char>(CastleOneRuinInfo::IDLE);
            ruin->set(CastleOneRuinInfo::VEHICLE, jsonread::toInt(jsonread::element(fields, 1), -1));
            if (ruin->ruinState == CastleOneRuinInfo::IDLE) ruin->set(CastleOneRuinInfo::VEHICLE, -1);
            // Tests the index against the vehicle list as it is now, so the vehicles have to be
            // loaded first; otherwise ruins under way would be set back to idle.
            unbindLost(ruin);
        }
    }
    return true;
}

bool CastleRuinsInfo::start(CastleOneRuinInfo* ruin, int vehicleIndex) {
    VehicleManager* vehicles = vehicleManager();
    // Every refusal comes before the first change, so a false result leaves ruin and vehicle as
    // they were.
    if (!ruin || ruin->ruinState != CastleOneRuinInfo::IDLE || !vehicles) return false;
    if (vehicleIndex < 0 || vehicleIndex >= static_cast<int>(vehicles->vehicles.size())) return false;
    VehicleInfo* vehicle = vehicles->vehicles[vehicleIndex].get();
    if (!vehicle->canUse() || vehicle->get(VehicleInfo::RUIN) != -1) return false;
    ruin->set(CastleOneRuinInfo::VEHICLE, vehicleIndex);
    ruin->ruinState = CastleOneRuinInfo::AWAY;
    save();
    vehicle->set(VehicleInfo::RUIN, ruin->get(CastleOneRuinInfo::INDEX).getInt());
    vehicle->expeditionEndTime = app::FTAddSec(app::FTGetNow(), static_cast<int>(tripDuration));
    vehicle->expeditionState = VehicleInfo::EXPEDITION_AWAY;
    vehicles->save();
    UserDataManager* player = UserDataManager::Instance();
    player->getProgressHooks().report(ProgressAction::RuinExpedition, 1);
    player->getProgressHooks().repeatQuest(9, 1);
    player->checkUpgrade();
    return true;
}

bool CastleRuinsInfo::collect(CastleOneRuinInfo* ruin) {
    // A ruin still away is accepted too and pays for the time spent so far.
    if (!ruin || ruin->ruinState == CastleOneRuinInfo::IDLE) return false;
    VehicleInfo* vehicle = ruin->getVehicle();
    if (!vehicle) {
        unbindLost(ruin);
        return false;
    }
    UserDataManager* player = UserDataManager::Instance();
    RXShell& shell = RXShell::get();
    shell.resetRewards();
    // Each reward is granted at once and listed; the popup opens over the list.
    for (int k = 0; k < CastleOneRuinInfo::kRewards; ++k) {
        // Amounts have to be taken while the ruin is still away and its vehicle bound: they depend
        // on the time left and on the vehicle's bonus.
        RX::payReward(ruin->rewardItemIds[k], ruin->getRewardAmount(k), "CRR");
    }
    shell.showRewards(RXStringTable::text(kTextRewardTitle));
    // Read before the ruin goes idle, since an idle ruin reports no time left and would earn
    // experience for the full trip.
    const int exp = getExpAmount(ruin);
    ruin->ruinState = CastleOneRuinInfo::IDLE;
    vehicle->expeditionState = VehicleInfo::EXPEDITION_RESTING;
    // Replaces the trip's end time with that of the rest, which is why rewards and experience are
    // settled above.
    vehicle->expeditionEndTime = app::FTAddSec(app::FTGetNow(), static_cast<int>(restDuration));
    vehicle->addExploreExp(exp);
    vehicle->set(VehicleInfo::RUIN, -1);
    ruin->set(CastleOneRuinInfo::VEHICLE, -1);
    player->getItemInfo()->save();
    save();
    if (VehicleManager* vehicles = vehicleManager()) vehicles->save();
    player->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return true;
}

bool CastleRuinsInfo::watchAd(VehicleInfo* vehicle) {
    if (!vehicle || vehicle->expeditionState != VehicleInfo::EXPEDITION_RESTING || adsLeftToday == 0) return false;
    VehicleManager* vehicles = vehicleManager();
    if (!vehicles) return false;
    const auto& list = vehicles->vehicles;
    const auto at = std::find_if(list.begin(), list.end(), [vehicle](const auto& v) { return v.get() == vehicle; });
    if (at == list.end()) return false;
    // Looked up by place when the ad completes: the player state may have been rebuilt meanwhile.
    const auto index = static_cast<std::size_t>(at - list.begin());
    RXShell::get().showAd(
        [index] {
            VehicleManager* now = vehicleManager();
            if (!now || index >= now->vehicles.size()) return;
            UserDataManager::Instance()->getCastleManager()->getRuinsInfo()->onAdWatched(now->vehicles[index].get());
        },
        kAdLabel);
    // True means that the ad was requested, not that it was completed; the use and the time cut
    // come with onAdWatched.
    return true;
}

bool CastleRuinsInfo::onAdWatched(VehicleInfo* vehicle) {
    // Repeats watchAd's tests because the ad completes later, when the rest may be over or the
    // last use gone.
    if (!vehicle || vehicle->expeditionState != VehicleInfo::EXPEDITION_RESTING || adsLeftToday == 0) return false;
    --adsLeftToday;
    // Counts from the present end time, so cuts add up and can move the end into the past.
    vehicle->expeditionEndTime = app::FTAddSec(vehicle->expeditionEndTime, -static_cast<int>(adCutDuration));
    UserDataManager::Instance()->checkUpgrade();
    save();
    if (VehicleManager* vehicles = vehicleManager()) vehicles->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    HivePlugin::Instance()->sendEvent("AD_Exploration");
    return true;
}

bool CastleRuinsInfo::useTickets(VehicleInfo* vehicle, int count) {
    if (!vehicle || vehicle->expeditionState != VehicleInfo::EXPEDITION_RESTING || count <= 0) return false;
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    if (items->getAmount(ItemInfo::TIME_TICKET) < count) return false;
    items->addAmount(ItemInfo::TIME_TICKET, -static_cast<long long>(count), "CRT");
    // onTicketsUsed refuses on the same conditions as those tested above; they must stay in step,
    // or tickets could be spent without shortening the rest.
    return onTicketsUsed(vehicle, count);
}

bool CastleRuinsInfo::onTicketsUsed(VehicleInfo* vehicle, int count) {
    if (!vehicle || vehicle->expeditionState != VehicleInfo::EXPEDITION_RESTING || count <= 0) return false;
    // Three tickets take 900 seconds off. Only vehicles and items are saved, as the ruins' own
    // document holds nothing that changes here.
    vehicle->expeditionEndTime = app::FTAddSec(vehicle->expeditionEndTime, -kSecondsPerTicket * count);
    if (VehicleManager* vehicles = vehicleManager()) vehicles->save();
    UserDataManager::Instance()->getItemInfo()->save();
    UserDataManager::Instance()->checkUpgrade();
    return true;
}
