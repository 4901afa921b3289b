// The guild tab's create, join, search, office, shop, mission and chat screens through the
// full-frame driver, against the project's own game server on loopback (its guild state).
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <type_traits>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXTextTags.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyServerFixture.h"
#include "online/HivePlugin.h"
#include "online/PluginTalkPlus.h"
#include "platform/ChatService.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"
#include "player/LogManager.h"
#include "support/LogCapture.h"
#include "support/ScopedClock.h"
#include "support/TestPaths.h"

namespace guildscreenstest {
namespace {

// Rows of the guild screen's aniMenu1 sheet; together with a frame number they identify a button
// to the helpers below.
constexpr int kRow = 53, kShopRow = 59, kWarShopRow = 58, kMissionRow = 75, kDonationRow = 61;
constexpr int kGold = 300001, kGuildCoin = 300009, kWarCoin = 300010;
// SetUp hands out twice this amount, so one creation leaves exactly one cost and a wrong second
// charge would show.
constexpr long long kCreateCost = 100000;

using Main = LobbyGuildMain;

// The main lobby logged in to the loopback server, on its guild tab.
class GuildScreenTest : public lobbytest::ServerLobbyTest {
protected:
    // Login comes first, then texts, the server's guilds and the gold, and the tab last, so that
    // it opens on complete data.
    void SetUp() override {
        ServerLobbyTest::SetUp();
        // Most rows read "ui" and their own number, so an expected "ui1151" says at once which row
        // the screen chose. The rows with placeholders keep them, to show that the numbers are
        // filled in.
        std::map<int, std::string> rows{{kYes, "Yes"}, {kNo, "No"}, {kOk, "OK"}, {kSoon, "Soon"}};
        for (int row : {66,   395,  806,  836,  847,  908,  1113, 1117, 1121, 1142, 1151, 1152, 1154,
                        1155, 1158, 1159, 1160, 1180, 1181, 1301, 1467, 1570, 1607, 1751, 1769, 1770})
            rows[row] = "ui" + std::to_string(row);
        rows[1148] = "Needs [min] to [max]";
        rows[1193] = "Opens at Lv.[num]";
        rows[1631] = "Lv.";
        // The old table has to be gone before the new one is built, or its destructor would run
        // after the new one took effect.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
        std::string error;
        Json::Value seed;
        std::ifstream in(std::string(testsupport::serverConfigDir()) + "/guilds.json");
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &seed, &error)) << error;
        ASSERT_TRUE(server.server().api().seedGuilds(seed, &error)) << error;
        items()->set(ItemInfo::ETYPE(kGold), kCreateCost * 2);
        enterTab();
    }

    static GuildInfo* guild() { return player()->getGuildInfo(); }
    static ItemInfo* items() { return player()->getItemInfo(); }
    LobbyGuildMain* screen() const { return lobby()->lobbyGuildMain; }
    // Leaves for the main tab first, so that the guild tab is entered anew, and lets the screen
    // settle.
    void enterTab() {
        main()->setState(LobbyMain::kTabMain);
        main()->setState(LobbyMain::kTabGuild);
        settle();
    }
    // The nth match counts from zero, and the result is null once there is none. Look a button up
    // again after a frame instead of keeping the pointer.
    const Button* button(int row, int frame, int nth = 0) const {
        return driver->findFrameButton(screen()->aniMenu1, row, frame, nth);
    }
    // Asks for the matches 0, 1, 2 and so on until one is missing, so the index of the missing one
    // is the count.
    int buttons(int row, int frame) const {
        int n = 0;
        while (button(row, frame, n)) ++n;
        return n;
    }
    // The default for line is evaluated where tap is called, so a failure names the test's line
    // and not this one. A failed ASSERT leaves just this helper; the calling test runs on.
    void tap(int row, int frame, int nth = 0, int line = __builtin_LINE()) {
        const Button* b = button(row, frame, nth);
        ASSERT_NE(b, nullptr) << "row " << row << " frame " << frame << " tapped at line " << line;
        ASSERT_TRUE(b->enabled) << "row " << row << " frame " << frame << " tapped at line " << line;
        driver->tapButton(*b);
        driver->frame();
    }
    static platform::TextField* field(const char* name = Main::kNameField) {
        RXGraphics* g = RXGraphics::Instance();
        // Null when there is no layer, no child of that name, or a child that is not a text field;
        // tests use that to see that a field is gone.
        return g->layer ? dynamic_cast<platform::TextField*>(g->layer->getChildByName(name)) : nullptr;
    }
    // Types into the shown field as the keyboard does.
    void type(const std::string& text, const char* name = Main::kNameField) {
        platform::TextField* f = field(name);
        ASSERT_NE(f, nullptr);
        // The field must be touched before it takes keys, and the keyboard closed afterwards so
        // that the screen gets the finished text. The frame then lets it react.
        f->touchDownAction();
        f->keyboardType(text);
        f->keyboardClose();
        driver->frame();
    }
    // False if the request is still running when the wait gives up, so callers assert on it.
    bool idle() {
        return waitFor([] { return !HttpRequestInfo::Instance()->busy; });
    }
    // Waiting for the state alone could end while a request is still running, whose reply might
    // change things under the test.
    bool stateBecomes(int s) {
        return waitFor([this, s] { return screen()->state == s && !HttpRequestInfo::Instance()->busy; });
    }
    // From state 5: the create screen, a name, the confirmation accepted.
    void createGuild(const std::string& name) {
        // Frame 10 opens the create screen, 31 the name field, 20 finishes the typing and 16 asks
        // for the confirmation that choose() accepts. Callers must start from the create-or-join
        // state and then wait for the reply themselves.
        tap(kRow, 10);
        ASSERT_EQ(screen()->state, Main::kStateCreate);
        tap(kRow, 31);
        type(name);
        tap(kRow, 20);
        tap(kRow, 16);
        choose();
    }
    // The server's record of a guild by name.
    template <typename F>
    auto onGuild(const std::string& name, F f) {
        // Runs f on the server's own record, so a test can both inspect and change it. The guild
        // pointer is meant for the length of the call; results are returned by value.
        return server.server().api().withState([&](gameserver::State& s) {
            using Result = std::remove_cvref_t<decltype(f(static_cast<gameserver::Guild*>(nullptr), s))>;
            for (auto& [id, g] : s.guilds)
                if (g.name == name) return Result(f(&g, s));
            // An unknown name is a test failure but no crash: the caller gets an empty result,
            // such as 0 or false.
            ADD_FAILURE() << "the server holds no guild " << name;
            return Result{};
        });
    }
    // Makes the player a member of a seeded guild on the server, then fetches it as a join does.
    void joinOnServer(const std::string& name, int type) {
        // Type 1 is the master and 0 an ordinary member. Taking over as master first lowers
        // everyone else to 0, so the guild never ends up with two.
        const unsigned long long me = player()->accountId;
        const int id = onGuild(name, [&](gameserver::Guild* g, gameserver::State& s) {
            if (type == 1)
                for (auto& m : g->members) m.type = 0;
            // The player is put at the end, so on the server members.back() is the player and
            // members.front() one of the seeded members. Later tests rely on that.
            g->members.push_back(gameserver::GuildMember{me, type});
            s.account(me)->guildId = g->id;
            return g->id;
        });
        // The id has to be in place before the join's reply handler runs, because the player never
        // sent a join request that could have set it.
        guild()->guildId = static_cast<unsigned int>(id);
        screen()->netGuildJoinOk();
        ASSERT_TRUE(stateBecomes(Main::kStateLobby));
    }
    void openOffice() {
        screen()->setState(Main::kStateOffice);
        settle();
    }
    // Counts whole labels, so "x" is not found inside another text.
    int shown(const std::string& text) const {
        const std::vector<std::string> all = driver->texts();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
    // Game-log entries of a type written since the log held `from` entries.
    static int newLogsOfType(std::size_t from, int type) {
        // If the log was uploaded and emptied since, `from` lies past its end and the count is 0;
        // read it soon after the action under test.
        const Json::Value& all = LogManager::Instance()->getLogs();
        int n = 0;
        for (Json::ArrayIndex i = static_cast<Json::ArrayIndex>(from); i < all.size(); ++i)
            n += all[i]["type"].asInt() == type;
        return n;
    }
    // The popup's first button: its action runs once the box has closed.
    void choose() {
        // A closed box fails here, so a caller that expects a question also learns that it was
        // asked.
        ASSERT_TRUE(popup()->isOpen);
        popup()->doButton0();
        settle();
    }
    // Whether a label of exactly that text was drawn in that colour (node or text colour): a tag
    // left in a text recolours the label the renderer cuts out of it.
    bool drawnIn(const std::string& text, int r, int g, int b) const {
        // Looks through the last frame's draw list and compares red, green and blue in both
        // colours; the alpha value plays no part.
        for (const platform::DrawCommand& c : driver->drawList()) {
            if (c.kind != platform::DrawCommand::Kind::Label || c.text != text) continue;
            if ((c.color.r == r && c.color.g == g && c.color.b == b) ||
                (c.textColor.r == r && c.textColor.g == g && c.textColor.b == b))
                return true;
        }
        return false;
    }
    // Empty while the box is closed, so comparing it with a text also proves that a box is open.
    std::string popupText() const { return popup()->isOpen ? popup()->message : std::string(); }

    // Starts at 18:00 UTC on 15 January 2026. Tests that depend on elapsed time advance it
    // themselves.
    testsupport::ScopedClock clock{1768500000};
};

// --- Creating

TEST_F(GuildScreenTest, GuildNamesAreCheckedByTheirCharactersBeforeAnyRequest) {
    // The name with the two-byte letter has eight characters in nine bytes, so it passes just
    // where characters are counted. Its literal is split because a hex escape takes in every hex
    // digit after it: the f would become part of the escape.
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
        const char* refusal;  // null: the confirmation opens
    } cases[] = {
        {"three characters", "abc", "abc", "Needs 4 to 8"},
        {"four characters", "abcd", "abcd", nullptr},
        {"eight characters", "abcdefgh", "abcdefgh", nullptr},
        {"eight with a two-byte letter",
         "abcd\xc3\xa9"
         "fgh",
         "abcd\xc3\xa9"
         "fgh",
         nullptr},
        {"a ninth is not taken", "abcdefghi", "abcdefgh", nullptr},
        {"a space", "ab cd", "ab cd", "ui1570"},
    };
    // The create screen stays open for all cases; the loop changes nothing but the name.
    tap(kRow, 10);
    ASSERT_EQ(screen()->state, Main::kStateCreate);
    capture("guild_create");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tap(kRow, 31);
        type(c.typed);
        // The limit works while typing: the ninth letter is dropped, and the eight that are kept
        // form a valid name.
        EXPECT_EQ(screen()->inputText, c.kept);
        tap(kRow, 20);
        EXPECT_EQ(field(), nullptr) << "the done button removes the field";
        // Closes a box that the done button may have raised, so the text read below comes from the
        // create button.
        closeBox();
        tap(kRow, 16);
        if (c.refusal) {
            EXPECT_EQ(popupText(), c.refusal);
        } else {
            EXPECT_EQ(popupText(), "ui1152");
            // A question with yes and no, unlike the refusals, which are plain messages.
            EXPECT_EQ(popup()->twoButtons, 1);
        }
        closeBox();
    }
    // The valid names were confirmed by nobody, since closeBox does not accept, and the invalid
    // ones stopped earlier, so no guild request may have gone out.
    for (const std::string& path : paths()) EXPECT_EQ(path.find("/api/v1/guild/"), std::string::npos) << path;
}

