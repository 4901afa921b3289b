/*
 * Builds the player state and gives it its frame-by-frame life. The constructor installs the save
 * queue, loads the tables, settles the device's id and creates the managers, with the profile
 * first because the deck records keep a pointer to it. After that, content indices are turned into
 * open flags on the owning records, claimed mails are tracked through a shared list of owed
 * deletes until the server answers, and relics are granted into one list. Once per frame the
 * synchronisation is advanced first, and the managers' periodic work follows only if no ping is in
 * flight.
 */
#include "player/UserDataManagerBase.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "battle/GameManager.h"
#include "battle/InfinityBattleInfo.h"
#include "castle/CastleManager.h"
#include "engine/RXMath.h"
#include "engine/RXSound.h"
#include "events/ChallengeManager.h"
#include "events/CouponManager.h"
#include "events/Day7AttendanceManager.h"
#include "events/EventManager.h"
#include "events/New7DayManager.h"
#include "events/QuestManager.h"
#include "graphics/RXGraphics.h"
#include "growth/GodWeaponManager.h"
#include "growth/HeroBattleInfo.h"
#include "growth/PetManager.h"
#include "growth/VehicleManager.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "modes/WorldBossBattleInfo.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/UserDefault.h"
#include "player/ContentsOpenManager.h"
#include "player/CostumeManager.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/RelicInfo.h"
#include "player/SaveQueue.h"
#include "player/SkillBattleInfo.h"
#include "store/LimitTimeEventManager.h"
#include "store/MagicBoxManager.h"
#include "store/StoreManager.h"

namespace {
constexpr const char* kDevicePlayerIdKey = "TEST_PLAYER_ID";
// Doubles as the default for an absent key, so a missing setting and a stored "NONE" both lead to
// a newly generated id.
constexpr const char* kNoDevicePlayerId = "NONE";
constexpr const char* kLoginMarketKey = "LOGINMARKET";
constexpr int kNoLoginMarket = -1;
}  // namespace

// The order is part of the data: popup and battle snapshot both follow it, so a pair must not be
// moved, merged or dropped. The size is fixed at kHeroStatDisplayCount, and a missing pair would
// be filled with {0, 0} without a compile error.
const std::array<UserDataManagerBase::HeroStatDisplay, UserDataManagerBase::kHeroStatDisplayCount>
    UserDataManagerBase::kHeroStatDisplay = {{
        {71, 21}, {38, 22}, {73, 23}, {40, 35}, {21, 21}, {15, 51}, {41, 57}, {42, 56}, {64, 55},
        {18, 54}, {54, 52}, {43, 16}, {44, 42}, {29, 36}, {45, 17}, {26, 31}, {46, 34}, {30, 37},
        {47, 14}, {31, 32}, {48, 15}, {49, 7},  {50, 60}, {32, 40}, {28, 9},  {51, 10}, {35, 19},
        {52, 20}, {33, 13}, {53, 12}, {54, 52}, {34, 18}, {66, 2},  {67, 6},
    }};

namespace {
// Makes one deck record with its number of decks, its local file name and a plain pointer back to
// the profile. The pointer does not own, so the profile has to outlive the record.
template <class Record>
std::unique_ptr<Record> deckRecord(int decks, const char* fileName, PlayerBattleInfo* owner) {
    auto record = std::make_unique<Record>();
    record->init(decks);
    record->fileName = fileName;
    record->owner = owner;
    return record;
}
constexpr int kInfinityDecks = 7;
constexpr int kWorldBossDecks = 7;
constexpr int kHeroBattleDecks = 5;
constexpr int kDefaultBaseRankingIdx = 3;

// The records' save queue: the synchronisation worker, made on its first use.
class NetSaveQueue : public SaveQueue {
public:
    // Each override asks for the worker at call time instead of keeping a pointer, so installing
    // this queue does not create the worker by itself.
    void setSaveData(const std::string& name, const Json::Value& document) override {
        NetDataManager::Instance()->setSaveData(name, document);
    }
    void setSaveAsset(int id, long long value) override { NetDataManager::Instance()->setSaveAsset(id, value); }
    // The null argument means this caller passes nothing along with the forced update.
    void forcedUpdate() override { NetDataManager::Instance()->forcedUpdate(nullptr); }
};
}  // namespace

