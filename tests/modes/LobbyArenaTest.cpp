// The arena screen as a player sees it on the sample sheets: the main view, the standings
// popups and the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/LobbyArena.h"
#include "online/HttpRequestInfo.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "support/LogCapture.h"
#include "support/ScopedClock.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

namespace lobbyarenatest {
namespace {

constexpr long long kFriday10 = 1798765200;
constexpr int kTicket = 300016;

class LobbyArenaTest : public ::testing::Test {
protected:
    // The screen on a phone of the given size (the default view unless told).
    explicit LobbyArenaTest(std::pair<int, int> size = {720, 1400})
        : driver(std::make_unique<testsupport::ScreenDriver>(size.first, size.second)), clock(kFriday10) {
        state()->init();
        state()->accountId = 42;
        arena()->open = 1;
        setTickets(5);
        // The sheets in a folder of their own, once the tables are read.
        paths = std::make_unique<testsupport::ScopedPlatformPaths>();
        host::writeSampleAnimations(paths->resourceRoot());
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{
            {1631, "Lv."}, {836, "Not enough"}, {66, "?"}, {1298, "Goods"}, {1299, "More goods"}, {1300, "Weekly"}});
        screen = std::make_unique<LobbyArena>();
        screen->init();
        driver->setPainter([this] { screen->drawMain(1); });
    }
    ~LobbyArenaTest() override {
        screen.reset();
        texts.reset();
        paths.reset();
    }
    static UserDataManager* state() { return UserDataManager::Instance(); }
    static ArenaManager* arena() { return state()->getArenaManager(); }
    static void setTickets(int n) { state()->getItemInfo()->set(ItemInfo::ETYPE(kTicket), n); }
    static std::shared_ptr<ArenaPlayerInfo> player(unsigned long long id, const std::string& name, int rank) {
        auto p = std::make_shared<ArenaPlayerInfo>();
        p->accountId = id;
        p->nickname = name;
        p->rank = static_cast<std::uint32_t>(rank);
        p->score = 100 * rank;
        return p;
    }
    // The buttons of the last frame drawn from a frame of the arena's main row.
    std::vector<testsupport::ScreenDriver::Button> buttonsOf(int frame, int row = LobbyArena::kMainRow) const {
        std::vector<testsupport::ScreenDriver::Button> out;
        for (const auto& b : driver->buttons())
            if (b.anim == screen->menu1Ani && b.row == row && b.frame == frame) out.push_back(b);
        return out;
    }
    bool shows(const std::string& text) const {
        const auto texts = driver->texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The drawable ending just left of the label showing text (its icon, within 24 pixels, on the
    // label's line), and the one it lies on (the last drawn before it that holds it).
    bool iconLeftOf(const std::string& text, const platform::DrawCommand*& icon,
                    const platform::DrawCommand*& under) const {
        const std::vector<platform::DrawCommand>& list = driver->drawList();
        for (const platform::DrawCommand& label : list) {
            if (label.kind != platform::DrawCommand::Kind::Label || label.text != text) continue;
            const platform::Rect& l = label.screenRect;
            const float mid = l.origin.y + l.size.height / 2;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const platform::Rect& r = list[i].screenRect;
                const float right = r.origin.x + r.size.width;
                if (list[i].kind == platform::DrawCommand::Kind::Label || r.size.width < 4 || r.size.width > 40)
                    continue;
                if (right > l.origin.x + 1 || right < l.origin.x - 24) continue;
                if (mid < r.origin.y || mid > r.origin.y + r.size.height) continue;
                icon = &list[i];
                under = nullptr;
                for (std::size_t j = 0; j < i; ++j) {
                    const platform::Rect& u = list[j].screenRect;
                    if (list[j].kind != platform::DrawCommand::Kind::Label && u.size.width > 200 &&
                        u.origin.x <= r.origin.x && u.origin.x + u.size.width >= right && u.origin.y <= r.origin.y &&
                        u.origin.y + u.size.height >= r.origin.y + r.size.height)
                        under = &list[j];
                }
                return true;
            }
        }
        return false;
    }
    // How far apart two shapes' fill colours are (0 to about 1.7).
    static float colourDistance(const platform::DrawCommand& a, const platform::DrawCommand& b) {
        auto fill = [](const platform::DrawCommand& c) {
            if (c.primitives && !c.primitives->empty()) {
                const auto& f = c.primitives->front().fill;
                return std::array<float, 3>{f.r, f.g, f.b};
            }
            return std::array<float, 3>{c.color.r / 255.0f, c.color.g / 255.0f, c.color.b / 255.0f};
        };
        const auto x = fill(a);
        const auto y = fill(b);
        return std::sqrt((x[0] - y[0]) * (x[0] - y[0]) + (x[1] - y[1]) * (x[1] - y[1]) + (x[2] - y[2]) * (x[2] - y[2]));
    }
    // Opens a popup state and lets its opening motion end.
    void open(int popup) {
        screen->setState(popup);
        driver->advance(1.0f);
    }

    // The renderer first, at the screen's size; the player state's canvases then use it.
    testsupport::ScopedPlatformPaths tablePaths{testsupport::testResourceRoot()};
    std::unique_ptr<testsupport::ScreenDriver> driver;
    testsupport::PlayerStateScope scope;
    testsupport::ScopedClock clock;
    std::unique_ptr<testsupport::ScopedPlatformPaths> paths;
    std::unique_ptr<testsupport::ScopedStringTable> texts;
    std::unique_ptr<LobbyArena> screen;
};

TEST_F(LobbyArenaTest, TheMainViewShowsTheBestPlayersAndTheBattleButtonByTickets) {
    arena()->initLeagueInfo(2);
    arena()->topRankers = {player(7, "Top", 1)};
    driver->frame();
    EXPECT_TRUE(shows("Top"));
    EXPECT_TRUE(shows("5 / 5"));
    EXPECT_TRUE(shows("Gold"));
    EXPECT_EQ(buttonsOf(35).size(), 1u) << "the battle button";
    EXPECT_FALSE(shows("00:00")) << "no ticket countdown with full tickets";

    // The own entry among the best shows no profile button; another player's does.
    arena()->topRankers = {player(7, "Top", 1), player(42, "Me", 2)};
    driver->frame();
    EXPECT_EQ(buttonsOf(47).size(), 2u) << "one profile button and the league list's";

    // Not ranked yet, the own card's place shows a dash, not a rank of 0.
    state()->getItemInfo()->set(ItemInfo::ARENA_COIN, 7);
    arena()->myInfo->accountId = 42;
    arena()->myInfo->rank = 0;
    arena()->myInfo->score = 50;
    driver->frame();
    EXPECT_TRUE(shows("-"));
    EXPECT_FALSE(shows("0"));
    arena()->myInfo->rank = 12;
    driver->frame();
    EXPECT_TRUE(shows("12"));

    setTickets(0);
    arena()->nextTicketTime = app::FTAddHour(app::FTGetNow(), 1);
    driver->frame();
    EXPECT_TRUE(buttonsOf(35).empty());
    EXPECT_TRUE(shows("60:00")) << "the ticket countdown runs";
    EXPECT_TRUE(shows("BATTLE")) << "the disabled frame in its place";
}

TEST_F(LobbyArenaTest, TheLeagueRewardsLabelTheirRanges) {
    arena()->initLeagueInfo(2);  // every daily column of the fixture's last league
    open(1);
    EXPECT_TRUE(shows("4 ~ 5"));
    EXPECT_TRUE(shows("6 ~ 10"));
    // The last groups a scroll down: the window holds whole rows only.
    driver->drag(platform::Vec2(360, 1000), platform::Vec2(360, 300), 16);
    driver->advance(2.0f);
    EXPECT_TRUE(shows("~ 9999"));
    EXPECT_FALSE(shows("1 ~ 1")) << "ranks 1 to 3 show medals";
    EXPECT_FALSE(shows("51 ~ 9999"));
}

TEST_F(LobbyArenaTest, TheLeagueTopThreeLeavesMissingPlacesEmpty) {
    arena()->initLeagueInfo(2);
    Json::Value groups(Json::arrayValue);
    groups.resize(3);
    Json::Value row(Json::objectValue);
    row["score"] = 900;
    row["rank"] = 0;
    row["nickname"] = "Lone";
    row["account_id"] = 8;
    row["herowar_deck"].append(R"({"SIMPLE":[5,1,"10"]})");
    groups[2].append(row);
    arena()->setTopRankersPerLeague(groups);
    arena()->leagues.front()->topRankers.front()->setBattleDataLoaded(true);  // no fetch needed
    screen->doButtonShowArenaLeagueTop3Info();
    EXPECT_EQ(screen->state, 9);
    driver->advance(1.0f);
    EXPECT_TRUE(shows("Lone"));
    const auto texts = driver->texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Lone"), 2) << "its place and its league's row";
}

TEST_F(LobbyArenaTest, TheShopShowsWholeRowsAndRefusesWhenShort) {
    open(2);
    // 17 goods: five rows of three, the last two goods not shown.
    int cells = 0;
    for (int f = 25; f <= 27; ++f) cells += static_cast<int>(buttonsOf(f).size());
    EXPECT_EQ(cells, 15);
    EXPECT_TRUE(shows("Goods"));
    EXPECT_TRUE(shows("Weekly"));

    state()->getItemInfo()->set(ItemInfo::ARENA_COIN, 0);
    ASSERT_TRUE(driver->tapButton(buttonsOf(25)[0]));
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(PopupManager::Instance()->message, "Not enough");
    EXPECT_FALSE(arena()->shopGoods[0]->bought);

    // Affordable: a question whose first button buys; a bought goods ignores its button.
    PopupManager::Instance()->reset();
    state()->getItemInfo()->set(ItemInfo::ARENA_COIN, 100);
    driver->frame();
    ASSERT_TRUE(driver->tapButton(buttonsOf(25)[0]));
    PopupManager* popup = PopupManager::Instance();
    ASSERT_TRUE(popup->isOpen);
    EXPECT_EQ(popup->twoButtons, 1);
    ASSERT_TRUE(popup->action0);
    popup->action0();
    EXPECT_TRUE(arena()->shopGoods[0]->bought);
    EXPECT_EQ(state()->getItemInfo()->get(ItemInfo::ARENA_COIN), 95);
    popup->reset();
    driver->frame();
    ASSERT_TRUE(driver->tapButton(buttonsOf(25)[0]));
    EXPECT_FALSE(popup->isOpen);
    EXPECT_TRUE(shows("SOLD OUT"));
    // The mark stands alone on its cell: no piece of the goods' name or amount shows around it.
    for (const testsupport::LayoutFinding& f : driver->layoutFindings())
        EXPECT_EQ(f.labels.find("SOLD OUT"), std::string::npos) << f.message();
}

TEST_F(LobbyArenaTest, DuringTheArenaBattleOnlyTheBarIsShownAndItsEndWorksWhileFighting) {
    arena()->opponent = player(9, "Rival", 12);
    arena()->winPoints = 30;
    arena()->lossPoints = -8;
    GameManager* battle = GameManager::Instance();
    battle->stageInfo.battleMode = 22;
    battle->state = GameManager::kStateLoading;
    driver->frame();
    EXPECT_TRUE(shows("Rival"));
    EXPECT_TRUE(shows("12"));
    EXPECT_TRUE(shows("-8"));
    EXPECT_TRUE(buttonsOf(35).empty()) << "no main view";
    EXPECT_TRUE(buttonsOf(18).empty()) << "the end button waits for the fight";
    battle->state = GameManager::kStatePlaying;
    driver->frame();
    ASSERT_EQ(buttonsOf(18).size(), 1u);
    ASSERT_TRUE(driver->tapButton(buttonsOf(18)[0]));
    EXPECT_EQ(battle->state, GameManager::kStateLost);
    battle->stageInfo.battleMode = 0;
    battle->state = 0;
}

TEST_F(LobbyArenaTest, TheArenaBattlesBarCarriesTheLobbysBattleControls) {
    // With the main lobby there, as in the game: the bar brings its skill bar and damage meter.
    auto lobbyMain = std::make_unique<LobbyMain>();
    lobbyMain->init();
    LobbyManager::Instance()->lobbyMain = lobbyMain.get();
    screen->init();
    arena()->opponent = player(9, "Rival", 12);
    GameManager* battle = GameManager::Instance();
    battle->stageInfo.battleMode = 22;
    battle->state = GameManager::kStatePlaying;
    driver->frame();
    EXPECT_TRUE(shows("Rival"));
    EXPECT_TRUE(shows("AUTO")) << "the skill bar's automatic switch";
    EXPECT_TRUE(shows("POWER")) << "the damage meter's button, with the total power";
    const LobbyMain* main = lobbyMain.get();
    EXPECT_TRUE(std::any_of(driver->buttons().begin(), driver->buttons().end(), [main](const auto& b) {
        return b.anim == main->menuAni;
    })) << "the controls take taps";
    battle->stageInfo.battleMode = 0;
    battle->state = 0;
    LobbyManager::Instance()->lobbyMain = nullptr;
}

TEST_F(LobbyArenaTest, TheBattleLogScrollsThroughItsRows) {
    for (int i = 0; i < 10; ++i) {
        auto row = std::make_unique<ArenaBattleLog>();
        row->nickname = "Foe" + std::to_string(i);
        row->won = i % 2 == 0;
        arena()->battleLogs.push_back(std::move(row));
    }
    open(4);
    EXPECT_TRUE(shows("Foe0"));
    EXPECT_FALSE(shows("Foe9")) << "six rows at a time";
    driver->drag(platform::Vec2(360, 850), platform::Vec2(360, 150), 16);
    driver->advance(2.0f);
    EXPECT_TRUE(shows("Foe9"));
    EXPECT_FALSE(shows("Foe0"));
}

TEST_F(LobbyArenaTest, ALeagueChangeShowsOnlyOnTheMainView) {
    arena()->initLeagueInfo(1);
    open(4);
    // A score report moves the league while the log is open; the result screen asks for the event.
    arena()->initLeagueInfo(2);
    ASSERT_TRUE(arena()->leagueChangePending);
    screen->doShowLeagueChangeEvent();
    driver->advance(1.0f);
    EXPECT_EQ(screen->state, 0) << "the popup closed for it";
    EXPECT_TRUE(shows("PROMOTED"));
    ASSERT_TRUE(driver->writePicture("arena-league-change"));
    EXPECT_TRUE(driver->layoutFindings().empty())
        << testsupport::layoutReport("league change", driver->layoutFindings());
    // Opening a popup while pending closes it again and shows the overlay.
    screen->setState(5);
    driver->advance(1.0f);
    EXPECT_EQ(screen->state, 0);
    EXPECT_TRUE(shows("PROMOTED"));
    // A tap anywhere closes it for good and asks for the new standings. No server runs here:
    // a request held in flight makes the runner refuse it and say which one was asked for.
    testsupport::LogCapture log;
    HttpRequestInfo::Instance()->busy = true;
    driver->tap(360, 700);
    driver->advance(1.0f);
    HttpRequestInfo::Instance()->busy = false;
    EXPECT_FALSE(arena()->leagueChangePending);
    EXPECT_FALSE(shows("PROMOTED"));
    EXPECT_TRUE(log.contains("request 37 not started"));
}

}  // namespace

// The enemy list and the versus popup hide the main view under an opaque body, over the dim
// layer; the versus popup says what it is for and keeps its two buttons apart inside it.
TEST_F(LobbyArenaTest, TheEnemyListAndTheVersusPopupAreOpaqueAndTheVersusNamesItselfAndItsButtons) {
    arena()->enemies = {player(7, "Rival", 4), player(8, "Other", 5)};
    // The largest drawable after the last dim layer: the popup's body.
    auto body = [this]() -> const platform::DrawCommand* {
        const std::vector<platform::DrawCommand>& list = driver->drawList();
        std::size_t from = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const platform::Rect& r = list[i].screenRect;
            if (list[i].kind != platform::DrawCommand::Kind::Label && r.size.width >= 720 && r.size.height >= 1400 &&
                list[i].opacity < 255)
                from = i + 1;
        }
        const platform::DrawCommand* best = nullptr;
        for (std::size_t i = from; i < list.size(); ++i) {
            const platform::Rect& r = list[i].screenRect;
            if (list[i].kind == platform::DrawCommand::Kind::Label) continue;
            if (!best || r.size.width * r.size.height > best->screenRect.size.width * best->screenRect.size.height)
                best = &list[i];
        }
        return from > 0 ? best : nullptr;
    };
    for (int popup : {3, 8}) {
        SCOPED_TRACE(popup == 3 ? "the enemy list" : "the versus popup");
        if (popup == 8) arena()->opponent = arena()->enemies[0];
        open(popup);
        ASSERT_EQ(screen->state, popup);
        const platform::DrawCommand* b = body();
        ASSERT_NE(b, nullptr) << "a dim layer behind the popup";
        EXPECT_EQ(b->opacity, 255);
        if (b->kind == platform::DrawCommand::Kind::Polygon && b->primitives) {
            for (const platform::DrawNode::Primitive& p : *b->primitives) EXPECT_FLOAT_EQ(p.fill.a, 1.0f);
        }
        const auto found = driver->layoutFindings();
        EXPECT_TRUE(found.empty()) << testsupport::layoutReport("arena popup", found);
    }
    EXPECT_TRUE(shows("CHALLENGE")) << "the title";
    const auto fight = buttonsOf(15, LobbyArena::kVersusRow);
    ASSERT_EQ(fight.size(), 1u);
    const testsupport::ScreenDriver::Button* back = nullptr;
    for (const auto& btn : driver->buttons())
        if (btn.anim == screen->menuAni && btn.row == LobbyArena::kCancelRow && btn.frame == 4) back = &btn;
    ASSERT_NE(back, nullptr);
    // Side by side, clear of each other, about the centre.
    EXPECT_LT(fight[0].rect.origin.x + fight[0].rect.size.width, back->rect.origin.x);
    EXPECT_NEAR((fight[0].center().x + back->center().x) / 2, RXGraphics::Instance()->centerX, 1.0f);
}

