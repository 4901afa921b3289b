// LobbyTitle: life cycle, the per-frame title art, the draw-state table of the boot, the
// channel choice, the account decision, the network check, the ping and the entry into the
// game.
#include "frame/LobbyTitle.h"

#include <json/json.h>

#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/PluginAdMob.h"
#include "engine/RXDownloadManager.h"
#include "engine/RXFileHash.h"
#include "engine/RXJavaBridge.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "engine/RXUI.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/CouponManager.h"
#include "events/EventManager.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "modes/DungeonManager.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "online/PluginTalkPlus.h"
#include "online/SessionActions.h"
#include "platform/Director.h"
#include "platform/UserDefault.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kTitleTextNoNetwork = 71;
constexpr int kTextInquiry = 746;
constexpr int kTextIntegrity = 1830;
constexpr int kTextDeletion = 1901;
constexpr int kTextCancelDeletion = 1902;
constexpr int kTextBlocked = 1903;
constexpr int kTitleTextQuit = 1904;
constexpr int kTextDeletionCancelled = 1905;

// "velmarch_title": row 0 the artwork, 17 the logo (object 1 of frame 0), 18 the corner mark.
constexpr int kArtRow = 0;
constexpr int kLogoRow = 17;
constexpr int kCornerRow = 18;
// "title": row 2 touch to start, 19 the version line (frame 1, object 0).
constexpr int kTouchRow = 2;
constexpr int kVersionRow = 19;
// "login": row 7, frame 0 the list's panel, 1 an entry (object 3 its text), 2 its button.
constexpr int kChannelRow = 7;
constexpr int kChannelEntryText = 3;
constexpr float kChannelGap = 15.0f;

constexpr const char* kTraceRunSetting = "TraceRun";
constexpr const char* kKeepOnScreenSetting = "KEEP_ON_SCREEN";
constexpr const char* kFullIntroSetting = "SHOW_FULL_INTRO_MOVIE";
constexpr const char* kSkillAutoSetting = "SKILL_AUTO";

UserDataManager* user() { return UserDataManager::Instance(); }
HttpManager* http() { return UserDataManager::Instance()->getHttpManager(); }

}  // namespace

// --- Life cycle

LobbyTitle::LobbyTitle() {
    graphics = RXGraphics::Instance();
    RXSound::Instance()->loadEffect("logo.mp3");
    downloadStarted = false;
}

// titleAni and openingAni are freed here and not in release, so they outlive a release followed by
// a new init.
LobbyTitle::~LobbyTitle() {
    // A renderer that already went took the nodes and animations with it.
    if (!RXGraphics::hasInstance()) return;
    removeTextBox();
    freeTitleAnimations();
    if (titleAni) RXGraphics::Instance()->freeAniData(titleAni, true);
    if (openingAni) RXGraphics::Instance()->freeAniData(openingAni, true);
}

// Goes through the addresses of the two members so that it can null them as well. That makes a
// second call harmless, as when release is followed by the destructor, and tells init to load them
// again.
void LobbyTitle::freeTitleAnimations() {
    RXGraphics* g = RXGraphics::Instance();
    for (RXAnimationInfo** ani : {&titleUiAni, &loginAni}) {
        if (*ani) g->freeAniData(*ani, true);
        *ani = nullptr;
    }
}