UserDataManagerBase::UserDataManagerBase() {
    // Static because the queue is handed over by address: a plain local would be gone when the
    // constructor returns, leaving the installed pointer dangling. It is installed ahead of all
    // the records, so one that saves while being set up already finds a queue.
    static NetSaveQueue saveQueue;
    SaveQueue::install(&saveQueue);
    GameManager::Instance()->loadExcelData();
    setStat(1);
    RXMath::Instance();
    accountId = 0;
    baseRankingIdx = kDefaultBaseRankingIdx;
    noticePopup = 0;
    RXSound::Instance();
    platform::UserDefault* store = platform::UserDefault::getInstance();
    devicePlayerId = store->getStringForKey(kDevicePlayerIdKey, kNoDevicePlayerId);
    // Runs on a first start only: the new id is written back at once, so later starts read the
    // same id instead of making another.
    if (devicePlayerId == kNoDevicePlayerId) {
        devicePlayerId = generate_unique_id();
        store->setStringForKey(kDevicePlayerIdKey, devicePlayerId);
    }
    mailList.clear();

    // Must come before the three deck records, which receive this pointer as their owner. The
    // member is also declared ahead of theirs, so on destruction the records go first and the
    // profile last.
    m_playerBattleInfo = std::make_unique<PlayerBattleInfo>();
    PlayerBattleInfo* profile = m_playerBattleInfo.get();
    m_infinityBattleInfo = deckRecord<InfinityBattleInfo>(kInfinityDecks, kInfinityBattleFile, profile);
    m_worldBossBattleInfo = deckRecord<WorldBossBattleInfo>(kWorldBossDecks, kWorldBossBattleFile, profile);
    m_heroBattleInfo = deckRecord<HeroBattleInfo>(kHeroBattleDecks, kHeroBattleFile, profile);
    m_httpManager = std::make_unique<HttpManager>();
    m_guildInfo = std::make_unique<GuildInfo>();
    m_guildDungeonManager = std::make_unique<GuildDungeonManager>();
    m_magicBoxManager = std::make_unique<MagicBoxManager>();
    m_itemInfo = std::make_unique<ItemInfo>();
    m_dungeonManager = std::make_unique<DungeonManager>();
    m_castleManager = std::make_unique<CastleManager>();
    m_questManager = std::make_unique<QuestManager>();
    m_storeManager = std::make_unique<StoreManager>();
    m_contentsOpenManager = std::make_unique<ContentsOpenManager>();
    m_new7DayManager = std::make_unique<New7DayManager>();
    m_day7AttendanceManager = std::make_unique<Day7AttendanceManager>();
    m_challengeManager = std::make_unique<ChallengeManager>();
    m_arenaManager = std::make_unique<ArenaManager>();
    m_eventManager = std::make_unique<EventManager>();
    m_couponManager = std::make_unique<CouponManager>();
    // The one manager here that gets a separate init() call right after it is made.
    m_couponManager->init();
    m_limitTimeEventManager = std::make_unique<LimitTimeEventManager>();
    m_infinityTowerManager = std::make_unique<InfinityTowerManager>();

    const int market = store->getIntegerForKey(kLoginMarketKey, kNoLoginMarket);
    // The stored value replaces the member only when there is one; otherwise loginMarket keeps its
    // initial 0 and does not become -1.
    if (market != kNoLoginMarket) loginMarket = market;
    // Starts the last-claim time one day in the past, so a fresh state does not look as if the
    // supply had just been claimed.
    supplyTimer = app::FT2ULL(app::FTAddDay(app::FTGetNow(), -1));
    maintenanceTime = _FILETIME{};
}

// Changes the status in place and leaves the mails in the box; dropClaimedMails() is what removes
// them. Empty entries in the list are skipped.
void UserDataManagerBase::markMailsClaimed(const std::vector<std::int64_t>& mailIds) {
    // A mail whose rewards were taken (its status beyond read).
    constexpr std::int16_t kClaimedStatus = 2;
    for (const auto& mail : mailList)
        if (mail && std::find(mailIds.begin(), mailIds.end(), mail->mailId) != mailIds.end()) mail->status = kClaimedStatus;
    // Passes on the full id list, including ids with no mail in the box, so their deletes are owed
    // as well.
    oweMailDeletes(mailIds);
}

void UserDataManagerBase::oweMailDeletes(const std::vector<std::int64_t>& mailIds) {
    // Keeps the owed list free of duplicates and of id 0. With 5 already owed, the input {5, 0, 7,
    // 7} adds a single 7.
    for (std::int64_t id : mailIds)
        if (id != 0 && std::find(owedMailDeletes.begin(), owedMailDeletes.end(), id) == owedMailDeletes.end())
            owedMailDeletes.push_back(id);
}

