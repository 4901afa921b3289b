/*
 * Drives the main lobby's guild tab through the screen driver and checks the buttons around its
 * header: where they stand, their notice dots, what the mission and war shop buttons open, and
 * that a popup blocks them. The player's guild is filled in before the tab is opened, and each
 * test starts from the settled guild lobby. One table of the four side buttons feeds the tests; it
 * carries pointers to the live notice flags, so a test can switch a dot on and watch the next
 * frame. The last test covers the bottom bar's guild button and the back key, which share one
 * behaviour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/PopupManager.h"
#include "guild/GuildInfo.h"
#include "guild/GuildMemberInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyFixture.h"
#include "player/UserDataManager.h"

namespace {

// The main lobby entered into its guild tab (as the session's script does it), the player in a
// guild.
class GuildHeader : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        testsupport::ScreenDriver::addSound("title.mp3");
        LobbyTest::SetUp();
        // The guild id, name and members are in place before the tab opens, so the screen comes up
        // as the lobby of an existing guild.
        guild()->guildId = 42;
        guild()->guildName = "Oakshield";
        for (int i = 0; i < 7; ++i) {
            auto m = std::make_unique<GuildMemberInfo>();
            m->nickname = "member" + std::to_string(i);
            guild()->members.push_back(std::move(m));
        }
        main()->setState(LobbyMain::kTabGuild);
        driver->advance(3.0f);
        ASSERT_EQ(screen()->state, LobbyGuildMain::kStateLobby);
    }
    static GuildInfo* guild() { return player()->getGuildInfo(); }
    LobbyGuildMain* screen() const { return lobby()->lobbyGuildMain; }
    const testsupport::ScreenDriver::Button* side(int row, int frame) const {
        return driver->findFrameButton(screen()->aniMenu1, row, frame);
    }
    int dots() const { return driver->graphics()->dotCount; }

    struct Side {
        const char* what;
        int row, frame;
        bool left;
        unsigned char* dot;  // the flag behind its notice dot; null for none
    };
    // The order matters: one test picks daily missions as entry 0 and the war shop as entry 3. The
    // dot pointers lead into the player's own records, so writing through one changes what the
    // screen draws.
    std::vector<Side> sides() const {
        return {{"daily missions", LobbyGuildMain::kSideButtonRow, LobbyGuildMain::kMissionButtonFrame, true,
                 &guild()->missionNotice},
                {"chat", LobbyGuildMain::kSideButtonRow, LobbyGuildMain::kChatButtonFrame, true,
                 &player()->newGuildMessage},
                {"ranking", LobbyGuildMain::kRankButtonRow, LobbyGuildMain::kRankingButtonFrame, false, nullptr},
                {"war shop", LobbyGuildMain::kRankButtonRow, LobbyGuildMain::kWarShopButtonFrame, false,
                 &guild()->warShopNotice}};
    }
};

TEST_F(GuildHeader, TheFourSideButtonsStandBesideTheHeaderWithTheirDots) {
    capture("guild_lobby_header");
    for (const Side& s : sides()) {
        SCOPED_TRACE(s.what);
        const auto* b = side(s.row, s.frame);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->enabled);
        EXPECT_EQ(b->center().x < screenWidth / 2.0f, s.left);
        // 1.1 times the sheet's 76 pixels.
        EXPECT_NEAR(b->rect.size.width, 76.0f * 1.1f, 1.0f);
        if (!s.dot) continue;
        *s.dot = 0;
        // The count takes in the other buttons' dots too, so a frame with this flag off gives the
        // base, and switching it on must add exactly one.
        driver->frame();
        const int without = dots();
        *s.dot = 1;
        driver->frame();
        EXPECT_EQ(dots(), without + 1);
        *s.dot = 0;
    }
}

TEST_F(GuildHeader, EachSideButtonOpensItsScreenNotTheComingNotice) {
    // A failed ASSERT_NE returns from this lambda only; the test itself goes on.
    const auto tap = [&](const Side& s) {
        const auto* b = side(s.row, s.frame);
        ASSERT_NE(b, nullptr);
        driver->tapButton(*b);
        driver->advance(0.5f);
        // Both parts are needed: another popup may be open, and a closed one may still hold an old
        // message.
        EXPECT_FALSE(popup()->isOpen && popup()->message == "Soon");
    };
    const std::vector<Side> all = sides();
    {
        SCOPED_TRACE("daily missions");
        tap(all[0]);
        EXPECT_EQ(screen()->popupArg, LobbyGuildMain::kPopupDailyMission);
    }
    // The mission popup is put away first, so that the next tap meets the lobby again.
    screen()->doButtonHideOfficePopup();
    driver->advance(0.5f);
    {
        SCOPED_TRACE("war shop");
        tap(all[3]);
        EXPECT_EQ(screen()->drawState, LobbyGuildMain::kDrawWarShop);
    }
    // The war shop changes drawState only; the screen's state is still the lobby.
    EXPECT_EQ(screen()->state, LobbyGuildMain::kStateLobby);
}

TEST_F(GuildHeader, UnderThePopupTheSideButtonsTakeNothing) {
    popup()->setPopup(0, 0, "Hello", 0.0f);
    driver->frame();
    for (const Side& s : sides()) {
        const auto* b = side(s.row, s.frame);
        // Under a popup a button may be missing altogether or be present but disabled; both mean
        // that it takes no tap.
        if (b) {
            EXPECT_FALSE(b->enabled) << s.what;
        }
    }
    closeBox();
}

TEST_F(GuildHeader, TheGuildButtonAndBackInTheTabOnlySayTheGuildIsComing) {
    // The bottom bar's guild button, with the tab open: the popup, and nothing else changes.
    ASSERT_TRUE(tapBar(LobbyMain::kBarGuild));
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "Soon");
    EXPECT_EQ(main()->state, LobbyMain::kTabGuild);
    EXPECT_EQ(screen()->state, LobbyGuildMain::kStateLobby);
    closeBox();
    // The back key in the lobby runs the same button.
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(popup()->message, "Soon");
    EXPECT_EQ(main()->state, LobbyMain::kTabGuild);
    closeBox();
}

}  // namespace
