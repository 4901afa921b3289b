#pragma once
// The main lobby logged in to the local server at 2026-01-10 12:00 of a pinned clock, every
// fixture event running from 2025 to 2099, the event tab's host made after the login (as the
// lobby's loading makes it), and helpers to find and press the buttons of one sheet.
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "lobby/LobbyServerFixture.h"
#include "online/HttpRequestInfo.h"
#include "player/ItemInfo.h"

namespace lobbytest {

class EventScreenTest : public ServerLobbyTest {
protected:
    using Button = testsupport::ScreenDriver::Button;

    // rows: the UI texts the screen shows, beside Yes, No and OK.
    void startEvents(std::map<int, std::string> rows) {
        rows[kYes] = "Yes";
        rows[kNo] = "No";
        rows[kOk] = "OK";
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
        clock.clock().setStepMicros(0);
        clock.clock().setMicros(testsupport::deviceMicros(2026, 1, 10, 12, 0, 0));
        for (const std::shared_ptr<EventInfo>& e : events()->getEvents()) {
            e->setTime(20250101, 20991231);
            e->calTime();
        }
        delete lobby()->lobbyEvent;
        lobby()->lobbyEvent = new LobbyEvent();
        level(12);
        driver->frame();
    }

    static EventManager* events() { return player()->getEventManager(); }
    static ItemInfo* items() { return player()->getItemInfo(); }
    static void level(int l) { player()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, l); }
    LobbyEvent* host() const { return lobby()->lobbyEvent; }

    const Button* frameButton(const RXAnimationInfo* anim, int row, int frame, int nth = 0) const {
        for (const Button& b : driver->buttons())
            if (b.anim == anim && b.row == row && b.frame == frame && nth-- == 0) return &b;
        return nullptr;
    }
    int countButtons(const RXAnimationInfo* anim, int row, int frame) const {
        int n = 0;
        for (const Button& b : driver->buttons())
            if (b.anim == anim && b.row == row && b.frame == frame) ++n;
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
    // Waits for the request in flight (the lobby takes no input meanwhile).
    void settle() {
        EXPECT_TRUE(driver->runUntil([] { return !HttpRequestInfo::Instance()->busy; }, std::chrono::seconds(60)));
        driver->frames(2);
    }
    void closeRewards() {
        ASSERT_TRUE(
            driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(60)));
        driver->frame();
    }
    bool waitForTab(int tab) {
        return driver->runUntil([this, tab] { return main()->state == tab; }, std::chrono::seconds(60));
    }
};

}  // namespace lobbytest