void UserDataManagerBase::mailDeletesAnswered(const std::vector<std::int64_t>& mailIds) {
    // Answered ids that were not owed are simply not found, so a repeated answer changes nothing.
    std::erase_if(owedMailDeletes,
                  [&](std::int64_t id) { return std::find(mailIds.begin(), mailIds.end(), id) != mailIds.end(); });
}

void UserDataManagerBase::dropClaimedMails() {
    // The number erased feeds the total below, which is held at 0 or more: a total of 12 with 3
    // dropped becomes 9, and a total of 2 with 3 dropped becomes 0. Empty entries are erased and
    // counted too.
    const std::size_t dropped = std::erase_if(mailList, [this](const std::unique_ptr<MailInfo>& m) {
        // Both tests are needed: a listing fetched before the server handled the delete can still
        // show the mail unclaimed, and then only the owed list identifies it.
        return !m || m->isClaimed() ||
               std::find(owedMailDeletes.begin(), owedMailDeletes.end(), m->mailId) != owedMailDeletes.end();
    });
    // Counted out of the total as a deletion is: they are as good as deleted.
    lastRefreshMailCount = std::max(0, lastRefreshMailCount - static_cast<int>(dropped));
}

// Looks in one manager only, chosen by the flag, and treats a missing profile, manager or record
// alike by returning an empty text. The name is returned by value, so the caller holds nothing of
// the record.
std::string UserDataManagerBase::ownedRecordName(int id, bool vehicle) const {
    PlayerBattleInfo* profile = getPlayerBattleInfo();
    if (vehicle) {
        VehicleManager* vehicles = profile ? profile->getVehicleManager() : nullptr;
        VehicleInfo* found = vehicles ? vehicles->find(id) : nullptr;
        return found ? found->name : std::string();
    }
    CostumeManager* costumes = profile ? profile->getCostumeManager() : nullptr;
    CostumeInfo* costume = costumes ? costumes->findCostumeInfo(id) : nullptr;
    return costume ? costume->name : std::string();
}

// Content index -> feature: 0 store; 1-5 skill deck slots; 6-10 battle deck slots; 11 dungeons
// and 12-18 dungeons 0-6, 43 dungeon 7; 19 castle, 20 block game, 21 laboratory, 22 ruins,
// 23 farm, 24 houses, 25 shrine, 41 dragon nest; 26 runes; 27 vehicles; 28 god weapons;
// 29 wings; 30 guild; 31 magic box; 38 arena; 39 infinity tower; 40 gear slots; 42 pets;
// 32-37 and 44-46 (the magic box's timed caps) nothing. Each owner's flag is set here once
// that record joins the player state (the guild still waits for its own); the castle sets
// its own and its buildings'.
void UserDataManagerBase::openContent(int index) {
    UserDataManagerBase* user = this;
    PlayerBattleInfo* profile = user->getPlayerBattleInfo();
    constexpr int kFirstDeckSlot = 6;
    constexpr int kLastDeckSlot = 10;
    constexpr int kFirstDungeon = 12;
    constexpr int kLastDungeon = 18;
    constexpr int kEighthDungeon = 43;
    // Indices 6 to 10 map to slots 0 to 4, so index 8 opens slotOpen[2]. The range check is what
    // keeps the subtraction inside the slots.
    if (index >= kFirstDeckSlot && index <= kLastDeckSlot) {
        if (NormalBattleInfo* decks = profile->getNormalBattleInfo()) decks->slotOpen[index - kFirstDeckSlot] = 1;
        return;
    }
    constexpr int kFirstSkillSlot = 1;
    constexpr int kLastSkillSlot = 5;
    // The same mapping with base 1: index 1 opens slot 0 and index 5 opens slot 4.
    if (index >= kFirstSkillSlot && index <= kLastSkillSlot) {
        if (SkillBattleInfo* skills = profile->getSkillBattleInfo()) skills->slotOpen[index - kFirstSkillSlot] = 1;
        return;
    }
    // The eighth dungeon lies outside the consecutive block, so it needs its own case: 12 gives
    // type 0, 18 gives type 6, and 43 gives type 7 where a subtraction would give 31. A type
    // without a record is ignored.
    if ((index >= kFirstDungeon && index <= kLastDungeon) || index == kEighthDungeon) {
        const int type = index == kEighthDungeon ? 7 : index - kFirstDungeon;
        if (DungeonInfo* dungeon = user->getDungeonManager()->getDungeon(type)) dungeon->open = 1;
        return;
    }
    switch (index) {
        case 0:
            user->getStoreManager()->open = 1;
            break;
        case 11:
            user->getDungeonManager()->open = 1;
            break;
        // The index is forwarded unchanged, since the castle manager itself tells the castle from
        // its buildings.
        case CastleManager::CONTENT_CASTLE:
        case CastleManager::CONTENT_BLOCK:
        case CastleManager::CONTENT_LAB:
        case CastleManager::CONTENT_RUINS:
        case CastleManager::CONTENT_FARM:
        case CastleManager::CONTENT_HOUSES:
        case CastleManager::CONTENT_SHRINE:
        case CastleManager::CONTENT_NEST:
            user->getCastleManager()->openContent(index);
            break;
        case 30:
            profile->guildOpen = 1;
            break;
        case 31:
            user->getMagicBoxManager()->open = 1;
            break;
        case 38:
            user->getArenaManager()->open = 1;
            break;
        case 39:
            user->getInfinityTowerManager()->open = 1;
            break;
        case 26:
            profile->runeOpen = 1;
            break;
        case 27:
            // The profile's sub-managers are checked for null, unlike the managers this class
            // creates in its constructor; without one the unlock is dropped silently.
            if (VehicleManager* vehicles = profile->getVehicleManager()) vehicles->contentOpen = 1;
            break;
        case 28:
            if (GodWeaponManager* weapons = profile->getGodWeaponManager()) weapons->contentOpen = 1;
            break;
        case 29:
            profile->wingOpen = 1;
            break;
        case 40:
            profile->gearSlotOpen = 1;
            break;
        case 42:
            if (PetManager* pets = profile->getPetManager()) pets->open = 1;
            break;
        // Indices that open nothing, and unknown ones, end here without effect.
        default:
            break;
    }
}

