// LobbyMain: the bottom bar and the entries that switch the tab (tower, events, limited-time offers, store jumps).
#include <optional>
#include <vector>

#include "battle/ArenaPlayerInfo.h"
#include "castle/CastleBlockGameInfo.h"
#include "castle/CastleManager.h"
#include "castle/LobbyCastle.h"
#include "engine/RXStringTable.h"
#include "events/EventInfo.h"
#include "events/LobbyEvent.h"
#include "events/LobbyPopupChallenge.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "growth/LobbyGodWeapon.h"
#include "growth/LobbyHero.h"
#include "growth/LobbyParty.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "lobby/TabActions.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "modes/LobbyDungeon.h"
#include "online/HttpManager.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LimitTimeEventManager.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"

namespace {

// "velmarch_menu" row 4: frame 0 the bar, 1-6 the buttons, 7 the selected button, 8 the lock.
constexpr int kMenuBarRow = 4;
// The selected button uses this frame instead of its own, whichever button it is; the others use
// their index plus one.
constexpr int kBarFrameSelected = 7;
constexpr int kBarFrameLock = 8;
// Distance between two neighbouring button centres in design pixels; drawMainMenu multiplies it by
// the screen scale.
constexpr float kBarSpacing = 120.0f;
// Row 50 frame 5 object 0: the guild button's extra mark, 20 design pixels above the bar.
constexpr int kGuildMarkRow = 50;
constexpr int kGuildMarkFrame = 5;
constexpr float kGuildMarkRise = 20.0f;

// The store's package tab, asked for by the store jumps.
constexpr int kMenuStorePackageTab = 2;
// The hero and god-weapon screens' sub-page and the page it steps back to.
constexpr int kSubPage = 3;
constexpr int kSubPageBack = 1;
// The castle screen's states.
constexpr int kCastleHub = 0;
constexpr int kCastleBlockGame = 1;
constexpr int kCastleRuins = 3;
constexpr int kCastleFarm = 4;

UserDataManager* menuPlayer() { return UserDataManager::Instance(); }

// Tells the player about a content that is still locked. Without a contents manager nothing is
// shown, so a tap on a locked entry then has no visible effect.
void showHint(int content) {
    if (ContentsOpenManager* contents = menuPlayer()->getContentsOpenManager()) contents->setOpenDescStrPopup(content);
}

}  // namespace

// Tells whether a button leads to its screen. A missing manager counts as locked for the dungeon,
// castle and store, and a missing profile for the guild, but a missing contents manager leaves the
// party open. An unknown index is locked.
bool LobbyMain::isBarButtonOpen(int index) const {
    UserDataManager* user = menuPlayer();
    switch (index) {
        case kBarHero:
            return true;
        case kBarParty: {
            ContentsOpenManager* contents = user->getContentsOpenManager();
            return !contents || contents->isContensOpen(kContentParty);
        }
        case kBarDungeon:
            return user->getDungeonManager() && user->getDungeonManager()->open;
        case kBarCastle:
            return user->getCastleManager() && user->getCastleManager()->castleOpen;
        case kBarGuild:
            return accountProfile && accountProfile->guildOpen;
        case kBarStore:
            return user->getStoreManager() && user->getStoreManager()->open;
        default:
            return false;
    }
}

bool LobbyMain::barButtonNotice(int index) const {
    // The selected button and locked buttons show no notice. The lock check also guards the switch
    // below: an open dungeon, castle or store has a manager, so those cases use the pointer
    // without testing it again.
    if (index == selectedIndex || !isBarButtonOpen(index)) return false;
    UserDataManager* user = menuPlayer();
    switch (index) {
        case kBarHero:
            return user->skillLevelupBadge || user->skillSlotBadge || user->heroUpgradeBadge;
        case kBarParty:
            return user->unitUpgradeBadge || user->undeployedUnitBadge;
        case kBarDungeon:
            return user->getDungeonManager()->notice;
        case kBarCastle:
            return user->getCastleManager()->castleNotice;
        case kBarStore:
            return user->getStoreManager()->notice;
        // The guild ends here too, so its button has no notice even when it is open.
        default:
            return false;
    }
}

