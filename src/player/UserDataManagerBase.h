#pragma once
#include <json/json.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleModeHooks.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "graphics/RXTicker.h"
#include "online/HivePlugin.h"
#include "player/BattleRankingInfo.h"
#include "player/FriendInfo.h"
#include "player/GrowthHooks.h"
#include "player/ItemInfo.h"
#include "player/MailInfo.h"
#include "player/OffLineInfo.h"
#include "player/ProgressHooks.h"
#include "player/ReplyHooks.h"
#include "player/Stat.h"
#include "player/StatHooks.h"
#include "player/UserDataManagerAccount.h"
#include "store/StoreHooks.h"

class CastleManager;
class ChallengeManager;
class PlayerBattleInfo;
class PlayerInfo;
class ItemInfo;
class QuestManager;
class ContentsOpenManager;
class EventManager;
class RelicInfo;
class HttpManager;
class GuildInfo;
class GuildDungeonManager;
class DungeonManager;
class StoreManager;
class PackageInfo;
class New7DayManager;
class Day7AttendanceManager;
class ArenaManager;
class CouponManager;
class LimitTimeEventManager;
class InfinityTowerManager;
class InfinityBattleInfo;
class WorldBossBattleInfo;
class HeroBattleInfo;
class MagicBoxManager;
class ArenaPlayerInfo;

// A copy of text with every backslash-quote pair turned into a quote.
std::string decodeEscapedJsonString(const std::string& text);

// The player state: the signed-in player's records and the twenty-two game managers it
// creates and owns, with the remote configuration, the account settings, the notice badges
// and power totals, the offline reward, the local files, the grants and the shared lists.
// Sections and their files:
//   construction, identity, proc ............ UserDataManagerBase.cpp
//   the rebuild after a login ............... UserDataManagerInit.cpp
//   remote configuration, maintenance ....... UserDataManagerRemoteConfig.cpp
//   per-account settings and switches ....... UserDataManagerSettings.cpp
//   notice badges ........................... UserDataManagerBadges.cpp
//   combat power and bonus totals ........... UserDataManagerPower.cpp
//   offline reward .......................... UserDataManagerOffLine.cpp
//   local files and the resource version .... UserDataManagerFiles.cpp
//   currencies, ranks, season pass, token ... UserDataManagerRewards.cpp
//   grants and the shortage popups .......... UserDataManagerGrants.cpp
// Reached through UserDataManager::Instance(); frame thread, no lock: init(), every table
// load and every success action of a request run there.
class UserDataManagerBase : public Stat, public UserDataManagerAccount {
public:
    UserDataManagerBase();
    ~UserDataManagerBase() override;
    UserDataManagerBase(const UserDataManagerBase&) = delete;
    UserDataManagerBase& operator=(const UserDataManagerBase&) = delete;