// Can run again after release: each animation is loaded only if its pointer is null. State 0 is
// turned into 1 by the first paint.
void LobbyTitle::init() {
    RXUICanvas::init();
    RXGraphics* g = RXGraphics::Instance();
    graphics = g;
    if (!titleAni) titleAni = g->loadAniData("velmarch_title", g->scale, true, false, true);
    if (!titleUiAni) titleUiAni = g->loadAniData("title", g->scale, true, false, true);
    if (!loginAni) loginAni = g->loadAniData("login", g->scale, true, false, true);
    setState(0);
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    g->reSetClip();
    showFullIntro = settings->getBoolForKey(kFullIntroSetting, true);
    // A battle may have left other speeds behind; the title must run at normal time.
    g->battleTimeScale = 1.0f;
    g->screenTimeScale = 1.0f;
    InGameUI::Instance()->speedBonus = 0.0f;
    PluginAdMob::Instance();
    // The application makes the player state and the battle before the lobby; a lobby made
    // on its own (a test of another screen) leaves them to whoever makes them.
    UserDataManager* u = UserDataManager::existing();
    // Everything below needs the player state, so a lone lobby stops here with its animations
    // already loaded.
    if (!u) return;
    u->keepScreenOn = settings->getBoolForKey(kKeepOnScreenSetting, true) ? 1 : 0;
    platform::Director::getInstance()->setKeepScreenOn(u->keepScreenOn != 0);
    u->initSaveFileNames();
    // The old font is freed before the one for the current language is loaded, and the flag is
    // cleared so that the next init does not repeat it.
    if (u->fontReload) {
        g->freeFont();
        g->loadFont(g->languageCode == "th" ? "fonts/NotoSansThai.ttf" : "fonts/NotoSansCJK-Bold.ttc");
        u->fontReload = 0;
    }
    u->ClientResourceCheckAndOrganize();
    GameManager::Instance()->playMusic(0);
    u->appVersion = RX::getAppVersionNumber();
}

// Gives back the text box and the two interface animations; the artwork stays loaded.
void LobbyTitle::release() {
    removeTextBox();
    freeTitleAnimations();
}

// Each change of state drops the running particles and begins at kStart, so a draw state cannot
// carry over from the state before.
void LobbyTitle::setState(int s) {
    RXGraphics::Instance()->releaseAllParticleEmitter();
    state = s;
    drawState = kStart;
}

void LobbyTitle::paint() {
    // A fresh title starts at draw state 0 and shows from its first frame.
    if (state == 0) setState(1);
    if (state == 1)
        drawStateTitle();
    else if (state == 2)
        drawStateOpening();
}

// Gives, for example, "Ver:1.2.3 Res:45".
std::string LobbyTitle::versionText() const {
    UserDataManager* u = UserDataManager::Instance();
    return "Ver:" + u->appVersion + " Res:" + std::to_string(u->resourceVersion);
}

// Runs first in the frame. It clears the buttons of the last one, so the draw-state row must add
// its own afterwards; adding them earlier would lose them.
void LobbyTitle::drawTitleArt() {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const platform::Vec2 centre(g->centerX, g->centerY);
    drawAni(titleAni, centre, kArtRow, &tickers[0]);
    g->drawAniOneObj(titleAni, centre, kLogoRow, 0, 1, nullptr);
    g->drawAniOneFrame(titleAni, g->width, 0.0f, kCornerRow, 0, nullptr);
    // The text is written into the animation before the frame that shows it is drawn.
    g->setObjStr(titleUiAni, kVersionRow, 1, 0, versionText());
    g->drawAniOneFrame(titleUiAni, 0.0f, 0.0f, kVersionRow, 1, nullptr);
}

// Callers attach their button actions after this call, to the popup that it has just set.
void LobbyTitle::openPopup(const std::string& message, const std::string& title) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 0, message, 0.0f);
    popup->title = title;
}

// --- The draw-state table

