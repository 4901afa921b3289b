/*
 * Runs the guild war record: it tells whether a war window is open, picks the round's opponents,
 * sets a battle's points by power ratio and books the outcome. loadJson restores the picks as
 * account ids, and getRoundPlayerInfo turns them back into opponents once setMembersInfo has
 * filled the member list. selectOpponent then fixes winPoint and losePoint, which doBattleWon or
 * doBattleLost adds to the guild's and the player's totals. Picks and results sit in two arrays
 * sharing the slot index.
 */
#include "guild/GuildBattleEnemyGuildInfo.h"

#include <algorithm>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXExcel.h"
#include "guild/GuildInfo.h"
#include "guild/GuildRankReward.h"
#include "online/NetDataManager.h"
#include "player/JsonRead.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

constexpr long long kTicksPerSecond = 10000000LL;
constexpr int kRoundsPerBlock = 4;
constexpr int kWindowFirstMinute = 10;
constexpr int kWindowLastMinute = 50;
// Power ratios are whole numbers in ten-thousandths: 15000 means 1.5 times.
constexpr int kRatioScale = 10000;
// Slots 0 to 2 take the strongest opponents; the rest start at the first one weaker than the
// player, three back.
constexpr int kStrongSlots = 3;
constexpr int kWeakerStart = 4;

// The player state's day start; read directly, as the record is made inside the player state.
_FILETIME dayStart() { return app::FTDefaultDayTime(app::FTGetNow()); }

RXInteger clamp(const RXInteger& v, int low, int high) {
    if (v < RXInteger(low)) return RXInteger(low);
    if (v > RXInteger(high)) return RXInteger(high);
    return v;
}

}  // namespace

// The stamp starts a day back, so a record that is never loaded gets its refill at the first check
// inside a window.
GuildBattleEnemyGuildInfo::GuildBattleEnemyGuildInfo() : dayStamp(app::FTAdd(dayStart(), -1, 0, 0, 0)) {}

GuildBattleEnemyGuildInfo::~GuildBattleEnemyGuildInfo() { releaseRanking(); }

void GuildBattleEnemyGuildInfo::init() {
    RXExcel table("guildwar");
    tryMax = table.getInt(0, 0);
    const int group = table.getInt(0, 1);
    winPointBase = table.getInt(0, 2);
    losePointBase = table.getInt(0, 3);
    winRewards.clear();
    for (const REWARD_INFO& r : guildrewards::allGroupRewards(group))
        winRewards.push_back(std::make_unique<REWARD_INFO>(r));
}

// [SECTION] windows and the day

bool GuildBattleEnemyGuildInfo::isValidDay() {
    // Cleared first, so round stays 0 in an hour without a war. In a war hour it is set even
    // outside the minutes: 14:05 gives round 2 and false.
    round = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    app::FTSeperate(app::FTGetNow(), year, month, day, hour, minute, second);
    if (hour % kRoundsPerBlock == 0) return false;
    round = hour % kRoundsPerBlock;
    return minute >= kWindowFirstMinute && minute <= kWindowLastMinute;
}

void GuildBattleEnemyGuildInfo::checkUpgrade() {
    warNotice = 0;
    if (!isValidDay()) return;
    const _FILETIME today = dayStart();
    // A stamp at least one second before today's start means a new day. It moves along with the
    // refill, so later checks on the same day leave the spent tries alone. The old picks go too,
    // and getRoundPlayerInfo chooses new ones.
    if (app::LocalFileTimeSubtract(dayStamp, today) <= -kTicksPerSecond) {
        dayStamp = today;
        tryCount = tryMax;
        roundPlayers.clear();
        roundPlayerIds.fill(0);
        roundResults.fill(0);
        saveGuild();
    }
    warNotice = tryCount > 0 ? 1 : 0;
}

long long GuildBattleEnemyGuildInfo::getRemainTime() const {
    const int w = app::GetDayOfWeek();
    // Days from today's start to the next Monday, with 0 as Sunday: Wednesday (3) gives 5, Sunday
    // 1, and Monday itself a full 7.
    const int days = w == 1 ? 7 : (w == 0 ? 1 : 8 - w);
    return app::LocalFileTimeSubtract(app::FTAdd(dayStart(), days, 0, 0, 0), app::FTGetNow()) / kTicksPerSecond;
}

long long GuildBattleEnemyGuildInfo::getRemainRoundTime() const {
    return app::LocalFileTimeSubtract(app::FTAdd(dayStart(), 1, 0, 0, 0), app::FTGetNow()) / kTicksPerSecond;
}

// [SECTION] members and round opponents

void GuildBattleEnemyGuildInfo::releaseMemberList() {
    // roundPlayerIds stays, so the same opponents can be found again in a new member list.
    enemyMembers.clear();
    enemyPlayers.clear();
    roundPlayers.clear();
}

