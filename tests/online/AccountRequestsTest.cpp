// The account and configuration requests: the bodies the server receives and what each
// reply leaves in the player state once its apply step has run.
#include <functional>
#include <string>
#include <vector>

#include "AccountTestFixture.h"
#include "engine/RXTime.h"
#include "guild/GuildInfo.h"
#include "online/NetDataManager.h"
#include "player/ContentsOpenManager.h"
#include "player/MailInfo.h"
#include "support/LogCapture.h"

namespace onlinetest {
namespace {

// Builds expected times with the application's own conversion, from whole seconds, so the
// comparison with the state's times can be exact.
_FILETIME unixTime(unsigned long long seconds) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(seconds);
    _FILETIME t;
    app::TimeValToFileTime(t, tv);
    return t;
}

// One integer for a file time, so that EXPECT_EQ can compare two of them and print both.
unsigned long long ticks(_FILETIME t) { return app::FT2ULL(t); }

class AccountRequests : public AccountFixture {};

// The body is compared as text, so key order and tabs count too. The keys come in alphabetical
// order, which puts the optional channel between app_id and did: the cases differ in the head and
// share the tail.
TEST_F(AccountRequests, TheLoginBodyAsTheServerReceivedItAndTheRealLogin) {
    const std::string expectedTail =
        "\t\"did\" : \"10000000001\",\n"
        "\t\"is_native\" : true,\n"
        "\t\"login_token\" : \"" +
        std::string(kLoginToken) +
        "\",\n"
        "\t\"login_type\" : \"none\",\n"
        "\t\"nickname\" : \"tester\",\n"
        "\t\"player_id\" : \"" +
        state->devicePlayerId +
        "\",\n"
        "\t\"rank_index\" : 0\n"
        "}\n";
    struct Case {
        int channel;
        std::string head;
    };
    // With a selected channel of -1 the key is left out altogether; 2 is sent as a number.
    const std::vector<Case> cases = {
        {-1, "{\n\t\"app_id\" : \"org.example.test\",\n"},
        {2, "{\n\t\"app_id\" : \"org.example.test\",\n\t\"channel\" : 2,\n"},
    };
    // Opened before the first login and read after the token refresh, so the search for the login
    // token covers all three requests.
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        state->selectedChannel = c.channel;
        ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
        EXPECT_EQ(lastBody(), c.head + expectedTail);
        // The server's own login answered: an account, a token sent with the next request.
        EXPECT_NE(state->accountId, 0u);
        EXPECT_FALSE(client->getAccessToken().empty());
        EXPECT_EQ(client->getAccessToken(), state->accessToken);
    }
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestRefreshToken)) << client->errorText;
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(kLoginToken), std::string::npos) << line;
    EXPECT_EQ(server.log().find(kLoginToken), std::string::npos);
}

TEST_F(AccountRequests, TheLoginDropsPendingUploadsEvenWhenItsTransferFails) {
    NetDataManager::Instance()->setSaveData("quest", Json::Value(Json::objectValue));
    NetDataManager::Instance()->setSaveAsset(300001, 5);
    {
        // The client has pending maps of its own, guarded by this mutex. The block gives the lock
        // back before the login, which has to empty the same maps.
        std::lock_guard<std::mutex> lock(client->saveMutex);
        client->pendingAssets["300001"] = 5;
        client->pendingSaveData["quest"] = Json::Value(Json::objectValue);
    }
    // With the server down there is no reply to apply, so the empty queues below show that the
    // login drops them without needing success.
    server.server().stop();
    EXPECT_FALSE(run(&HttpRequestInfo::httpRequestLogin));
    EXPECT_EQ(client->errorCode, HttpRequestInfo::kNetworkErrorCode);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty());
    EXPECT_TRUE(NetDataManager::Instance()->pendingAssets().empty());
    std::lock_guard<std::mutex> lock(client->saveMutex);
    EXPECT_TRUE(client->pendingAssets.empty());
    EXPECT_TRUE(client->pendingSaveData.empty());
}