    PlayerBattleInfo* getPlayerBattleInfo() const { return m_playerBattleInfo.get(); }
    // The name of the account's vehicle (vehicle true) or costume record with this id, which
    // the table registry answers for those kinds; "" before the profile has its managers and
    // for an id without a record.
    std::string ownedRecordName(int id, bool vehicle) const;
    ItemInfo* getItemInfo() const { return m_itemInfo.get(); }
    QuestManager* getQuestManager() const { return m_questManager.get(); }
    ContentsOpenManager* getContentsOpenManager() const { return m_contentsOpenManager.get(); }
    EventManager* getEventManager() const { return m_eventManager.get(); }
    CastleManager* getCastleManager() const { return m_castleManager.get(); }
    ChallengeManager* getChallengeManager() const { return m_challengeManager.get(); }
    HttpManager* getHttpManager() const { return m_httpManager.get(); }
    GuildInfo* getGuildInfo() const { return m_guildInfo.get(); }
    GuildDungeonManager* getGuildDungeonManager() const { return m_guildDungeonManager.get(); }
    DungeonManager* getDungeonManager() const { return m_dungeonManager.get(); }
    StoreManager* getStoreManager() const { return m_storeManager.get(); }
    New7DayManager* getNew7DayManager() const { return m_new7DayManager.get(); }
    Day7AttendanceManager* getDay7AttendanceManager() const { return m_day7AttendanceManager.get(); }
    ArenaManager* getArenaManager() const { return m_arenaManager.get(); }
    CouponManager* getCouponManager() const { return m_couponManager.get(); }
    // What the records tell the quests, the timed events and the guild (wired by the game's root).
    const ProgressHooks& getProgressHooks() const { return m_progressHooks; }
    // What the hero's and the army's stat sums read from the rules above the records.
    const StatHooks& getStatHooks() const { return m_statHooks; }
    // What the requests' replies tell the guild and the timed events (wired by the game's root).
    const ReplyHooks& getReplyHooks() const { return m_replyHooks; }
    // What the store asks of and tells the timed events (wired by the game's root).
    const StoreHooks& getStoreHooks() const { return m_storeHooks; }
    // The battle core's hooks into the modes and records above it, wired with the others.
    const BattleModeHooks& getBattleModeHooks() const { return m_battleModeHooks; }
    // How the profile makes, badges, saves and snapshots its growth sub-managers.
    const GrowthHooks& getGrowthHooks() const { return m_growthHooks; }
    LimitTimeEventManager* getLimitTimeEventManager() const { return m_limitTimeEventManager.get(); }
    InfinityTowerManager* getInfinityTowerManager() const { return m_infinityTowerManager.get(); }
    InfinityBattleInfo* getInfinityBattleInfo() const { return m_infinityBattleInfo.get(); }
    WorldBossBattleInfo* getWorldBossBattleInfo() const { return m_worldBossBattleInfo.get(); }
    HeroBattleInfo* getHeroBattleInfo() const { return m_heroBattleInfo.get(); }
    MagicBoxManager* getMagicBoxManager() const { return m_magicBoxManager.get(); }

    // Legacy local file names of the three deck records it builds.
    static constexpr const char* kInfinityBattleFile = "qrvnSlotInfi.dat";
    static constexpr const char* kWorldBossBattleFile = "qrvnSlotWorldBoss.dat";
    static constexpr const char* kHeroBattleFile = "qrvnSlotHero.dat";

    // --- combat power of the leading hero (the first hero of kind 1; none: 0)
    // Single precision on the hero's slots, each term truncated before the sum.
    RXInteger getDefaultPower();
    RXInteger getAdditionalPower();
    // Default + additional, stored in totalPower with its display text; a copy.
    RXInteger getTotalPower();
    RXInteger totalPower;
    RXInteger beforePower;  // the total before a power-changing action (the lobby's toast)

    // --- bonus totals, each recomputed from 0: skill value 15 of the owned skills, unit
    // slot 86 of the units with a level, rune value 4 of the runes with a level.
    void getTotalSkillStatBouns();
    void getTotalUnitStatBouns();
    void getTotalRuneStatBouns();
    RXInteger totalSkillStatBonus;
    RXInteger totalUnitStatBonus;
    RXInteger totalRuneStatBonus;