TEST_F(GuildScreenTest, TheCreateButtonWaitsOutTheSixHoursAfterLeaving) {
    // Exactly 0 seconds left: still refused, the text without the time.
    guild()->timers[GuildInfo::kTimerLeft] =
        app::ULL2FT(app::FT2ULL(app::FTGetNow()) - GuildInfo::kRejoinWaitSeconds * app::FT_SECOND);
    // The time of leaving was put exactly one waiting period back. A remainder of 0 still counts
    // as waiting; just a negative one frees the button.
    ASSERT_EQ(guild()->getRemainTime(GuildInfo::kTimerLeft), 0);
    tap(kRow, 10);
    EXPECT_EQ(popupText(), "ui1151");
    EXPECT_EQ(screen()->state, Main::kStateCreateOrJoin);
    closeBox();
    // One more second turns the remainder from 0 to -1, the first value at which creation is
    // allowed.
    clock.clock().advanceSeconds(1);
    ASSERT_EQ(guild()->getRemainTime(GuildInfo::kTimerLeft), -1);
    tap(kRow, 10);
    EXPECT_EQ(screen()->state, Main::kStateCreate);
    EXPECT_FALSE(popup()->isOpen);
}

TEST_F(GuildScreenTest, ARefusedCreationTakesNothingAndAnAcceptedOneTakesTheCostAfterTheServerSaidYes) {
    // The server refuses a name it already holds.
    onGuild("Iron Wolves", [](gameserver::Guild* g, gameserver::State&) {
        // Eight characters, so the name passes the check on the device and it is the server that
        // refuses it.
        g->name = "Takename";
        return 0;
    });
    createGuild("Takename");
    ASSERT_TRUE(idle());
    driver->frame();
    // The gold is untouched after the refusal, so the cost is not taken when the request is sent.
    EXPECT_EQ(items()->getAmount(kGold).getInt64(), kCreateCost * 2);
    EXPECT_EQ(screen()->state, Main::kStateCreate);
    EXPECT_EQ(guild()->guildId, 0u);
    closeBox();

    // createGuild begins with the button of this state, and the refusal had left the create screen
    // open.
    screen()->setState(Main::kStateCreateOrJoin);
    driver->frame();
    createGuild("Newguild");
    ASSERT_TRUE(stateBecomes(Main::kStateLobby));
    // 200,000 held less the cost of 100,000: charged once, and not for the refused try.
    EXPECT_EQ(items()->getAmount(kGold).getInt64(), kCreateCost);
    const unsigned long long me = player()->accountId;
    EXPECT_TRUE(onGuild("Newguild", [me](gameserver::Guild* g, gameserver::State&) {
        // The creator is the guild's one member and holds type 1, the master's.
        return g && g->members.size() == 1 && g->members[0].account == me && g->members[0].type == 1;
    }));
    EXPECT_EQ(guild()->guildName, "Newguild");
    EXPECT_EQ(guild()->getInt(GuildInfo::MY_TYPE), 1);
}

// --- Searching and joining