TEST_F(AccountRequests, LoginRepliesAndWhatTheyLeave) {
    const unsigned long long deleteAt = 1767000000;
    const std::string token = R"("accessToken":{"accessToken":"tok-new","accessTokenExpiredAt":1767300000})";
    struct Case {
        const char* what;
        std::string data;
        std::function<void(UserDataManager*)> check;
    };
    // Each entry is the data part of a reply with result 0 and a check of what it leaves. The
    // first two end early: an account marked for deletion or blocked gets its type set, but the
    // account id stays. The others go through the full apply.
    const std::vector<Case> cases = {
        {"deletion requested", R"({"type":1,"delete_request_time":)" + std::to_string(deleteAt) + "," + token + "}",
         [&](UserDataManager* s) {
             EXPECT_EQ(s->accountType, 1);
             // The expected time is 7 days and 9 hours after the request: 1767000000 is 2025-12-29
             // 09:20 UTC, which gives 2026-01-05 18:20.
             EXPECT_EQ(ticks(s->deleteTime), ticks(app::FTAdd(unixTime(deleteAt), 7, 9, 0, 0)));
             EXPECT_EQ(client->getAccessToken(), "tok-new");
             // Neither the clock nor the rest of the state moved.
             EXPECT_EQ(s->accountId, 77u);
             EXPECT_EQ(s->mailList.size(), 1u);
         }},
        {"blocked", R"({"type":10,)" + token + "}",
         [&](UserDataManager* s) {
             EXPECT_EQ(s->accountType, 10);
             EXPECT_EQ(client->getAccessToken(), "");
             EXPECT_EQ(s->accountId, 77u);
         }},
        {"channel null", R"({"time":1767225600,)" + token + R"(,"user":{"account_id":5,"channel":null,"guild_id":9}})",
         [&](UserDataManager* s) {
             EXPECT_EQ(s->selectedChannel, 0);
             EXPECT_EQ(s->accountId, 5u);
             EXPECT_EQ(s->getGuildInfo()->guildId, 9);
             EXPECT_EQ(client->getAccessToken(), "tok-new");
             // A full login without mails empties the list, while the deletion reply above kept
             // its one mail.
             EXPECT_TRUE(s->mailList.empty());
         }},
        {"a configured channel", R"({"time":1767225600,"remote":{"CHANNEL":[20240301]},"user":{"channel":0}})",
         [&](UserDataManager* s) {
             // The configured dates are numbers in year, month, day form, and channel 0 takes the
             // first: 20240301 is 1 March 2024. The loop then expects each content's time to be
             // that day plus its own DAYS value.
             _FILETIME day;
             app::DateToFileTime(2024, 3, 1, 0, 0, 0, day);
             EXPECT_EQ(ticks(s->channelStartDay), ticks(day));
             ContentsOpenManager* contents = s->getContentsOpenManager();
             for (int i = 0; i < contents->getCount(); ++i) {
                 ContentsOpenInfo* info = contents->getContentsOpenInfo(i);
                 EXPECT_EQ(ticks(info->timeStamp),
                           ticks(app::FTAdd(day, info->getInt(ContentsOpenInfo::DAYS), 0, 0, 0)));
             }
         }},
        {"a channel beyond the configured dates",
         R"({"time":1767225600,"remote":{"CHANNEL":[20240301]},"user":{"channel":3}})",
         [&](UserDataManager* s) {
             // One date is configured, so index 3 has none: the channel is kept as sent and the
             // start day comes from the present time.
             EXPECT_EQ(s->selectedChannel, 3);
             EXPECT_EQ(ticks(s->channelStartDay), ticks(app::FTDefaultDayTime(app::FTGetNow())));
         }},
        {"an account id past 2^31",
         R"({"time":1767225600,"user":{"account_id":4294967301,"player_id":"p-1","nickname":"Ann","login_type":"none"}})",
         [&](UserDataManager* s) {
             // The id is 2^32 + 5, so one cut to 32 bits would show up as 5.
             EXPECT_EQ(s->accountId, 4294967301u);
             EXPECT_EQ(s->playerId, "p-1");
             EXPECT_EQ(s->nickname, "Ann");
             EXPECT_EQ(s->loginType, "none");
         }},
        {"three mails",
         R"({"time":1767225600,"mails":[
             {"id":1,"status":0,"title":{"en":"a"},"desc":{"en":"x"}},
             {"id":2,"status":1,"title":{"en":"b"},"desc":{"en":"y"}},
             {"id":3,"status":0,"title":{"en":"c"},"desc":{"en":"z"}}]})",
         [&](UserDataManager* s) {
             ASSERT_EQ(s->mailList.size(), 3u);
             EXPECT_EQ(s->mailList[0]->mailId, 1);
             EXPECT_EQ(s->mailList[2]->title, "c");
             // Status 0 counts as unread, and the three mails have 0, 1 and 0.
             EXPECT_EQ(s->unreadMailCount, 2);
             EXPECT_TRUE(s->newMailFlag);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one client and one state, so known marks are set again before each
        // reply. With account 77 and one blank mail in place, a check can tell a value left alone
        // from one that was replaced.
        client->setAccessToken("");
        state->accountId = 77;
        state->accountType = 0;
        state->newMailFlag = false;
        state->mailList.clear();
        state->mailList.push_back(std::make_unique<MailInfo>());
        script("v1/auth/login", R"({"result":0,"data":)" + c.data + "}");
        ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
        // A failed ASSERT inside a check leaves just that lambda, so the remaining cases still
        // run; a failed login above ends the whole test.
        c.check(state);
    }
}

