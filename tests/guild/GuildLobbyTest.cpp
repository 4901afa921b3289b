/*
 * Runs the main lobby's guild tab frame by frame and compares the screen's state, its drawn labels
 * and its camera with what is expected. GuildLobbyScreen prepares a guild of seven, sets the game
 * time and then enters the tab, because the tab picks its state on entry. The tests change the
 * guild or send touches, run a frame where drawing matters and read the result. GuildLobbyList
 * adds members with loaded battle data, for the choice and the motion of the figures that walk
 * through the lobby.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXSound.h"
#include "engine/RXTime.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildInfo.h"
#include "guild/GuildMemberInfo.h"
#include "guild/LobbyGuildMain.h"
#include "guild/MotionProbe.h"
#include "lobby/LobbyFixture.h"
#include "support/ScopedClock.h"

namespace {

constexpr int kBuildingRow = 60;
constexpr int kWarBuilding = 2;

// The main lobby entered into its guild tab, the player in a guild of seven.
class GuildLobbyScreen : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        // Registered ahead of the base set-up, so the track is already there when the lobby is
        // brought up.
        testsupport::ScreenDriver::addSound("title.mp3");
        LobbyTest::SetUp();
        // Emptied first on purpose: a plain assignment would build the new table before destroying
        // the old one, and the old one's destructor would then run last.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(
            std::map<int, std::string>{{kOk, "OK"},
                                       {kSoon, "Soon"},
                                       {1631, "Lv."},
                                       {LobbyGuildMain::kTextWarFewMembers, "Seven members needed"},
                                       {LobbyGuildMain::kTextWarClosed, "War closed"}});
        guild()->guildId = 42;
        guild()->guildName = "Oakshield";
        setMembers(7);
        setGameTime(2026, 1, 16, 5, 30);  // inside a war window
        enterTab();
        // A fatal failure in SetUp keeps the test body from running, so the tests use screen()
        // without a null check.
        ASSERT_NE(screen(), nullptr);
    }
    static GuildInfo* guild() { return player()->getGuildInfo(); }
    LobbyGuildMain* screen() const { return lobby()->lobbyGuildMain; }
    // Passing through the main tab makes this a fresh entry even when the guild tab is already
    // open, so the tab chooses its state again from the current guildId.
    void enterTab() {
        main()->setState(LobbyMain::kTabMain);
        main()->setState(LobbyMain::kTabGuild);
        driver->frame();
    }
    // Replaces the whole list; the new members carry just a nickname, with no account, login time
    // or deck. Zero leaves the list empty.
    void setMembers(int n) {
        guild()->members.clear();
        for (int i = 0; i < n; ++i) {
            auto m = std::make_unique<GuildMemberInfo>();
            m->nickname = "member" + std::to_string(i);
            guild()->members.push_back(std::move(m));
        }
    }
    // The game clock (UTC + 9) at the given time of day.
    void setGameTime(int year, int month, int day, int hour, int minute) {
        _FILETIME t;
        app::DateToFileTime(year, month, day, hour, minute, 0, t);
        // The date is first read as if it were UTC, then shifted back by the offset. For 05:30 on
        // 16 January 2026 with nine hours of offset, the clock is set to 20:30 UTC on the 15th,
        // which is 1768509000.
        const long long unix = static_cast<long long>((app::FT2ULL(t) - app::FT_UNIX_EPOCH) / app::FT_SECOND);
        clock.clock().setSeconds(unix - app::GAME_FRAME_OFFSET_SECONDS);
    }
    void settleCamera() { driver->advance(4.0f); }
    // Labels of the last frame that read exactly this text.
    int exactTexts(const std::string& text) const {
        // Compares whole labels, so "Oakshield" inside a longer text is not counted.
        const std::vector<std::string> all = driver->texts();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
    // Whether the map as last drawn covers the whole screen.
    bool mapCoversScreen() const {
        const LobbyGuildMain* s = screen();
        // The first two entries of mapRect are an offset from mapPos, the last two the width and
        // height. On a screen 720 wide with the left edge at -100, the width must be at least
        // 819.5; the half pixel absorbs rounding.
        const float left = s->mapPos.x + s->mapRect[0], top = s->mapPos.y + s->mapRect[1];
        return left <= 0.5f && top <= 0.5f && left + s->mapRect[2] >= screenWidth - 0.5f &&
               top + s->mapRect[3] >= screenHeight - 0.5f;
    }
    // Starts at 18:00 UTC on 15 January 2026, 03:00 on the 16th in game time; SetUp moves it on to
    // 05:30.
    testsupport::ScopedClock clock{1768500000};
};

TEST_F(GuildLobbyScreen, EnteringWithAGuildShowsTheLobbyWithTitleMusicAndWithoutOneCreateOrJoin) {
    EXPECT_EQ(screen()->state, LobbyGuildMain::kStateLobby);
    EXPECT_EQ(RXSound::Instance()->getCurrentMusic(), "title.mp3");
    // Set after the tab was entered and still expected on the plate: the level is read when the
    // screen draws, not kept from the entry.
    guild()->set(GuildInfo::LEVEL, 3);
    settleCamera();
    EXPECT_EQ(exactTexts("Oakshield"), 1);
    EXPECT_EQ(exactTexts("Lv.3"), 1) << "the guild's level on its plate";
    EXPECT_NE(driver->findButton(kBuildingRow, 4, screen()->aniMenu1), nullptr);
    capture("guild_lobby");

    // Zero stands for no guild. The change shows after a new entry, hence the second enterTab.
    guild()->guildId = 0;
    enterTab();
    EXPECT_EQ(screen()->state, LobbyGuildMain::kStateCreateOrJoin);
}

TEST_F(GuildLobbyScreen, TheWarBuildingNeedsSevenMembersAndAnOpenWindow) {
    settleCamera();
    struct Case {
        const char* what;
        int members;
        int hour, minute;
        int stateAfter;
        // Null where the tap must lead into the war screen. The string table holds just "War
        // closed", so the time zone in the expected text is added by the screen.
        const char* text;
    } cases[] = {
        {"six members", 6, 5, 30, LobbyGuildMain::kStateLobby, "Seven members needed"},
        {"seven, outside the window", 7, 8, 30, LobbyGuildMain::kStateLobby, "War closed (UTC+9)"},
        {"seven, inside the window", 7, 5, 30, LobbyGuildMain::kStateWar, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setMembers(c.members);
        setGameTime(2026, 1, 16, c.hour, c.minute);
        // Puts the screen back to a known state before the tap, whatever the case before it left
        // behind.
        screen()->setState(LobbyGuildMain::kStateLobby);
        driver->frame();
        const auto* war = driver->findButton(kBuildingRow, kWarBuilding, screen()->aniMenu1);
        ASSERT_NE(war, nullptr);
        driver->tapButton(*war);
        driver->frame();
        EXPECT_EQ(screen()->state, c.stateAfter);
        if (c.text) {
            EXPECT_EQ(driver->countTexts(c.text), 1);
        }
        // A box left open would lie over the building in the next case.
        closeBox();
    }
}

TEST_F(GuildLobbyScreen, PinchingStaysWithinItsLimitsAndTheMapAlwaysCoversTheScreen) {
    settleCamera();
    // Spreading far: the zoom stops at 2; closing far: at 0.7.
    // (Each step measures the fingers as the previous events left them.)
    driver->pressId(0, 360, 700);
    // The fingers start 20 pixels apart and end 600 apart, a spread of thirty times, which goes
    // far past the upper limit.
    driver->pressId(1, 360, 720);
    for (int y = 800; y <= 1300; y += 100) driver->moveId(1, 360, static_cast<float>(y));
    driver->frame();
    EXPECT_FLOAT_EQ(screen()->targetZoom, LobbyGuildMain::kMaxZoom);
    for (int y = 1200; y >= 700; y -= 100) driver->moveId(1, 360, static_cast<float>(y));
    // The loop ends with both fingers at 700. This further event lets that position be measured
    // and leaves them 5 pixels apart.
    driver->moveId(0, 360, 705);
    driver->frame();
    EXPECT_FLOAT_EQ(screen()->targetZoom, LobbyGuildMain::kMinZoom);
    settleCamera();
    // The hardest case for the cover: at the smallest zoom the map has the least to spare around
    // the screen.
    EXPECT_TRUE(mapCoversScreen());

    // Lifting one finger turns the pinch into a drag of the other.
    driver->releaseId(1, 360, 705);
    // The finger goes left, from 360 to 300, while the offset is expected to grow: panOffset runs
    // against the finger.
    const float before = screen()->panOffset.x;
    driver->moveId(0, 300, 705);
    driver->frame();
    EXPECT_GT(screen()->panOffset.x, before);
    // A drag far past the edge: the map still covers the screen.
    driver->moveId(0, -4000, 705);
    settleCamera();
    EXPECT_TRUE(mapCoversScreen());
    // Lifts the last finger, so no touch is left held when the fixture is torn down.
    driver->releaseId(0, -4000, 705);
}

TEST_F(GuildLobbyScreen, TheMapTakesNoTouchesUnderAPopupOrTheDailyMissions) {
    settleCamera();
    // Setting the field is enough to block the map; no popup is opened by hand first.
    screen()->popupArg = LobbyGuildMain::kPopupDailyMission;
    // A copy, so that a pan during the touches would show as a difference.
    const platform::Vec2 pan = screen()->panOffset;
    driver->pressId(0, 360, 700);
    driver->moveId(0, 100, 700);
    driver->releaseId(0, 100, 700);
    EXPECT_FLOAT_EQ(screen()->panOffset.x, pan.x);
    EXPECT_EQ(screen()->gestureMode, 0);
}

TEST_F(GuildLobbyScreen, EnteringCreationClearsTheChoicesAndTheJoinListsBackLeadsToCreateOrJoin) {
    screen()->inputText = "Old name";
    screen()->selectedFlag = 3;
    screen()->selectedEmblem = 17;
    // No frame runs before the checks, so setState itself has to do the clearing.
    screen()->setState(LobbyGuildMain::kStateCreate);
    EXPECT_EQ(screen()->inputText, "");
    EXPECT_EQ(screen()->selectedFlag, 0);
    EXPECT_EQ(screen()->selectedEmblem, 0);
    screen()->setState(LobbyGuildMain::kStateJoin);
    screen()->doButtonBack();
    EXPECT_EQ(screen()->state, LobbyGuildMain::kStateCreateOrJoin);
    // A second step back has nowhere to go inside the tab and must leave the state alone.
    screen()->doButtonBack();
    EXPECT_EQ(screen()->state, LobbyGuildMain::kStateCreateOrJoin);
}

TEST_F(GuildLobbyScreen, TheGuildButtonOnlySaysSoon) {
    main()->setState(LobbyMain::kTabMain);
    driver->frame();
    // Goes through the bar's own handler, unlike enterTab, which sets the tab's state directly and
    // so passes this message by.
    main()->doButtonMainMenu(LobbyMain::kBarGuild);
    driver->frame();
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    EXPECT_EQ(driver->countTexts("Soon"), 1);
}

// The share is the distance from the level's start over the level's span: (150 - 100) / (200 -
// 100) = 0.5. Where start and end are equal the result is 1, which also avoids dividing by zero.
TEST(GuildLobbyExpBar, ReadsItsShareOfTheLevelsSpanAndFullWithoutASpan) {
    EXPECT_DOUBLE_EQ(LobbyGuildMain::expRatio(150, 100, 200), 0.5);
    EXPECT_DOUBLE_EQ(LobbyGuildMain::expRatio(200, 200, 200), 1.0);  // the last level
    EXPECT_DOUBLE_EQ(LobbyGuildMain::expRatio(0, 0, 0), 1.0);
}

// Members with loaded battle data, powers 10, 20, ... in member order, none logged in lately.
class GuildLobbyList : public GuildLobbyScreen {
protected:
    std::shared_ptr<ArenaPlayerInfo> loadedDeck(unsigned long long account, int power) {
        auto p = std::make_shared<ArenaPlayerInfo>();
        Json::Value doc;
        Json::Reader().parse(
            R"({"BASE":[20,1,-1,-1,0,"7000"],"COSTUME":0,"COSTUME1":0,"COSTUME2":0,"COSTUME3":0,"PET":0})", doc);
        p->setPlayerBattleInfoJsonData(doc);
        // Account and power are written after the JSON is read, so these values stand whatever the
        // reading set.
        p->accountId = account;
        p->power = RXInteger(power);
        return p;
    }
    // Member i gets account 100 + i and power 10 * (i + 1), so the last of seven is account 106
    // with power 70.
    void setLoadedMembers(int n, _FILETIME lastLogin) {
        setMembers(n);
        guild()->memberDecks.clear();
        for (int i = 0; i < n; ++i) {
            GuildMemberInfo& m = *guild()->members[static_cast<std::size_t>(i)];
            m.accountId = 100 + static_cast<unsigned long long>(i);
            m.lastLogin = lastLogin;
            m.deck = loadedDeck(m.accountId, 10 * (i + 1));
            // Member and guild list share one deck object, so a change made through the member is
            // seen through memberDecks too.
            guild()->memberDecks.push_back(m.deck);
        }
    }
    std::vector<unsigned long long> shown() const {
        std::vector<unsigned long long> out;
        for (const auto& d : guild()->lobbyDecks) out.push_back(d->accountId);
        return out;
    }
    // Below the accounts given out from 100 on, so the player matches a guild member just where a
    // test arranges it.
    static constexpr unsigned long long kSelf = 7;
    // Made in a test once the renderer is up; it outlives the fixture's last frame.
    std::unique_ptr<guildtest::MotionProbe> probe;
};

TEST_F(GuildLobbyList, ShowsTheRecentMembersFirstThenTheStrongest) {
    const _FILETIME now = app::FTGetNow();
    const _FILETIME longAgo = app::FTAddMin(now, -120);
    setLoadedMembers(7, longAgo);
    // Power 1 is lower than any member's, so the player's first place cannot come from strength.
    auto self = loadedDeck(kSelf, 1);
    LobbyGuildMain::setLobbyPlayerList(*guild(), now, kSelf, self);
    // Nobody recent: the player and the four strongest.
    EXPECT_EQ(shown(), (std::vector<unsigned long long>{kSelf, 106, 105, 104, 103}));

    // Two logged in 29 minutes ago come first, in member order.
    guild()->members[1]->lastLogin = app::FTAddMin(now, -29);
    guild()->members[0]->lastLogin = app::FTAddMin(now, -29);
    // The two recent members are the weakest, with powers 10 and 20, yet stand ahead of 106 and
    // 105, which fill the two places left of five.
    LobbyGuildMain::setLobbyPlayerList(*guild(), now, kSelf, self);
    EXPECT_EQ(shown(), (std::vector<unsigned long long>{kSelf, 100, 101, 106, 105}));

    // Members without loaded data are left out; the player's own entry in the guild is not twice.
    setLoadedMembers(3, longAgo);
    // An empty document leaves this deck without loaded data, which takes account 100 out of the
    // choice.
    guild()->members[0]->deck->setPlayerBattleInfoJsonData(Json::Value());
    guild()->members[2]->accountId = kSelf;
    // The id is changed in the member and in its deck, so both name the player. With 100 and this
    // entry gone, 101 is the one member left to show.
    guild()->members[2]->deck->accountId = kSelf;
    LobbyGuildMain::setLobbyPlayerList(*guild(), now, kSelf, self);
    EXPECT_EQ(shown(), (std::vector<unsigned long long>{kSelf, 101}));
}

TEST_F(GuildLobbyList, AWalkingMemberPlaysItsWalkWhileTheStandingOnesStandAndNoneCarriesANameTag) {
    const _FILETIME now = app::FTGetNow();
    setLoadedMembers(7, app::FTAddMin(now, -120));
    LobbyGuildMain::setLobbyPlayerList(*guild(), now, kSelf, loadedDeck(kSelf, 1));
    ASSERT_EQ(guild()->lobbyDecks.size(), 5u);
    probe = std::make_unique<guildtest::MotionProbe>();
    ASSERT_TRUE(probe->loaded()) << probe->error();
    for (auto& deck : guild()->lobbyDecks) {
        // Gives each figure a findable name, so that the count of zero for "walker" below really
        // proves that no name tag is drawn.
        deck->nickname = "walker" + std::to_string(deck->accountId);
        probe->dress(*deck);
    }
    // The second walker is on its way; the others wait at their points.
    for (int j = 0; j < LobbyGuildMain::kWalkers; ++j) {
        // Set by hand because setting off is a matter of chance; this fixes one walking and four
        // standing figures for the next frame.
        screen()->walkerMoving[static_cast<std::size_t>(j)] = j == 1 ? 1 : 0;
        screen()->walkerProgress[static_cast<std::size_t>(j)] = 0.0f;
    }
    driver->frame();
    EXPECT_EQ(driver->countTexts(guildtest::MotionProbe::kWalking), 1);
    EXPECT_EQ(driver->countTexts(guildtest::MotionProbe::kStanding), 4);
    EXPECT_EQ(driver->countTexts("walker"), 0);
    // Its leg (five seconds) done, it stands too. A standing figure sets off again by chance at
    // once, so the leg's end is looked at the frame it comes, whatever the dice did before.
    driver->advance(4.9f);
    EXPECT_EQ(screen()->walkerMoving[1], 1) << "still on its leg";
    // Stops at the first frame in which the figure stands, and gives up after twelve so that a leg
    // without end fails instead of hanging.
    for (int n = 0; n < 12 && screen()->walkerMoving[1]; ++n) driver->frame();
    EXPECT_EQ(screen()->walkerMoving[1], 0);
    EXPECT_FLOAT_EQ(screen()->walkerProgress[1], 1.0f);
    EXPECT_GE(driver->countTexts(guildtest::MotionProbe::kStanding), 1);
    // The other four may have set off by chance meanwhile, so just the sum of both motions is
    // certain.
    EXPECT_EQ(driver->countTexts(guildtest::MotionProbe::kStanding) + driver->countTexts(guildtest::MotionProbe::kWalking),
              5);
}

}  // namespace