TEST_F(GuildScreenTest, ASearchFindsAGuildToJoinAndAnEmptyTextReloadsTheRecommended) {
    // Frame 38 opens the search popup; the same done button as on the create screen, frame 20,
    // sends the text.
    tap(kRow, 38);
    settle();
    capture("guild_search");
    type("Iron");
    tap(kRow, 20);
    ASSERT_TRUE(idle());
    settle();
    // One hit, so the search replaced the recommended guilds instead of adding to them.
    ASSERT_EQ(guild()->guildList.size(), 1u);
    EXPECT_EQ(guild()->guildList[0]->name, "Iron Wolves");
    EXPECT_EQ(driver->countTexts("Iron Wolves"), 1);
    EXPECT_EQ(field(), nullptr) << "the closed popup took its field";
    capture("guild_join_list");

    // Forgets the requests so far, so the recommend request found below must belong to the second
    // search.
    server.server().captured().clear();
    tap(kRow, 38);
    settle();
    // Nothing was typed this time: the empty text asks for the recommended guilds and not for a
    // search that matches nothing.
    tap(kRow, 20);
    ASSERT_TRUE(idle());
    settle();
    const std::vector<std::string> sent = paths();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "/api/v1/guild/recommend"), sent.end());
    EXPECT_GE(guild()->guildList.size(), 2u);

    // Join the one the list shows first.
    const std::string first = guild()->guildList[0]->name;
    // Without an nth argument the first join button is taken, the one that belongs to
    // guildList[0].
    tap(kRow, 12);
    ASSERT_TRUE(stateBecomes(Main::kStateLobby));
    EXPECT_EQ(guild()->guildName, first);
    const unsigned long long me = player()->accountId;
    // Checked on the server as well, since the lobby state by itself shows just the device's side.
    EXPECT_TRUE(onGuild(first, [me](gameserver::Guild* g, gameserver::State&) { return g && g->member(me); }));
    EXPECT_FALSE(guild()->lobbyDecks.empty());
}

TEST_F(GuildScreenTest, AnEmptyListShowsItsTextAndAFullGuildsRefusalKeepsTheJoinList) {
    guild()->guildList.clear();
    // The state is set again with the list empty, so that the next frame draws the screen without
    // a guild to offer.
    screen()->setState(Main::kStateCreateOrJoin);
    driver->frame();
    EXPECT_EQ(driver->countTexts("ui1142"), 1);

    tap(kRow, 38);
    settle();
    // Narrows the list to one guild, so the first join button below is surely that guild's.
    type("Silver");
    tap(kRow, 20);
    ASSERT_TRUE(idle());
    settle();
    onGuild("Silver Owls", [](gameserver::Guild* g, gameserver::State& s) {
        // Filled after the search, so the list on the device still offers the guild and the
        // refusal has to come from the server. Each added member gets an account that points back
        // to the guild, which keeps the server's records consistent.
        while (g->members.size() < 30) {
            gameserver::Account& bot = s.accounts[s.nextAccountId];
            bot.id = s.nextAccountId++;
            bot.guildId = g->id;
            g->members.push_back(gameserver::GuildMember{bot.id, 0});
        }
        return 0;
    });
    // Enters the join list again, which still holds the guild found by the search.
    screen()->setState(Main::kStateJoin);
    driver->frame();
    tap(kRow, 12);
    ASSERT_TRUE(idle());
    driver->frame();
    // A refused join must leave the player where another guild can be picked, with guildId still
    // 0.
    EXPECT_EQ(screen()->state, Main::kStateJoin);
    EXPECT_EQ(guild()->guildId, 0u);
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_FALSE(popupText().empty());
    EXPECT_EQ(popupText(), HttpRequestInfo::Instance()->errorText) << "the server's own words";
}

// --- The office

TEST_F(GuildScreenTest, ATapOnTheDonationPopupBesideItsButtonsClosesIt) {
    createGuild("Donators");
    ASSERT_TRUE(stateBecomes(Main::kStateLobby));
    openOffice();
    tap(kRow, 26);
    settle();
    ASSERT_EQ(screen()->popupArg, Main::kPopupDonation);
    // The popup's empty middle, between the rewards and the donate button.
    const RXGraphics* g = driver->graphics();
    // The point lies 40 design pixels below the popup's centre; the factor scale turns design
    // pixels into those of the screen.
    driver->tap(g->centerX, screen()->popupCentre.y + 40.0f * g->scale);
    settle();
    EXPECT_EQ(screen()->popupArg, 0);
    EXPECT_EQ(guild()->getInt(GuildInfo::DONATIONS), 0) << "closing donates nothing";
}

TEST_F(GuildScreenTest, EachDonationRewardShowsItsAmountRightUnderItsIcon) {
    // The second donation pays two rewards (30 guild coins, 1,000 gold in the fixture): each
    // amount stands under its own icon's plate, where it reads as that icon's, not as a number
    // of the popup's; and so it stays in view under the reward box of the donation just made.
    createGuild("Donators");
    ASSERT_TRUE(stateBecomes(Main::kStateLobby));
    // One donation already made today, so the popup offers the second option, the one with two
    // rewards.
    guild()->set(GuildInfo::DONATIONS, 1);
    guild()->timers[GuildInfo::kTimerDonation] = app::FTGetNow();
    openOffice();
    tap(kRow, 26);
    settle();
    ASSERT_EQ(screen()->popupArg, Main::kPopupDonation);
    capture("guild_office_donation_second");
    const RXGraphics* g = driver->graphics();
    // Plates are recognised by their size alone, a square of 110 design pixels, at the height
    // where the rewards are drawn.
    const float plate = 110.0f * g->scale;
    // The rewards' line, 150 design pixels above the popup's centre.
    const float rewardLine = screen()->popupCentre.y - 150.0f * g->scale;
    std::vector<platform::Rect> plates;
    // Takes drawn pictures that match in width, height and vertical centre, with a pixel or two of
    // tolerance for rounding; labels are left out.
    for (const platform::DrawCommand& c : driver->drawList())
        if (c.kind != platform::DrawCommand::Kind::Label && std::abs(c.screenRect.size.width - plate) < 1.0f &&
            std::abs(c.screenRect.size.height - plate) < 1.0f &&
            std::abs(c.screenRect.origin.y + plate / 2 - rewardLine) < 2.0f)
            plates.push_back(c.screenRect);
    // Must hold before the amounts are checked: another picture of the same size would let an
    // amount match the wrong thing.
    ASSERT_EQ(plates.size(), 2u) << "one plate a reward";
    for (const char* amount : {"30", "1,000"}) {
        const platform::DrawCommand* label = nullptr;
        // No early exit, so if several labels carry the text the last one drawn is used.
        for (const platform::DrawCommand& c : driver->drawList())
            if (c.kind == platform::DrawCommand::Kind::Label && c.text == amount) label = &c;
        ASSERT_NE(label, nullptr) << amount;
        const platform::Rect& r = label->screenRect;
        const float mid = r.origin.x + r.size.width / 2;
        bool under = false;
        // A label fits if its middle is within 2 pixels of a plate's middle and its top lies from
        // 2 pixels above the plate's lower edge to 20 design pixels below it. At scale 1 a plate's
        // lower edge is 55 under the reward line, so the top may lie from 53 to 75.
        for (const platform::Rect& p : plates)
            under = under || (std::abs(mid - (p.origin.x + p.size.width / 2)) < 2.0f && r.origin.y >= p.getMaxY() - 2.0f &&
                              r.origin.y <= p.getMaxY() + 20.0f * g->scale);
        EXPECT_TRUE(under) << amount << " at y " << r.origin.y << ", not right under a plate";
    }
}

