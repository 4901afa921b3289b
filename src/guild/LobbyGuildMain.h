#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/RXTime.h"

#include "graphics/HostedScreen.h"
#include "graphics/RXTicker.h"
#include "guild/LobbyGuildBattle.h"
#include "guild/LobbyGuildBoss.h"
#include "guild/LobbyGuildDungeon.h"
#include "platform/Geometry.h"

class ArenaPlayerInfo;
class GuildInfo;
class GuildMemberInfo;
class LobbyMain;
class RXAnimationInfo;

// The guild tab of the main lobby (its state 19): one object holding what the guild screens
// share, switching among them by state and drawing the guild lobby itself (a map to drag and
// pinch, five buildings, the guild's header). It hosts the guild boss, dungeon and war screens
// (empty stand-ins until they are built); the create, join, office, shop and chat screens are
// drawn by this object and come with their own work. Made by the lobby's loading (step 52) and
// deleted by its release. Frame thread.
class LobbyGuildMain : public RXUICanvas {
public:
    // States: the guild screen shown.
    static constexpr int kStateOffice = 0;
    static constexpr int kStateShop = 2;
    static constexpr int kStateBoss = 3;
    static constexpr int kStateCreateOrJoin = 5;
    static constexpr int kStateCreate = 6;
    static constexpr int kStateJoin = 7;
    static constexpr int kStateLobby = 8;
    static constexpr int kStateDungeon = 9;
    static constexpr int kStateWar = 10;
    // The lobby's sub-state of the daily mission popup (popupArg).
    static constexpr int kPopupDailyMission = 5;
    // Zoom limits of the lobby map.
    static constexpr float kMinZoom = 0.7f;
    static constexpr float kMaxZoom = 2.0f;
    // A guild war needs more members than this.
    static constexpr int kWarMinMembersExclusive = 6;
    static constexpr int kTextWarFewMembers = 1788;
    static constexpr int kTextWarClosed = 1789;

    LobbyGuildMain();
    ~LobbyGuildMain() override;

    // Entering the tab: the lobby in a guild, else create-or-join; the camera glides in.
    void init() override;
    void release() override {}
    void paint() override {}
    // Switches the guild screen, running the entered screen's set-up.
    void setState(int s) override;
    void setScroll(int) {}
    // The lobby's drag and pinch (touch ids 0 and 1); nothing outside the lobby.
    void touchPressEvent(float x, float y, int id) override;
    void touchReleaseEvent(float x, float y, int id) override;
    void touchMoveEvent(float x, float y, int id) override;

    // The tab for one frame; with input 0 its buttons take nothing.
    void drawMain(unsigned char input);
    // The lobby: map, buildings, header.
    void drawLobby(unsigned char input);
    // The map (camera step) with the buildings.
    void drawBG(unsigned char input);
    // The five lobby buildings: 0 office, 1 shop, 2 guild war, 3 guild boss, 4 guild dungeon.
    void doButtonGuildLobby(int building);
    // The guild war's entry: enough members, inside the war window.
    void doGoGuildBattle();
    // --- The lobby header's side buttons (LobbyGuildMainHeader.cpp): daily missions, chat,
    // the guilds' ranking and the war shop. Until their screens come, each answers with the
    // under-construction popup.
    void doShowGuildDailyMission();
    void doButtonShowGuildChat();
    void doShowGuildRanking();
    void doShowGuildBattleShop();
    // Header buttons: rows of "velmarch_menu1" and their frames.
    static constexpr int kSideButtonRow = 43;
    static constexpr int kMissionButtonFrame = 9, kChatButtonFrame = 11;
    static constexpr int kRankButtonRow = 64;
    static constexpr int kRankingButtonFrame = 22, kWarShopButtonFrame = 24;
    // The join list's back: 6 and 7 to 5; 5 and 8 stay; the rest to the lobby.
    void doButtonBack();
    // One member's character at pos (scale times the design size): hero, vehicle and pet; nothing
    // for a missing or unloaded record.
    void drawPlayer(std::shared_ptr<ArenaPlayerInfo> player, platform::Vec2 pos, float scale, int motion,
                    RXTicker* body, RXTicker* extra, RXTicker* vehicle, RXTicker* pet, unsigned char showName);
    // Who shows in the lobby (the guild's lobbyDecks, at most five): the player first, then members
    // logged in within 30 minutes in member order, then the strongest of memberDecks (sorted).
    // Members whose battle data is not loaded are left out.
    static void setLobbyPlayerList(GuildInfo& guild, _FILETIME now, unsigned long long ownAccountId,
                                   std::shared_ptr<ArenaPlayerInfo> own);
    // The same for the player's guild now, the player's own record from the current battle data.
    static void setLobbyPlayerList();
    static constexpr int kWalkers = 5;
    // The experience bar's fill, 0 to 1; a zero span reads full.
    static double expRatio(long long exp, long long previousCeiling, long long ceiling);

    GuildInfo* guildInfo = nullptr;
    LobbyMain* lobbyMain = nullptr;
    RXAnimationInfo* aniMenuUnit = nullptr;
    RXAnimationInfo* aniArmybase = nullptr;
    RXAnimationInfo* aniCommonUi = nullptr;
    RXAnimationInfo* aniArmybaseFx = nullptr;
    RXAnimationInfo* aniCommonUiFx = nullptr;
    RXAnimationInfo* aniMenu = nullptr;
    RXAnimationInfo* aniMenu1 = nullptr;
    RXAnimationInfo* aniItemIcon = nullptr;
    // The hosted screens of states 3, 9 and 10.
    HostedScreen* bossScreen = nullptr;
    HostedScreen* dungeonScreen = nullptr;
    HostedScreen* warScreen = nullptr;

    // --- The guild fights' starters and their hand-back state.
    LobbyGuildBoss guildBoss;
    LobbyGuildDungeon guildDungeon;
    LobbyGuildBattle guildBattle;

    int popupArg = 0;
    bool isEditing = false;
    int nameMinLength = 4;
    int nameMaxLength = 8;
    bool isSearching = false;
    std::string inputText;
    int selectedFlag = 0;
    int selectedEmblem = 0;
    platform::Vec2 joinPanelPos;
    platform::Vec2 popupCentre;

    // The lobby camera.
    float zoom = 1.2f;
    float targetZoom = 0.9f;
    std::array<float, 4> mapRect{};
    std::array<float, 4> viewRect{};
    platform::Vec2 mapPos, mapBase, panOffset;
    std::array<platform::Vec2, 2> touchPos{};
    int gestureMode = 0;  // 0 none, 1 dragging, 2 pinching
    float pinchDistance = 0.0f;

    // The walkers' legs (five slots).
    std::array<platform::Vec2, 5> walkerEnd{}, walkerStart{};
    std::array<int, 5> walkerFacesRight{}, walkerMoving{}, walkerLeg{};
    std::array<float, 5> walkerProgress{};
    bool noticeScrollReady = false;

private:
    // The header's four side buttons at animation size 1.1.
    void drawSideButtons(bool input);
    // Waypoint leg (0 or 1) of walker slot, on the map as drawn now.
    platform::Vec2 waypoint(int slot, int leg);
    // One frame of walker slot's leg or wait; its position this frame.
    void stepWalker(int slot, float frameTime, platform::Vec2* position);
    void drawWalkers(unsigned char input);
    bool mapTakesTouches() const;
    // One camera step: zoom glides to its target, the map follows the drag and covers the view.
    void stepCamera(float frameTime);
};
