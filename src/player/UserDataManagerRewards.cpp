// UserDataManagerBase: currency checks, ranking order, the season pass, the country index and
// the access token.
#include <sys/time.h>
#include <algorithm>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXJavaBridge.h"
#include "engine/RXTime.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManagerBase.h"

namespace {
// Divisor for the season id: a month number of 7 gives 7 % 4 = 3, so ids stay within 0 to 3.
constexpr int kSeasons = 4;
// Nine hours, 32400 seconds, added to a Unix time before it is converted, so the token times sit
// in a frame nine hours ahead of UTC.
constexpr long long kGameFrameSeconds = 9 * 3600;
constexpr int kRefreshMinutesEarly = 10;
// One past the last index of the 32 codes in countryIndexOf, so it can't collide with a listed
// country.
constexpr int kOtherCountry = 32;

constexpr int kSupplyRewards = 3;
constexpr int kRewardPairs = 6;
constexpr int kLinkingRewardGroup = 240002;

// The pairs of a "rewardtable" group whose id and amount are both above 0.
std::vector<std::shared_ptr<REWARD_INFO>> groupRewards(int group) {
    std::vector<std::shared_ptr<REWARD_INFO>> out;
    const RXExcel& table = GameManager::Instance()->getTable("rewardtable");
    const int row = table.findRow(0, group);
    if (row < 0) return out;
    // Pair k sits in columns 2k+1 and 2k+2: the first in 1 and 2, the sixth in 11 and 12. An empty
    // pair is skipped and does not end the scan, so a gap in the row loses nothing after it.
    for (int k = 0; k < kRewardPairs; ++k) {
        const int id = table.getInt(row, 2 * k + 1);
        const int amount = table.getInt(row, 2 * k + 2);
        if (id <= 0 || amount <= 0) continue;
        auto r = std::make_shared<REWARD_INFO>();
        r->itemId = id;
        r->amount = amount;
        out.push_back(r);
    }
    return out;
}

// Highest score first. The comparison must stay strict, as std::sort requires, and rows with equal
// scores may land in any order. No pointer may be null.
void sortByScore(std::vector<BattleRankingInfo*>& rows) {
    std::sort(rows.begin(), rows.end(),
              [](const BattleRankingInfo* a, const BattleRankingInfo* b) { return a->score > b->score; });
}
}  // namespace

// NONE costs nothing and passes. Both PEMBERLO types are compared with the one getPemberlo()
// total, and the remaining types with their own balance.
bool UserDataManagerBase::checkAvailabilityGoods(ItemInfo::ETYPE type, const RXInteger& amount, bool pay) {
    if (type == ItemInfo::NONE) return true;
    if (type == ItemInfo::PEMBERLO || type == ItemInfo::PEMBERLO_FREE) {
        // Never paid here, whatever pay says: callers rely on the check alone.
        return getPemberlo() >= amount;
    }
    if (m_itemInfo->get(type) < amount) return false;
    // Reached only once the balance covers the amount, so holding 50 and paying 30 adds -30 and
    // leaves 20.
    if (pay) m_itemInfo->add(type, RXInteger(0) - amount);
    return true;
}

// Reorders the caller's list and numbers it from 1: scores 50, 90, 70 become 90, 70, 50 with ranks
// 1, 2, 3. Returns this account's rank, or -1 when it has no row. Equal scores still get different
// ranks.
int UserDataManagerBase::sortRank(std::vector<BattleRankingInfo*>& rows) {
    sortByScore(rows);
    int mine = -1;
    for (std::size_t p = 0; p < rows.size(); ++p) {
        rows[p]->rank = static_cast<int>(p) + 1;
        if (rows[p]->accountId == accountId) mine = rows[p]->rank;
    }
    return mine;
}

// Same order as sortRank, but numbered from first: three rows with first 11 get 11, 12 and 13.
void UserDataManagerBase::assignRanks(std::vector<BattleRankingInfo*>& rows, int first) {
    sortByScore(rows);
    for (std::size_t p = 0; p < rows.size(); ++p) rows[p]->rank = first + static_cast<int>(p);
}

void UserDataManagerBase::setSeasonPassInfo() {
    seasonPassId = app::FTDateTimeToMonthInt(app::FTGetNow()) % kSeasons;
    const RXExcel& table = GameManager::Instance()->getTable("season_pass");
    const int firstRow = table.findRow(0, seasonPassId);
    // Row 0 stands in when the season has no row; the reward list, which is empty then, tells the
    // two cases apart.
    seasonPassFirstRow = firstRow < 0 ? 0 : firstRow;
    seasonPassRewards.clear();
    // The whole table is scanned, so a season's rows need not be adjacent; rewards keep the table
    // order.
    for (int row = 0; row < table.rowCount; ++row) {
        if (table.getInt(row, 0) != seasonPassId) continue;
        SeasonPassReward r;
        r.value5 = table.getInt(row, 5);
        r.value4 = table.getInt(row, 4);
        r.first.itemId = table.getInt(row, 6);
        r.first.amount = table.getInt(row, 7);
        r.second.itemId = table.getInt(row, 8);
        r.second.amount = table.getInt(row, 9);
        seasonPassRewards.push_back(r);
    }
}

