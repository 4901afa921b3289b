// HttpRequestInfo: the guild requests: create, info, recommend, join, search, leave, delegate,
// withdraw, edit, the guild boss boards and damage, the exp update, the guild dungeons and the
// guild war.
//
// Every body's "guild_id" is the guild record's id. The replies are read on the worker; the
// guild records change only in the apply step, on the frame thread, before the success action.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "online/HttpReplyRead.h"
#include "online/HttpRequestInfo.h"
#include "player/UserDataManager.h"

namespace {

// The one result that rejoinHook() handles itself.
constexpr int kRejoinWait = -201;
// Not read from a reply: httpRequestGuildWarEnter() reports it when the reply names no matching
// guild.
constexpr int kNoWarOpponent = -99998;
// UI text of a refused create or join during the rejoin wait.
constexpr int kTextRejoinWait = 1151;
// applyGuild() puts one of these two in place of an empty notice: three spaces after a create,
// four after an info reply.
constexpr const char* kCreatedEmptyNotice = "   ";
constexpr const char* kInfoEmptyNotice = "    ";

GuildInfo* guildRecord() { return UserDataManager::Instance()->getGuildInfo(); }

// The common start of the bodies; callers add their own fields. The id is read when the body is
// built, so a later change of the record does not alter what is sent.
Json::Value guildIdBody() {
    Json::Value body(Json::objectValue);
    body["guild_id"] = guildRecord()->guildId;
    return body;
}

// The guild object of the create and info replies, read on the worker.
struct GuildReply {
    unsigned int id = 0;
    std::string name;
    int flag = 0;
    int emblem = 0;
    std::string notice;
    int exp = 0;
    // A copy of the array, since setMembersInfo() reads it in the apply step, when the reply
    // itself may be gone.
    Json::Value members;
};

// Only reads. A value JsonCpp cannot convert fails here, before anything in the guild record has
// changed.
GuildReply readGuild(const Json::Value& data) {
    const Json::Value& g = replyread::objectMember(data, "guild");
    GuildReply r;
    r.id = replyread::member(g, "id").asUInt();
    r.name = replyread::member(g, "name").asString();
    r.flag = replyread::member(g, "flag").asInt();
    r.emblem = replyread::member(g, "emblem").asInt();
    r.notice = replyread::member(g, "notice").asString();
    r.exp = replyread::member(g, "exp").asInt();
    r.members = replyread::arrayMember(g, "members");
    return r;
}

// Shared by create and info, which differ only in the text used for an empty notice. Runs in the
// apply step, as it writes the guild record.
void applyGuild(const GuildReply& r, const char* emptyNotice) {
    GuildInfo* guild = guildRecord();
    guild->guildId = r.id;
    guild->guildName = r.name;
    // Flag and emblem are narrowed to 8 bits, so only 0 to 255 come through unchanged.
    guild->flag = static_cast<std::uint8_t>(r.flag);
    guild->emblem = static_cast<std::uint8_t>(r.emblem);
    guild->notice = r.notice.empty() ? std::string(emptyNotice) : r.notice;
    guild->setExp(r.exp);
    guild->setMembersInfo(r.members);
}

}  // namespace

// The leave time is added in brackets only while at least one second of the wait remains; at 0 or
// less the plain text is returned.
std::string HttpRequestInfo::rejoinWaitText(long long remainSeconds, _FILETIME leftAt) {
    std::string text = RXStringTable::text(kTextRejoinWait);
    if (remainSeconds >= 1) text += "(" + app::FTDateTimeToStr(leftAt, 0) + ")";
    return text;
}

namespace {

// The result hook of create and join: the rejoin wait has its own text.
HttpRequestInfo::ResultHook rejoinHook(std::function<void(int, const std::string&)> fail) {
    // The hook owns fail, because it is called after rejoinHook() has returned. For other results
    // it returns false and does not call fail.
    return [fail = std::move(fail)](int result) {
        if (result != kRejoinWait) return false;
        GuildInfo* guild = guildRecord();
        // Both values come from the same timer, the one httpRequestGuildLeave() sets: the seconds
        // left decide whether a time is shown, and the timer is the time shown.
        fail(kRejoinWait, HttpRequestInfo::rejoinWaitText(guild->getRemainTime(GuildInfo::kTimerLeft),
                                                          guild->timers[GuildInfo::kTimerLeft]));
        return true;
    };
}

}  // namespace

// [SECTION] joining and leaving