namespace {
// Steady-clock nanoseconds mixed with one draw of an engine seeded from the device's
// random source, so two starts in the same nanosecond still differ.
std::uint64_t uniqueBits(std::uint64_t maxDraw) {
    // The clock count carries no date and may restart with the device, so on its own it could
    // repeat between starts; the random draw is what keeps such ids apart.
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::random_device device("/dev/urandom");
    std::mt19937_64 engine(device());
    std::uniform_int_distribution<std::uint64_t> draw(0, maxDraw);
    // Exclusive-or lets the draw disturb every bit that maxDraw covers. Uniqueness is therefore
    // very likely but not checked anywhere.
    return now ^ draw(engine);
}
}  // namespace

std::string UserDataManagerBase::generate_unique_id() {
    // The draw is limited to 63 bits and leaves the top bit as the clock has it, so with a
    // non-negative clock count the text also fits a signed 64-bit number.
    return std::to_string(uniqueBits(static_cast<std::uint64_t>(INT64_MAX)));
}

std::uint64_t UserDataManagerBase::generate_unique_id_uint64() { return uniqueBits(UINT64_MAX); }

void UserDataManagerBase::initPlatformAchievesName() {
    // Holds 19 names for indices 1 to 19, so entry i of achievesName comes from kNames[i - 1]. The
    // position is the achievement's index: inserting a name in the middle would shift all that
    // follow.
    static const char* const kNames[kAchievements - 1] = {
        "CLEAR_STAGE_NORMAL",    "CLEAR_STAGE_ELITE",    "ACCOUNT_LEVELUP",       "COUNT_UNIT_LEVELUP",
        "CLEAR_BOSSDUNGEON",     "COUNT_UNIT_EVOLUTION", "QUANTITY_UNIT_COLLECT", "COUNT_UNIT_ENCHANT",
        "COUNT_GEAR_ENCHANT",    "COUNT_GEAR_EVOLUTION", "COUNT_SHAREBOSS",       "CLEAR_CAMPBATTLE",
        "CLEAR_WARIGARI",        "COUNT_GUILD_SKILL",    "COUNT_GUILD_MISSION",   "COUNT_GUILD_PRESENT",
        "QUANTITY_ELITE_ROZADE", "CLEAR_MUHANWAR",       "COUNT_INVENEXPAND",
    };
    achievesName[0].clear();
    for (int i = 1; i < kAchievements; ++i) achievesName[i] = kNames[i - 1];
}

