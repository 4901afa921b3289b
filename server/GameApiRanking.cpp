// GameApi: the ranking boards, opponents and the world boss.
#include <algorithm>
#include <limits>

#include "GameApi.h"

namespace gameserver {

namespace {

constexpr std::size_t kTopRankers = 50;
constexpr std::size_t kEnemies = 5;
constexpr std::size_t kMaxFightIdBytes = 64;

struct Row {
    std::uint64_t account;
    std::uint64_t score;
};

// A board, highest score first; equal scores keep the older account first.
std::vector<Row> sortedBoard(const std::map<std::uint64_t, std::uint64_t>& scores) {
    std::vector<Row> rows;
    for (const auto& [account, score] : scores) rows.push_back({account, score});
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    return rows;
}

// The board's first rankers as reply entries ("score", "rank", "nickname", "account_id" and,
// with a deck key, the saved deck under it or null), and the caller's place and score (-1 and
// 0 when off the board).
Json::Value rankersOf(State& state, const std::map<std::uint64_t, std::uint64_t>& board, std::uint64_t caller,
                      const std::string& deckKey, int* mine, std::uint64_t* myScore,
                      std::size_t limit = kTopRankers) {
    Json::Value list(Json::arrayValue);
    *mine = -1;
    *myScore = 0;
    std::vector<Row> rows = sortedBoard(board);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].account == caller) {
            *mine = static_cast<int>(i);
            *myScore = rows[i].score;
        }
        if (i >= limit) continue;
        const Account* a = state.findAccount(rows[i].account);
        if (!a) continue;
        Json::Value e;
        e["score"] = Json::UInt64(rows[i].score);
        e["rank"] = static_cast<int>(i);
        e["nickname"] = a->nickname;
        e["account_id"] = Json::UInt64(a->id);
        if (!deckKey.empty()) {
            auto deck = a->decks.find(deckKey);
            if (deck == a->decks.end()) {
                e[deckKey] = Json::Value();
            } else {
                e[deckKey].append(deck->second);
            }
        }
        list.append(e);
    }
    return list;
}

// What a request answers when the board it asks for cannot be read from the store.
constexpr int kBoardUnread = -9999;

// The currency-spending events' boards: score = the event's spend total.
bool isSpendingBoard(const std::string& board) { return board == "consume" || board == "consume2"; }

}  // namespace

std::string GameApi::deckKey(const std::string& board) const {
    // The spending events' two boards share one face document.
    if (isSpendingBoard(board)) return "consume_deck";
    if (board == "herowar" || board == "battlepower" || board == "worldboss" || board == "stage" ||
        board == "infinity_tower") {
        return board + "_deck";
    }
    return "battlepower_deck";
}

int GameApi::rankOf(const std::string& name, std::uint64_t account) {
    const auto* scores = board(name);
    if (!scores) return -1;
    std::vector<Row> rows = sortedBoard(*scores);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].account == account) return static_cast<int>(i);
    }
    return -1;
}

int GameApi::rankingUpdate(Call& call) {
    std::string type = call.body.text("type");
    std::uint64_t score = call.body.uint64("score");
    if (call.body.bad() || type.empty()) return result::kBadRequest;
    if (type == "herowar") seedArena();
    auto* scores = board(type);
    if (!scores) return kBoardUnread;
    (*scores)[call.account->id] = score;
    m_state.touchedScores.emplace(type, call.account->id);
    call.changed = true;
    call.data["my_rank"] = rankOf(type, call.account->id);
    if (type == "herowar") call.data["my_league"] = arenaLeague(score);
    return result::kOk;
}

int GameApi::topRankers(Call& call) {
    std::string type = call.body.text("type");
    if (call.body.bad() || type.empty()) return result::kBadRequest;
    Json::Value list(Json::arrayValue);

    if (type == "guild_exp") {
        std::vector<GuildListing> guilds;
        if (!listEveryGuild(false, &guilds)) return kBoardUnread;
        std::stable_sort(guilds.begin(), guilds.end(),
                         [](const GuildListing& a, const GuildListing& b) { return a.exp > b.exp; });
        int mine = -1;
        for (std::size_t i = 0; i < guilds.size(); ++i) {
            if (guilds[i].id == call.account->guildId) mine = static_cast<int>(i);
            if (i >= kTopRankers) continue;
            Json::Value e;
            e["exp"] = Json::Int64(guilds[i].exp);
            e["name"] = guilds[i].name;
            e["id"] = guilds[i].id;
            e["flag"] = guilds[i].flag;
            e["emblem"] = guilds[i].emblem;
            e["member_count"] = static_cast<int>(guilds[i].members);
            list.append(e);
        }
        const Guild* own = m_state.findGuild(call.account->guildId);
        call.data["my_rank"] = mine;
        call.data["my_score"] = Json::Int64(own ? own->exp : 0);
        call.data["top_rankers"] = list;
        return result::kOk;
    }

    int mine = -1;
    std::uint64_t myScore = 0;
    if (type == "herowar") seedArena();
    const auto* scores = board(type);
    if (!scores) return kBoardUnread;
    // The spending events' boards list every entry (their rank bands reach past the top).
    if (isSpendingBoard(type)) {
        list = rankersOf(m_state, *scores, call.account->id, deckKey(type), &mine, &myScore,
                         std::numeric_limits<std::size_t>::max());
    } else {
        list = rankersOf(m_state, *scores, call.account->id, type + "_deck", &mine, &myScore);
    }
    // An arena player with no score yet stands after every ranked one, not above them: the
    // points of its first fight follow the rank gap to its rival from there.
    if (type == "herowar" && mine < 0) mine = static_cast<int>(scores->size());
    call.data["my_rank"] = mine;
    call.data["my_score"] = Json::UInt64(myScore);
    if (type == "herowar") {
        call.data["my_league"] = arenaLeague(myScore);
        call.data["top_rankers_per_league"] = topRankersPerLeague();
    }
    call.data["top_rankers"] = list;
    return result::kOk;
}

