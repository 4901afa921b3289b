// LobbyGuildMain: creating, joining and searching a guild (states 5, 6 and 7, the search
// popup), the tab's list set-up and its text-field callbacks.
//
// Every change to the guild record that the server must confirm happens in a request's success
// action; a refused request leaves the items and the state as they were.
#include <algorithm>
#include <cmath>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXStringTable.h"
#include "engine/RXTextTags.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildActions.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 53: the create-or-join, create and office frames.
constexpr int kGuildMainJoinRow = 53;
constexpr int kFrameBackground = 0, kFrameJoinHeader = 4, kFrameGuildEntry = 6, kFrameEmptyList = 8;
constexpr int kFrameCreateButton = 10, kFrameCreatePressed = 11, kFrameJoinButton = 12;
constexpr int kFrameCreate = 15, kFramePay = 16, kFrameHighlight = 17, kGuildMainJoinFrameInput = 19, kFrameDone = 20;
constexpr int kFrameNameButton = 31, kFrameSearchButton = 38;
// The office's DONATE button, drawn from the bottom centre, and how far its notice dot rises
// above it.
constexpr int kDonateButtonFrame = 26;
constexpr float kDonateDotRise = 12.0f;
// The backdrop of "velmarch_menu" the guild's full-screen frames share.
constexpr int kGuildMainJoinBackdropRow = 23, kGuildMainJoinBackdropFrame = 14;
// "ItemIcon": row 1 the five flags, row 2 the forty emblems (frame 0, one object each).
constexpr int kFlagIconRow = 1, kEmblemIconRow = 2;
constexpr int kFieldOrderFront = 9999999, kFieldOrderName = 999999;

constexpr int kTextYes = 5, kTextNo = 6, kTextOk = 7;
constexpr int kGuildMainJoinTextPlaceholder = 1113, kTextCreateTitle = 1121, kTextNoGuilds = 1142, kTextNameLength = 1148;
constexpr int kTextCreateConfirm = 1152, kTextNameHint = 1467, kTextNameCharacters = 1570, kGuildMainJoinTextLevel = 1631;
constexpr int kTextSearch = 1751;

UserDataManager* guildMainJoinUser() { return UserDataManager::Instance(); }
HttpManager* http() { return guildMainJoinUser()->getHttpManager(); }

// Fills both limits into the length message; every occurrence of the limits comes from the
// arguments, so the text cannot disagree with the check made with the same numbers.
std::string lengthText(int min, int max) {
    std::string t = RXStringTable::text(kTextNameLength);
    t = RXUtil::replaceString(t, "[min]", std::to_string(min));
    return RXUtil::replaceString(t, "[max]", std::to_string(max));
}

void onePopup(const std::string& text) { PopupManager::Instance()->setPopup(0, 0, text, 0.0f); }

const platform::Color3B kGrey{128, 128, 128};
// How far a drag may pull a list past either end, in design pixels.
constexpr float kListOverscroll = 40.0f;

// Black over the screen down to y, at that alpha.
void dimDownTo(float y, float alpha) {
    RXGraphics* g = RXGraphics::Instance();
    g->setColor(0, 0, 0);
    g->setAlphaF(alpha);
    g->fillRect(0.0f, 0.0f, g->width, y);
    // The alpha goes back to 1 so that whatever is drawn next is not faded; the colour is left
    // black.
    g->setAlphaF(1.0f);
}

}  // namespace

// --- Lists and text fields shared by the tab's screens

void LobbyGuildMain::setList(SCROLL* list, const platform::Rect& window, int count, int itemSize, int gap,
                             bool vertical) {
    // Sets up a list in either direction: the view length is the window's height for a vertical
    // list and its width for a horizontal one.
    RXGraphics* g = RXGraphics::Instance();
    const float view = vertical ? window.size.height : window.size.width;
    // An item size below 1 is raised to 1, so items never share one position. The overscroll
    // follows the screen: at scale 1.5 the 40 design pixels become 60.
    g->setScroll(list, count, 0, std::max(itemSize, 1), gap, static_cast<int>(kListOverscroll * g->scale),
                 static_cast<int>(view), 0, 10, false, 0, 1.0f);
    // The shown position starts on the target, so a new list appears in place instead of gliding
    // there.
    list->shown = list->target;
    // The SCROLL holds its own copy of the window, so changing mainWindow or sideWindow later has
    // no effect on it until setList runs again.
    list->windowX = window.origin.x;
    list->windowY = window.origin.y;
    list->windowW = window.size.width;
    list->windowH = window.size.height;
}

