#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXTime.h"

#include "engine/RXInteger.h"
#include "graphics/HostedScreen.h"
#include "graphics/RXTicker.h"
#include "graphics/SCROLL.h"
#include "guild/LobbyGuildBattle.h"
#include "guild/LobbyGuildBoss.h"
#include "guild/LobbyGuildDungeon.h"
#include "platform/Geometry.h"
#include "platform/TextField.h"

class ArenaPlayerInfo;
struct ChatInfo;
class GuildInfo;
struct GuildDailyMission;
struct GuildDonation;
struct GuildMemberInfo;
struct GuildShopGoods;
class LobbyMain;
class RXAnimationInfo;

// The guild tab of the main lobby (its state 19): one object holding what the guild screens
// share, switching among them by state and drawing the guild lobby itself (a map to drag and
// pinch, five buildings, the guild's header). It hosts the guild boss, dungeon and war screens
// (empty stand-ins until they are built) and draws the create-or-join screens, the office, the
// shops, the daily missions and the chat itself. Made by the lobby's loading (step 52) and
// deleted by its release. Frame thread.
//
// Sections: LobbyGuildMain.cpp (states, lobby, camera, buildings), LobbyGuildMainWalkers.cpp
// (walkers, lobby player list), LobbyGuildMainJoin.cpp (create, join, search),
// LobbyGuildMainOffice.cpp (office, donation, members, notice), LobbyGuildMainShop.cpp (guild
// shop, war shop, daily missions, ranking), LobbyGuildMainChat.cpp (guild chat),
// LobbyGuildMainFights.cpp (the boss and dungeon entries).
//
// Texts from other players or the server (guild and member names, the notice, chat lines) are
// drawn into text objects that read colour tags: they pass RX::stripColourTags first.
class LobbyGuildMain : public RXUICanvas, public platform::TextFieldDelegate {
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
    // Sets up the lists of a screen: 0 the office members and notice, 2 the shop goods, 5 the
    // guild list, 6 the emblem and flag strips.
    void setScroll(int s);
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
    // --- The guild boss and dungeon entries (LobbyGuildMainFights.cpp)
    // The members' boss ranking requested; its reply opens the boss screen (state 3).
    void doGetGuildBossRanking();
    void netGetGuildBossGuildRankingOk();
    // The guilds' boss totals requested, then the boss screen; nothing calls it.
    void netGetGuildBossRankingOk();
    // The dungeon information, then the dungeon rankers, then the dungeon screen (state 9).
    void doGetGuildDungeonInfo();
    // --- The lobby header's side buttons (LobbyGuildMainHeader.cpp) open the daily missions,
    // the chat, the guilds' ranking and the war shop (declared with their screens below).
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

    // --- Create, join and search (LobbyGuildMainJoin.cpp)
    static constexpr int kEmblems = 40;
    static constexpr int kFlags = 5;
    static constexpr const char* kNameField = "InputGuildName";
    static constexpr const char* kChatField = "MESSAGE";
    void drawCreateAndJoin(unsigned char input);
    void doButtonGuildSearchPopup();
    void setInputSearchGuildField();
    void drawGuildSearchInputPopup(unsigned char input);
    void doPopupClose();
    void doButtonGuildSearch();
    void doCompleteGuildSearch();
    void doErrorGuildSearch();
    void doButtonRequestJoin(int guildId);
    void netGuildJoinOk();
    void doButtonSelectCreateGuild();
    void drawCreateGuild(unsigned char input);
    void doButtonSelectEmblem(int i) { selectedEmblem = i; }
    void doButtonSelectFlag(int i) { selectedFlag = i; }
    void doButtonInputGuildName();
    void doButtonInputGuildNameDone();
    void doButtonCreateGuild();
    void doButtonCreateGuildOk();
    void netCreateGuildOk(int itemId, RXInteger amount);
    // The last success action of a create or join: save, synchronise, the lobby.
    void netGuildInfoOk();
    // State 7 (nothing leads to it): the plain join list.
    void drawJoinGuild(unsigned char input);
    // The name rule of creation: 0 good, else the UI text that refuses it (1570, 1148).
    int guildNameRefusal(const std::string& name) const;
    // Sets up a list in its window: count items of itemSize (plus gap) along the list's axis.
    static void setList(SCROLL* list, const platform::Rect& window, int count, int itemSize, int gap, bool vertical);
    // Removes the tab's text field of that name from the scene layer.
    static void removeField(const char* name);

