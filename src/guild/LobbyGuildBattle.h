#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "graphics/HostedScreen.h"
#include "graphics/RXTicker.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class ArenaPlayerInfo;
class GuildInfo;
class LobbyMain;
class RXAnimationInfo;
struct BattleRankingInfo;
struct GuildMemberInfo;
struct GuildRankReward;
struct GuildShopGoods;

// One walking figure of a war formation: where it stops, where it is drawn this frame, whose
// battle data it shows and the four tickers of its painter (body, extra, vehicle, pet).
struct GuildBattleLobbyPlayerInfo {
    platform::Vec2 standPos;
    platform::Vec2 drawPos;
    std::shared_ptr<ArenaPlayerInfo> player;
    std::array<RXTicker, 4> tickers;
};

// The guild war screen (the guild tab's state 10): both guilds walking onto the field, the
// panel with their war points and the time left, the round list of the day's seven opponents,
// the opponent popup that starts a fight (battle mode 23, 120 s, the try spent at the start),
// the war shop, the rankings and the rank rewards (LobbyGuildBattlePopups.cpp). While a war
// fight runs only its bottom bar is drawn.
//
// Opening asks the server for the war ("v1/guild/war/enter"), then for the opponents' battle
// data; a failed request or any action taken after the round it was opened in changed leads
// back to the guild lobby. The guild screen holds it. Frame thread.
//
// Sections: LobbyGuildBattle.cpp (opening, lobby, round list, opponent popup, battle start and
// bar), LobbyGuildBattlePopups.cpp (war shop, rankings, rank rewards).
class LobbyGuildBattle : public HostedScreen {
public:
    // state
    static constexpr int kStateLobby = 0;
    static constexpr int kStateRoundList = 1;
    // drawState: the open popup.
    static constexpr int kPopupNone = 0, kPopupOpponent = 1, kPopupShop = 2, kPopupRanking = 3, kPopupRankReward = 4;
    static constexpr unsigned char kGuildWarMode = 23;
    static constexpr int kMaxFormation = 10;
    // Seconds the figures walk in before they stand.
    static constexpr float kWalkSeconds = 5.0f;
    // The war shop's goods per list row.
    static constexpr int kShopColumns = 3;

    LobbyGuildBattle() = default;
    ~LobbyGuildBattle() override = default;

    // Every opening: the lobby state, no formations, the war's round read, then the war enter
    // request (its success builds the own formation and asks for the opponents' data).
    void init() override;
    void release() override {}
    void setState(int value) override;
    void paint() override {}
    // One frame; input 0 while a popup of the host is open.
    void drawMain(unsigned char input) override;
    bool doButtonHidePopup() override;

    // The lobby's buttons: 0 round list, 1 rank rewards, 2 war shop, 3 rankings.
    void doButtonBattleLobby(int button);
    void drawRoundList();
    // An unfought opponent of the round list chosen: the popup with the points at stake.
    void doButtonChooseOpponent(std::shared_ptr<ArenaPlayerInfo> opponent);
    void drawRoundEnemyInfoPopup(unsigned char input);
    // The fight against the selected opponent (or the one given, for callers that pick it
    // themselves): refused with the round-change popup outside its round, nothing without a
    // try; the try is spent and saved before the fight starts.
    void doButtonStartBattle(std::shared_ptr<ArenaPlayerInfo> opponent = nullptr);
    void drawIngameBottomUI();
    // An icon of the arena's cards left of a text of the battle bar, a gap (design pixels) off it.
    void drawBarIcon(const platform::Vec2& pos, int textObject, const std::string& text, int icon, float gap);
    void doButtonInGameEnd();
    void drawLobbyPlayer();
    void drawOneLobbyPlayer(GuildBattleLobbyPlayerInfo* figure, bool mirrored);
    void drawGuildVsInfo(platform::Vec2 position);

