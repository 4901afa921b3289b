// HttpRequestInfo: the mail box, shop and user requests: purchase pre-check and verification,
// the unread check, the refresh, rewards and deletes of mails, the mail store, the ad-free
// pass, the nickname change, the direct uploads of asset counters (code 45) and save documents
// (code 46), and the chat report.
//
// Replies are read whole on the worker; the player state changes only in the apply step, on
// the frame thread, so a screen never sees the mail list half rebuilt. The two uploads touch
// the pending maps only under the synchronisation worker's mutex and then saveMutex.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "online/CCrc32.h"
#include "online/HivePlugin.h"
#include "online/HttpReplyRead.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/MailInfo.h"
#include "player/PlayerBattleInfo.h"
#include "platform/Log.h"
#include "player/UserDataManager.h"

namespace {

constexpr const char* kStore = "google";
constexpr const char* kVerifyErrorText = "Verify Error";
// The refresh joins the item names of a mail title with a blank after the comma.
constexpr const char* kRefreshNameJoin = ", ";
// Table mails of this text type name their items in the title.
constexpr int kItemNameTextType = 2;
constexpr int kJewel = ItemInfo::JEWEL;
constexpr int kBonusJewel = ItemInfo::BONUS_JEWEL;

Json::Value idList(const std::vector<std::int64_t>& ids) {
    Json::Value body(Json::objectValue);
    Json::Value& mails = body["mails"];
    mails = Json::Value(Json::arrayValue);
    for (std::int64_t id : ids) mails.append(Json::Int64(id));
    return body;
}

std::vector<std::int64_t> intList(const Json::Value& array) {
    std::vector<std::int64_t> out;
    for (const Json::Value& v : array) out.push_back(v.asInt64());
    return out;
}

void recountUnread(UserDataManagerBase* state) {
    int unread = 0;
    for (const auto& m : state->mailList) unread += m->status == 0;
    state->unreadMailCount = unread;
}

}  // namespace

// [SECTION] helpers

std::string HttpRequestInfo::compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

std::vector<std::int64_t> HttpRequestInfo::bulkRewardIds(const UserDataManagerBase* state) {
    std::vector<std::int64_t> ids;
    for (const auto& m : state->mailList) {
        if (m->isBulkClaimable()) ids.push_back(m->mailId);
    }
    return ids;
}

std::vector<std::int64_t> HttpRequestInfo::bulkDeleteIds(const UserDataManagerBase* state) {
    std::vector<std::int64_t> ids;
    for (const auto& m : state->mailList) {
        if (m->isBulkDeletable()) ids.push_back(m->mailId);
    }
    return ids;
}

// [SECTION] purchases