// Prepares the windows and lists for the state given, and has to run before that state is drawn
// and again when its data changes. States without a case keep the lists they had.
void LobbyGuildMain::setScroll(int s) {
    RXGraphics* g = RXGraphics::Instance();
    g->setScrollRect2(0.0f, 0.0f, 0.0f, 0.0f);
    if (!aniMenu1 || !guildInfo) return;
    const float sc = g->scale;
    const platform::Vec2 anchor = g->lobbyLayoutOrigin;
    // Row height taken from a frame's first area; without that area it is 150 design pixels, so
    // 225 at scale 1.5.
    auto areaHeight = [&](int frame) {
        AREARECT* a = g->getHitRectByIdx(aniMenu1, kGuildMainJoinRow, frame, 0, 0);
        return a ? static_cast<int>(a->height) : static_cast<int>(150.0f * sc);
    };
    switch (s) {
        case kStateOffice: {
            // The list holds plain pointers into guildInfo->members, so it must be rebuilt here
            // whenever those members are replaced. popupArg selects the order: 0 by points, 1 by
            // last login, and any other value keeps the guild's own order.
            sortedMembers.clear();
            for (const auto& m : guildInfo->members) sortedMembers.push_back(m.get());
            if (popupArg == 0)
                std::sort(sortedMembers.begin(), sortedMembers.end(),
                          [](const GuildMemberInfo* a, const GuildMemberInfo* b) {
                              // Highest points first. std::sort does not keep the order of equal
                              // members, so ties may come out either way round.
                              return static_cast<unsigned int>(a->point) > static_cast<unsigned int>(b->point);
                          });
            else if (popupArg == 1)
                std::sort(sortedMembers.begin(), sortedMembers.end(),
                          [](const GuildMemberInfo* a, const GuildMemberInfo* b) {
                              // The most recent login comes first; FT2ULL makes each time a single
                              // number that can be compared.
                              return app::FT2ULL(a->lastLogin) > app::FT2ULL(b->lastLogin);
                          });
            // The office's areas are relative to the middle of the top edge, not to the lobby's
            // layout origin.
            const platform::Vec2 top(g->width / 2.0f, 0.0f);
            AREARECT* list = g->getHitRectByIdx(aniMenu1, kGuildMainJoinRow, 5, 1, 0);
            mainWindow = list ? platform::Rect(top.x + list->x, top.y + list->y, list->width, list->height)
                              : platform::Rect(0.0f, 560.0f * sc, g->width, g->height - 760.0f * sc);
            // The list stands from the top and the DONATE button from the bottom: on a phone
            // taller than the design the list takes every whole row that fits above the button
            // and its notice dot, instead of leaving the room between them empty.
            if (AREARECT* donate = g->getHitRectByIdx(aniMenu1, kGuildMainJoinRow, kDonateButtonFrame, 0, 0); list && donate) {
                const float pitch = static_cast<float>(areaHeight(33));
                // The donate area's y is relative to the bottom edge, so it is negative when the
                // button lies above that edge. With height 1920, y -140, scale 1 and a list top of
                // 560, the room is 1920 - 140 - 12 - 560 = 1208.
                const float room = g->height + donate->y - kDonateDotRise * sc - mainWindow.origin.y;
                // Rows of 150 fit 8 times in a room of 1208, giving a height of 1200. The maximum
                // keeps the window from becoming smaller than its designed area, and the test on
                // pitch avoids a division by zero.
                if (pitch > 0.0f)
                    mainWindow.size.height = std::max(mainWindow.size.height, std::floor(room / pitch) * pitch);
            }
            setList(&mainScroll, mainWindow, static_cast<int>(sortedMembers.size()), areaHeight(33), 0, true);
            AREARECT* notice = g->getHitRectByIdx(aniMenu1, kGuildMainJoinRow, 2, 0, 0);
            sideWindow = notice ? platform::Rect(top.x + notice->x, top.y + notice->y, notice->width, notice->height)
                                : platform::Rect();
            // Changing the member order runs this case again; the flag keeps that from resetting
            // the notice's scroll. A changed notice is taken over here only after the flag has
            // been cleared.
            if (!noticeScrollReady) {
                // The notice is shown without its colour tags.
                g->setObjStr(aniMenu1, kGuildMainJoinRow, 8, 0, RX::stripColourTags(guildInfo->notice));
                // The notice rarely outgrows its box: one screen of text scrolls a little.
                setList(&sideScroll, sideWindow, 1, static_cast<int>(sideWindow.size.height), 0, true);
                noticeScrollReady = true;
            }
            break;
        }
        case kStateShop: {
            AREARECT* list = g->getHitRectByIdx(aniMenu1, 59, 0, 0, 0);
            const platform::Vec2 top(g->width / 2.0f, 0.0f);
            mainWindow = list ? platform::Rect(top.x + list->x, top.y + list->y, list->width, list->height)
                              : platform::Rect(0.0f, 300.0f * sc, g->width, g->height - 500.0f * sc);
            AREARECT* cell = g->getHitRectByIdx(aniMenu1, 59, 2, 0, 0);
            // Three goods to a row, rounded up: 7 goods give (7 + 2) / 3 = 3 rows, 6 give 2 and
            // none gives 0.
            const int rows = (static_cast<int>(guildInfo->shopGoods.size()) + 2) / 3;
            setList(&mainScroll, mainWindow, rows, cell ? static_cast<int>(cell->height) : 300,
                    static_cast<int>(15.0f * sc), true);
            break;
        }
        case kStateCreateOrJoin: {
            // The list runs from 210 design pixels below the layout origin to 250 above the bottom
            // edge: with height 1280, scale 1 and an origin at y 150 it starts at 360 and is 670
            // high. The maximum stops a short screen from giving a negative height.
            mainWindow = platform::Rect(0.0f, anchor.y + 210.0f * sc, g->width,
                                        std::max(0.0f, g->height - 250.0f * sc - (anchor.y + 210.0f * sc)));
            setList(&mainScroll, mainWindow, static_cast<int>(guildInfo->guildList.size()),
                    areaHeight(kFrameGuildEntry), 0, true);
            break;
        }
        case kStateCreate: {
            // The create screen has two horizontal strips: emblems use mainScroll and mainWindow,
            // flags use sideScroll and sideWindow. drawCreateGuild relies on the same pairing.
            AREARECT* emblems = g->getHitRectByIdx(aniMenu1, kGuildMainJoinRow, kFrameCreate, 0, 0);
            AREARECT* flags = g->getHitRectByIdx(aniMenu1, kGuildMainJoinRow, kFrameCreate, 1, 0);
            AREARECT* item = g->getHitRectByIdx(aniMenu1, kGuildMainJoinRow, kFrameHighlight, 0, 0);
            // Both strips step by the width of the highlight frame, so the mark fits exactly
            // around one item.
            const int width = item ? static_cast<int>(item->width) : static_cast<int>(120.0f * sc);
            mainWindow =
                emblems ? platform::Rect(anchor.x + emblems->x, anchor.y + emblems->y, emblems->width, emblems->height)
                        : platform::Rect();
            sideWindow = flags ? platform::Rect(anchor.x + flags->x, anchor.y + flags->y, flags->width, flags->height)
                               : platform::Rect();
            setList(&mainScroll, mainWindow, kEmblems, width, 0, false);
            setList(&sideScroll, sideWindow, kFlags, width, 0, false);
            break;
        }
        default:
            break;
    }
}

