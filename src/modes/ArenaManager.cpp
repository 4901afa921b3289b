#include "modes/ArenaManager.h"

#include "engine/RXExcel.h"
#include "online/HttpRequestInfo.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kLeagueColumn = 2;
}  // namespace

void ArenaManager::initLeagueInfo(int next) {
    if (next != league) leagueChanged = true;
    league = next;
    // Read when the league is set, which only the ranking replies do.
    RXExcel table;
    table.load("arenaleaguetable", 0);
    leagueRow = table.findRow(kLeagueColumn, next);
}

void ArenaManager::setTopRankersPerLeague(const Json::Value& leagues) {
    leagueTopRankers.clear();
    if (!leagues.isArray()) return;
    const RXInteger& limit = UserDataManager::Instance()->rankPowerLimit;
    for (const Json::Value& rows : leagues) {
        std::vector<std::shared_ptr<ArenaPlayerInfo>> list;
        for (const Json::Value& row : rows.isArray() ? rows : Json::Value(Json::arrayValue)) {
            auto player = std::make_shared<ArenaPlayerInfo>();
            player->score.set(
                RXInteger(static_cast<unsigned long long>(jsonread::toUInt64(jsonread::member(row, "score"), 0))));
            player->rank = static_cast<std::uint32_t>(jsonread::toInt(jsonread::member(row, "rank"), 0));
            player->nickname =
                HttpRequestInfo::getStringMaxSizeCut(jsonread::toText(jsonread::member(row, "nickname"), ""));
            player->accountId = jsonread::toUInt64(jsonread::member(row, "account_id"), 0);
            player->setPlayerSimpleInfoJsonData(
                jsonread::toText(jsonread::element(jsonread::member(row, "herowar_deck"), 0), ""));
            if (player->power > limit) {
                player->power = limit;
                player->power.setString();
            }
            list.push_back(std::move(player));
        }
        leagueTopRankers.push_back(std::move(list));
    }
}
