// HttpRequestInfo: the account and configuration requests (login, remote configuration,
// player-id check, token refresh, account link, deletion and its cancellation) and the
// reading of one server mail, which the mail requests share.
//
// Replies are read whole on the worker into plain values (a value that cannot be read as
// asked fails the reply as one that does not parse); the player state changes only in the
// apply step, on the frame thread, where the table loads and lookups are safe.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/MailInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {

constexpr const char* kItemNamePlaceholder = "#ITEM_NAME#";
constexpr const char* kRankPlaceholder = "#rank#";
// UI texts that name the paired currencies in mails.
constexpr int kTextJewelName = 1544;
constexpr int kTextTimeTicketName = 1546;
// A deletion request is carried out this long after it was made (on the game clock).
constexpr int kDeletionGraceDays = 7;
constexpr int kGameFrameHours = 9;
// The login joins the item names of a mail title without a blank.
constexpr const char* kLoginNameJoin = ",";

const Json::Value& nullValue() {
    static const Json::Value v;
    return v;
}

// Member key of an object; null when absent. A value that is neither an object nor null
// cannot hold members: the reply is malformed.
const Json::Value& member(const Json::Value& object, const char* key) {
    if (object.isNull()) return nullValue();
    if (!object.isObject()) Json::throwLogicError(std::string("expected an object holding \"") + key + "\"");
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : nullValue();
}

bool has(const Json::Value& object, const char* key) { return object.isObject() && object.isMember(key); }

// An array member, or none; anything else is malformed.
const Json::Value& arrayMember(const Json::Value& object, const char* key) {
    const Json::Value& v = member(object, key);
    if (!v.isNull() && !v.isArray()) Json::throwLogicError(std::string("\"") + key + "\" is not an array");
    return v;
}

// A free text: the language's entry when it is a non-empty text, else the English one.
std::string freeText(const Json::Value& texts) { return MailInfo::localText(texts, TableRegistry::languageCode()); }

// Seconds since 1970 as a game-clock time (no frame shift).
_FILETIME unixToGameClock(unsigned long long seconds) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(seconds);
    _FILETIME t;
    app::TimeValToFileTime(t, tv);
    return t;
}

// The login reply, read on the worker.
struct LoginReply {
    bool hasType = false;
    int type = 0;
    unsigned long long deleteRequestTime = 0;
    Json::Value token;
    bool hasTime = false;
    unsigned long long time = 0;
    bool hasRemote = false;
    std::string remote;
    bool hasAssets = false;
    Json::Value assets;
    std::uint64_t accountId = 0;
    std::string playerId;
    std::string loginType;
    std::string nickname;
    int guildId = 0;
    int userType = 0;
    int channel = 0;
    std::vector<HttpRequestInfo::MailEntry> mails;
};

LoginReply readLoginReply(const Json::Value& data) {
    LoginReply r;
    r.hasType = has(data, "type");
    if (r.hasType) r.type = data["type"].asInt();
    r.token = member(data, "accessToken");
    if (r.hasType && (r.type == UserDataManagerAccount::kAccountDeletionRequested)) {
        r.deleteRequestTime = member(data, "delete_request_time").asUInt64();
        return r;
    }
    if (r.hasType && r.type == UserDataManagerAccount::kAccountBlocked) return r;
    r.hasTime = has(data, "time");
    if (r.hasTime) r.time = data["time"].asUInt64();
    r.hasRemote = has(data, "remote");
    if (r.hasRemote) r.remote = data["remote"].toStyledString();
    const Json::Value& user = member(data, "user");
    r.hasAssets = has(user, "assets");
    if (r.hasAssets) r.assets = user["assets"];
    // Account ids pass 2^31 on a busy server: read all 64 bits.
    r.accountId = member(user, "account_id").asUInt64();
    r.playerId = member(user, "player_id").asString();
    r.loginType = member(user, "login_type").asString();
    r.nickname = member(user, "nickname").asString();
    r.guildId = member(user, "guild_id").asInt();
    r.userType = member(user, "type").asInt();
    const Json::Value& channel = member(user, "channel");
    r.channel = channel.isNull() ? 0 : channel.asInt();
    // Every mail of the box: the login empties the list and the unread count first, so
    // reading only one would lose the others until the next refresh.
    for (const Json::Value& m : arrayMember(data, "mails")) r.mails.push_back(HttpRequestInfo::readMailEntry(m));
    return r;
}

}  // namespace