void LobbyTitle::drawStateTitle() {
    // Runs one row of the table per frame; a row that sets drawState takes effect in the next
    // frame. Rows that start a request move to a waiting row, which draws the loading view until
    // the request's callback picks the next row. To add a step, give it a row, and a waiting row
    // if it sends something.
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    UserDataManager* u = user();
    drawTitleArt();

    switch (drawState) {
        case kStart:
            lobby->drawLoading();
            g->reSetClip();
            // Filled after the art and the loading view, so the first frame is plain black.
            g->setColor(0, 0, 0);
            g->fillRect(0.0f, 0.0f, g->width, g->height);
            g->battleTimeScale = 1.0f;
            g->screenTimeScale = 1.0f;
            InGameUI::Instance()->speedBonus = 0.0f;
            RXSound::Instance()->stopMusic();
            RXSound::Instance()->playMusic("map_3.mp3", 1);
            drawState = kIdle1;
            break;
        // The two idle rows let two frames with the loading view pass before the boot's work
        // begins.
        case kIdle1:
            lobby->drawLoading();
            drawState = kIdle2;
            break;
        case kIdle2:
            lobby->drawLoading();
            drawState = kFirstOpen;
            break;
        case kFirstOpen: {
            lobby->drawLoading();
            platform::UserDefault* settings = platform::UserDefault::getInstance();
            // The mark is kept in the settings, so the event is sent on the first start and not
            // again, even when kIntegrityReset leads back through this row.
            if (!settings->getBoolForKey(kTraceRunSetting, false)) {
                settings->setBoolForKey(kTraceRunSetting, true);
                HivePlugin::Instance()->sendEvent("FirstAppOpen");
            }
            drawState = kDefaults;
            break;
        }
        case kDefaults:
            lobby->drawLoading();
            u->SetDefaultRemoteConfig();
            drawState = kRemoteData;
            break;
        case kRemoteData:
            lobby->drawLoading();
            startRemoteData();
            break;
        case kCheckDownloads:
            lobby->drawLoading();
            drawCheckCDNDownloadFiles();
            break;
        case kDownloadStart:
            drawCDNDownloadPopup();
            break;
        case kDownloading:
            lobby->drawLoading();
            drawCDNDownloadFiles();
            break;
        // A good check leads to the touch row. A bad one opens a popup whose button goes through
        // kIntegrityReset to kFirstOpen, so the remote data and the download check are done anew.
        case kIntegrity:
            lobby->drawLoading();
            if (RXFileHash::Instance()->verifyFileIntegrity()) {
                drawState = kTouchToStart;
            } else {
                // Stored at once: a damaged download is already removed, and a start that ends
                // before the button is pressed must still fetch it again.
                u->resourceVersion = kBaseResourceVersion;
                u->saveRVersion();
                drawState = kIntegrityWarning;
                openPopup(RXStringTable::text(kTextIntegrity), "!WARNNING!");
                PopupManager::Instance()->setButtonAction0([this] { drawState = kIntegrityReset; }, true);
            }
            break;
        case kIntegrityReset:
            u->resourceVersion = kBaseResourceVersion;
            u->saveRVersion();
            popupArg = 0;
            drawState = kFirstOpen;
            break;
        case kTouchToStart:
            drawAni(titleUiAni, platform::Vec2(g->centerX, g->height), kTouchRow, &tickers[1]);
            // The whole screen is the button; pressing it starts the account check.
            g->drawEmptyButton(
                0.0f, 0.0f, g->width, g->height, [this](int) { drawState = kCheckPlayerId; }, true, nullptr, 0, 0);
            break;
        case kCheckPlayerId:
            lobby->drawLoading();
            startPlayerIdCheck();
            break;
        case kChannelList:
            drawChannelList();
            break;
        case kLogin:
            lobby->drawLoading();
            startLogin();
            break;
        case kAccountDecision:
            doAccountDecision();
            break;
        case kCancelDeletion:
            startCancelDeletion();
            break;
        // The argument is 1 while input is allowed and 0 otherwise, so the list can still be drawn
        // when it must not react.
        case kLinkSelect:
            drawLinkAccountSelect(linkInputEnabled() ? 1 : 0);
            break;
        case kLinkConflict:
            if (!linkInputEnabled()) lobby->drawLoading();
            drawLinkAccountConflict(linkInputEnabled() ? 1 : 0);
            break;
        case kSaveDownload:
            lobby->drawLoading();
            startSaveDownload();
            break;
        case kPing:
            // Tried in each frame of this row until the ping has really started and the row
            // becomes kPingWait.
            doButtonNext();
            lobby->drawLoading();
            break;
        case kEnterGame:
            enterGame();
            break;
        case kNicknamePopup:
            drawNicknameSetting(HttpRequestInfo::Instance()->busy ? 0 : 1);
            break;
        default:
            // The waiting rows (14, 540001, 9982, 52002, 500001, 510001, the open popups).
            lobby->drawLoading();
            break;
    }

    // Lies over whatever the row drew. Above one second the cover is fully black, and the last
    // second clears it: with 0.4 seconds left the alpha is 0.4.
    if (fadeTimer > 0.0f) {
        g->setAlphaF(fadeTimer > 1.0f ? 1.0f : fadeTimer);
        g->setColor(0, 0, 0);
        g->fillRect(0.0f, 0.0f, g->width, g->height);
        fadeTimer -= g->frameTime;
        if (fadeTimer < 0.0f) fadeTimer = 0.0f;
    }
    // Text size and alpha belong to the shared renderer and go back to 1 for whatever is drawn
    // after the title.
    g->fntSetSize(1.0f);
    g->setAlphaF(1.0f);
}

