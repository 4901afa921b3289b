#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "lobby/LobbyServerFixture.h"
#include "player/LogManager.h"
#include "player/UserDataManager.h"

namespace boardeventtest {

using Button = testsupport::ScreenDriver::Button;

// The main lobby logged in to the local server on 2026-01-10 12:00 (device clock), every
// fixture event running this year round, the game log empty, the event tab's host made after
// the login, account level 12. The dice board, bingo and seven-day growth screens' tests.
class BoardEventScreenTest : public lobbytest::ServerLobbyTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        clock.clock().setStepMicros(0);
        clock.clock().setMicros(testsupport::deviceMicros(2026, 1, 10, 12, 0, 0));
        for (const std::shared_ptr<EventInfo>& e : events()->getEvents()) {
            e->setTime(20250101, 20991231);
            e->calTime();
        }
        LogManager::Instance()->clear();
        delete lobby()->lobbyEvent;
        lobby()->lobbyEvent = new LobbyEvent();
        player()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 12);
    }
    void useTexts(std::map<int, std::string> rows) {
        rows[kOk] = "OK";
        rows[395] = "Rewards";
        rows[1497] = "Limit";
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
    }
    static EventManager* events() { return player()->getEventManager(); }
    RXUICanvas* slotScreen(int slot) const { return lobby()->lobbyEvent->screen(slot); }
    // Taps the first enabled button of the last frame drawn from that row and frame.
    bool tap(const RXAnimationInfo* anim, int row, int frame) {
        for (const Button& b : driver->buttons()) {
            if (b.anim != anim || b.row != row || b.frame != frame || !b.enabled) continue;
            driver->tapButton(b);
            driver->frame();
            return true;
        }
        return false;
    }
    int count(const RXAnimationInfo* anim, int row, int frame) const {
        int n = 0;
        for (const Button& b : driver->buttons()) n += b.anim == anim && b.row == row && b.frame == frame;
        return n;
    }
    bool shows(const std::string& part) const { return driver->countTexts(part) > 0; }
    // Opens the event as its row of the events list does.
    void openEvent(EventInfo* event, int frames) {
        main()->doButtonEvent(event);
        EXPECT_TRUE(driver->runUntil([this] { return main()->state == LobbyMain::kTabEvent; }, std::chrono::seconds(60)));
        driver->frames(frames);
    }
};

}  // namespace boardeventtest