// [SECTION] bodies and tokens

Json::Value HttpRequestInfo::loginFields(const std::string& devicePlayerId, std::int32_t selectedChannel) const {
    Json::Value body(Json::objectValue);
    body["rank_index"] = 0;
    body["nickname"] = m_loginNickname;
    body["login_type"] = "none";
    body["app_id"] = appId;
    body["login_token"] = m_loginToken;
    body["did"] = m_loginDeviceId;
    body["player_id"] = devicePlayerId;
    body["is_native"] = true;
    if (selectedChannel != UserDataManagerAccount::kNoChannel) body["channel"] = selectedChannel;
    return body;
}

std::string HttpRequestInfo::linkLoginType(const std::string& platformLoginType) {
    if (platformLoginType == "GOOGLE") return "google";
    if (platformLoginType == "SIGNIN_APPLE" || platformLoginType == "APPLE") return "apple";
    if (platformLoginType == "HIVE") return "hive";
    if (platformLoginType == "GUEST") return "guest";
    return "none";
}

void HttpRequestInfo::storeUserToken(const Json::Value& token) {
    UserDataManager* state = UserDataManager::Instance();
    std::lock_guard<std::mutex> lock(saveMutex);
    state->updateUserToket(token);
    m_accessToken = state->accessToken;
}

void HttpRequestInfo::dropPendingUploads() {
    // The worker's lock is taken and let go inside reset(), so the two are never nested here.
    NetDataManager::Instance()->reset();
    std::lock_guard<std::mutex> lock(saveMutex);
    saveDataBody = Json::Value();
    pendingSaveData.clear();
    pendingAssets.clear();
}

// [SECTION] one mail

HttpRequestInfo::MailEntry HttpRequestInfo::readMailEntry(const Json::Value& m) {
    if (!m.isObject()) Json::throwLogicError("a mail is not an object");
    MailEntry e;
    e.id = member(m, "id").asInt64();
    e.status = static_cast<std::int16_t>(member(m, "status").asInt());
    const Json::Value& title = member(m, "title");
    const Json::Value& desc = member(m, "desc");
    if (has(m, "text_type")) e.textType = m["text_type"].asInt();
    e.tableText = e.textType != 1;
    if (e.tableText) {
        e.titleRow = member(title, "index").asInt();
        e.descRow = member(desc, "index").asInt();
        const Json::Value& arg = arrayMember(desc, "arg");
        e.hasArg = !arg.empty();
        if (e.hasArg) e.arg = arg[0].asInt();
    } else {
        e.title = freeText(title);
        e.text = freeText(desc);
        if (e.text.empty()) e.text = e.title;
        e.purchase = MailInfo::isPurchaseText(title, desc);
    }
    e.permanent = member(m, "is_permanent").asBool();
    for (const Json::Value& r : arrayMember(m, "reward")) {
        if (static_cast<int>(e.rewards.size()) >= MailInfo::kMaxRewards) break;
        if (!r.isObject()) Json::throwLogicError("a reward is not an object");
        const double value = member(r, "value").asDouble();
        // Truncated to a whole amount; a value no unsigned 64-bit amount can hold (negative,
        // not finite, 2^64 or more) grants nothing rather than an undefined one.
        if (!(value >= 0.0) || !(value < 18446744073709551616.0)) continue;
        const auto amount = static_cast<unsigned long long>(value);
        if (amount == 0) continue;
        e.rewards.emplace_back(member(r, "index").asInt(), amount);
    }
    e.postDate = member(m, "post_date").asUInt64();
    return e;
}