void GuildBattleEnemyGuildInfo::releaseRanking() {
    for (BattleRankingInfo* row : guildWarRanking) delete row;
    guildWarRanking.clear();
}

void GuildBattleEnemyGuildInfo::setMembersInfo(const Json::Value& list) {
    releaseMemberList();
    if (!list.isArray()) return;
    for (const Json::Value& e : list) {
        auto m = std::make_unique<GuildMemberInfo>();
        m->accountId = jsonread::toUInt64(jsonread::member(e, "account_id"), 0);
        m->nickname = jsonread::toText(jsonread::member(e, "nickname"), "");
        m->type = static_cast<std::uint8_t>(jsonread::toInt(jsonread::member(e, "type"), 0));
        m->point = jsonread::toInt(jsonread::member(e, "point"), 0);
        // The member and enemyPlayers share one battle record, so a change through either shows in
        // both. Its power is not set here, though getRoundPlayerInfo depends on it.
        m->deck = std::make_shared<ArenaPlayerInfo>();
        m->deck->accountId = m->accountId;
        m->deck->nickname = m->nickname;
        enemyPlayers.push_back(m->deck);
        enemyMembers.push_back(std::move(m));
    }
}

void GuildBattleEnemyGuildInfo::resetRoundPlayerInfo() {
    roundPlayerIds.fill(0);
    roundResults.fill(0);
    tryCount = tryMax;
}

void GuildBattleEnemyGuildInfo::getRoundPlayerInfo() {
    roundPlayers.clear();
    const RXInteger own = UserDataManager::Instance()->totalPower;
    const int n = static_cast<int>(enemyPlayers.size());
    int j = 0;
    for (int i = 0; i < n; ++i) {
        // With the strongest first, the first hit is the strongest opponent below the player. j
        // stays 0 both when that is the first entry and when nobody is weaker.
        if (enemyPlayers[static_cast<std::size_t>(i)]->power < own) {
            j = i;
            break;
        }
    }
    // Slot 3 lands on j, as 3 + (j - 3): for j = 10, slots 3 to 6 take indices 10 to 13. With j
    // below 4 they start at index 4, clear of the strong slots.
    const int k = j >= kWeakerStart ? j - 3 : 1;
    for (int i = 0; i < kRoundSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        bool found = false;
        // A saved pick is kept while its account is still in the enemy guild; otherwise the slot
        // goes on to a new pick.
        if (roundPlayerIds[slot] != 0) {
            for (const auto& p : enemyPlayers) {
                if (p->accountId != roundPlayerIds[slot]) continue;
                p->warResult = roundResults[slot];
                roundPlayers.push_back(p);
                found = true;
                break;
            }
        }
        if (!found) {
            int index = -1;
            if (i < kStrongSlots) {
                index = n > i ? i : -1;
            } else {
                // Past the end of the list the pick turns back toward stronger members: with n =
                // 20 and k = 15, slots 3 and 4 take 18 and 19, then slots 5 and 6 take 16 and 15.
                index = i + k < n ? i + k : n - i + 1;
            }
            // A guild of fewer than five leaves the fallback below the list: the slot stays empty.
            if (index >= 0 && index < n) {
                const auto& p = enemyPlayers[static_cast<std::size_t>(index)];
                roundPlayers.push_back(p);
                roundPlayerIds[slot] = p->accountId;
                roundResults[slot] = kNotFought;
            }
        }
        saveGuild();
    }
}

// [SECTION] points and outcomes

void GuildBattleEnemyGuildInfo::setBattlePoints(const RXInteger& ownPower, const RXInteger& enemyPower) {
    const RXInteger zero(0);
    // A power of 0 would divide by zero: its ratio runs to the far bound.
    if (ownPower <= zero) {
        winPoint = kMaxWinPoint;
        losePoint = -kMinLosePoint;
        return;
    }
    if (enemyPower <= zero) {
        winPoint = kMinWinPoint;
        losePoint = -kMaxLosePoint;
        return;
    }
    const RXInteger scale(kRatioScale);
    // Each product is formed before its division, so the fraction is not lost early. With powers
    // 1000 against 1500 and a win base of 20, the ratio is 15000 and the win 30; a loss base of 10
    // gives ratio 6666 and 6, stored as -6.
    RXInteger win = enemyPower * scale / ownPower;
    win = winPointBase.get() * win / scale;
    winPoint = clamp(win, kMinWinPoint, kMaxWinPoint);
    RXInteger lose = ownPower * scale / enemyPower;
    lose = losePointBase.get() * lose / scale;
    losePoint = zero - clamp(lose, kMinLosePoint, kMaxLosePoint);
}