TEST_F(GuildScreenTest, DonationsGoInTableOrderAndSpendOnlyOnTheServersYes) {
    createGuild("Donators");
    ASSERT_TRUE(stateBecomes(Main::kStateLobby));
    openOffice();
    tap(kRow, 26);
    settle();
    capture("guild_office_donation");
    // The day's first: the button without a cost line, though option 0 costs nothing anyway.
    EXPECT_EQ(buttons(kDonationRow, 1), 1);
    EXPECT_EQ(buttons(kDonationRow, 2), 0);
    const long long gold = items()->getAmount(kGold).getInt64();
    tap(kDonationRow, 1);
    ASSERT_TRUE(idle());
    driver->frame();
    EXPECT_EQ(guild()->getInt(GuildInfo::DONATIONS), 1);
    EXPECT_EQ(items()->getAmount(kGold).getInt64(), gold) << "a cost item 0 spends nothing";
    EXPECT_EQ(guild()->get(GuildInfo::EXP).getInt64(), 10);
    // The reward box and the pending reward both have to be cleared, or they would take the taps
    // that follow.
    popup()->reset();
    LobbyManager::Instance()->resetBuyReward();
    settle();

    // Option 1 costs 5,000 gold: with less, it is gray and offers no button.
    items()->set(ItemInfo::ETYPE(kGold), 4999);
    // Clearing the rewards may or may not have closed the donation popup, so it is opened again
    // just if needed.
    if (screen()->popupArg != Main::kPopupDonation) {
        tap(kRow, 26);
        settle();
    }
    driver->frame();
    EXPECT_EQ(driver->countTexts("x5,000"), 1);
    const Button* unaffordable = button(kDonationRow, 2);
    EXPECT_TRUE(!unaffordable || !unaffordable->enabled) << "a cost the player cannot pay";
    // (Counted by path: the synchronisation may upload meanwhile.)
    auto donationsSent = [this] {
        const std::vector<std::string> all = paths();
        return std::count(all.begin(), all.end(), std::string("/api/v1/guild/update_exp"));
    };
    const auto sent = donationsSent();
    // Calls the handler directly, past the gray button: the handler has to check the price itself
    // and send nothing.
    screen()->doButtonDonation();
    driver->frames(3);
    EXPECT_EQ(donationsSent(), sent);

    // A refused exp request spends nothing: the server no longer counts the player a member.
    items()->set(ItemInfo::ETYPE(kGold), 20000);
    driver->frame();
    const unsigned long long me = player()->accountId;
    onGuild("Donators", [me](gameserver::Guild* g, gameserver::State&) {
        // Puts another account in the place of the guild's one member. The player can now pay, so
        // just the server's answer can stop the donation.
        g->members.front().account = me + 1000;
        return 0;
    });
    tap(kDonationRow, 2);
    ASSERT_TRUE(idle());
    driver->frame();
    EXPECT_EQ(items()->getAmount(kGold).getInt64(), 20000);
    // The count stands at 1 as well, so the same option remains on offer for the second try.
    EXPECT_EQ(guild()->getInt(GuildInfo::DONATIONS), 1);
    closeBox();
    onGuild("Donators", [me](gameserver::Guild* g, gameserver::State&) {
        // Gives the membership back, after which the same tap is expected to succeed.
        g->members.front().account = me;
        return 0;
    });
    tap(kDonationRow, 2);
    ASSERT_TRUE(idle());
    driver->frame();
    // The cost only, beside what the option itself grants.
    long long granted = 0;
    for (const auto& r : guild()->donations[1]->rewards)
        if (r->itemId.get().getInt64() == kGold) granted += r->amount.get().getInt64();
    EXPECT_EQ(items()->getAmount(kGold).getInt64(), 20000 - 5000 + granted);
    EXPECT_EQ(guild()->getInt(GuildInfo::DONATIONS), 2);
    popup()->reset();
    LobbyManager::Instance()->resetBuyReward();

    // After the last option: the count stops at three and there is no button.
    guild()->set(GuildInfo::DONATIONS, 3);
    guild()->timers[GuildInfo::kTimerDonation] = app::FTGetNow();
    driver->frame();
    // Neither count can be negative, so a sum of 0 means that both buttons are gone.
    EXPECT_EQ(buttons(kDonationRow, 1) + buttons(kDonationRow, 2), 0);
    EXPECT_EQ(driver->countTexts("3/3"), 1);
}

// A donation whose reply was lost: the server counted it, the player saw the error and still
// has the donation on offer. The second try is the same gain: paid on the device once and
// counted in the guild once. The next donation is a gain of its own.
TEST_F(GuildScreenTest, ADonationTriedAgainAfterALostReplyCountsOnceInTheGuild) {
    createGuild("Donators");
    ASSERT_TRUE(stateBecomes(Main::kStateLobby));
    openOffice();
    tap(kRow, 26);
    settle();
    // Reads the experience from the server's record, since the device's own figure stays behind
    // when a reply is lost.
    auto serverExp = [this] { return onGuild("Donators", [](gameserver::Guild* g, gameserver::State&) { return g->exp; }); };
    auto gainId = [this] {
        // Takes the gain's id from the last donation request that was sent, so it has to be read
        // before another one goes out.
        Json::Value body;
        EXPECT_TRUE(Json::Reader().parse(lastBody("v1/guild/update_exp"), body));
        return body["gain_id"].asString();
    };
    // Counts the grants booked under the donation's tag, which shows a double payment even where
    // amounts are hard to compare.
    auto granted = [] { return items()->grantTags().count("GDNR"); };
    const int exp0 = guild()->donations[0]->guildExp, exp1 = guild()->donations[1]->guildExp;
    const int grantsBefore = granted();
    gameserver::ScriptedReply lose;
    // The server handles the request in full and just its answer is dropped. The script serves one
    // request; the retry gets its reply.
    lose.lose = true;
    server.server().scripts().add("/api/v1/guild/update_exp", lose);
    tap(kDonationRow, 1);
    ASSERT_TRUE(idle());
    driver->frame();
    EXPECT_TRUE(popup()->isOpen) << "the request's error";
    // Without a reply the device counts and grants nothing, although the server has already added
    // the experience.
    EXPECT_EQ(guild()->getInt(GuildInfo::DONATIONS), 0);
    EXPECT_EQ(granted(), grantsBefore);
    EXPECT_EQ(serverExp(), exp0) << "the server carried it out";
    const std::string firstTry = gainId();
    EXPECT_FALSE(firstTry.empty());
    closeBox();

    tap(kDonationRow, 1);
    ASSERT_TRUE(idle());
    driver->frame();
    // The id must survive the failed try: it is how the server can tell a repeat from a new
    // donation.
    EXPECT_EQ(gainId(), firstTry);
    // A second count would give twice exp0 here.
    EXPECT_EQ(serverExp(), exp0) << "counted once";
    EXPECT_EQ(guild()->get(GuildInfo::EXP).getInt64(), exp0);
    EXPECT_EQ(guild()->getInt(GuildInfo::DONATIONS), 1);
    // One grant for each reward of the option, for one payment and not two.
    EXPECT_EQ(granted(), grantsBefore + static_cast<int>(guild()->donations[0]->rewards.size()));
    popup()->reset();
    LobbyManager::Instance()->resetBuyReward();
    settle();

    // Enough for the second option, which is the first to cost gold.
    items()->set(ItemInfo::ETYPE(kGold), 20000);
    if (screen()->popupArg != Main::kPopupDonation) {
        tap(kRow, 26);
        settle();
    }
    tap(kDonationRow, 2);
    ASSERT_TRUE(idle());
    driver->frame();
    // A fresh id once the earlier donation is settled; with the old one the server would take this
    // gain for a repeat and not add exp1.
    EXPECT_NE(gainId(), firstTry);
    EXPECT_EQ(serverExp(), exp0 + exp1);
    EXPECT_EQ(guild()->getInt(GuildInfo::DONATIONS), 2);
}

TEST_F(GuildScreenTest, ALoneMasterSeesTheLeaveOptionOnTheOwnRow) {
    createGuild("Alone");
    ASSERT_TRUE(stateBecomes(Main::kStateLobby));
    openOffice();
    // With nobody else in the guild the one option button is on the master's own row, and it asks
    // to leave.
    EXPECT_EQ(buttons(kRow, 25), 1);
    tap(kRow, 25);
    EXPECT_EQ(popupText(), "ui1155");
    choose();
    ASSERT_TRUE(idle());
    driver->frame();
    // Zero again stands for no guild.
    EXPECT_EQ(guild()->guildId, 0u);
    EXPECT_EQ(main()->state, LobbyMain::kTabMain) << "leaving returns to the main tab";
}

