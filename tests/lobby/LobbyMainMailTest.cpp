// The mail popup against the local game server: the list, one mail, the claim and receive-all
// chains, and where every failure of a chain leaves the popup.
#include <algorithm>

#include "frame/PopupManager.h"
#include "lobby/LobbyServerFixture.h"
#include "player/LogManager.h"
#include "player/MailInfo.h"
#include "player/PlayerInfo.h"

namespace lobbytest {
namespace {

struct Reward {
    int id;
    long long amount;
};

class Mail : public ServerLobbyTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        // The game log stays on the device: the synchronisation would take it away.
        NetDataManager::Instance()->uploadStopped = true;
    }
    // Replaces the account's mails on the server; returns their ids in the order given.
    std::vector<std::uint64_t> serverMails(const std::vector<std::pair<bool, std::vector<Reward>>>& mails) {
        return server.server().api().withState([&](gameserver::State& s) {
            std::vector<std::uint64_t> ids;
            gameserver::Account* a = s.account(player()->accountId);
            a->mails.clear();
            for (const auto& [permanent, rewards] : mails) {
                gameserver::Mail m;
                m.id = s.nextMailId++;
                m.title["en"] = "Mail " + std::to_string(ids.size() + 1);
                m.desc["en"] = "A few words.";
                m.permanent = permanent;
                for (const Reward& r : rewards) {
                    Json::Value e(Json::objectValue);
                    e["index"] = r.id;
                    e["value"] = Json::Int64(r.amount);
                    m.reward.append(e);
                }
                a->mails.push_back(m);
                ids.push_back(m.id);
            }
            return ids;
        });
    }
    long long serverAsset(int id) {
        return server.server().api().withState(
            [&](gameserver::State& s) { return static_cast<long long>(s.account(player()->accountId)->assets[id]); });
    }
    bool openMail() {
        main()->doRequestRefreshMail();
        if (!waitFor(
                [this] { return main()->drawState == LobbyMain::kPopupMail && !HttpRequestInfo::Instance()->busy; }))
            return false;
        settle();
        return true;
    }
    const Button* mailButton(int frame) const { return menu1(69, frame); }
    // Taps a button of the popup once no request runs (a button drawn meanwhile takes no touch).
    bool tapMail(int frame) {
        if (!waitFor([] { return !HttpRequestInfo::Instance()->busy && !NetDataManager::Instance()->busy; }))
            return false;
        driver->frame();
        const Button* b = mailButton(frame);
        if (!b || !b->enabled) return false;
        return driver->tapButton(*b);
    }
    // Taps a mail's row, then its claim button, then waits for the chain to end in the list.
    bool claim(int index) {
        main()->doButtonOneMail(index);
        settle();
        if (!tapMail(2)) return false;
        return waitFor([this] {
            return main()->popupArg == LobbyMain::kMailList && !HttpRequestInfo::Instance()->busy && !popup()->isOpen;
        });
    }
    static Json::Value lastLog(int type) {
        Json::Value found;
        for (const Json::Value& e : LogManager::Instance()->getLogs())
            if (e["type"].asInt() == type) found = e["log"];
        return found;
    }
};

TEST_F(Mail, AnEmptyBoxSaysSoAndOffersNoReceiveAll) {
    serverMails({});
    ASSERT_TRUE(openMail());
    capture("mail-empty");
    EXPECT_TRUE(hasText("ui994"));
    EXPECT_EQ(mailButton(8), nullptr);
    EXPECT_FALSE(hasText("RECEIVE ALL"));
    EXPECT_FALSE(hasText("0/0"));
    EXPECT_FALSE(hasText("MAILS")) << "no counter, no caption";
    ASSERT_NE(mailButton(4), nullptr) << "the close button";
}