std::string HttpRequestInfo::mailItemName(int itemId) {
    switch (itemId) {
        case ItemInfo::BONUS_JEWEL:
        case ItemInfo::JEWEL:
            return RXStringTable::text(kTextJewelName);
        case ItemInfo::BONUS_TIME_TICKET:
        case ItemInfo::TIME_TICKET:
            return RXStringTable::text(kTextTimeTicketName);
        default:
            return TableRegistry::Instance()->getName(itemId);
    }
}

std::unique_ptr<MailInfo> HttpRequestInfo::makeMail(const MailEntry& e, bool fillItemNames, const std::string& join,
                                                    UserDataManagerBase* state) {
    auto mail = std::make_unique<MailInfo>();
    mail->mailId = e.id;
    mail->status = e.status;
    if (e.status == 0) {
        ++state->unreadMailCount;
        state->newMailFlag = true;
    }
    if (e.tableText) {
        const std::string language = TableRegistry::languageCode();
        TableRegistry* tables = TableRegistry::Instance();
        mail->title = tables->getTable("string_servermailtitle_" + language).getString(e.titleRow);
        mail->text = tables->getTable("string_servermaildesc_" + language).getString(e.descRow);
        if (e.hasArg) mail->text = RXUtil::replaceString(mail->text, kRankPlaceholder, std::to_string(e.arg));
    } else {
        mail->title = e.title;
        mail->text = e.text;
    }
    mail->permanent = e.permanent;
    mail->rewards.reserve(std::min<std::size_t>(e.rewards.size(), MailInfo::kMaxRewards));
    for (const auto& [id, amount] : e.rewards) {
        REWARD_INFO* reward = mail->addReward();
        if (!reward) break;
        reward->itemId.set(id);
        reward->amount.set(RXInteger(amount));
    }
    if (fillItemNames && mail->title.find(kItemNamePlaceholder) != std::string::npos) {
        std::string names;
        for (int i = 0; i < mail->rewardCount && i < 2; ++i) {
            if (i > 0) names += join;
            names += mailItemName(mail->rewards[static_cast<std::size_t>(i)].itemId.getInt());
        }
        mail->title = RXUtil::replaceString(mail->title, kItemNamePlaceholder, names);
    }
    mail->postTime = app::FTAdd(unixToGameClock(e.postDate), 0, kGameFrameHours, 0, 0);
    return mail;
}

// [SECTION] the requests

