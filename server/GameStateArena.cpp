// Arena opponents seeded into the server's state for a test account.
#include <string>

#include "GameState.h"
#include "Json.h"

namespace gameserver {

// Each rival takes the next free id and goes straight into the state's maps, so a second call adds
// more rivals and replaces none.
std::vector<std::uint64_t> addArenaOpponents(State& state, int count, std::uint64_t firstScore) {
    std::vector<std::uint64_t> ids;
    for (int i = 0; i < count; ++i) {
        Account a;
        a.id = state.nextAccountId++;
        a.playerId = "arena-rival-" + std::to_string(a.id);
        a.nickname = "Rival " + std::to_string(i + 1);
        // The comparison comes before the subtraction because an unsigned difference would wrap:
        // from 250 the scores run 250, 150, 50, then 0.
        const std::uint64_t score = firstScore > 100u * static_cast<std::uint64_t>(i) ? firstScore - 100u * i : 0;
        const int level = 10 + i;
        // The deck profile: level, job and power.
        a.decks["herowar_deck"] =
            "{\"SIMPLE\":[" + std::to_string(level) + ",1," + std::to_string(1000 * (i + 1)) + "]}";
        Json::Value snapshot(Json::objectValue);
        Json::Value base(Json::arrayValue);
        base.append(level);
        base.append(1);
        snapshot["BASE"] = base;
        snapshot["STAT"] = Json::Value(Json::arrayValue);
        a.saves["player_data"] = snapshot;
        state.rankings["herowar"][a.id] = score;
        ids.push_back(a.id);
        // Moved in last, since the board row and the returned list still read a's id.
        state.accounts[a.id] = std::move(a);
    }
    return ids;
}

}  // namespace gameserver