// Defined here and not in the header because the managers are only forward-declared there, and
// unique_ptr needs the complete types to delete them.
UserDataManagerBase::~UserDataManagerBase() = default;

namespace {
constexpr int kUserDataManagerBaseRelicKind = 35;
constexpr float kDoubleSpeedBonus = 0.7f;
}  // namespace

// The kind is checked first, so an id of another kind creates no record. Granting 3 and later 2 of
// one relic leaves a single record holding 5.
RelicInfo* UserDataManagerBase::addRelicInfo(int id, int amount) {
    if (GameManager::getDataKind(id) != kUserDataManagerBaseRelicKind) return nullptr;
    if (RelicInfo* held = findRelicInfo(id)) {
        held->add(RelicInfo::AMOUNT, amount);
        return held;
    }
    auto relic = std::make_unique<RelicInfo>();
    // The id goes in before initBaseStat(), which takes no argument and so can find the relic's
    // row only through the record.
    relic->set(RelicInfo::ID, id);
    relic->initBaseStat();
    relic->set(RelicInfo::AMOUNT, amount);
    m_relics.push_back(std::move(relic));
    // The pointer stays valid as the list grows, because the vector moves the owning pointers and
    // not the relics themselves.
    return m_relics.back().get();
}

RelicInfo* UserDataManagerBase::findRelicInfo(int id) {
    for (const auto& relic : m_relics) {
        if (relic->get(RelicInfo::ID) == id) return relic.get();
    }
    return nullptr;
}

void UserDataManagerBase::doSetNormalBatttleSpeed(bool on) {
    // Only records the choice; the shell's speed bonus changes when doRestoreNormalBattleSpeed()
    // is called.
    doubleSpeedActive = on ? 1 : 0;
    doubleSpeedOn = on ? 1 : 0;
}

void UserDataManagerBase::doRestoreNormalBattleSpeed() {
    // Both values must be on for the 0.7 bonus. Otherwise 0 is written explicitly, which clears a
    // bonus left by an earlier battle.
    RXShell::get().setSpeedBonus(doubleSpeedActive && doubleSpeedOn > 0 ? kDoubleSpeedBonus : 0.0f);
    GameManager::Instance()->setAnimationSpeed(1.0f);
}

void UserDataManagerBase::updateTotalPemberlo() {
    // Computed anew from the two item amounts on each call, so the member is a cache that is only
    // as fresh as the last update. The display text is rebuilt afterwards to match the new number.
    m_pemberloTotal = m_itemInfo->get(ItemInfo::PEMBERLO) + m_itemInfo->get(ItemInfo::PEMBERLO_FREE);
    m_pemberloTotal.setString();
}

RXInteger UserDataManagerBase::getPemberlo() {
    updateTotalPemberlo();
    RXInteger copy(m_pemberloTotal);
    copy.setString();  // a copy starts without the display text
    return copy;
}

// --- The frame's side of the player state

void UserDataManagerBase::proc() {
    // The synchronisation runs ahead of the ping test, so it keeps advancing while everything
    // below is held back.
    NetDataManager* net = NetDataManager::Instance();
    net->proc();
    // Time spent waiting for a ping is not added to the play time, and these calls do not count in
    // procCount.
    if (net->isPingInFlight()) return;
    // Whole seconds only: the fraction above the second is dropped with the accumulator.
    PlayerBattleInfo* battle = m_playerBattleInfo.get();
    battle->playSecondsAccumulator += RXGraphics::Instance()->frameTime;
    if (battle->playSecondsAccumulator > 1.0f) {
        // The cast cuts the sum to whole seconds: 10 played with 1.02 gathered becomes 11, and a
        // long frame that brings 2.6 gives 12. Exactly 1.0 is not yet enough.
        battle->playSeconds = static_cast<unsigned int>(battle->playSeconds + battle->playSecondsAccumulator);
        battle->playSecondsAccumulator = 0.0f;
    }
    m_magicBoxManager->procMagicBox();
    m_dungeonManager->proc();
    // The castle's timers change records the transfer or a request may be reading.
    if (!net->transferRunning && !HttpRequestInfo::Instance()->busy) m_castleManager->proc();
    m_questManager->proc();
    m_arenaManager->proc();
    ++procCount;
}

// The list owns its entries, so clearing it also destroys the friend records, and pointers to them
// taken earlier become invalid.
void UserDataManagerBase::releaseFriendList() { friendList.clear(); }
