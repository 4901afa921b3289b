/*
 * Runs the lobby as a state machine: title, stepwise loading, main lobby, a few overlay states,
 * and the return to the title. paint() is called frame by frame; it draws the current state's
 * screen, then carries out a requested return, then lets the user data do its work. States change
 * through setState(), which also sets drawState back to 0, and loading uses drawState as its step
 * counter to load animations and create the screens. release() undoes that loading, so a return
 * ends with a new title and a later load starts from nothing. Return requests just set flags,
 * because the screens they destroy may still be running when the request arrives.
 */
#include "frame/LobbyManager.h"
#include "store/StoreManager.h"

#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"

#include "battle/GameManager.h"
#include "castle/LobbyCastle.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUI.h"
#include "events/LobbyEvent.h"
#include "events/LobbyLimitTimeEvent.h"
#include "events/LobbyPopupChallenge.h"
#include "frame/DialogueManager.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyGodWeapon.h"
#include "growth/LobbyHero.h"
#include "growth/LobbyParty.h"
#include "growth/LobbyPet.h"
#include "growth/LobbyRune.h"
#include "growth/LobbyVehicle.h"
#include "growth/LobbyWing.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyArena.h"
#include "modes/LobbyDungeon.h"
#include "modes/LobbyInfinityTower.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/SessionActions.h"
#include "platform/Scheduler.h"
#include "platform/Texture.h"
#include "platform/UserDefault.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyMagicBox.h"
#include "store/LobbyStore.h"
#include "store/MagicBoxManager.h"

namespace {

constexpr int kTextUnderConstruction = 1478;
constexpr int kSpinnerRow = 1;
constexpr float kInitFadeSpeed = 10.0f;

// Cached animations of the lobby's screens that its release frees by name.
const char* const kReleasedByName[] = {"common_mainmenu", "lobby", "manage", "upgrade", "raid",  "laboratory",
                                       "worldmap",        "mode",  "scene",  "store",   "guild", "event"};

// The icon animations of the loading table, by step, in the order of the icon slots.
struct IconStep {
    // The drawState value during loading at which this animation is loaded. Several entries may
    // share a step: both entries at 8 load in the same frame.
    int step;
    const char* name;
};
// An entry's position decides its slot in iconAnis, and the steps need not ascend: the last entry
// loads at step 14, before its neighbours. Entry 0 has to stay first and at step 2, because that
// step hands iconAnis[0] to the magic box.
const IconStep kIconSteps[LobbyManager::kIconAnimations] = {{2, "velmarch_menu"},
                                                            {8, "GearIcon"},
                                                            {8, "ItemIcon"},
                                                            {10, "velmarch_menu1"},
                                                            {12, "SkillIcon"},
                                                            {16, "God_Weapon_icon"},
                                                            {18, "Back_decoration_icon"},
                                                            {20, "Vehicle"},
                                                            {22, "RuneIcon"},
                                                            {24, "Upgrade_BG"},
                                                            {26, "HeroJobIcon"},
                                                            {34, "CostumeIcon"},
                                                            {40, "Pet_icon"},
                                                            {14, "treasurebox"}};

// The pointer is a function's static, so it is null from its first use on, whatever order other
// globals are set up in. Handing out a reference lets Instance() and resetInstance() write to it.
LobbyManager*& lobbyManagerSlot() {
    static LobbyManager* instance = nullptr;
    return instance;
}

}  // namespace

// --- Construction and states

LobbyManager* LobbyManager::Instance() {
    // The slot is filled after the constructor has returned. Code reached from the constructor
    // must therefore not call Instance(), which would still find null and begin another manager.
    if (!lobbyManagerSlot()) lobbyManagerSlot() = new LobbyManager();
    return lobbyManagerSlot();
}

// Null before the first Instance() and after resetInstance(); for callers that must not bring a
// manager into being just by asking.
LobbyManager* LobbyManager::existing() { return lobbyManagerSlot(); }

void LobbyManager::resetInstance() {
    // Deleting a null pointer does nothing, so a reset without a manager is harmless. The slot is
    // cleared afterwards so that the next Instance() builds a new manager instead of returning the
    // dead one.
    delete lobbyManagerSlot();
    lobbyManagerSlot() = nullptr;
}

