// LobbyStore: the summon result screens (states 4 and 5), the new-item card, the shake and
// the animated summon-level gauge.
#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

// These rows belong to menu1Ani; the reveal rows further down belong to upgradeAni, and the card
// rows to the popup and effect sheets. A number is meaningful only with its own sheet.
constexpr int kRowResult = 25;
// Row 25: 0 the backdrop, 1 the bottom frame, 2 the header, 4 the gauge, 5 the effect's place.
constexpr int kFrameBackdrop = 0, kFrameBottom = 1, kStoreSummonResultFrameHeader = 2, kFrameGauge = 4, kFrameEffectPlace = 5;
constexpr int kStoreSummonResultObjHeaderDiamonds = 3, kStoreSummonResultObjHeaderUnitTickets = 6, kStoreSummonResultObjHeaderSkillTickets = 9;
constexpr int kObjGaugeFill = 1, kObjGaugeTitle = 2, kObjGaugeLabel = 3;
constexpr int kRowLevelupEffect = 67;
// Width of the full bar at scale 1. The fill is cut to this width times the fraction, so 100 of
// 400 units show at a quarter.
constexpr float kGaugeWidth = 400.0f;
constexpr float kGaugeAbove = 30.0f;
constexpr float kNotchHeader = 50.0f, kNotchGauge = 10.0f;
constexpr int kStoreSummonResultTextLevel = 1631;
// The list window: from this far below the panel's top to this far above its bottom (the
// screen's, on a screen shorter than the panel); row spacing.
constexpr float kListTop = 200.0f, kListBottom = 300.0f;
constexpr float kPanelHeight = 1400.0f;
// Limits for the row height at scale 1: the rows share the window's height, but never get closer
// than the first or wider than the second.
constexpr float kRowMin = 100.0f, kRowMax = 150.0f;
constexpr int kColumns = 5;
constexpr float kColumnGap = 110.0f;
// The reveals in "Upgrade_BG": first (tinted) and second, units / skills.
constexpr int kRowRevealUnits = 32, kRowReveal2Units = 31;
constexpr int kRowRevealSkills = 35, kRowReveal2Skills = 34;
constexpr float kSkillIconSize = 0.7f;
constexpr float kUnitIconSize = 0.8f;
// The card: its rows in the popup sheet, the burst in the lobby's effect sheet.
constexpr int kRowCard = 68, kObjCardName = 3;
constexpr int kRowCardPlace = 37, kObjCardUnit = 2;
constexpr int kRowCardBurst = 206;
constexpr float kCardUnitDown = 50.0f;
constexpr float kCardUnitSize = 0.7f;
constexpr float kCardSkillSize = 1.2f;
constexpr float kCardSeconds = 1.0f;
constexpr int kUnitSizeStat = 63;
constexpr const char* kCardSound = "5016.mp3";
constexpr float kShakeStrength = 10.0f;
// The result screens show the offer under the list, this far below its place on the tab.
constexpr float kOfferBelowList = 175.0f;
constexpr float kStoreSummonResultCardIconSize = 1.2f;
// Below this drawing size the card shows the unit's icon instead of its battle animation.
constexpr float kCardUnitMinSize = 0.05f;

}  // namespace

// Looks the grade up in the player's own records; 0 stands for a missing profile, unit or skill.
int LobbyStore::resultGrade(int kind, int dataId) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!profile) return 0;
    if (kind == StoreManager::SUMMON_TAMSEL) {
        PlayerInfo* unit = profile->findUnit(dataId, 0);
        return unit ? unit->getInt(PlayerInfo::GRADE) : 0;
    }
    SkillBattleInfo* skills = profile->getSkillBattleInfo();
    SkillInfo* skill = skills ? skills->findSkill(dataId, false) : nullptr;
    return skill ? skill->getInt(SkillInfo::GRADE) : 0;
}