TEST_F(Mail, OnlyPermanentMailsGreyTheReceiveAllAndSixRewardsTakeTwoRows) {
    serverMails({{true, {{300001, 10}}},
                 {true, {{300001, 1}, {300002, 2}, {300007, 3}, {300001, 4}, {300002, 5}, {300007, 6}}}});
    ASSERT_TRUE(openMail());
    capture("mail-list");
    EXPECT_EQ(mailButton(8), nullptr);
    EXPECT_TRUE(hasText("RECEIVE ALL")) << "drawn grey";
    EXPECT_TRUE(hasText("2/2"));
    EXPECT_TRUE(hasText("MAILS")) << "the counter's caption";
    EXPECT_FALSE(main()->mailCanReceiveAll);

    // The list holds the reply in reverse: the six-reward mail first.
    ASSERT_EQ(player()->mailList.front()->rewardCount, 6);
    main()->doButtonOneMail(0);
    settle();
    capture("mail-six-rewards");
    const float s = g->scale;
    const int six = main()->popupScroll.itemSize;
    main()->doButtonOneMail(1);
    const int one = main()->popupScroll.itemSize;
    EXPECT_NEAR(six - one, 170.0f * s, 1.0f) << "a second row of rewards";
}

// The receive-all claims unread and read mails that are not permanent; a box whose other mails
// the server holds as claimed already (a claim whose delete was cut off) has nothing to claim.
TEST_F(Mail, TheReceiveAllIsOnlyOfferedForAMailItWouldClaim) {
    struct Case {
        int status;
        bool offered;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.status);
        const std::vector<std::uint64_t> ids = serverMails({{true, {{300001, 10}}}, {false, {{300002, 5}}}});
        server.server().api().withState([&](gameserver::State& s) {
            for (gameserver::Mail& m : s.account(player()->accountId)->mails)
                if (m.id == ids[1]) m.status = c.status;
            return 0;
        });
        ASSERT_TRUE(openMail());
        EXPECT_EQ(main()->mailCanReceiveAll, c.offered);
        EXPECT_EQ(mailButton(8) != nullptr, c.offered);
        EXPECT_TRUE(hasText("RECEIVE ALL")) << "drawn, grey when not offered";
        main()->doButtonHidePopup();
        settle();
    }
}

TEST_F(Mail, AClaimAddsOnlyTheUnitLocallyShowsAndLogsBothAndDeletesTheMail) {
    const std::vector<std::uint64_t> ids = serverMails({{false, {{300002, 50}, {1004, 1}}}});
    ASSERT_TRUE(openMail());
    ASSERT_EQ(player()->mailList.size(), 1u);
    ASSERT_EQ(player()->mailList.front()->rewardCount, 2);
    PlayerInfo* unit = player()->getPlayerBattleInfo()->findUnit(1004, 0);
    ASSERT_NE(unit, nullptr);
    auto held = [unit] { return static_cast<long long>(unit->level) + static_cast<long long>(unit->expOnHand); };
    const long long owned = held();
    // The reward popup while the uploads run: both rewards in it.
    gameserver::ScriptedReply slow;
    slow.delayMs = 300;
    slow.body = R"({"result":0})";
    server.server().scripts().add("/api/v1/user/update/savedata", slow);
    bool bothShown = false;
    main()->doButtonOneMail(0);
    settle();
    ASSERT_TRUE(tapMail(2));
    ASSERT_TRUE(waitFor([&] {
        bothShown = bothShown || lobby()->buyRewards.rewards.size() == 2;
        return main()->popupArg == LobbyMain::kMailList && !HttpRequestInfo::Instance()->busy && !popup()->isOpen;
    }));
    EXPECT_TRUE(bothShown);
    EXPECT_EQ(held(), owned + 1) << "the unit is granted here";
    // The jewels are the server's counter as the claim reply set it, not granted twice.
    EXPECT_EQ(player()->getItemInfo()->getAmount(ItemInfo::ETYPE(300002)).get(), serverAsset(300002));
    const Json::Value log = lastLog(9);
    EXPECT_EQ(log["ID"].asInt64(), static_cast<long long>(ids[0]));
    EXPECT_EQ(log["300002"].asInt64(), 50);
    EXPECT_EQ(log["1004"].asInt64(), 1);
    const std::vector<std::string> p = paths();
    const std::vector<std::string> chain = {"/api/v1/mails/get_reward", "/api/v1/user/update_assets",
                                            "/api/v1/user/update/savedata", "/api/v1/mails/delete"};
    auto at = p.begin();
    for (const std::string& step : chain) {
        at = std::find(at, p.end(), step);
        EXPECT_NE(at, p.end()) << step;
    }
    EXPECT_TRUE(player()->mailList.empty());
}

