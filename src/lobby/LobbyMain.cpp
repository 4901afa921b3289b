// LobbyMain: construction, init, the tab table and its hooks, paint, touch routing, the text field.
#include "lobby/LobbyMain.h"

#include "battle/GameManager.h"
#include "castle/LobbyCastle.h"
#include "engine/RXJavaBridge.h"
#include "engine/RXSound.h"
#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyLimitTimeEvent.h"
#include "events/New7DayManager.h"
#include "events/QuestManager.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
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
#include "lobby/TabActions.h"
#include "modes/LobbyArena.h"
#include "modes/LobbyDungeon.h"
#include "modes/LobbyInfinityTower.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "online/PluginTalkPlus.h"
#include "platform/UserDefault.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyMagicBox.h"
#include "store/LobbyStore.h"
#include "store/MagicBoxManager.h"
#include "store/StoreManager.h"

namespace {

// The account level from which the new seven-day popup opens by itself.
constexpr int kNew7DayLevel = 5;
// Seconds before the hero, party and god-weapon screens show their idle hint again.
constexpr float kIdleHintSeconds = 3.0f;

UserDataManager* player() { return UserDataManager::Instance(); }

// Tabs without a body: entering one would leave the player on an empty screen.
bool hasBody(int tab) {
    // The arena loading state and the two hand-over states are drawn by drawTabBody but are not
    // listed here, and neither is -1, so init replaces them with the main tab.
    switch (tab) {
        case LobbyMain::kTabParty:
        case LobbyMain::kTabMain:
        case LobbyMain::kTabStore:
        case LobbyMain::kTabHero:
        case LobbyMain::kTabDungeon:
        case LobbyMain::kTabCastle:
        case LobbyMain::kTabRune:
        case LobbyMain::kTabGodWeapon:
        case LobbyMain::kTabWing:
        case LobbyMain::kTabVehicle:
        case LobbyMain::kTabPet:
        case LobbyMain::kTabMagicBox:
        case LobbyMain::kTabArena:
        case LobbyMain::kTabEvent:
        case LobbyMain::kTabLimitTimeEvent:
        case LobbyMain::kTabGuild:
        case LobbyMain::kTabInfinityTower:
            return true;
        default:
            return false;
    }
}

}  // namespace

// No tab is entered here: state stays -1 until init picks one, and the members set below must be
// ready before the first paint.
LobbyMain::LobbyMain() {
    state = -1;
    drawState = 0;
    selectedIndex = -1;
    RXGraphics* g = RXGraphics::Instance();
    loadMenuAnimations();
    eventAni = g->findAnimation("event");
    // An animation already loaded is reused and loaded only when the lookup finds none. "alone_fx"
    // below is looked up without that fallback, so its pointer can be null.
    if (!eventAni) eventAni = g->loadAniData("event", g->scale, true, false, true);
    aloneFxAni = g->findAnimation("alone_fx");
    treasureAni = g->findAnimation("treasurebox");
    if (!treasureAni) treasureAni = g->loadAniData("treasurebox", g->scale, true, false, true);
    resetTicker();
    flyBonusTicker.reset(-1);
    guideArrowTicker.reset(2);
    guideHandPos = guideHandTarget = platform::Vec2(g->centerX, g->centerY);
    // Until a dungeon row or a castle place hands one over, the guide's pointer stays central.
    guidePointerX = g->centerX;
    guidePointerY = g->centerY;
    UserDataManager* user = player();
    // The key is stored the other way round from the member: a missing or false key means the
    // meter has not been used yet.
    damageMeterFirstUse = !user->getBoolForKey("FIRST_USE_DAMAGEMETER", 0);
    guidePreview = user->getBoolForKey("SHOW_GUIDE_PREVIEW", 0);
    int day = 0;
    app::FTSeperateDay(app::FTGetNow(), day);
    // A missing key reads as -1, which is meant to match no day, so the choice counts only while
    // the stored day equals today's.
    doNotShowToday = user->getIntegerForKey("DONOTSHOWONTODAY", -1) == day;
    bindPopupDraws();
}

LobbyMain::~LobbyMain() = default;

// The wide test, used for the tab body and header: the SDK, an API request or the chat plugin each
// block input. Open popups use the narrower apiRequestInFlight instead.
bool LobbyMain::anyRequestInFlight() {
    return HivePlugin::Instance()->sdkBusy || apiRequestInFlight() || PluginTalkPlus::Instance()->requestRunning;
}