int GameApi::countryTopRankers(Call& call) {
    std::string type = call.body.text("type");
    int country = call.body.int32("country");
    if (call.body.bad() || type.empty()) return result::kBadRequest;
    // Accounts carry no country here: every ranker is shown under the asked one.
    int mine = -1;
    std::uint64_t myScore = 0;
    const auto* scores = board(type);
    if (!scores) return kBoardUnread;
    Json::Value list = rankersOf(m_state, *scores, call.account->id, "", &mine, &myScore);
    for (Json::Value& e : list) e["country"] = country;
    call.data["myrank"] = mine;
    call.data["myscore"] = Json::UInt64(myScore);
    call.data["top_rankers"] = list;
    return result::kOk;
}

int GameApi::enemies(Call& call) {
    std::string type = call.body.text("type");
    if (call.body.bad() || type.empty()) return result::kBadRequest;
    std::string key = deckKey(type);
    if (type == "herowar") seedArena();
    auto* scores = board(type);
    if (!scores) return kBoardUnread;
    auto scoreOf = [&](std::uint64_t id) {
        auto it = scores->find(id);
        return it == scores->end() ? std::uint64_t{0} : it->second;
    };
    const std::uint64_t myScore = scoreOf(call.account->id);

    // Other players with a profile for this board, nearest in score first: those the store
    // names, and those held here, judged by the decks they hold now (maybe not yet committed).
    std::set<std::uint64_t> ids;
    if (m_store) {
        std::vector<std::uint64_t> stored;
        std::string why;
        if (!m_store->accountsWithDeck(key, &stored, &why)) {
            log("store: decks not read: " + why);
            return kBoardUnread;
        }
        ids.insert(stored.begin(), stored.end());
    }
    for (const auto& [id, a] : m_state.accounts)
        if (a.decks.count(key)) ids.insert(id);
    struct Candidate {
        std::uint64_t id;
        std::uint64_t score;
        std::uint64_t distance;
    };
    std::vector<Candidate> found;
    for (const std::uint64_t id : ids) {
        if (id == call.account->id) continue;
        const std::uint64_t score = scoreOf(id);
        found.push_back({id, score, score > myScore ? score - myScore : myScore - score});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    Json::Value list(Json::arrayValue);
    for (const Candidate& c : found) {
        if (list.size() >= kEnemies) break;
        // Read only now, and only the few shown (an erased one, or one whose deck went, is passed).
        const Account* a = m_state.findAccount(c.id);
        auto deck = a ? a->decks.find(key) : decltype(a->decks.end()){};
        if (!a || deck == a->decks.end()) continue;
        Json::Value e;
        e["score"] = Json::UInt64(c.score);
        e["rank"] = rankOf(type, c.id);
        e["nickname"] = a->nickname;
        e["account_id"] = Json::UInt64(c.id);
        e[key].append(deck->second);
        list.append(e);
    }
    call.data["enemies"] = list;
    return result::kOk;
}

int GameApi::worldBossEnter(Call& call) {
    int mine = -1;
    std::uint64_t myScore = 0;
    const auto* scores = board("worldboss");
    if (!scores) return kBoardUnread;
    Json::Value list = rankersOf(m_state, *scores, call.account->id, "worldboss_deck", &mine, &myScore);
    call.data["worldboss_id"] = m_state.worldBossId;
    call.data["worldboss_damage"] = m_state.worldBossDamage;
    call.data["my_rank"] = mine;
    call.data["my_score"] = Json::UInt64(myScore);
    call.data["rankers"] = list;
    return result::kOk;
}

int GameApi::worldBossDamage(Call& call) {
    call.body.int32("worldboss_id");
    if (call.body.bad()) return result::kBadRequest;
    call.data["worldboss_id"] = m_state.worldBossId;
    call.data["worldboss_damage"] = m_state.worldBossDamage;
    return result::kOk;
}

int GameApi::worldBossUpdateDamage(Call& call) {
    int boss = call.body.int32("worldboss_id");
    std::string damage = call.body.decimal("damage");
    // Optional: a peer that names no fight has every report counted.
    const std::string fight = call.body.text("fight_id");
    if (call.body.bad() || fight.size() > kMaxFightIdBytes) return result::kBadRequest;
    if (boss != m_state.worldBossId) return result::kRefused;
    // The board first: its rows keep the fights counted.
    auto* scores = board("worldboss");
    if (!scores) return kBoardUnread;
    if (!fight.empty()) {
        std::string& last = m_state.worldBossFights[call.account->id];
        if (last == fight) {
            // A retry of a report already counted: answered as it was.
            call.data["my_rank"] = rankOf("worldboss", call.account->id);
            return result::kOk;
        }
        last = fight;
    }
    m_state.worldBossDamage = addDecimal(m_state.worldBossDamage, damage);
    // The board keeps 64-bit scores; a damage beyond that counts as the largest one.
    std::uint64_t& score = (*scores)[call.account->id];
    m_state.touchedScores.emplace("worldboss", call.account->id);
    std::uint64_t add = compareDecimal(damage, std::to_string(std::numeric_limits<std::uint64_t>::max())) > 0
                            ? std::numeric_limits<std::uint64_t>::max()
                            : std::stoull(damage);
    score = score > std::numeric_limits<std::uint64_t>::max() - add ? std::numeric_limits<std::uint64_t>::max()
                                                                    : score + add;
    call.changed = true;
    call.data["my_rank"] = rankOf("worldboss", call.account->id);
    return result::kOk;
}

}  // namespace gameserver
