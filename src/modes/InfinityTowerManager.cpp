/*
 * Runs a weekly floor ladder: tables supply floors, shop goods and rank bands, while progress
 * lives in a few fields shared by the methods. After init has read the tables, readFrom can lay
 * saved progress over them. setBattle turns the current floor into a battle record, and
 * setBattleWon pays that floor, moves progress on, saves, and then reports the score online. The
 * season is checked lazily: asking for the remaining time is what notices an expired season and
 * starts the next one. Progress and purchases both persist through the dungeon manager's save.
 */
#include "modes/InfinityTowerManager.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "engine/RXExcel.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildRankReward.h"
#include "modes/DungeonManager.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kSeasonBackDays = 30;
// Signed, so that the negative remainder of an expired season compares correctly with -kOneSecond.
constexpr long long kOneSecond = static_cast<long long>(app::FT_SECOND);

// Copies at most N rewards: a group of 8 put into a 6-slot array keeps the first 6 and returns 6.
// Slots past the returned count are not written, so readers must loop to the count and not to the
// array size.
template <std::size_t N>
int fillRewards(int group, std::array<REWARD_INFO, N>& out) {
    const std::vector<REWARD_INFO> found = guildrewards::groupRewards(group);
    const int count = static_cast<int>(std::min(found.size(), N));
    for (int i = 0; i < count; ++i) out[i] = found[i];
    return count;
}

// Without a dungeon manager this does nothing and the caller isn't told. It is a free function
// because the shop goods, which hold no pointer to the tower, save through it as well.
void saveDungeonDocument() {
    if (DungeonManager* dungeons = UserDataManager::Instance()->getDungeonManager()) dungeons->save();
}

}  // namespace

InfinityTowerManager::InfinityTowerManager() { seasonEnd = app::FTAddDay(app::FTGetNow(), -kSeasonBackDays); }

InfinityTowerManager::~InfinityTowerManager() {
    // These rows are raw pointers owned by the list, unlike the floors, goods and bands, which
    // free themselves.
    for (BattleRankingInfo* row : topRankers) delete row;
}

void InfinityTowerManager::loadFloors() {
    floors.clear();
    // The pointer aims into the floors just destroyed, so it is dropped with them. Any other
    // InfinityTowerStageInfo pointer kept from before a reload is dangling too.
    currFloorInfo = nullptr;
    RXExcel table;
    table.load("infinitytowertable", 0);
    for (int row = 0; row < table.rowCount; ++row) {
        auto info = std::make_unique<InfinityTowerStageInfo>();
        info->floor = static_cast<std::int16_t>(table.getInt(row, 0));
        info->bossId = static_cast<std::int16_t>(table.getInt(row, 1));
        info->timeLimitMs = table.getInt(row, 2);
        info->enemyLevel = table.getInt(row, 3);
        info->enemyGroup = table.getInt(row, 4);
        // The count is capped by the six-slot array, so it fits the 8-bit field.
        info->rewardCount = static_cast<std::uint8_t>(fillRewards(table.getInt(row, 5), info->rewards));
        floors.push_back(std::move(info));
    }
}

void InfinityTowerManager::init() {
    seasonEnd = app::FTAddDay(app::FTGetNow(), -kSeasonBackDays);
    // Cleared first because the loops below append; a second init would otherwise double every
    // row. The new goods start as not bought, so saved flags have to be read after init.
    shopGoods.clear();
    rankRewards.clear();
    loadFloors();
    floor = 0;
    heroHealth = kFullHealth;
    towerUnits = {0, 0};

    RXExcel shop;
    shop.load("infinitytowershop", 0);
    for (int row = 0; row < shop.rowCount; ++row) {
        auto goods = std::make_unique<InfinityShopGoods>();
        goods->goodsId = shop.getInt(row, 0);
        goods->reward.itemId = shop.getInt(row, 1);
        goods->reward.amount = shop.getInt(row, 2);
        goods->priceItem = shop.getInt(row, 3);
        goods->price = shop.getInt(row, 4);
        shopGoods.push_back(std::move(goods));
    }

    RXExcel bands;
    bands.load("infinitytowerrankreward", 0);
    for (int row = 0; row < bands.rowCount; ++row) {
        auto band = std::make_unique<InfinityTowerRankReward>();
        band->firstRank = bands.getInt(row, 0);
        band->lastRank = bands.getInt(row, 1);
        band->rewardCount = fillRewards(bands.getInt(row, 2), band->rewards);
        rankRewards.push_back(std::move(band));
    }
}

InfinityTowerStageInfo* InfinityTowerManager::getCurrStageInfo() {
    if (floors.empty()) return nullptr;
    // With 10 floors, a progress of 10 (all cleared) gives index 9, the last floor. The empty
    // check above has to come first, since the upper bound would otherwise be -1.
    const int index = std::clamp(floor.getInt(), 0, getFloorCount() - 1);
    return floors[index].get();
}