void LobbyGuildMain::removeField(const char* name) {
    RXGraphics* g = RXGraphics::Instance();
    // A missing layer or field is no error, so callers may remove a field without checking first.
    // The pointer in chatField is not touched here; its users clear it themselves.
    if (g->layer && g->layer->getChildByName(name)) g->layer->removeChildByName(name);
}

// While this is set, drawCreateGuild leaves the drawn name blank, so it does not show behind the
// text in the field.
void LobbyGuildMain::editBoxEditingDidBegin(platform::TextField*) { isEditing = true; }

void LobbyGuildMain::editBoxEditingDidEnd(platform::TextField* field) {
    // Ending the input in chat only hides the field: the typed text stays in chatText and is sent
    // by the send button.
    if (drawState == kDrawChat) {
        if (field) field->setVisible(false);
    } else {
        isEditing = false;
    }
}

void LobbyGuildMain::editBoxTextChanged(platform::TextField*, const std::string& text) {
    // One delegate serves all the tab's fields, and the popup being drawn decides where the text
    // goes. The guild search and the new guild's name share inputText.
    if (drawState == kDrawChat)
        chatText = text;
    else
        inputText = text;
}

// --- State 5: recommended guilds, search and join

void LobbyGuildMain::drawCreateAndJoin(unsigned char input) {
    // Draws state 5 in layers: the dimmed backdrop, the frames, the clipped list and then the
    // fixed buttons. drawJoinGuild reuses the whole of it.
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    if (!aniMenu1 || !guildInfo) return;
    const float sc = g->scale;
    const platform::Vec2 anchor = g->lobbyLayoutOrigin;
    // Buttons and scrolling are off while any request is running, so a second press cannot send
    // another join before the first is answered.
    const bool on = input != 0 && !LobbyMain::anyRequestInFlight();
    dimDownTo(anchor.y, 0.5f);
    if (aniMenu) g->drawAniOneFrame(aniMenu, anchor, kGuildMainJoinBackdropRow, kGuildMainJoinBackdropFrame, nullptr);
    g->drawAniOneFrame(aniMenu1, anchor, kGuildMainJoinRow, kFrameBackground, nullptr);
    g->drawAniOneFrame(aniMenu1, anchor, kGuildMainJoinRow, kFrameJoinHeader, nullptr);

    // From the start of a search until its reply no list is drawn, because the scroll set-up still
    // belongs to the old one.
    if (!isSearching) {
        if (guildInfo->guildList.empty()) {
            g->setObjStr(aniMenu1, kGuildMainJoinRow, kFrameEmptyList, 0, RXStringTable::text(kTextNoGuilds));
            g->drawAniOneFrame(aniMenu1, platform::Vec2(g->centerX, g->centerY), kGuildMainJoinRow, kFrameEmptyList, nullptr);
        } else {
            const int at = g->getScrollPos(&mainScroll, on ? 1 : 0, 0);
            const platform::Rect& w = mainWindow;
            g->setClip(w.origin.x, w.origin.y, w.size.width, w.size.height, 0);
            const float pitch = static_cast<float>(mainScroll.itemSize + mainScroll.gap);
            const float half = static_cast<float>(mainScroll.itemSize) / 2.0f;
            for (std::size_t i = 0; i < guildInfo->guildList.size(); ++i) {
                const GuildListInfo& entry = *guildInfo->guildList[i];
                const float y = w.origin.y + static_cast<float>(at) + pitch * static_cast<float>(i) + half;
                // Rows wholly above the window are skipped, not a reason to stop: y is the row's
                // centre and grows with i.
                if (y < w.origin.y - half) continue;
                const platform::Vec2 pos(g->centerX, y);
                // All rows share one frame, so its texts must be set just before each row is
                // drawn. Guild names lose their colour tags here.
                g->setObjStr(aniMenu1, kGuildMainJoinRow, kFrameGuildEntry, 4, RX::stripColourTags(entry.name));
                // A guild at level 12 with 18 of 30 members reads as the level label followed by
                // "12  (18/30)".
                g->setObjStr(aniMenu1, kGuildMainJoinRow, kFrameGuildEntry, 5,
                             RXStringTable::text(kGuildMainJoinTextLevel) + std::to_string(entry.level) + "  (" +
                                 std::to_string(entry.memberCount) + "/" + std::to_string(guildInfo->maxMembers) + ")");
                g->drawAniOneFrame(aniMenu1, pos, kGuildMainJoinRow, kFrameGuildEntry, nullptr);
                // The id is copied into the action, which runs later, when the list entry behind
                // the reference may have been replaced.
                const int id = entry.guildId;
                g->drawButton(aniMenu1, kGuildMainJoinRow, kFrameJoinButton, pos, [this, id](int) { doButtonRequestJoin(id); },
                              {.active = on, .scroll = &mainScroll});
                platform::Vec2 p = pos;
                // The icon's place comes from the row's own frame, so it moves with the row; it is
                // then lowered by 10 design pixels.
                platform::Vec2 icon = g->getObjPos(aniMenu1, kGuildMainJoinRow, kFrameGuildEntry, 3, &p);
                LobbyManager::Instance()->drawGuildIcon(platform::Vec2(icon.x, icon.y + 10.0f * sc), entry.flag,
                                                        entry.emblem, 1.0f);
                // Tested after drawing, so the first row past the bottom edge is still drawn and
                // the loop then ends; the clip hides what lies outside the window.
                if (y > g->height + half) break;
            }
            g->reSetClip();
        }
    }
    g->drawButton(aniMenu1, kGuildMainJoinRow, kFrameSearchButton, anchor, [this](int) { doButtonGuildSearchPopup(); },
                  {.active = on});
    g->drawButton(aniMenu1, kGuildMainJoinRow, kFrameCreateButton, platform::Vec2(g->centerX, g->height),
                  [this](int) { doButtonSelectCreateGuild(); }, {.active = on, .pressedFrame = kFrameCreatePressed});
    // Without a lobby no back action is set here. The action holds the lobby's pointer and not
    // this screen.
    if (lobbyMain) {
        LobbyMain* m = lobbyMain;
        g->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarGuild); }, on ? 1 : 0);
    }
}