bool LobbyMain::apiRequestInFlight() {
    // The instance pointer is tested directly, so having no request object simply counts as
    // nothing in flight.
    return HttpRequestInfo::pInstance != nullptr && HttpRequestInfo::pInstance->busy;
}

bool LobbyMain::rebootPending() {
    LobbyManager* lobby = LobbyManager::Instance();
    // Either flag alone is enough; init clears rebootRequested but leaves the conflict flag as it
    // is.
    return lobby->rebootRequested != 0 || lobby->conflictRebootRequested != 0;
}

// --- init and tabs

void LobbyMain::init() {
    itemInfoId = -1;
    itemInfoOpen = false;
    // Clearing the state makes setState below run in full even when the lobby returns to the tab
    // it was on; with the old value it would return at once and skip the enter hook.
    state = -1;
    // The lobby manager stores its loading state (2) here after init; tabs without a body are
    // never re-entered, or the player would face an empty tab with no way out.
    if (!hasBody(previousTab)) previousTab = kTabMain;
    setState(previousTab);
    // setState has just stored the tab it left, -1 here, in previousTab; this puts the entered tab
    // back so that the next init can return to it.
    previousTab = state;

    flyBonusTicker.reset(-1);
    flyBonusTimer = kFlyBonusSeconds;
    LobbyManager::Instance()->rebootRequested = 0;
    RXGraphics* g = RXGraphics::Instance();
    g->notch = RX::isNotch();
    damageMeterShown = false;
    resetHeaderMenuPos();
    UserDataManager* user = player();
    if (user->boxLv1EventPending) user->boxLv1EventPending = false;  // the SDK's event hook has no effect

    checkTimLimitSupply();
    if (timeLimitSupplyReady) doShowTimeLimitSupply();
    if (accountProfile)
        if (NormalBattleInfo* deck = accountProfile->getNormalBattleInfo()) deck->setSlotOpen();
    resetTicker();
    refreshBadges();

    // The guide panel pays only when the shown quest is the chain's current one, so the two are
    // brought together at every init.
    if (QuestManager* quests = user->getQuestManager()) quests->shownRepeatQuest = quests->getCurrRepeatQuest();
    guideQuestPos = guideQuestHomePos = platform::Vec2(RXGraphics::Instance()->centerX, RXGraphics::Instance()->height);
    guideQuestSlide = kGuideAtRest;
    guideQuestLeaving = nullptr;
    guideQuestOpen = user->getBoolForKey("MISSION_MENU", 0);

    // Events of kind 3 that are running copy their notice flag into the second badge; the others
    // keep the badge they have.
    if (EventManager* events = user->getEventManager())
        for (const auto& e : events->getEvents())
            if (e && e->kind == 3 && e->isOn()) e->secondBadge = e->noticeFlag;

    const int weekday = app::GetDayOfWeek();
    // The default is deliberately a different number from today's weekday: on weekday 3 a missing
    // key reads as 2, so the warning is due. Once 3 has been stored it is not.
    adPurchaseWarning =
        platform::UserDefault::getInstance()->getIntegerForKey("WARING_AD_PURCHASE_POPUP", weekday - 1) != weekday;

    New7DayManager* seven = user->getNew7DayManager();
    const bool levelReached = accountProfile && accountProfile->getAccountLevel() >= RXInteger(kNew7DayLevel);
    // Only marks the popup as pending. The manager is tested first because the later terms use it,
    // and the account level must be reached: level 4 leaves the mark off, level 5 allows it.
    user->new7DayPopupPending = seven && user->new7DaysOn && seven->isCanReward(seven->currentIndex) && levelReached;
}

// Gives null for the main tab, the loading and hand-over states and unknown numbers, and also when
// the manager holds no screen for a listed tab, so callers must test the result.
RXUICanvas* LobbyMain::screenOfTab(int tab) const {
    LobbyManager* l = LobbyManager::Instance();
    switch (tab) {
        case kTabParty:
            return l->lobbyParty;
        case kTabStore:
            return l->lobbyStore;
        case kTabHero:
            return l->lobbyHero;
        case kTabDungeon:
            return l->lobbyDungeon;
        case kTabCastle:
            return l->lobbyCastle;
        case kTabRune:
            return l->lobbyRune;
        case kTabGodWeapon:
            return l->lobbyGodWeapon;
        case kTabWing:
            return l->lobbyWing;
        case kTabVehicle:
            return l->lobbyVehicle;
        case kTabPet:
            return l->lobbyPet;
        case kTabMagicBox:
            return l->lobbyMagicBox;
        case kTabArena:
            return l->lobbyArena;
        case kTabEvent:
            return l->lobbyEvent;
        case kTabLimitTimeEvent:
            return l->lobbyLimitTimeEvent;
        case kTabGuild:
            return l->lobbyGuildMain;
        case kTabInfinityTower:
            return l->lobbyInfinityTower;
        default:
            return nullptr;
    }
}