namespace {

// A drawable's visible box (its rectangle cut by the scissor in force), screen pixels, y down;
// empty (zero size) when nothing of it shows.
platform::Rect visibleBox(const platform::DrawCommand& c, float viewHeight) {
    platform::Rect b = c.screenRect;
    if (c.clipEnabled) {
        const platform::Rect& r = c.clipRect;
        const float left = std::max(b.origin.x, r.origin.x);
        const float right = std::min(b.origin.x + b.size.width, r.origin.x + r.size.width);
        const float top = std::max(b.origin.y, viewHeight - r.origin.y - r.size.height);
        const float bottom = std::min(b.origin.y + b.size.height, viewHeight - r.origin.y);
        b = platform::Rect(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
    }
    return b;
}

bool showsSomething(const platform::DrawCommand& c) {
    if (c.opacity == 0) return false;
    if (c.kind == platform::DrawCommand::Kind::Label)
        return c.text.find_first_not_of(' ') != std::string::npos && c.opacity >= 40;
    return c.screenRect.size.width > 0 && c.screenRect.size.height > 0;
}

// Every list popup, filled as a busy season fills it, reads right to a player on every phone
// the host takes: the layout check finds nothing over its frame; nothing lies off screen; a row
// scrolled half out of the list's window shows only its part inside; no band of the popup is
// left empty (with RX_TEST_PICTURES set, each is written for looking at).
class LobbyArenaOnEveryPhone : public LobbyArenaTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    LobbyArenaOnEveryPhone() : LobbyArenaTest(GetParam()) {}
    // The index of the popup's body: the largest drawable after the last dim layer; -1 without one.
    int popupBody() const {
        const std::vector<platform::DrawCommand>& list = driver->drawList();
        const platform::Vec2 view = view_();
        std::size_t from = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const platform::Rect& r = list[i].screenRect;
            if (list[i].kind != platform::DrawCommand::Kind::Label && r.size.width >= view.x &&
                r.size.height >= view.y && list[i].opacity < 255)
                from = i + 1;
        }
        if (from == 0) return -1;
        int best = -1;
        for (std::size_t i = from; i < list.size(); ++i) {
            const platform::Rect& r = list[i].screenRect;
            if (list[i].kind == platform::DrawCommand::Kind::Label) continue;
            const platform::Rect* b = best < 0 ? nullptr : &list[static_cast<std::size_t>(best)].screenRect;
            if (!b || r.size.width * r.size.height > b->size.width * b->size.height) best = static_cast<int>(i);
        }
        return best;
    }
    platform::Vec2 view_() const {
        return platform::Vec2(static_cast<float>(GetParam().first), static_cast<float>(GetParam().second));
    }
    // What of the frame lies partly or wholly off screen.
    std::vector<std::string> offScreen() const {
        std::vector<std::string> out;
        const platform::Vec2 view = view_();
        for (const platform::DrawCommand& c : driver->drawList()) {
            if (!showsSomething(c)) continue;
            const platform::Rect b = visibleBox(c, view.y);
            if (b.size.width <= 0 || b.size.height <= 0) continue;
            if (b.origin.x < -1 || b.origin.y < -1 || b.origin.x + b.size.width > view.x + 1 ||
                b.origin.y + b.size.height > view.y + 1)
                out.push_back((c.text.empty() ? std::string("a drawable") : "\"" + c.text + "\"") + " at " +
                              std::to_string(static_cast<int>(b.origin.x)) + "," +
                              std::to_string(static_cast<int>(b.origin.y)));
        }
        return out;
    }
    // What, drawn over the popup's body, shows across the top or bottom edge of the list window.
    std::vector<std::string> acrossTheWindow() const {
        std::vector<std::string> out;
        const SCROLL& s = screen->scroll;
        const float top = s.windowY, bottom = s.windowY + s.windowH;
        const std::vector<platform::DrawCommand>& list = driver->drawList();
        for (std::size_t i = static_cast<std::size_t>(popupBody() + 1); i < list.size(); ++i) {
            if (!showsSomething(list[i])) continue;
            const platform::Rect b = visibleBox(list[i], view_().y);
            if (b.size.width <= 0 || b.size.height <= 0) continue;
            const float y0 = b.origin.y, y1 = b.origin.y + b.size.height;
            if (y0 <= top + 1 && y1 >= bottom - 1) continue;  // holds the window
            if ((y0 < top - 1 && y1 > top + 1) || (y0 < bottom - 1 && y1 > bottom + 1))
                out.push_back((list[i].text.empty() ? std::string("a drawable") : "\"" + list[i].text + "\"") +
                              " from " + std::to_string(static_cast<int>(y0)) + " to " +
                              std::to_string(static_cast<int>(y1)));
        }
        return out;
    }
    // The tallest band of the popup's body that nothing drawn over it reaches, screen pixels.
    float emptiestBand() const {
        const int body = popupBody();
        if (body < 0) return 0.0f;
        const std::vector<platform::DrawCommand>& list = driver->drawList();
        const platform::Rect& p = list[static_cast<std::size_t>(body)].screenRect;
        std::vector<std::pair<float, float>> spans;
        for (std::size_t i = static_cast<std::size_t>(body + 1); i < list.size(); ++i) {
            if (!showsSomething(list[i])) continue;
            const platform::Rect b = visibleBox(list[i], view_().y);
            if (b.size.width <= 0 || b.size.height <= 0) continue;
            spans.emplace_back(std::max(b.origin.y, p.origin.y),
                               std::min(b.origin.y + b.size.height, p.origin.y + p.size.height));
        }
        std::sort(spans.begin(), spans.end());
        float reached = p.origin.y, widest = 0.0f;
        for (const auto& [y0, y1] : spans) {
            if (y1 <= y0) continue;
            widest = std::max(widest, y0 - reached);
            reached = std::max(reached, y1);
        }
        return std::max(widest, p.origin.y + p.size.height - reached);
    }
};

}  // namespace