bool InfinityTowerManager::setBattle() {
    battleData.reset();
    // Rereads the table and so replaces every floor object; currFloorInfo stays null until it is
    // set again further down.
    loadFloors();
    // An empty table would index row -1: no floor, no battle.
    if (floors.empty()) return false;
    RXExcel table;
    table.load("infinitytowertable", 0);
    battleData = std::make_unique<DungeonInfo::DUNGEON_DATA>();
    GameManager* game = GameManager::Instance();
    game->stageInfo.reset();

    const int row = std::clamp(floor.getInt(), 0, table.rowCount - 1);
    DungeonInfo::DUNGEON_DATA& data = *battleData;
    data.waveCount = 1;
    data.bossId = table.getInt(row, 1);
    data.enemyLevel = table.getInt(row, 3);
    // Whole seconds: 59,999 ms is a 59-second floor.
    data.timeLeft = static_cast<float>(table.getInt(row, 2) / 1000);
    remainTime = data.timeLeft;
    timeLimit = data.timeLeft;
    const int group = table.getInt(row, 4);
    // A group below 1 leaves the wave as the record was constructed. A group number missing from
    // the table still marks the wave to spawn, but with zeros in all its slots.
    if (group >= 1) {
        RXExcel groups;
        groups.load("enemygroup", 0);
        const int groupRow = groups.findRow(0, group);
        for (int k = 0; k < DungeonInfo::kGroup; ++k)
            data.waves[0].first[k] = groupRow >= 0 ? groups.getInt(groupRow, 1 + k) : 0;
        data.waves[0].spawnNow = 1;
    }
    // Remembered so that the win pays the floor that was fought. It stays valid until the next
    // loadFloors.
    currFloorInfo = getCurrStageInfo();

    game->stageInfo.mapTheme = kMapTheme;
    game->stageInfo.battleMode = kBattleMode;
    game->stageInfo.stageKind = 0;
    GameManager::startBattle(false);
    game->waveArrived = 0;
    game->arrivalWait = GameManager::kDungeonArrivalWait;
    UserDataManager::Instance()->getProgressHooks().report(ProgressAction::TowerBattleStarted, 1);
    return true;
}

void InfinityTowerManager::checkUpgrade() {
    ++upgradeChecks;
    // Uses the health from before the season check. If the season ends in this pass with health at
    // 0, notice stays false now and turns true on the next pass, when the health is full again.
    notice = open && heroHealth != 0;
    getSeasonRemainTime();
}

// Not a plain getter: an expired season is reset and saved from here. Division truncates toward
// zero, so half a second past the end gives 0 without a reset.
long long InfinityTowerManager::getSeasonRemainTime() {
    const long long remaining = app::LocalFileTimeSubtract(seasonEnd, app::FTGetNow());
    // Less than a full second past the end still reads as the end itself.
    if (remaining > -kOneSecond) return remaining / kOneSecond;
    resetSeason();
    return 0;
}

void InfinityTowerManager::resetSeason() {
    // The new end is set before saving, so the saved document doesn't hold an expired season.
    // Tower units and shop flags are left as they are.
    seasonEnd = app::GetFileTimeNextWeekDay(kSeasonWeekday);
    floor = 0;
    heroHealth = kFullHealth;
    save();
}

void InfinityTowerManager::setBattleWon(const Player* hero, const std::function<void()>& done) {
    RXShell& shell = RXShell::get();
    // Must run before the floor advances: the fallback looks the floor up by current progress and
    // would otherwise pay the next one.
    if (InfinityTowerStageInfo* info = currFloorInfo ? currFloorInfo : getCurrStageInfo()) {
        for (int i = 0; i < info->rewardCount; ++i) {
            RX::grantBattleReward(info->rewards[i]);
            shell.addStageReward(info->rewards[i].itemId, info->rewards[i].amount);
        }
        shell.showStageRewards(RXGraphics::Instance()->getStrData(kWonTitleRow));
    }
    // With no hero actor, the health carried from the previous floor stays unchanged.
    if (hero) {
        Player* actor = const_cast<Player*>(hero);
        const double maxHealth = actor->get(Player::MAX_HP).getDouble();
        // A hero without maximum HP carries nothing rather than a division by zero.
        heroHealth = maxHealth > 0 ? static_cast<int>(static_cast<float>(actor->get(Player::HP).getDouble()) *
                                                       10000.0 / maxHealth)
                                   : 0;
    }
    // With 50 floors, 49 becomes 50 and 50 stays 50, the value isAllCleared tests for.
    floor = std::min(floor.getInt() + 1, getFloorCount());
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);

    // Taken after the advance, so the score counts cleared floors: winning the first one reports
    // 1.
    myRanking.score = floor.getInt();
    HttpManager* http = UserDataManager::Instance()->getHttpManager();
    if (!http) return;
    http->resetAction();
    http->setOkAction([] {
        UserDataManager* state = UserDataManager::Instance();
        if (HttpManager* next = state->getHttpManager())
            next->doNetSendUpdateDeck(kBoard, state->getPlayerBattleInfo()->getPlayerFaceInfoJsonData());
    });
    if (done) {
        http->setOkAction(done);
        http->setErrorAction(done);
    }
    http->doNetSendUpdateRanking(kBoard, &myRanking);
}

