// The synchronisation worker's timers in frame time, the ping with its token check, and the
// save download's hand-over to the owners, against the local server.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/RXThread.h"
#include "engine/RXTime.h"
#include "events/EventManager.h"
#include "guild/GuildInfo.h"
#include "online/SyncFixture.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "store/StoreManager.h"

namespace synctest {
namespace {

constexpr const char* kPing = "v1/user/ping";

// Timer tests that play the frame thread themselves. The countdowns fall by g->frameTime and not
// by real time, so a minute of play is sixty calls of frame(1.0f).
class SyncTimersTest : public SyncTest {
protected:
    // One lobby frame of this many seconds, as the unpaced host runs it: what is in flight
    // finishes first, so a transfer takes no game time. True when the frame started a task,
    // told by the task's run once it is over: the busy flag read right after the start is
    // already clear again when the worker beat the frame thread to it (a loaded machine).
    bool frame(float seconds) {
        EXPECT_TRUE(RXThread::waitEveryWorker(std::chrono::seconds(30)));
        // Read after the first wait, so a run left over from earlier is not taken for one this
        // frame started.
        const int before = net->finishedRuns();
        g->frameTime = seconds;
        net->proc();
        EXPECT_TRUE(RXThread::waitEveryWorker(std::chrono::seconds(30)));
        return net->finishedRuns() > before;
    }
    // The text goes in unquoted as the value of "data", so it has to be JSON itself.
    void pingReply(const std::string& data) { script(kPing, status(200, R"({"result":0,"data":)" + data + "}")); }
    // A negative count gives a time already passed, which is how the token tests make a deadline
    // overdue.
    static _FILETIME minutesFromNow(int minutes) { return app::FTAdd(app::FTGetNow(), 0, 0, minutes, 0); }
};

TEST_F(SyncTimersTest, WithNothingPendingNoTaskStartsAndTheCountdownStartsAgain) {
    login("idle");
    net->extraUploadInterval = 7;
    // The countdown starts at 20, so twenty frames bring it to exactly 0. The frame that reaches 0
    // does not act yet; the one after it does.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(frame(1.0f)) << i;
    EXPECT_FLOAT_EQ(net->getUploadCountdown(), 0.0f);
    EXPECT_FALSE(frame(1.0f));
    // 20 + 7 = 27: the extra seconds count from the first restart on, and the restart happens even
    // though nothing was queued.
    EXPECT_FLOAT_EQ(net->getUploadCountdown(), 27.0f);
    EXPECT_TRUE(paths().empty());
}

TEST_F(SyncTimersTest, WithFortyMoreSecondsUploadsComeEverySixtySeconds) {
    login("every-minute");
    net->extraUploadInterval = 40;
    net->initPing();
    net->setSaveData("quest", doc("Q", 1));
    for (int i = 0; i < 20; ++i) frame(1.0f);
    EXPECT_FALSE(net->busy);
    EXPECT_TRUE(frame(1.0f)) << "20 s in";
    EXPECT_FLOAT_EQ(net->getUploadCountdown(), 60.0f);
    finish();
    for (int second = 1; second <= 60; ++second) {
        // Something is queued in each second, so an upload that came too early would have a
        // document to send and would show.
        net->setSaveData("quest", doc("Q", second));
        // A ping may start a task within this minute, so a started task alone is no failure; only
        // an upload is.
        ASSERT_FALSE(frame(1.0f) && net->getTask() == NetDataManager::TASK_UPLOAD) << second;
        finish();
    }
    // Sixty frames took the countdown from 60 to 0, and the upload falls on the next one.
    EXPECT_TRUE(frame(1.0f));
    EXPECT_EQ(net->getTask(), NetDataManager::TASK_UPLOAD);
    finish();
}

TEST_F(SyncTimersTest, ABusyRequestClientPutsTheUploadOffToTheFirstFreeFrame) {
    login("runner-busy");
    net->setSaveData("quest", doc("Q", 1));
    client()->busy = true;
    // Twenty-five seconds run past the 20 second countdown, yet the queued document has to wait
    // for the client.
    for (int i = 0; i < 25; ++i) EXPECT_FALSE(frame(1.0f)) << i;
    EXPECT_LT(net->getUploadCountdown(), 0.0f) << "it keeps running below 0";
    client()->busy = false;
    EXPECT_TRUE(frame(1.0f));
    // A full interval counts from the late upload; the seconds spent below 0 are not taken off it.
    EXPECT_FLOAT_EQ(net->getUploadCountdown(), NetDataManager::kUploadInterval);
    finish();
    // The frames that were put off did not pile up into several uploads.
    EXPECT_EQ(bodiesTo("v1/user/update/savedata").size(), 1u);
}

TEST_F(SyncTimersTest, ANewPingIntervalCountsFromTheNextPingAndTheCountdownWaitsForTheReply) {
    login("pinger");
    net->extraUploadInterval = 1000;  // keep the uploads out of the way
    // An hour ahead of the device, so the sync shows.
    const unsigned long long serverNow = static_cast<unsigned long long>(std::time(nullptr)) + 3600;
    // The reply carries both a new interval, 45000 ms, and a server time. The first takes effect
    // without a frame, the second needs one.
    pingReply(R"({"next_ping_ms":45000,"time":)" + std::to_string(serverNow) + "}");
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(frame(1.0f)) << i;
    EXPECT_TRUE(frame(1.0f)) << "the first ping after 30 s";
    EXPECT_TRUE(net->isPingInFlight());
    EXPECT_FLOAT_EQ(net->getPingCountdown(), 30.0f) << "restarted at the old interval";
    finish();
    // The worker has already stored 45 s, while the countdown begun with this ping keeps its 30.
    EXPECT_FLOAT_EQ(net->getPingInterval(), 45.0f);
    EXPECT_TRUE(net->isPingInFlight()) << "until a frame applies the server time";
    // A frame of 5 s would take the countdown from 30 to 25 if it ran. This frame only applies the
    // server time and clears the flag.
    frame(5.0f);
    EXPECT_FALSE(net->isPingInFlight());
    EXPECT_FLOAT_EQ(net->getPingCountdown(), 30.0f) << "frozen while in flight";
    timeval server{};
    server.tv_sec = static_cast<time_t>(serverNow + 32400);  // the game clock's nine hours
    _FILETIME synced{};
    app::TimeValToFileTime(synced, server);
    // Both values count units of 100 ns, so 1e7 turns the difference into seconds. A clock that
    // had not taken the reply would be about 3600 s off, far outside the 60 allowed.
    const double skew = (static_cast<double>(app::FT2ULL(app::FTGetNow())) - app::FT2ULL(synced)) / 1e7;
    EXPECT_LT(std::abs(skew), 60.0) << "the clock took the server's time";
    // The remaining 30 s belong to the old interval, so the ping comes on the 31st frame and only
    // then does the countdown restart at 45.
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(frame(1.0f)) << i;
    EXPECT_TRUE(frame(1.0f));
    EXPECT_FLOAT_EQ(net->getPingCountdown(), 45.0f) << "the new interval from this ping on";
    finish();
}

TEST_F(SyncTimersTest, APingReplyWithoutATimeLetsThePingsAndThePeriodicWorkGoOn) {
    login("no-time");
    pingReply(R"({"next_ping_ms":30000})");
    net->doNetSendUpdatePing();
    finish();
    // With no server time to apply, the flag clears without waiting for a frame. If it stayed set,
    // the ping countdown would stay frozen and no further ping would start.
    EXPECT_FALSE(net->isPingInFlight());
    net->extraUploadInterval = 1000;
    for (int i = 0; i < 30; ++i) frame(1.0f);
    EXPECT_TRUE(frame(1.0f)) << "the next ping starts on time";
    finish();
}

TEST_F(SyncTimersTest, TheForegroundPingsSuccessRunsItsActionOnce) {
    login("slots");
    std::string ran;
    net->setOkAction([&] { ran += 'a'; });
    // The forced action is held apart from the ok action. The ping's success must leave it alone,
    // because it belongs to the upload that has not run yet.
    net->forcedUpdate([&] { ran += 'F'; });
    net->doNetSendUpdatePing();
    finish();
    EXPECT_EQ(ran, "a") << "one success per task, whatever its steps";
    // forcedUpdate put the upload countdown at 0, so a single frame of a thirtieth of a second is
    // enough to start the upload.
    g->frameTime = 1.0f / 30.0f;
    net->proc();  // the forced upload
    finish();
    EXPECT_EQ(ran, "aF");
}

TEST_F(SyncTimersTest, APassedRefreshTimeRefreshesTheTokenAfterThePingThenSendsTheLog) {
    const Login me = login("refresh");
    user->tokenRefreshTime = minutesFromNow(-1);
    // Gives the task a log to send, so its place after the token refresh can be seen.
    LogManager::Instance()->add(0, doc("L", 1));
    net->doNetSendUpdatePing();
    finish();
    // The order matters: the log goes last so that it already travels with the refreshed token.
    EXPECT_EQ(paths(), (std::vector<std::string>{kPing, "v1/auth/refresh_token", "v1/user/update/gamelog"}));
    EXPECT_FALSE(PopupManager::Instance()->isOpen) << PopupManager::Instance()->message;
    EXPECT_NE(user->accessToken, me.token);
    // The token is held twice, in the user record and in the request client, and the two have to
    // agree after a refresh.
    EXPECT_EQ(client()->getAccessToken(), user->accessToken);
    EXPECT_GT(app::FT2ULL(user->tokenRefreshTime), app::FT2ULL(app::FTGetNow()));
    // The log was the last request, so its header shows which token was really sent.
    const auto log = server.server().captured().all().back();
    EXPECT_EQ(log.headers.find("Authorization")->second, "Bearer " + user->accessToken);
    EXPECT_EQ(onAccount(me.account, [](gameserver::Account& a) { return a.gameLog.size(); }), 1u);
}

TEST_F(SyncTimersTest, AnExpiredLoginReturnsToTheTitleAfterThePingAndKeepsWhatIsPending) {
    const Login me = login("expired");
    user->tokenExpiryTime = minutesFromNow(-1);
    // The refresh time has passed as well, so this shows that an expired login wins over a due
    // refresh.
    user->tokenRefreshTime = minutesFromNow(-11);
    net->setSaveData("quest", doc("Q", 3));
    // Replaces the document queued just before, so the carried-over one must hold 4 and not 3.
    net->setSaveData("quest", doc("Q", 4));
    LogManager::Instance()->add(0, doc("L", 3));

    net->doNetSendUpdatePing();
    finish();
    EXPECT_EQ(paths(), std::vector<std::string>{kPing}) << "no refresh, no log step";
    PopupManager* popup = PopupManager::Instance();
    EXPECT_TRUE(popup->isOpen);
    EXPECT_EQ(popup->message, kRow18);
    EXPECT_EQ(popup->title, NetDataManager::kPopupTitle);
    // The popup's button has no action of its own; the return to the title is requested
    // separately, through rebootRequested.
    EXPECT_FALSE(static_cast<bool>(popup->action0));
    EXPECT_EQ(LobbyManager::Instance()->rebootRequested, 1);
    EXPECT_EQ(net->carryOverSaveData().at("quest"), doc("Q", 4));
    // The account is kept with the carried-over data, which tells whose documents and log they
    // are.
    EXPECT_EQ(net->carryOverAccount(), me.account);
    EXPECT_EQ(net->carryOverLog().size(), 1u);
}

TEST_F(SyncTimersTest, AFailedPingEndsItsTaskWithOnePopup) {
    login("ping-fails");
    // A refresh and a log are both due, so a task that went on after the failed ping would show
    // further paths.
    user->tokenRefreshTime = minutesFromNow(-1);
    LogManager::Instance()->add(0, doc("L", 5));
    // The body is no JSON, so the popup shows the parser text and not one from a server result.
    script(kPing, status(500, "<html></html>", "text/html"));
    int popups = 0;
    net->doNetSendUpdatePing();
    ASSERT_TRUE(net->waitIdle(std::chrono::seconds(30)));
    // The worker leaves exactly one call for the frame thread, so the failure cannot open a second
    // popup. It is counted before runPending() empties the queue.
    EXPECT_EQ(platform::Scheduler::getInstance()->pendingCount(), 1u);
    platform::Scheduler::getInstance()->runPending();
    popups += PopupManager::Instance()->isOpen;
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(PopupManager::Instance()->message, HttpRequestInfo::kParserFailedText);
    EXPECT_EQ(paths(), std::vector<std::string>{kPing});
    EXPECT_FALSE(net->isPingInFlight());
    EXPECT_EQ(net->carryOverLog().size(), 1u) << "the log it would have sent is kept";
}

TEST_F(SyncTimersTest, TheGuildChangeOfAPingReachesTheGuildRecordOnTheFrameThread) {
    const Login me = login("guild");
    user->getGuildInfo()->guildId = 12;
    // Set on the server's side only, so the client can learn of it only from the ping's reply.
    server.server().api().withState([&](gameserver::State& s) { return s.account(me.account)->guildChanged = true; });
    net->doNetSendUpdatePing();
    ASSERT_TRUE(net->waitIdle(std::chrono::seconds(30)));
    EXPECT_EQ(user->getGuildInfo()->guildId, 12) << "nothing before the frame's drain";
    // Read before the drain, to be compared with the user record after it.
    const std::string token = client()->getAccessToken();
    EXPECT_NE(token, me.token) << "the next transfer already carries the new token";
    platform::Scheduler::getInstance()->runPending();
    EXPECT_EQ(user->getGuildInfo()->guildId, 0);
    // A timer other than 0 means the moment of leaving was recorded.
    EXPECT_NE(app::FT2ULL(user->getGuildInfo()->timers[GuildInfo::kTimerLeft]), 0u);
    // Saved before the guild id went: the uploaded document carries the leave time.
    const auto pending = net->pendingSaveData();
    ASSERT_EQ(pending.count("guild"), 1u);
    EXPECT_EQ(pending.at("guild")["TIMER"][GuildInfo::kTimerLeft].asUInt64(),
              app::FT2ULL(user->getGuildInfo()->timers[GuildInfo::kTimerLeft]));
    EXPECT_EQ(user->accessToken, token);
}

// --- the save download

TEST_F(SyncTimersTest, ADownloadOfOnlyNullsMarksANewAccountAndAsksForEveryNameButTheSnapshot) {
    login("new");
    // Starts at 0, so the 1 expected below has to come from the download.
    user->isNewAccount = 0;
    // A unit placed without a list index: the rebuild after the download empties its slot.
    PlayerInfo placed;
    NormalBattleInfo* decks = user->getPlayerBattleInfo()->getNormalBattleInfo();
    decks->getCurrDeck()[0] = &placed;
    net->doNetSendGetSaveData();
    finish();
    EXPECT_EQ(user->isNewAccount, 1);
    const Json::Value body = parse(bodiesTo("v1/user/get/savedata").at(0));
    std::vector<std::string> names;
    for (const Json::Value& n : body["savedata"]) names.push_back(n.asString());
    // Compares the order of the names as well as the names themselves.
    EXPECT_EQ(names, NetDataManager::downloadNames());
    EXPECT_EQ(names.size(), 42u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "player_data"), 0);
    EXPECT_EQ(decks->getSlot(0), nullptr) << "the decks were rebuilt once every document was in";
}

TEST_F(SyncTimersTest, EventAndUnknownDocumentsReachTheEventsLastInNameOrderAndOnlyAtTheDrain) {
    login("events");
    user->isNewAccount = 1;
    // The reply mixes the cases: names an event reads, names none does, a null and an array.
    // zz_unknown stands before aa_unknown, so the order expected below is not that of the reply.
    script("v1/user/get/savedata",
           status(200, R"({"result":0,"data":{"zz_unknown":{"z":1},"money_consume":{"m":2},"quest":{"q":3},)"
                       R"("aa_unknown":{"a":4},"roulette":null,"dice_board":[1,2],"guild":{"g":5}}})"));
    net->doNetSendGetSaveData();
    ASSERT_TRUE(net->waitIdle(std::chrono::seconds(30)));
    EventManager* events = user->getEventManager();
    EXPECT_TRUE(events->keptDocuments().empty()) << "nothing is loaded on the worker";
    platform::Scheduler::getInstance()->runPending();
    std::vector<std::string> names;
    for (const auto& [name, document] : events->keptDocuments()) names.push_back(name);
    // "money_consume" went to its event; the names no event reads are kept, in name order.
    EXPECT_EQ(names, (std::vector<std::string>{"aa_unknown", "zz_unknown"}));
    // Documents that are not null are enough to clear the new-account mark set above.
    EXPECT_EQ(user->isNewAccount, 0);
    // The kept documents go back as they came.
    net->reset();
    events->save();
    const auto pending = net->pendingSaveData();
    EXPECT_EQ(pending.at("aa_unknown"), doc("a", 4));
    EXPECT_EQ(pending.count("dice_board"), 0u) << "not an object: not loaded";
}

TEST_F(SyncTimersTest, WhatTheBlankRecordsQueuedBeforeTheDownloadGivesWayToTheDownloadedDocuments) {
    login("blank");
    // The login's blank store ran its first daily reset and saved its start values.
    net->setSaveData("store", doc("start", 0));
    net->setSaveData("zz_unknown", doc("start", 0));
    net->setSaveData("yy_unknown", doc("start", 0));
    // Each queued name meets a different answer: store comes as a document, yy_unknown as null and
    // zz_unknown not at all. Only the first may drop its queued copy.
    script("v1/user/get/savedata",
           status(200, R"({"result":0,"data":{"store":{"SUMMON":[200000000000000000,1,1,0,35,0,0,5,5,)"
                       R"(200000000000000000]},"yy_unknown":null}})"));
    net->doNetSendGetSaveData();
    ASSERT_TRUE(net->waitIdle(std::chrono::seconds(30)));
    platform::Scheduler::getInstance()->runPending();
    // The 35 stands in the scripted SUMMON array, so the downloaded store has replaced the blank
    // one.
    EXPECT_EQ(user->getStoreManager()->get(StoreManager::TAMSEL_EXP).getInt(), 35);
    // Its resets are far ahead: nothing saves the store again, and the start values are gone.
    const auto pending = net->pendingSaveData();
    EXPECT_EQ(pending.count("store"), 0u) << "the start values would overwrite the player's store";
    // A name the download did not carry, or carried as null, is no copy of the player's.
    EXPECT_EQ(pending.at("zz_unknown"), doc("start", 0));
    EXPECT_EQ(pending.at("yy_unknown"), doc("start", 0));
}

TEST_F(SyncTimersTest, ADownloadWhoseDataIsNoObjectFailsAndLoadsNothing) {
    login("broken");
    user->isNewAccount = 0;
    // Status 200 and result 0 look like success; only the array in "data" makes the download fail.
    // It holds no named documents, so it must not pass for the empty save of a new account.
    script("v1/user/get/savedata", status(200, R"({"result":0,"data":[1,2,3]})"));
    net->doNetSendGetSaveData();
    finish();
    EXPECT_EQ(user->isNewAccount, 0) << "not taken for a new account";
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(PopupManager::Instance()->message, HttpRequestInfo::kParserFailedText);
}

}  // namespace
}  // namespace synctest