// The office on phones of other heights: the member list stands from the top and DONATE from
// the bottom, and the list shows the whole rows that fit between them (five on the design's
// height and on the smaller phone it scales down to, six on a taller one), ending above the
// button's notice dot.
class GuildOfficeOnAPhoneTest : public GuildScreenTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Set in the constructor because googletest builds the fixture before it calls SetUp, where
    // the screen is created; GetParam is already available here.
    GuildOfficeOnAPhoneTest() { screenHeight = GetParam().first; }
};

TEST_P(GuildOfficeOnAPhoneTest, TheMemberListShowsTheWholeRowsThatFitAboveDonate) {
    joinOnServer("Iron Wolves", 0);
    openOffice();
    // With fewer members than rows, a short list could pass for a correct height.
    ASSERT_GT(guild()->members.size(), 6u) << "more members than any of the heights shows";
    const Main* office = screen();
    // One row takes its own height and the gap to the next, so the window's height over the pitch
    // gives the number of rows.
    const float pitch = static_cast<float>(office->mainScroll.itemSize + office->mainScroll.gap);
    ASSERT_GT(pitch, 0.0f);
    // Rounded to the nearest whole number, because scaling can leave the quotient slightly off;
    // the check below then limits how far off it may be.
    const long rows = std::lround(office->mainWindow.size.height / pitch);
    EXPECT_EQ(rows, GetParam().second);
    // Whole rows, within the rounding of the sheet's sizes on a scaled-down view.
    EXPECT_NEAR(office->mainWindow.size.height, static_cast<float>(rows) * pitch, 2.0f);
    const Button* donate = button(kRow, 26);
    ASSERT_NE(donate, nullptr);
    // The list has to end at least 12 design pixels above the button, which leaves room for its
    // notice dot.
    EXPECT_LE(office->mainWindow.origin.y + office->mainWindow.size.height,
              donate->rect.origin.y - 12.0f * RXGraphics::Instance()->scale);
}

// The pairs are screen height and expected rows. The height of 1400 also expects five: extra room
// that does not hold a whole row adds none. The last argument names each test by its height, which
// must therefore differ between the pairs.
INSTANTIATE_TEST_SUITE_P(Heights, GuildOfficeOnAPhoneTest,
                         ::testing::Values(std::pair{1280, 5}, std::pair{1400, 5}, std::pair{1600, 6}),
                         [](const auto& info) { return std::to_string(info.param.first); });

TEST_F(GuildScreenTest, OptionButtonsFollowTheRankAndAHandOverSendsTheWholeAccountId) {
    // A master of two: one option, on the other's row.
    onGuild("Iron Wolves", [](gameserver::Guild* g, gameserver::State&) {
        // Keeps the first seeded member and drops the others; with the player joined that makes a
        // guild of two.
        g->members.erase(g->members.begin() + 1, g->members.end());
        return 0;
    });
    joinOnServer("Iron Wolves", 1);
    ASSERT_EQ(guild()->members.size(), 2u);
    openOffice();
    capture("guild_office");
    // Members by guild points, highest first; the bar's share with two decimals and "%".
    ASSERT_EQ(screen()->sortedMembers.size(), 2u);
    // The screen sorts into a list of its own, sortedMembers.
    EXPECT_GE(static_cast<unsigned>(screen()->sortedMembers[0]->point),
              static_cast<unsigned>(screen()->sortedMembers[1]->point));
    const std::vector<std::string> all = driver->texts();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const std::string& t) {
        // A number with exactly two decimals, such as "12.50%", as one whole label.
        return std::regex_match(t, std::regex("[0-9]+\\.[0-9]{2}%"));
    }));
    // While others are in the guild, the master's own row offers no option, so the single button
    // belongs to the other member.
    EXPECT_EQ(buttons(kRow, 25), 1);
    // The player was added last, so the first entry is the other member.
    const unsigned long long other = guild()->members[0]->accountId;
    ASSERT_GT(other, 0u);
    tap(kRow, 25);
    settle();
    EXPECT_EQ(screen()->popupArg, Main::kPopupMembers);
    capture("guild_office_member");
    // Frame 29 of the member popup hands the guild over; frame 30, used in a later test, expels.
    tap(kRow, 29);
    EXPECT_EQ(popupText(), "ui1180");
    choose();
    ASSERT_TRUE(idle());
    driver->frame();
    Json::Value body;
    ASSERT_TRUE(Json::Reader().parse(lastBody("v1/guild/delegate"), body));
    // Compared as a 64-bit number, so an id cut to 32 bits on its way would not match.
    EXPECT_EQ(body["target_account_id"].asUInt64(), other);
    EXPECT_TRUE(onGuild("Iron Wolves",
                        [other](gameserver::Guild* g, gameserver::State&) { return g->member(other)->type == 1; }));
    // The handover works both ways: the other rises to 1 on the server and the player falls to 0
    // on the device without a new login.
    EXPECT_EQ(guild()->getInt(GuildInfo::MY_TYPE), 0);

    // Now an ordinary member: the option only on the own row, and it asks to leave.
    settle();
    // The same frame now sits on another row, and the tap tells which by the question it raises.
    ASSERT_EQ(buttons(kRow, 25), 1);
    tap(kRow, 25);
    EXPECT_EQ(popupText(), "ui1155");
}

