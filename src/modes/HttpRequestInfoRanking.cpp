// HttpRequestInfo: the ranking boards, opponents, profile uploads, other players' data and the
// world boss board.
//
// The replies are read whole on the worker into plain rows; the caller's lists, rows and
// records change only in the apply step, on the frame thread, so a failed request leaves
// them as they were and a screen never sees a board half refilled. A list of row pointers
// owns its rows: emptying it deletes them, and a row the power limit discards is deleted.
#include <exception>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXUtil.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "online/HttpReplyRead.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/Log.h"
#include "player/BattleRankingInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr const char* kHeroWar = "herowar";
constexpr const char* kGuildExp = "guild_exp";
constexpr const char* kWorldBossDeck = "worldboss_deck";
constexpr const char* kDefaultNickname = "MyPlayer";
constexpr int kWorldBossClosed = -8;
// The enter request reports this code in place of kWorldBossClosed, so the error text is looked up
// under it.
constexpr int kWorldBossClosedReported = -99999;

// These boards list rankers who have no profile; the other player boards read by the top-rankers
// request leave such rankers out.
bool isConsumeBoard(const std::string& type) { return type == "consume" || type == "consume2"; }

// One ranked player of a reply.
struct Ranker {
    // Scores stay decimal text from the reply to the row, so reading them does not squeeze them
    // into a fixed-width number.
    std::string score = "0";
    // Zero-based as received. Rows show rank + 1, so a received 0 becomes place 1.
    int rank = 0;
    std::string nickname;
    unsigned long long accountId = 0;
    bool hasProfile = false;
    std::string profile;
    int country = 0;
};

// The board's own fields of a reply.
struct OwnRank {
    // Zero-based like a ranker's rank; a received -1 becomes 0 once the 1 is added.
    int rank = 0;
    std::string score = "0";
    int league = 0;
};

// Element 0 of a deck-key value as text ("" when there is none).
std::string profileOf(const Json::Value& deck) {
    if (deck.isNull()) return "";
    // Throwing here ends the reading before an apply step is returned, so one malformed deck
    // rejects the whole reply instead of giving a partly read board.
    if (!deck.isArray()) Json::throwLogicError("a deck is not an array");
    return deck.empty() ? std::string() : deck[0].asString();
}

Ranker readRanker(const Json::Value& e, const std::string& deckKey) {
    if (!e.isObject()) Json::throwLogicError("a ranker is not an object");
    Ranker r;
    r.score = replyread::decimal(replyread::member(e, "score"));
    r.rank = replyread::member(e, "rank").asInt();
    r.nickname = replyread::member(e, "nickname").asString();
    // Account ids pass 2^32 on the server: all 64 bits are kept.
    r.accountId = replyread::member(e, "account_id").asUInt64();
    // An empty key means the board carries no decks: nothing is looked up and hasProfile stays
    // false.
    if (!deckKey.empty()) {
        const Json::Value& deck = replyread::member(e, deckKey.c_str());
        // This says only that the deck is not null. An empty array still counts as a profile, with
        // empty text.
        r.hasProfile = !deck.isNull();
        r.profile = profileOf(deck);
    }
    return r;
}

// The list owns its rows, so any pointer to a row kept elsewhere is dead after this call. Clearing
// the list as well keeps it from holding deleted pointers.
void emptyRows(std::vector<BattleRankingInfo*>* rows) {
    if (!rows) return;
    for (BattleRankingInfo* row : *rows) delete row;
    rows->clear();
}

// Strictly above: a player whose power equals the limit stays listed.
bool aboveLimit(const RXInteger& power) { return power > UserDataManager::Instance()->rankPowerLimit; }

int accountLevel(UserDataManager* state) {
    return static_cast<int>(state->getPlayerBattleInfo()->getAccountLevel().getInt64());
}
int accountJob(UserDataManager* state) {
    return static_cast<int>(state->getPlayerBattleInfo()->get(PlayerBattleInfo::JOB_ID).getInt64());
}