// Lays out the list for the current summonResults and so has to run again whenever they change.
// The window it stores in listScroll is what drawSummonResults later uses for scrolling and
// clipping.
void LobbyStore::setScrollSummonResult() {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // Rounds up so that a partly filled row counts: 12 results give (12 + 4) / 5 = 3 rows.
    const int rows = (static_cast<int>(summonResults.size()) + kColumns - 1) / kColumns;
    // Between the level gauge, which stands from the top, and the offer, which stands from the
    // bottom: a taller screen gives the list its extra height.
    const float top = kListTop * s + headPoint.y;
    const float bottom = tabPoint.y + kPanelHeight * s - kListBottom * s;
    // Never negative, even on a screen where the gauge and the offer leave no room between them.
    const float height = std::max(0.0f, bottom - top);
    // At scale 1 with both anchor points at 0, the window runs from 200 to 1100, 900 high. Seven
    // rows get about 129 each; three would get 300 and are held to 150. Zero rows are caught
    // first, to avoid dividing by zero.
    rowHeight = rows > 0 ? std::clamp(height / static_cast<float>(rows), kRowMin * s, kRowMax * s) : kRowMax * s;
    g->setScroll(&listScroll, rows, static_cast<int>(top), static_cast<int>(rowHeight), 0, static_cast<int>(70 * s),
                 static_cast<int>(height), 0, 70, false, 0, 1.0f);
    listScroll.windowX = 0.0f;
    listScroll.windowY = top;
    listScroll.windowW = g->width;
    listScroll.windowH = height;
}

void LobbyStore::completeReveal() {
    // Moves the clock on instead of marking positions as revealed, so each one still plays its
    // reveal and can still stop the list for a card. The press that led here is used up; the
    // callers return without summoning.
    revealClock = kRevealDone;
    shakeOn = false;
}

// Picks a new sideways offset from the current strength. drawSummonResults adds it to the backdrop
// and the icons while shakeOn is set.
void LobbyStore::procShake() {
    std::mt19937& engine = RXRandomUtility::m_randomEngine;
    const int sign = RXRandomUtility::getRandomIntValue(0, 99, engine) < 50 ? -1 : 1;
    const int c = static_cast<int>(shakeStrength * static_cast<float>(sign));
    // The range passed is 0 to c - 1, so c must be at least 1; a negative sign, or a strength that
    // has faded below 1, gives no offset. At strength 10 with a positive sign the range is 0 to 9.
    shakeOffset = c >= 1 ? static_cast<float>(RXRandomUtility::getRandomIntValue(0, c - 1, engine)) : 0.0f;
}

void LobbyStore::drawSkillSummon() { drawSummonResults(StoreManager::SUMMON_SKILL); }

void LobbyStore::drawUnitSummon() { drawSummonResults(StoreManager::SUMMON_TAMSEL); }