    // --- remote configuration (UserDataManagerRemoteConfig.cpp)
    // The defaults before any configuration arrives.
    void SetDefaultRemoteConfig();
    // A text that does not parse, is no object or holds a value of the wrong type changes
    // nothing: every value is read and checked before any member changes.
    void SetRemoteConfigParse(const std::string& text);
    // Rebuilds the download manager's file list from "CDN_AZ"; an empty or malformed text
    // empties it. A content name that could leave the download folder is dropped.
    void setCDNInfo(const std::string& text);
    // "%d-%d-%d %d:%d" (year-month-day hour:minute); any other text clears it.
    void setMainternenceTime(const std::string& text);
    // Raises at most one warning per call, for the nearest window not yet warned of.
    void checkMainternenceTime();
    // "PACKAGE" (up to three): the time-package slots with their dates, display texts (UI
    // text 874, " ~ ", the date) and values; a slot is available until 23:59:59 of its date;
    // one available slot is drawn as the selected one (-1 = none). Nothing calls it yet.
    void setTimePackageInfo(const std::string& text);
    // "1.10.2" -> {1, 10, 2}; a piece that is no number reads 0.
    static std::vector<int> splitVersion(const std::string& text);
    // The first non-zero a[i] - b[i], a missing piece counting 0; 0 when equal.
    static int compareVersions(const std::string& a, const std::string& b);
    struct TimePackage {
        std::string date;
        std::string displayText;
        int chr = 0, popup = 0, shop = 0, btn = 0;
        unsigned char available = 0;
        RXTicker ticker;
    };
    static constexpr int kTimePackages = 3;
    std::array<TimePackage, kTimePackages> timePackages;
    int selectedTimePackage = -1;
    RXInteger maxMergeAdSec, maxBattleAdSec, mergeAdSec, mergeJewelSec, battleAdSec, battleJewelSec, saleForJewel;
    unsigned char supplyBox = 0, heroBattle = 0, showRemoveAdGoods = 0, showPackageGoods = 0, onExtraEvolution = 0;
    int baseRankingIdx = 3;
    RXInteger rankPowerLimit;
    unsigned char noticeOn = 0, new7DaysOn = 0, guestPayOn = 0;
    int noticeAniIdx = 0, noticeGoShopState = 0;
    // "CHANNEL" dates as game-clock times.
    std::vector<_FILETIME> channelTimes;
    std::string currVersion;
    // 0 = none.
    _FILETIME maintenanceTime{};
    static constexpr int kMaintenanceWindows = 7;
    std::array<unsigned char, kMaintenanceWindows> maintenanceWarned{};
    unsigned char maintenanceRaised = 0;
    int maintenanceCounter = 0;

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
    // One taken-today byte per limit-supply reward, in list order (sized by
    // loadLimitSupplyRewards); supplyTimer is the game-clock time of the last claim.
    std::vector<unsigned char> limitSupplyTaken;

    // Content indices in the order the content-unlock list shows them
    // (ContentsOpenManager::getClearList builds it).
    std::vector<int> contentsOrder;

    // --- login (UserDataManagerInit.cpp)
    // Rebuilds the game state after a login: every list is emptied before it is refilled,
    // so a second run leaves no copies. Frame thread, like every table load.
    void init();
    // The base records; called by init() only.
    void initBaseData();
    // Shown by the lobby while set; off for the day once the player switched it off.
    unsigned char noticePopup = 0;

    // --- identity (UserDataManagerBase.cpp)
    // 0 before login; also the suffix of every per-account setting key.
    std::uint64_t accountId = 0;
    // The device's own player id: the setting "TEST_PLAYER_ID", generated on a first start.
    std::string devicePlayerId;
    // The setting "LOGINMARKET"; a stored -1 leaves it 0.
    int loginMarket = 0;
    // Decimal text of a steady-clock count mixed with a random draw.
    static std::string generate_unique_id();
    static std::uint64_t generate_unique_id_uint64();

    // {stat slot of the unit record, ability type whose name labels it}, in the order the
    // player-information popup lists the hero's stats and the battle snapshot's "STAT"
    // array carries them (slot 54 appears twice, as other clients expect).
    struct HeroStatDisplay {
        int slot;
        int abilityType;
    };
    static constexpr int kHeroStatDisplayCount = 34;
    static const std::array<HeroStatDisplay, kHeroStatDisplayCount> kHeroStatDisplay;

    // Index 0 empty, 1 to 19 set by initPlatformAchievesName().
    static constexpr int kAchievements = 20;
    std::array<std::string, kAchievements> achievesName;
    void initPlatformAchievesName();