void LobbyMain::drawMainMenu(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni) return;
    // The bar names its drawing, unless the screen that draws it named it already.
    std::optional<RXGraphics::DrawTag> tag;
    // The optional holds the tag until the function returns, so it covers all drawing below, and
    // it stays empty when a caller has already set one.
    if (!g->drawTag() || !*g->drawTag()) tag.emplace(g, RX::kMainBarDrawTag);
    const float s = g->scale;
    const platform::Vec2 p(g->centerX, g->height);
    g->drawAniOneFrame(menuAni, p, kMenuBarRow, 0, nullptr);
    const float d = kBarSpacing * s;
    // Two and a half spacings left of the centre puts six buttons evenly around it. With scale 1
    // and centerX 360, the centres lie at 60, 180, 300, 420, 540 and 660.
    const float x0 = g->centerX - 2.5f * d;
    for (int i = 0; i < kBottomButtons; ++i) {
        const platform::Vec2 pos(x0 + static_cast<float>(i) * d, p.y);
        // The touch area below is taken from the same frame as the picture, so it follows the
        // larger or smaller shape of the selected button. Button 2 uses frame 3 normally and frame
        // 7 while selected.
        const int frame = selectedIndex == i ? kBarFrameSelected : i + 1;
        g->drawAniOneFrame(menuAni, pos, kMenuBarRow, frame, nullptr);
        g->drawEmptyButton(
            menuAni, kMenuBarRow, frame, 0, pos, [this, i](int) { doButtonMainMenu(i); }, enabled != 0, nullptr,
            barButtonNotice(i), 0, 0);
        if (i == kBarGuild)
            g->drawAniOneObj(menuAni, platform::Vec2(pos.x, p.y - kGuildMarkRise * s), kGuildMarkRow, kGuildMarkFrame,
                             0, nullptr);
        // The lock is drawn last, over the button. The button beneath stays active, because the
        // tap on a locked entry is what brings up its hint.
        if (!isBarButtonOpen(i)) g->drawAniOneFrame(menuAni, pos, kMenuBarRow, kBarFrameLock, nullptr);
    }
}

// Opens the guild tab, fetching the guild first when the stored data is too old or has no members.
// The bar marks the guild at once, before any answer arrives; the previous selection is kept for a
// failed request.
void LobbyMain::doEnterGuild() {
    UserDataManager* user = menuPlayer();
    GuildInfo* guild = user->getGuildInfo();
    const int before = selectedIndex;
    selectedIndex = kBarGuild;
    // A player without a guild has nothing to fetch, so the tab opens directly.
    if (!guild || guild->guildId < 1) {
        setState(kTabGuildHandOver);
        return;
    }
    // Age of the stored guild data in whole seconds; the division drops the fraction.
    const long long age =
        app::LocalFileTimeSubtract(app::FTGetNow(), guild->infoRefreshTime) / static_cast<long long>(app::FT_SECOND);
    // A negative age means the refresh time lies in the future, for instance after the clock was
    // set back. It counts as stale, since otherwise the data could stay in use until the clock
    // caught up.
    if (age >= 0 && age < kGuildRefetchSeconds && !guild->members.empty()) {
        setState(kTabGuildHandOver);
        return;
    }
    HttpManager* http = user->getHttpManager();
    // Actions left from an earlier request are dropped before this chain is built, and the whole
    // chain is in place before the send that starts it.
    http->resetAction();
    // The members' battle data, then the lobby's walkers, then the tab.
    http->setOkAction([] {
        UserDataManager* u = UserDataManager::Instance();
        GuildInfo* g = u->getGuildInfo();
        std::vector<unsigned long long> ids;
        // Members without a deck, or whose battle data is already loaded, are left out of the
        // follow-up request.
        for (const auto& m : g->members)
            if (m->deck && !m->deck->isBattleDataLoaded()) ids.push_back(m->accountId);
        u->getHttpManager()->doNetSendGetPlayerData(ids, &g->memberDecks);
    });
    http->setOkAction([this] {
        LobbyGuildMain::setLobbyPlayerList();
        setState(kTabGuildHandOver);
    });
    // Only the bar's selection needs undoing, as the state changes only in the last success step.
    http->setErrorAction([this, before] { selectedIndex = before; });
    http->doNetSendGuildInfo();
}