// Draws one frame of the result screen for either kind and advances the reveal with it. The reveal
// clock decides which positions have started, and an open card holds back those after it.
void LobbyStore::drawSummonResults(int kind) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menu1Ani) return;
    const float s = g->scale;
    const bool units = kind == StoreManager::SUMMON_TAMSEL;
    LobbyManager* lobby = LobbyManager::Instance();
    UserDataManager* user = UserDataManager::Instance();
    PlayerBattleInfo* profile = user->getPlayerBattleInfo();
    SkillBattleInfo* skills = profile ? profile->getSkillBattleInfo() : nullptr;

    // 1. to 3.
    revealClock += g->frameTime;
    const float shake = shakeOn ? shakeOffset : 0.0f;
    // The backdrop reaches past its design height and is kept below the main lobby's header.
    g->setClip(0.0f, headerEdge, g->width, g->height - headerEdge, 0);
    g->drawAniOneFrame(menu1Ani, panelPoint.x + shake, panelPoint.y, kRowResult, kFrameBackdrop, nullptr);
    g->reSetClip();
    if (itemInfo) {
        // On a screen with a notch the header is kept at least 50 units down at scale 1: a head
        // point at 20 moves to 50, one at 80 stays.
        const platform::Vec2 header(headPoint.x, std::max(headPoint.y, g->notch ? kNotchHeader * s : 0.0f));
        g->setObjStr(menu1Ani, kRowResult, kStoreSummonResultFrameHeader, kStoreSummonResultObjHeaderDiamonds,
                     LobbyMain::displayText(itemInfo->getAmount(ItemInfo::JEWEL)));
        g->setObjStr(menu1Ani, kRowResult, kStoreSummonResultFrameHeader, kStoreSummonResultObjHeaderUnitTickets,
                     LobbyMain::displayText(itemInfo->getAmount(ItemInfo::UNIT_SUMMON_TICKET)));
        g->setObjStr(menu1Ani, kRowResult, kStoreSummonResultFrameHeader, kStoreSummonResultObjHeaderSkillTickets,
                     LobbyMain::displayText(itemInfo->getAmount(ItemInfo::SKILL_SUMMON_TICKET)));
        g->drawAniOneFrame(menu1Ani, header, kRowResult, kStoreSummonResultFrameHeader, nullptr);
    }
    // 4.
    drawLvGauge(platform::Vec2(headPoint.x, headPoint.y + (g->notch ? kNotchGauge * s : 0.0f)), kind);

    // 5. The player's best grade.
    int best = 1;
    if (profile && units) {
        for (auto& u : profile->getUnitList())
            if (u->level > 0) best = std::max(best, u->getInt(PlayerInfo::GRADE));
    } else if (skills) {
        // Skills with a nonzero COLLECTABLE do not raise the best grade.
        for (auto& sk : skills->activeSkills)
            if (sk->level > 0 && sk->getInt(SkillInfo::COLLECTABLE) == 0)
                best = std::max(best, sk->getInt(SkillInfo::GRADE));
    }

    // 6. The grid.
    g->setScrollRect(listScroll.windowX, listScroll.windowY, listScroll.windowW, listScroll.windowH);
    // The scroll position is the top of the first row and is added to each icon's y. With
    // resultInput off, the list is drawn without taking the player's input.
    const int offset = g->getScrollPos(&listScroll, resultInput, 0);
    g->setClip(listScroll.windowX, listScroll.windowY, listScroll.windowW, listScroll.windowH, 1);
    bool cardDrawn = false;
    bool allRevealed = true;
    const int n = static_cast<int>(summonResults.size());
    // Runs in position order and stops at the first position that is not due yet or needs a card,
    // so later results stay hidden until then.
    for (int p = 0; p < n && !cardDrawn; ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        // Position p starts once the clock is past p steps: position 0 with the first frame that
        // adds time, position 3 after three steps.
        if (!(revealClock > kRevealStep * static_cast<float>(p))) {
            allRevealed = false;
            break;
        }
        // The stored ids are looked up again in each frame, so the icons show the records as they
        // are now. An id without a record draws no icon and gets no card.
        const int id = summonResults[i];
        PlayerInfo* unit = units && profile ? profile->findUnit(id, 0) : nullptr;
        SkillInfo* skill = !units && skills ? skills->findSkill(id, false) : nullptr;
        const int row = p / kColumns, col = p % kColumns;
        // Centres a short last row on its own count. With 7 results the second row holds 2, which
        // sit at -0.5 and +0.5 columns, 55 units either side of the middle at scale 1.
        const int inRow = std::min(kColumns, n - row * kColumns);
        const platform::Vec2 at(g->width / 2.0f + shake +
                                    (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.0f) * kColumnGap * s,
                                static_cast<float>(offset) + rowHeight * (static_cast<float>(row) + 0.5f));
        auto drawIcon = [&] {
            if (unit)
                lobby->drawPlayerStoreIcon(at, unit, kUnitIconSize, 1, 0, &iconTickers[i]);
            else if (skill)
                lobby->drawSkillIcon(at, skill, kSkillIconSize, 1, 0, 0, 0);
        };
        if (revealedFlags[i]) {
            drawIcon();
        } else {
            allRevealed = false;
            // The reveal may reach outside the list window, so the clip is lifted for it and set
            // again below for the following icons.
            g->reSetClip();
            // The icon stays hidden until the first animation has passed its opening frame.
            if (revealTickers[i].frame > 1) drawIcon();
            const int grade = units ? (unit ? unit->getInt(PlayerInfo::GRADE) : 0) : (skill ? skill->getInt(SkillInfo::GRADE) : 0);
            if (upgradeAni) {
                const int rgb = lobby->getGradeColor(grade);
                // Tints only the first animation with the colour of the grade, taken from the
                // packed value as red, green and blue bytes. White is set again before the second
                // one.
                g->setAniColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
                if (g->drawAni(upgradeAni, at, units ? kRowRevealUnits : kRowRevealSkills, &revealTickers[i]))
                    revealEnded[i] |= 1;
                g->setAniColor(255, 255, 255);
                if (g->drawAni(upgradeAni, at, units ? kRowReveal2Units : kRowReveal2Skills, &revealTickers2[i]))
                    revealEnded[i] |= 2;
            }
            // The two animations may end in different frames, so each sets a bit of its own, 1 and
            // 2, and the position is done at 3. Without the sheet it is done at once, as nothing
            // could ever set the bits.
            if (!upgradeAni || revealEnded[i] == 3) {
                revealedFlags[i] = 1;
                revealTickers[i].reset(-1);
                revealTickers2[i].reset(-1);
                shakeOn = false;
            }
            g->setClip(listScroll.windowX, listScroll.windowY, listScroll.windowW, listScroll.windowH, 1);
        }
        // The card: new to the player, or of the best grade; judged on the records as the
        // summon left them.
        const int grade = units ? (unit ? unit->getInt(PlayerInfo::GRADE) : -1) : (skill ? skill->getInt(SkillInfo::GRADE) : -1);
        // A record at level 1 with nothing collected towards the next level is taken as just
        // obtained.
        const bool isNew = units ? (unit && grade > 0 && unit->level == 1 && unit->expOnHand == 0)
                                 : (skill && grade > 0 && skill->level == 1 && skill->copies == 0);
        if (cardShownFlags[i] || !(unit || skill) || !(grade == best || isNew)) continue;
        // Holds the clock at the start of the next position while the card is open. It also pulls
        // back a clock that completeReveal moved ahead, so after the card the rest goes on from
        // here step by step.
        revealClock = kRevealStep * static_cast<float>(p + 1);
        if (cardState == 0) {
            // Opening happens once per card; the following frames find state 1 and skip it.
            cardState = 1;
            cardCanvas->showPopup(0, 0);
            cardFxTicker.reset(1);
            cardFrameTicker.reset(1);
            cardCanvas->setTimer(kCardSeconds);
            if (units) {
                // Forgets the previous unit's animation, so that drawSummonNewObjCanvas fetches
                // the right one and starts it from the beginning.
                cardUnitAni = nullptr;
                cardUnitAniName.clear();
            }
            RXSound::Instance()->playEffect(kCardSound);
        }
        if (cardState == 1) {
            // The first frame sets the full strength, and later frames let it fade by one per
            // second of frame time.
            if (!shakeOn) {
                shakeStrength = kShakeStrength;
                shakeOn = true;
            } else {
                shakeStrength -= g->frameTime;
            }
            // Set again in each frame the card is due, so the record pointers used below were
            // looked up in this same frame.
            cardPosition = p;
            cardUnit = unit;
            cardSkill = skill;
        }
        allRevealed = false;
        // Ends the loop and also switches off the offer's buttons under the card.
        cardDrawn = true;
    }
    // The loop can stop at several places with the list's clip still set, which would cut the
    // bottom frame and the offer.
    g->reSetClip();

    // 7. The bottom frame and the same kind's offer, below the list.
    g->drawAniOneFrame(menu1Ani, tabPoint, kRowResult, kFrameBottom, nullptr);
    drawSummonButton(units ? StoreManager::SUMMON_TAMSEL : StoreManager::SUMMON_SKILL,
                     platform::Vec2(tabPoint.x, tabPoint.y + kOfferBelowList * s), resultInput && !cardDrawn ? 1 : 0);

    // The card goes over everything of the screen, the offer included.
    if (cardState == 1 && cardPosition >= 0) {
        if (drawSummonNewObjCanvas(kind, cardUnit, cardSkill) == 1) {
            cardState = 0;
            // Marks the position as done; without it the next frame would open the same card
            // again.
            cardShownFlags[static_cast<std::size_t>(cardPosition)] = 1;
            shakeOn = false;
        }
    }
    // Cleared after use, so the card is drawn only in a frame where the loop has chosen a
    // position.
    cardPosition = -1;
    // True once the loop went through all positions without finding one waiting, revealing or
    // showing a card, and no card is open.
    summonResultsShown = allRevealed && cardState == 0;
}