TEST_F(Mail, AReceiveAllLogsTheSumPerItemAndTheLastMailsId) {
    const std::vector<std::uint64_t> ids =
        serverMails({{false, {{300002, 100}}}, {false, {{300002, 30}, {300001, 5}}}, {true, {{300002, 7}}}});
    ASSERT_TRUE(openMail());
    ASSERT_TRUE(tapMail(8));
    driver->frame();
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "ui1778");
    popup()->doButton0();
    ASSERT_TRUE(waitFor([this] {
        return main()->popupArg == LobbyMain::kMailList && !HttpRequestInfo::Instance()->busy && !popup()->isOpen;
    }));
    const Json::Value log = lastLog(9);
    EXPECT_EQ(log["300002"].asInt64(), 130) << "both mails' jewels";
    EXPECT_EQ(log["300001"].asInt64(), 5);
    // The list is the reply reversed: the first server mail is claimed last.
    EXPECT_EQ(log["ID"].asInt64(), static_cast<long long>(ids[0]));
    ASSERT_EQ(player()->mailList.size(), 1u) << "the permanent mail stays";
    EXPECT_TRUE(player()->mailList.front()->permanent);
}

TEST_F(Mail, EveryFailedStepOfAChainReturnsToTheList) {
    const char* steps[] = {"/api/v1/mails/get_reward", "/api/v1/user/update/savedata", "/api/v1/mails/delete"};
    for (const char* step : steps) {
        serverMails({{false, {{1001, 1}}}});
        ASSERT_TRUE(openMail()) << step;
        gameserver::ScriptedReply cut;
        cut.drop = true;
        // A claim tries again by itself: every one of its attempts is cut.
        const bool claim = std::string(step) == steps[0];
        for (int n = 0; n < (claim ? HttpRequestInfo::kClaimAttempts : 1); ++n) server.server().scripts().add(step, cut);
        main()->doButtonOneMail(0);
        settle();
        ASSERT_TRUE(tapMail(2)) << step;
        ASSERT_TRUE(waitFor([this] { return popup()->isOpen; }))
            << step << " arg " << main()->popupArg << " " << [this] {
                   std::string t;
                   for (auto& x : paths()) t += x + ",";
                   return t;
               }();
        EXPECT_EQ(popup()->title, HttpManager::kErrorTitle) << step;
        popup()->doButton0();
        ASSERT_TRUE(waitFor([this] { return main()->popupArg == LobbyMain::kMailList && !popup()->isOpen; })) << step;
        EXPECT_EQ(main()->drawState, LobbyMain::kPopupMail);
        server.server().scripts().clear();
        // A claim that got as far as its rewards shows them over the list: a tap closes them.
        LobbyManager* lobby = LobbyManager::Instance();
        if (lobby->buyRewards.pending) {
            driver->tap(360, 1100);
            ASSERT_TRUE(waitFor([lobby] { return !lobby->buyRewards.pending; })) << step;
        }
        main()->doButtonHidePopup();
        ASSERT_TRUE(waitFor([this] { return main()->drawState == 0; }));
    }
}