TEST_P(LobbyArenaOnEveryPhone, EveryListPopupFitsItsFrameWhenFull) {
    arena()->initLeagueInfo(2);
    auto filled = [](unsigned long long id, const std::string& name, int rank) {
        auto p = player(id, name, rank);
        p->score = 12345 + rank;
        p->power = 987654 + rank;
        p->level = 80 + rank;
        return p;
    };
    // Three rankers in every league, the first league's loaded, so no fetch is needed.
    for (std::size_t l = 0; l < arena()->leagues.size(); ++l) {
        LeagueInfo* league = arena()->leagues[l].get();
        league->topRankers.clear();
        for (int place = 1; place <= 3; ++place) {
            league->topRankers.push_back(filled(100 * (l + 1) + place, "Ranker" + std::to_string(place), place));
            league->topRankers.back()->setBattleDataLoaded(l == 0);
        }
    }
    arena()->myInfo->accountId = 42;
    arena()->myInfo->nickname = "Me";
    arena()->myInfo->rank = 27;
    arena()->myInfo->score = 4321;
    arena()->myInfo->power = 123456;
    arena()->topRankers.clear();
    arena()->enemies.clear();
    for (int i = 1; i <= 12; ++i) {
        arena()->topRankers.push_back(filled(200 + i, "Best" + std::to_string(i), i));
        arena()->enemies.push_back(filled(300 + i, "Foe" + std::to_string(i), 10 + i));
        auto row = std::make_unique<ArenaBattleLog>();
        row->accountId = 400 + i;
        row->nickname = "Fought" + std::to_string(i);
        row->rank = i;
        row->power = 55555 * i;
        row->won = i % 2 == 0;
        arena()->battleLogs.push_back(std::move(row));
    }
    // The versus popup's opponent, with the player's own army to show.
    arena()->opponent = filled(399, "Rival", 9);
    arena()->opponent->setPlayerBattleInfoJsonData(state()->getPlayerBattleInfo()->getPlayerBattleInfoJson());
    // The item icons the rewards and tickets show, as the lobby's loading leaves them.
    LobbyManager* lobby = LobbyManager::Instance();
    const char* iconSheets[] = {"velmarch_menu", "GearIcon", "ItemIcon", "velmarch_menu1"};
    for (int i = 0; i < 4; ++i) lobby->iconAnis[i] = RXGraphics::Instance()->takeAnimation(iconSheets[i]);
    const float scale = RXGraphics::Instance()->scale;
    const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    auto openPopup = [this](int popup) {
        screen->setState(0);
        driver->advance(0.5f);
        if (popup == 9) {
            screen->doButtonShowArenaLeagueTop3Info();
            driver->advance(1.0f);
        } else {
            open(popup);
        }
    };
    const struct {
        int state;
        const char* name;
        std::vector<std::string> numbers;  // power and score texts that need their icon
    } popups[] = {{0, "main", {"123,456", "4,321"}},
                  {1, "rewards", {}},
                  {3, "enemies", {"123,456", "4,321", "987,665", "12,356"}},
                  {4, "battle-log", {"55,555", "111,110"}},
                  {5, "ranking", {"123,456", "4,321", "987,655", "12,346"}},
                  {6, "leagues", {}},
                  {8, "versus", {}},
                  {9, "league-top3", {"987,655", "12,346"}}};
    for (const auto& popup : popups) {
        SCOPED_TRACE(std::string(popup.name) + " at " + size);
        openPopup(popup.state);
        ASSERT_EQ(screen->state, popup.state);
        ASSERT_TRUE(driver->writePicture("arena-popup-" + std::string(popup.name) + "-" + size));
        const auto found = driver->layoutFindings();
        EXPECT_TRUE(found.empty()) << testsupport::layoutReport(popup.name, found);
        const auto off = offScreen();
        EXPECT_TRUE(off.empty()) << "off screen: " << ::testing::PrintToString(off);
        if (popup.state != 0) {
            EXPECT_LT(emptiestBand(), 150.0f * scale) << "an empty band in the popup, design pixels over 150";
        }
        // Every power and score number stands beside its icon, which shows on what it lies on.
        for (const std::string& number : popup.numbers) {
            SCOPED_TRACE(number);
            const platform::DrawCommand* icon = nullptr;
            const platform::DrawCommand* under = nullptr;
            ASSERT_TRUE(iconLeftOf(number, icon, under)) << "a drawing just left of the number";
            ASSERT_NE(under, nullptr);
            EXPECT_GT(colourDistance(*icon, *under), 0.15f) << "the icon stands out from its card";
        }
        if (popup.state == 9) {
            // The current league's icon, at its full size (the sheet's 80), stands inside the popup.
            const std::vector<platform::DrawCommand>& list = driver->drawList();
            const platform::Rect& body = list[static_cast<std::size_t>(popupBody())].screenRect;
            int icons = 0;
            for (std::size_t i = static_cast<std::size_t>(popupBody() + 1); i < list.size(); ++i) {
                const platform::Rect& r = list[i].screenRect;
                if (list[i].kind == platform::DrawCommand::Kind::Label || std::fabs(r.size.width - 80 * scale) > 2 ||
                    std::fabs(r.size.height - 80 * scale) > 2)
                    continue;
                icons += r.origin.y >= body.origin.y && r.origin.y + r.size.height <= body.origin.y + body.size.height;
            }
            EXPECT_EQ(icons, 1) << "the league icon in the popup";
        }
        if (popup.state == 0 || popup.state == 8) continue;
        // Held half a row on in a drag, the rows across the window's edges show only inside it.
        const SCROLL& s = screen->scroll;
        const platform::Vec2 from(GetParam().first / 2.0f, s.windowY + s.windowH / 2);
        driver->press(from.x, from.y);
        driver->frame();
        for (int step = 1; step <= 6; ++step) {
            driver->move(from.x, from.y - 10.0f * static_cast<float>(step));
            driver->frame();
        }
        const auto across = acrossTheWindow();
        EXPECT_TRUE(across.empty()) << "across the list's edge: " << ::testing::PrintToString(across);
        if (popup.state == 6 || popup.state == 9) {
            EXPECT_TRUE(driver->layoutFindings().empty()) << "mid-drag";
        }
        driver->release(from.x, from.y - 60.0f);
        driver->advance(1.0f);
    }
    // The league top three again, as it opens: the leagues past the window are a scroll away.
    openPopup(9);
    EXPECT_TRUE(shows("Silver"));
    EXPECT_FALSE(shows("Bronze"));
    driver->drag(platform::Vec2(360, 1100 * scale), platform::Vec2(360, 500 * scale), 16);
    driver->advance(2.0f);
    EXPECT_TRUE(shows("Bronze"));
    EXPECT_EQ(driver->countTexts("Ranker3"), 3) << "the first league's place and two leagues' cards";
    EXPECT_TRUE(driver->layoutFindings().empty());
    for (int i = 0; i < 4; ++i) lobby->iconAnis[i] = nullptr;
}