// Handles a tap on the bar. From another tab it opens the button's screen; on the tab already
// shown it steps back one level, closing a popup or sub-page first and going to the main tab only
// when nothing is left to close. Other entries call it too, so the same lock checks apply to them.
void LobbyMain::doButtonMainMenu(int index) {
    LobbyManager* lobby = LobbyManager::Instance();
    // The guild's screens are not offered in the lobby: its button only says so.
    if (index == kBarGuild) {
        lobby->doShowUnderConstructionPopup();
        return;
    }
    // The selection moves before the lock is checked, so a refused tap has to put the old index
    // back; the hint lambda does that together with the message.
    const int before = selectedIndex;
    selectedIndex = index;
    resetEffectsAndBadges();
    auto hint = [this, before](int content) {
        selectedIndex = before;
        showHint(content);
    };
    switch (index) {
        case kBarHero: {
            LobbyHero* hero = lobby->lobbyHero;
            LobbyGodWeapon* godWeapon = lobby->lobbyGodWeapon;
            // Checked from the innermost level outwards: sub-page, then popup, then the tab
            // itself. Each tap undoes one level, so leaving the sub-page with a popup open behind
            // it takes three taps to reach the main tab.
            if (state == kTabHero) {
                if (hero && hero->state == kSubPage)
                    hero->setState(kSubPageBack);
                else if (hero && hero->drawState != 0)
                    hero->doButtonHidePopup();
                else
                    setState(kTabMain);
            } else if (state == kTabGodWeapon && godWeapon && godWeapon->state == kSubPage) {
                // The god weapon's sub-page steps back within its own screen; on its other pages
                // the branch below leaves the tab.
                godWeapon->setState(kSubPageBack);
            } else if (state == kTabRune || state == kTabGodWeapon || state == kTabWing || state == kTabVehicle ||
                       state == kTabPet) {
                // The growth screens can be entered from two places, and growthReturnToMain
                // decides which one the button returns to.
                setState(growthReturnToMain ? kTabMain : kTabHero);
            } else {
                setState(kTabHero);
            }
            break;
        }
        case kBarParty: {
            if (!isBarButtonOpen(kBarParty)) {
                hint(kContentParty);
                break;
            }
            if (state != kTabParty) {
                setState(kTabParty);
                break;
            }
            LobbyParty* party = lobby->lobbyParty;
            // The grid is the party's base tab. Any other tab goes back to it first, and a unit
            // info popup is closed on a later tap.
            if (party && party->tab != LobbyParty::kTabGrid) {
                party->doButtonTap(LobbyParty::kTabGrid);
            } else if (party && party->state == LobbyParty::kStateUnitInfo) {
                party->doButtonHideUnitInfoPopup();
            } else {
                setState(kTabMain);
            }
            break;
        }
        case kBarDungeon: {
            if (!isBarButtonOpen(kBarDungeon)) {
                hint(kContentDungeon);
                break;
            }
            LobbyDungeon* dungeon = lobby->lobbyDungeon;
            if (state != kTabDungeon) {
                setState(kTabDungeon);
            } else if (dungeon && dungeon->drawState != 0) {
                dungeon->doButtonHidePopup();
            } else {
                setState(kTabMain);
            }
            break;
        }
        case kBarCastle: {
            if (!isBarButtonOpen(kBarCastle)) {
                hint(kContentCastle);
                break;
            }
            LobbyCastle* castle = lobby->lobbyCastle;
            if (state != kTabCastle) {
                setState(kTabCastle);
                break;
            }
            // A missing castle screen is treated like the hub, so the button can still leave the
            // tab.
            if (!castle || castle->state == kCastleHub) {
                setState(kTabMain);
            } else if (castle->state == kCastleRuins || castle->state == kCastleFarm) {
                // An open popup of the ruins or the farm closes first, and nothing else happens.
                if (!castle->hideSubScreenPopup()) castle->setState(kCastleHub);
            } else if (castle->state == kCastleBlockGame) {
                // The block game is left before the castle changes state; the other sub-screens
                // need no such step here.
                leaveBlockGame();
                castle->setState(kCastleHub);
            } else {
                castle->setState(kCastleHub);
            }
            break;
        }
        case kBarStore: {
            if (!isBarButtonOpen(kBarStore)) {
                hint(kContentStore);
                break;
            }
            LobbyStore* store = lobby->lobbyStore;
            if (state != kTabStore) {
                setState(kTabStore);
            } else if (store && (store->state == LobbyStore::kStateSummonResult ||
                                 store->state == LobbyStore::kStateSummonResultMany)) {
                // A summon result is put away and the player stays in the store; the next tap
                // leaves it.
                store->setState(0);
                store->hideSummon();
            } else {
                setState(kTabMain);
            }
            break;
        }
        default:
            break;
    }
}

