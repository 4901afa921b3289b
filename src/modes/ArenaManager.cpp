// ArenaManager: clocks, tickets, points, the battle start, leagues and the save document.
#include "modes/ArenaManager.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "battle/GameManager.h"
#include "engine/RXJson.h"
#include "guild/GuildInfo.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/FileUtils.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

// FILETIME counts steps of 100 nanoseconds, so ten million of them make one second.
constexpr long long kTicksPerSecond = 10000000LL;
// "arenabasetable" row 0.
constexpr int kTicketItemColumn = 0;
constexpr int kMaxTicketsColumn = 1;
constexpr int kRefillColumn = 2;
// Holds a "rewardtable" group number, not an item or an amount; readRewards resolves it.
constexpr int kBattleRewardColumn = 5;
// "arenaleaguetable".
constexpr int kLeagueFromColumn = 0;
constexpr int kLeagueToColumn = 1;
constexpr int kLeagueNumberColumn = 2;
constexpr int kLeagueIconColumn = 3;
constexpr int kSeasonRewardColumn = 4;
constexpr int kFirstDailyColumn = 5;
// The eight columns 5 to 12 pair one to one with the eight rank ranges in setDailyRankRangeValue;
// the two must change together.
constexpr int kLastDailyColumn = 12;
// "arenarankpoint".
constexpr int kBandUpperColumn = 0;
// Both ends of a band are inclusive when setBattlePoint matches a rank difference.
constexpr int kBandLowerColumn = 1;
constexpr int kWinColumn = 2;
constexpr int kLossColumn = 3;
constexpr int kWinAboveColumn = 4;
constexpr int kLossAboveColumn = 5;
// The arena battle's stage: mode 22 on map theme 11.
constexpr int kArenaBattleMode = 22;
constexpr int kArenaMapTheme = 11;
// Must not exceed the size of the arrays readRewards fills, since it bounds the writes into them.
constexpr int kMaxRewards = 6;

ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }

// Signed whole seconds from now to t, truncated toward zero.
long long secondsUntil(_FILETIME t) { return app::LocalFileTimeSubtract(t, app::FTGetNow()) / kTicksPerSecond; }

// The product is unsigned, so s must not be negative. The callers here pass a full period or what
// is left of one, which is at least 1.
_FILETIME nowPlusSeconds(long long s) {
    return app::ULL2FT(app::FT2ULL(app::FTGetNow()) + static_cast<unsigned long long>(s) * kTicksPerSecond);
}

_FILETIME startOfToday() { return app::FTDefaultDayTime(app::FTGetNow()); }

}  // namespace

// The own player record exists from the start, so a score can be loaded or counted before the
// board is read.
ArenaManager::ArenaManager() : myInfo(std::make_shared<ArenaPlayerInfo>()) {}

ArenaManager::~ArenaManager() = default;

long long ArenaManager::refillPeriodSeconds() const {
    // A table without a period would divide by zero and hand out every ticket at once.
    const long long p = refillPeriodMs / 1000;
    // Whole seconds only: 90500 ms gives 90, while anything under 1000 ms gives 0 and is raised to
    // 1.
    return p < 1 ? 1 : p;
}

// Fills rewards from the group's row in "rewardtable", whose columns 1 to 12 hold six pairs of
// item id and amount. Old entries are wiped first, so a group of 0 or one that is not found leaves
// an empty list with count 0.
void ArenaManager::readRewards(int group, std::array<REWARD_INFO, 6>& rewards, int& count) const {
    count = 0;
    for (REWARD_INFO& r : rewards) r = REWARD_INFO();
    const RXExcel& table = GameManager::Instance()->getTable("rewardtable");
    const int row = group > 0 ? table.findRow(0, group) : -1;
    if (row < 0) return;
    for (int pair = 0; pair < kMaxRewards; ++pair) {
        // Pair 0 is in columns 1 and 2, pair 2 in columns 5 and 6.
        const int id = table.getInt(row, 1 + pair * 2);
        const int amount = table.getInt(row, 2 + pair * 2);
        // A skipped pair leaves no gap, because entries are written at count and not at pair. If
        // only pairs 0 and 2 are filled, they land in slots 0 and 1 with count 2, and readers can
        // loop up to count.
        if (id <= 0 || amount <= 0) continue;
        rewards[static_cast<std::size_t>(count)].itemId = id;
        rewards[static_cast<std::size_t>(count)].amount = amount;
        ++count;
    }
}

