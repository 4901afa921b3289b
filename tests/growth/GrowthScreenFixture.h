#pragma once
// What the rune and wing screen tests share: the whole application in the main lobby on the
// sample animations and the fixture tables (with the tables a test writes over them), the
// screen's buttons by the sheet row that drew them, what the last frame showed beyond its
// texts, and the same screens logged in to the project's own game server on loopback.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "DataTable.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/OverlayFixture.h"
#include "lobby/LobbyMain.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/ScreenDriver.h"
#include "support/TableFiles.h"
#include "support/TestGameServer.h"

namespace growthtest {

class GrowthScreenTest : public frametest::FrameTest {
protected:
    using Button = testsupport::ScreenDriver::Button;

    // A readable table written as the real file over the fixture copy.
    static void writeTable(const std::filesystem::path& into, const std::string& name, const std::string& json) {
        datatable::Table table;
        std::string error;
        ASSERT_TRUE(datatable::fromJson(json, &table, &error)) << name << ": " << error;
        testsupport::writeTable((into / (name + ".dat")).string(), table);
    }

    LobbyMain* main() const { return lobby()->lobbyMain; }
    // The nth button of the last frame drawn from a row and frame of the sheet.
    const Button* buttonOf(const RXAnimationInfo* sheet, int row, int frame, int nth = 0) const {
        int seen = 0;
        for (const auto& b : driver->buttons())
            if (b.anim == sheet && b.row == row && b.frame == frame && seen++ == nth) return &b;
        return nullptr;
    }
    bool tapOf(const RXAnimationInfo* sheet, int row, int frame, int nth = 0) {
        const Button* b = buttonOf(sheet, row, frame, nth);
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    // A notice dot drawn on the button's top right corner (dots pop in over the screen's
    // first second: let the screen settle first).
    bool hasDot(const Button* b) const {
        if (!b) return false;
        const float x = b->rect.origin.x + b->rect.size.width, y = b->rect.origin.y;
        for (const auto& c : driver->drawList()) {
            const float cx = c.screenRect.origin.x + c.screenRect.size.width / 2;
            const float cy = c.screenRect.origin.y + c.screenRect.size.height / 2;
            if (c.opacity > 0 && c.screenRect.size.width <= 40.0f * g->scale &&
                c.screenRect.size.width > 10.0f * g->scale && std::fabs(cx - x) < 3.0f && std::fabs(cy - y) < 3.0f)
                return true;
        }
        return false;
    }
    // A text drawn in the red of "<cff0000>".
    bool shownRed(const std::string& text) const {
        for (const auto& c : driver->drawList()) {
            if (c.text != text) continue;
            if ((c.textColor.r == 255 && c.textColor.g == 0) || (c.color.r == 255 && c.color.g == 0 && c.color.b == 0))
                return true;
        }
        return false;
    }
    std::map<std::string, Json::Value> saved() const { return NetDataManager::Instance()->pendingSaveData(); }
    void settle() { driver->advance(1.0f); }
    bool shows(const std::string& part) const { return driver->countTexts(part) > 0; }
    // With RX_TEST_PICTURES set, the last frame as a picture in that folder.
    void capture(const std::string& name) { frametest::writeFramePicture(*driver, name); }
};

// A screen fixture logged in to the project's own HTTPS game server on loopback; the request
// and synchronisation workers finish before the client goes.
template <class Screen>
class OnLoopback : public Screen {
protected:
    void SetUp() override {
        Screen::SetUp();
        loopback.emplace(server);
        ASSERT_TRUE(loopback->login()) << loopback->client()->errorText;
        server.server().captured().clear();
        this->driver->frame();
    }
    void TearDown() override {
        NetDataManager* net = NetDataManager::Instance();
        net->uploadStopped = true;
        auto idle = [net] { return !HttpRequestInfo::Instance()->busy && !net->busy; };
        if (!idle()) {
            EXPECT_TRUE(this->driver->runUntil(idle, std::chrono::seconds(60), true));
        }
        loopback.reset();
        Screen::TearDown();
    }
    // Some "update/savedata" request carried every one of the documents.
    bool uploaded(std::initializer_list<const char*> documents) {
        for (const char* name : documents) {
            bool found = false;
            for (const auto& r : server.server().captured().all())
                if (r.path == "/api/v1/user/update/savedata" &&
                    r.body.find(std::string("\"") + name + "\"") != std::string::npos)
                    found = true;
            if (!found) return false;
        }
        return true;
    }

    testsupport::ScopedServices services;
    testsupport::TestGameServer server;
    std::optional<testsupport::ScopedLoopbackClient> loopback;
};

}  // namespace growthtest