// Draws the card over the finished screen and returns 1 in the frame it has closed or its timer
// has run out, otherwise 0. The caller depends on that 1 to release the list.
int LobbyStore::drawSummonNewObjCanvas(int kind, PlayerInfo* unit, SkillInfo* skill) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // 1. Nothing behind the card reacts.
    g->resetButton();
    g->backAction = nullptr;
    RXUICanvas* card = cardCanvas.get();
    const bool closed = card->getPopupScale();
    const bool timedOut = card->procTimer();
    RXAnimationInfo* popupAni = PopupManager::Instance()->popupAni;
    LobbyMain* main = lobbyMain ? lobbyMain : LobbyManager::Instance()->lobbyMain;
    RXAnimationInfo* fxAni = main ? main->aloneFxAni : nullptr;
    const platform::Vec2 centre(g->centerX, g->centerY);

    // 2. and 3. At the card's popup scale.
    const float scale = card->popupScale;
    // Read after getPopupScale and used for size and opacity alike, so the card grows and fades in
    // together. Opacity is limited to 0 to 1 in case the scale goes beyond that.
    card->drawFade();
    g->setAniSize(scale);
    g->setAlphaF(std::clamp(scale, 0.0f, 1.0f));
    if (fxAni) g->drawAni(fxAni, centre, kRowCardBurst, &cardFxTicker);
    if (popupAni) {
        const std::string name = unit ? LobbyManager::Instance()->getItemName(unit->getInt(PlayerInfo::DATA_ID))
                                      : (skill ? LobbyManager::Instance()->getItemName(skill->getInt(SkillInfo::ID))
                                               : std::string());
        g->setObjStr(popupAni, kRowCard, 0, kObjCardName, name);
        g->drawAni(popupAni, centre, kRowCard, &cardFrameTicker);
    }
    if (kind == StoreManager::SUMMON_TAMSEL && unit) {
        // The animation is looked up when none is held or the unit's animation name differs.
        // Otherwise the held one keeps playing; resetting its ticker in each frame would freeze it
        // at the start.
        if (!cardUnitAni || cardUnitAniName != unit->aniName) {
            PlayerManager* actors = PlayerManager::getActive();
            cardUnitAni = actors ? actors->getPlayerAni(unit->aniName) : nullptr;
            cardUnitAniName = unit->aniName;
            cardUnitTicker.reset(1);
        }
        // The stat is in ten-thousandths: 10000 gives 1.0 times 0.7, so 0.7. A value of 500 gives
        // 0.035, which is under 0.05 and leads to the icon.
        const float unitSize = static_cast<float>(unit->getInt(kUnitSizeStat)) / 10000.0f * kCardUnitSize;
        if (!cardUnitAni || unitSize < kCardUnitMinSize) {
            // No battle animation to show (none, or sized to nothing): the unit's icon, large.
            LobbyManager::Instance()->drawPlayerStoreIcon(centre, unit, kStoreSummonResultCardIconSize, 1, 0, nullptr);
        } else if (popupAni) {
            platform::Vec2 origin = centre;
            platform::Vec2 at = g->getObjPos(popupAni, kRowCardPlace, 0, kObjCardUnit, &origin);
            // The shift is multiplied by the popup scale as well, so the unit stays in place on
            // the card while it grows.
            at.y += kCardUnitDown * s * scale;
            g->setAniSize(scale * unitSize);
            // Starts the animation over when it ends, so the unit keeps moving for as long as the
            // card is open.
            if (g->drawAni(cardUnitAni, at, 0, &cardUnitTicker)) cardUnitTicker.reset(1);
            g->setAniSize(scale);
        }
    } else if (skill) {
        LobbyManager::Instance()->drawSkillIcon(centre, skill, kCardSkillSize, 1, 0, 0, 0);
    }
    // Size and opacity are shared drawing state and go back to normal for whatever is drawn next.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);

    // 4. Once open, a tap anywhere closes it.
    if (scale >= 1.0f && card->popupOpening)
        g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [card](int) { card->hidePopup(0, 1, 0); }, true, nullptr,
                           0, 0);

    // 5.
    if (!closed && !timedOut) return 0;
    // Both tickers and the canvas are reset on closing, ready for the next card, which
    // drawSummonResults opens with showPopup and a new timer.
    cardFxTicker.reset(-1);
    cardFrameTicker.reset(-1);
    card->resetTicker();
    card->resetUiCanvas();
    return 1;
}