void LobbyGuildMain::doButtonGuildSearchPopup() {
    // The state does not change: drawState puts the search popup over the list. The field is
    // created before the popup starts to open.
    drawState = kDrawSearch;
    setInputSearchGuildField();
    showPopup(0, 0);
}

void LobbyGuildMain::setInputSearchGuildField() {
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(1.0f);
    // Each search starts with empty text, so confirming without typing asks for the recommended
    // guilds.
    inputText.clear();
    // The search and the name entry use the same field name, so the old field goes first and the
    // layer never holds two of them.
    removeField(kNameField);
    if (!g->layer || !aniMenu1) return;
    AREARECT* box = g->getHitRectByIdx(aniMenu1, kGuildMainJoinRow, kGuildMainJoinFrameInput, 0, 0);
    auto field =
        platform::TextField::create(box ? platform::Size(box->width, box->height) : platform::Size(), "back.png");
    field->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    field->setPosition(g->getObjPos(aniMenu1, kGuildMainJoinRow, kGuildMainJoinFrameInput, 4, nullptr));
    field->setPlaceHolder(RXStringTable::text(kGuildMainJoinTextPlaceholder));
    field->setPlaceholderFontColor(kGrey);
    field->setFontColor(platform::Color3B{0, 0, 0});
    field->setMaxLength(25);
    field->setReturnType(platform::TextField::ReturnType::Default);
    field->setInputMode(platform::TextField::InputMode::Any);
    field->setInputFlag(platform::TextField::InputFlag::InitialCapsWord);
    field->setDelegate(this);
    field->setName(kNameField);
    g->layer->addChild(field, kFieldOrderFront);
}

