#include <chrono>
#include <optional>
#include <string>

#include "events/AssetConsumptionEventInfo.h"
#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventAssetConsume.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyServerFixture.h"
#include "online/HttpRequestInfo.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/RewardPayout.h"
#include "support/LogCapture.h"

namespace lobbyeventscreentest {
namespace {

using Button = testsupport::ScreenDriver::Button;
using Screen = LobbyEventAssetConsume;

// The main lobby logged in to the local server, on the fixture events at 2026-01-10 12:00, its
// event tab's host made after the login (as the lobby's loading makes it).
class EventTabScreen : public lobbytest::ServerLobbyTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{kYes, "Yes"},
                                                                                            {kNo, "No"},
                                                                                            {kOk, "OK"},
                                                                                            {kResetWindow, "Resetting"},
                                                                                            {66, " - buy it?"},
                                                                                            {395, "Rewards"},
                                                                                            {836, "Not enough"},
                                                                                            {847, "Bought"},
                                                                                            {1497, "Limit"}});
        clock.clock().setStepMicros(0);
        at(2026, 1, 10, 12, 0);
        // The server's clock runs the game: every fixture event runs this year round.
        for (const std::shared_ptr<EventInfo>& e : events()->getEvents()) {
            e->setTime(20250101, 20991231);
            e->calTime();
        }
        LogManager::Instance()->clear();
        delete lobby()->lobbyEvent;
        lobby()->lobbyEvent = new LobbyEvent();
        items()->set(ItemInfo::GOLD, 1000000LL);
        player()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 12);
        driver->frame();
    }

    void at(int y, int mo, int d, int h, int mi, int s = 0) {
        clock.clock().setMicros(testsupport::deviceMicros(y, mo, d, h, mi, s));
    }
    static ItemInfo* items() { return player()->getItemInfo(); }
    static EventManager* events() { return player()->getEventManager(); }
    static AssetConsumptionEventInfo* spending(int index) {
        return dynamic_cast<AssetConsumptionEventInfo*>(events()->getEvents()[static_cast<std::size_t>(index)].get());
    }
    static AssetConsumptionEventInfo* festival() { return spending(7); }  // event 1008, kind 7
    LobbyEvent* host() const { return lobby()->lobbyEvent; }
    Screen* screen(int slot) const { return host()->consumeScreen(slot); }

    const Button* frameButton(const RXAnimationInfo* anim, int row, int frame, int nth = 0) const {
        for (const Button& b : driver->buttons())
            if (b.anim == anim && b.row == row && b.frame == frame && nth-- == 0) return &b;
        return nullptr;
    }
    int countButtons(const RXAnimationInfo* anim, int row) const {
        int n = 0;
        for (const Button& b : driver->buttons())
            if (b.anim == anim && b.row == row) ++n;
        return n;
    }
    bool tap(const RXAnimationInfo* anim, int row, int frame, int nth = 0) {
        const Button* b = frameButton(anim, row, frame, nth);
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    bool shows(const std::string& part) const { return driver->countTexts(part) > 0; }
    // The last game-log entry of a type (null when none).
    static Json::Value lastLog(int type) {
        Json::Value found;
        for (const Json::Value& e : LogManager::Instance()->getLogs())
            if (e["type"].asInt() == type) found = e;
        return found;
    }
    bool waitForTab(int tab) {
        return driver->runUntil([this, tab] { return main()->state == tab; }, std::chrono::seconds(60));
    }
    void closeRewards() {
        ASSERT_TRUE(
            driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(60)));
        driver->frame();
    }
    // Waits for the request in flight (the lobby takes no input meanwhile).
    void settle() {
        EXPECT_TRUE(driver->runUntil([] { return !HttpRequestInfo::Instance()->busy; }, std::chrono::seconds(60)));
        driver->frames(2);
    }
    // Opens the event as its popup 41 row does, and lets the screen's opening and its ranking
    // update end.
    Screen* open(AssetConsumptionEventInfo* e) {
        main()->doButtonEvent(e);
        settle();
        driver->frames(30);
        return screen(LobbyEvent::slotOf(e->kind));
    }
};

// --- The host