// A claim whose delete (or the upload before it) was cut off leaves the mail owed its delete:
// the box shows it no more, and the next opening deletes it on the server.
TEST_F(Mail, AClaimedMailWhoseDeleteWasCutIsNotShownAndGoesAtTheNextOpening) {
    struct Case {
        const char* cut;
        bool all;  // the receive-all, else the single claim
    };
    for (const Case& c : {Case{"/api/v1/mails/delete", false}, Case{"/api/v1/user/update/savedata", false},
                          Case{"/api/v1/mails/delete", true}}) {
        SCOPED_TRACE(std::string(c.cut) + (c.all ? " receive-all" : " single"));
        const std::vector<std::uint64_t> ids = serverMails({{false, {{1001, 1}}}, {true, {{300001, 2}}}});
        ASSERT_TRUE(openMail());
        // The list is the reply reversed: the permanent mail first.
        ASSERT_EQ(player()->mailList.size(), 2u);
        gameserver::ScriptedReply cut;
        cut.drop = true;
        server.server().scripts().add(c.cut, cut);
        if (c.all) {
            ASSERT_TRUE(tapMail(8));
            driver->frame();
            popup()->doButton0();
        } else {
            main()->doButtonOneMail(1);
            settle();
            ASSERT_TRUE(tapMail(2));
        }
        ASSERT_TRUE(waitFor([this] { return popup()->isOpen && popup()->title == HttpManager::kErrorTitle; }));
        popup()->doButton0();
        ASSERT_TRUE(waitFor([this] { return main()->popupArg == LobbyMain::kMailList && !popup()->isOpen; }));
        LobbyManager* lobby = LobbyManager::Instance();
        if (lobby->buyRewards.pending) {
            driver->tap(360, 1100);
            ASSERT_TRUE(waitFor([lobby] { return !lobby->buyRewards.pending; }));
        }
        settle();
        capture("mail-claimed-delete-cut");
        ASSERT_EQ(player()->mailList.size(), 1u) << "the claimed mail is not shown";
        EXPECT_TRUE(player()->mailList.front()->permanent);
        EXPECT_TRUE(hasText("1/1")) << "nor counted";
        EXPECT_EQ(mailButton(8), nullptr) << "nothing left to receive";
        const auto onServer = [&] {
            return server.server().api().withState([&](gameserver::State& s) {
                std::vector<std::uint64_t> out;
                for (const gameserver::Mail& m : s.account(player()->accountId)->mails) out.push_back(m.id);
                return out;
            });
        };
        EXPECT_EQ(onServer(), ids) << "the delete did not reach the server";
        server.server().scripts().clear();
        main()->doButtonHidePopup();
        ASSERT_TRUE(waitFor([this] { return main()->drawState == 0; }));

        ASSERT_TRUE(openMail());
        EXPECT_EQ(onServer(), (std::vector<std::uint64_t>{ids[1]})) << "deleted at the next opening";
        EXPECT_EQ(player()->mailList.size(), 1u);
        EXPECT_TRUE(player()->owedMailDeletes.empty());
        main()->doButtonHidePopup();
        ASSERT_TRUE(waitFor([this] { return main()->drawState == 0; }));
    }
}

TEST_F(Mail, AnUnreadCountUnlikeTheLastCheckFetchesTheListAgainBeforeShowingIt) {
    serverMails({{false, {{300001, 5}}}});
    ASSERT_TRUE(openMail());
    HttpRequestInfo::Instance()->unreadMailCount = 3;
    server.server().captured().clear();
    ASSERT_TRUE(tapMail(8));
    driver->frame();
    popup()->doButton0();
    ASSERT_TRUE(waitFor([this] {
        return main()->popupArg == LobbyMain::kMailList && !HttpRequestInfo::Instance()->busy && !popup()->isOpen;
    }));
    const std::vector<std::string> p = paths();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back(), "/api/v1/mails/refresh");
    HttpRequestInfo::Instance()->unreadMailCount = 0;
}

}  // namespace
}  // namespace lobbytest
