// GameApi: the arena boards: the seeded population of other players, the league bands of the
// "herowar" scores and each league's best players.
#include <algorithm>

#include "GameApi.h"

namespace gameserver {

namespace {

// The board name is shared by the seeding, which writes scores under it, and the league listing,
// which reads them back.
constexpr const char* kBoard = "herowar";
constexpr const char* kDeckKey = "herowar_deck";
// Starts the player id of each seeded account, and is also what seedArena looks for to tell that
// the population already exists.
constexpr const char* kSeedPrefix = "arena:";
constexpr std::size_t kPerLeague = 3;
constexpr int kLeaguesWithoutBands = 10;

}  // namespace

// Stops at the first fault and describes it in error, which may be null. Absent league_bands or
// players are accepted, since both are read as null.
bool GameApi::validArenaPopulation(const Json::Value& population, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "arena population: " + why;
        return false;
    };
    if (!population.isObject()) return fail("not an object");
    const Json::Value& bands = population["league_bands"];
    if (!bands.isNull() && !bands.isArray()) return fail("league_bands is not an array");
    for (Json::ArrayIndex i = 0; bands.isArray() && i < bands.size(); ++i) {
        if (!bands[i].isUInt64()) return fail("league_bands[" + std::to_string(i) + "] is not a score");
        // Equal neighbours pass. With bands 0, 1000, 1000 a score of 1000 lands in league 2, so
        // league 1 stays empty.
        if (i > 0 && bands[i].asUInt64() < bands[i - 1].asUInt64())
            return fail("league_bands[" + std::to_string(i) + "] is below the band before it");
    }
    const Json::Value& players = population["players"];
    if (!players.isNull() && !players.isArray()) return fail("players is not an array");
    for (Json::ArrayIndex i = 0; players.isArray() && i < players.size(); ++i) {
        const Json::Value& p = players[i];
        const std::string at = "players[" + std::to_string(i) + "]";
        if (!p.isObject()) return fail(at + " is not an object");
        if (!p["nickname"].isString() || p["nickname"].asString().empty()) return fail(at + ".nickname");
        if (!p["score"].isUInt64()) return fail(at + ".score");
        if (!p["deck"].isNull() && !p["deck"].isString()) return fail(at + ".deck");
        if (!p["player_data"].isNull() && !p["player_data"].isObject()) return fail(at + ".player_data");
    }
    return true;
}

void GameApi::seedArena() {
    const Json::Value& players = m_config.arenaPopulation["players"];
    if (!players.isArray() || players.empty()) return;
    // Seeded once per state: a saved state already holds its population.
    if (m_arenaSeeded) return;
    // The accounts in memory are searched first; finding one seeded id spares the store query.
    for (const auto& [id, a] : m_state.accounts) {
        if (a.playerId.rfind(kSeedPrefix, 0) == 0) {
            m_arenaSeeded = true;
            return;
        }
    }
    if (m_store) {
        bool any = false;
        std::string why;
        // On a failed query the flag stays unset and nothing is seeded, so a later call can try
        // again without risking a second population.
        if (!m_store->anyPlayerIdStartingWith(kSeedPrefix, &any, &why)) {
            log("store: the arena population not looked for: " + why);
            return;
        }
        // The assignment is intended: the store's answer is remembered and tested in one step.
        if ((m_arenaSeeded = any)) return;
    }
    m_arenaSeeded = true;
    for (const Json::Value& p : players) {
        if (!p.isObject() || !p["nickname"].isString() || !p["score"].isUInt64()) continue;
        Account& a = newAccount(kSeedPrefix + p["nickname"].asString(), 0, p["nickname"].asString());
        if (p["deck"].isString()) a.decks[kDeckKey] = p["deck"].asString();
        if (p["player_data"].isObject()) a.saves["player_data"] = p["player_data"];
        // Without a board the account is still made, only its score is left out.
        if (auto* scores = board(kBoard)) (*scores)[a.id] = p["score"].asUInt64();
    }
}

// Leagues count from 0. With bands 0, 1000, 5000 a score of 4999 gives league 1 and 5000 gives
// league 2; a score below the first band also gives 0.
int GameApi::arenaLeague(std::uint64_t score) const {
    const Json::Value& bands = m_config.arenaPopulation["league_bands"];
    if (!bands.isArray() || bands.empty()) {
        // Without bands each 1000 points is a league, capped at the last: 3500 gives 3, 25000
        // gives 9. The cap is applied in 64 bits, before the cast to int could cut a huge score.
        return static_cast<int>(std::min<std::uint64_t>(score / 1000, kLeaguesWithoutBands - 1));
    }
    int league = 0;
    for (Json::ArrayIndex i = 0; i < bands.size(); ++i) {
        // The last band reached wins, which relies on the bands ascending.
        if (bands[i].isUInt64() && score >= bands[i].asUInt64()) league = static_cast<int>(i);
    }
    return league;
}

Json::Value GameApi::topRankersPerLeague() {
    const Json::Value& bands = m_config.arenaPopulation["league_bands"];
    // Must agree with the league numbers arenaLeague returns, or some rows would match no group.
    const int leagues = bands.isArray() && !bands.empty() ? static_cast<int>(bands.size()) : kLeaguesWithoutBands;
    struct Entry {
        std::uint64_t account;
        std::uint64_t score;
    };
    std::vector<Entry> rows;
    if (const auto* scores = board(kBoard))
        for (const auto& [account, score] : *scores) rows.push_back({account, score});
    // Sorted once for all leagues, so each pass below meets its best players first; equal scores
    // keep the board's own order.
    std::stable_sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    Json::Value groups(Json::arrayValue);
    for (int l = 0; l < leagues; ++l) {
        Json::Value group(Json::arrayValue);
        int place = 0;
        for (const Entry& r : rows) {
            if (arenaLeague(r.score) != l) continue;
            const Account* a = m_state.findAccount(r.account);
            if (!a) continue;
            auto deck = a->decks.find(kDeckKey);
            // Without a face there is nothing to show for a league's place.
            if (deck == a->decks.end()) continue;
            Json::Value e;
            e["score"] = Json::UInt64(r.score);
            // Ranks start at 0 in each league and advance only for listed players, so skipped rows
            // leave no gaps.
            e["rank"] = place++;
            e["nickname"] = a->nickname;
            e["account_id"] = Json::UInt64(a->id);
            e[kDeckKey].append(deck->second);
            group.append(e);
            if (group.size() >= kPerLeague) break;
        }
        // Empty leagues are added too, keeping a group's index equal to its league number.
        groups.append(group);
    }
    return groups;
}

}  // namespace gameserver
