// GameApi: the infinity tower's and the world boss's sample rankers.
#include "GameApi.h"

namespace gameserver {

namespace {

constexpr Json::ArrayIndex kMaxSeedRankers = 50;

struct SeedRanker {
    std::string nickname;
    std::uint64_t score = 0;
    int level = 1;
    int job = 0;
    std::string power;
};

}  // namespace

bool GameApi::seedTowerRankers(const Json::Value& seed, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "ranker seed: " + what;
        return false;
    };
    if (!seed.isObject()) return fail("not an object");
    std::map<std::string, std::vector<SeedRanker>> boards;
    for (const char* board : {"infinity_tower", "worldboss"}) {
        if (!seed.isMember(board)) continue;
        const Json::Value& list = seed[board];
        if (!list.isArray() || list.size() > kMaxSeedRankers) return fail(std::string(board) + ": 0 to 50 rankers");
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            Fields f(list[i]);
            SeedRanker r;
            r.nickname = f.text("nickname");
            r.score = f.uint64("score");
            r.level = f.int32("level", 1);
            r.job = f.int32("job");
            r.power = f.decimal("power");
            if (!list[i].isObject() || f.bad() || r.nickname.empty())
                return fail(std::string(board) + "[" + std::to_string(i) + "]: needs a nickname and a score");
            boards[board].push_back(std::move(r));
        }
    }

    Turn turn(*this);
    std::unique_lock<WriterFirstMutex> lock(m_mutex);
    // Opened (and read) before the seed goes in, so that reading cannot replace it.
    openStoreOrLog();
    Fetching fetching(*this);
    for (const auto& [board, rankers] : boards) {
        for (const SeedRanker& r : rankers) {
            // One bot per board and name, so a state file keeps its rankers over restarts.
            const std::string playerId = "bot:" + board + ":" + r.nickname;
            bool unreadable = false;
            if (!accountsOfPlayer(playerId, &unreadable).empty() || unreadable) continue;
            Account& bot = m_state.accounts[m_state.nextAccountId];
            bot.id = m_state.nextAccountId++;
            bot.playerId = playerId;
            bot.nickname = r.nickname;
            bot.createdAt = bot.lastLogin = m_clock.now();
            // The face document the ranking reply carries, and the battle data the top-three view fetches.
            Json::Value simple(Json::arrayValue);
            simple.append(r.level);
            simple.append(r.job);
            simple.append(r.power);
            Json::Value face;
            face["SIMPLE"] = simple;
            bot.decks[board + "_deck"] = writeCompact(face);
            Json::Value base(Json::arrayValue);
            base.append(r.level);
            base.append(r.job);
            for (int k = 0; k < 3; ++k) base.append(0);
            base.append(r.power);
            Json::Value data = bot.saves["player_data"].tree();
            data["BASE"] = base;
            bot.saves["player_data"] = data;
            if (auto* scores = this->board(board)) (*scores)[bot.id] = r.score;
        }
    }
    // The seeded records in one commit of their own.
    std::string why;
    if (!commitNow(&why)) log("store: the seed was not committed: " + why);
    return true;
}

}  // namespace gameserver
