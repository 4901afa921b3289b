// The mail box, shop and user requests, and the direct uploads of asset counters and save
// documents: the bodies the server receives and what each reply leaves once applied.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RequestTestFixture.h"
#include "platform/AccountSdk.h"
#include "player/ItemInfo.h"
#include "player/MailInfo.h"
#include "player/PlayerBattleInfo.h"

namespace onlinetest {
namespace {

// A text that does not parse is reported with its content but does not stop the test: the caller
// goes on with whatever was read, so later expectations may fail as well.
Json::Value parseJson(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string why;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &why)) << text;
    return v;
}

// An empty indentation puts the value on one line, so that an array can be compared with a literal
// such as "[11,13]".
std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

class MailRequests : public RequestFixture {
protected:
    // Puts a mail straight into the device's box, without the server. In these tests status 0 is
    // unread, 1 is read and 2 is claimed. The mail has no rewards unless the test adds them.
    void addMail(std::int64_t id, int status, bool permanent = false) {
        auto m = std::make_unique<MailInfo>();
        m->mailId = id;
        m->status = static_cast<std::int16_t>(status);
        m->permanent = permanent;
        state->mailList.push_back(std::move(m));
    }
    // Keeps the order of the box, so a comparison with this list checks the order as well as the
    // content.
    std::vector<std::int64_t> ids() {
        std::vector<std::int64_t> out;
        for (const auto& m : state->mailList) out.push_back(m->mailId);
        return out;
    }
};

TEST_F(MailRequests, ARefreshRebuildsTheBoxInReverseAndAFailedOneKeepsIt) {
    logIn();
    std::vector<std::uint64_t> serverIds;
    server.server().api().withState([&](gameserver::State& s) {
        gameserver::Account* a = s.account(state->accountId);
        // The server's box starts empty so that the sizes and counts expected below are exact.
        a->mails.clear();
        for (const char* title : {"A", "B", "C"}) {
            gameserver::Mail m;
            m.id = s.nextMailId++;
            // Only B is marked as read, which leaves two unread mails out of three.
            m.status = title[0] == 'B' ? 1 : 0;
            m.title["en"] = title;
            m.desc["en"] = "";
            a->mails.push_back(m);
            serverIds.push_back(m.id);
        }
        return 0;
    });
    // Cleared first, so that the true expected afterwards can only come from the refresh.
    state->newMailFlag = false;
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGetRefreshMail)) << client->errorText;
    ASSERT_EQ(state->mailList.size(), 3u);
    // The server lists A, B, C and the box holds C, B, A, so the mail added last comes first.
    EXPECT_EQ(state->mailList[0]->title, "C");
    EXPECT_EQ(state->mailList[2]->title, "A");
    // Ids past 2^32 come through whole.
    EXPECT_EQ(static_cast<std::uint64_t>(state->mailList[0]->mailId), serverIds[2]);
    EXPECT_EQ(state->lastRefreshMailCount, 3);
    EXPECT_EQ(state->unreadMailCount, 2);
    EXPECT_TRUE(state->newMailFlag);

    // A refusal must leave both the list and its unread counter as the successful refresh set
    // them; a box emptied before the reply was checked would fail here.
    script("v1/mails/refresh", R"({"result":-20})");
    EXPECT_FALSE(run(&HttpRequestInfo::httpRequestGetRefreshMail));
    EXPECT_EQ(client->errorCode, -20);
    EXPECT_EQ(state->mailList.size(), 3u);
    EXPECT_EQ(state->unreadMailCount, 2);
}