// --- Requests. A starter refused while another request is in flight starts nothing, so
// each step only moves on once its request has really been started.

void LobbyTitle::startRemoteData() {
    // While another request runs, drawState stays kRemoteData, so the next frame tries again. The
    // other starters that test a busy flag rely on the same retry.
    if (HttpRequestInfo::Instance()->busy) return;
    HttpManager* h = http();
    h->setOkAction([this] { getRemoteDataComplete(); });
    h->setErrorAction([this] { getRemoteDataError(); });
    h->doNetSendGetRemoteData();
    drawState = kRemoteDataWait;
}

void LobbyTitle::getRemoteDataComplete() {
    drawState = kCheckDownloads;
    popupArg = 0;
}

// The boot does not go on without the remote data: the waiting row stays until the popup's button
// sets kRemoteData, which sends the request again.
void LobbyTitle::getRemoteDataError() {
    openPopup(HttpRequestInfo::Instance()->errorText, "Error");
    PopupManager::Instance()->setButtonAction0([this] { getRemoteDataRequest(); }, true);
}

void LobbyTitle::getRemoteDataRequest() { drawState = kRemoteData; }

// Success goes on to the channel choice. A failure returns to touch to start, so the player can
// try again with another press.
void LobbyTitle::startPlayerIdCheck() {
    if (HttpRequestInfo::Instance()->busy) return;
    HttpManager* h = http();
    h->resetAction();
    h->setOkAction([this] { doChannelChoice(); });
    h->setErrorAction([this] { drawState = kTouchToStart; });
    h->doNetSendCheckPlayerID();
    drawState = kCheckPlayerIdWait;
}

void LobbyTitle::startLogin() {
    if (HttpRequestInfo::Instance()->busy) return;
    HttpManager* h = http();
    // The row is set before acceptLogin runs, so a different row chosen in there is not
    // overwritten.
    h->setOkAction([this] {
        drawState = kAccountDecision;
        acceptLogin();
    });
    // The row goes back to touch to start before the exit is asked for, so the title is not left
    // on the waiting row.
    h->setErrorAction([this] {
        drawState = kTouchToStart;
        LobbyManager::Instance()->gameExit();
    });
    h->doNetSendLogin();
    drawState = kLoginWait;
}

// Both outcomes return to kStart. The boot then logs in anew and doAccountDecision judges the
// account type again, instead of this method changing it.
void LobbyTitle::startCancelDeletion() {
    if (HttpRequestInfo::Instance()->busy) return;
    HttpManager* h = http();
    h->setOkAction([this] {
        openPopup(RXStringTable::text(kTextDeletionCancelled));
        drawState = kStart;
    });
    h->setErrorAction([this] { drawState = kStart; });
    h->doNetSendCancelDeleteAccount();
    drawState = kCancelDeletionWait;
}

// Watches NetDataManager's own busy flag, not the one of HttpRequestInfo. loadPass takes over once
// the save has arrived.
void LobbyTitle::startSaveDownload() {
    NetDataManager* net = NetDataManager::Instance();
    if (net->busy) return;
    net->setOkAction([this] { loadPass(); });
    net->doNetSendGetSaveData();
    drawState = kSaveDownloadWait;
}