TEST_F(EventTabScreen, TheHostMakesOneScreenPerSlotAndReusesTheSharedOne) {
    for (int slot : {LobbyEvent::SLOT_CONSUME_A, LobbyEvent::SLOT_CONSUME_B, LobbyEvent::SLOT_CONSUME_C})
        EXPECT_NE(host()->screen(slot), nullptr) << slot;
    EXPECT_EQ(LobbyEvent::slotOf(2), -1);
    EXPECT_EQ(LobbyEvent::slotOf(3), -1);
    EXPECT_EQ(LobbyEvent::slotOf(12), LobbyEvent::SLOT_CONSUME_C);

    // Kinds 10 and 15: one screen, initialised anew.
    AssetConsumptionEventInfo* box = events()->getAssetEvents()[0];
    AssetConsumptionEventInfo* seed = events()->getAssetEvents()[5];
    ASSERT_EQ(seed->kind, 15);
    Screen* first = open(box);
    EXPECT_EQ(main()->state, LobbyMain::kTabEvent);
    EXPECT_EQ(first->event, box);
    first->setTap(Screen::TAB_SHOP);
    main()->setState(LobbyMain::kTabMain);
    Screen* second = open(seed);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->event, seed);
    EXPECT_EQ(second->selectTap, Screen::TAB_QUEST) << "a fresh visit";
    EXPECT_EQ(second->stepLists[0].front(), seed->quests[0].get());

    // Kinds 7 and 9: two screens, each keeping its own state.
    Screen* gold = open(festival());
    gold->setTap(Screen::TAB_PACKAGE);
    main()->setState(LobbyMain::kTabMain);
    Screen* jewel = open(spending(9));
    EXPECT_NE(jewel, gold);
    EXPECT_EQ(jewel->event->kind, 9);
    EXPECT_EQ(gold->selectTap, Screen::TAB_PACKAGE);
    EXPECT_EQ(gold->event, festival());
}

TEST_F(EventTabScreen, AHostWithoutEventsOrWithoutACurrentEventDrawsNothing) {
    const std::vector<std::shared_ptr<EventInfo>> all = events()->getEvents();
    events()->getEvents().clear();
    LobbyEvent empty;
    events()->getEvents() = all;
    for (int slot = 0; slot < LobbyEvent::kSlots; ++slot) EXPECT_EQ(empty.screen(slot), nullptr) << slot;
    empty.drawMain(1);
    EventInfo stranger;
    stranger.kind = 7;  // not a spending event's class: nothing is initialised
    host()->setEventInfo(&stranger);
    host()->drawMain(1);
    EXPECT_EQ(screen(LobbyEvent::SLOT_CONSUME_A)->event, nullptr);
}

// --- The entry: the events button and popup 41

TEST_F(EventTabScreen, TheEventsButtonListsTheOtherEventsAfterTheSpendingOnesAndOpensThem) {
    // Only the festivals and the hunting timer run: the spending events of kinds 10 to 18 ended.
    for (AssetConsumptionEventInfo* e : events()->getAssetEvents()) {
        e->setTime(20251201, 20251210);
        e->calTime();
    }
    driver->frame();
    capture("event_entry");
    ASSERT_TRUE(tap(main()->menu2Ani, 30, LobbyMain::kEventEntryFrame));
    driver->frames(30);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupConsumeEventList);
    // The wheel, the seven days, the hunting timer, the two passes, the dice board, the
    // festivals, the bingo, the second wheel and the second dice board.
    ASSERT_EQ(main()->consumeEventList.size(), 12u);
    EXPECT_EQ(main()->consumeEventList[0]->kind, 0);
    EXPECT_EQ(main()->consumeEventList[1]->id, 1002);
    EXPECT_EQ(main()->consumeEventList[2]->kind, 3);
    EXPECT_EQ(main()->consumeEventList[3]->kind, 4);
    EXPECT_EQ(main()->consumeEventList[4]->kind, 5);
    EXPECT_EQ(main()->consumeEventList[5]->id, 1007);
    EXPECT_EQ(main()->consumeEventList[6]->id, 1008);
    capture("event_list");

    // The gold festival's row, dragged up from under the list's lower edge: the two rows
    // dragged out above are no longer drawn, so it is the fifth drawn.
    driver->drag(platform::Vec2(360, 1000), platform::Vec2(360, 600), 10);
    driver->frames(30);
    ASSERT_TRUE(tap(main()->menu2Ani, 30, 1, 4));
    ASSERT_TRUE(waitForTab(LobbyMain::kTabEvent));
    EXPECT_EQ(host()->eventInfo, festival());

    // The hunting timer's row opens its popup.
    settle();  // the festival's ranking update
    main()->setState(LobbyMain::kTabMain);
    driver->frame();
    ASSERT_TRUE(tap(main()->menu2Ani, 30, LobbyMain::kEventEntryFrame));
    driver->frames(30);
    ASSERT_TRUE(tap(main()->menu2Ani, 30, 1, 2));
    ASSERT_TRUE(driver->runUntil([this] { return main()->drawState == LobbyMain::kPopupHuntingEvent; },
                                 std::chrono::seconds(60)));
}