// The main view's panel runs on down to the rewards bar at the view's bottom: no band of the
// dimmed lobby shows between the two, however tall the phone.
TEST_P(LobbyArenaOnEveryPhone, TheMainPanelMeetsTheRewardsBar) {
    screen->setState(0);
    driver->advance(0.5f);
    const std::vector<platform::DrawCommand>& list = driver->drawList();
    const platform::Vec2 view = view_();
    const auto covers = [](const platform::Rect& r, float x, float y) {
        return x >= r.getMinX() && x <= r.getMaxX() && y >= r.getMinY() && y <= r.getMaxY();
    };
    std::size_t caption = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].kind == platform::DrawCommand::Kind::Label && list[i].text == "REWARDS") caption = i;
    ASSERT_LT(caption, list.size());
    const platform::Rect& words = list[caption].screenRect;
    const float wx = words.getMinX() + words.size.width / 2, wy = words.getMinY() + words.size.height / 2;
    std::size_t bar = caption;
    while (bar > 0 &&
           (list[bar - 1].kind == platform::DrawCommand::Kind::Label || !covers(list[bar - 1].screenRect, wx, wy)))
        --bar;
    ASSERT_GT(bar, 0u) << "the rewards bar under its caption";
    const platform::Rect& b = list[bar - 1].screenRect;
    EXPECT_GT(b.getMaxY(), view.y - 80.0f) << "the rewards bar stands at the view's bottom";
    for (const float x : {b.getMinX() + 4.0f, view.x / 2, b.getMaxX() - 4.0f}) {
        bool met = false;
        for (std::size_t i = 0; i + 1 < bar && !met; ++i) {
            const platform::DrawCommand& c = list[i];
            // The dim layer and the dark backdrop behind the panel hold the whole view.
            const platform::Rect& r = c.screenRect;
            const bool dimLayer =
                r.getMinX() <= 0 && r.getMinY() <= 0 && r.getMaxX() >= view.x && r.getMaxY() >= view.y;
            met = c.kind != platform::DrawCommand::Kind::Label && !dimLayer && showsSomething(c) &&
                  covers(c.screenRect, x, b.getMinY() - 2.0f);
        }
        EXPECT_TRUE(met) << "a band of the dimmed lobby above the rewards bar at x " << x;
    }
}

// The default view, a small phone (the design at 0.91) and a tall one.
INSTANTIATE_TEST_SUITE_P(Phones, LobbyArenaOnEveryPhone,
                         ::testing::Values(std::pair{720, 1400}, std::pair{720, 1280}, std::pair{720, 1600}));
}  // namespace lobbyarenatest