TEST_F(MailRequests, TableMailsOfTextTypeTwoNameTheirItems) {
    // The three mails carry the same rewards, so the differences between their titles come from
    // the text type and the kind of title alone.
    const std::string rewards = R"("reward":[{"index":300008,"value":5},{"index":300001,"value":9}])";
    scriptData("v1/mails/refresh", R"({"mails":[
        {"id":1,"text_type":3,"title":{"index":5},"desc":{"index":7},)" +
                                       rewards + R"(},
        {"id":2,"text_type":2,"title":{"index":5},"desc":{"index":7},)" +
                                       rewards + R"(},
        {"id":3,"title":{"en":"Free #ITEM_NAME#"},"desc":{"en":"x"},)" +
                                       rewards + "}]}");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGetRefreshMail)) << client->errorText;
    ASSERT_EQ(ids(), (std::vector<std::int64_t>{3, 2, 1}));
    // A title sent as text is shown as it came: the placeholder stays although the mail has
    // rewards.
    EXPECT_EQ(state->mailList[0]->title, "Free #ITEM_NAME#");
    // For text type 2 the placeholder is replaced by the item names in the order of the rewards,
    // 300008 and then 300001, joined by a comma. The amounts 5 and 9 do not appear.
    EXPECT_EQ(state->mailList[1]->title, "Season reward Time ticket, Gold");
    // Text type 3 uses the same title from the table but leaves its placeholder in place.
    EXPECT_EQ(state->mailList[2]->title, "Season reward #ITEM_NAME#");
}

TEST_F(MailRequests, BulkRewardsSendTheMailsTheyMayClaim) {
    logIn();
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> mails;  // status, permanent
        std::string body;
    };
    // Ids are given out from 11 upwards. In the mixed case 12 is already claimed and 14 is
    // permanent, which leaves 11 and 13. With no mail to claim the request still goes out, with a
    // null body.
    const std::vector<Case> cases = {
        {"only permanent", {{0, true}, {1, true}}, "null\n"},
        {"only taken", {{2, false}, {2, false}}, "null\n"},
        {"mixed", {{0, false}, {2, false}, {1, false}, {1, true}}, "[11,13]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state->mailList.clear();
        for (std::size_t i = 0; i < c.mails.size(); ++i) {
            addMail(11 + static_cast<std::int64_t>(i), c.mails[i].first, c.mails[i].second);
        }
        // The same reply answers each case, also those that named no mail, so applying it does not
        // depend on what was sent. The gold is 2^32, which a 32-bit counter would turn into 0.
        scriptData("v1/mails/get_reward", R"({"success_id_arr":[11],"failed_id_arr":[13],
            "assets":[{"index":300001,"value":4294967296}]})");
        ASSERT_TRUE(run(&HttpRequestInfo::httpRequestAllMailsReward)) << client->errorText;
        if (c.body == "null\n") {
            EXPECT_EQ(lastBody(), c.body);
        } else {
            // The claim names itself: the same mails of the same account, the same claim.
            const Json::Value body = parseJson(lastBody());
            EXPECT_EQ(compact(body["mails"]), c.body);
            // Searching backwards from position 0 makes this a test of the beginning only. The
            // fixed part holds the account, 11 and 2, in line with a first mail 11 and two mails;
            // what follows the last dash is left open.
            EXPECT_EQ(body["claim_id"].asString().rfind(std::to_string(state->accountId) + "-11-2-", 0), 0u)
                << lastBody();
        }
        EXPECT_EQ(client->rewardSuccessIds, std::vector<std::int64_t>{11});
        EXPECT_EQ(client->rewardFailedIds, std::vector<std::int64_t>{13});
        EXPECT_EQ(state->getItemInfo()->get(ItemInfo::GOLD), RXInteger(4294967296LL));
    }
    // A reply without the lists empties them and leaves the counters.
    scriptData("v1/mails/get_reward", "{}");
    // The id is 2^32 + 5, so an id cut to 32 bits would be sent as 5 and the search in the body
    // would fail.
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestOneMailsReward(4294967301LL, a); }));
    EXPECT_NE(lastBody().find("4294967301"), std::string::npos);
    EXPECT_TRUE(client->rewardSuccessIds.empty());
    EXPECT_EQ(state->getItemInfo()->get(ItemInfo::GOLD), RXInteger(4294967296LL));
}