// --- Channels

void LobbyTitle::doChannelChoice() {
    // The list is shown for two accounts or more. A single account is taken without asking, and
    // none at all gives kNoChannel; both go straight to the login.
    UserDataManager* u = user();
    if (u->platformAccounts.size() < 2) {
        u->selectedChannel =
            u->platformAccounts.empty() ? UserDataManagerAccount::kNoChannel : u->platformAccounts.front().channel;
        drawState = kLogin;
        return;
    }
    drawState = kChannelList;
    RXGraphics* g = RXGraphics::Instance();
    // The rectangles are relative to the animation's origin, which is drawn at the screen centre,
    // so the centre is added: with centerY 960 and a y of -300 the list starts at 660. A missing
    // rectangle counts as size 0.
    AREARECT* list = g->getHitRect(loginAni, kChannelRow, 0, 0, 0);
    AREARECT* item = g->getHitRect(loginAni, kChannelRow, 1, 0, 0);
    const float top = g->centerY + (list ? list->y : 0.0f);
    const int itemSize = item ? static_cast<int>(item->height) : 0;
    const int view = list ? static_cast<int>(list->height) : 0;
    // Set up once, on entering the list; drawChannelList only reads and moves this scroll.
    g->setScroll(&scroll, static_cast<int>(u->platformAccounts.size()), static_cast<int>(top), itemSize,
                 static_cast<int>(kChannelGap * g->scale), 0, view, 0, 0, false);
    if (list) {
        scroll.windowX = g->centerX + list->x;
        scroll.windowY = top;
        scroll.windowW = list->width;
        scroll.windowH = list->height;
    }
}

// The entries are clipped to the window prepared by doChannelChoice, and the clip is lifted at the
// end so that later drawing is not cut.
void LobbyTitle::drawChannelList() {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* u = user();
    g->resetButton();
    g->drawAniOneFrame(loginAni, g->centerX, g->centerY, kChannelRow, 0, nullptr);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 1);
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    // The scroll is brought up to date before the entries ask it for their positions.
    g->getScrollPos(&scroll, 1, 0);
    const float half = static_cast<float>(scroll.itemSize) / 2.0f;
    for (int i = 0; i < static_cast<int>(u->platformAccounts.size()); ++i) {
        const float y = static_cast<float>(g->getScrollMenuPos(&scroll, i));
        // Skips entries more than half an item above the window: with a window top of 660 and
        // items of 100, those with y below 610. The break further down ends the loop past the
        // lower screen edge.
        if (y < scroll.windowY - half) continue;
        const int channel = u->platformAccounts[static_cast<std::size_t>(i)].channel;
        // All entries share one animation object for their text, so it is rewritten just before
        // each one is drawn.
        g->setObjStr(loginAni, kChannelRow, 1, kChannelEntryText, "Ch " + std::to_string(channel));
        const platform::Vec2 at(g->centerX, y);
        g->drawAniOneFrame(loginAni, at, kChannelRow, 1, nullptr);
        g->drawButton(loginAni, kChannelRow, 2, at,
                      [this, channel](int) {
                          user()->selectedChannel = channel;
                          drawState = kLogin;
                      },
                      {.scroll = &scroll, .pressOffset = false});
        if (y > g->height + half) break;
    }
    g->reSetClip();
}

// --- After the login