// The request is passed to the frame thread, so callers elsewhere do not write the flags while
// paint() reads them. The manager is looked up when the function runs, not captured here, so a
// manager replaced in between is the one that gets the request.
void LobbyManager::requestReboot(unsigned char immediately, bool conflict) {
    platform::Scheduler::getInstance()->performFunctionInFrameThread([immediately, conflict] {
        if (conflict)
            LobbyManager::Instance()->doConflictRebbot(immediately);
        else
            LobbyManager::Instance()->doReboot(immediately);
    });
}

LobbyManager::LobbyManager() {
    RXGraphics* g = RXGraphics::Instance();
    loadingAni = g->loadAniData("loading", g->scale, true, false, true);
    // The lock keeps this animation through the cache-wide release in release(), so the spinner
    // can still be drawn when the screens are gone. The destructor takes the lock off before
    // freeing it.
    if (loadingAni) g->lockAni(loadingAni, true);
    loadingTicker.reset(-1);
    PopupManager::Instance();
    GameManager* battle = GameManager::Instance();
    battle->stageInfo.battleMode = 0;
    battle->stageInfo.stageKind = 0;
    title = new LobbyTitle();
    title->init();
    state = -1;  // so that the title's state is entered
    setState(kStateTitle, 1);
    resetMessage();
    resetQuestMessage();
    resetBroadCastMessage();
    g->initLobbyUIH();
}

LobbyManager::~LobbyManager() {
    RXGraphics* g = RXGraphics::Instance();
    if (loadingAni) {
        g->lockAni(loadingAni, false);
        g->freeAniData(loadingAni, true);
        loadingAni = nullptr;
    }
    releaseFaceAni();
    resetReward();
    resetBuyReward();
    resetSpecialReward();
    resetBoxReward();
    release();
}

void LobbyManager::init() {
    resetFade(0, 1.0f);
    setFade(1, 0.0f, kInitFadeSpeed);
}

// Asking for the current state changes nothing, not even drawState. To enter a state anew, state
// must first be set to something else, as the constructor and carryOutReboot() do with -1.
void LobbyManager::setState(int s, unsigned char keepPrevious) {
    if (s == state) return;
    RXGraphics* g = RXGraphics::Instance();
    g->reSetClip();
    if (s == kStateTitle) {
        // release() deletes the title, so a return after loading finds null here and gets a new
        // one.
        if (!title) title = new LobbyTitle();
        title->init();
    } else if (s == kStateMain && lobbyMain) {
        lobbyMain->resetFade(0, 0.7f);
        lobbyMain->init();
        // state still holds the state being left, so this must come before the assignment below.
        // After loading, both fields receive kStateLoading; overlays come back with keepPrevious 0
        // and leave the remembered tab alone.
        if (keepPrevious) lobbyMain->previousLobbyState = lobbyMain->previousTab = state;
    }
    state = s;
    // Loading counts its steps in drawState, so entering that state from here starts it at step 0.
    drawState = 0;
    popupArg = 0;
    g->resetTouchInfo();
    g->releaseAllParticleEmitter();
}

// The list is built anew at each call from the current pointers. Entries are null until loading
// has created their screens, and a list kept across release() holds dead pointers. The title is
// not part of it.
std::vector<RXUICanvas*> LobbyManager::registry() const {
    return {lobbyMain,      lobbyLimitTimeEvent, lobbyEvent, lobbyStore,   lobbyPopupChallenge,
            lobbyGuildMain, lobbyInfinityTower,  lobbyPet,   lobbyRune,    lobbyCastle,
            lobbyDungeon,   lobbyGodWeapon,      lobbyWing,  lobbyVehicle, lobbyHero,
            lobbyParty,     lobbyMagicBox,       lobbyArena};
}

void LobbyManager::touchPressEvent(float x, float y, int id) {
    if (state == kStateTitle && title) title->touchPressEvent(x, y, id);
    if (state == kStateMain && lobbyMain) lobbyMain->touchPressEvent(x, y, id);
}

void LobbyManager::touchReleaseEvent(float x, float y, int id) {
    if (state == kStateTitle && title) title->touchReleaseEvent(x, y, id);
    if (state == kStateMain && lobbyMain) lobbyMain->touchReleaseEvent(x, y, id);
}