TEST_F(MailRequests, AClaimKeepsWhatTheDeviceGainedSinceItsLastUploadAndAddsTheMailsPay) {
    logIn();
    ItemInfo* items = state->getItemInfo();
    items->set(ItemInfo::GOLD, 1500LL);  // a gain the server has not received yet
    addMail(11, 0);
    // The list owns the mail through a unique_ptr, so this pointer stays valid when the next
    // addMail makes the list grow.
    MailInfo* mail = state->mailList.back().get();
    REWARD_INFO* reward = mail->addReward();
    reward->itemId = RXInteger(300001);
    reward->amount = RXInteger(200);
    addMail(12, 0);
    // The server's counters after the claim: its stale gold plus the mail's, and jewels the
    // device has not touched.
    scriptData("v1/mails/get_reward", R"({"success_id_arr":[11],"failed_id_arr":[12],
        "assets":[{"index":300001,"value":1200},{"index":300002,"value":77}]})");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestAllMailsReward)) << client->errorText;
    // The device's unsent 1500 plus the mail's 200 makes 1700. Taking the server's 1200 would lose
    // the gain, and adding to it would count the mail twice.
    EXPECT_EQ(items->get(ItemInfo::GOLD), RXInteger(1700LL));
    // Jewels have no unsent change on the device, so the server's value is taken as it is.
    EXPECT_EQ(items->get(ItemInfo::JEWEL), RXInteger(77LL));
    // The sum has to be pending again: the server still holds 1200 and learns of the other 500
    // only through an upload.
    EXPECT_EQ(NetDataManager::Instance()->pendingAssets().at("300001"), 1700) << "goes up with the next upload";
}