void LobbyTitle::doAccountDecision() {
    // The cases are tested by weight: an account waiting for deletion, a blocked one, a guest not
    // yet asked to link, and then the save download. The first three move to a row of their own,
    // because staying on kAccountDecision would open the popup again in every frame.
    UserDataManager* u = user();
    PopupManager* popup = PopupManager::Instance();
    if (u->accountType == UserDataManagerAccount::kAccountDeletionRequested) {
        drawState = kDeletionPopup;
        popup->setPopup(0, 1, RXStringTable::text(kTextDeletion) + "  (" + app::FTDateTimeToStr(u->deleteTime, 1) + ")",
                        0.0f);
        popup->buttonText0 = RXStringTable::text(kTextCancelDeletion);
        popup->buttonText1 = RXStringTable::text(kTitleTextQuit);
        // Button 0 asks the server to cancel the deletion; button 1 puts the title back to its
        // start and leaves the game.
        popup->setButtonAction0([this] { drawState = kCancelDeletion; }, true);
        popup->setButtonAction1(
            [this] {
                drawState = kStart;
                LobbyManager::Instance()->gameExit();
            },
            true);
        return;
    }
    // Both buttons lead back to kStart, so a blocked account gets neither the link offer nor the
    // save download from here.
    if (u->accountType == UserDataManagerAccount::kAccountBlocked) {
        drawState = kBlockedPopup;
        popup->setPopup(0, 1, RXStringTable::text(kTextBlocked), 0.0f);
        popup->buttonText0 = RXStringTable::text(kTextInquiry);
        popup->buttonText1 = RXStringTable::text(kTitleTextQuit);
        popup->setButtonAction0(
            [this] {
                RXUI::Instance()->showWebView(
                    platform::UserDefault::getInstance()->getStringForKey(kInquiryUrlSetting, ""));
                drawState = kStart;
            },
            true);
        popup->setButtonAction1(
            [this] {
                drawState = kStart;
                LobbyManager::Instance()->gameExit();
            },
            true);
        return;
    }
    // linkState0: the link offer was answered this login.
    if (HivePlugin::Instance()->IsGuest() && !u->linkState0) {
        // The list is laid out before the row that draws it becomes current.
        setScrollLinkAccount();
        drawState = kLinkSelect;
        showPopup(0, 0);
        return;
    }
    drawState = kSaveDownload;
}

// Runs when the save download has succeeded. Without a connection the row is left unchanged, so
// the loading view stays behind the popup, whose button leaves through the canvas.
void LobbyTitle::loadPass() {
    if (RX::isConnected() != 0) {
        // The title waits on the save download's row until the report's outcome.
        if (!sendOwedReport()) drawState = kPing;
        return;
    }
    openPopup(RXStringTable::text(kTitleTextNoNetwork), "Network Error!!");
    PopupManager::Instance()->setButtonAction0(
        [] {
            if (GameCanvas* canvas = GameCanvas::Instance()) canvas->buttonActionExitOk();
        },
        true);
}

// Sends at most one report per call and returns true if one was started; its callback calls again
// for the next. False means nothing was started and the caller goes to the ping. from = 0 begins
// with the world boss, and from = n above 0 begins at event n - 1.
bool LobbyTitle::sendOwedReport(std::size_t from) {
    // What an earlier run could not send goes up before the ping; the ping follows whatever the
    // outcomes: a failure leaves it owed for its own screen or the next boot.
    if (HttpRequestInfo::Instance()->busy) return false;
    HttpManager* h = user()->getHttpManager();
    // Builds the callback that resumes at the given place. It holds next by value because it runs
    // after this call has returned.
    auto onward = [this](std::size_t next) {
        return [this, next] {
            if (!sendOwedReport(next)) drawState = kPing;
        };
    };
    DungeonManager* dungeons = user()->getDungeonManager();
    if (from == 0 && dungeons && dungeons->owesWorldBossDamage()) {
        // A copy, so the values sent do not depend on the stored report still being there.
        const DungeonManager::WorldBossReport owed = *dungeons->owedWorldBossDamage;
        DungeonInfo* fenrir = dungeons->getDungeon(DungeonInfo::FENRIR);
        h->resetAction();
        h->setOkAction(onward(1));
        h->setErrorAction(onward(1));
        h->doNetSendWorldBossReport(owed.bossId, owed.damage, owed.fightId, fenrir ? &fenrir->myRanking : nullptr);
        return true;
    }
    EventManager* events = user()->getEventManager();
    if (!events) return false;
    const std::vector<std::shared_ptr<EventInfo>>& list = events->getEvents();
    // from = 1 starts at event 0. After event 3 the callback passes 3 + 2 = 5, which starts at 5 -
    // 1 = 4, the event behind it; the shift by one keeps 0 free for the world boss.
    for (std::size_t i = from == 0 ? 0 : from - 1; i < list.size(); ++i) {
        // Events of another type give null here and are passed over, as are those that owe nothing
        // or have no board.
        auto* e = dynamic_cast<AssetConsumptionEventInfo*>(list[i].get());
        const std::string board = e ? e->rankingBoard() : std::string();
        if (!e || !e->owesBoardScore() || board.empty()) continue;
        // The score the screen could not send, not the total since: the board gets what it
        // would have got.
        e->myRanking.score = *e->owedBoardScore;
        h->resetAction();
        h->setOkAction(onward(i + 2));
        h->setErrorAction(onward(i + 2));
        h->doNetSendUpdateRanking(board, &e->myRanking);
        return true;
    }
    return false;
}