bool HttpRequestInfo::httpRequestLogin(ApplyStep* apply) {
    // Pending uploads belong to the session that ends here, whatever the login's outcome; what
    // a failed synchronisation carried over waits for this account's save download.
    NetDataManager::Instance()->resetForLogin();
    UserDataManager* state = UserDataManager::Instance();
    const Json::Value body = loginFields(state->devicePlayerId, state->selectedChannel);
    return request(
        "v1/auth/login", makeBody(body),
        [this](const Json::Value& data) -> ApplyStep {
            auto reply = std::make_shared<LoginReply>(readLoginReply(data));
            return [this, reply] {
                const LoginReply& r = *reply;
                UserDataManager* state = UserDataManager::Instance();
                if (r.hasType) state->accountType = static_cast<std::uint8_t>(r.type);
                if (r.hasType && r.type == UserDataManagerAccount::kAccountDeletionRequested) {
                    state->deleteTime =
                        app::FTAdd(unixToGameClock(r.deleteRequestTime), kDeletionGraceDays, kGameFrameHours, 0, 0);
                    storeUserToken(r.token);
                    return;
                }
                if (r.hasType && r.type == UserDataManagerAccount::kAccountBlocked) return;
                // Without a server time the clock keeps its offset: a sync to 0 would put
                // the game in 1970.
                if (r.hasTime) doSyncTime(r.time);
                state->init();
                storeUserToken(r.token);
                if (r.hasRemote) state->SetRemoteConfigParse(r.remote);
                if (r.hasAssets) state->getItemInfo()->load(r.assets, 0);
                state->accountId = r.accountId;
                // The store binds the receipts it signs from here on to this account.
                platform::AccountSdk::getInstance()->setStoreAccount(std::to_string(r.accountId));
                state->playerId = r.playerId;
                state->loginType = r.loginType;
                state->nickname = r.nickname;
                state->getReplyHooks().guildId(r.guildId);
                state->accountType = static_cast<std::uint8_t>(r.userType);
                state->selectedChannel = r.channel;

                _FILETIME day = app::FTDefaultDayTime(app::FTGetNow());
                if (state->selectedChannel >= 0 &&
                    state->selectedChannel < static_cast<std::int32_t>(state->channelTimes.size())) {
                    day = state->channelTimes[static_cast<std::size_t>(state->selectedChannel)];
                }
                state->channelStartDay = day;
                ContentsOpenManager* contents = state->getContentsOpenManager();
                for (int i = 0; i < contents->getCount(); ++i) {
                    ContentsOpenInfo* info = contents->getContentsOpenInfo(i);
                    info->timeStamp = app::FTAdd(day, info->getInt(ContentsOpenInfo::DAYS), 0, 0, 0);
                }

                state->unreadMailCount = 0;
                state->mailList.clear();
                // The login names the items of free-text titles only.
                for (const MailEntry& e : r.mails) {
                    state->mailList.push_back(makeMail(e, !e.tableText, kLoginNameJoin, state));
                    state->mailList.back()->purchaseDelivery = e.purchase;  // the login alone tells
                }
                state->getReplyHooks().eventTimes();
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestGetRemoteData(ApplyStep* apply) {
    return request(
        "v1/auth/remote_data", "",
        [](const Json::Value& data) -> ApplyStep {
            if (!has(data, "remote")) return nullptr;
            std::string text = data["remote"].toStyledString();
            return [text = std::move(text)] { UserDataManager::Instance()->SetRemoteConfigParse(text); };
        },
        apply, 1);
}

bool HttpRequestInfo::httpRequestGetCheckPlayerID(ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    body["player_id"] = HivePlugin::Instance()->GetPlayer_ID();
    return request(
        "v1/auth/check/player_id", makeBody(body),
        [](const Json::Value& data) -> ApplyStep {
            std::vector<UserDataManagerAccount::ChannelInfo> accounts;
            for (const Json::Value& e : arrayMember(data, "info")) {
                UserDataManagerAccount::ChannelInfo info;
                info.accountId = member(e, "account_id").asInt64();
                info.channel = member(e, "channel").asInt();
                accounts.push_back(info);
            }
            return [accounts = std::move(accounts)] {
                UserDataManager* state = UserDataManager::Instance();
                state->selectedChannel = UserDataManagerAccount::kNoChannel;
                state->platformAccounts = accounts;
                if (!accounts.empty()) state->selectedChannel = accounts.front().channel;
            };
        },
        apply);
}

namespace {

// The readers of the replies that carry only a new token.
HttpRequestInfo::ReplyReader tokenReader(HttpRequestInfo* client) {
    return [client](const Json::Value& data) -> HttpRequestInfo::ApplyStep {
        Json::Value token = member(data, "accessToken");
        return [client, token = std::move(token)] { client->storeUserToken(token); };
    };
}

}  // namespace

bool HttpRequestInfo::httpRequestRefreshToken(ApplyStep* apply) {
    return request("v1/auth/refresh_token", "", tokenReader(this), apply);
}

bool HttpRequestInfo::httpRequestLinkAccount(ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    body["login_type"] = linkLoginType(HivePlugin::Instance()->GetLoginType());
    return request("v1/auth/link_account", makeBody(body), nullptr, apply);
}

bool HttpRequestInfo::httpRequestDeleteAccount(ApplyStep* apply) {
    dropPendingUploads();
    return request("v1/auth/delete_account", "", tokenReader(this), apply);
}

bool HttpRequestInfo::httpRequestCancelDeleteAccount(ApplyStep* apply) {
    dropPendingUploads();
    return request("v1/auth/cancel/delete_account", "", tokenReader(this), apply);
}