// The wrong types sit at different depths, from the user block down to a reward's value inside a
// mail. The result is 0 each time, so the failure comes from reading the data, before the account
// id is touched.
TEST_F(AccountRequests, ALoginReplyThatCannotBeReadChangesNothing) {
    state->accountId = 77;
    for (const char* data : {R"({"user":{"account_id":"many"}})", R"({"user":7})", R"({"mails":{"id":1}})",
                             R"({"mails":[{"id":1,"reward":[{"index":1,"value":"lots"}]}]})"}) {
        SCOPED_TRACE(data);
        script("v1/auth/login", std::string(R"({"result":0,"data":)") + data + "}");
        EXPECT_FALSE(run(&HttpRequestInfo::httpRequestLogin));
        EXPECT_EQ(client->errorText, HttpRequestInfo::kParserFailedText);
        EXPECT_EQ(state->accountId, 77u);
    }
}

// --- one mail entry

std::unique_ptr<MailInfo> mailOf(const std::string& json, UserDataManager* state, bool fill = true) {
    // Takes one entry through reading and building without a login. The fill flag decides whether
    // the item name placeholder is replaced, and the comma goes between several names.
    Json::Value v;
    Json::Reader().parse(json, v);
    return HttpRequestInfo::makeMail(HttpRequestInfo::readMailEntry(v), fill, ",", state);
}

TEST_F(AccountRequests, MailEntriesTakeTheirTextsRewardsAndTime) {
    auto table = mailOf(R"({"id":4294967299,"status":2,"text_type":2,"title":{"index":5},
                           "desc":{"index":7,"arg":[3]},"is_permanent":true,"post_date":1767000000})",
                        state, false);
    // The id is 2^32 + 3, past what 32 bits hold. Text type 2 takes the title and text from a
    // table by index, here 5 and 7.
    EXPECT_EQ(table->mailId, 4294967299LL);
    EXPECT_EQ(table->status, 2);
    EXPECT_EQ(table->title, "Season reward #ITEM_NAME#");
    EXPECT_EQ(table->text, "You placed 3. Rank 3 rewards inside.");
    EXPECT_TRUE(table->permanent);
    EXPECT_EQ(ticks(table->postTime), ticks(app::FTAdd(unixTime(1767000000), 0, 9, 0, 0)));
    // Status 2 does not count as unread. The next mail gives no status and does count, so a
    // missing one is treated like 0.
    EXPECT_EQ(state->unreadMailCount, 0);

    auto free = mailOf(R"({"title":{"en":"Hello","fr":null},"desc":{"en":""}})", state);
    EXPECT_EQ(free->title, "Hello");
    EXPECT_EQ(free->text, "Hello");
    EXPECT_EQ(state->unreadMailCount, 1);

    std::string rewards;
    for (int i = 0; i < 20; ++i) {
        if (i) rewards += ",";
        rewards += "{\"index\":" + std::to_string(300001 + i) + ",\"value\":" + std::to_string(i + 1) + ".9}";
        if (i == 2) rewards += R"(,{"index":1,"value":0},{"index":2,"value":0.4},{"index":3,"value":-5})";
    }
    // Amounts lose their fraction: 1.9 becomes 1, and 0.4 becomes 0 and is skipped like the 0 and
    // the -5. Those three follow the third reward, so slot 3 still holds 300004. Of the 20
    // positive ones the first 15 are kept, ending with 300015.
    auto many = mailOf(R"({"title":{"en":"t"},"desc":{"en":"d"},"reward":[)" + rewards + "]}", state);
    ASSERT_EQ(many->rewardCount, 15);
    EXPECT_EQ(many->rewards[3].itemId.getInt(), 300004) << "zeros and negatives are not counted";
    EXPECT_EQ(many->rewards[0].amount.getInt(), 1);
    EXPECT_EQ(many->rewards[14].itemId.getInt(), 300015);
}

// Names follow the order of the rewards, 300075 before 300001, with a bare comma between them.
// Without rewards the placeholder is simply removed.
TEST_F(AccountRequests, ItemNamesFillTheTitlePlaceholder) {
    struct Case {
        std::string rewards;
        std::string title;
    };
    const std::vector<Case> cases = {
        {R"([{"index":300002,"value":10}])", "Got Jewel!"},
        {R"([{"index":300075,"value":10},{"index":300001,"value":3}])", "Got Time ticket,Gold!"},
        {"[]", "Got !"},
    };
    for (const Case& c : cases) {
        auto mail =
            mailOf(R"({"title":{"en":"Got #ITEM_NAME#!"},"desc":{"en":"d"},"reward":)" + c.rewards + "}", state);
        EXPECT_EQ(mail->title, c.title) << c.rewards;
    }
    EXPECT_EQ(
        mailOf(R"({"title":{"en":"Got #ITEM_NAME#!"},"reward":[{"index":300002,"value":1}]})", state, false)->title,
        "Got #ITEM_NAME#!");

    // The login fills free-text titles and leaves table titles as they are.
    script("v1/auth/login", R"({"result":0,"data":{"mails":[
        {"id":1,"title":{"en":"Got #ITEM_NAME#"},"reward":[{"index":300002,"value":1}]},
        {"id":2,"text_type":2,"title":{"index":5},"desc":{"index":7},"reward":[{"index":300002,"value":1}]}]}})");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
    ASSERT_EQ(state->mailList.size(), 2u);
    EXPECT_EQ(state->mailList[0]->title, "Got Jewel");
    EXPECT_EQ(state->mailList[1]->title, "Season reward #ITEM_NAME#");
}