bool HttpRequestInfo::httpRequestGuildCreate(ApplyStep* apply) {
    // The wanted name, flag and emblem are taken from the guild record itself, so they must be in
    // place there before the call. On success applyGuild() overwrites them with the server's
    // values.
    GuildInfo* guild = guildRecord();
    Json::Value body(Json::objectValue);
    body["name"] = guild->guildName;
    body["flag"] = guild->flag;
    body["emblem"] = guild->emblem;
    return request(
        "v1/guild/create", makeBody(body),
        [this](const Json::Value& data) -> ApplyStep {
            Json::Value token = replyread::member(data, "accessToken");
            GuildReply reply = readGuild(data);
            // The step carries its own token and reply, since it runs later on the frame thread
            // and cannot rely on data still being there.
            return [this, token = std::move(token), reply = std::move(reply)] {
                storeUserToken(token);
                applyGuild(reply, kCreatedEmptyNotice);
            };
        },
        apply, 0, rejoinHook([this](int code, const std::string& text) { failWith(code, text); }));
}

bool HttpRequestInfo::httpRequestGuildInfo(ApplyStep* apply) {
    return request(
        "v1/guild/info", makeBody(guildIdBody()),
        [](const Json::Value& data) -> ApplyStep {
            GuildReply reply = readGuild(data);
            return [reply = std::move(reply)] {
                applyGuild(reply, kInfoEmptyNotice);
                // Stamped only when a reply is applied, so a failed request leaves the former
                // refresh time standing.
                guildRecord()->infoRefreshTime = app::FTGetNow();
            };
        },
        apply);
}

namespace {

// Recommend and search both answer with a "guilds" array, so they share this reader, and both
// results go to the same setGuildListInfo().
HttpRequestInfo::ReplyReader guildListReader() {
    return [](const Json::Value& data) -> HttpRequestInfo::ApplyStep {
        Json::Value guilds = replyread::arrayMember(data, "guilds");
        return [guilds = std::move(guilds)] { guildRecord()->setGuildListInfo(guilds); };
    };
}

}  // namespace

bool HttpRequestInfo::httpRequestGuildRecommend(ApplyStep* apply) {
    // Sends an empty object: this request needs neither a guild id nor a search name.
    return request("v1/guild/recommend", "{}", guildListReader(), apply);
}

bool HttpRequestInfo::httpRequestGuildSearch(ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    body["name"] = guildSearchName;
    return request("v1/guild/search", makeBody(body), guildListReader(), apply);
}

bool HttpRequestInfo::httpRequestGuildJoin(ApplyStep* apply) {
    // Copied once, so the id sent and the id the apply step writes are the same even if
    // guildJoinId changes in between.
    const std::int32_t joinId = guildJoinId;
    Json::Value body(Json::objectValue);
    body["guild_id"] = joinId;
    return request(
        "v1/guild/join", makeBody(body),
        [this, joinId](const Json::Value& data) -> ApplyStep {
            Json::Value token = replyread::member(data, "accessToken");
            Json::Value guilds = replyread::arrayMember(data, "guilds");
            return [this, joinId, token = std::move(token), guilds = std::move(guilds)] {
                storeUserToken(token);
                GuildInfo* guild = guildRecord();
                // Only the id and the guild list are set here. Name, notice, exp and members still
                // have to come through applyGuild(), for instance from httpRequestGuildInfo().
                guild->guildId = static_cast<unsigned int>(joinId);
                guild->setGuildListInfo(guilds);
            };
        },
        apply, 0, rejoinHook([this](int code, const std::string& text) { failWith(code, text); }));
}

bool HttpRequestInfo::httpRequestGuildLeave(ApplyStep* apply) {
    return request(
        "v1/guild/leave", makeBody(guildIdBody()),
        [this](const Json::Value& data) -> ApplyStep {
            Json::Value token = replyread::member(data, "accessToken");
            return [this, token = std::move(token)] {
                storeUserToken(token);
                GuildInfo* guild = guildRecord();
                // Marks the start of the rejoin wait: rejoinHook() reads this timer when a later
                // create or join is refused.
                guild->timers[GuildInfo::kTimerLeft] = app::FTGetNow();
                // Saved while the guild id is still set, so the document keeps the leave time.
                guild->save();
                guild->guildId = 0;
            };
        },
        apply);
}

// [SECTION] the master's requests

