#pragma once
#include <json/json.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "engine/RXTime.h"
#include "modes/DungeonInfo.h"
#include "player/BattleRankingInfo.h"
#include "player/REWARD_INFO.h"

class Player;

// One floor of "infinitytowertable": its number (shown + 1), the boss enemy id, the time limit, the enemy level, the
// enemy group of its single wave and up to six rewards from its reward group.
struct InfinityTowerStageInfo {
    static constexpr int kRewards = 6;
    std::int16_t floor = 0;
    std::int16_t bossId = 0;
    std::int32_t timeLimitMs = 0;
    std::int32_t enemyLevel = 0;
    std::int32_t enemyGroup = 0;
    std::uint8_t rewardCount = 0;
    std::array<REWARD_INFO, kRewards> rewards;
};

// One goods of "infinitytowershop". Bought goods stay bought: nothing clears the flags, across seasons too.
class InfinityShopGoods {
public:
    // The player holds at least the price of the price item.
    bool isCanBuyGoods() const;
    bool isCanBuyNotExist() const { return !bought; }
    // Takes the price, logs it (type 27), grants the reward ("IBG") through the reward popup, saves and uploads.
    // Nothing when the price cannot be paid or the goods are already bought.
    void doBuyGoods();

    int goodsId = 0;
    RXCryptoInteger priceItem;
    RXCryptoInteger price;
    REWARD_INFO reward;
    bool bought = false;
};

// One band of "infinitytowerrankreward"; only shown, nothing grants it.
struct InfinityTowerRankReward {
    static constexpr int kRewards = 6;
    int firstRank = 0;
    int lastRank = 0;
    int rewardCount = 0;
    std::array<REWARD_INFO, kRewards> rewards;
};

// The infinity tower: floors cleared this season, the hero's health carried from floor to floor (per 10,000 of its
// maximum), the two tower units, the weekly season (ends Thursday 00:00 of the game clock), the floors, the shop
// and the rank bands. Its values ride in the dungeon save document ("INFI", "INFI_SHOP"). Owned by the player state;
// init and load run on the login worker before any screen exists, everything else on the frame thread.
// A table without floors gives an empty ladder and starts no battle.
class InfinityTowerManager {
public:
    static constexpr int kFullHealth = 10000;
    static constexpr int kBattleMode = 21;
    static constexpr int kMapTheme = 8;
    static constexpr int kContent = 39;
    static constexpr int kSeasonWeekday = 4;  // Thursday
    static constexpr int kShopLogType = 27;
    static constexpr int kWonTitleRow = 1292;
    static constexpr int kShopTitleRow = 847;
    static constexpr const char* kBoard = "infinity_tower";
    static constexpr const char* kSaveKey = "INFI";
    static constexpr const char* kShopSaveKey = "INFI_SHOP";

    InfinityTowerManager();
    ~InfinityTowerManager();

    // Season end 30 days back (the first check starts a season), the three tables read anew, floor 0, full health,
    // no tower units.
    void init();
    // The floor at min(floor, count - 1): the last again once every floor is cleared; null without floors.
    InfinityTowerStageInfo* getCurrStageInfo();
    int getFloorCount() const { return static_cast<int>(floors.size()); }
    // Every floor cleared: no further battle.
    bool isAllCleared() const { return floor.getInt() >= getFloorCount(); }
    // Builds the floor's battle record and starts battle mode 21; false (nothing started) without floors.
    bool setBattle();
    // Notice = content open and health left; then the season check.
    void checkUpgrade();
    // Whole seconds to the season end. Once the end has passed by a full second the season resets (floor 0, full
    // health, saved) and the next Thursday becomes the end; it returns 0 then.
    long long getSeasonRemainTime();
    // After a won floor: the floor's rewards into the battle reward popup, the hero's health (when the hero actor
    // exists), the next floor (at most the count), save and upload, then the floor to "infinity_tower" and, once
    // that succeeded, the face document as its deck; with done, done runs after the deck upload
    // and on any failure of the chain.
    void setBattleWon(const Player* hero, const std::function<void()>& done = nullptr);
    // The dungeon document carries the tower: save() saves that document.
    void save();
    void shopGoodsBuyReset();

    // The tower's members of the dungeon document, written into and read from it.
    void writeTo(Json::Value& dungeonDocument) const;
    void readFrom(const Json::Value& dungeonDocument);

    RXCryptoInteger floor;
    RXCryptoInteger heroHealth;
    std::unique_ptr<DungeonInfo::DUNGEON_DATA> battleData;
    float remainTime = 0.0f;
    float timeLimit = 0.0f;
    std::array<std::uint16_t, 2> towerUnits{};
    std::vector<std::unique_ptr<InfinityTowerStageInfo>> floors;
    InfinityTowerStageInfo* currFloorInfo = nullptr;
    // Rows owned by the list (the ranking reply replaces them).
    std::vector<BattleRankingInfo*> topRankers;
    BattleRankingInfo myRanking;
    _FILETIME seasonEnd;
    bool notice = false;
    // Notice passes so far (the lobby's tower button asks for one).
    int upgradeChecks = 0;
    std::vector<std::unique_ptr<InfinityShopGoods>> shopGoods;
    std::vector<std::unique_ptr<InfinityTowerRankReward>> rankRewards;

    // Set by the content pass (content 39).
    unsigned char open = 0;

private:
    void loadFloors();
    void resetSeason();
};