    // --- The office (LobbyGuildMainOffice.cpp)
    void drawOffice(unsigned char input);
    void drawOfficeDonationPopup(unsigned char input);
    void drawOfficeMasterPopup();
    void drawOfficeMasterEditNoticePopup();
    void doButtonShowDonation();
    void doButtonMasterOption(GuildMemberInfo* member);
    void doButtonMemeberOption(GuildMemberInfo* member);
    void doButtonEditNotice();
    void doButtonDonation();
    void doSendDonation(GuildDonation* option);
    void netDonationOk(GuildDonation* option);
    void doButtonDelegate();
    void doDelegate();
    void netDelegateOk();
    void doButtonWithdraw();
    void doWithdraw();
    void netWithdrawOk();
    void doLeave();
    void netLeaveOk();
    void doButtonUpdataeNotice();
    void netUPdateNoticeOk();
    void doButtonHideOfficePopup() { hidePopup(-1, 1, 0); }
    void doGoGuildLobby() { setState(kStateLobby); }
    // Which members' rows carry the option button: the master on every other row, and on the
    // own row only while alone; a member on the own row only.
    bool hasOptionButton(const GuildMemberInfo& member) const;
    static constexpr int kNoticeMaxLength = 68;
    static constexpr int kPopupDonation = 1, kPopupMembers = 2, kPopupNotice = 3;

    // --- Shops, missions, ranking (LobbyGuildMainShop.cpp)
    void drawGuildShop(unsigned char input);
    void drawOneShopGoods(std::shared_ptr<GuildShopGoods> goods, platform::Vec2 rowPosition, int column,
                          unsigned char input);
    void drawOneBattleShopGoods(std::shared_ptr<GuildShopGoods> goods, platform::Vec2 rowPosition, int column,
                                unsigned char input);
    void doButtonBuyGuildShopGoods(std::shared_ptr<GuildShopGoods> goods);
    void doBuyGuildShopGoods(std::shared_ptr<GuildShopGoods> goods);
    void doButtonBuyBattleShopGoods(std::shared_ptr<GuildShopGoods> goods);
    void doBuyBattleShopGoods(std::shared_ptr<GuildShopGoods> goods);
    // A purchase of either shop (and the war screen's) through buyGuildGoods, its refusal's
    // text shown.
    static void buyGoods(GuildShopGoods& goods, int logType, const char* tag, bool refreshNotices);
    void doShowGuildBattleShop();
    void drawGuildBattleShop(unsigned char input);
    void doShowGuildDailyMission();
    void drawDailyMissionPopup(unsigned char input);
    void drawOneDailyMission(platform::Vec2 rowPosition, std::shared_ptr<GuildDailyMission> mission,
                             unsigned char input);
    void doButtonGetRewardGuildMission(std::shared_ptr<GuildDailyMission> mission);
    void doButtonAllClearReward(bool allClaimed);
    void doShowGuildRanking();
    static constexpr int kDrawSearch = 1, kDrawWarShop = 2, kDrawChat = 3;

    // --- The guild chat (LobbyGuildMainChat.cpp)
    void doButtonShowGuildChat();
    void doJoinGuildChatting();
    void doLoginChattingError();
    void doChatJoinError();
    void doShowGuildChatting();
    void refreshChattingMsg();
    void setInputChatField();
    void drawGuildChat(unsigned char input);
    void drawOneChatMessage(std::shared_ptr<ChatInfo> message, platform::Vec2 rowPosition);
    void doButtonInputChatMessage();
    void doButtonRequestChatMessage();
    void doButtonHideChat() { hidePopup(-1, 1, 0); }
    void removeChatTextBox();
    // "C" + channel + "KR_T" + guild id.
    static std::string guildChannelName(int channel, unsigned int guildId);
    static constexpr int kChatMaxLength = 30;

    // --- The text field's delegate, shared by the tab's fields.
    void editBoxEditingDidBegin(platform::TextField* field) override;
    void editBoxEditingDidEnd(platform::TextField* field) override;
    void editBoxTextChanged(platform::TextField* field, const std::string& text) override;
    void editBoxReturn(platform::TextField*) override {}

    GuildMemberInfo* selectedMember = nullptr;
    std::vector<GuildMemberInfo*> sortedMembers;
    std::string chatText;
    platform::TextField* chatField = nullptr;
    // The list of the current screen (or the emblem strip) and the notice text (or the flags).
    SCROLL mainScroll;
    SCROLL sideScroll;
    platform::Rect mainWindow;
    platform::Rect sideWindow;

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
