#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "engine/RXTime.h"
#include "modes/ArenaPlayerInfo.h"
#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The arena's record: what the ranking requests fill (the player's own entry, the top
// rankers with the time they were fetched, the per-league top rankers, the opponents and the
// league from "arenaleaguetable").
// Until its own rules are built it keeps "arena" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
class ArenaManager {
public:
    ArenaManager() : myInfo(std::make_shared<ArenaPlayerInfo>()) {}

    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    // The season of a login and the arena notices join with the arena screens.
    void init() {}
    void proc() {}
    void checkUpgrade() {}
    // Set by the content pass (content 38).
    unsigned char open = 0;

    // The league whose "arenaleaguetable" row has it in column 2; a league the table lacks
    // is kept as given, with no row. A new league raises leagueChanged.
    void initLeagueInfo(int league);
    // An array of arrays of rows {"score", "rank", "nickname", "account_id", "herowar_deck"},
    // one array per league; a power above the remote configuration's limit is lowered to it.
    // Anything that is not an array of arrays leaves the lists empty.
    void setTopRankersPerLeague(const Json::Value& leagues);

    std::shared_ptr<ArenaPlayerInfo> myInfo;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> topRankers;
    std::vector<std::vector<std::shared_ptr<ArenaPlayerInfo>>> leagueTopRankers;
    // Game-clock time of the last top-ranker fetch.
    _FILETIME topRankersTime{};
    std::vector<std::shared_ptr<ArenaPlayerInfo>> enemies;
    int league = 0;
    // The "arenaleaguetable" row of the league, -1 when the table has none.
    int leagueRow = -1;
    bool leagueChanged = false;

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_arena};
};