// The server carries a claim out and its reply is lost. The claim's next attempt (or, with
// every attempt lost, the player's next claim) is answered with what it paid: the device takes
// it once, keeping a gain it had not uploaded, and the next absolute upload keeps the credit.
TEST_F(MailRequests, ALostClaimReplyIsAnsweredByItsRetryWithWhatItPaidAndTheDeviceTakesItOnce) {
    struct Case {
        const char* what;
        int lost;       // attempts whose reply is lost (the first one carried out)
        bool refusal;   // the next attempt is refused (a busy server's answer, before the claim)
    };
    for (const Case& c : {Case{"the second attempt hears", 1, false}, Case{"every attempt lost", 3, false},
                          Case{"the second attempt refused", 1, true}}) {
        SCOPED_TRACE(c.what);
        logIn();
        ItemInfo* items = state->getItemInfo();
        std::uint64_t mailId = 0;
        server.server().api().withState([&](gameserver::State& s) {
            gameserver::Account* a = s.account(state->accountId);
            // The server's counters start equal to those the device is given below, so that each
            // later difference comes from the claim or from the gain of 50.
            a->assets[ItemInfo::GOLD] = 1000;
            a->assets[ItemInfo::JEWEL] = 40;
            gameserver::Mail m;
            // The id is also kept outside the lambda, for the comparison with the claimed ids.
            m.id = mailId = s.nextMailId++;
            m.title["en"] = "Supply";
            m.desc["en"] = "";
            m.reward = parseJson(R"([{"index":300001,"value":2000},{"index":300002,"value":100}])");
            a->mails = {m};
            return 0;
        });
        ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGetRefreshMail)) << client->errorText;
        items->set(ItemInfo::GOLD, 1000LL);
        items->set(ItemInfo::JEWEL, 40LL);
        // The two calls above queue their values for upload as well. Resetting here drops them, so
        // that the gold set next is the only change the server has not received, 1050 against
        // 1000.
        NetDataManager::Instance()->reset();
        items->set(ItemInfo::GOLD, 1050LL);  // a gain not uploaded yet
        gameserver::ScriptedReply lose;
        // A lost reply still lets the server carry the claim out, while a dropped request gets no
        // answer at all. The lost one must be scripted first, so that the payment has already
        // happened when the later attempts fail.
        lose.lose = true;
        gameserver::ScriptedReply drop;
        drop.drop = true;
        server.server().scripts().add("/api/v1/mails/get_reward", lose);
        // Starts at 1 because the lost reply already counts as one attempt: with 3 lost, two drops
        // follow it.
        for (int n = 1; n < c.lost; ++n) server.server().scripts().add("/api/v1/mails/get_reward", drop);
        // This answers the second attempt. A refusal is an answer, so the request ends there
        // although attempts are left.
        if (c.refusal) script("v1/mails/get_reward", R"({"result":-9})");

        const bool answered = run(&HttpRequestInfo::httpRequestAllMailsReward);
        // With one reply lost the retry is answered; with three lost, or with a refusal, the first
        // request as a whole fails.
        EXPECT_EQ(answered, c.lost < HttpRequestInfo::kClaimAttempts && !c.refusal) << client->errorText;
        if (!answered) {
            // The claim has to stay open after the failure, since the next one must go out under
            // the same claim id for the server to recognise it.
            EXPECT_FALSE(client->openMailClaim().empty());
            EXPECT_EQ(items->get(ItemInfo::JEWEL), RXInteger(40LL)) << "nothing applied without a reply";
            // The player claims again: the same claim goes out.
            ASSERT_TRUE(run(&HttpRequestInfo::httpRequestAllMailsReward)) << client->errorText;
        }
        // An answered claim is closed; left open, it would be sent again in place of the next new
        // one.
        EXPECT_TRUE(client->openMailClaim().empty());
        EXPECT_EQ(client->rewardSuccessIds, std::vector<std::int64_t>{static_cast<std::int64_t>(mailId)});
        // Gold is 1050 + 2000 and jewels are 40 + 100. The same totals are expected whether the
        // first request or the second one got the answer.
        EXPECT_EQ(items->get(ItemInfo::GOLD), RXInteger(3050LL));
        EXPECT_EQ(items->get(ItemInfo::JEWEL), RXInteger(140LL));
        // A set folds equal ids together, so its size is the number of different claims over the
        // attempts of both requests.
        std::set<std::string> claims;
        for (const auto& r : server.server().captured().all())
            if (r.path == "/api/v1/mails/get_reward") claims.insert(parseJson(r.body)["claim_id"].asString());
        EXPECT_EQ(claims.size(), 1u) << "every attempt is the same claim";
        // The server has 1000 + 2000, without the device's gain of 50; a second payment would show
        // as 5000.
        EXPECT_EQ(serverAccount().assets[ItemInfo::GOLD], 3000) << "credited once";
        EXPECT_EQ(serverAccount().assets[ItemInfo::JEWEL], 140);

        // The absolute upload of the device's counters keeps the credit.
        ASSERT_TRUE(run(&HttpRequestInfo::httpRequestUpdateAsset)) << client->errorText;
        // The upload sends the total and not a difference. Had the device missed the payment, its
        // 1050 would have replaced the server's 3000.
        EXPECT_EQ(serverAccount().assets[ItemInfo::GOLD], 3050);
        EXPECT_EQ(serverAccount().assets[ItemInfo::JEWEL], 140);
        // The claim ids of this round must not be counted in the next one, which expects a single
        // id again.
        server.server().captured().clear();
    }
}

TEST_F(MailRequests, DeletesRemoveOnlyWhatWasSent) {
    addMail(1, 0);
    addMail(2, 1);
    addMail(3, 2);
    addMail(4, 1, true);
    scriptData("v1/mails/delete", "{}");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestDeleteMails)) << client->errorText;
    // Of the four mails, 1 is unread and 4 is permanent, so 2 and 3 are sent. The text is compared
    // as a whole, tabs and line ends included.
    EXPECT_EQ(lastBody(), "{\n\t\"mails\" : \n\t[\n\t\t2,\n\t\t3\n\t]\n}\n");
    // The permanent mail was not sent, so the server keeps it and so does the box.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 4}));

    state->mailList.clear();
    addMail(7, 1);
    addMail(8, 0);
    // A second entry with id 7 is there to show that deleting one mail takes out the first match
    // and leaves the other.
    addMail(7, 0);
    scriptData("v1/mails/delete", "{}");
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestDeleteOneMail(7, a); }));
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{8, 7}));
    // The entry removed was a read one and the two that remain are unread, so the count is 2.
    EXPECT_EQ(state->unreadMailCount, 2);
}