// [SECTION] start, save and load

void ArenaManager::init() {
    // Sets every clock and list to the state of a player without a save. It has to run before
    // load, which only overwrites what the document holds and fills shop goods that already exist.
    RXExcel base;
    base.load("arenabasetable", 0);
    ticketItem = base.getInt(0, kTicketItemColumn);
    maxTickets = base.getInt(0, kMaxTicketsColumn);
    refillPeriodMs = base.getInt(0, kRefillColumn);
    battleTimeLimit = kBattleTimeLimit;
    readRewards(base.getInt(0, kBattleRewardColumn), battleRewards, battleRewardCount);

    const _FILETIME today = startOfToday();
    // A clock one day overdue makes the first ticket check pay at once: one ticket and one more
    // for each full period in that day, up to the maximum.
    nextTicketTime = app::FTAddDay(app::FTGetNow(), -1);
    seasonEndTime = app::GetFileTimeNextWeekDay(5);
    dailyRankingTime = app::FTAddDay(today, 1);
    // Both shop resets lie in the past, so they are already due on the first check unless load
    // brings saved times.
    dailyShopResetTime = weeklyShopResetTime = app::FTAddDay(today, -1);
    startedFight = 0;
    owedScore.reset();

    buildShop();
    resetBattleLogs();
    topRankersTime = app::FTAddDay(app::FTGetNow(), -1);
    // -1 means no league seen yet. initLeagueInfo then takes the first league it gets without
    // announcing a change.
    currentLeagueRow = acknowledgedLeagueRow = -1;
    leagueChangePending = false;
    leagueChangeKind = 0;
    currentLeague.reset();
    buildLeagues();
}

// Builds the goods in table order. That order is also the key of the saved "SHOP" flags, so moving
// a row in the table moves a saved purchase to other goods. Clearing the list drops the bought
// flags until load puts them back.
void ArenaManager::buildShop() {
    shopGoods.clear();
    RXExcel table;
    table.load("arenashop", 0);
    for (int r = 0; r < table.rowCount; ++r) {
        auto goods = std::make_unique<ArenaShopGoods>();
        goods->resetKind = table.getInt(r, 0);
        goods->goods.itemId = table.getInt(r, 2);
        goods->goods.amount = table.getInt(r, 3);
        goods->priceItem = table.getInt(r, 4);
        goods->priceAmount = table.getInt(r, 5);
        shopGoods.push_back(std::move(goods));
    }
}

// Lists the leagues from the last table row to the first, so list index and row run against each
// other: with 5 rows, index 0 is row 4. setTopRankersPerLeague relies on this. The table and names
// stay in members because initLeagueInfo reads them again.
void ArenaManager::buildLeagues() {
    leagues.clear();
    m_leagueTable.load("arenaleaguetable", 0);
    m_leagueNames.load("string_leaguename_" + GameManager::languageCode(), 0);
    const RXExcel& table = m_leagueTable;
    const RXExcel& names = m_leagueNames;
    for (int r = table.rowCount - 1; r >= 0; --r) {
        auto league = std::make_unique<LeagueInfo>();
        league->row = r;
        league->name = names.getString(table.getInt(r, kLeagueNumberColumn));
        league->icon = table.getInt(r, kLeagueIconColumn);
        league->displayNumber = table.getInt(r, kLeagueFromColumn) - table.getInt(r, kLeagueToColumn);
        leagues.push_back(std::move(league));
    }
}