void LobbyManager::touchMoveEvent(float x, float y, int id) {
    if (state == kStateTitle && title) title->touchMoveEvent(x, y, id);
    if (state == kStateMain && lobbyMain) lobbyMain->touchMoveEvent(x, y, id);
}

// --- Paint

void LobbyManager::paint() {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = UserDataManager::Instance();
    RXSound::Instance()->setEffectVol(1.0f);
    // Energy saving switches the drawing off but does not return early: loading steps, a due
    // return and the user data's work still go on below.
    if (user->energySavingOn) g->setDraw(0);

    switch (state) {
        case kStateTitle:
            if (!title) {
                title = new LobbyTitle();
                title->init();
            }
            title->paint();
            break;
        case kStateMain:
            if (lobbyMain) lobbyMain->paint();
            break;
        case kStateLoading:
            drawStateLoading();
            break;
        case kStateSmallItemInfo:
            drawSmallItemInfo();
            break;
        case kStateRanking:
            drawRanking();
            break;
        case kStateTip:
            drawShowTip();
            break;
        case kStateCampMission:
            // No screen of its own: the main lobby stays in view, so the player is not left
            // on an empty frame with no way out.
            if (lobbyMain) lobbyMain->paint();
            break;
        default:
            break;
    }

    // This stands after the switch because the return deletes the title and the main lobby.
    // Carried out earlier, or from inside a screen's paint(), it would destroy an object whose
    // method is still running.
    if (rebootRequested || conflictRebootRequested) carryOutReboot();

    // state is read after a possible return, so the frame that goes back to the title already
    // skips the user data's work. A battle that is loading holds it back too.
    if (state != kStateTitle && state != kStateLoading && GameManager::Instance()->state != GameManager::kStateLoading)
        user->proc();

    // Drawn after the screen, so the dialogue lies on top of it. A return carried out above has
    // cleared tutorialMode by now.
    if (g->tutorialMode) DialogueManager::Instance()->paint();
    // Last of the first paint: the game API client (made once).
    HttpRequestInfo::Instance();
}

void LobbyManager::drawLoading() {
    RXGraphics* g = RXGraphics::Instance();
    g->drawAni(loadingAni, g->centerX, g->centerY, kSpinnerRow, &loadingTicker);
}

// --- Return to the title

void LobbyManager::doReboot(unsigned char immediately) {
    rebootRequested = 1;
    // Zero goes straight to the return; any other value asks for an upload first. The call only
    // leaves a note, and the work is done by carryOutReboot() at the end of a paint.
    rebootMode = immediately == 0 ? kRebootNow : kRebootUploadFirst;
}

void LobbyManager::doConflictRebbot(unsigned char immediately) {
    // This sets its own flag beside the plain one. If both are set when the return is carried out,
    // the conflict screen is chosen, while the mode comes from the later call.
    conflictRebootRequested = 1;
    rebootMode = immediately == 0 ? kRebootNow : kRebootUploadFirst;
}

void LobbyManager::gameExit() {
    if (GameCanvas* canvas = GameCanvas::Instance()) canvas->gameExit();
}