void LobbyGuildMain::drawGuildSearchInputPopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    // Kept until the end so that the closing frame is still drawn; the field is removed after it.
    const bool closed = getPopupScale();
    if (!aniMenu1) return;
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setObjStr(aniMenu1, kGuildMainJoinRow, kGuildMainJoinFrameInput, 3, RXStringTable::text(kTextSearch));
    g->drawAniOneFrame(aniMenu1, centre, kGuildMainJoinRow, kGuildMainJoinFrameInput, nullptr);
    const bool on = input != 0 && !LobbyMain::anyRequestInFlight();
    // An invisible button over the whole screen closes the popup when it is pressed.
    g->drawEmptyButton(
        0.0f, 0.0f, g->width, g->height, [this](int) { doPopupClose(); }, on, nullptr, 0, 1);
    g->setObjStr(aniMenu1, kGuildMainJoinRow, kFrameDone, 1, RXStringTable::text(kTextSearch));
    g->drawButton(aniMenu1, kGuildMainJoinRow, kFrameDone, centre, [this](int) { doButtonGuildSearch(); }, {.active = on});
    if (LobbyMain::apiRequestInFlight()) LobbyManager::Instance()->drawLoading();
    g->setBackButtonAction([this](int) { doPopupClose(); }, on ? 1 : 0);
    // Size and alpha belong to the shared graphics object, so they go back to 1 or the popup's
    // scaling would carry over into later drawing.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    if (closed) {
        drawState = 0;
        // Only the field is removed here. inputText is left alone.
        removeField(kNameField);
    }
}

// Starts the closing only; drawGuildSearchInputPopup resets drawState and removes the field once
// getPopupScale reports the end.
void LobbyGuildMain::doPopupClose() { hidePopup(-1, 1, 0); }

// Hides the list, closes the popup and sends the request. Both outcomes clear isSearching,
// otherwise the list would stay hidden.
void LobbyGuildMain::doButtonGuildSearch() {
    isSearching = true;
    doPopupClose();
    HttpManager* h = http();
    h->resetAction();
    h->setOkAction([this] { doCompleteGuildSearch(); });
    h->setErrorAction([this] { doErrorGuildSearch(); });
    // Closing the popup does not empty inputText, so the typed words are still there. Empty text
    // asks for recommendations instead of a search.
    if (!inputText.empty())
        h->doNetSendGuildSearch(inputText);
    else
        h->doNetSendGuildRecommend();
}

void LobbyGuildMain::doCompleteGuildSearch() {
    // The scroll is fitted to the new guildList before isSearching is cleared, so the list is
    // never drawn with the old row count.
    setScroll(state);
    isSearching = false;
}

void LobbyGuildMain::doErrorGuildSearch() {
    // The list returns with the scroll it had before the search, since setScroll is not called.
    isSearching = false;
    http()->showErrorPopup();
}

void LobbyGuildMain::doButtonRequestJoin(int guildId) {
    // Earlier actions are cleared first: success actions run in order, and one left over from
    // another request would take this reply.
    HttpManager* h = http();
    h->resetAction();
    h->setOkAction([this] { netGuildJoinOk(); });
    h->doNetSendGuildJoin(guildId);
}