// Writes the document that load reads back. "TIMER", "SHOP" and each "LOG" row are plain arrays
// read by position, so their order is the format and must change on both sides together. The
// season end and the daily ranking time are not kept.
Json::Value ArenaManager::saveDocument() const {
    Json::Value doc(Json::objectValue);
    Json::Value& timer = doc["TIMER"];
    timer = Json::Value(Json::arrayValue);
    for (const _FILETIME& t : {nextTicketTime, dailyShopResetTime, weeklyShopResetTime})
        timer.append(Json::UInt64(app::FT2ULL(t)));
    Json::Value& shop = doc["SHOP"];
    shop = Json::Value(Json::arrayValue);
    for (const auto& g : shopGoods) shop.append(g->bought ? 1 : 0);
    Json::Value& log = doc["LOG"];
    log = Json::Value(Json::arrayValue);
    for (const auto& row : battleLogs) {
        Json::Value e(Json::arrayValue);
        e.append(Json::UInt64(row->accountId));
        e.append(row->level);
        e.append(row->job);
        e.append(row->power.str());
        e.append(row->nickname);
        e.append(row->won ? 1 : 0);
        e.append(row->rank);
        log.append(e);
    }
    // Left out when no fight is open; load reads a missing "FIGHT" as 0.
    if (startedFight) doc["FIGHT"] = Json::UInt64(startedFight);
    // Tested for presence, not for value: an owed score of 0 is written too and still counts as
    // owed after a restart.
    if (owedScore) doc["SCORE"] = Json::UInt64(*owedScore);
    // The own score is known only from the board's reads and the results since: kept here, a
    // fresh start of the app knows it before the arena's board is read again.
    if (const unsigned long long own = boardScore()) doc["OWN"] = Json::UInt64(own);
    return doc;
}

void ArenaManager::save() {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_arena, saveDocument());
}

// Turns the unbounded score into the board's 64-bit number. Zero and negative scores give 0, and
// one too large for 64 bits makes std::stoull throw and is sent as the largest value instead of
// wrapping to a small one.
unsigned long long ArenaManager::toBoardScore(const RXInteger& score) {
    if (!(score > 0)) return 0;
    try {
        return std::stoull(score.str());
    } catch (const std::exception&) {
        return ~0ULL;
    }
}

unsigned long long ArenaManager::boardScore() const { return myInfo ? toBoardScore(myInfo->score.get()) : 0; }

// Records the current score as still to be sent. A newer score replaces an older one, so at most
// one is owed; scoreSent clears it.
void ArenaManager::oweScore() { owedScore = boardScore(); }

namespace {
// The ledger's tag of the arena's per-battle rewards.
constexpr const char* kBattleRewardTag = "ABR";
}  // namespace

// Pays the per-battle rewards, which do not depend on winning, and returns what was paid so the
// caller can show it. The count is capped at the array's size before it is used as an index.
std::vector<REWARD_INFO> ArenaManager::grantFightRewards() {
    std::vector<REWARD_INFO> granted;
    const int n = std::min(battleRewardCount, static_cast<int>(battleRewards.size()));
    for (int i = 0; i < n; ++i) {
        const REWARD_INFO& r = battleRewards[static_cast<std::size_t>(i)];
        RX::grantBattleReward(r);
        granted.push_back(r);
    }
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    // Logged in a second pass, after every reward has been granted, and under one tag for all of
    // them.
    for (const REWARD_INFO& r : granted) items->countGrant(r.amount, kBattleRewardTag);
    // Closing the fight comes last, once the rewards are paid and counted.
    endFight();
    return granted;
}

// Books a battle's result: points on the score, the score owed, the report started, then
// everything saved. setBattlePoint must have set winPoints and lossPoints for this opponent
// before.
void ArenaManager::closeFight(bool won, const std::function<void()>& reportRanking) {
    if (myInfo) {
        // lossPoints is already negative, so both cases add. With a score of 5 and lossPoints of
        // -8 the sum is -3, which the next line raises to 0.
        myInfo->score += won ? winPoints : lossPoints;
        if (!won && myInfo->score < 0) myInfo->score = 0;
    }
    // Owed before the report starts, so that scoreSent finds a matching value however early the
    // answer comes.
    oweScore();
    if (reportRanking) reportRanking();
    save();
}