// A member of a guild since the login (its save holds the guild but no member list): the tab's
// entry fetches the guild before it opens, and again once the information is 301 seconds old.
TEST_F(GuildScreenTest, AMemberEnteringTheTabFetchesTheGuildUnlessItCameWithinFiveMinutes) {
    const unsigned long long me = player()->accountId;
    const int id = onGuild("Silver Owls", [&](gameserver::Guild* g, gameserver::State& s) {
        // Entered on the server alone. The device learns just the id, which is the state it would
        // have after loading a save.
        g->members.push_back(gameserver::GuildMember{me, 0});
        s.account(me)->guildId = g->id;
        return g->id;
    });
    guild()->guildId = static_cast<unsigned int>(id);
    // Having no member list is what makes the first entry fetch, whatever the age of the
    // information.
    guild()->releaseMemberList();
    auto count = [this](const std::string& path) {
        const std::vector<std::string> sent = paths();
        return std::count(sent.begin(), sent.end(), "/api/v1/" + path);
    };
    // Uses doEnterGuild and not enterTab, because setting the tab's state directly would skip the
    // decision whether to fetch. The captured requests are cleared each time, so the count belongs
    // to one entry.
    auto enter = [this] {
        main()->setState(LobbyMain::kTabMain);
        server.server().captured().clear();
        main()->doEnterGuild();
        return waitFor([this] { return main()->state == LobbyMain::kTabGuild && !HttpRequestInfo::Instance()->busy; });
    };
    struct Case {
        const char* what;
        long long later;  // seconds after the first entry
        int fetches;
    } cases[] = {
        {"no member list yet", 0, 1},
        {"300 seconds later", 300, 0},
        {"301 seconds later", 301, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The steps add up: 300 seconds for the second case and one more for the third, which
        // makes 301 since the fetch.
        if (c.later > 0) clock.clock().advanceSeconds(c.later == 300 ? 300 : 1);
        ASSERT_TRUE(enter());
        // At exactly 300 seconds the information still counts as fresh; the second entry sends
        // nothing, so its age goes on from the first.
        EXPECT_EQ(count("guild/info"), c.fetches);
        EXPECT_EQ(screen()->state, Main::kStateLobby);
        // Also checked after the entry without a fetch, which must not lose the list it kept.
        EXPECT_EQ(guild()->members.size(), 9u) << "the eight seeded members and the player";
        EXPECT_EQ(guild()->guildName, "Silver Owls");
        EXPECT_FALSE(guild()->lobbyDecks.empty());
    }
    // The office lists them all.
    openOffice();
    EXPECT_EQ(screen()->sortedMembers.size(), 9u);
    for (const char* name : {"Ava", "Bram", "Cleo", "Dario", "Esme"}) EXPECT_EQ(shown(name), 1) << name;
    capture("guild_office_after_entry");
}

TEST_F(GuildScreenTest, AFailedGuildFetchKeepsTheLobbyAndItsBarButton) {
    // The id passes for a guild on the device, so the entry asks the server, and the request fails
    // there.
    guild()->guildId = 999;  // a guild the server does not hold
    guild()->releaseMemberList();
    main()->setState(LobbyMain::kTabMain);
    // -1 is the bar with nothing selected, the value that must come back at the end.
    ASSERT_EQ(main()->selectedIndex, -1);
    main()->doEnterGuild();
    // The button is marked at once, before any reply, so a failure has to undo it.
    EXPECT_EQ(main()->selectedIndex, LobbyMain::kBarGuild);
    ASSERT_TRUE(idle());
    settle();
    // The request's error box; its button gives the bar its selection back.
    choose();
    // The tab was never opened: the switch waits for a successful fetch.
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    EXPECT_EQ(main()->selectedIndex, -1);
    EXPECT_TRUE(guild()->members.empty());
}

TEST_F(GuildScreenTest, ProfileATapOnAWalkingMemberOpensTheirProfileWithoutAFetch) {
    joinOnServer("Iron Wolves", 0);
    settle();
    ASSERT_FALSE(guild()->lobbyDecks.empty());
    // The walkers' invisible buttons: 100 x 100 design pixels, one per member with battle data.
    const float side = 100.0f * g->scale;
    // These buttons have no picture to look them up by, so they are picked out by mode and size,
    // with a pixel of tolerance.
    std::vector<Button> walkers;
    for (const Button& b : driver->buttons())
        if (!b.anim && b.mode == 1 && std::fabs(b.rect.size.width - side) < 1.0f &&
            std::fabs(b.rect.size.height - side) < 1.0f)
            walkers.push_back(b);
    int loaded = 0;
    // Empty entries and members without battle data get no button and are left out of the count.
    for (const auto& d : guild()->lobbyDecks) loaded += d && d->isBattleDataLoaded();
    ASSERT_EQ(static_cast<int>(walkers.size()), loaded);
    ASSERT_FALSE(walkers.empty());
    capture("guild_lobby_walkers");

    // From here on, any request for player data can come just from the tap.
    server.server().captured().clear();
    driver->tapButton(walkers.back());
    settle();
    ASSERT_TRUE(main()->profileOpen);
    ASSERT_NE(main()->profilePlayer, nullptr);
    // The profile shows the very object the lobby holds, not a copy or a newly loaded one.
    EXPECT_NE(std::find(guild()->lobbyDecks.begin(), guild()->lobbyDecks.end(), main()->profilePlayer),
              guild()->lobbyDecks.end());
    const std::vector<std::string> sent = paths();
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "/api/v1/user/get/player_data"), sent.end())
        << "a member whose battle data came with the guild is shown as it is";
    capture("guild_lobby_member_profile");
}

TEST_F(GuildScreenTest, TheNoticeAndNamesFromTheServerLoseTheirColourTags) {
    onGuild("Silver Owls", [](gameserver::Guild* g, gameserver::State& s) {
        // Tags in all three texts a player can write: the notice, the guild's name and a member's
        // nickname, each in a colour of its own so that a leftover can be told apart.
        g->notice = "<cFF0000>x</c>";
        g->name = "<c0000FF>Owls</c>";
        s.account(g->members.front().account)->nickname = "<c00FF00>Ava</c>";
        return 0;
    });
    // The server keeps the name as it was given, tags included, so the guild is looked up by that
    // form.
    joinOnServer("<c0000FF>Owls</c>", 0);
    settle();
    EXPECT_EQ(shown("Owls"), 1) << "the lobby's header";
    // The text alone would not prove it: a tag that is still there is cut from the label when
    // drawn, but leaves its colour.
    EXPECT_FALSE(drawnIn("Owls", 0, 0, 255));
    openOffice();
    EXPECT_GE(shown("Owls"), 1);
    EXPECT_FALSE(drawnIn("Owls", 0, 0, 255));
    EXPECT_FALSE(drawnIn("x", 255, 0, 0));
    EXPECT_FALSE(drawnIn("Ava", 0, 255, 0));
    EXPECT_EQ(shown("x"), 1);
    EXPECT_EQ(shown("Ava"), 1);
    // The other way a tag could show up, written out as plain characters in a label.
    for (const std::string& t : driver->texts()) {
        EXPECT_EQ(t.find("<cFF0000>"), std::string::npos) << t;
        EXPECT_EQ(t.find("<c00FF00>"), std::string::npos) << t;
        EXPECT_EQ(t.find("<c0000FF>"), std::string::npos) << t;
    }
}

TEST_F(GuildScreenTest, TheMasterEditsTheNoticeWithoutTagsAndExpelsByTheWholeAccountId) {
    onGuild("Iron Wolves", [](gameserver::Guild* g, gameserver::State&) {
        // Leaves one other member, so the option button tapped later can be just that member's.
        g->members.erase(g->members.begin() + 1, g->members.end());
        return 0;
    });
    // Type 1 makes the player the master, who may edit the notice and expel.
    joinOnServer("Iron Wolves", 1);
    openOffice();
    tap(kRow, 18);
    settle();
    ASSERT_EQ(screen()->popupArg, Main::kPopupNotice);
    platform::TextField* f = field();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getMaxLength(), 68);
    EXPECT_EQ(screen()->inputText, "War every round.") << "editing starts from the notice";
    capture("guild_office_notice");
    // The expected result holds nothing of the old notice, so typing replaces what the field
    // started with.
    type("<cFF0000>Raid</c> at nine");
    tap(kRow, 20);
    ASSERT_TRUE(idle());
    settle();
    // The tags are taken out before the text is sent, as the server's record checked below is the
    // plain text too.
    EXPECT_EQ(guild()->notice, "Raid at nine");
    EXPECT_TRUE(screen()->inputText.empty());
    EXPECT_EQ(shown("Raid at nine"), 1);
    EXPECT_EQ(field(), nullptr);
    EXPECT_TRUE(
        onGuild("Iron Wolves", [](gameserver::Guild* g, gameserver::State&) { return g->notice == "Raid at nine"; }));

    // A refused edit keeps the old notice and the typed text.
    onGuild("Iron Wolves", [](gameserver::Guild* g, gameserver::State&) {
        // The player is the last member on the server and loses the master's role there, while the
        // device still shows the edit button. The refusal therefore comes from the server.
        g->members.back().type = 0;
        return 0;
    });
    tap(kRow, 18);
    settle();
    type("Another");
    tap(kRow, 20);
    ASSERT_TRUE(idle());
    closeBox();
    EXPECT_EQ(guild()->notice, "Raid at nine");
    // Kept so that the player need not type it again; after a successful edit the text was
    // cleared.
    EXPECT_EQ(screen()->inputText, "Another");
    onGuild("Iron Wolves", [](gameserver::Guild* g, gameserver::State&) {
        // Restores the role, since expelling needs it as well.
        g->members.back().type = 1;
        return 0;
    });
    settle();

    // Expelling the other member.
    const unsigned long long other = guild()->members[0]->accountId;
    ASSERT_GT(other, 0u);
    tap(kRow, 25);
    settle();
    // Frame 30 of the member popup is the expulsion, confirmed by a question of its own.
    tap(kRow, 30);
    EXPECT_EQ(popupText(), "ui1181");
    choose();
    ASSERT_TRUE(idle());
    settle();
    Json::Value body;
    ASSERT_TRUE(Json::Reader().parse(lastBody("v1/guild/withdraw"), body));
    // The whole 64-bit id must arrive, or the wrong account could be meant.
    EXPECT_EQ(body["target_account_id"].asUInt64(), other);
    ASSERT_EQ(guild()->members.size(), 1u);
    EXPECT_EQ(guild()->members[0]->accountId, player()->accountId);
    // The screen's sorted list follows the guild's list, so no row is left for the expelled
    // member.
    EXPECT_EQ(screen()->sortedMembers.size(), 1u);
    EXPECT_TRUE(
        onGuild("Iron Wolves", [](gameserver::Guild* g, gameserver::State&) { return g->members.size() == 1; }));
}