namespace {

// After the guild information: the members' battle data, then the lobby list and the lobby.
void queueGuildArrival(LobbyGuildMain* screen) {
    // No resetAction here: this is called from a success action and adds two more steps. The
    // caller then sends the guild information request, whose reply starts the first step, and the
    // reply to the player data starts the second.
    HttpManager* h = UserDataManager::Instance()->getHttpManager();
    h->setOkAction([] {
        // The guild is looked up when the step runs, after the information has arrived, and not
        // when it is queued.
        GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
        std::vector<unsigned long long> ids;
        // Only members with a deck whose battle data is not loaded yet are asked for; those
        // without a deck are passed over.
        for (const auto& m : guild->members)
            if (m->deck && !m->deck->isBattleDataLoaded()) ids.push_back(m->accountId);
        // Sent even when no id was collected, because the next step waits for this request's
        // reply.
        UserDataManager::Instance()->getHttpManager()->doNetSendGetPlayerData(ids, &guild->memberDecks);
    });
    // The lobby's player list is built before the lobby is entered. The step holds a plain
    // pointer, so the screen must outlive the requests.
    h->setOkAction([screen] {
        LobbyGuildMain::setLobbyPlayerList();
        screen->netGuildInfoOk();
    });
}

}  // namespace

void LobbyGuildMain::netGuildJoinOk() {
    // The steps are queued before the request is sent, so they are in place when the reply comes.
    queueGuildArrival(this);
    http()->doNetSendGuildInfo();
    finishGuildJoin();
}

void LobbyGuildMain::netGuildInfoOk() {
    // The end of the arrival chain for both joining and creating. Without a guild record nothing
    // is kept, but the lobby still opens.
    if (GuildInfo* guild = guildMainJoinUser()->getGuildInfo()) keepGuildArrival(*guild);
    setState(kStateLobby);
}

// --- State 6: the new guild's name, emblem and flag

void LobbyGuildMain::doButtonSelectCreateGuild() {
    GuildInfo* guild = guildMainJoinUser()->getGuildInfo();
    const long long left = guild->getRemainTime(GuildInfo::kTimerLeft);
    // Only a negative remainder lets the user go on: at exactly 0 the wait is still reported.
    if (left < 0) {
        setState(kStateCreate);
        return;
    }
    onePopup(HttpRequestInfo::rejoinWaitText(left, guild->timers[GuildInfo::kTimerLeft]));
}