// Clears the debt only when the score that arrived is the one owed. If 100 was sent and a later
// battle made it 120, the answer for 100 changes nothing and 120 stays owed.
void ArenaManager::scoreSent(unsigned long long score) {
    if (!owedScore || *owedScore != score) return;
    owedScore.reset();
    save();
}

// Restores what saveDocument wrote. A document without "TIMER" is refused before anything is
// changed, so the values from init stay in force.
bool ArenaManager::load(Json::Value& document) {
    const Json::Value& timer = jsonread::member(document, "TIMER");
    if (timer.isNull()) return false;
    nextTicketTime = app::ULL2FT(jsonread::toUInt64(jsonread::element(timer, 0), 0));
    dailyShopResetTime = app::ULL2FT(jsonread::toUInt64(jsonread::element(timer, 1), 0));
    weeklyShopResetTime = app::ULL2FT(jsonread::toUInt64(jsonread::element(timer, 2), 0));
    const Json::Value& shop = jsonread::member(document, "SHOP");
    if (shop.isArray()) {
        // Matched by position up to the shorter of the two lists; goods beyond the saved flags
        // keep their present state.
        for (std::size_t i = 0; i < shopGoods.size() && i < shop.size(); ++i)
            shopGoods[i]->bought = jsonread::toInt(shop[static_cast<Json::ArrayIndex>(i)], 0) != 0;
    }
    startedFight = jsonread::toUInt64(jsonread::member(document, "FIGHT"), 0);
    owedScore.reset();
    // Absent and 0 differ here: without "SCORE" nothing is owed, with a 0 the score 0 is owed.
    if (const Json::Value& owed = jsonread::member(document, "SCORE"); owed.isUInt64()) owedScore = owed.asUInt64();
    // A score still owed is the newest the account reached.
    const Json::Value& own = jsonread::member(document, "OWN");
    // The owed score wins over "OWN": with 120 owed and 100 in "OWN" the score becomes 120. When
    // neither is there, the score is left as it is.
    if (myInfo && (owedScore || own.isUInt64()))
        myInfo->score = std::to_string(owedScore ? *owedScore : own.asUInt64());
    resetBattleLogs();
    const Json::Value& log = jsonread::member(document, "LOG");
    if (log.isArray()) {
        for (const Json::Value& e : log) {
            auto row = std::make_unique<ArenaBattleLog>();
            row->accountId = jsonread::toUInt64(jsonread::element(e, 0), 0);
            row->level = jsonread::toInt(jsonread::element(e, 1), 0);
            row->job = jsonread::toInt(jsonread::element(e, 2), 0);
            const std::string power = jsonread::toText(jsonread::element(e, 3), "0");
            row->power = RXInteger(0);
            // Only a text made wholly of digits reaches the number's constructor. An empty text, a
            // sign or a letter, as in "12a", leaves the power at 0.
            bool digits = !power.empty();
            for (char c : power) digits = digits && c >= '0' && c <= '9';
            if (digits) row->power = RXInteger(power);
            row->power.setString();
            row->nickname = jsonread::toText(jsonread::element(e, 4), "");
            row->won = jsonread::toInt(jsonread::element(e, 5), 0) == 1;
            row->rank = jsonread::toInt(jsonread::element(e, 6), 0);
            battleLogs.push_back(std::move(row));
        }
    }
    return true;
}

// Reads the local "arena.json" and passes it on. A missing file or unreadable JSON returns false
// with the state untouched.
bool ArenaManager::load() {
    platform::FileUtils* files = platform::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "arena.json";
    if (!files->isFileExist(path)) return false;
    Json::Value doc;
    if (!RX::parseJson(files->getStringFromFile(path), &doc)) return false;
    return load(doc);
}

// [SECTION] tickets and clocks

int ArenaManager::getTickets() const {
    return static_cast<int>(items()->get(static_cast<ItemInfo::ETYPE>(ticketItem)).get());
}