    // --- per-account settings (UserDataManagerSettings.cpp)
    // Key text + decimal account id, so two accounts on a device keep their own values.
    std::string accountKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key, const std::string& def);
    void setStringForKey(const std::string& key, const std::string& value);
    bool getBoolForKey(const std::string& key, unsigned char def);
    // A setting a draw path reads every frame: kept with the store's generation and the
    // account it was read for, and read again only when either moved.
    struct KeptBool {
        unsigned long long generation = ~0ULL;
        std::uint64_t account = ~0ULL;
        bool value = false;
    };
    bool getBoolForKey(const char* key, unsigned char def, KeptBool* kept);
    void setBoolForKey(const std::string& key, unsigned char value);
    int getIntegerForKey(const std::string& key, int def);
    void setIntegerForKey(const std::string& key, int value);

    // Mirrors the per-account preferences into the members below; returns
    // "PACKAGE_SEASON_PASS".
    int loadLocalSetting();
    unsigned char testMode = 0;
    int etcBattleSpeed = 0;
    unsigned char unitIncludeGuide = 0;
    unsigned char extraEvolutionGuide = 0;
    unsigned char gearAutoSell = 0;
    unsigned char zoomIn = 0;
    unsigned char packageTamselPass = 0;
    unsigned char packageStart = 0;
    unsigned char packageLevelup = 0;
    unsigned char packageRemoveAd = 0;
    int packageSeasonPass = -1;

    // "AUTOGENARMY" / "AUTOHERO": on when absent; a stored text is on only when exactly "ON".
    bool getAutoGenArmy();
    void setAutoGenArmy(unsigned char on);
    // Off while a dialogue runs, whatever the setting.
    bool getAutoHero();
    void setAutoHero(unsigned char on);

    // Bit n mod 64 per tutorial; a login clears bits 0 to 31 and keeps the rest.
    std::uint64_t tutorialMask = 0;
    void setTutorialFinish(int n, unsigned char done);
    bool getTutorialFinish(int) const { return true; }
    unsigned char tutorialCancelled = 0;

    // The battle HUD's speed bonus for battles other than the normal stage battle: 0.7 when
    // the mirrored "ETC_BATTLE_SPEED" is above 0, else 0.
    void doApplyEtcBattleSpeed();

    // Tip numbers already shown; emptied at every login.
    std::vector<signed char> battleTips;
    bool checkBattleTip(int n) const;
    void saveBattleTip(int n);
    // After a cancelled tutorial: only makes sure the dialogue overlay exists.
    void checkTutorial(unsigned char);

    // --- local files and the resource version (UserDataManagerFiles.cpp)
    // Download-folder content older than this is wiped once.
    static constexpr int kResourceVersion = 15;
    static constexpr const char* SAVE_FILE_NAME = "quorvane2.dat";
    static constexpr const char* SAVE_FILE_NET_NAME = "quorvane2_net.dat";
    static constexpr const char* SAVE_FILE_ID = "quorvaneid.dat";
    static constexpr const char* SAVE_FILE_FRIEND_INFO_NAME = "quorvane2_fb.dat";
    // Reads "RVersion": absent keeps the current version; 14 or less (a text that is no
    // number counts as 0) wipes the download folder and stores the current version.
    void ClientResourceCheckAndOrganize();
    // The legacy save-file names a wipe keeps, into RXSaveDataFiles::fileList.
    void initSaveFileNames();
    // Deletes every file directly in the download folder whose name is not kept, then
    // reloads the resources in use. Sub-folders and their files stay.
    void removeAllResFile();
    // The resource version, scrambled, under "RVersion".
    void saveRVersion();
    // Reloads the string and data tables.
    void essentialResourceReload();
    // Writes the friend-id file with an empty list: saving is how the ids are cleared.
    // Uses RXFile's cursors, so frame thread only.
    void saveFriendData();
    // The legacy main save's version text; -1 without the file.
    void getSaveFileVer();
    std::string getSaveFileName(const std::string& name) const { return name; }
    int resourceVersion = 0;
    std::vector<std::string> friendIdList;
    RXInteger saveFileVersion{-1};

    // --- rewards, currencies and lists (UserDataManagerRewards.cpp)
    // Whether the player holds amount of type (0: always). Pemberlo (300003, 300004) is only
    // checked, never paid; other types are paid when pay is set and the check passed.
    bool checkAvailabilityGoods(ItemInfo::ETYPE type, const RXInteger& amount, bool pay);
    // Sorts by score, highest first, ranking 1, 2, ...; the rank of the player's last row,
    // -1 when none.
    int sortRank(std::vector<BattleRankingInfo*>& rows);
    void assignRanks(std::vector<BattleRankingInfo*>& rows, int first);
    // Arena players by score, highest first, ranked first, first + 1, ...
    void assignRanks(std::vector<std::shared_ptr<ArenaPlayerInfo>>& players, int first);
    // The season of the game-clock month (month % 4) with its "season_pass" rows.
    void setSeasonPassInfo();
    struct SeasonPassReward {
        REWARD_INFO first;
        REWARD_INFO second;
        int value5 = 0;
        int value4 = 0;
    };
    int seasonPassId = 0;
    int seasonPassFirstRow = 0;
    std::vector<SeasonPassReward> seasonPassRewards;
    // The three time-limited supply rewards of "pushtable" row 0 (hours, values, reward
    // groups of "rewardtable"), rebuilt at every login.
    struct LIMIT_SUPPLY_REWARD {
        int hour = 0;
        int value = 0;
        std::vector<std::shared_ptr<REWARD_INFO>> rewards;
    };
    void loadLimitSupplyRewards();
    // The rewards of a "rewardtable" group: its pairs whose id and amount are both above 0.
    static std::vector<std::shared_ptr<REWARD_INFO>> getGroupRewards(int group);
    std::vector<std::shared_ptr<LIMIT_SUPPLY_REWARD>> limitSupplyRewards;
    // The account-linking reward ("rewardtable" group 240002) and its one provider.
    void linkAccountInit();
    void loadLinkingReward();
    std::vector<std::shared_ptr<REWARD_INFO>> linkingRewards;
    std::vector<std::string> linkingProviders;
    std::vector<int> linkingProviderStates;
    unsigned char linkState0 = 0, linkState1 = 0;

    // The shared list screens show records through: an entry below 1000 is a unit's index,
    // 1000 + n the hero n. Null past the list or for an index no record has.
    std::vector<int> displayList;
    PlayerInfo* getPlayerInList(int i);

    // The device country's index (32 for a code not listed or not two characters).
    int getLocalCodeToIndex();
    static int countryIndexOf(const std::string& code);
    int countryIndex = 0;

    // --- grants and the shortage popups (UserDataManagerGrants.cpp)
    // Grants a reward by the kind of its item id: units (copies beyond the first, which
    // makes a new unit level 1), skills, assets, costumes and relics; any other kind, or a
    // skill or costume without a record, is ignored.
    void addItem(REWARD_INFO* reward);
    // The not-enough popups (UI texts 1606 gold, 1607 jewels, 900 Pemberlo), whose first
    // button opens the store on the matching tab.
    void showCoinErrorMsg();
    void showJewelErrorMsg();
    void showPemberloErrorMsg();
    void doButtonGoGoldShop();
    void doButtonGoJewelShop();
    void doButtonGoPemberloShop();
    void doButtonGoTimeReduceShop();
    // Copies of the store's platform lists; the records are the platform's.
    void setclient_marketInfoList(std::vector<std::shared_ptr<HivePlugin::MarketInfo>> list);
    void setclient_restoreInfoList(std::vector<std::shared_ptr<HivePlugin::RestoreInfo>> list);
    std::vector<std::shared_ptr<HivePlugin::MarketInfo>> marketInfoList;
    std::vector<std::shared_ptr<HivePlugin::RestoreInfo>> restoreInfoList;
    // The login's token object: the access token, its expiry in the game frame and the
    // moment to refresh it (ten minutes before). The token is never logged.
    void updateUserToket(const Json::Value& token);
    std::string accessToken;
    _FILETIME tokenExpiryTime{};
    _FILETIME tokenRefreshTime{};
    // Set by the save download when no document arrived (a new account); the title reads it.
    unsigned char isNewAccount = 0;
    // Set by the title's login and cleared when that login's save download is applied (or by
    // the next init): until then the state holds start values, so no reset or refill may
    // judge it (a 6-hour reset against init's mark would refill the tickets at every login).
    bool awaitingSaves = false;

    // --- the title's part of the player state
    // The application's version text (RX::getAppVersionNumber), stored by the title's init.
    std::string appVersion;
    // "KEEP_ON_SCREEN", copied by the title's init.
    unsigned char keepScreenOn = 1;
    // Set by a language change: the title loads the language's font at its next init.
    unsigned char fontReload = 0;
    // What the nickname field holds, copied at each change.
    std::string nicknameInput;

    // --- The frame's side of the player state
    // Per lobby frame outside the title and the loading: the synchronisation timers, then,
    // unless a ping is in flight, the play time and the periodic work of the magic box, the
    // dungeons, the castle (unless a transfer or a request runs), the quests and the arena
    // (procCount counts the runs).
    void proc();
    // --- notice badges (UserDataManagerBadges.cpp)
    // Recomputes the badges and asks every manager for theirs (their resets and refills
    // among them); nothing while a request runs, a ping is pending or the login's saves are
    // awaited (upgradeChecks counts every call). Frame thread.
    void checkUpgrade();
    // Level-pass span and progress from "reward_account_level"; unchanged past its last row.
    void checkTamselPass();
    // The new-unit notice: some opened unit of kind 2 still carries its new mark.
    void checkNewObject();
    // The package under purchase confirmation (its rewards are drawn by the kind-12 popup);
    // not owned, null when none.
    PackageInfo* confirmPackage = nullptr;
    // Column 1 of "runesummon" at the rune summon level; a level past the table costs the last
    // row's price (0 for a table without rows).
    int getRuneSummonNeedCoin();
    void resetUnitLevelupEffect();
    // 00:00:00 of today in the game frame.
    _FILETIME getDefaultDayTime() const;
    unsigned char heroBattleBadge = 0, armyBadge = 0, heroUpgradeBadge = 0, unitUpgradeBadge = 0,
                  undeployedUnitBadge = 0, newUnitBadge = 0, unusedBadge = 0, skillSlotBadge = 0, skillLevelupBadge = 0,
                  mailBadge = 0, runeBadge = 0, guestBadge = 0;
    // Levels and open flags of the battle contents 100000, 110000, 125000, 126000, 130000,
    // 140000, 190000 and 195000; a login clears the flags. Other ids read 0 and write nothing.
    static constexpr int kBattleContents = 8;
    std::array<int, kBattleContents> battleContentOpenLevels{};
    std::array<unsigned char, kBattleContents> battleContentsOpen{};
    int getBattleContentsOpenLevel(int id) const;
    void setBattleContentOpenLevel(int id, int level);
    bool getBattleContentsOpen(int id) const;
    void setBattleContentsOpen(int id, unsigned char open);
    // The lobby's popup flags a login clears.
    unsigned char levelupPopupShown = 0, powerPopupShown = 0;
    // Loops while the lobby shows the player state's own effects.
    RXTicker ticker;
    int unreadMailCount = 0;
    // The mail box as the last login or refresh left it.
    std::vector<std::unique_ptr<MailInfo>> mailList;
    // Marks the listed mails claimed (their rewards taken), so the box offers them to no
    // second claim: a claim the synchronisation's resend had answered. Their deletes are owed.
    void markMailsClaimed(const std::vector<std::int64_t>& mailIds);
    // Mails claimed whose delete the server has not answered yet (frame thread). The next
    // refresh or delete-all carries them until one is answered; the box lists none of them.
    // Not saved: after a restart the server's listing tells them (a claimed status).
    std::vector<std::int64_t> owedMailDeletes;
    void oweMailDeletes(const std::vector<std::int64_t>& mailIds);
    void mailDeletesAnswered(const std::vector<std::int64_t>& mailIds);
    // Drops from the box the mails claimed (owed a delete, or with a claimed status), each
    // counted out of lastRefreshMailCount as a deletion is.
    void dropClaimedMails();
    unsigned char newUnitNotice = 0;
    // Set when a guild chat message arrives, cleared by the guild chat popup; the guild lobby's
    // chat button shows it as a dot.
    unsigned char newGuildMessage = 0;
    int passProgress = 0;
    int passSpan = 0;
    // Turns the time since offlineLeaveTime into seconds away (capped) and, from 300 s, into
    // a pending offline reward. Nothing while a transfer runs or a reward is pending; a
    // clock set back behind the leave time changes nothing (UserDataManagerOffLine.cpp).
    void checkOffLine();
    OffLineInfo offLineInfo;
    // Empty: no local notifications are scheduled.
    void doSendLocalPush(int, int) {}
    // --- The magic box's level-up: empty too.
    void doCancelLocalPush(int) {}
    // Deletes every friend and empties the list.
    void releaseFriendList();

    // --- the main lobby's flags (written and read on the frame thread)
    // True on the tabs that cover the field (party, store, hero): the battle runs undrawn.
    bool battleHidden = false;
    // The first-time flows the main lobby starts, one per frame: the start notice, the
    // account-link reward, the limited-time offers after a stage won or lost, the new
    // seven-day popup.
    bool noticeFlag = false;
    bool linkRewardPending = false;
    bool stageWonOffer = false;
    bool stageLostOffer = false;
    bool new7DayPopupPending = false;
    // The analytics event "BoxLv1" waits for the main lobby.
    bool boxLv1EventPending = false;
    // What the player typed into the nickname or coupon field.
    std::string pendingText;
    // Seconds until the hero, party and god-weapon screens show their idle hint again.
    float idleHintTimer = 0.0f;
    // Set by the main lobby while its energy-saving screen or its opening story is shown.
    unsigned char energySavingOn = 0;
    unsigned char openingStoryOn = 0;
    // Show the opening story once the next battle has loaded (nothing asks for it yet).
    unsigned char openingStoryWanted = 0;
    // When the app last went to the background on the main lobby (game clock).
    _FILETIME offlineStartTime{};
    std::vector<std::unique_ptr<FriendInfo>> friendList;
    int procCount = 0;
    int upgradeChecks = 0;