// A claimed mail's delete is owed until one is answered: the refresh carries the owed ones and
// those of the mails the server lists as claimed (an earlier start's), and lists none of them.
TEST_F(MailRequests, ARefreshDeletesTheClaimedMailsAndListsNoneOfThem) {
    logIn();
    struct Case {
        const char* what;
        bool cut;  // the delete gets no answer: dropped, or carried out with its reply lost
        bool lose;
    };
    for (const Case& c :
         {Case{"answered", false, false}, Case{"dropped", true, false}, Case{"reply lost", true, true}}) {
        SCOPED_TRACE(c.what);
        // Server mails: owed (claimed here), unread, claimed permanent, claimed in an earlier start.
        std::vector<std::uint64_t> id;
        // The ids are collected in the order of creation: id[0] is owed, id[1] unread, id[2]
        // claimed but permanent, and id[3] claimed without the device knowing of it.
        server.server().api().withState([&](gameserver::State& s) {
            gameserver::Account* a = s.account(state->accountId);
            a->mails.clear();
            for (const auto& [status, permanent] : {std::pair{2, false}, {0, false}, {2, true}, {2, false}}) {
                gameserver::Mail m;
                m.id = s.nextMailId++;
                m.status = status;
                m.permanent = permanent;
                m.title["en"] = "t";
                m.desc["en"] = "";
                a->mails.push_back(m);
                id.push_back(m.id);
            }
            return 0;
        });
        // Reads the server's box anew at each call, so it can be compared before and after a
        // further refresh.
        const auto serverIds = [&] {
            std::vector<std::uint64_t> out;
            for (const gameserver::Mail& m : serverAccount().mails) out.push_back(m.id);
            return out;
        };
        state->mailList.clear();
        // Only the first mail is known here as owed; the delete of id[3] has to come from the
        // status in the server's list.
        state->owedMailDeletes = {static_cast<std::int64_t>(id[0])};
        // A marker text: a failed delete must not put its own error over it, because the player
        // asked for a refresh and that one succeeded.
        client->errorText = "before";
        gameserver::ScriptedReply cut;
        // Exactly one of the two flags is set. With a drop the server still has the mails
        // afterwards, with a lost reply it has already removed them; the device cannot tell the
        // two apart.
        cut.drop = !c.lose;
        cut.lose = c.lose;
        if (c.cut) server.server().scripts().add("/api/v1/mails/delete", cut);
        runner->doNetRefreshMail();
        ASSERT_TRUE(drainOutcome());
        EXPECT_FALSE(PopupManager::Instance()->isOpen) << "the refresh itself succeeded";
        EXPECT_EQ(client->errorText, "before");
        // The permanent mail id[2] is not listed either, although it is claimed and no delete is
        // sent for it.
        ASSERT_EQ(ids(), (std::vector<std::int64_t>{static_cast<std::int64_t>(id[1])})) << "no claimed mail listed";
        EXPECT_EQ(state->lastRefreshMailCount, 1);
        const std::vector<std::int64_t> both = {static_cast<std::int64_t>(id[0]), static_cast<std::int64_t>(id[3])};
        if (!c.cut) {
            // The owed delete comes first and the one found by the refresh second, both in a
            // single request.
            EXPECT_EQ(lastBody(), "{\n\t\"mails\" : \n\t[\n\t\t" + std::to_string(id[0]) + ",\n\t\t" +
                                      std::to_string(id[3]) + "\n\t]\n}\n");
            EXPECT_EQ(serverIds(), (std::vector<std::uint64_t>{id[1], id[2]}));
            EXPECT_TRUE(state->owedMailDeletes.empty());
            continue;
        }
        // Without an answer both ids stay owed, including id[3], which was not in the list before
        // this refresh.
        EXPECT_EQ(state->owedMailDeletes, both);
        // The next refresh carries them again; the server's second delete of one it already
        // removed changes nothing.
        runner->doNetRefreshMail();
        ASSERT_TRUE(drainOutcome());
        EXPECT_EQ(ids(), (std::vector<std::int64_t>{static_cast<std::int64_t>(id[1])}));
        EXPECT_EQ(serverIds(), (std::vector<std::uint64_t>{id[1], id[2]}));
        EXPECT_TRUE(state->owedMailDeletes.empty());
    }
}