void LobbyMain::doButtonInfinityTower() {
    UserDataManager* user = menuPlayer();
    InfinityTowerManager* tower = user->getInfinityTowerManager();
    if (!tower || !tower->open) {
        showHint(kContentTower);
        return;
    }
    LobbyManager* lobby = LobbyManager::Instance();
    // The lock is checked before the midnight block, so a locked tower always gives its opening
    // hint, whatever the hour.
    if (lobby->isMidnightBattleImpossible()) {
        lobby->doShowMidnightBattleImpossiblePopup();
        return;
    }
    // The tower is prepared before the tab switches to it.
    enterInfinityTower(*tower);
    setState(kTabInfinityTower);
}

// True for about eleven minutes around the change from Wednesday to Thursday: from 23:55:00 to
// 23:59:59 and from 00:00:00 to 00:05:59. Seconds are not looked at, so 00:05:59 is still inside
// and 00:06:00 is not.
bool LobbyMain::isEventResetWindow(_FILETIME now) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, weekday = 0, h = 0;
    app::FTSeperate(now, year, month, day, hour, minute, second);
    app::FTSeperate2(now, weekday, h);
    constexpr int kWednesday = 3, kThursday = 4;
    if (weekday == kWednesday) return hour == 23 && minute >= 55;
    if (weekday == kThursday) return hour == 0 && minute <= 5;
    return false;
}

void LobbyMain::doButtonEvent(EventInfo* event) {
    if (!event || !event->isOn()) return;
    constexpr int kHunting = 3, kFirstSpending = 10, kLastSpending = 18;
    // The hunting event opens as a popup over the current tab, so neither the state nor the bar's
    // selection changes.
    if (event->kind == kHunting) {
        event->secondBadge = 0;
        showPopup(0, 0);
        drawState = kPopupHuntingEvent;
        return;
    }
    // Both ends count: kinds 10 to 18 are held back during the reset window, while 9 and 19 open
    // as usual.
    if (event->kind >= kFirstSpending && event->kind <= kLastSpending && isEventResetWindow(app::FTGetNow())) {
        PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kTextEventResetWindow), 0.0f);
        return;
    }
    resetEffectsAndBadges();
    setState(kTabEvent);
    // The screen is given its event after the switch to the event tab; without a screen object the
    // tab still changes.
    if (LobbyEvent* screen = LobbyManager::Instance()->lobbyEvent) screen->setEventInfo(event);
}

void LobbyMain::doButtonShowLimitTimeEvent(int index) {
    if (LimitTimeEventManager* offers = menuPlayer()->getLimitTimeEventManager())
        offers->current = offers->getLimitTimeEventInfo(index);
    setState(kTabLimitTimeEvent);
}

void LobbyMain::doGoToShop() {
    hidePopup(-1, 1, 0);
    doButtonGotoPackageShop();
}

void LobbyMain::doButtonGotoPackageShop() {
    // The jump goes through the bar's button, so a locked store shows its hint. The state test is
    // needed because the same tap inside the store would leave it for the main tab.
    if (state != kTabStore) doButtonMainMenu(kBarStore);
    // Asked again because the tap above may have been refused; the package tab is chosen only once
    // the store is really showing.
    if (state == kTabStore)
        if (LobbyStore* store = LobbyManager::Instance()->lobbyStore) store->doButtonTap(kMenuStorePackageTab);
}

void LobbyMain::doButtonChallenge() {
    drawState = kPopupChallenge;
    if (LobbyPopupChallenge* challenge = LobbyManager::Instance()->lobbyPopupChallenge) challenge->init();
}

// Fills the area below the header down to the screen's bottom edge, then draws the bar over it.
// The fill has to come first or it would cover the bar.
void LobbyMain::drawScreenFrame(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    g->setAlphaF(1.0f);
    g->setColor(28, 30, 44);
    const float top = kHeaderHeight * g->scale;
    g->fillRect(0.0f, top, g->width, g->height - top);
    drawMainMenu(enabled);
}