bool HttpRequestInfo::httpRequestGuildDelegate(ApplyStep* apply) {
    // Copied so that the apply step promotes the very account named in the body, even if
    // targetAccountId has been changed since.
    const std::int64_t target = targetAccountId;
    Json::Value body = guildIdBody();
    body["target_account_id"] = Json::Int64(target);
    return request(
        "v1/guild/delegate", makeBody(body),
        [target](const Json::Value&) -> ApplyStep {
            return [target] {
                GuildInfo* guild = guildRecord();
                // The reply's content is not used; the handover is repeated locally. The player's
                // own type goes to 0 in the stat and in the member entry, and the target's entry
                // goes to 1. An account not in the member list is skipped, but MY_TYPE changes all
                // the same.
                guild->set(GuildInfo::MY_TYPE, 0);
                if (GuildMemberInfo* to = guild->findMember(static_cast<unsigned long long>(target))) to->type = 1;
                if (GuildMemberInfo* me = guild->findMember(UserDataManager::Instance()->accountId)) me->type = 0;
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestGuildWithdraw(ApplyStep* apply) {
    Json::Value body = guildIdBody();
    body["target_account_id"] = Json::Int64(targetAccountId);
    // Without a reader nothing in the guild record changes here: the member stays listed until the
    // list is set again.
    return request("v1/guild/withdraw", makeBody(body), nullptr, apply);
}

bool HttpRequestInfo::httpRequestGuildInfoEdit(ApplyStep* apply) {
    Json::Value body = guildIdBody();
    // Sends the guildEdit fields, not the record's own values, and does not copy them into the
    // record afterwards.
    body["flag"] = guildEditFlag;
    body["emblem"] = guildEditEmblem;
    body["notice"] = guildEditNotice;
    return request("v1/guild/edit", makeBody(body), nullptr, apply);
}

// [SECTION] the guild boss and exp

bool HttpRequestInfo::httpRequestGuildGetGuildBossRankers(ApplyStep* apply) {
    // The reply has to be read as the board that was asked for, so the choice is fixed here and
    // not looked up again when the reply arrives.
    const bool total = guildBossTotal;
    Json::Value body = guildIdBody();
    body["is_total"] = total;
    return request(
        "v1/guild/boss/rankers", makeBody(body),
        [total](const Json::Value& data) -> ApplyStep {
            Json::Value rankers = replyread::arrayMember(data, "rankers");
            // The guild's own rank and damage are looked up for the total board only, so the other
            // reply need not have them.
            if (!total) {
                return [rankers = std::move(rankers)] { guildRecord()->setGuildBossRankers(rankers); };
            }
            const int mine = replyread::member(data, "my_ranking").asInt();
            // The damage stays a decimal string all the way to the record, so it is not limited to
            // the range of an int.
            const std::string damage = replyread::decimal(replyread::member(data, "damage_amount"));
            return [rankers = std::move(rankers), mine, damage] {
                guildRecord()->setGuildBossGuildRanks(rankers, mine, damage);
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestGuildUpdateGuildBossDamage(ApplyStep* apply) {
    UserDataManager* state = UserDataManager::Instance();
    Json::Value body = guildIdBody();
    // A blocked player's request still goes out, but with a damage of "0". The value is text in
    // both cases, as it may be larger than a JSON integer can hold.
    body["damage"] = state->isBlock(state->playerId) ? std::string("0") : guildBossDamage;
    return request("v1/guild/boss/update_damage", makeBody(body), nullptr, apply);
}

bool HttpRequestInfo::httpRequestGuildUpdateExp(ApplyStep* apply) {
    Json::Value body = guildIdBody();
    body["exp"] = guildExpGain;
    // Left out when there is no id, so the server does not get an empty gain_id.
    if (!guildExpGainId.empty()) body["gain_id"] = guildExpGainId;
    return request(
        "v1/guild/update_exp", makeBody(body),
        [](const Json::Value& data) -> ApplyStep {
            // Both numbers are new totals: the apply step sets them in place of the held values
            // and adds nothing to them. The points are dropped when the player is not in the
            // member list.
            const int exp = replyread::member(data, "guild_exp").asInt();
            const int point = replyread::member(data, "member_point").asInt();
            return [exp, point] {
                GuildInfo* guild = guildRecord();
                guild->setExp(exp);
                if (GuildMemberInfo* me = guild->findMember(UserDataManager::Instance()->accountId)) me->point = point;
            };
        },
        apply);
}

// [SECTION] the guild dungeons

bool HttpRequestInfo::httpRequesGetGuildDungeonInfo(ApplyStep* apply) {
    return request(
        "v1/guild/dungeon/info", makeBody(guildIdBody()),
        [](const Json::Value& data) -> ApplyStep {
            // Tested in the reader, so a bad index throws before activeDungeon or a dungeon has
            // been changed.
            const int index = replyread::member(data, "index").asInt();
            // The guild has seven dungeons: any other index cannot be applied.
            if (index < 0 || index >= GuildDungeonManager::kDungeons) Json::throwLogicError("no such guild dungeon");
            const int level = replyread::member(data, "level").asInt();
            const std::string hp = replyread::decimal(replyread::member(data, "hp"));
            return [index, level, hp] {
                GuildDungeonManager* dungeons = UserDataManager::Instance()->getGuildDungeonManager();
                dungeons->activeDungeon = index;
                GuildDungeonInfo* dungeon = dungeons->getDungeon(index);
                // The order matters: the remaining hp is written last, so the server's value
                // stands whatever calBaseStat() works out for the level.
                dungeon->set(GuildDungeonInfo::LEVEL, level);
                dungeon->calBaseStat(level);
                dungeon->bossHpLeft = RXInteger(hp);
            };
        },
        apply);
}

// Takes the damage as an argument, where the guild boss request reads a field; a blocked player is
// treated the same way in both.
bool HttpRequestInfo::httpRequesUpdateGuildDungeonDamage(const std::string& damage, ApplyStep* apply) {
    UserDataManager* state = UserDataManager::Instance();
    Json::Value body = guildIdBody();
    body["damage"] = state->isBlock(state->playerId) ? std::string("0") : damage;
    return request("v1/guild/dungeon/update_damage", makeBody(body), nullptr, apply);
}

bool HttpRequestInfo::httpRequesGetGuildDungeonRankers(ApplyStep* apply) {
    return request(
        "v1/guild/dungeon/rankers", makeBody(guildIdBody()),
        [](const Json::Value& data) -> ApplyStep {
            Json::Value rankers = replyread::arrayMember(data, "rankers");
            return [rankers = std::move(rankers)] {
                // This board goes to the dungeon manager, unlike the guild boss boards, which the
                // guild record keeps.
                UserDataManager::Instance()->getGuildDungeonManager()->setGuildDungeonRankers(rankers);
            };
        },
        apply);
}

// [SECTION] the guild war

namespace {

// Everything the war reply says, held apart from the game's records. readWar() fills it completely
// before applyWar() copies it over, so a reply that fails half way leaves the former war in place.
struct WarReply {
    unsigned int warId = 0;
    int myPoints = 0;
    long long opponentId = 0;
    int flag = 0, emblem = 0;
    std::string name;
    int opponentPoints = 0;
    struct Member {
        unsigned long long accountId = 0;
        std::string nickname;
        unsigned int point = 0, warPoint = 0;
    };
    std::vector<Member> members;
    int myRank = 0;
    struct Row {
        std::string name;
        int flag = 0, emblem = 0, memberCount = 0, points = 0;
    };
    std::vector<Row> board;
};

WarReply readWar(const Json::Value& data) {
    WarReply w;
    w.warId = replyread::member(data, "guildwar_id").asUInt();
    w.myPoints = replyread::member(data, "guildwar_point").asInt();
    // Expects "matching_guild" to be there; httpRequestGuildWarEnter() tests for it before the
    // call.
    const Json::Value& match = replyread::objectMember(data, "matching_guild");
    w.opponentId = replyread::member(match, "id").asInt64();
    w.flag = replyread::member(match, "flag").asInt();
    w.emblem = replyread::member(match, "emblem").asInt();
    w.name = replyread::member(match, "name").asString();
    w.opponentPoints = replyread::member(match, "guildwar_point").asInt();
    for (const Json::Value& e : replyread::arrayMember(match, "members")) {
        // One bad element gives up the whole reply, not just that member: no WarReply is returned,
        // so applyWar() has nothing to apply.
        if (!e.isObject()) Json::throwLogicError("a member is not an object");
        WarReply::Member m;
        m.accountId = replyread::member(e, "account_id").asUInt64();
        m.nickname = replyread::member(e, "nickname").asString();
        m.point = replyread::member(e, "point").asUInt();
        m.warPoint = replyread::member(e, "guildwar_point").asUInt();
        w.members.push_back(std::move(m));
    }
    w.myRank = replyread::member(data, "my_rank").asInt();
    for (const Json::Value& e : replyread::arrayMember(data, "rankers")) {
        if (!e.isObject()) Json::throwLogicError("a ranker is not an object");
        WarReply::Row r;
        r.name = replyread::member(e, "name").asString();
        r.flag = replyread::member(e, "flag").asInt();
        r.emblem = replyread::member(e, "emblem").asInt();
        r.memberCount = replyread::member(e, "member_count").asInt();
        r.points = replyread::member(e, "guildwar_point").asInt();
        w.board.push_back(std::move(r));
    }
    return w;
}

// Replaces the war held by the guild record with the reply: first the two guilds' values, then the
// enemy's members, the own rank and the board. The guild record must already have its enemyGuild,
// which is used without a test.
void applyWar(const WarReply& w) {
    GuildInfo* guild = guildRecord();
    GuildBattleEnemyGuildInfo* war = guild->enemyGuild.get();
    // Kept before they are overwritten, as the last line compares them with the new ids.
    const unsigned int previousWar = war->warId;
    const long long previousOpponent = war->enemyGuildId;
    war->warId = w.warId;
    war->myGuildWarPoint.set(w.myPoints);
    war->enemyGuildId = w.opponentId;
    war->enemyGuildFlag = static_cast<std::uint8_t>(w.flag);
    war->enemyGuildEmblem = static_cast<std::uint8_t>(w.emblem);
    war->enemyGuildName = w.name;
    war->enemyGuildWarPoint.set(w.opponentPoints);
    // Has to come before the loop that fills the lists again; after it, the new members would be
    // released.
    war->releaseMemberList();
    for (const WarReply::Member& m : w.members) {
        auto member = std::make_unique<GuildMemberInfo>();
        member->accountId = m.accountId;
        member->nickname = m.nickname;
        member->point = static_cast<int>(m.point);
        member->guildWarPoint = m.warPoint;
        // Only the account id and nickname are known yet, so the battle data is marked as not
        // loaded.
        member->deck = std::make_shared<ArenaPlayerInfo>();
        member->deck->accountId = m.accountId;
        member->deck->nickname = m.nickname;
        member->deck->setBattleDataLoaded(false);
        // The member and enemyPlayers share one ArenaPlayerInfo, so battle data filled in through
        // one is seen through the other. This line must precede the move below, which leaves
        // member null.
        war->enemyPlayers.push_back(member->deck);
        war->enemyMembers.push_back(std::move(member));
    }
    // The rank as the server sends it; the held score only (the shown one is the exp board's).
    BattleRankingInfo& own = guild->myGuildRanking;
    own.rank = w.myRank;
    // Flag and emblem come from the guild record, since the reply's top level is read only for
    // points and rank.
    own.flag = guild->flag;
    own.emblem = guild->emblem;
    own.score.set(w.myPoints);
    // The rows below are made with new and kept as plain pointers, so the old ones are released
    // here, before the list is filled again.
    war->releaseRanking();
    for (const WarReply::Row& r : w.board) {
        auto* row = new BattleRankingInfo();
        row->nickname = r.name;
        row->flag = static_cast<std::int16_t>(r.flag);
        row->emblem = static_cast<std::int16_t>(r.emblem);
        row->memberCount = static_cast<std::uint8_t>(r.memberCount);
        row->score.set(r.points);
        war->guildWarRanking.push_back(row);
    }
    // Round data belongs to one pairing. Entering war 7 against guild 12 a second time keeps it; a
    // new war id or a new opponent resets it, once the new ids and members are in place.
    if (war->warId != previousWar || war->enemyGuildId != previousOpponent) war->resetRoundPlayerInfo();
}

}  // namespace

bool HttpRequestInfo::httpRequestGuildWarEnter(ApplyStep* apply) {
    // The reader sets this through a reference and it is tested below, so the reader has to run
    // before request() returns.
    bool noOpponent = false;
    const bool ok = request(
        "v1/guild/war/enter", makeBody(guildIdBody()),
        [&noOpponent](const Json::Value& data) -> ApplyStep {
            // A reply without an opponent is a valid answer, so it is noted and not thrown; there
            // is nothing to apply.
            if (!replyread::has(data, "matching_guild")) {
                noOpponent = true;
                return nullptr;
            }
            // Held by a shared pointer, so copying the step does not copy the member and board
            // lists.
            auto war = std::make_shared<WarReply>(readWar(data));
            return [war] { applyWar(*war); };
        },
        apply);
    // Turns a request that succeeded into a failure with its own code, as there is no war to show.
    if (ok && noOpponent) {
        failWith(kNoWarOpponent, getErrorMessage(kNoWarOpponent));
        // The caller gets a step that does nothing in place of the null one from the reader, and
        // the record keeps its former war.
        if (apply) *apply = [] {};
        return false;
    }
    return ok;
}

bool HttpRequestInfo::httpRequestGuildWarUpdatePoint(ApplyStep* apply) {
    Json::Value body = guildIdBody();
    // The held war points are not touched here; applyWar() sets them from the next enter reply.
    body["update_point"] = guildWarPoint;
    return request("v1/guild/war/update", makeBody(body), nullptr, apply);
}
