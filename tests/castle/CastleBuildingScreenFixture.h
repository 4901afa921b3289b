#pragma once
#include <gtest/gtest.h>

#include <string>

#include "castle/CastleDragonNestInfo.h"
#include "castle/CastleFarmInfo.h"
#include "castle/CastleHouseInfo.h"
#include "castle/CastleManager.h"
#include "castle/CastleRuinsInfo.h"
#include "castle/CastleShrineInfo.h"
#include "castle/LobbyCastle.h"
#include "engine/PluginAdMob.h"
#include "lobby/LobbyFixture.h"
#include "platform/JavaBridge.h"
#include "platform/Scheduler.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"

namespace castlescreens {

// The main lobby on its castle tab with every building open, the game clock pinned; a test
// opens one building and plays it through the frame as a player would.
class BuildingScreenTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        testsupport::ScreenDriver::addSound("map_99.mp3");
        LobbyTest::SetUp();
        // The game clock holds still: a test moves it (later) and reads whole seconds.
        clock.clock().setStepMicros(0);
        CastleManager* c = castle();
        // The day's castle reset is made: the next one is at midnight.
        c->getRemainTime();
        c->castleOpen = 1;
        c->getHouseInfo()->isOpen = 1;
        c->getShrineInfo()->shrineOpen = 1;
        c->getDragonNestInfo()->isOpen = 1;
        c->getRuinsInfo()->ruinsOpen = 1;
        hub = lobby()->lobbyCastle;
        ASSERT_NE(hub, nullptr);
        main()->setState(LobbyMain::kTabCastle);
        driver->frame();
    }

    // The lobby's UI texts with the building's own.
    void useTexts(std::map<int, std::string> extra) {
        std::map<int, std::string> rows{
            {kYes, "Yes"}, {kNo, "No"}, {kOk, "OK"}, {kSoon, "Soon"}, {kLocked, "Locked: [desc]"}, {1631, "Lv."}};
        rows.merge(extra);
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
    }

    static CastleManager* castle() { return player()->getCastleManager(); }
    static ItemInfo* items() { return player()->getItemInfo(); }
    static long long held(int id) { return items()->get(static_cast<ItemInfo::ETYPE>(id)).getInt64(); }
    static void hold(int id, long long amount) { items()->set(static_cast<ItemInfo::ETYPE>(id), amount); }

    // Opens building n from the map and paints a frame of it.
    void open(int n) {
        hub->doButtonMenu(n);
        ASSERT_EQ(hub->state, n);
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
        driver->frame();
    }

    // The game clock moves on; the screen sees it at the next frame.
    void later(long long seconds, long long micros = 0) {
        clock.clock().advanceSeconds(seconds);
        clock.clock().advanceMicros(micros);
    }

    // Frames until the open popup's motion has ended (a third of a second and a little).
    void settle() { driver->advance(0.5f); }

    const testsupport::ScreenDriver::Button* button(RXAnimationInfo* ani, int row, int frame, int nth = 0) const {
        return driver->findFrameButton(ani, row, frame, nth);
    }
    bool tap(RXAnimationInfo* ani, int row, int frame, int nth = 0) {
        const testsupport::ScreenDriver::Button* b = button(ani, row, frame, nth);
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    int countButtons(RXAnimationInfo* ani, int row, int frame) const {
        int n = 0;
        while (button(ani, row, frame, n)) ++n;
        return n;
    }

    bool saved(const char* name) const { return NetDataManager::Instance()->pendingSaveData().count(name) == 1; }
    static const Json::Value& lastLog() {
        const Json::Value& logs = LogManager::Instance()->getLogs();
        static const Json::Value none;
        return logs.empty() ? none : logs[logs.size() - 1];
    }

    // A rewarded ad loaded on the Java side, as before the player taps an ad button.
    static bool settleJava() { return platform::JavaBridge::getInstance()->waitForJavaThread(std::chrono::seconds(60)); }
    static void loadAd() {
        PluginAdMob::Instance()->loadRewardedAd();
        ASSERT_TRUE(settleJava());
        ASSERT_TRUE(PluginAdMob::Instance()->isAvailable());
    }
    // The view completes on the Java side; its reward runs at the frame thread's next drain.
    void finishAd() {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(settleJava());
            driver->frame();
        }
    }
    // Closes the lobby's reward popup, as the player's tap does.
    void closeRewards() {
        lobby()->buyRewards.canvas.hidePopup(-1, 1, 0);
        settle();
    }

    // The lobby's time-ticket popup: its use button, then the close motion that spends.
    bool useTicketPopup() {
        if (main()->drawState != LobbyMain::kPopupReduceTicket) return false;
        settle();
        if (!tap(main()->menu1Ani, 6, 15)) return false;
        settle();
        return main()->drawState == 0;
    }

    void capture(const std::string& name) { LobbyTest::capture(name); }

    LobbyCastle* hub = nullptr;
};

}  // namespace castlescreens
