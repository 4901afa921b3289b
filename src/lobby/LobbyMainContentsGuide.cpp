// LobbyMain: the contents-open guide, a hand gliding across the lobby to the next button on the
// way to a newly opened content, screen by screen; on some screens an arrow marks the last
// button and the guide ends once it has played. The guide's state is the lobby manager's.
#include <algorithm>

#include "battle/GameManager.h"
#include "castle/LobbyCastle.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyHero.h"
#include "lobby/LobbyMain.h"
#include "lobby/TabActions.h"
#include "modes/LobbyDungeon.h"
#include "player/ContentsOpenManager.h"
#include "player/UserDataManager.h"

namespace {

// The hand: "dialogue" row 30; the arrow: "velmarch_menu1" row 41.
constexpr int kHandRow = 30, kArrowRow = 41;
// Share of the remaining way covered per second: at a frame time of 0.02 the hand moves 5 * 0.02 =
// 10% closer. The clamp where it is used makes a frame of 0.2 seconds or longer land on the target
// instead of overshooting it.
constexpr float kEaseRate = 5.0f;
constexpr int kLastGuidedContent = 43;
constexpr int kLastQuietMode = 13;
constexpr float kBarStep = 120.0f, kBarY = 50.0f;

using TUTORIAL = ContentsOpenManager::TUTORIAL_IDX;

UserDataManager* contentsGuidePlayer() { return UserDataManager::Instance(); }

}  // namespace

// Centre of bottom-bar button i. The 2.5 steps put indices 0 to 5 evenly about the middle: at
// scale 1, button 0 is 300 left of the centre and button 5 is 300 right of it.
platform::Vec2 LobbyMain::guideBarPoint(int i) {
    RXGraphics* g = RXGraphics::Instance();
    const float d = kBarStep * g->scale;
    return platform::Vec2(g->centerX - 2.5f * d + i * d, g->height - kBarY * g->scale);
}

platform::Vec2 LobbyMain::guidePointer() const { return platform::Vec2(guidePointerX, guidePointerY); }