// --- the other account requests

TEST_F(AccountRequests, ThePlayerIdCheckListsThePlatformAccounts) {
    // The id comes from the platform plugin and is sent as a string. The channel and account set
    // next are stale values, so that the empty list has something to clear.
    HivePlugin::Instance()->playerId = 123456789012LL;
    state->selectedChannel = 4;
    state->platformAccounts.push_back({1, 1});
    script("v1/auth/check/player_id", R"({"result":0,"data":{"info":[]}})");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGetCheckPlayerID));
    EXPECT_EQ(lastBody(), "{\n\t\"player_id\" : \"123456789012\"\n}\n");
    // An empty list leaves no channel selected, the same -1 that makes the login omit the key.
    EXPECT_EQ(state->selectedChannel, -1);
    EXPECT_TRUE(state->platformAccounts.empty());

    script("v1/auth/check/player_id",
           R"({"result":0,"data":{"info":[{"account_id":8589934593,"channel":2},{"account_id":3,"channel":0}]}})");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGetCheckPlayerID));
    ASSERT_EQ(state->platformAccounts.size(), 2u);
    EXPECT_EQ(state->platformAccounts[0].accountId, 8589934593LL);
    EXPECT_EQ(state->selectedChannel, 2);
    HivePlugin::Instance()->playerId = 0;
}

TEST_F(AccountRequests, TheLinkSendsTheMappedLoginType) {
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
    // Names have to match exactly: GOOGLE with a trailing space is not trimmed and is sent as
    // none.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"SIGNIN_APPLE", "apple"}, {"APPLE", "apple"}, {"GOOGLE", "google"}, {"GOOGLE ", "none"},
        {"HIVE", "hive"},          {"GUEST", "guest"}, {"", "none"},
    };
    for (const auto& [platform, sent] : cases) {
        HivePlugin::Instance()->loginType = platform;
        ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLinkAccount)) << client->errorText;
        EXPECT_EQ(lastBody(), std::string("{\n\t\"login_type\" : \"") + sent + "\"\n}\n") << platform;
    }
    HivePlugin::Instance()->loginType.clear();
}

TEST_F(AccountRequests, DeletionAndItsCancellationTakeANewTokenAndDropPendingUploads) {
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
    // The deletion has to run first, since the server refuses a cancellation when no deletion is
    // pending. The upload is queued again in each round because the round before dropped it.
    for (auto member : {&HttpRequestInfo::httpRequestDeleteAccount, &HttpRequestInfo::httpRequestCancelDeleteAccount}) {
        const std::string before = client->getAccessToken();
        NetDataManager::Instance()->setSaveAsset(300001, 9);
        ASSERT_TRUE(run(member)) << client->errorText;
        EXPECT_EQ(lastBody(), "");
        EXPECT_NE(client->getAccessToken(), before);
        EXPECT_TRUE(NetDataManager::Instance()->pendingAssets().empty());
    }
    // A second cancellation is refused by the server: the failure keeps the token.
    const std::string token = client->getAccessToken();
    EXPECT_FALSE(run(&HttpRequestInfo::httpRequestCancelDeleteAccount));
    EXPECT_EQ(client->getAccessToken(), token);
    server.server().stop();
    EXPECT_FALSE(run(&HttpRequestInfo::httpRequestDeleteAccount));
    // A stopped server gives this request the connection error, whereas the login reports the
    // network error.
    EXPECT_EQ(client->errorCode, HttpRequestInfo::kConnectionErrorCode);
}

TEST_F(AccountRequests, TheRemoteConfigurationIsAGetWhoseReplyIsParsed) {
    Json::Value remote;
    // The dates have the same form as in the login's remote block. Both reach the state as channel
    // times, with no login in this test.
    remote["CHANNEL"].append(20240301);
    remote["CHANNEL"].append(20240401);
    server.server().api().setRemoteConfig(remote);
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGetRemoteData)) << client->errorText;
    EXPECT_EQ(server.server().captured().all().back().method, "GET");
    EXPECT_EQ(state->channelTimes.size(), 2u);
}

}  // namespace
}  // namespace onlinetest