void LobbyMain::setState(int tab) {
    // Choosing the current tab again does nothing: the screen is not set up anew and previousTab
    // keeps its value.
    if (tab == state) return;
    checkTimLimitSupply();
    RXGraphics* g = RXGraphics::Instance();
    g->screenClock = 0.0f;
    g->releaseAllParticleEmitter();

    const int leaving = state;
    // This can be a state without a body. Going through the guild hand-over leaves
    // kTabGuildHandOver here, which is why init checks the value before using it.
    previousTab = leaving;
    if (leaving == kTabCastle) GameManager::Instance()->playMusic(-1);
    // Set before the upload and the enter hook, so code they reach that reads state sees the new
    // tab; the old one remains in previousTab.
    state = tab;
    player()->battleHidden = tab == kTabParty || tab == kTabStore || tab == kTabHero;
    uploadOnTabChange();
    runEnterHook(tab);
}

// The main tab has no screen object and resets its own selection and skill effects here. Every
// other tab has its screen's init run on each entry, not just the first.
void LobbyMain::runEnterHook(int tab) {
    if (tab == kTabMain) {
        selectedIndex = -1;
        for (int i = 0; i < 6; ++i) {
            skillCastEffect[i] = false;
            skillCastTickers[i].reset(1);
        }
        UserDataManager* user = player();
        user->getPemberlo();
        user->checkMainternenceTime();
        return;
    }
    RXUICanvas* screen = screenOfTab(tab);
    if (!screen) return;
    screen->init();
    // A one-time request: the flag is cleared before the search, so a later visit to the party tab
    // does not repeat it. The shown unit is cleared too and stays null when no unit has the wanted
    // id with field 81 equal to 1.
    if (tab == kTabParty && showCharacterInfo) {
        showCharacterInfo = false;
        shownPendingUnit = nullptr;
        if (accountProfile)
            for (const auto& unit : accountProfile->getUnitList())
                if (unit && unit->getInt(PlayerInfo::DATA_ID) == characterInfoId && unit->getInt(81) == 1) {
                    shownPendingUnit = unit.get();
                    break;
                }
        // The party screen's unit view comes with that screen (doButtonShowUnitInfo).
    }
    if (tab == kTabGuild) {
        RXSound* sound = RXSound::Instance();
        sound->stopMusic();
        // The title music is started directly on the sound engine, so GameManager's record is set
        // to -1; otherwise it would still name the track that was just stopped.
        GameManager::Instance()->currentMusic = -1;
        sound->playMusic("title.mp3", 0);
    }
}

// --- paint