int UserDataManagerBase::countryIndexOf(const std::string& code) {
    // The position in this array is the returned index, so reordering or inserting codes changes
    // the number of the countries behind them.
    static const char* const kCodes[] = {"KR", "CN", "JP", "US", "AU", "DE", "RU", "VN", "GB", "FR", "CA",
                                         "PH", "TH", "ID", "MY", "SG", "ES", "BR", "PT", "MN", "NP", "NZ",
                                         "IN", "SA", "AE", "UZ", "ZA", "AR", "IT", "SE", "NO", "FI"};
    constexpr int kTaiwan = 33;
    // Matching is exact and case-sensitive: "JP" gives 2, while "jp" or an empty code gives 32.
    if (code.size() != 2) return kOtherCountry;
    if (code == "TW") return kTaiwan;
    for (int i = 0; i < static_cast<int>(std::size(kCodes)); ++i) {
        if (code == kCodes[i]) return i;
    }
    return kOtherCountry;
}

int UserDataManagerBase::getLocalCodeToIndex() {
    countryIndex = countryIndexOf(RX::getLocalCode());
    return countryIndex;
}

void UserDataManagerBase::updateUserToket(const Json::Value& token) {
    // Anything but an object leaves the current token and its times untouched, whereas an object
    // without a text token clears the token.
    if (!token.isObject()) return;
    // get returns a value; binding it to a const reference keeps that temporary alive to the end
    // of the function.
    const Json::Value& text = token.get("accessToken", Json::Value());
    const Json::Value& expires = token.get("accessTokenExpiredAt", Json::Value());
    accessToken = text.isString() ? text.asString() : std::string();
    // asUInt64 throws on a type it can't convert, such as a string, so the type is tested first
    // and 0 is used instead. The isUInt64 test admits numbers above the 32-bit range.
    const std::uint64_t seconds =
        expires.isConvertibleTo(Json::uintValue) || expires.isUInt64() ? expires.asUInt64() : 0;
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(seconds + kGameFrameSeconds);
    app::TimeValToFileTime(tokenExpiryTime, tv);
    // Derived from the shifted expiry, so both times are in the same frame.
    tokenRefreshTime = app::FTAdd(tokenExpiryTime, 0, 0, -kRefreshMinutesEarly, 0);
}

std::vector<std::shared_ptr<REWARD_INFO>> UserDataManagerBase::getGroupRewards(int group) {
    return groupRewards(group);
}

void UserDataManagerBase::loadLimitSupplyRewards() {
    RXExcel push;
    push.load("pushtable", 0);
    limitSupplyRewards.clear();
    // The list is already cleared here, so an empty table leaves no supplies, but the claimed
    // flags stay as they were.
    if (push.rowCount == 0) return;
    // Only row 0 is read, as three blocks of three columns: supply 1 takes its hour from column 1,
    // its reward group from 4 and its value from 7.
    for (int i = 0; i < kSupplyRewards; ++i) {
        auto entry = std::make_shared<LIMIT_SUPPLY_REWARD>();
        entry->hour = push.getInt(0, i);
        entry->value = push.getInt(0, i + 6);
        entry->rewards = groupRewards(push.getInt(0, i + 3));
        limitSupplyRewards.push_back(entry);
    }
    // One claimed flag a supply, saved in "player_battle"; flags already read are kept.
    limitSupplyTaken.resize(limitSupplyRewards.size(), 0);
}

// Providers and states are parallel lists, so they must be replaced together and keep the same
// length.
void UserDataManagerBase::linkAccountInit() {
    linkState0 = linkState1 = 0;
    linkingProviders = {"GOOGLE"};
    // One state per provider: appending at every login would grow the saved list.
    linkingProviderStates = {1};
}

void UserDataManagerBase::loadLinkingReward() {
    linkAccountInit();
    linkingRewards = groupRewards(kLinkingRewardGroup);
}

PlayerInfo* UserDataManagerBase::getPlayerInList(int i) {
    constexpr int kHeroEntries = 1000;
    if (i < 0 || i >= static_cast<int>(displayList.size())) return nullptr;
    // An entry encodes both list and position: 7 is unit 7, and 1003 is index 3 of the hero list.
    const int e = displayList[i];
    auto& list = e < kHeroEntries ? m_playerBattleInfo->getUnitList() : m_playerBattleInfo->getHeroList();
    const int index = e < kHeroEntries ? e : e - kHeroEntries;
    // Entries can outlive a change in the lists, so the index is checked against the current size.
    // The returned pointer stays owned by the list.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index].get();
}