// If the ping cannot be started, the row stays kPing and the table calls this again in the next
// frame.
void LobbyTitle::doButtonNext() {
    if (sendLobbyPing([this] { onPingComplete(); })) drawState = kPingWait;
}

// Chooses the next row first, then logs the account's level, experience and progress at entry.
// Without a profile the numbers are 0.
void LobbyTitle::onPingComplete() {
    drawState = kEnterGame;
    PlayerBattleInfo* profile = user()->getPlayerBattleInfo();
    Json::Value entry(Json::objectValue);
    auto stat = [profile](PlayerBattleInfo::ESTAT s) { return Json::Int64(profile ? profile->get(s).get() : 0); };
    entry["LV"] = stat(PlayerBattleInfo::ACCOUNT_LEVEL);
    entry["EXP"] = stat(PlayerBattleInfo::ACCOUNT_EXP);
    entry["CH"] = stat(PlayerBattleInfo::CHAPTER);
    entry["ST"] = stat(PlayerBattleInfo::STAGE);
    entry["P"] = "AOS";
    LogManager::Instance()->add(0, entry);
}

// Hands over from the title to the game: events and plugins first, then the player's settings and
// offline check, then the stage data, and last the states of canvas, battle and lobby.
void LobbyTitle::enterGame() {
    ++entered;
    UserDataManager* u = user();
    HivePlugin* hive = HivePlugin::Instance();
    if (u->isNewAccount) hive->sendEvent("GuestLogin");
    hive->sendEvent("GameStart");
    PluginTalkPlus::Instance()->init();
    RXSound::Instance()->stopMusic();
    if (CouponManager* coupons = u->getCouponManager()) coupons->setCouponInfosRewards();
    PlayerBattleInfo* profile = u->getPlayerBattleInfo();
    // The choice of the last session is put back; with nothing stored, automatic skills are off.
    if (profile && profile->getSkillBattleInfo())
        profile->getSkillBattleInfo()->autoCast = u->getBoolForKey(kSkillAutoSetting, 0);
    u->checkOffLine();
    GameManager* battle = GameManager::Instance();
    // Without a profile, difficulty, chapter and stage are all 0.
    const int difficulty = profile ? static_cast<int>(profile->get(PlayerBattleInfo::DIFFICULTY).get()) : 0;
    const int chapter = profile ? static_cast<int>(profile->get(PlayerBattleInfo::CHAPTER).get()) : 0;
    const int stage = profile ? static_cast<int>(profile->get(PlayerBattleInfo::STAGE).get()) : 0;
    battle->loadedDifficulty = -1;
    // The stage is loaded while the chapter's data is present, and the chapter is freed
    // afterwards; keep this order.
    battle->loadChapterData(difficulty, chapter);
    battle->loadStageData(chapter, stage, 0);
    battle->freeChapterData();
    if (GameCanvas* canvas = GameCanvas::Instance()) canvas->setGameState(1);
    // Battle and lobby both go to their loading states, after the stage data has been asked for.
    battle->setState(GameManager::kStateLoading);
    LobbyManager::Instance()->setState(LobbyManager::kStateLoading, 1);
    PluginAdMob::Instance()->initNativeAdmob();
}