void LobbyMain::paint() {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = player();
    // While the game loads, nothing of the lobby is drawn, and the purchase and first-time steps
    // at the end of paint wait as well.
    if (GameManager::Instance()->state == GameManager::kStateLoading) return;
    if (user->openingStoryOn) {
        g->setDraw(0);
        return;
    }
    // With energy saving on, the draw flag is left as it was set elsewhere, not switched back on
    // each frame.
    if (!user->energySavingOn) g->setDraw(1);
    // The frame empties the button table before it paints; emptying it again here would drop
    // the buttons the battle registered just before (its result screen's item box).
    g->reSetClip();

    const bool reboot = rebootPending();
    LobbyManager* lobby = LobbyManager::Instance();
    // A reward popup drawn over everything below takes every touch: nothing beneath answers
    // while it shows, whichever part of the screen the tap lands on.
    const bool rewardShown = lobby->rewardPopupShown();
    // Worked out once, before anything is drawn, so all parts of the body agree within the frame.
    // An open popup, a reward popup, a request or a pending reboot each turn it off.
    bodyInput = !reboot && !anyRequestInFlight() && drawState == 0 && !rewardShown;
    // The header answers on the main tab alone, although it is drawn on every tab.
    headerInput = bodyInput && state == kTabMain;

    drawHeaderInfo(headerInput);
    drawTabBody(bodyInput);
    // Drawn over the tab but beneath an open lobby popup; the other reward canvases come after the
    // popup and cover it.
    lobby->drawRewadCanvas();
    g->setAlphaF(1.0f);
    drawContensOpenGuide();
    drawFade();

    if (drawState != 0) {
        // A drawState with no entry in the table draws nothing, and bodyInput stays false because
        // it was worked out with drawState nonzero.
        auto it = popupDraws.find(drawState);
        if (it != popupDraws.end()) {
            // The unit and skill boxes draw over the reward popups (drawItemInfoPopup); any
            // other popup lies beneath an open one.
            const bool overRewards = drawState == kPopupUnitInfo || drawState == kPopupSkillInfo;
            popupInput = !apiRequestInFlight() && (!rewardShown || overRewards);
            // From here bodyInput speaks for the popup, not the tab: the tab is already drawn, and
            // what the popup draws, and drawPlayerInfo after it, follow the popup's input.
            bodyInput = popupInput;
            // Copied: the draw may rebind or close.
            std::function<void(unsigned char)> draw = it->second;
            draw(popupInput ? 1 : 0);
            // Size and alpha are shared drawing state, so what a popup leaves behind is undone
            // before the layers above it are drawn.
            g->setAniSize(1.0f);
            g->setAlphaF(1.0f);
        }
    }
    drawPlayerInfo(bodyInput ? 1 : 0);
    // Later calls cover earlier ones: the purchase, special and box rewards lie over the popup,
    // then come the item box, the power change, the newly opened content and the level-up.
    lobby->drawBuyRewadCanvas(&lobby->buyRewards.canvas, lobby->rewardList(lobby->buyRewards));
    lobby->drawSpecialRewadCanvas();
    lobby->drawBoxRewadCanvas();
    drawItemInfoPopup(1);
    lobby->drawPowerChanged();
    lobby->drawContensOpenCanvas();
    lobby->drawLevelup();

    // The arena loading screen shows its own progress.
    if ((apiRequestInFlight() && state != kTabArenaLoading) || reboot || HivePlugin::Instance()->sdkBusy ||
        PluginTalkPlus::Instance()->requestRunning)
        lobby->drawLoading();

    procFirstTimeFlows();
    if (StoreManager* store = user->getStoreManager()) store->procHivePurchase();
}

// Each screen pointer is tested because the manager may hold none; the tab then has no body this
// frame, except the guild, which falls back to an empty frame.
void LobbyMain::drawTabBody(unsigned char enabled) {
    LobbyManager* l = LobbyManager::Instance();
    switch (state) {
        case kTabMain:
            drawMain(enabled);
            break;
        case kTabStore:
            if (l->lobbyStore) l->lobbyStore->drawMain(enabled);
            break;
        case kTabHero:
            if (l->lobbyHero) l->lobbyHero->drawMain(enabled);
            break;
        case kTabCastle:
            if (l->lobbyCastle) l->lobbyCastle->drawMain(enabled);
            break;
        case kTabRune:
            if (l->lobbyRune) l->lobbyRune->drawMain(enabled);
            break;
        case kTabGodWeapon:
            if (l->lobbyGodWeapon) l->lobbyGodWeapon->drawMain(enabled);
            break;
        case kTabWing:
            if (l->lobbyWing) l->lobbyWing->drawMain(enabled);
            break;
        case kTabVehicle:
            if (l->lobbyVehicle) l->lobbyVehicle->drawMain(enabled);
            break;
        case kTabPet:
            if (l->lobbyPet) l->lobbyPet->drawMain(enabled);
            break;
        case kTabEvent:
            if (l->lobbyEvent) l->lobbyEvent->drawMain(enabled);
            break;
        case kTabLimitTimeEvent:
            if (l->lobbyLimitTimeEvent) l->lobbyLimitTimeEvent->drawMain(enabled);
            break;
        case kTabInfinityTower:
            if (l->lobbyInfinityTower) l->lobbyInfinityTower->drawMain(enabled);
            break;
        case kTabParty:
            if (l->lobbyParty) l->lobbyParty->drawMain(enabled);
            break;
        case kTabDungeon:
            if (l->lobbyDungeon) l->lobbyDungeon->drawMain(enabled);
            break;
        case kTabMagicBox:
            // The level-up popup opens over the main tab.
            drawMain(0);
            if (l->lobbyMagicBox) l->lobbyMagicBox->drawMain(enabled);
            break;
        case kTabArena:
            if (l->lobbyArena) l->lobbyArena->drawMain(enabled);
            break;
        // The guild button does not open the tab (it says so); the tab is entered by other ways.
        case kTabGuild:
            if (l->lobbyGuildMain)
                l->lobbyGuildMain->drawMain(enabled);
            else
                drawScreenFrame(enabled);
            break;
        case kTabArenaLoading:
            drawArenaLoading();
            break;
        case kTabArenaHandOver:
            drawArenaHandOver();
            break;
        case kTabGuildHandOver:
            // Lasts one paint: the main tab is drawn without input, then the state moves to the
            // guild, whose own body appears from the next paint. Changing state here cannot run a
            // second case, as the switch has already chosen.
            drawMain(0);
            setState(kTabGuild);
            break;
        default:
            break;
    }
}