// The mode moves from kRebootUploadFirst to kRebootWaiting and, once the upload's callback has
// run, to kRebootNow. In the first frame the queued mark is passed as false, whatever an earlier
// return left behind; in waiting frames the last answer is passed back in. A mode of kRebootNow
// skips all of this and returns in the same frame.
void LobbyManager::carryOutReboot() {
    if (rebootMode == kRebootUploadFirst || rebootMode == kRebootWaiting) {
        // Offered again each frame while another action holds slot 2, and the upload kept due
        // while actions ahead of ours take the successes: the return never waits for an upload
        // that nothing brings.
        rebootUploadQueued = uploadBeforeReturn(rebootMode != kRebootUploadFirst && rebootUploadQueued,
                                                [] { LobbyManager::Instance()->rebootMode = kRebootNow; });
        rebootMode = kRebootWaiting;
        return;
    }
    // From here on the whole return happens within one call, so no frame is painted with half of
    // the lobby released.
    GameManager::Instance()->releaseGameRes();
    releaseLobbyRes();
    // The request runner's queued actions belong to the screens just released (the arena's
    // chain holds the main lobby): a reply still in flight must find none to run.
    if (HttpManager* requests = UserDataManager::Instance()->getHttpManager()) requests->resetAction();
    // The title went with the lobby's resources; a return from the title itself (its save
    // download failed) enters the title state anew, so a new title is made.
    if (state == kStateTitle) state = -1;
    RXGraphics* g = RXGraphics::Instance();
    // A lesson cut short by the return stops too: left running it would hold the back key and
    // every later lesson back. Its post action does not run, so it is not marked done.
    DialogueManager::Instance()->release();
    g->tutorialMode = false;
    // A covering lobby tab left drawing off for the battle pass, and only that pass switches
    // it back on: without this the title would paint nothing, frame after frame.
    g->setDraw(1);
    if (GameCanvas* canvas = GameCanvas::Instance()) canvas->setGameState(0);
    // release() left title null, so setState() makes and initialises a new one. The lines below
    // rely on that, and they set the title's own states after its init() has run.
    setState(kStateTitle, 1);
    if (conflictRebootRequested) {
        title->state = 1;
        title->drawState = LobbyTitle::kConflictDrawState;
    } else {
        title->drawState = 0;
    }
    UserDataManager::Instance()->releaseFriendList();
    // Both requests are cleared together. A flag left standing would start the return again at the
    // next paint.
    rebootRequested = conflictRebootRequested = 0;
    rebootMode = kRebootUploadFirst;
    rebootUploadQueued = false;
    ++reboots;
}

// --- Release

void LobbyManager::releaseLobbyRes() {
    RXSound::Instance()->freeAllEffect();
    // The hero's animation is freed by pointer, so this has to come before release() empties the
    // animation cache. release() calls it once more and then finds null.
    releaseHeroInfo();
    release();
    platform::TextureCache::getInstance()->removeAllTextures();
    releaseFaceAni();
}

// Brings the manager back to where it was before loading, for the return and for the destructor.
// Deleted pointers are set to null, so a second run does no harm. The named animations are looked
// up first, and those not loaded are skipped.
void LobbyManager::release() {
    RXGraphics* g = RXGraphics::Instance();
    for (const char* name : kReleasedByName)
        if (RXAnimationInfo* a = g->findAnimation(name)) g->freeAniData(a, true);
    // This may be the screen of the current state, so release() must not be reached from within
    // the title's own paint or touch calls.
    delete title;
    title = nullptr;
    // Deleted through their own types: each is a screen class of its own.
    delete lobbyMain;
    lobbyMain = nullptr;
    delete lobbyLimitTimeEvent;
    lobbyLimitTimeEvent = nullptr;
    delete lobbyEvent;
    lobbyEvent = nullptr;
    delete lobbyStore;
    lobbyStore = nullptr;
    delete lobbyPopupChallenge;
    lobbyPopupChallenge = nullptr;
    delete lobbyGuildMain;
    lobbyGuildMain = nullptr;
    delete lobbyInfinityTower;
    lobbyInfinityTower = nullptr;
    delete lobbyPet;
    lobbyPet = nullptr;
    delete lobbyRune;
    lobbyRune = nullptr;
    delete lobbyCastle;
    lobbyCastle = nullptr;
    delete lobbyDungeon;
    lobbyDungeon = nullptr;
    delete lobbyGodWeapon;
    lobbyGodWeapon = nullptr;
    delete lobbyWing;
    lobbyWing = nullptr;
    delete lobbyVehicle;
    lobbyVehicle = nullptr;
    delete lobbyHero;
    lobbyHero = nullptr;
    delete lobbyParty;
    lobbyParty = nullptr;
    delete lobbyMagicBox;
    lobbyMagicBox = nullptr;
    delete lobbyArena;
    lobbyArena = nullptr;
    releaseHeroInfo();
    // The screens are deleted before the cache is emptied, so none of them outlives the animations
    // it draws with.
    g->releaseAllAnimation();
    // The unlocked animations just went with the cache; forget them where they were kept.
    for (RXAnimationInfo*& a : iconAnis) a = nullptr;
    // existing() is used and not Instance(), so that tearing down does not create a magic box
    // manager merely to clear it.
    if (MagicBoxManager* box = MagicBoxManager::existing()) box->forgetAnimations();
    // The scenes' and popups' animations went with the cache too.
    boxUnitAni = nullptr;
    boxUnit = nullptr;
    // Here heroInfo and boxUnit are merely forgotten, not deleted, unlike the screens above.
    heroInfo = nullptr;
    heroInfoAniName.clear();
}