// The player's own row of a board of players.
void fillOwnRow(BattleRankingInfo* own, const OwnRank& mine) {
    if (!own) return;
    UserDataManager* state = UserDataManager::Instance();
    own->country = state->countryIndex;
    own->rank = mine.rank + 1;
    own->setScore(mine.score);
    own->nickname = HttpRequestInfo::getStringMaxSizeCut(state->nickname);
    own->accountId = state->accountId;
    own->level = accountLevel(state);
    own->power = state->totalPower;
    own->power.setString();
    own->job = accountJob(state);
}

// The profile is applied before the record is returned because callers compare its power with the
// limit straight away.
std::shared_ptr<ArenaPlayerInfo> playerOf(const Ranker& r) {
    auto p = std::make_shared<ArenaPlayerInfo>();
    p->score.set(RXInteger(r.score));
    p->rank = static_cast<std::uint32_t>(r.rank + 1);
    p->nickname = HttpRequestInfo::getStringMaxSizeCut(r.nickname);
    p->accountId = r.accountId;
    p->setPlayerSimpleInfoJsonData(r.profile);
    return p;
}

// A new row of a board of players; its profile fills level, job, power and the deck ids.
BattleRankingInfo* rowOf(const Ranker& r, bool withProfile) {
    // The caller owns the new row and must either put it into an owning list or delete it.
    auto* row = new BattleRankingInfo();
    row->setScore(r.score);
    row->rank = r.rank + 1;
    row->nickname = HttpRequestInfo::getStringMaxSizeCut(r.nickname);
    row->accountId = r.accountId;
    // The raw text is kept even when withProfile is false and the profile is not parsed.
    row->profileText = r.profile;
    if (withProfile) row->setDeckPlayerInfo(r.profile);
    return row;
}

}  // namespace

// [SECTION] deck keys

std::string HttpRequestInfo::deckKeyOf(const std::string& type) {
    // Boards with a deck of their own get their name plus the suffix, so "stage" gives
    // "stage_deck"; any other type, such as "consume", shares "battlepower_deck".
    if (type == "herowar" || type == "battlepower" || type == "worldboss" || type == "stage" ||
        type == "infinity_tower") {
        return type + "_deck";
    }
    return "battlepower_deck";
}

namespace {

// Opponents are read from fewer keys than profiles are uploaded under.
std::string enemyDeckKeyOf(const std::string& type) {
    // "stage" and "infinity_tower" are absent here, so opponents for them are read from
    // "battlepower_deck".
    if (type == "herowar" || type == "battlepower" || type == "worldboss") return type + "_deck";
    return "battlepower_deck";
}

Json::Value typeBody(const std::string& type) {
    Json::Value body(Json::objectValue);
    body["type"] = type;
    return body;
}

}  // namespace

// [SECTION] boards