private:
    // The game's root (frame/GameRoot) wires the hooks below to the rules above the records.
    friend class GameRoot;
    // Sets the open flag of the feature a content index opens (the contents' hook).
    void openContent(int index);
    ProgressHooks m_progressHooks;
    StatHooks m_statHooks;
    ReplyHooks m_replyHooks;
    StoreHooks m_storeHooks;
    BattleModeHooks m_battleModeHooks;
    GrowthHooks m_growthHooks;

    // The twenty-two managers, created in this order; destroyed in reverse.
    std::unique_ptr<PlayerBattleInfo> m_playerBattleInfo;
    std::unique_ptr<InfinityBattleInfo> m_infinityBattleInfo;
    std::unique_ptr<WorldBossBattleInfo> m_worldBossBattleInfo;
    std::unique_ptr<HeroBattleInfo> m_heroBattleInfo;
    std::unique_ptr<HttpManager> m_httpManager;
    std::unique_ptr<GuildInfo> m_guildInfo;
    std::unique_ptr<GuildDungeonManager> m_guildDungeonManager;
    std::unique_ptr<MagicBoxManager> m_magicBoxManager;
    std::unique_ptr<ItemInfo> m_itemInfo;
    std::unique_ptr<DungeonManager> m_dungeonManager;
    std::unique_ptr<CastleManager> m_castleManager;
    std::unique_ptr<QuestManager> m_questManager;
    std::unique_ptr<StoreManager> m_storeManager;
    std::unique_ptr<ContentsOpenManager> m_contentsOpenManager;
    std::unique_ptr<New7DayManager> m_new7DayManager;
    std::unique_ptr<Day7AttendanceManager> m_day7AttendanceManager;
    std::unique_ptr<ChallengeManager> m_challengeManager;
    std::unique_ptr<ArenaManager> m_arenaManager;
    std::unique_ptr<EventManager> m_eventManager;
    std::unique_ptr<CouponManager> m_couponManager;
    std::unique_ptr<LimitTimeEventManager> m_limitTimeEventManager;
    std::unique_ptr<InfinityTowerManager> m_infinityTowerManager;
    std::vector<std::string> m_blockList;
    RXInteger m_pemberloTotal;
    std::vector<std::unique_ptr<RelicInfo>> m_relics;
};