// Runs once a frame and keeps no step counter: the step is worked out anew from the content index,
// the current tab and the state of that tab's screen. A player who wanders off is therefore led
// back from wherever they are. The branches test ranges in rising order, with 41, 42 and 43 picked
// out by hand, so a new content number needs its place in that order.
void LobbyMain::drawContensOpenGuide() {
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    GameManager* battle = GameManager::Instance();
    const float s = g->scale;
    if (!lobby->guideActive) {
        // After a guide, the first later tab change refreshes every notice badge once.
        if (lobby->guidePending && state != lobby->guideTab) {
            // Cleared first, so the refresh happens once per finished guide.
            lobby->guidePending = 0;
            refreshBadges();
            lobby->guideTab = -1;
        }
        return;
    }
    const int content = lobby->guideContentIndex;
    // These cases merely suspend the guide: guideActive stays set, and the hand goes on from its
    // old position when the condition passes.
    if (battle->stageInfo.battleMode > kLastQuietMode || lobby->battleRewards.pending ||
        (state >= kTabMagicBox && state <= kTabEvent) || content > kLastGuidedContent)
        return;

    // The easing follows the target of the frame before.
    const float k = std::clamp(kEaseRate * g->frameTime, 0.0f, 1.0f);
    guideHandPos.x += (guideHandTarget.x - guideHandPos.x) * k;
    guideHandPos.y += (guideHandTarget.y - guideHandPos.y) * k;

    RXAnimationInfo* handAni = g->findAnimation("dialogue");
    if (!handAni) handAni = g->loadAniData("dialogue", s, true, false, true);
    const platform::Vec2 bottom(g->centerX, g->height);
    const platform::Vec2 layout = g->lobbyLayoutOrigin;
    // from is taken by value because getObjPos wants a pointer; the lambda can then pass its own
    // copy, and the shared origins bottom and layout stay as they are.
    auto objectOf = [g](RXAnimationInfo* ani, int row, int frame, int object, platform::Vec2 from) {
        return g->getObjPos(ani, row, frame, object, &from);
    };
    // The flip is a setting of the graphics object, so it is switched off again or later drawings
    // would be mirrored too.
    auto drawHand = [&](bool flipped) {
        g->setAniFlip(flipped);
        g->drawAni(handAni, guideHandPos, kHandRow, &guideHandTicker);
        g->setAniFlip(false);
    };
    // Sets the target for the next frame's easing and draws the hand where it has got to so far,
    // so a change of target shows as a glide.
    auto hand = [&](platform::Vec2 to, bool flipped) {
        guideHandTarget = to;
        drawHand(flipped);
    };
    // guideTab is overwritten after the reset, so that -1 is the value left for the tab comparison
    // at the top of the method.
    auto end = [&](bool refresh) {
        lobby->resetContensOpenGuide();
        if (!refresh) lobby->guideTab = -1;
    };
    // Called again each frame while the screen stays the same; drawAni returns true when the arrow
    // has played through, and that ends the guide. The hand is not drawn, but its target moves
    // along.
    auto arrowThenEnd = [&](platform::Vec2 at) {
        guideHandTarget = at;
        if (g->drawAni(menu1Ani, at, kArrowRow, &guideArrowTicker)) end(true);
    };
    // The bottom-bar button that is highlighted; nothing outside the bar.
    auto handToSelected = [&](float dx, bool flipped) {
        if (selectedIndex < 0 || selectedIndex >= kBottomButtons) return;
        platform::Vec2 p = guideBarPoint(selectedIndex);
        p.x += dx;
        hand(p, flipped);
    };
    LobbyHero* hero = lobby->lobbyHero;
    // Without a hero screen this is -1, which the tests for a non-zero state below treat like an
    // opened sub-screen.
    const int heroState = hero ? hero->state : -1;
    ContentsOpenManager* contents = contentsGuidePlayer()->getContentsOpenManager();
    // doShowDamageMeter serves the meter's button in both positions, so it is called here just
    // when the meter is showing.
    auto closeMeter = [&] {
        if (damageMeterShown) doShowDamageMeter();
    };

    if (content == 0) {
        if (state == kTabStore)
            arrowThenEnd(objectOf(menu1Ani, 17, 8, 0, layout));
        else
            hand(guideBarPoint(kBarStore), true);
    } else if (content <= 5) {
        // Two steps on the hero tab: state 0 points at the way in, state 1 marks the item itself.
        // Contents 1 to 5 map to objects 0 to 4. In other states nothing is drawn and the guide
        // waits.
        if (state == kTabHero) {
            if (heroState == 0)
                hand(objectOf(menuAni, 23, 9, 0, bottom), false);
            else if (heroState == 1)
                arrowThenEnd(objectOf(menuAni, 21, 3, content - 1, layout));
        } else {
            hand(guideBarPoint(kBarHero), true);
        }
    } else if (content <= 10) {
        // Contents 6 to 10 map to objects 0 to 4 of the party sheet.
        if (state == kTabParty)
            arrowThenEnd(objectOf(menuAni, 7, 3, content - 6, layout));
        else
            hand(guideBarPoint(kBarParty), true);
    } else if (content <= 18 || content == 43) {
        LobbyDungeon* dungeon = lobby->lobbyDungeon;
        // With something open over the dungeon list, content 43 has reached its goal and is
        // recorded as done; the others draw nothing until it closes.
        if (state == kTabDungeon && dungeon && dungeon->drawState != 0) {
            if (content == 43) {
                end(false);
                if (contents) contents->setDoneTutorial(TUTORIAL(27));
            }
        } else if (state == kTabDungeon) {
            if (content == 11) {
                end(false);
            } else if (content == 43 && dungeon) {
                // Content 43 is looked for in the list's last row; the lower bound keeps the index
                // at 0 for an empty list.
                const int last = std::max(0, dungeon->scroll.count - 1);
                const platform::Vec2 from(g->centerX, static_cast<float>(g->getScrollMenuPos(&dungeon->scroll, last)));
                hand(objectOf(dungeon->menuAni, LobbyDungeon::kRowList, 2, 0, from), true);
            } else {
                // The dungeon row of this content hands its entry button over as it draws.
                hand(guidePointer(), true);
            }
        } else {
            hand(guideBarPoint(kBarDungeon), false);
        }
    } else if (content <= 25 || content == 41) {
        LobbyCastle* castle = lobby->lobbyCastle;
        if (state == kTabCastle) {
            if (content == 19) {
                end(false);
            } else if (content != 41) {
                // The castle hands over the place of the building this content opens.
                hand(guidePointer(), true);
            } else if (castle && castle->state == 7) {
                end(false);
                if (contents) contents->setDoneTutorial(TUTORIAL(25));
            } else if (castle && castle->state == 0) {
                hand(objectOf(menuAni, 49, 6, 0, bottom), true);
            } else {
                // Also reached on the castle tab itself, when the castle is in a state other than
                // 0 or 7: the hand then points back at the castle's bar button.
                hand(guideBarPoint(kBarCastle), false);
            }
        } else {
            hand(guideBarPoint(kBarCastle), false);
        }
    } else if (content <= 29 || content == 42) {
        const int ownTab = content == 26   ? kTabRune
                           : content == 27 ? kTabVehicle
                           : content == 28 ? kTabGodWeapon
                           : content == 29 ? kTabWing
                                           : kTabPet;
        if (state == ownTab) {
            // Arriving at the pet tab marks its tutorial as done, while the other four contents
            // start theirs here.
            if (content == 42) {
                end(false);
                if (contents) contents->setDoneTutorial(TUTORIAL(26));
            } else {
                end(true);
                // The numbers do not follow the content order: 28 takes 17 and 29 takes 16.
                const int tutorial = content == 26 ? 14 : content == 27 ? 15 : content == 28 ? 17 : 16;
                if (contents) contents->setTutorial(TUTORIAL(tutorial));
            }
        } else if (state == kTabHero) {
            if (heroState != 0) {
                end(true);
            } else {
                // Objects of the hero sheet, again out of step with the content numbers: 27 uses
                // 12, while 28 and 29 use 10 and 11.
                const int object = content == 42 ? 23 : content == 26 ? 9 : content == 27 ? 12 : content == 28 ? 10 : 11;
                hand(objectOf(menuAni, 23, 11, object, layout), false);
            }
        } else {
            hand(guideBarPoint(kBarHero), true);
        }
    } else if (content == 30) {
        if (state == kTabGuild)
            end(true);
        else
            hand(guideBarPoint(kBarGuild), false);
    } else if (content == 31) {
        if (state == kTabMain && drawState != 0) {
            end(false);
        } else if (state == kTabMain) {
            // The box's automatic button: the arrow stays, the hand points at it.
            const platform::Vec2 p(g->centerX + 185.0f * s, g->height - 140.0f * s);
            // The result is ignored, unlike in arrowThenEnd, so a finished arrow does not end the
            // guide; an opened popup does.
            g->drawAni(menu1Ani, p, kArrowRow, &guideArrowTicker);
            hand(p, false);
        } else {
            handToSelected(50.0f * s, false);
        }
    } else if (content <= 37) {
        if (state == kTabHero) {
            if (heroState != 0 || (hero && hero->drawState != 0))
                end(true);
            else
                hand(objectOf(menuAni, 23, 13, 0, bottom), false);
        } else {
            hand(guideBarPoint(kBarHero), true);
        }
    } else if (content == kContentArena || content == kContentTower) {
        closeMeter();
        const float y0 = objectOf(menuAni, 0, 0, 0, bottom).y;
        if (state == kTabMain)
            hand(platform::Vec2(headerLeftPos.x + (content == kContentTower ? 100.0f * s : 0.0f), y0 - 150.0f * s), true);
        else if (content == kContentTower && state == kTabInfinityTower)
            end(true);
        else
            handToSelected(0.0f, false);
    } else if (content == 40) {
        closeMeter();
        // The goal is the gear popup itself, reached by tapping the strip's first place, where the
        // hand points below.
        if (state == kTabMain && drawState == kPopupGearInfoEnchant)
            end(true);
        else if (state == kTabMain)
            hand(objectOf(menuAni, 0, 2, 0, bottom), false);
        else
            handToSelected(0.0f, false);
    }
}