// The delete-all carries the owed deletes the box no longer lists; its answer settles them.
TEST_F(MailRequests, TheDeleteAllCarriesTheOwedDeletes) {
    logIn();
    addMail(1, 0);
    addMail(2, 1);
    // Mail 2 is both owed and a read mail in the box, yet it may be sent only once; 9 is owed but
    // no longer in the box.
    state->owedMailDeletes = {2, 9};
    runner->doNetDeleteMails();
    ASSERT_TRUE(drainOutcome());
    EXPECT_EQ(lastBody(), "{\n\t\"mails\" : \n\t[\n\t\t2,\n\t\t9\n\t]\n}\n");
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(state->owedMailDeletes.empty());
}

TEST_F(MailRequests, TheAssetUploadTakesOnlyWhatItSentOffThePendingMaps) {
    logIn();
    NetDataManager* sync = NetDataManager::Instance();
    // With nothing pending this request still goes out, with an empty array, and succeeds.
    runStarted(runner->startRequest(HttpManager::kUpdateAsset));
    EXPECT_EQ(lastBody(), R"({"assets":[]})");
    EXPECT_FALSE(PopupManager::Instance()->isOpen);

    sync->setSaveAsset(300001, 5);
    sync->setSaveAsset(300005, 7);
    gameserver::ScriptedReply answer;
    answer.body = R"({"result":0})";
    server.server().scripts().add("/api/v1/user/update_assets", answer);
    // Holds the server's answer back until open is called, which gives the test a fixed moment
    // between sending and answering.
    testsupport::HeldReply held(server.server(), "/api/v1/user/update_assets");
    runner->doNetSendUpdateAsset();
    ASSERT_TRUE(held.arrived()) << "no asset upload reached the server";
    // Changed while the upload is in flight: the new value waits for the next one.
    sync->setSaveAsset(300001, 6);
    held.open();
    ASSERT_TRUE(drainOutcome()) << "the asset upload's outcome";
    EXPECT_EQ(lastBody(), R"({"assets":[{"index":300001,"value":5},{"index":300005,"value":7}]})");
    // 300005 still had the value that was sent and is removed. 300001 was sent as 5 and is now 6,
    // so it stays; removing by index alone would lose the 6.
    EXPECT_EQ(sync->pendingAssets(), (std::map<std::string, long long>{{"300001", 6}}));
    // The client keeps a map of its own behind this mutex, and the two must agree, or one side
    // would drop or repeat the change.
    std::lock_guard<std::mutex> lock(client->saveMutex);
    EXPECT_EQ(client->pendingAssets, (std::map<std::string, std::int64_t>{{"300001", 6}}));
}