// --- The spending event screen

TEST_F(EventTabScreen, TheMainViewLocksHigherStepsAndClaimsQuestsAndTheStepReward) {
    Screen* s = open(festival());
    ASSERT_NE(s->eventAni, nullptr);
    capture("spending_event_quests");
    EXPECT_TRUE(shows("Spend 1,000 of the festival currency"));
    EXPECT_TRUE(shows("01/01  00:05    ~    12/31  23:55"));
    EXPECT_TRUE(shows("0/2"));
    EXPECT_EQ(countButtons(s->eventAni, Screen::kRowStep), 1) << "steps 2 to 5 are locked";
    s->setStepTap(3);
    EXPECT_EQ(s->selectStep, 0);
    EXPECT_EQ(frameButton(s->eventAni, Screen::kRowQuest, 1), nullptr) << "nothing to claim yet";

    items()->add(ItemInfo::GOLD, -3000LL);
    EXPECT_EQ(festival()->totalSpent.str(), "3000");
    // The opening sent the (then empty) total to the board; a new opening sends the new one.
    main()->setState(LobbyMain::kTabMain);
    s = open(festival());
    const unsigned long long account = player()->accountId;
    EXPECT_EQ(server.server().api().withState([&](gameserver::State& st) { return st.rankings["consume"][account]; }),
              3000u);
    driver->frame();
    EXPECT_TRUE(shows("3000/1000")) << "progress is not capped";
    ASSERT_TRUE(tap(s->eventAni, Screen::kRowQuest, 1));
    EXPECT_EQ(RX::buyRewardTitle(), "Rewards");
    const Json::Value questLog = lastLog(26);
    EXPECT_EQ(questLog["log"]["ID"].asInt(), 1008);
    EXPECT_EQ(questLog["log"]["QR"].asInt(), 0);
    closeRewards();
    ASSERT_TRUE(tap(s->eventAni, Screen::kRowQuest, 1));
    closeRewards();
    EXPECT_EQ(s->clearCount, 2);
    driver->frames(5);
    capture("spending_event_step_done");
    EXPECT_TRUE(shows("2/2"));

    ASSERT_TRUE(tap(s->eventAni, Screen::kRowStepReward, 0));
    closeRewards();
    EXPECT_EQ(festival()->currentStep, 1);
    EXPECT_EQ(s->selectStep, 1);
    driver->frames(3);
    EXPECT_EQ(countButtons(s->eventAni, Screen::kRowStep), 2);
    ASSERT_TRUE(tap(s->eventAni, Screen::kRowStep, 0, 0));  // back to step 1, whose reward is claimed
    EXPECT_EQ(s->selectStep, 0);
    driver->frame();
    EXPECT_EQ(frameButton(s->eventAni, Screen::kRowStepReward, 0), nullptr) << "claimed once";
}

// The score the opening sends is owed, in the event's document, until the update is answered:
// one cut off stays owed (for the next boot) and the next opening's answer settles it.
TEST_F(EventTabScreen, AnOpeningsBoardScoreStaysOwedUntilAnUpdateIsAnswered) {
    items()->add(ItemInfo::GOLD, -2500LL);
    const unsigned long long account = player()->accountId;
    const auto board = [&] {
        return server.server().api().withState([&](gameserver::State& st) { return st.rankings["consume"][account]; });
    };
    gameserver::ScriptedReply cut;
    cut.drop = true;
    server.server().scripts().add("/api/v1/ranking/update", cut);
    open(festival());
    ASSERT_TRUE(festival()->owesBoardScore());
    EXPECT_EQ(festival()->getSaveData()["SCORE"].asString(), "2500");
    // The server may already hold it: the synchronisation carries an owed score up with its next
    // upload as well, whenever that comes.
    // What the device keeps reads the owed score back.
    AssetConsumptionEventInfo copy;
    copy.id = festival()->id;
    copy.load(festival()->getSaveData());
    EXPECT_EQ(copy.owedBoardScore, std::optional<std::string>("2500"));
    if (PopupManager::Instance()->isOpen) PopupManager::Instance()->doButton0();
    main()->setState(LobbyMain::kTabMain);
    driver->frames(5);

    open(festival());
    EXPECT_EQ(board(), 2500u);
    EXPECT_FALSE(festival()->owesBoardScore());
    EXPECT_FALSE(festival()->getSaveData().isMember("SCORE"));
}