// --- touch

bool LobbyMain::tabTakesTouch() const {
    // The tab gets a touch only when nothing lies over it: no lobby popup, no general popup and
    // none of the four reward lists pending.
    const LobbyManager* l = LobbyManager::Instance();
    return drawState == 0 && !PopupManager::Instance()->isOpen && !l->battleRewards.pending &&
           !l->buyRewards.pending && !l->specialRewards.pending && !l->boxRewards.pending;
}

namespace {
// The party tab is missing on purpose from the reader's view of drags: it gets releases, through
// the extra test in touchReleaseEvent, but neither presses nor moves.
bool followsDrags(int tab) {
    return tab == LobbyMain::kTabHero || tab == LobbyMain::kTabCastle || tab == LobbyMain::kTabWing ||
           tab == LobbyMain::kTabGuild;
}
}  // namespace

void LobbyMain::touchPressEvent(float x, float y, int id) {
    // Every touch restarts the magic box's idle hint; the press first reaches the screens that
    // follow drags, unless a popup over them takes it.
    MagicBoxManager::Instance()->resetHint();
    const bool mine = id >= 0 && id < static_cast<int>(tabTouches.size());
    const bool toTab = tabTakesTouch();
    // The decision is made at the press and kept per touch id. A popup that opens in mid-drag does
    // not cut the screen off from the release, and a touch begun on a popup does not reach the tab
    // when the popup closes.
    if (mine) tabTouches[static_cast<std::size_t>(id)] = toTab;
    if (toTab && followsDrags(state))
        if (RXUICanvas* screen = screenOfTab(state)) screen->touchPressEvent(x, y, id);
    // Restarted by every press, including those a popup takes and those on tabs that ignore drags.
    player()->idleHintTimer = kIdleHintSeconds;
}

void LobbyMain::touchReleaseEvent(float x, float y, int id) {
    if (id < 0 || id >= static_cast<int>(tabTouches.size())) return;
    const bool toTab = tabTouches[static_cast<std::size_t>(id)];
    // Read and cleared before the screen is called, so the slot is free for the next touch with
    // this id and a repeated release does nothing.
    tabTouches[static_cast<std::size_t>(id)] = false;
    if (toTab && (state == kTabParty || followsDrags(state)))
        if (RXUICanvas* screen = screenOfTab(state)) screen->touchReleaseEvent(x, y, id);
}

void LobbyMain::touchMoveEvent(float x, float y, int id) {
    // The range test must come first, as it guards the table lookup after it. A touch that was not
    // given to the tab at its press is dropped here for its whole life.
    if (id < 0 || id >= static_cast<int>(tabTouches.size()) || !tabTouches[static_cast<std::size_t>(id)]) return;
    if (followsDrags(state))
        if (RXUICanvas* screen = screenOfTab(state)) screen->touchMoveEvent(x, y, id);
}

// --- popups and the text field

void LobbyMain::doButtonHidePopup() { hidePopup(-1, 1, 0); }

void LobbyMain::editBoxEditingDidBegin(platform::TextField*) {}

// Popup 34 hides its field when editing ends; under any other drawState the field stays visible.
void LobbyMain::editBoxEditingDidEnd(platform::TextField* field) {
    if (drawState == 34 && field) field->setVisible(false);
}

// Each change is stored at once, so the text is current without a return key, whose handler is
// empty. Popup 34 keeps it in the lobby, everything else in the player's pendingText.
void LobbyMain::editBoxTextChanged(platform::TextField*, const std::string& text) {
    if (drawState == 34)
        chatInputText = text;
    else
        player()->pendingText = text;
}

void LobbyMain::editBoxReturn(platform::TextField*) {}