// The passed input flag is not used. popupArg decides: 0 leaves the screen's own buttons active, 1
// lays the name entry over it, and both 1 and 2 darken the screen.
void LobbyGuildMain::drawCreateGuild(unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    if (!aniMenu1 || !guildInfo) return;
    const float sc = g->scale;
    const platform::Vec2 anchor = g->lobbyLayoutOrigin;
    const bool on = popupArg == 0 && !LobbyMain::anyRequestInFlight();
    dimDownTo(anchor.y, 0.5f);
    if (aniMenu) g->drawAniOneFrame(aniMenu, anchor, kGuildMainJoinBackdropRow, kGuildMainJoinBackdropFrame, nullptr);
    g->drawAniOneFrame(aniMenu1, anchor, kGuildMainJoinRow, kFrameBackground, nullptr);
    g->setObjStr(aniMenu1, kGuildMainJoinRow, kFrameCreate, 27, inputText);
    g->setObjStr(aniMenu1, kGuildMainJoinRow, kFrameCreate, 25,
                 RXUtil::replaceString(RXStringTable::text(kTextNameHint), "[num]", std::to_string(nameMaxLength)));
    g->drawAniOneFrame(aniMenu1, anchor, kGuildMainJoinRow, kFrameCreate, nullptr);

    // The strips: always 40 emblems and 5 flags, whatever the icon sheet holds.
    auto strip = [&](SCROLL* list, const platform::Rect& w, int count, int iconRow, float iconSize, int highlight,
                     int selected, auto select) {
        // Draws one strip and registers a button per visible item. With the window at x 40, items
        // 120 wide and a scroll of -240, item 2 is centred at 40 - 240 + 240 + 60 = 100, while
        // item 0 at -140 is left of the limit of -20 and is skipped.
        const int at = g->getScrollPosX(list, on ? 1 : 0, 1);
        g->setClip(w.origin.x, w.origin.y, w.size.width, w.size.height, 0);
        const float pitch = static_cast<float>(list->itemSize + list->gap);
        const float half = static_cast<float>(list->itemSize) / 2.0f;
        for (int i = 0; i < count; ++i) {
            const float x = w.origin.x + static_cast<float>(at) + pitch * static_cast<float>(i) + half;
            if (x < w.origin.x - half) continue;
            const platform::Vec2 pos(x, w.origin.y + w.size.height / 2.0f);
            if (aniItemIcon) {
                g->setAniSize(iconSize);
                g->drawAniOneObj(aniItemIcon, pos, iconRow, 0, i, nullptr);
                // The size goes back to 1 before the highlight and the button, or the flags' 0.7
                // would shrink those too.
                g->setAniSize(1.0f);
            }
            // Drawn after the icon so that the mark lies on top; each strip uses its own object of
            // the highlight frame.
            if (i == selected) g->drawAniOneObj(aniMenu1, pos, kGuildMainJoinRow, kFrameHighlight, highlight, nullptr);
            // The button captures select and i by value because it is pressed after this loop and
            // its variables are gone.
            g->drawEmptyButton(
                aniMenu1, kGuildMainJoinRow, kFrameHighlight, 0, pos, [select, i](int) { select(i); }, on, list, false, 0, 0);
            if (x > g->width + half) break;
        }
        g->reSetClip();
    };
    // Both strips need setScroll to have run for kStateCreate, which fills the windows and scrolls
    // used here.
    strip(&mainScroll, mainWindow, kEmblems, kEmblemIconRow, 1.0f, 1, selectedEmblem,
          [this](int i) { doButtonSelectEmblem(i); });
    strip(&sideScroll, sideWindow, kFlags, kFlagIconRow, 0.7f, 0, selectedFlag,
          [this](int i) { doButtonSelectFlag(i); });

    platform::Vec2 a = anchor;
    // A larger preview combines the chosen flag and emblem, and follows each selection on the next
    // frame.
    LobbyManager::Instance()->drawGuildIcon(g->getObjPos(aniMenu1, kGuildMainJoinRow, kFrameCreate, 23, &a), selectedFlag,
                                            selectedEmblem, 1.2f);
    g->drawButton(aniMenu1, kGuildMainJoinRow, kFrameNameButton, anchor, [this](int) { doButtonInputGuildName(); }, {.active = on});
    const int amount = guildInfo->baseTable.getInt(0, 1);
    // A negative price is shown as 0; cast to unsigned without the maximum, it would become an
    // enormous number.
    g->setObjStr(aniMenu1, kGuildMainJoinRow, kFramePay, 3, RXUtil::addComma(static_cast<unsigned long long>(std::max(amount, 0))));
    g->drawButton(aniMenu1, kGuildMainJoinRow, kFramePay, anchor, [this](int) { doButtonCreateGuild(); }, {.active = on});

    if (popupArg == 1 || popupArg == 2) {
        // Drops the buttons already registered for the screen below, so only those added after
        // this can be pressed.
        g->resetButton();
        dimDownTo(g->height, 0.8f);
    }
    if (popupArg == 1) {
        const std::string shown =
            isEditing ? std::string(" ") : (!inputText.empty() ? inputText : RXStringTable::text(kGuildMainJoinTextPlaceholder));
        // The drawn text is a blank while the user is typing, because the field shows the name
        // itself; otherwise it is the name or, when that is empty, the placeholder.
        g->setObjStr(aniMenu1, kGuildMainJoinRow, kGuildMainJoinFrameInput, 5, shown);
        g->setObjStr(aniMenu1, kGuildMainJoinRow, kGuildMainJoinFrameInput, 3, RXStringTable::text(kTextCreateTitle));
        const platform::Vec2 centre(g->centerX, g->centerY);
        g->drawAniOneFrame(aniMenu1, centre, kGuildMainJoinRow, kGuildMainJoinFrameInput, nullptr);
        g->setObjStr(aniMenu1, kGuildMainJoinRow, kFrameDone, 1, RXStringTable::text(kTextOk));
        g->drawButton(aniMenu1, kGuildMainJoinRow, kFrameDone, centre, [this](int) { doButtonInputGuildNameDone(); }, {});
    }
    (void)sc;
}

void LobbyGuildMain::doButtonInputGuildName() {
    RXGraphics* g = RXGraphics::Instance();
    // Set before the early return, so the name entry opens even when no field can be made, and its
    // OK button still leads back.
    popupArg = 1;
    removeField(kNameField);
    if (!g->layer || !aniMenu1) return;
    const float sc = g->scale;
    AREARECT* box = g->getHitRectByIdx(aniMenu1, kGuildMainJoinRow, kGuildMainJoinFrameInput, 0, 0);
    auto field =
        platform::TextField::create(box ? platform::Size(box->width, box->height) : platform::Size(), "back1.png");
    const platform::Vec2 text = g->getObjPos(aniMenu1, kGuildMainJoinRow, kGuildMainJoinFrameInput, 5, nullptr);
    field->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
    field->setPosition(platform::Vec2(text.x - 10.0f * sc, text.y - 30.0f * sc));
    field->setPlaceHolder(RXStringTable::text(kGuildMainJoinTextPlaceholder));
    field->setPlaceholderFontColor(kGrey);
    // A name entered earlier is put back into the new field, so reopening the entry lets the user
    // edit it.
    if (!inputText.empty()) field->setText(inputText);
    field->setFontColor(platform::Color3B{255, 255, 255});
    field->setMaxLength(nameMaxLength);
    field->setReturnType(platform::TextField::ReturnType::Done);
    field->setInputMode(platform::TextField::InputMode::Any);
    field->setInputFlag(platform::TextField::InputFlag::Sensitive);
    field->setDelegate(this);
    field->setName(kNameField);
    g->layer->addChild(field, kFieldOrderName);
}