    // The formation's stop point of figure m of a formation of n members; the left (own) side or
    // the right (opponent's).
    static platform::Vec2 getLobbyPlayerPos(int m, int n, unsigned char opponent);
    // A formation from the first n entries (n at most 10): those with battle data take places
    // 0, 1, 2 ... in order; the depth counts all n. counted receives n.
    static void buildFormation(std::vector<std::unique_ptr<GuildBattleLobbyPlayerInfo>>& into,
                               const std::vector<std::shared_ptr<ArenaPlayerInfo>>& from, bool opponent, int* counted);
    // The depth of a formation of n members, in design pixels (times the design scale).
    static float formationDepth(int n);
    // Whether the war can be acted on: a window is open and it is still the round shown.
    bool isUsable();
    // The one-button popup with server error -8; its button goes back to the guild lobby.
    void showRoundErrorPopup();

    // --- War shop, rankings, rank rewards (LobbyGuildBattlePopups.cpp)
    void setScrollScene(int scene);
    void setScroll(int) {}
    void drawGuildBattleShop(unsigned char input);
    void drawOneBattleShopGoods(std::shared_ptr<GuildShopGoods> goods, platform::Vec2 position, int column,
                                unsigned char input);
    // Buys at the first press: no confirmation and no game-log entry.
    void doBuyBattleShopGoods(std::shared_ptr<GuildShopGoods> goods);
    void drawGuildBattleRanking(unsigned char input);
    void drawGuildBattleOneMemberRanking(GuildMemberInfo* member, int rank, platform::Vec2 position);
    void drawGuildBattleOneGuildRanking(BattleRankingInfo* row, int rank, platform::Vec2 position);
    void drawGuildBattleRankReward(unsigned char input);
    void drawOneRankRewardInfo(GuildRankReward* reward, platform::Vec2 position);
    void setRankTap(int tab);
    void setRankRewardTap(int tab);
    // The rank label of a reward row (first rank above 3): "~9999", the rank, or "a~b".
    static std::string rankRewardLabel(int firstRank, int lastRank);
    // The shop's list rows for a number of goods (three per row).
    static int shopRows(int goods) { return (goods + kShopColumns - 1) / kShopColumns; }

    RXAnimationInfo* warAni = nullptr;
    RXAnimationInfo* warAni1 = nullptr;
    RXAnimationInfo* warAni2 = nullptr;
    GuildInfo* guildInfo = nullptr;
    unsigned char formationReady = 0;
    std::array<std::array<RXTicker, 4>, 7> roundTickers;
    std::array<std::array<RXTicker, 4>, 2> popupTickers;
    LobbyMain* lobbyMain = nullptr;
    std::vector<std::unique_ptr<GuildBattleLobbyPlayerInfo>> ownFormation;
    std::vector<std::unique_ptr<GuildBattleLobbyPlayerInfo>> enemyFormation;
    // The members counted for the depth of each formation (at most 10, loaded or not).
    int ownFormationCount = 0;
    int enemyFormationCount = 0;
    int rankTab = 0;
    std::vector<GuildMemberInfo*> rankMembers;
    int rewardTab = 0;
    // Seconds since the formations were built (the canvas's stepTime counts whole frames).
    float walkSeconds = 0.0f;
    SCROLL mainScroll{};
    platform::Rect listArea;
    int listCount = 0;

private:
    void loadAnimations();
    void onWarEntered();
    void onEnemiesLoaded();
    void drawCard(const std::shared_ptr<ArenaPlayerInfo>& player, platform::Vec2 at, int level);
    // A list popup's first steps (its motion, only its buttons, its size) and its last (the close
    // button and back key, the size back, drawState 0 once closed).
    bool beginPopup(bool* closed);
    void drawPopupFrame(unsigned char input, bool* closed);
    void drawTabs(int selected, int scene, unsigned char input);
    template <typename Draw>
    void drawList(unsigned char input, Draw draw);
    bool inWarBattle() const;
    // Ticker slots of the canvas.
    static constexpr int kBannerTicker = 0, kVersusTicker = 1, kShopTicker = 2;
};