void GuildBattleEnemyGuildInfo::selectOpponent(const std::shared_ptr<ArenaPlayerInfo>& opponent) {
    selectedOpponent = opponent;
    // A null opponent clears the choice but leaves the former one's points standing.
    if (opponent) setBattlePoints(UserDataManager::Instance()->getTotalPower(), opponent->power);
}

int GuildBattleEnemyGuildInfo::slotOf(unsigned long long accountId) const {
    for (int i = 0; i < kRoundSlots; ++i) {
        if (roundPlayerIds[static_cast<std::size_t>(i)] == accountId) return i;
    }
    return -1;
}

namespace {

// The player's own member record in the guild, or null.
GuildMemberInfo* ownMember() {
    UserDataManager* user = UserDataManager::Instance();
    return user->getGuildInfo()->findMember(user->accountId);
}

}  // namespace

std::vector<REWARD_INFO> GuildBattleEnemyGuildInfo::doBattleWon() {
    std::vector<REWARD_INFO> granted;
    for (const auto& r : winRewards) {
        if (!r) continue;
        RX::grantBattleReward(*r);
        granted.push_back(*r);
    }
    myGuildWarPoint += winPoint;
    if (GuildMemberInfo* me = ownMember()) {
        me->guildWarPoint = static_cast<unsigned int>(
            std::max(0LL, static_cast<long long>(me->guildWarPoint) + winPoint.get().getInt64()));
    }
    if (selectedOpponent) {
        selectedOpponent->warResult = kWon;
        // The mark above lives on the opponent's record in memory; the slot's result is what
        // saveJson stores and getRoundPlayerInfo puts back on a reloaded opponent.
        const int slot = slotOf(selectedOpponent->accountId);
        if (slot >= 0) roundResults[static_cast<std::size_t>(slot)] = kWon;
    }
    saveGuild();
    return granted;
}

void GuildBattleEnemyGuildInfo::doBattleLost() {
    myGuildWarPoint += losePoint;
    if (myGuildWarPoint < 0) myGuildWarPoint = 0;
    if (GuildMemberInfo* me = ownMember()) {
        // A member with 10 points who loses 30 ends at 0: the sum is signed 64-bit, as unsigned
        // arithmetic would wrap to a huge number.
        me->guildWarPoint = static_cast<unsigned int>(
            std::max(0LL, static_cast<long long>(me->guildWarPoint) + losePoint.get().getInt64()));
    }
    if (selectedOpponent) {
        selectedOpponent->warResult = kLost;
        const int slot = slotOf(selectedOpponent->accountId);
        if (slot >= 0) roundResults[static_cast<std::size_t>(slot)] = kLost;
    }
    saveGuild();
}

void GuildBattleEnemyGuildInfo::saveGuild() {
    UserDataManager::Instance()->getGuildInfo()->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

// [SECTION] the saved part

Json::Value GuildBattleEnemyGuildInfo::saveJson() const {
    Json::Value war(Json::objectValue);
    war["ID"] = warId;
    war["TIME"] = Json::UInt64(app::FT2ULL(dayStamp));
    // Floored at 0 first, because a negative count cast to unsigned would be stored as a huge
    // number of tries.
    war["COUNT"] = static_cast<unsigned int>(std::max(0, tryCount.getInt()));
    war["ENEMY_GUILD_ID"] = Json::Int64(enemyGuildId);
    Json::Value enemy(Json::arrayValue);
    for (int i = 0; i < kRoundSlots; ++i) {
        Json::Value pair(Json::arrayValue);
        pair.append(Json::UInt64(roundPlayerIds[static_cast<std::size_t>(i)]));
        pair.append(roundResults[static_cast<std::size_t>(i)]);
        enemy.append(pair);
    }
    war["ENEMY"] = enemy;
    return war;
}

void GuildBattleEnemyGuildInfo::loadJson(const Json::Value& war) {
    roundPlayerIds.fill(0);
    roundResults.fill(0);
    warId = jsonread::toUInt(jsonread::member(war, "ID"), 0);
    // A missing time reads as 0, a stamp far in the past, so such a record gets its full tries at
    // the next check inside a window.
    dayStamp = app::ULL2FT(jsonread::toUInt64(jsonread::member(war, "TIME"), 0));
    tryCount = jsonread::toInt(jsonread::member(war, "COUNT"), 0);
    const Json::Value& id = jsonread::member(war, "ENEMY_GUILD_ID");
    enemyGuildId = id.isInt64() ? id.asInt64() : -1;
    const Json::Value& enemy = jsonread::member(war, "ENEMY");
    for (int i = 0; i < kRoundSlots; ++i) {
        const Json::Value& pair = jsonread::element(enemy, i);
        roundPlayerIds[static_cast<std::size_t>(i)] = jsonread::toUInt64(jsonread::element(pair, 0), 0);
        roundResults[static_cast<std::size_t>(i)] = jsonread::toInt(jsonread::element(pair, 1), 0);
    }
}