TEST_F(MailRequests, TheSaveDocumentUploadSendsValidJsonAndKeepsWhatFailed) {
    logIn();
    NetDataManager* sync = NetDataManager::Instance();
    Json::Value quest(Json::objectValue);
    // The quotes inside the name must be escaped on the way out and come back unchanged from the
    // server's copy.
    quest["NAME"] = "say \"hi\"";
    sync->setSaveData("quest", quest);
    sync->setSaveData("arena", Json::Value(Json::objectValue));
    runner->doNetSendUpdateSaveData();
    // Taken off both maps as the request starts.
    EXPECT_TRUE(sync->pendingSaveData().empty());
    ASSERT_TRUE(drainOutcome());
    EXPECT_FALSE(PopupManager::Instance()->isOpen) << client->errorText;
    // The documents go out in the order of their names and not in that of the calls, so arena
    // stands before quest; an empty document is sent too.
    EXPECT_EQ(lastBody(), R"({"savedata":[{"data":{},"type":"arena"},{"data":{"NAME":"say \"hi\""},"type":"quest"}]})");
    const Json::Value stored = server.server().api().withState(
        [&](gameserver::State& s) { return s.account(state->accountId)->saves["quest"]; });
    EXPECT_EQ(stored["NAME"].asString(), "say \"hi\"");

    // Refused: the documents go back to pending, but not over one queued meanwhile.
    sync->setSaveData("quest", quest);
    sync->setSaveData("castle", quest);
    gameserver::ScriptedReply drop;
    drop.drop = true;
    // The delay keeps the request open long enough to queue a newer document before the failure is
    // reported.
    drop.delayMs = 1000;
    server.server().scripts().add("/api/v1/user/update/savedata", drop);
    const std::size_t before = requestCount();
    runner->doNetSendUpdateSaveData();
    // Waiting for one request more than before makes sure that the old castle document has been
    // sent when the newer one is queued.
    ASSERT_TRUE(server.server().captured().waitFor(before + 1, std::chrono::seconds(20)));
    Json::Value newer(Json::objectValue);
    newer["NAME"] = "newer";
    sync->setSaveData("castle", newer);
    ASSERT_TRUE(drainOutcome());
    EXPECT_EQ(client->errorCode, HttpRequestInfo::kConnectionErrorCode);
    EXPECT_EQ(client->errorText, HttpRequestInfo::kConnectionErrorText);
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    const auto pending = sync->pendingSaveData();
    ASSERT_EQ(pending.size(), 2u);
    // Nothing replaced quest meanwhile, so the failed document returns. For castle the newer one
    // wins; putting the old one back would undo the player's later progress.
    EXPECT_EQ(pending.at("quest"), quest);
    EXPECT_EQ(pending.at("castle"), newer);
    std::lock_guard<std::mutex> lock(client->saveMutex);
    EXPECT_EQ(client->pendingSaveData.size(), 2u);
    // The body of the failed request is cleared, so its documents exist only in the pending maps.
    EXPECT_TRUE(client->saveDataBody.isNull());
}

TEST_F(MailRequests, UserRequestsAndWhatTheyLeave) {
    logIn();
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestBuyAdfreepass)) << client->errorText;
    EXPECT_EQ(lastBody(), "null\n");
    EXPECT_TRUE(state->adFree);
    EXPECT_EQ(state->getPlayerBattleInfo()->get(PlayerBattleInfo::AD_FREE_PASS), RXInteger(1));

    // Renaming brings a new access token, which the client must take over from the reply; the old
    // one is kept here for the comparison.
    const std::string oldToken = client->getAccessToken();
    state->requestedNickname = "Rosa";
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestChangeNickName)) << client->errorText;
    EXPECT_EQ(state->nickname, "Rosa");
    EXPECT_NE(client->getAccessToken(), oldToken);

    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestReportChat("Bob", "rude words", a); }));
    EXPECT_EQ(lastBody(), "{\n\t\"message\" : \"rude words\",\n\t\"target\" : \"Bob\"\n}\n");

    // Emptied first, so that the error text found afterwards must come from this request.
    HivePlugin::Instance()->setLastErrorText("");
    scriptData("v1/shop/verify_purchase", R"({"is_transaction_finish": false})");
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestVerifyPurchase("", a); }));
    // The request counts as successful although the purchase is not finished; the flag and the
    // error text carry the outcome.
    EXPECT_FALSE(client->transactionFinished);
    EXPECT_EQ(HivePlugin::Instance()->getLastErrorText(), "Verify Error");
    // A store receipt of a real-money package of the sample content is verified by the server.
    const std::string receipt = platform::AccountSdk::getInstance()->receiptFor("pkg_starter", "order-mail-test");
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestVerifyPurchase(receipt, a); }));
    EXPECT_TRUE(client->transactionFinished);
    // A receipt that is not one is refused.
    EXPECT_FALSE(runWith([&](auto* a) { return client->httpRequestVerifyPurchase("receipt", a); }));

    scriptData("v1/shop/buy/mail", R"({"current_assets":[[300001,12],[300003,40]]})");
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestBuyStore(3, a); }));
    // Here the counters arrive as pairs of index and amount instead of objects: 300001 goes to
    // gold, and the 40 of 300003 is read back through getPemberlo.
    EXPECT_EQ(state->getItemInfo()->get(ItemInfo::GOLD), RXInteger(12));
    EXPECT_EQ(state->getPemberlo(), RXInteger(40));
}

}  // namespace
}  // namespace onlinetest