void LobbyManager::releaseFaceAni() {
    faceShown = false;
    if (faceNode) {
        // faceNode keeps its own hold on the node, so it is still there to be detached from its
        // parent; the hold is dropped afterwards. The texture cache is emptied just when there was
        // a face to remove.
        if (platform::Node* parent = faceNode->getParent()) parent->removeChild(faceNode.get(), true);
        faceNode.reset();
        faceIndex = -1;
        platform::TextureCache::getInstance()->removeAllTextures();
    }
}

void LobbyManager::releaseHeroInfo() {
    if (heroInfoAni) {
        RXGraphics::Instance()->freeAniData(heroInfoAni, true);
        heroInfoAni = nullptr;
    }
}

// --- Loading

RXAnimationInfo* LobbyManager::loadAni(const char* name) {
    // The result may be null, which step 0 checks for. It is not locked, so it goes with the cache
    // in release(), and the pointers kept from it must be cleared there.
    RXGraphics* g = RXGraphics::Instance();
    return g->loadAniData(name, g->scale, true, false, true);
}

template <class Screen>
void LobbyManager::create(Screen*& screen) {
    // An earlier screen is deleted first, so running the loading again replaces screens without
    // leaking the old ones. On the first run the pointer is null and the delete does nothing.
    delete screen;
    screen = new Screen();
}

void LobbyManager::drawStateLoading() {
    // One step runs per paint, which spreads the loading over many frames. The step is kept in a
    // local because setState() may reset drawState while it runs. The last step is still carried
    // out before the loading ends.
    const int step = drawState;
    loadingStep(step);
    if (step == kLoadingLastStep) {
        finishLoading();
        return;
    }
    // The step may have requested something that left the loading; count on only within it.
    if (state == kStateLoading) drawState = step + 1;
}

void LobbyManager::loadingStep(int step) {
    RXGraphics* g = RXGraphics::Instance();
    MagicBoxManager* box = MagicBoxManager::Instance();
    // The icon table runs before the switch because step 2 below passes on iconAnis[0], which is
    // loaded in this same call. At step 8 the loop fills slots 1 and 2.
    for (int i = 0; i < kIconAnimations; ++i)
        if (kIconSteps[i].step == step) iconAnis[i] = loadAni(kIconSteps[i].name);
    // For animations that should outlast release(): the lock keeps them when the cache is emptied.
    // No pointer is stored here, so later users have to get them by name.
    auto lockLoaded = [g](const char* name) {
        if (RXAnimationInfo* a = g->loadAniData(name, g->scale, true, false, true)) g->lockAni(a, true);
    };
    switch (step) {
        case 0: {
            GameManager* battle = GameManager::Instance();
            battle->commonUIAni = loadAni("common_ui");
            if (battle->commonUIAni) {
                g->lockAni(battle->commonUIAni, true);
                // The graphics object shares the battle's animation instead of loading its own. If
                // the load fails, commonUI keeps its former value.
                g->commonUI = battle->commonUIAni;
            }
            break;
        }
        case 2:
            // The magic box borrows the animation from the icon slot, so it has to forget it when
            // release() empties the cache.
            box->menuAni = iconAnis[0];
            break;
        case 4:
            box->boxAni = loadAni("treasurebox");
            break;
        case 6:
            box->effectAni = loadAni("common_ui_fx");
            box->effectResAni = loadAni("FX_resource");
            break;
        case 26:
            resetMessage();
            break;
        case 28:
            lockLoaded("menu_unit");
            break;
        case 30:
            lockLoaded("armybase");
            break;
        case 32:
            lockLoaded("Upgrade_BG");
            break;
        case 36:
            create(lobbyMain);
            // create() has just made a new main lobby, which knows no profile yet. It must be
            // given one here, in the same step and again at each loading, before its first paint.
            lobbyMain->setPlayerBattleInfo(UserDataManager::Instance()->getPlayerBattleInfo());
            break;
        case 38:
            lockLoaded("hero1");
            break;
        case 42:
            create(lobbyLimitTimeEvent);
            break;
        case 44:
            create(lobbyEvent);
            break;
        case 48:
            create(lobbyStore);
            break;
        case 50:
            create(lobbyPopupChallenge);
            break;
        case 52:
            create(lobbyGuildMain);
            break;
        case 54:
            create(lobbyInfinityTower);
            break;
        case 56:
            create(lobbyPet);
            break;
        case 58:
            create(lobbyRune);
            break;
        case 60:
            create(lobbyCastle);
            break;
        case 62:
            create(lobbyDungeon);
            break;
        case 66:
            create(lobbyGodWeapon);
            break;
        case 68:
            create(lobbyWing);
            break;
        case 70:
            create(lobbyVehicle);
            break;
        case 72:
            create(lobbyHero);
            break;
        case 74:
            create(lobbyParty);
            break;
        case 76:
            create(lobbyMagicBox);
            break;
        case 78:
            create(lobbyArena);
            break;
        default:
            break;
    }
}