// Returns the seconds to the next ticket and, when that time has come, pays the tickets earned
// meanwhile and sets the clock anew. A call can therefore change and save the items and this
// document; while time remains it only reads.
long long ArenaManager::getTicketGenRemainTime() {
    const long long remaining = secondsUntil(nextTicketTime);
    if (remaining >= 1) return remaining;
    resetBattleLogs();
    const long long period = refillPeriodSeconds();
    const auto item = static_cast<ItemInfo::ETYPE>(ticketItem);
    // At the maximum nothing is paid, and the clock restarts with a full period so that time spent
    // full does not pile up.
    if (getTickets() >= maxTickets) {
        nextTicketTime = nowPlusSeconds(period);
        save();
        return 0;
    }
    // This ticket is for the moment the clock ran out; the periods passed since then are counted
    // separately below.
    items()->add(item, 1LL);
    const long long overdue = std::llabs(remaining);
    const int held = getTickets();
    if (overdue < period) {
        // The time already overdue counts towards the next ticket: with a period of 600 and 200
        // overdue, 400 seconds remain.
        nextTicketTime = nowPlusSeconds(period - overdue);
    } else {
        // With a period of 600 and 1300 overdue, whole is 2. If there is room, 2 more tickets are
        // added to the first, and the remaining 100 seconds leave 500 on the clock.
        const long long whole = overdue / period;
        const long long room = maxTickets - held > 0 ? maxTickets - held : 0;
        // When the whole periods would fill or overfill the count, only the room is paid and the
        // clock starts on a full period; the surplus is dropped.
        if (whole >= room) {
            if (room > 0) items()->add(item, room);
            nextTicketTime = nowPlusSeconds(period);
        } else {
            items()->add(item, whole);
            nextTicketTime = nowPlusSeconds(period - overdue % period);
        }
    }
    items()->save();
    save();
    return secondsUntil(nextTicketTime);
}

// Spends one ticket, or returns false and changes nothing when none is held. Items and arena
// document are both saved before the upload is asked, so the ticket count and its clock go
// together.
bool ArenaManager::doUseTicket() {
    if (getTickets() <= 0) return false;
    // The refill clock starts when the count leaves the maximum.
    if (isTicketFull()) nextTicketTime = nowPlusSeconds(refillPeriodSeconds());
    items()->add(static_cast<ItemInfo::ETYPE>(ticketItem), -1LL);
    items()->save();
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return true;
}

// Once the end has passed, a single call returns 0 and moves the date on; the next call already
// counts towards the new end. A caller has to act on that 0 when it gets it.
long long ArenaManager::getSeasonEndRemainTime() {
    const long long remaining = secondsUntil(seasonEndTime);
    if (remaining >= 1) return remaining;
    seasonEndTime = app::GetFileTimeNextWeekDay(5);
    return 0;
}

long long ArenaManager::getDailyRankingRemainTime() {
    const long long remaining = secondsUntil(dailyRankingTime);
    if (remaining >= 1) return remaining;
    dailyRankingTime = app::FTAddDay(startOfToday(), 1);
    return 0;
}

// Brings the arena's clocks up to date and sets its badges. While the arena is not open it only
// clears arenaBadge, and no clock is moved.
void ArenaManager::checkUpgrade() {
    arenaBadge = false;
    if (!open) return;
    arenaBadge = getTickets() > 0;
    // Called for its effect, not its result: it pays the tickets that are due.
    getTicketGenRemainTime();
    getRemainShopResetTime(ArenaShopGoods::kDaily);
    if (secondsUntil(weeklyShopResetTime) < 1) {
        // The weekly shop follows the season's end, so both turn over together.
        weeklyShopResetTime = seasonEndTime;
        for (auto& g : shopGoods)
            if (g->resetKind == ArenaShopGoods::kWeekly) g->bought = false;
        save();
    }
    shopBadge = items()->get(static_cast<ItemInfo::ETYPE>(kShopCurrency)) > kShopBadgeAbove;
}

// [SECTION] points and the battle