void LobbyGuildMain::doButtonInputGuildNameDone() {
    // The entry closes whatever was typed. A name of the wrong length brings up a message but
    // stays in inputText, and doButtonCreateGuild checks it again.
    popupArg = 0;
    removeField(kNameField);
    if (!RXUtil::isValidString(inputText, nameMinLength, nameMaxLength))
        onePopup(lengthText(nameMinLength, nameMaxLength));
}

// Returns the text id of the reason, or 0 for an acceptable name. Characters are checked before
// length, so a name with a space gets the character message even if it is also too short.
int LobbyGuildMain::guildNameRefusal(const std::string& name) const {
    if (RXUtil::containsSpaceOrSpecialChar(name)) return kTextNameCharacters;
    if (!RXUtil::isValidString(name, nameMinLength, nameMaxLength)) return kTextNameLength;
    return 0;
}

void LobbyGuildMain::doButtonCreateGuild() {
    const int refusal = guildNameRefusal(inputText);
    if (refusal == kTextNameCharacters) {
        onePopup(RXStringTable::text(kTextNameCharacters));
        return;
    }
    // The length message holds placeholders for the limits, so it goes through lengthText while
    // the character message is used as it is.
    if (refusal == kTextNameLength) {
        onePopup(lengthText(nameMinLength, nameMaxLength));
        return;
    }
    PopupManager* popup = PopupManager::Instance();
    // The price is read from the same table cell as the one drawn on the button and the one
    // checked after confirmation.
    const int amount = guildMainJoinUser()->getGuildInfo()->baseTable.getInt(0, 1);
    popup->setPopup(0, 1,
                    RXUtil::replaceString(RXStringTable::text(kTextCreateConfirm), "[num]",
                                          RXUtil::addComma(static_cast<unsigned long long>(std::max(amount, 0)))),
                    0.0f);
    popup->title = RXStringTable::text(kTextCreateTitle);
    popup->buttonText0 = RXStringTable::text(kTextYes);
    popup->buttonText1 = RXStringTable::text(kTextNo);
    // Nothing is sent or paid at this point: the request starts only from the popup's first
    // button.
    popup->setButtonAction0([this] { doButtonCreateGuildOk(); }, true);
}

void LobbyGuildMain::doButtonCreateGuildOk() {
    GuildInfo* guild = guildMainJoinUser()->getGuildInfo();
    // Row 0 of the table holds the price: column 0 the item, column 1 the amount.
    const int itemId = guild->baseTable.getInt(0, 0);
    const RXInteger amount(static_cast<long long>(guild->baseTable.getInt(0, 1)));
    // The goods are checked before anything is written to the guild record; a user who cannot pay
    // is sent to the shop popup and no request goes out.
    if (!guildMainJoinUser()->checkAvailabilityGoods(static_cast<ItemInfo::ETYPE>(itemId), amount, false)) {
        LobbyManager::Instance()->doGoJewelShopPopup(1);
        return;
    }
    guild->guildName = inputText;
    // Both values are positions in the strips, 0 to 4 for flags and 0 to 39 for emblems, so they
    // fit into a byte.
    guild->flag = static_cast<std::uint8_t>(selectedFlag);
    guild->emblem = static_cast<std::uint8_t>(selectedEmblem);
    HttpManager* h = http();
    h->resetAction();
    // The item and amount are captured by value, so the payment matches what was checked here even
    // if the table changes before the reply.
    h->setOkAction([this, itemId, amount] { netCreateGuildOk(itemId, amount); });
    h->doNetSendGuildCreate();
}

void LobbyGuildMain::netCreateGuildOk(int itemId, RXInteger amount) {
    // The price is taken off only after the server has accepted the guild. From here the path is
    // the same as after a join: the guild information, the members' battle data, then the lobby.
    payGuildCreation(itemId, amount);
    queueGuildArrival(this);
    http()->doNetSendGuildInfo();
}

// --- State 7: the plain join list, which nothing opens

void LobbyGuildMain::drawJoinGuild(unsigned char input) {
    // The same list and join buttons as state 5; its way out is the join list's back.
    drawCreateAndJoin(input);
    const bool on = input != 0 && !LobbyMain::anyRequestInFlight();
    // Set after drawCreateAndJoin, which registers the lobby menu as the back action; the later
    // call is what makes back leave this list through doButtonBack.
    RXGraphics::Instance()->setBackButtonAction([this](int) { doButtonBack(); }, on ? 1 : 0);
}
