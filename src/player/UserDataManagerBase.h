#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "player/FriendInfo.h"
#include "player/Stat.h"

class CastleManager;
class ChallengeManager;
class PlayerBattleInfo;
class ItemInfo;
class QuestManager;
class ContentsOpenManager;
class EventManager;
class RelicInfo;

// The player state: the signed-in player's records and the game managers it creates and
// owns. So far: the account profile, the asset counters, the daily quests, the content
// unlocks and the timed events, with the content-order list and the Pemberlo total; the
// relic list, the normal-battle speed switch and the few values "player_battle" carries
// for the offline reward and the time-limited supply; the castle and the challenges the
// hero's stats read; the combat power and the bonus totals (UserDataManagerPower.cpp);
// the block list of the remote configuration.
// Reached through UserDataManager::Instance(); frame thread, no lock.
class UserDataManagerBase : public Stat {
public:
    UserDataManagerBase();
    ~UserDataManagerBase() override;
    UserDataManagerBase(const UserDataManagerBase&) = delete;
    UserDataManagerBase& operator=(const UserDataManagerBase&) = delete;

    PlayerBattleInfo* getPlayerBattleInfo() const { return m_playerBattleInfo.get(); }
    ItemInfo* getItemInfo() const { return m_itemInfo.get(); }
    QuestManager* getQuestManager() const { return m_questManager.get(); }
    ContentsOpenManager* getContentsOpenManager() const { return m_contentsOpenManager.get(); }
    EventManager* getEventManager() const { return m_eventManager.get(); }
    CastleManager* getCastleManager() const { return m_castleManager.get(); }
    ChallengeManager* getChallengeManager() const { return m_challengeManager.get(); }

    // --- combat power of the leading hero (the first hero of kind 1; none: 0)
    // Single precision on the hero's slots, each term truncated before the sum.
    RXInteger getDefaultPower();
    RXInteger getAdditionalPower();
    // Default + additional, stored in totalPower with its display text; a copy.
    RXInteger getTotalPower();
    RXInteger totalPower;

    // --- bonus totals, each recomputed from 0: skill value 15 of the owned skills, unit
    // slot 86 of the units with a level, rune value 4 of the runes with a level.
    void getTotalSkillStatBouns();
    void getTotalUnitStatBouns();
    void getTotalRuneStatBouns();
    RXInteger totalSkillStatBonus;
    RXInteger totalUnitStatBonus;
    RXInteger totalRuneStatBonus;

    // --- block list
    // The remote configuration's "BLOCK" texts, in order; a text that does not parse, or
    // elements that are no texts, add nothing.
    void setBlockList(const std::string& text);
    // Byte-for-byte equal to a listed text.
    bool isBlock(const std::string& name) const;
    // The player's id as the login reply gives it ("player_id").
    std::string playerId;

    // Pemberlo total = 300003 + 300004, with its display text.
    void updateTotalPemberlo();
    // Updates the total and returns a copy.
    RXInteger getPemberlo();

    // --- relics: the list in the order first granted
    // A new relic is set up from its row with the amount held; a relic held again only adds
    // the amount. Null for an id that is not a relic id.
    RelicInfo* addRelicInfo(int id, int amount);
    // Null when none has that id.
    RelicInfo* findRelicInfo(int id);
    std::vector<std::unique_ptr<RelicInfo>>& getRelicList() { return m_relics; }

    // --- normal-battle speed: both values 1 or 0, written together
    void doSetNormalBatttleSpeed(bool on);
    // The battle HUD's speed bonus: 0.7 while the double speed is on, else 0.
    void doRestoreNormalBattleSpeed();
    unsigned char doubleSpeedActive = 0;
    int doubleSpeedOn = 0;

    // Kept in "player_battle"; their owners (offline reward, time-limited supply) fill them.
    std::uint64_t offlineLeaveTime = 0;
    unsigned int offlineSeconds = 0;
    std::uint64_t supplyTimer = 0;
    // One taken-today byte per limit-supply reward, in list order.
    std::vector<unsigned char> limitSupplyTaken;

    // Content indices in the order the content-unlock list shows them
    // (ContentsOpenManager::getClearList builds it).
    std::vector<int> contentsOrder;

    // --- The frame's side of the player state
    // Per lobby frame outside the title and the loading: the synchronisation timers, then,
    // unless a ping is in flight, the periodic work of the managers (none of which is built
    // yet; procCount counts the runs).
    void proc();
    // Recomputes the notice badges; the badges' owners are not built yet, so it only counts.
    void checkUpgrade();
    // Accrues the offline reward since offlineStartTime; the reward is not built yet.
    void checkOffLine() {}
    // Empty: no local notifications are scheduled.
    void doSendLocalPush(int, int) {}
    // Deletes every friend and empties the list.
    void releaseFriendList();

    // Set by the main lobby while its energy-saving screen or its opening story is shown.
    unsigned char energySavingOn = 0;
    unsigned char openingStoryOn = 0;
    // When the app last went to the background on the main lobby (game clock).
    _FILETIME offlineStartTime{};
    std::vector<std::unique_ptr<FriendInfo>> friendList;
    int procCount = 0;
    int upgradeChecks = 0;

private:
    // Created in this order; destroyed in reverse.
    std::unique_ptr<PlayerBattleInfo> m_playerBattleInfo;
    std::unique_ptr<ItemInfo> m_itemInfo;
    std::unique_ptr<QuestManager> m_questManager;
    std::unique_ptr<ContentsOpenManager> m_contentsOpenManager;
    std::unique_ptr<EventManager> m_eventManager;
    std::unique_ptr<CastleManager> m_castleManager;
    std::unique_ptr<ChallengeManager> m_challengeManager;
    std::vector<std::string> m_blockList;
    RXInteger m_pemberloTotal;
    std::vector<std::unique_ptr<RelicInfo>> m_relics;
};