void ArenaManager::setBattlePoint() {
    const RXExcel& bands = GameManager::Instance()->getTable("arenarankpoint");
    winPoints = lossPoints = 0;
    if (bands.rowCount <= 0) return;
    if (myInfo && opponent) {
        // The ranks are unsigned, so they are cast before subtracting; otherwise 10 - 25 would
        // wrap to a huge number.
        const int diff = static_cast<int>(myInfo->rank) - static_cast<int>(opponent->rank);
        const int a = std::abs(diff);
        for (int r = 0; r < bands.rowCount; ++r) {
            if (bands.getInt(r, kBandLowerColumn) <= a && a <= bands.getInt(r, kBandUpperColumn)) {
                // A smaller rank is the better one. Own rank 10 against 25 gives diff -15: the
                // band for 15 is used with the columns for a player who stands above the opponent.
                const bool above = diff < 0;
                winPoints = bands.getInt(r, above ? kWinAboveColumn : kWinColumn);
                // Stored negative so that closeFight can add it: a table value of 8 becomes -8.
                lossPoints = -bands.getInt(r, above ? kLossAboveColumn : kLossColumn);
                return;
            }
        }
    }
    const int last = bands.rowCount - 1;
    winPoints = bands.getInt(last, kWinColumn);
    lossPoints = -bands.getInt(last, kLossColumn);
}

// Starts the battle against the current opponent. The points are fixed before it begins, from the
// ranks of that moment.
void ArenaManager::setBattle() {
    battleTimeLeft = static_cast<float>(battleTimeLimit);
    setBattlePoint();
    GameManager* battle = GameManager::Instance();
    battle->stageInfo.battleMode = kArenaBattleMode;
    battle->stageInfo.stageKind = 0;
    battle->stageInfo.mapTheme = kArenaMapTheme;
    GameManager::startBattle(true);

    // The battle counts when it starts, whatever its outcome; a resumed one started before.
    if (resumesFight()) return;
    // Saved at once, so a battle cut short by the app closing is still known as open at the next
    // start. Without an opponent the id is 0, which the document leaves out.
    startedFight = opponent ? opponent->accountId : 0;
    save();
    UserDataManager* state = UserDataManager::Instance();
    state->getProgressHooks().report(ProgressAction::ArenaBattleStarted, 1);
    state->getProgressHooks().repeatQuest(8, 1);
    // The daily quests' arena kind (7), which the daily popup leads to the arena, counts here too.
    state->getProgressHooks().dailyQuest(kDailyQuestArenaBattles, 1);
    if (GuildInfo* guild = state->getGuildInfo()) guild->guildMissionValueIncrease(12, 1);
}

// Copies the opponent's fields into a new row at the end of the log, so later changes to the
// player do not alter it. It does not save; the row is kept with the next save.
void ArenaManager::addBattleLog(std::shared_ptr<ArenaPlayerInfo> player, unsigned char won) {
    if (!player) return;
    auto row = std::make_unique<ArenaBattleLog>();
    row->accountId = player->accountId;
    row->level = player->level;
    row->job = player->job;
    row->nickname = player->nickname;
    row->power = player->power;
    row->rank = static_cast<int>(player->rank);
    row->won = won != 0;
    battleLogs.push_back(std::move(row));
}

// [SECTION] leagues

void ArenaManager::setDailyRankRangeValue(DailyRankReward* reward, int column) {
    static constexpr int kRanges[8][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {6, 10}, {11, 25}, {26, 50}, {51, 9999}};
    // The column check guards the index below: column 5 gives ranks 1 to 1, column 8 gives ranks 4
    // to 5. Any other column leaves the reward unchanged.
    if (!reward || column < kFirstDailyColumn || column > kLastDailyColumn) return;
    reward->firstRank = kRanges[column - kFirstDailyColumn][0];
    reward->lastRank = kRanges[column - kFirstDailyColumn][1];
}

void ArenaManager::setDailyRankRewardValue(DailyRankReward* reward, int group) {
    if (reward) readRewards(group, reward->rewards, reward->rewardCount);
}