TEST_F(EventTabScreen, TheLastStepRewardKeepsStepFiveSelected) {
    for (auto& q : festival()->quests) {
        q->set(QuestInfo::PROGRESS, q->get(QuestInfo::GOAL).get());
        q->set(QuestInfo::REWARD_TAKEN, 1);
    }
    festival()->quests.back()->set(QuestInfo::REWARD_TAKEN, 0);
    Screen* s = open(festival());
    EXPECT_EQ(s->selectStep, 4);
    ASSERT_TRUE(tap(s->eventAni, Screen::kRowStepReward, 0));
    closeRewards();
    EXPECT_EQ(festival()->currentStep, 4);
    EXPECT_EQ(s->selectStep, 4);
}

TEST_F(EventTabScreen, TheShopShowsFullRowsOfThreeAndSellsOnceForItsPrice) {
    Screen* s = open(festival());
    ASSERT_TRUE(tap(s->eventAni, Screen::kRowTab, Screen::TAB_SHOP));
    driver->frames(3);
    EXPECT_EQ(s->shopRows(), 2) << "seven goods, two rows";
    EXPECT_EQ(countButtons(s->eventAni, Screen::kRowGoods), 6);
    capture("spending_event_shop");

    ASSERT_TRUE(tap(s->eventAni, Screen::kRowGoods, 1, 0));
    EXPECT_EQ(popup()->message, "Not enough");
    closeBox();
    items()->set(static_cast<ItemInfo::ETYPE>(Screen::kShopCurrency), 150LL);
    ASSERT_TRUE(tap(s->eventAni, Screen::kRowGoods, 1, 0));
    ASSERT_TRUE(popup()->isOpen);
    popup()->doButton0();
    ASSERT_TRUE(driver->runUntil([] { return festival()->legendShop[0]->bought == 1; }, std::chrono::seconds(60)));
    // Read before the forced upload takes the game log.
    EXPECT_EQ(lastLog(11)["log"]["IDX"].asInt(), 701);
    EXPECT_EQ(lastLog(11)["log"]["300007"].asString(), "5");
    EXPECT_EQ(items()->getAmount(Screen::kShopCurrency).get(), 50);
    EXPECT_EQ(RX::buyRewardTitle(), "Bought");
    closeRewards();
    driver->frame();
    capture("spending_event_shop_bought");

    ASSERT_TRUE(tap(s->eventAni, Screen::kRowTab, Screen::TAB_PACKAGE));
    driver->frames(3);
    capture("spending_event_packages");
    // The day's package reward: its amount under its icon on a plate, not the amount alone.
    const platform::DrawCommand* amount = nullptr;
    for (const platform::DrawCommand& c : driver->drawList())
        if (c.kind == platform::DrawCommand::Kind::Label && c.text == "x30") amount = &c;
    ASSERT_NE(amount, nullptr);
    const float x = amount->screenRect.origin.x + amount->screenRect.size.width / 2;
    const float y = amount->screenRect.origin.y - 30.0f;
    bool plate = false;
    for (const platform::DrawCommand& c : driver->drawList()) {
        const platform::Rect& r = c.screenRect;
        plate |= c.kind != platform::DrawCommand::Kind::Label && r.size.width >= 50.0f && r.origin.x <= x &&
                 x <= r.origin.x + r.size.width && r.origin.y <= y && y <= r.origin.y + r.size.height;
    }
    EXPECT_TRUE(plate);
    const auto findings = testsupport::unknownLayoutFindings("spending_event_packages", driver->layoutFindings());
    EXPECT_TRUE(findings.empty()) << testsupport::layoutReport("spending_event_packages", findings);
}

TEST_F(EventTabScreen, ClosingReturnsToTheMainTabAndASharedKindToTheList) {
    Screen* gold = open(festival());
    ASSERT_TRUE(tap(gold->eventAni, Screen::kRowClose, 0));
    ASSERT_TRUE(waitForTab(LobbyMain::kTabMain));
    EXPECT_NE(main()->drawState, LobbyMain::kPopupConsumeEventList);

    AssetConsumptionEventInfo* box = events()->getAssetEvents()[0];
    box->name = "Festival0";
    Screen* shared = open(box);
    capture("spending_event_shared");
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(waitForTab(LobbyMain::kTabMain));
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupConsumeEventList);
    (void)shared;
}

TEST_F(EventTabScreen, AnEventNamedOutsideTheAnimationFolderDrawsNothing) {
    testsupport::LogCapture log;
    AssetConsumptionEventInfo* box = events()->getAssetEvents()[0];
    box->name = "../x";
    Screen* s = open(box);
    EXPECT_EQ(s->eventAni, nullptr);
    EXPECT_EQ(countButtons(nullptr, Screen::kRowClose), 0);
    EXPECT_TRUE(log.contains("event animation refused: \"../x\""));
}

}  // namespace
}  // namespace lobbyeventscreentest
