#pragma once
#include <array>
#include <memory>

#include <functional>
#include <string>

#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class ArenaManager;
class ArenaPlayerInfo;
class ArenaShopGoods;
class LobbyMain;
class RXAnimationInfo;
class RXGraphics;
class RXInteger;
struct ArenaBattleLog;
struct DailyRankReward;
struct LeagueInfo;

// The arena tab: the main view (league, tickets, season clock, the three best players, the own
// card, the per-battle rewards and the arena's buttons), its nine popup states, the
// league-change overlay and, while an arena battle loads or runs, the battle's bottom bar.
// Made by the lobby's loading and kept for the run; the main lobby calls init when the tab
// opens and drawMain every frame. Frame thread. Input is off while a request or the platform
// SDK runs, except the league list's button and the profile buttons of the three best.
//
// Popup states (RXUICanvas::state): 0 none, 1 league rewards, 2 shop, 3 enemy list, 4 battle
// log, 5 ranking, 6 league list, 7 versus without input, 8 versus, 9 league top three.
// popupArg is 1 while an enemy request is in flight; popupResult carries the versus outcome.
//
// Index: main view, bar, cards, overlay, buttons .......... LobbyArena.cpp
//        enemy list, versus, challenge, battle log ......... LobbyArenaEnemies.cpp
//        rewards, ranking, league list, top three, shop .... LobbyArenaPopups.cpp
//        the army painter (ArenaManager::drawPlayer) ....... LobbyArenaPlayer.cpp
class LobbyArena : public RXUICanvas {
public:
    // Rows of "velmarch_menu1" and "velmarch_menu" the screen draws.
    static constexpr int kMainRow = 50;
    static constexpr int kCardRow = 55;
    static constexpr int kVersusRow = 56;
    static constexpr int kLeagueIconRow = 77;
    static constexpr int kLeagueUpRow = 78;
    static constexpr int kLeagueDownRow = 79;
    static constexpr int kCloseRow = 79;         // of "velmarch_menu"
    static constexpr int kCancelRow = 75;        // of "velmarch_menu"
    static constexpr int kVersusEffectRow = 12;  // of "velmarch_menu2"
    static constexpr int kLevelString = 1631;
    static constexpr int kShortString = 836;
    static constexpr int kBuyQuestionString = 66;
    static constexpr int kShopSectionString = 1298;
    static constexpr float kScrollFromScale = 0.9f;
    // Design pixels between a power or score text and its icon's place.
    static constexpr float kPowerIconGap = 20.0f;
    static constexpr float kScoreIconGap = 40.0f;

    LobbyArena();
    ~LobbyArena() override;

    void init() override;
    void release() override {}
    void setState(int s) override;
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    void drawMain(unsigned char input);
    void drawIngameBottomUI();
    void drawOnePlayer(std::shared_ptr<ArenaPlayerInfo> player, platform::Vec2 pos, unsigned char input);
    void doShowLeagueChangeEvent();
    void drawLeagueChangeEvent();

    // Main view buttons.
    void doButtonShowArenaLeagueInfo() { setState(6); }
    void doShowRewardPopup() { setState(1); }
    void doShowArenaShopPopup() { setState(2); }
    void doButtonShowRanking() { setState(5); }
    void doShowArenaBattleLogPopup() { setState(4); }
    void doButtonShowArenaLeagueTop3Info();
    void doButtonGetArenaEnemies();
    void doButtonGetArenaResetEnemies() { doButtonGetArenaEnemies(); }
    void doButtonArenaClose();
    void doHidePopup() { hidePopup(-1, 1, 0); }
    void doButtonInGameEnd();
    // The lobby's profile popup of another player (kept here until the lobby has it).
    void doShowPlayerInfo(std::shared_ptr<ArenaPlayerInfo> player);

    // Enemies, versus, log (LobbyArenaEnemies.cpp).
    void doShowArenaEnemiesPopup();
    void drawArenaEnemiesPopup(unsigned char input);
    void drawOneEnemyInfo(std::shared_ptr<ArenaPlayerInfo> player, platform::Vec2 pos, unsigned char input);
    void doButtonShowEnemyInfo(std::shared_ptr<ArenaPlayerInfo> player);
    void drawEnemyInfoPopup(unsigned char input);
    void drawArenaBattleLogPopup(unsigned char input);
    void drawOneBattleLog(ArenaBattleLog* log, platform::Vec2 pos);

    // Standings and shop (LobbyArenaPopups.cpp).
    void drawRewardPopup(unsigned char input);
    void drawOneRewardInfo(DailyRankReward* reward, platform::Vec2 pos, unsigned char);
    void drawRanking(unsigned char input);
    void drawLeagueInfoPopup(unsigned char input);
    void drawOneLeagueInfo(LeagueInfo* league, platform::Vec2 pos, unsigned char);
    void drawLeagueTop3InfoPopup(unsigned char input);
    void drawOneLeagueTop3Info(LeagueInfo* league, platform::Vec2 pos, unsigned char input);
    void drawArenaShopPopup(unsigned char input);
    void drawOneArenaShopGoods(ArenaShopGoods* goods, platform::Vec2 pos, int column, unsigned char input);
    void doButtonBuyArenaShopGoods(ArenaShopGoods* goods);
    void doBuyArenaShopGoods(ArenaShopGoods* goods);

    RXAnimationInfo* menuAni = nullptr;   // "velmarch_menu"
    RXAnimationInfo* menu1Ani = nullptr;  // "velmarch_menu1"
    RXAnimationInfo* menu2Ani = nullptr;  // "velmarch_menu2"
    ArenaManager* arena = nullptr;
    LobbyMain* lobby = nullptr;
    std::array<RXTicker, 12> top3Tickers{};
    std::array<RXTicker, 8> versusTickers{};
    // The league-change overlay's own fade and easing.
    std::unique_ptr<RXUICanvas> overlay;
    // The open popup's list; set up again when the popup opens or its row count changes.
    SCROLL scroll;
    int scrollCount = -1;
    // The list whose rows are being drawn, for their buttons; null outside a list.
    SCROLL* rowScroll = nullptr;
    // Draws the visible ones of count rows from top, pitch apart, in a window of rows rows;
    // the list moves once the popup has nearly opened.
    void drawRows(int count, platform::Vec2 top, float pitch, int rows, unsigned char input,
                  const std::function<void(int, platform::Vec2)>& draw);
    // The same in the list window of a popup frame (its first area, the frame drawn at the
    // screen centre at size areaSize), rows of a row frame's pitch at the current size: as many
    // whole rows as the window holds.
    void drawRowsInArea(int count, int areaFrame, float areaSize, int rowRow, int rowFrame, unsigned char input,
                        const std::function<void(int, platform::Vec2)>& draw);

private:
    bool busy() const;
    bool drawClose(unsigned char input);
    // Runs once the open popup's closing motion has ended.
    void afterClose(bool recheck);
    void drawLeagueIcon(platform::Vec2 pos, int icon, float size);
    // A power or score icon of the card (object icon of frame 5 of the card row) left of the text
    // drawn at a text object, gap design pixels clear of the text however long it is.
    void drawStatIcon(platform::Vec2 pos, int textRow, int textFrame, int textObject, const std::string& text, int icon,
                      float gap);
    void drawRank(int frame, platform::Vec2 pos, int rank, int medalBase, int numberObject, int textObject);
    // An amount as the sheets show it (its display text where it has one).
    static std::string display(const RXInteger& v);
    // A list row's pitch: the height of the row frame's first area, or 120 design pixels.
    static float rowPitch(RXGraphics* g, RXAnimationInfo* ani, int row, int frame);
};