void LobbyManager::finishLoading() {
    // The state changes before enterLobby(), so that call already finds the main state in force
    // and the main lobby initialised.
    setState(kStateMain, 1);
    enterLobby();
    // The first entry after a login connects the platform's market (prices, unfinished purchases).
    if (StoreManager* store = UserDataManager::Instance()->getStoreManager()) store->connectMarketOnce();
    tickers[kTickers - 1].reset(-1);
}

// --- Small item info and ranking

void LobbyManager::doButtonShowSmallItemInfo(int id) {
    GameCanvas* canvas = GameCanvas::Instance();
    RXGraphics* g = RXGraphics::Instance();
    smallInfoItemId = id;
    PopupManager* popup = PopupManager::Instance();
    // The panel's two text places are blanked because drawSmallItemInfo() writes the name and
    // description itself, at the positions of these same two objects.
    g->setObjStr(popup->popupAni, 1, 1, 0, " ");
    g->setObjStr(popup->popupAni, 1, 1, 1, " ");
    infoCanvas.resetUiCanvas();
    infoCanvas.showPopup(0, 0);
    // During a battle the overlay is a state of the battle manager, and the lobby's own state
    // stays untouched. Otherwise the lobby remembers where it came from, and this must happen
    // before setState() overwrites state.
    if (canvas && canvas->gameState == 1) {
        GameManager::Instance()->setState(GameManager::kStateWonItemInfo);
    } else {
        previousState = state;
        setState(kStateSmallItemInfo, 0);
    }
    g->resetTouchInfo();
}

void LobbyManager::doHideSmallItemInfo() {
    // This merely starts the closing. The state is changed by drawSmallItemInfo(), once the canvas
    // reports that the popup has closed.
    infoCanvas.hidePopup(0, 1, 0);
    RXGraphics::Instance()->setTouchMenuWork(false);
}