void InfinityTowerManager::save() { saveDungeonDocument(); }

// Changes the flags in memory only; the document gets them with the next save.
void InfinityTowerManager::shopGoodsBuyReset() {
    for (auto& goods : shopGoods) goods->bought = false;
}

// Array positions are the format: floor, health, two units, season end. readFrom reads the same
// indexes, so a new value belongs at the end.
void InfinityTowerManager::writeTo(Json::Value& document) const {
    Json::Value infi(Json::arrayValue);
    infi.append(floor.getInt());
    infi.append(heroHealth.getInt());
    infi.append(towerUnits[0]);
    infi.append(towerUnits[1]);
    infi.append(Json::UInt64(app::FT2ULL(seasonEnd)));
    document[kSaveKey] = infi;
    Json::Value shop(Json::arrayValue);
    // Flags are stored by row position, not by goodsId, so reordering the shop table would attach
    // saved purchases to other goods.
    for (const auto& goods : shopGoods) shop.append(goods->bought ? 1 : 0);
    document[kShopSaveKey] = shop;
}

void InfinityTowerManager::readFrom(const Json::Value& document) {
    // Member lookups need a JSON object; for anything else the current values stay.
    if (!document.isObject()) return;
    const Json::Value& infi = jsonread::member(document, kSaveKey);
    if (!infi.isNull()) {
        // Needs the floors loaded, as their count is the upper limit. With 50 floors a saved 60
        // becomes 50; with none loaded, any saved floor becomes 0.
        floor = std::clamp(jsonread::toInt(jsonread::element(infi, 0), 0), 0, getFloorCount());
        heroHealth = std::clamp(jsonread::toInt(jsonread::element(infi, 1), kFullHealth), 0, kFullHealth);
        towerUnits[0] = static_cast<std::uint16_t>(jsonread::toInt(jsonread::element(infi, 2), 0));
        towerUnits[1] = static_cast<std::uint16_t>(jsonread::toInt(jsonread::element(infi, 3), 0));
        // A missing end reads as 0, a time long past, so the next season check starts a new
        // season.
        const unsigned long long end = jsonread::toUInt64(jsonread::element(infi, 4), 0);
        seasonEnd = app::ULL2FT(end);
    }
    if (document.isMember(kShopSaveKey)) {
        const Json::Value& shop = document[kShopSaveKey];
        // Loops over the loaded goods, not the saved array: goods beyond its end read as not
        // bought, and surplus saved flags are ignored.
        for (std::size_t i = 0; i < shopGoods.size(); ++i)
            shopGoods[i]->bought = jsonread::toInt(jsonread::element(shop, static_cast<int>(i)), 0) == 1;
    }
}

bool InfinityShopGoods::isCanBuyGoods() const {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    // Holding exactly the price is enough. Earlier purchase isn't considered here; doBuyGoods
    // checks that itself.
    return items && items->get(static_cast<ItemInfo::ETYPE>(priceItem.getInt())) >= price.value;
}

void InfinityShopGoods::doBuyGoods() {
    if (!isCanBuyGoods() || bought) return;
    bought = true;
    // The item info needs no null check, because isCanBuyGoods has already failed without one.
    UserDataManager::Instance()->getItemInfo()->add(static_cast<ItemInfo::ETYPE>(priceItem.getInt()),
                                                    -price.getInt64());
    Json::Value log;
    log["PRICE_IDX"] = priceItem.getInt();
    log["PRICE_AMOUNT"] = price.getInt();
    log["REWARD_IDX"] = reward.itemId.getInt();
    log["REWARD_AMOUNT"] = reward.amount.getInt();
    LogManager::Instance()->add(InfinityTowerManager::kShopLogType, log);
    RXShell& shell = RXShell::get();
    shell.resetRewards();
    RX::payReward(reward.itemId, reward.amount, "IBG");
    RX::setBuyRewardCanvas(RXGraphics::Instance()->getStrData(InfinityTowerManager::kShopTitleRow));
    // Saved only after price, flag and reward have all changed, so one save covers the whole
    // purchase.
    saveDungeonDocument();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}