bool HttpRequestInfo::httpRequestCheckPurchase(const std::string& productId, const std::string& index,
                                               ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    body["index"] = index;
    body["product_id"] = productId;
    body["store"] = kStore;
    return request(
        "v1/shop/check_purchase", makeBody(body),
        [this](const Json::Value& data) -> ApplyStep {
            std::string unique = replyread::member(data, "unique_id").asString();
            std::string token = replyread::member(data, "purchase_token").asString();
            return [this, unique = std::move(unique), token = std::move(token)] {
                purchaseUniqueId = unique;
                purchaseToken = token;
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestVerifyPurchase(const std::string& receipt, ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    body["app_id"] = appId;
    body["purchase_bypass_info"] = receipt;
    body["store"] = kStore;
    return request(
        "v1/shop/verify_purchase", makeBody(body),
        [this](const Json::Value& data) -> ApplyStep {
            const bool finished = replyread::member(data, "is_transaction_finish").asBool();
            return [this, finished] {
                transactionFinished = finished;
                // Still a success: the store's path decides what an unfinished one means.
                if (!finished) HivePlugin::Instance()->setLastErrorText(kVerifyErrorText);
            };
        },
        apply);
}

// [SECTION] the mail box

bool HttpRequestInfo::httpRequestCheckUnreadMailExist(ApplyStep* apply) {
    return request(
        "v1/mails/check_unread", "{}",
        [this](const Json::Value& data) -> ApplyStep {
            const int count = replyread::member(data, "count").asInt();
            return [this, count] { unreadMailCount = count; };
        },
        apply);
}

bool HttpRequestInfo::httpRequestGetRefreshMail(ApplyStep* apply) {
    auto entries = std::make_shared<std::vector<MailEntry>>();
    const bool listed = request(
        "v1/mails/refresh", "{}",
        [entries](const Json::Value& data) -> ApplyStep {
            for (const Json::Value& m : replyread::arrayMember(data, "mails")) entries->push_back(readMailEntry(m));
            return [] {};
        },
        apply);
    if (!listed) return false;
    // The deletes owed: those carried, and those of the mails the server holds as claimed (a
    // claim whose delete was cut off, in this start or an earlier one). A permanent mail stays
    // on the server whatever is sent, so its delete is not owed; it is not listed either.
    std::vector<std::int64_t> owed = carriedMailDeletes;
    for (const MailEntry& e : *entries)
        if (!e.permanent && MailInfo::claimedStatus(e.status) &&
            std::find(owed.begin(), owed.end(), e.id) == owed.end())
            owed.push_back(e.id);
    bool deleted = false;
    if (!owed.empty()) {
        const std::string path = "v1/mails/delete";
        // Its failure is not the refresh's: the error the runner may show stays as it was.
        const std::string text = errorText;
        std::string reply;
        deleted = sendCurl(baseUrl + path, makeBody(idList(owed)), reply, 0) &&
                  readReply(reply, nullptr, nullptr, [](int) { return true; });
        if (!deleted) {
            platform::log("game API: " + path + ": the deletes of " + std::to_string(owed.size()) +
                          " claimed mails stay owed");
            errorText = text;
        }
    }
    if (apply)
        *apply = [entries, owed = std::move(owed), deleted] {
            UserDataManager* state = UserDataManager::Instance();
            if (deleted)
                state->mailDeletesAnswered(owed);
            else
                state->oweMailDeletes(owed);
            // Counted anew over the new list. Only a refresh that succeeded zeroes it: a
            // failed one leaves the box and its count as they were.
            state->unreadMailCount = 0;
            state->mailList.clear();
            for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
                // A claimed mail is not the player's to see again, deleted now or owed.
                if (MailInfo::claimedStatus(it->status) || std::find(owed.begin(), owed.end(), it->id) != owed.end())
                    continue;
                const bool fill = it->tableText && it->textType == kItemNameTextType;
                state->mailList.push_back(makeMail(*it, fill, kRefreshNameJoin, state));
            }
            state->lastRefreshMailCount = static_cast<int>(state->mailList.size());
        };
    return true;
}

namespace {

// What a claim paid, by counter id, over the reply's "paid" list ({"id", "reward": [{"index",
// "value"}]}, one entry per mail taken, a retried claim's too).
std::map<int, long long> paidByCounter(const Json::Value& paid) {
    std::map<int, long long> out;
    for (const Json::Value& mail : paid) {
        if (!mail.isObject()) continue;
        for (const Json::Value& r : mail["reward"]) {
            if (r.isObject() && r["index"].isInt() && r["value"].isInt64()) out[r["index"].asInt()] += r["value"].asInt64();
        }
    }
    return out;
}

// Each reward of the listed mails of the claimed ids: f(mail id, counter id, amount).
template <class F>
void eachListedReward(const std::vector<std::int64_t>& claimed, F f) {
    for (const auto& mail : UserDataManager::Instance()->mailList) {
        if (!mail || std::find(claimed.begin(), claimed.end(), static_cast<std::int64_t>(mail->mailId)) == claimed.end())
            continue;
        for (int r = 0; r < mail->rewardCount && r < static_cast<int>(mail->rewards.size()); ++r) {
            const REWARD_INFO& reward = mail->rewards[static_cast<std::size_t>(r)];
            f(static_cast<std::int64_t>(mail->mailId), static_cast<int>(reward.itemId.get().getInt64()),
              reward.amount.get().getInt64());
        }
    }
}

// A server that names no "paid": what the listed mails of the claimed ids hold.
std::map<int, long long> paidByMailList(const std::vector<std::int64_t>& claimed) {
    std::map<int, long long> out;
    eachListedReward(claimed, [&out](std::int64_t, int id, long long amount) { out[id] += amount; });
    return out;
}

// The reply's counters are the server's after the claim. A counter the device changed since its
// last upload (still pending) is stale there, and taking it would lose what the device gained
// meanwhile: that one keeps the device's value plus what the claim paid of it, and goes up with
// the next upload. The others are the server's.
void loadClaimedAssets(const Json::Value& assets, const std::map<int, long long>& paid) {
    UserDataManager* state = UserDataManager::Instance();
    ItemInfo* items = state->getItemInfo();
    const std::map<std::string, long long> pending = NetDataManager::Instance()->pendingAssets();
    if (pending.empty() || !assets.isArray()) {
        items->load(assets, 0);
        return;
    }
    Json::Value merged(Json::arrayValue);
    for (const Json::Value& e : assets) {
        Json::Value kept = e;
        if (e.isObject() && e["index"].isInt() && pending.count(std::to_string(e["index"].asInt()))) {
            const int index = e["index"].asInt();
            const auto gained = paid.find(index);
            kept["value"] = Json::Int64(items->get(static_cast<ItemInfo::ETYPE>(index)).getInt64() +
                                        (gained != paid.end() ? gained->second : 0));
        }
        merged.append(kept);
    }
    items->load(merged, 0);
}

// A claim's payment is the server's change, taken by a load: the ledger hears each mail's
// rewards under its tag ("M" and the mail's id), from the reply's "paid" list or, from a server
// that names none, from the listed mails of the claimed ids.
void ledgerOfClaim(const Json::Value* paid, const std::vector<std::int64_t>& claimed) {
    if (paid) {
        for (const Json::Value& mail : *paid) {
            if (!mail.isObject()) continue;
            for (const Json::Value& r : mail["reward"])
                if (r.isObject() && r["index"].isInt() && r["value"].isInt64())
                    ItemInfo::ledger(r["index"].asInt(), r["value"].asInt64(), "M" + mail["id"].asString());
        }
        return;
    }
    eachListedReward(claimed, [](std::int64_t mail, int id, long long amount) {
        ItemInfo::ledger(id, amount, "M" + std::to_string(mail));
    });
}

// The reader of both reward replies.
HttpRequestInfo::ReplyReader rewardReader(HttpRequestInfo* client) {
    return [client](const Json::Value& data) -> HttpRequestInfo::ApplyStep {
        std::vector<std::int64_t> success = intList(replyread::arrayMember(data, "success_id_arr"));
        std::vector<std::int64_t> failed = intList(replyread::arrayMember(data, "failed_id_arr"));
        const bool hasAssets = replyread::has(data, "assets");
        Json::Value assets = hasAssets ? data["assets"] : Json::Value();
        const bool hasPaid = replyread::has(data, "paid");
        Json::Value paidList = replyread::arrayMember(data, "paid");
        std::map<int, long long> paid = paidByCounter(paidList);
        return [client, success = std::move(success), failed = std::move(failed), hasAssets, assets = std::move(assets),
                hasPaid, paid = std::move(paid), paidList = std::move(paidList)] {
            client->rewardSuccessIds = success;
            client->rewardFailedIds = failed;
            // Taken: each is owed its delete until one is answered.
            UserDataManager::Instance()->oweMailDeletes(success);
            if (!hasAssets) return;
            ledgerOfClaim(hasPaid ? &paidList : nullptr, success);
            loadClaimedAssets(assets, hasPaid ? paid : paidByMailList(success));
        };
    };
}

}  // namespace

bool HttpRequestInfo::mailClaim(const std::vector<std::int64_t>& ids, ApplyStep* apply) {
    if (apply) *apply = [] {};
    const std::string path = NetDataManager::kPathMailClaim;
    const std::uint64_t account = UserDataManager::Instance()->accountId;
    NetDataManager* net = NetDataManager::Instance();
    // The open claim waits with the pending saves, so a close or a crash keeps it too.
    NetDataManager::MailClaim claim = net->openMailClaim();
    if (claim.open() && claim.account != account) claim = NetDataManager::MailClaim();
    // Whether the server may have carried this claim out without the device hearing of it.
    bool unheard = claim.open();
    if (claim.open()) {
        // The open claim takes these mails too: what it took already is answered as taken by
        // it, the rest is taken now, under the same id.
        for (std::int64_t id : ids)
            if (std::find(claim.mails.begin(), claim.mails.end(), id) == claim.mails.end()) claim.mails.push_back(id);
    } else {
        // Nothing to claim: the body is the styled null value, as before claims had ids.
        if (ids.empty()) return request(path, makeBody(Json::Value()), rewardReader(this), apply);
        // The same mails of the same account make the same claim, in any process: once they
        // are taken, claiming them again can only be a retry.
        std::string list;
        for (std::int64_t id : ids) list += std::to_string(id) + ",";
        const auto* bytes = reinterpret_cast<const unsigned char*>(list.data());
        claim.id = std::to_string(account) + "-" + std::to_string(ids.front()) + "-" + std::to_string(ids.size()) +
                   "-" + std::to_string(CCrc32::GetCrc32(bytes, static_cast<unsigned long>(list.size()), 0, 0));
        claim.mails = ids;
        claim.account = account;
    }
    net->setOpenMailClaim(claim);
    Json::Value body = idList(claim.mails);
    body["claim_id"] = claim.id;
    const std::string text = makeBody(body);
    std::string reply;
    bool sent = false;
    for (int n = 0; n < kClaimAttempts && !sent; ++n) {
        sent = sendCurl(baseUrl + path, text, reply, 0);
        if (!sent) {
            unheard = true;
            platform::log("game API: " + path + ": claim " + claim.id + " attempt " + std::to_string(n + 1) +
                          " failed: " + errorText);
        }
    }
    if (!sent) {
        failTransfer(familyOf(path));
        return false;
    }
    const bool ok = readReply(reply, rewardReader(this), apply);
    // A success is the server's word on this claim: what it paid, an unheard attempt's too. A
    // refusal (or a reply that is not the game's) of a later attempt says nothing of one
    // unheard before it: the claim stays open, and the next upload or claim asks again.
    if (ok || !unheard) {
        net->setOpenMailClaim(NetDataManager::MailClaim());
    } else {
        platform::log("game API: " + path + ": claim " + claim.id + " stays open: " + errorText);
    }
    return ok;
}

std::string HttpRequestInfo::openMailClaim() const { return NetDataManager::Instance()->openMailClaim().id; }

bool HttpRequestInfo::httpRequestOneMailsReward(std::int64_t mailId, ApplyStep* apply) { return mailClaim({mailId}, apply); }

bool HttpRequestInfo::httpRequestAllMailsReward(ApplyStep* apply) {
    return mailClaim(bulkRewardIds(UserDataManager::Instance()), apply);
}

bool HttpRequestInfo::httpRequestDeleteOneMail(std::int64_t mailId, ApplyStep* apply) {
    return request(
        "v1/mails/delete", makeBody(idList({mailId})),
        [mailId](const Json::Value&) -> ApplyStep {
            return [mailId] {
                UserDataManager* state = UserDataManager::Instance();
                auto& list = state->mailList;
                auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m->mailId == mailId; });
                if (it != list.end()) list.erase(it);
                recountUnread(state);
                state->mailDeletesAnswered({mailId});
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestDeleteMails(ApplyStep* apply) {
    std::vector<std::int64_t> ids = bulkDeleteIds(UserDataManager::Instance());
    // The owed deletes of claimed mails go too: the box no longer lists them.
    for (std::int64_t id : carriedMailDeletes)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    const std::string body = ids.empty() ? makeBody(Json::Value()) : makeBody(idList(ids));
    return request(
        "v1/mails/delete", body,
        [ids](const Json::Value&) -> ApplyStep {
            return [ids, sent = std::set<std::int64_t>(ids.begin(), ids.end())] {
                // Only the mails sent go: the server keeps unsent permanent ones, so the box
                // keeps them too. The unread count stays (only read mails were sent).
                UserDataManager* state = UserDataManager::Instance();
                auto& list = state->mailList;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const auto& m) {
                                              return !m->permanent && m->status != 0 && sent.count(m->mailId) != 0;
                                          }),
                           list.end());
                state->mailDeletesAnswered(ids);
            };
        },
        apply);
}

// [SECTION] shop and user

bool HttpRequestInfo::httpRequestBuyStore(std::int32_t index, ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    body["store_idx"] = index;
    return request(
        "v1/shop/buy/mail", makeBody(body),
        [](const Json::Value& data) -> ApplyStep {
            std::vector<std::pair<int, unsigned long long>> pairs;
            for (const Json::Value& p : replyread::arrayMember(data, "current_assets")) {
                if (!p.isArray()) Json::throwLogicError("an asset pair is not an array");
                pairs.emplace_back(p[0].asInt(), p[1].asUInt64());
            }
            return [pairs = std::move(pairs)] {
                UserDataManager* state = UserDataManager::Instance();
                ItemInfo* items = state->getItemInfo();
                for (const auto& [id, amount] : pairs) {
                    items->set(static_cast<ItemInfo::ETYPE>(id), RXInteger(amount));
                    if (id == ItemInfo::PEMBERLO || id == ItemInfo::PEMBERLO_FREE) state->updateTotalPemberlo();
                }
                if (state->hasMailStoreGoods) {
                    const auto& price = state->mailStoreGoods;
                    if (price.priceItem == kJewel || price.priceItem == kBonusJewel) {
                        state->getProgressHooks().dailyQuest(ItemInfo::kQuestJewelsSpent,
                                                             static_cast<int>(std::llabs(price.priceAmount)));
                    }
                }
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestBuyAdfreepass(ApplyStep* apply) {
    return request(
        "v1/user/buy_adfreepass", makeBody(Json::Value()),
        [](const Json::Value&) -> ApplyStep {
            return [] {
                UserDataManager* state = UserDataManager::Instance();
                state->adFree = true;
                state->getPlayerBattleInfo()->set(PlayerBattleInfo::AD_FREE_PASS, 1);
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestChangeNickName(ApplyStep* apply) {
    const std::string requested = UserDataManager::Instance()->requestedNickname;
    Json::Value body(Json::objectValue);
    body["nickname"] = requested;
    return request(
        "v1/user/change_nickname", makeBody(body),
        [this, requested](const Json::Value& data) -> ApplyStep {
            Json::Value token = replyread::member(data, "accessToken");
            return [this, requested, token = std::move(token)] {
                storeUserToken(token);
                UserDataManager::Instance()->nickname = requested;
            };
        },
        apply);
}

bool HttpRequestInfo::httpRequestReportChat(const std::string& target, const std::string& message, ApplyStep* apply) {
    Json::Value body(Json::objectValue);
    body["message"] = message;
    body["target"] = target;
    return request("v1/user/report_chat", makeBody(body), nullptr, apply);
}

// [SECTION] the direct uploads

bool HttpRequestInfo::httpRequestUpdateAsset(ApplyStep* apply) {
    if (apply) *apply = [] {};
    // Absolute values without the credit of a claim that may have been carried out would
    // overwrite it: they wait for the synchronisation, which sends the claim first.
    if (NetDataManager::Instance()->countersHeldFor(UserDataManager::Instance()->accountId)) {
        platform::log("game API: v1/user/update_assets: held back while the mail claim " + openMailClaim() +
                      " waits for its answer");
        return true;
    }
    std::map<std::string, std::int64_t> sent;
    {
        std::lock_guard<std::mutex> lock(saveMutex);
        sent = pendingAssets;
    }
    Json::Value body(Json::objectValue);
    body["assets"] = Json::Value(Json::arrayValue);
    // The map's order is the ascending order of the ids' decimal texts.
    for (const auto& [id, value] : sent) {
        Json::Value e(Json::objectValue);
        e["index"] = std::atoi(id.c_str());
        e["value"] = Json::Int64(value);
        body["assets"].append(e);
    }
    const std::string path = "v1/user/update_assets";
    std::string reply;
    if (!sendCurl(baseUrl + path, compactJson(body), reply, 0)) {
        // Nothing left the device: everything stays pending.
        failTransfer(familyOf(path));
        return false;
    }
    // Only a success says the server applied them. A refusal, a failure or a reply that is not
    // the game's leaves everything pending for the next upload (the values are absolute, so a
    // copy that did arrive is only written again); the failure path carries them over.
    if (!readReply(reply, nullptr, apply)) {
        platform::log("game API: " + path + ": " + std::to_string(sent.size()) +
                      " counters stay pending: " + errorText);
        return false;
    }
    // An entry queued or changed meanwhile differs from what was sent and stays.
    NetDataManager::Instance()->withPendingLocked(
        [&](std::map<std::string, Json::Value>&, std::map<std::string, long long>& assets) {
            for (const auto& [id, value] : sent) {
                auto mirror = pendingAssets.find(id);
                if (mirror != pendingAssets.end() && mirror->second == value) pendingAssets.erase(mirror);
                auto own = assets.find(id);
                if (own != assets.end() && own->second == value) assets.erase(own);
            }
        });
    return true;
}

void HttpRequestInfo::buildSaveDataBody() {
    NetDataManager::Instance()->withPendingLocked(
        [this](std::map<std::string, Json::Value>& saveData, std::map<std::string, long long>&) {
            saveDataBody = Json::Value(Json::objectValue);
            saveDataBody["savedata"] = NetDataManager::saveDataArray(pendingSaveData);
            pendingSaveData.clear();
            saveData.clear();
        });
}

bool HttpRequestInfo::httpRequestUpdateSaveData(ApplyStep* apply) {
    if (apply) *apply = [] {};
    Json::Value sent;
    {
        std::lock_guard<std::mutex> lock(saveMutex);
        sent = saveDataBody;
    }
    // The writer's own output: its escapes are what keep a quote inside a text valid JSON.
    const std::string body = compactJson(sent);
    const std::string path = "v1/user/update/savedata";
    std::string reply;
    bool ok = sendCurl(baseUrl + path, body, reply, 0);
    if (!ok) {
        failTransfer(familyOf(path));
    } else {
        ok = readReply(reply, nullptr, apply);
    }
    NetDataManager::Instance()->withPendingLocked(
        [&](std::map<std::string, Json::Value>& saveData, std::map<std::string, long long>&) {
            saveDataBody = Json::Value();
            if (ok) return;
            // Not stored: the documents wait for the next upload, unless their owner queued a
            // newer one meanwhile.
            for (const Json::Value& e : sent["savedata"]) {
                const std::string name = e["type"].asString();
                if (saveData.count(name) || pendingSaveData.count(name)) continue;
                saveData[name] = e["data"];
                pendingSaveData[name] = e["data"];
            }
        });
    return ok;
}