TEST_F(GuildScreenTest, TheGuildRankingOpensTheMainLobbysBoardOfGuilds) {
    joinOnServer("Silver Owls", 0);
    screen()->doShowGuildRanking();
    ASSERT_TRUE(idle());
    settle();
    // The board belongs to the main lobby, so its state is read from main() and not from the guild
    // screen.
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupRanking);
    EXPECT_EQ(main()->rankingKind, 3);
    EXPECT_GE(guild()->guildRankers.size(), 3u);
    EXPECT_EQ(shown("Iron Wolves"), 1);
    capture("guild_ranking");
}

TEST(GuildColourTags, EveryTagSequenceIsRemovedAndPlainTextKept) {
    // The nested case shows that one pass is not enough: taking the inner tag out of
    // "a<<cFF0000>cFF0000>b" leaves "a<cFF0000>b", a new tag, which has to go as well. Single
    // angle brackets and an unfinished "<c" are no tags and stay.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<cFF0000>x</c>", "x"},    {"plain", "plain"},     {"a<<cFF0000>cFF0000>b", "ab"},
        {"1 < 2 > 0", "1 < 2 > 0"}, {"open <c", "open <c"}, {"</c></c>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RX::stripColourTags(c.in), c.out) << c.in;
}

// --- Shops and missions

TEST_F(GuildScreenTest, TheShopSpendsThePriceGrantsAtOnceAndLogsAndLockedGoodsShowTheirLevel) {
    joinOnServer("Silver Owls", 0);
    // Enough coins for the first goods; the second half of the test takes them away.
    items()->set(ItemInfo::ETYPE(kGuildCoin), 1000);
    screen()->setState(Main::kStateShop);
    settle();
    capture("guild_shop");
    ASSERT_GE(guild()->shopGoods.size(), 3u);
    // Guild level 1 here (exp 250 of the sample's first rows): goods above it are covered.
    const int level = guild()->getInt(GuildInfo::LEVEL);
    int locked = 0;
    for (const auto& goods : guild()->shopGoods)
        if (goods->openLevel > level) ++locked;
    // A lower bound, as every locked item has to name its level.
    EXPECT_GE(driver->countTexts("Opens at Lv."), locked);

    const auto goods = guild()->shopGoods[0];
    ASSERT_TRUE(goods->isOpenGoods());
    const int rewardItem = static_cast<int>(goods->reward.itemId.get().getInt64());
    const RXInteger before = items()->getAmount(rewardItem);
    // Remembers where the log ends, so that entries from logging in and joining are not counted.
    const std::size_t logs = LogManager::Instance()->getLogs().size();
    tap(kShopRow, 2);
    ASSERT_TRUE(popup()->isOpen);
    // Presses the button without the wait in choose(), during which an upload could empty the log.
    popup()->doButton0();
    // The log is read as soon as the purchase ran, before an upload takes it.
    ASSERT_TRUE(waitFor([&] { return goods->bought == 1; }));
    // Type 28 marks a purchase in this shop; the war shop writes 29.
    EXPECT_EQ(newLogsOfType(logs, 28), 1);
    EXPECT_EQ(items()->getAmount(kGuildCoin).getInt64(), 1000 - goods->priceAmount.get().getInt64());
    // Compared as a difference, since the player may have held some of the reward item before.
    EXPECT_EQ((items()->getAmount(rewardItem) - before).getInt64(), goods->reward.amount.get().getInt64());
    EXPECT_EQ(goods->bought, 1);
    driver->frame();
    popup()->reset();
    // The reward popup takes every tap while it shows.
    ASSERT_TRUE(waitFor([] { return !LobbyManager::Instance()->buyRewards.pending; }));

    // Unaffordable: UI text 836 and nothing else.
    items()->set(ItemInfo::ETYPE(kGuildCoin), 0);
    // The frame redraws the goods for the new balance; the button then stands at frame 3 instead
    // of 2.
    driver->frame();
    tap(kShopRow, 3);
    EXPECT_EQ(popupText(), "ui836");
}

TEST_F(GuildScreenTest, MissionClaimsKeepThePopupAllClearDrawsANewSetAndKinds3And6OnlyClose) {
    joinOnServer("Silver Owls", 0);
    ASSERT_EQ(guild()->dailyMissions.size(), 5u);
    // A reference to the guild's own list, so changes made here are what the screen shows.
    auto& missions = guild()->dailyMissions;
    missions[0]->progress = missions[0]->goal;
    screen()->doShowGuildDailyMission();
    settle();
    capture("guild_missions");
    // Frame 3 is the button of a finished mission, 2 that of an unfinished one, and 9 the reward
    // for all five.
    tap(kMissionRow, 3);
    EXPECT_EQ(missions[0]->rewarded, 1);
    EXPECT_EQ(screen()->popupArg, Main::kPopupDailyMission) << "claiming keeps the popup open";
    popup()->reset();
    LobbyManager::Instance()->resetBuyReward();
    driver->frame();
    // One of five claimed; the counter follows the claims and not the progress.
    EXPECT_EQ(driver->countTexts("1/5"), 1);

    // Every mission claimed: the all-clear reward, then a fresh set at zero.
    for (auto& m : missions) m->rewarded = 1;
    driver->frame();
    // The tap pays the reward and at once puts a set with no progress in place, so the list is
    // read again from the guild below.
    tap(kMissionRow, 9);
    for (const auto& m : guild()->dailyMissions) {
        EXPECT_EQ(m->progress, 0);
        EXPECT_EQ(m->rewarded, 0);
    }
    popup()->reset();
    LobbyManager::Instance()->resetBuyReward();

    // An unfinished mission of kind 3 only closes the popup.
    for (int kind : {3, 6}) {
        SCOPED_TRACE(kind);
        screen()->doShowGuildDailyMission();
        settle();
        for (auto& m : guild()->dailyMissions) {
            // All five get the kind, so it does not matter which of them the first button belongs
            // to.
            m->missionKind = kind;
            m->progress = 0;
            m->rewarded = 0;
        }
        driver->frame();
        tap(kMissionRow, 2);
        settle();
        // The popup closes and nothing else happens: the screen stays in the lobby and the main
        // lobby on the guild tab.
        EXPECT_EQ(screen()->popupArg, 0);
        EXPECT_EQ(screen()->state, Main::kStateLobby);
        EXPECT_EQ(main()->state, LobbyMain::kTabGuild);
    }
}

TEST_F(GuildScreenTest, TheWarShopMarksAffordableGoodsAndLogsItsOwnType) {
    joinOnServer("Silver Owls", 0);
    ASSERT_GE(guild()->warShopGoods.size(), 2u);
    // Exactly the price of the first goods: just enough to mark them as affordable, and the
    // purchase has to leave 0.
    items()->set(ItemInfo::ETYPE(kWarCoin), guild()->warShopGoods[0]->priceAmount.get().getInt64());
    screen()->doShowGuildBattleShop();
    settle();
    capture("guild_war_shop");
    EXPECT_EQ(screen()->drawState, Main::kDrawWarShop);
    const std::size_t logs = LogManager::Instance()->getLogs().size();
    tap(kWarShopRow, 2);
    ASSERT_TRUE(popup()->isOpen);
    // Pressed directly and not through choose(), so the log can be read before an upload empties
    // it.
    popup()->doButton0();
    ASSERT_TRUE(waitFor([&] { return guild()->warShopGoods[0]->bought == 1; }));
    EXPECT_EQ(items()->getAmount(kWarCoin).getInt64(), 0);
    EXPECT_EQ(newLogsOfType(logs, 29), 1);
    // A purchase here must not be booked as one in the ordinary shop as well.
    EXPECT_EQ(newLogsOfType(logs, 28), 0);
}

// --- The chat

class GuildChatScreenTest : public GuildScreenTest {
protected:
    // The chat plugin and the service are single objects that outlive a test, so login, channel
    // lists and pending actions are put back to their start here.
    void SetUp() override {
        GuildScreenTest::SetUp();
        // The Java side and the plugin's native functions have to be in place before the chat is
        // opened, as its calls and replies pass through them.
        platform::JavaSide::getInstance()->install();
        TalkPlus::TalkPlus_Android::registerNatives();
        service->reset();
        chat->loggedIn = false;
        chat->resetLoginAction();
        chat->resetAction();
        chat->chatLists() = ChatLists();
        // A known prefix, so the tests can build profiles that start with it and one that does
        // not.
        chat->profilePrefix = "https://faces.example/";
    }
    void TearDown() override {
        // Undone before the base class tears down, so that the next test does not inherit a login
        // or a prefix.
        chat->profilePrefix.clear();
        chat->loggedIn = false;
        service->reset();
        GuildScreenTest::TearDown();
    }
    bool chatSettles() {
        // False if the request is still running after 60 seconds, so callers assert on it.
        return driver->runUntil([this] { return !chat->requestRunning; }, std::chrono::seconds(60), true);
    }
    int logins() const {
        int n = 0;
        // Counts the login calls that the service received, not what the plugin believes about
        // itself.
        for (const auto& r : service->requests()) n += r.method == "TalkPlusLogin";
        return n;
    }
    PluginTalkPlus* chat = PluginTalkPlus::Instance();
    platform::ChatService* service = platform::ChatService::getInstance();
};

TEST(GuildChatChannel, IsTheServerChannelAndTheGuildId) {
    // Channel 2 and guild 1234 are set into a fixed pattern, so guilds with the same id on
    // different server channels get rooms of their own.
    EXPECT_EQ(LobbyGuildMain::guildChannelName(2, 1234), "C2KR_T1234");
}

TEST_F(GuildChatScreenTest, ASecondOpeningJoinsWithoutLoggingInAndLinesTakeTheirForms) {
    joinOnServer("Silver Owls", 0);
    // A value that appears nowhere else, so finding it in the log could have just one cause.
    HivePlugin::Instance()->playerToken = "guild-chat-token-7f3a";
    // Capturing starts before the chat is opened, so the login's own log lines are included.
    testsupport::LogCapture logs;
    screen()->doButtonShowGuildChat();
    ASSERT_TRUE(chatSettles());
    settle();
    // The login carries the platform token and the profile (prefix, job, "_", level); no log
    // line shows the token.
    const auto sent = service->requests();
    ASSERT_FALSE(sent.empty());
    ASSERT_EQ(sent.front().method, "TalkPlusLogin");
    ASSERT_EQ(sent.front().args.size(), 4u);
    EXPECT_EQ(sent.front().args[1], "guild-chat-token-7f3a");
    PlayerBattleInfo* me = player()->getPlayerBattleInfo();
    // With job 2 and level 30 the profile would end in "2_30", the same form as in the messages
    // delivered below.
    EXPECT_EQ(sent.front().args[3], chat->profilePrefix + std::to_string(me->get(PlayerBattleInfo::JOB_ID).getInt64()) +
                                        "_" + std::to_string(me->getAccountLevel().getInt64()));
    EXPECT_FALSE(logs.contains("guild-chat-token-7f3a"));
    ASSERT_EQ(screen()->drawState, Main::kDrawChat);
    EXPECT_EQ(chat->guildChannelId, LobbyGuildMain::guildChannelName(player()->selectedChannel, guild()->guildId));
    EXPECT_EQ(logins(), 1);
    EXPECT_EQ(driver->countTexts("ui1769"), 1) << "the empty input line";

    // A line whose profile lacks the prefix: the one-line form.
    service->deliverMessage(chat->guildChannelId, "Bram", "m1", "hi all", "noprefix");
    // Messages come in on the Java thread; drawing before it has finished could miss them.
    ASSERT_TRUE(platform::JavaBridge::getInstance()->waitForJavaThread(std::chrono::seconds(60)));
    driver->frames(2);
    EXPECT_EQ(driver->countTexts("Bram : hi all"), 1);
    // Several more lines than before, so that the view has something to scroll to.
    for (int i = 0; i < 12; ++i)
        service->deliverMessage(chat->guildChannelId, "Cleo", "n" + std::to_string(i), "line " + std::to_string(i),
                                chat->profilePrefix + "2_30");
    ASSERT_TRUE(platform::JavaBridge::getInstance()->waitForJavaThread(std::chrono::seconds(60)));
    driver->frames(2);
    capture("guild_chat");
    EXPECT_EQ(driver->countTexts("line 11"), 1) << "the view moved to the newest line";

    // Typing: at most 30 characters; a send goes out without colour tags and empties the line.
    const Button* input = driver->findFrameButton(screen()->aniMenu, 91, 12);
    // The chat's buttons are on aniMenu and not on aniMenu1, which is why they are looked up here
    // without tap().
    ASSERT_NE(input, nullptr);
    driver->tapButton(*input);
    driver->frame();
    ASSERT_NE(field(Main::kChatField), nullptr);
    EXPECT_TRUE(field(Main::kChatField)->isVisible());
    type(std::string(35, 'a'), Main::kChatField);
    // Of 35 letters typed, 30 are kept: the surplus is dropped instead of the whole text being
    // refused.
    EXPECT_EQ(screen()->chatText, std::string(30, 'a'));
    // The field is hidden but still there, so the next text can be typed into it without opening
    // it again.
    EXPECT_FALSE(field(Main::kChatField)->isVisible()) << "the keyboard's end hides the field";
    type("<cFF0000>hey</c> all", Main::kChatField);
    const Button* send = driver->findFrameButton(screen()->aniMenu, 91, 13);
    ASSERT_NE(send, nullptr);
    driver->tapButton(*send);
    driver->frame();
    ASSERT_TRUE(platform::JavaBridge::getInstance()->waitForJavaThread(std::chrono::seconds(60)));
    const auto calls = service->requests();
    ASSERT_EQ(calls.back().method, "TalkPlusSendMessage");
    EXPECT_EQ(calls.back().args[0], chat->guildChannelId);
    // The tags are removed on sending, so other players never receive them.
    EXPECT_EQ(calls.back().args[1], "hey all");
    EXPECT_TRUE(screen()->chatText.empty());
    EXPECT_EQ(driver->countTexts("ui1769"), 1);

    screen()->doButtonHideChat();
    settle();
    EXPECT_EQ(screen()->drawState, 0);
    // Closing the chat does remove the field, unlike the end of typing, which just hides it.
    EXPECT_EQ(field(Main::kChatField), nullptr);
    screen()->doButtonShowGuildChat();
    ASSERT_TRUE(chatSettles());
    settle();
    EXPECT_EQ(screen()->drawState, Main::kDrawChat);
    EXPECT_EQ(logins(), 1) << "logged in once a run";
    int joins = 0;
    for (const auto& r : service->requests()) joins += r.method == "TalkPlusJoinChannel";
    // Two openings give two joins but, as checked above, one login: the session is kept while the
    // channel is entered afresh.
    EXPECT_EQ(joins, 2);
}

}  // namespace
}  // namespace guildscreenstest