// Lets the shown level and experience catch up with the store's real values, one point per frame.
// It only changes the shown pair; the real values were already updated by the summon.
void LobbyStore::drawLvGauge(platform::Vec2 pos, int kind) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menu1Ani || !storeManager) return;
    const float s = g->scale;
    const bool units = kind == StoreManager::SUMMON_TAMSEL;
    const std::size_t k = units ? 1 : 0;
    const RXExcel& table = GameManager::Instance()->getTable("summonunitandskill");
    const int top = topSummonLevel();
    // References into the members, so the count goes on from frame to frame, starting from the
    // values showSummon stored.
    int& L = shownLevel[k];
    int& E = shownExp[k];
    const int realLevel = storeManager->get(units ? StoreManager::TAMSEL_LEVEL : StoreManager::SKILL_LEVEL).getInt();
    const int realExp = storeManager->get(units ? StoreManager::TAMSEL_EXP : StoreManager::SKILL_EXP).getInt();
    // Experience needed to leave a level, from the table's second column. A level without a row
    // gives 0, which the fraction below guards against.
    auto needOf = [&table](int level) {
        const int row = table.findRow(0, level);
        return row >= 0 ? table.getInt(row, 1) : 0;
    };

    // 1.
    if (L > top) L = top;
    const platform::Vec2 at(pos.x, pos.y - kGaugeAbove * s);
    g->setObjStr(menu1Ani, kRowResult, kFrameGauge, kObjGaugeTitle, RXStringTable::text(kStoreSummonResultTextLevel) + std::to_string(L));
    int N = needOf(L);
    // A lower level alone is enough to count on, because the real experience can be smaller after
    // a level-up than the shown one.
    const bool behind = L < realLevel || E < realExp;
    std::string label;
    float fraction = 1.0f;
    // The shown level must have reached the top too: a gauge still below it counts on up to
    // the top first, or it would count experience past its need for ever.
    if (E >= N && L == top && realLevel == top) {
        // 2.
        if (behind) ++E;
        label = "MAX (" + std::to_string(E) + ")";
    } else {
        // 3. One point a frame; a full bar steps the level.
        if (behind) {
            // Tested before adding, so the full bar is seen for one frame before the level steps.
            // From level 2 with 8 of 10 towards level 3 with 3: 9, 10, then level 3 at 0, then 1,
            // 2, 3, which takes six frames.
            const bool wasFull = E >= N;
            ++E;
            if (wasFull) {
                ++L;
                // The real level's step took the need off its experience, the top level's too.
                E = 0;
                if (L >= top) L = top;
                levelupEffect = true;
                levelupTicker.reset(1);
                N = needOf(L);
                // The title was set with the old level above, so it is written again for this
                // frame.
                g->setObjStr(menu1Ani, kRowResult, kFrameGauge, kObjGaugeTitle,
                             RXStringTable::text(kStoreSummonResultTextLevel) + std::to_string(L));
            }
        }
        // The fraction is limited to 0 to 1, since the count can pass the need. In the MAX branch
        // it keeps its starting value of 1 and the bar stays full.
        fraction = N > 0 ? std::clamp(static_cast<float>(E) / static_cast<float>(N), 0.0f, 1.0f) : 0.0f;
        label = std::to_string(E) + " / " + std::to_string(N);
    }
    g->setObjStr(menu1Ani, kRowResult, kFrameGauge, kObjGaugeLabel, label);
    platform::Vec2 origin = at;
    const platform::Vec2 fill = g->getObjPos(menu1Ani, kRowResult, kFrameGauge, kObjGaugeFill, &origin);
    // The frame without its fill, then the fill cut to the fraction.
    g->drawAniOneObj(menu1Ani, at, kRowResult, kFrameGauge, 0, nullptr);
    // The fill is drawn whole and cut by the clip, from its left edge to the fraction of the full
    // width. Title and label come after the clip is lifted, so they are not cut and lie over the
    // bar.
    g->setClip(fill.x, fill.y - 100.0f * s, kGaugeWidth * s * fraction, 200.0f * s, 1);
    g->drawAniOneObj(menu1Ani, at, kRowResult, kFrameGauge, kObjGaugeFill, nullptr);
    g->reSetClip();
    g->drawAniOneObj(menu1Ani, at, kRowResult, kFrameGauge, kObjGaugeTitle, nullptr);
    g->drawAniOneObj(menu1Ani, at, kRowResult, kFrameGauge, kObjGaugeLabel, nullptr);

    // 4.
    if (levelupEffect) {
        platform::Vec2 place = pos;
        const platform::Vec2 fx = g->getObjPos(menu1Ani, kRowResult, kFrameEffectPlace, 1, &place);
        // Plays once per level step: when the animation reports its end the flag is cleared, and a
        // further step before that restarts it through levelupTicker.
        if (g->drawAni(menu1Ani, fx, kRowLevelupEffect, &levelupTicker)) levelupEffect = false;
    }
}