// Makes a league number the current league: finds its row, notes a rise or fall, and builds its
// names and rewards. A repeated call for the same row does no work, so it can follow every server
// read.
void ArenaManager::initLeagueInfo(int next) {
    league = next;
    const RXExcel& table = m_leagueTable;
    const int row = table.findRow(kLeagueNumberColumn, next);
    // A league this client's table lacks builds nothing: the current league stays.
    if (row < 0 || row == currentLeagueRow) return;
    currentLeagueRow = row;
    // The first league after init is taken as the starting point, with no change to announce.
    if (acknowledgedLeagueRow == -1) {
        leagueChangeKind = 0;
        acknowledgedLeagueRow = row;
    } else if (row != acknowledgedLeagueRow) {
        // Kind 1 is a move to a later table row, kind 2 to an earlier one: from row 2 to row 3
        // gives 1.
        leagueChangeKind = row > acknowledgedLeagueRow ? 1 : 2;
        leagueChangePending = true;
        acknowledgedLeagueRow = row;
    }
    const RXExcel& names = m_leagueNames;
    auto info = std::make_unique<LeagueInfo>();
    info->row = row;
    info->name = names.getString(table.getInt(row, kLeagueNumberColumn));
    info->icon = table.getInt(row, kLeagueIconColumn);
    info->displayNumber = table.getInt(row, kLeagueFromColumn) - table.getInt(row, kLeagueToColumn);
    readRewards(table.getInt(row, kSeasonRewardColumn), info->seasonRewards, info->seasonRewardCount);
    for (int c = kFirstDailyColumn; c <= kLastDailyColumn; ++c) {
        const int group = table.getInt(row, c);
        if (group == 0) continue;
        auto reward = std::make_unique<DailyRankReward>();
        setDailyRankRangeValue(reward.get(), c);
        setDailyRankRewardValue(reward.get(), group);
        info->dailyRankRewards.push_back(std::move(reward));
    }
    // Replaced only when fully built; the previous league's record is released here.
    currentLeague = std::move(info);
}

// Fills each league's top players from the server's groups. Extra groups or extra leagues are
// ignored, and a league without a group keeps its old list.
void ArenaManager::setTopRankersPerLeague(const Json::Value& groups) {
    if (!groups.isArray()) return;
    const RXInteger& limit = UserDataManager::Instance()->rankPowerLimit;
    const int count = static_cast<int>(leagues.size());
    for (int i = 0; i < count && i < static_cast<int>(groups.size()); ++i) {
        // Group i is table row i: counted from the end of the list.
        LeagueInfo* league = leagues[static_cast<std::size_t>(count - 1 - i)].get();
        // Cleared before the group is checked, so a group that is not an array leaves the league
        // empty.
        league->topRankers.clear();
        const Json::Value& rows = groups[i];
        if (!rows.isArray()) continue;
        for (const Json::Value& row : rows) {
            auto player = std::make_shared<ArenaPlayerInfo>();
            const Json::Value& score = jsonread::member(row, "score");
            // The score may come as text or as a number; text keeps values beyond 64 bits whole.
            player->score.set(score.isString() ? score.asString() : std::to_string(jsonread::toUInt64(score, 0)));
            // The server counts ranks from 0 and the game from 1, so a missing rank becomes 1.
            player->rank = static_cast<std::uint32_t>(jsonread::toInt(jsonread::member(row, "rank"), 0) + 1);
            player->nickname =
                HttpRequestInfo::getStringMaxSizeCut(jsonread::toText(jsonread::member(row, "nickname"), ""));
            player->accountId = jsonread::toUInt64(jsonread::member(row, "account_id"), 0);
            player->setPlayerSimpleInfoJsonData(
                jsonread::toText(jsonread::element(jsonread::member(row, "herowar_deck"), 0), ""));
            // Capped at the account-wide limit; the text form is made anew because the value was
            // replaced.
            if (player->power > limit) {
                player->power = limit;
                player->power.setString();
            }
            league->topRankers.push_back(std::move(player));
        }
    }
}