void LobbyManager::drawSmallItemInfo() {
    RXGraphics* g = RXGraphics::Instance();
    GameCanvas* canvas = GameCanvas::Instance();
    const bool inGame = canvas && canvas->gameState == 1;
    if (!inGame && lobbyMain) {
        // The main lobby is painted as a backdrop with its buttons held, so that a tap meant for
        // the overlay does not set them off.
        g->buttonHold(true);
        lobbyMain->paint();
        g->buttonHold(false);
    }
    infoCanvas.drawFade();
    g->resetButton();
    const bool closed = infoCanvas.getPopupScale();
    // The scale is read after getPopupScale() so that it belongs to the same frame as the closed
    // answer.
    const float scale = infoCanvas.popupScale;
    g->setAniSize(scale);
    g->setAlphaF(scale);

    PopupManager* popup = PopupManager::Instance();
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(popup->popupAni, centre, 1, 0, nullptr);
    platform::Vec2 origin = centre;
    const platform::Vec2 namePos = g->getObjPos(popup->popupAni, 1, 1, 0, &origin);
    const platform::Vec2 descPos = g->getObjPos(popup->popupAni, 1, 1, 1, &origin);
    GameManager* battle = GameManager::Instance();
    const float s = g->scale;
    g->fntSetSize(0.6f * scale * s);
    g->setColor(getGradeColor(getItemGrade(smallInfoItemId)));
    // Sizes are multiplied by both the screen's scale and the popup's, so the text grows and
    // shrinks with the panel. With s at 2 and the popup at 0.5, the name's width is 320 * 2 * 0.5
    // = 320.
    g->drawMovingString(namePos.x, namePos.y, 320.0f * s * scale, getItemName(smallInfoItemId), 17);
    g->fntSetSize(0.4f * scale * s);
    g->setColor(255, 255, 255);
    g->drawMovingString(descPos.x, descPos.y, 360.0f * s * scale, battle->getDesc(smallInfoItemId), 17);
    // The icon left of the name, at the box's size.
    drawItemIcon(platform::Vec2(centre.x - 200.0f * s * scale, namePos.y + 20.0f * s * scale), smallInfoItemId, 1.0f, 1,
                 0, nullptr);

    // The button covers the whole screen, so a tap anywhere closes the panel. The back key is
    // given the same action.
    g->drawEmptyButton(
        0.0f, 0.0f, g->width, g->height, [this](int) { doHideSmallItemInfo(); }, true, nullptr, 0, 0);
    g->setBackButtonAction([this](int) { doHideSmallItemInfo(); }, 1);
    g->getToucButtonIdx();
    // Size and alpha belong to the shared graphics object. Left at the popup's scale, they would
    // carry over into whatever is drawn next.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);

    // The change of state waits until the panel is drawn and the graphics settings are restored.
    // It goes back to the place the overlay was opened from: the battle's won state or the
    // remembered lobby state.
    if (closed) {
        if (inGame)
            battle->setState(GameManager::kStateWon);
        else
            setState(previousState, 0);
    }
}

void LobbyManager::doShowRanking() {
    // Kept before setState() replaces state; drawRanking() returns here once its popup has closed.
    // The small item info uses the same field.
    previousState = state;
    infoCanvas.resetUiCanvas();
    infoCanvas.showPopup(0, 0);
    setState(kStateRanking, 0);
}

void LobbyManager::doButtonHideInfo() { infoCanvas.hidePopup(-1, 1, 0); }

void LobbyManager::drawRanking() {
    RXGraphics* g = RXGraphics::Instance();
    if (lobbyMain) {
        g->buttonHold(true);
        lobbyMain->paint();
        g->buttonHold(false);
    }
    infoCanvas.drawFade();
    const bool closed = infoCanvas.getPopupScale();
    g->setBackButtonAction([this](int) { doButtonHideInfo(); }, 1);
    if (closed) setState(previousState, 0);
}

bool LobbyManager::doShowUnderConstructionPopup() {
    PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kTextUnderConstruction), 0.0f);
    return true;
}

void LobbyManager::doAppUpdatePage() {
    // The page is opened first, since gameExit() may end the app before anything after it is seen.
    RXUI::Instance()->showWebView(platform::UserDefault::getInstance()->getStringForKey("APP_STORE_PAGE", ""));
    gameExit();
}

// --- Messages and rewards

void LobbyManager::resetMessage() { gameMessages.clear(); }
void LobbyManager::resetQuestMessage() { questMessages.clear(); }
void LobbyManager::resetBroadCastMessage() { broadcastMessages.clear(); }

void LobbyManager::resetReward() {
    // The list, the pending mark and the canvas are reset together, so no popup stays due for
    // rewards that are gone. The other reward resets below follow the same pattern.
    battleRewards.rewards.clear();
    battleRewards.pending = false;
    battlePopupExtra = false;
    battleRewards.canvas.resetUiCanvas();
}

void LobbyManager::resetBuyReward() {
    buyRewards.rewards.clear();
    buyRewards.pending = false;
    buyRewards.canvas.resetUiCanvas();
}

void LobbyManager::resetSpecialReward() {
    specialRewards.rewards.clear();
    specialRewards.pending = false;
    specialRewards.canvas.resetUiCanvas();
}

void LobbyManager::resetContensOpen() {
    contentsOpened = false;
    contentsOpenCanvas.resetUiCanvas();
}

void LobbyManager::resetBoxReward() {
    boxRewards.rewards.clear();
    boxRewards.pending = false;
    boxRewards.canvas.resetUiCanvas();
    // The box popup carries two extra values of its own; they are cleared with the list so that
    // they do not show up beside the next box's rewards.
    boxPopupExtra[0] = boxPopupExtra[1] = 0;
}