bool HttpRequestInfo::httpRequestGetTopRankers(const std::string& type, std::vector<BattleRankingInfo*>* rows,
                                               BattleRankingInfo* own, ApplyStep* apply) {
    // Counted before the request is made, so the step moves on even when the request then fails.
    loadingStep += 1;
    // The reader picks one of three reply shapes by type. The step it returns holds rows and own
    // as plain pointers, so whoever passes them must keep them alive until the step has run.
    return request(
        "v1/ranking/get/toprankers", makeBody(typeBody(type)),
        [type, rows, own](const Json::Value& data) -> ApplyStep {
            OwnRank mine;
            mine.rank = replyread::member(data, "my_rank").asInt();
            mine.score = replyread::decimal(replyread::member(data, "my_score"));

            // This board fills the arena manager's own records; rows and own are not used for it.
            if (type == kHeroWar) {
                mine.league = replyread::member(data, "my_league").asInt();
                auto rankers = std::make_shared<std::vector<Ranker>>();
                for (const Json::Value& e : replyread::arrayMember(data, "top_rankers")) {
                    Ranker r = readRanker(e, "herowar_deck");
                    if (r.hasProfile) rankers->push_back(std::move(r));
                }
                const Json::Value& perLeague = replyread::member(data, "top_rankers_per_league");
                // perLeague refers into the reply, while the step runs later, so the step needs a
                // copy of its own.
                Json::Value leagues = perLeague;
                return [mine, rankers, leagues] {
                    UserDataManager* state = UserDataManager::Instance();
                    ArenaManager* arena = state->getArenaManager();
                    ArenaPlayerInfo* me = arena->myInfo.get();
                    // Taken before the own score is overwritten below; comparing with it at the
                    // end saves the arena only when the board's score really changed.
                    const unsigned long long held = arena->boardScore();
                    // The target is unsigned, so a negative rank is turned into 0 first; a
                    // received -5 plus 1 would otherwise wrap to a huge place. A received 0
                    // becomes 1.
                    me->rank = static_cast<std::uint32_t>(mine.rank < 0 ? 0 : mine.rank + 1);
                    me->score.set(RXInteger(mine.score));
                    me->nickname = state->nickname.empty() ? std::string(kDefaultNickname)
                                                           : HttpRequestInfo::getStringMaxSizeCut(state->nickname);
                    me->accountId = state->accountId;
                    me->level = accountLevel(state);
                    me->power = state->totalPower;
                    me->job = accountJob(state);
                    arena->initLeagueInfo(mine.league);

                    arena->topRankers.clear();
                    // The place of the first ranker kept by the reader, or 0 for an empty board.
                    // It is taken before the power limit drops anyone, so the numbering still
                    // starts there if that ranker is discarded.
                    const int first = rankers->empty() ? 0 : rankers->front().rank + 1;
                    for (const Ranker& r : *rankers) {
                        std::shared_ptr<ArenaPlayerInfo> p = playerOf(r);
                        // Comes before the comparison with the own account, so an own entry above
                        // the limit does not change the own record either.
                        if (aboveLimit(p->power)) continue;
                        // When the player is on the list, that entry's rank and score replace the
                        // reply's separate own fields, which may differ from it.
                        if (p->accountId == state->accountId) {
                            me->rank = p->rank;
                            me->score = p->score;
                            me->nickname = p->nickname;
                        }
                        // The pointer is moved away here, so everything needed from p has to be
                        // copied before this line.
                        arena->topRankers.push_back(std::move(p));
                    }
                    state->assignRanks(arena->topRankers, first);
                    arena->topRankersTime = app::FTGetNow();
                    // An empty or mistyped value leaves the league lists as they were.
                    if (leagues.isArray() && !leagues.empty()) arena->setTopRankersPerLeague(leagues);
                    // The saved own score follows the board's.
                    if (arena->boardScore() != held) arena->save();
                };
            }

            if (type == kGuildExp) {
                struct GuildRow {
                    std::string exp;
                    std::string name;
                    unsigned long long id = 0;
                    int flag = 0, emblem = 0, members = 0;
                };
                // The guilds are read completely into plain rows first, so an entry that throws
                // halfway leaves the caller's list alone.
                auto guilds = std::make_shared<std::vector<GuildRow>>();
                for (const Json::Value& e : replyread::arrayMember(data, "top_rankers")) {
                    if (!e.isObject()) Json::throwLogicError("a guild is not an object");
                    GuildRow g;
                    g.exp = replyread::decimal(replyread::member(e, "exp"));
                    g.name = replyread::member(e, "name").asString();
                    g.id = replyread::member(e, "id").asUInt64();
                    g.flag = replyread::member(e, "flag").asInt();
                    g.emblem = replyread::member(e, "emblem").asInt();
                    g.members = replyread::member(e, "member_count").asInt();
                    guilds->push_back(std::move(g));
                }
                return [mine, guilds, rows, own] {
                    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
                    // The own row is filled even when no list was passed; the two pointers are
                    // independent.
                    if (own) {
                        own->rank = mine.rank + 1;
                        own->setScore(mine.score);
                        // The guild's own name, as the player chose it.
                        own->nickname = guild->guildName;
                        // The level is worked out from the experience the board reports, by the
                        // same function as for the other guilds, so the rows compare alike.
                        own->level = guild->getLevel(RXUtil::StringToInt64(mine.score));
                        own->flag = guild->flag;
                        own->emblem = guild->emblem;
                        own->memberCount = static_cast<std::uint8_t>(guild->members.size());
                    }
                    if (!rows) return;
                    emptyRows(rows);
                    for (std::size_t i = 0; i < guilds->size(); ++i) {
                        const GuildRow& g = (*guilds)[i];
                        auto* row = new BattleRankingInfo();
                        row->setScore(g.exp);
                        // No rank is read from a guild's entry, so its place is its position in
                        // the reply: index 0 is place 1. No power limit applies here, so the
                        // places have no gaps.
                        row->rank = static_cast<int>(i) + 1;
                        row->nickname = HttpRequestInfo::getStringMaxSizeCut(g.name);
                        row->level = guild->getLevel(RXUtil::StringToInt64(g.exp));
                        // On this board the account field holds the guild's id.
                        row->accountId = g.id;
                        row->flag = static_cast<std::int16_t>(g.flag);
                        row->emblem = static_cast<std::int16_t>(g.emblem);
                        row->memberCount = static_cast<std::uint8_t>(g.members);
                        rows->push_back(row);
                    }
                };
            }

            const bool consume = isConsumeBoard(type);
            auto rankers = std::make_shared<std::vector<Ranker>>();
            for (const Json::Value& e : replyread::arrayMember(data, "top_rankers")) {
                Ranker r = readRanker(e, type + "_deck");
                // Outside the spending boards a ranker without a deck is dropped here, on the
                // worker, and so never influences the first place taken below.
                if (!consume && !r.hasProfile) continue;
                rankers->push_back(std::move(r));
            }
            return [mine, rankers, rows, own] {
                fillOwnRow(own, mine);
                if (!rows) return;
                emptyRows(rows);
                // Read from the reply's first kept ranker, not from rows, which may lose that
                // ranker to the limit.
                const int first = rankers->empty() ? 0 : rankers->front().rank + 1;
                for (const Ranker& r : *rankers) {
                    BattleRankingInfo* row = rowOf(r, true);
                    // The row's power is known only after its profile is parsed, so the row is
                    // built first and deleted if it is over the limit. Nothing else owns it yet.
                    if (aboveLimit(row->power)) {
                        delete row;
                        continue;
                    }
                    rows->push_back(row);
                }
                // Runs last because dropped rows leave gaps in the received ranks.
                UserDataManager::Instance()->assignRanks(*rows, first);
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestGetCountryTopRankers(const std::string& type, std::vector<BattleRankingInfo*>* rows,
                                                      BattleRankingInfo* own, ApplyStep* apply) {
    Json::Value body = typeBody(type);
    body["country"] = UserDataManager::Instance()->countryIndex;
    return request(
        "v1/ranking/get/toprankers/country", makeBody(body),
        [rows, own](const Json::Value& data) -> ApplyStep {
            // This board spells its own fields without the underscore.
            OwnRank mine;
            mine.rank = replyread::member(data, "myrank").asInt();
            mine.score = replyread::decimal(replyread::member(data, "myscore"));
            auto rankers = std::make_shared<std::vector<Ranker>>();
            for (const Json::Value& e : replyread::arrayMember(data, "top_rankers")) {
                // Decks are not read for this board, so its rows get no profile and are not tested
                // against the power limit; their places stay as received.
                Ranker r = readRanker(e, "");
                r.country = replyread::member(e, "country").asInt();
                rankers->push_back(std::move(r));
            }
            return [mine, rankers, rows, own] {
                // Only the country, rank, score, name and account are set; level, power and job
                // keep what the row held before.
                if (own) {
                    UserDataManager* state = UserDataManager::Instance();
                    own->country = state->countryIndex;
                    own->rank = mine.rank + 1;
                    own->setScore(mine.score);
                    own->nickname = HttpRequestInfo::getStringMaxSizeCut(state->nickname);
                    own->accountId = state->accountId;
                }
                if (!rows) return;
                emptyRows(rows);
                for (const Ranker& r : *rankers) {
                    BattleRankingInfo* row = rowOf(r, false);
                    row->country = r.country;
                    rows->push_back(row);
                }
            };
        },
        apply);
}

// Uploads the own score and keeps it recorded as owed around the request. The arena board takes
// its score from the arena manager, any other board from the row passed in.
bool HttpRequestInfo::httpRequestUpdateMyRankingScore(const std::string& type, BattleRankingInfo* own,
                                                      ApplyStep* apply) {
    UserDataManager* state = UserDataManager::Instance();
    const bool blocked = state->isBlock(state->playerId);
    RXInteger score(0);
    // A blocked account or a missing row uploads 0 rather than skipping the request.
    if (!blocked && type != kHeroWar && own) score = own->score.get();
    Json::Value body = typeBody(type);
    // Unsigned 64-bit on the wire: a negative score goes as 0, one beyond 64 bits as the most.
    unsigned long long sent = 0;
    if (type == kHeroWar) {
        if (!blocked) sent = state->getArenaManager()->boardScore();
    } else {
        sent = ArenaManager::toBoardScore(score);
    }
    body["score"] = Json::UInt64(sent);
    // Owed until the server applied it: a failure leaves it to the next upload or start.
    NetDataManager* net = NetDataManager::Instance();
    // Read once, so the debt and its clearing below name the same account even if the state's
    // account changes during the request.
    const std::uint64_t account = state->accountId;
    net->oweBoardScore(account, type, sent);
    const bool ok = request(
        NetDataManager::kPathRankingUpdate, makeBody(body),
        [type, own, sent, blocked](const Json::Value& data) -> ApplyStep {
            const int rank = replyread::member(data, "my_rank").asInt();
            const int league = replyread::member(data, "my_league").asInt();
            // sent and blocked are captured by value: the step has to settle what was uploaded,
            // not what the score or the block is when it runs.
            return [type, own, rank, league, sent, blocked] {
                if (type == kHeroWar) {
                    ArenaManager* arena = UserDataManager::Instance()->getArenaManager();
                    arena->myInfo->rank = static_cast<std::uint32_t>(rank + 1);
                    arena->initLeagueInfo(league);
                    // A blocked account's board takes 0, whatever its record owes.
                    arena->scoreSent(blocked ? arena->owedScore.value_or(sent) : sent);
                } else if (own) {
                    // Only the place is taken from the reply; the row keeps the score it has.
                    own->rank = rank + 1;
                    // The row's owner (a spending event) owes its board the score no more.
                    UserDataManager::Instance()->getReplyHooks().scoreTaken(own);
                }
            };
        },
        apply);
    // Uses the same account, type and score as the debt above, so it settles the upload that was
    // made.
    if (ok) net->boardScoreTaken(account, type, sent);
    return ok;
}

bool HttpRequestInfo::httpRequestGetEnemies(const std::string& type,
                                            std::vector<std::shared_ptr<ArenaPlayerInfo>>* players, ApplyStep* apply) {
    const std::string key = enemyDeckKeyOf(type);
    return request(
        "v1/ranking/get/enemy", makeBody(typeBody(type)),
        [key, players](const Json::Value& data) -> ApplyStep {
            auto rankers = std::make_shared<std::vector<Ranker>>();
            for (const Json::Value& e : replyread::arrayMember(data, "enemies")) {
                Ranker r = readRanker(e, key);
                // An opponent without a deck has no army to show, so it is left out.
                if (r.hasProfile) rankers->push_back(std::move(r));
            }
            return [rankers, players] {
                if (!players) return;
                // Emptied only in the apply step: a failed request leaves the previous opponents
                // in place.
                players->clear();
                for (const Ranker& r : *rankers) {
                    std::shared_ptr<ArenaPlayerInfo> p = playerOf(r);
                    // Opponents over the limit are dropped without renumbering, so the others keep
                    // the ranks they were received with. The result can be empty.
                    if (!aboveLimit(p->power)) players->push_back(std::move(p));
                }
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestUpdateDeck(const std::string& type, const std::string& profile, ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    Json::Value& deck = body[deckKeyOf(type)];
    // The profile travels as the only element of an array, the same form profileOf reads back from
    // element 0.
    deck = Json::Value(Json::arrayValue);
    deck.append(profile);
    // No reader is passed because nothing in the reply changes local records.
    return request("v1/user/update/deck", makeBody(body), nullptr, apply);
}

// [SECTION] the world boss

bool HttpRequestInfo::httpRequestWorldBossEnter(std::vector<BattleRankingInfo*>* rows, BattleRankingInfo* own,
                                                ApplyStep* apply) {
    return request(
        "v1/ranking/worldboss/enter", "{}",
        [rows, own](const Json::Value& data) -> ApplyStep {
            const int bossId = replyread::member(data, "worldboss_id").asInt();
            // The world's total arrives as text and is turned into a 64-bit number only in the
            // apply step.
            const std::string damage = replyread::member(data, "worldboss_damage").asString();
            OwnRank mine;
            mine.rank = replyread::member(data, "my_rank").asInt();
            mine.score = replyread::decimal(replyread::member(data, "my_score"));
            auto rankers = std::make_shared<std::vector<Ranker>>();
            // Unlike the top-rankers boards, rankers without a deck stay on this one.
            for (const Json::Value& e : replyread::arrayMember(data, "rankers")) rankers->push_back(readRanker(e, kWorldBossDeck));
            return [bossId, damage, mine, rankers, rows, own] {
                UserDataManager* state = UserDataManager::Instance();
                DungeonManager* dungeons = state->getDungeonManager();
                // Damage reports are made against this id, so this step has to run before a
                // fight's result is recorded as owed.
                dungeons->worldBossId = bossId;
                dungeons->worldBossTotalDamage = RXUtil::StringToInt64(damage);
                if (own) {
                    own->country = state->countryIndex;
                    own->rank = mine.rank + 1;
                    own->setScore(mine.score);
                    own->nickname = HttpRequestInfo::getStringMaxSizeCut(state->nickname);
                    own->accountId = state->accountId;
                }
                if (!rows) return;
                emptyRows(rows);
                const int first = rankers->empty() ? 0 : rankers->front().rank + 1;
                for (const Ranker& r : *rankers) {
                    // Without a profile the row keeps its new-row values.
                    BattleRankingInfo* row = rowOf(r, r.hasProfile);
                    if (aboveLimit(row->power)) {
                        delete row;
                        continue;
                    }
                    rows->push_back(row);
                }
                state->assignRanks(*rows, first);
            };
        },
        apply, 0,
        [this](int result) {
            // Only the closed result is handled here, and true says so; for any other result
            // nothing is changed and false is returned.
            if (result != kWorldBossClosed) return false;
            failWith(kWorldBossClosedReported, getErrorMessage(kWorldBossClosedReported));
            return true;
        });
}

bool HttpRequestInfo::httpRequestWorldBossGetTotalDamage(ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    // Asks about the boss stored by the last reply. The answer names its boss too, and the step
    // stores id and total together so that they belong to the same boss.
    body["worldboss_id"] = UserDataManager::Instance()->getDungeonManager()->worldBossId;
    return request(
        "v1/ranking/worldboss/damage", makeBody(body),
        [](const Json::Value& data) -> ApplyStep {
            const int bossId = replyread::member(data, "worldboss_id").asInt();
            const std::string damage = replyread::member(data, "worldboss_damage").asString();
            return [bossId, damage] {
                DungeonManager* dungeons = UserDataManager::Instance()->getDungeonManager();
                dungeons->worldBossId = bossId;
                dungeons->worldBossTotalDamage = RXUtil::StringToInt64(damage);
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestWorldBossUpdateDamage(const std::string& damage, BattleRankingInfo* own,
                                                       ApplyStep* apply) {
    UserDataManager* state = UserDataManager::Instance();
    // Each call makes a new fight id, so calling this twice reports two fights. To repeat an owed
    // report, use the overload that takes the stored id.
    return httpRequestWorldBossUpdateDamage(state->getDungeonManager()->worldBossId, damage,
                                            DungeonManager::newFightId(), own, apply);
}

bool HttpRequestInfo::httpRequestWorldBossUpdateDamage(int bossId, const std::string& damage,
                                                       const std::string& fightId, BattleRankingInfo* own,
                                                       ApplyStep* apply) {
    // The caller gets an empty step up front, so it has one to run even when every attempt fails
    // below.
    if (apply) *apply = [] {};
    UserDataManager* state = UserDataManager::Instance();
    Json::Value body(Json::objectValue);
    body["worldboss_id"] = bossId;
    // A blocked account still sends its report, with damage 0; the answer then clears the debt
    // like any other.
    body["damage"] = state->isBlock(state->playerId) ? std::string("0") : damage;
    // The board adds what it receives: the report names its fight, so a retry of one whose
    // reply was lost (or a report sent again after a restart) is answered without counting
    // the damage twice.
    body["fight_id"] = fightId;
    const std::string path = "v1/ranking/worldboss/update_damage";
    // Built once outside the loop, so every attempt carries the same fight id and the server can
    // recognise a repeat.
    const std::string text = makeBody(body);
    std::string reply;
    bool sent = false;
    // Only a failed transfer is tried again. Once a reply has arrived the loop ends, and a refusal
    // inside it is left to readReply.
    for (int n = 0; n < kDamageReportAttempts && !sent; ++n) {
        sent = sendCurl(baseUrl + path, text, reply, 0);
        if (!sent)
            platform::log("game API: " + path + ": attempt " + std::to_string(n + 1) + " failed: " + errorText);
    }
    // Every attempt failed: the error is recorded and the report stays owed, since only the apply
    // step below clears it.
    if (!sent) {
        failTransfer(familyOf(path));
        return false;
    }
    return readReply(
        reply,
        [own, fightId](const Json::Value& data) -> ApplyStep {
            const int rank = replyread::member(data, "my_rank").asInt();
            return [own, rank, fightId] {
                if (own) own->rank = rank + 1;
                // The debt ends when this step runs, not when the reply arrives. If the step is
                // never run, the report stays owed and goes out again under the same id.
                UserDataManager::Instance()->getDungeonManager()->worldBossDamageSent(fightId);
            };
        },
        apply);
}

// [SECTION] other players' data

namespace {

// A player's army, parsed on the worker into a record nothing else sees; the frame thread
// moves it into the listed record at the hand-over, so screens never draw a half-read army.
struct PlayerData {
    // The key by which the apply step finds the record this army belongs to.
    unsigned long long accountId = 0;
    std::shared_ptr<ArenaPlayerInfo> army;
};

std::shared_ptr<std::vector<PlayerData>> readPlayerData(const Json::Value& data) {
    auto out = std::make_shared<std::vector<PlayerData>>();
    // Data that is not an array counts as no players found, not as an error; an element that is
    // not an object does throw.
    if (!data.isArray()) return out;
    for (const Json::Value& e : data) {
        if (!e.isObject()) Json::throwLogicError("a player's data is not an object");
        PlayerData p;
        p.accountId = replyread::member(e, "account_id").asUInt64();
        p.army = std::make_shared<ArenaPlayerInfo>();
        p.army->setPlayerBattleInfoJsonData(replyread::member(e, "player_data"));
        out->push_back(std::move(p));
    }
    return out;
}

Json::Value idBody(const std::vector<unsigned long long>& ids) {
    Json::Value body(Json::objectValue);
    Json::Value& list = body["account_id_arr"];
    // Set to an array explicitly, since with no ids the value would otherwise be written as null
    // instead of an empty list.
    list = Json::Value(Json::arrayValue);
    for (unsigned long long id : ids) list.append(Json::UInt64(id));
    return body;
}

}  // namespace

bool HttpRequestInfo::httpRequestGetPlayerData(const std::vector<unsigned long long>& ids,
                                               std::vector<std::shared_ptr<ArenaPlayerInfo>>* players,
                                               ApplyStep* apply) {
    // Gives the caller an empty step to run, which the early return for an empty id list relies
    // on.
    if (apply) *apply = [] {};
    // Nothing to ask for counts as success. It returns before loadingStep moves, so an empty call
    // adds no steps.
    if (ids.empty()) return true;
    loadingStep += 1;
    const bool ok = request(
        "v1/user/get/player_data", makeBody(idBody(ids)),
        [players](const Json::Value& data) -> ApplyStep {
            auto found = readPlayerData(data);
            return [found, players] {
                if (!players) return;
                for (const PlayerData& p : *found) {
                    // takeArmy moves the army out, so the search stops at the first match: a
                    // second record with the same id would receive an emptied army. Records the
                    // reply does not mention keep what they had.
                    for (const auto& record : *players) {
                        if (record && record->accountId == p.accountId) {
                            record->takeArmy(*p.army);
                            break;
                        }
                    }
                }
            };
        },
        apply);
    // The second step is counted only on success: a good request adds two, a failed one adds one.
    if (ok) loadingStep += 1;
    return ok;
}

bool HttpRequestInfo::httpRequestGetOnePlayerData(unsigned long long id, std::shared_ptr<ArenaPlayerInfo> player,
                                                  ApplyStep* apply) {
    return request(
        "v1/user/get/player_data", makeBody(idBody({id})),
        [player](const Json::Value& data) -> ApplyStep {
            auto found = readPlayerData(data);
            // The step holds the record by shared pointer, so it stays alive until the step runs
            // even if the screen has let it go.
            return [found, player] {
                if (!player || found->empty()) return;
                const PlayerData& p = found->front();
                // The id is compared when the step runs; if the record by then belongs to another
                // account, the army is dropped.
                if (p.accountId == player->accountId) player->takeArmy(*p.army);
            };
        },
        apply);
}

// [SECTION] members nothing calls

bool HttpRequestInfo::httpRequestUpdateHeroBattleDeck(const std::string& type, const std::string* decks,
                                                      ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    body["country"] = UserDataManager::Instance()->countryIndex;
    body["type"] = type;
    Json::Value& list = body["deck"];
    list = Json::Value(Json::arrayValue);
    // Five entries are sent in any case: a null pointer gives five empty texts, and any other
    // pointer must lead to at least five strings.
    for (int i = 0; i < 5; ++i) list.append(decks ? decks[i] : std::string());
    return request("v1/update/deck", makeBody(body), nullptr, apply);
}

bool HttpRequestInfo::httpRequestPostMailtoFriend(ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    Json::Value& friends = body["friends"];
    // Keeps the list an array on the wire even when there are no friends to mail.
    friends = Json::Value(Json::arrayValue);
    for (std::int64_t id : mailFriendIds) friends.append(Json::Int64(id));
    // The reader fills these two by reference while request is running, so they can be tested once
    // it returns. The apply step runs later and therefore holds its own copy of the sent ids.
    bool refused = false;
    int refusedCode = 0;
    const bool ok = request(
        "v1/post/mail/friend", makeBody(body),
        [&](const Json::Value& data) -> ApplyStep {
            std::vector<long long> sent;
            for (const Json::Value& v : replyread::arrayMember(data, "success")) sent.push_back(v.asInt64());
            const Json::Value& failed = replyread::arrayMember(data, "failed");
            if (!failed.empty()) {
                refused = true;
                // Only the first refusal's reason is kept, as one error can be reported.
                refusedCode = replyread::member(replyread::member(failed[0], "reason"), "value").asInt();
            }
            return [sent] {
                UserDataManager* state = UserDataManager::Instance();
                for (long long id : sent) {
                    for (const auto& f : state->friendList) {
                        bool holds = false;
                        // A friend can have several accounts; a match on one of them is enough to
                        // mark the friend as mailed.
                        for (int a : f->accountIds) holds = holds || a == id;
                        if (!holds) continue;
                        f->mailed = true;
                        state->friendIdList.push_back(f->socialId);
                    }
                }
            };
        },
        apply);
    // The transfer worked but at least one friend was refused. The call then reports failure and
    // swaps the step for an empty one, so the friend records stay unmarked.
    if (ok && refused) {
        failWith(refusedCode, getErrorMessage(refusedCode));
        if (apply) *apply = [] {};
        return false;
    }
    return ok;
}
