// LobbyParty: the unit information popup, equip and unequip, levelling one unit or every
// unit at once with the result popup, and the unit's animated preview.
#include <algorithm>
#include <cstdio>

#include "battle/PlayerManager.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyParty.h"
#include "growth/PartyActions.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kPartyUnitInfoTextResultTitle = 9;
constexpr int kPartyUnitInfoTextUnequip = 611;
constexpr int kPartyUnitInfoTextEquip = 612;
constexpr int kTextBonusShare = 1234;
constexpr int kTextInfo = 1235;
constexpr int kTextShare = 1236;
constexpr int kPartyUnitInfoTextLevelPrefix = 1631;
constexpr int kUpgradeTintRow = 32;
constexpr int kUpgradeRow = 31;
constexpr int kLevelupFxRow = 34;
// Five columns of 130 take 650 of the 720 design pixels, so a full row of results fits across the
// screen.
constexpr int kResultColumns = 5;
constexpr float kResultCellWidth = 130.0f;
constexpr float kPreviewSpeed = 1.5f;
// Moves the block of results up from the middle of the design, leaving space for the popup's
// button underneath.
constexpr float kResultButtonRoom = 45.0f;
// The result popup's height beyond its rows: title band and button.
constexpr float kResultFrame = 320.0f;
const char* const kPartyUnitInfoLevelupSound = "5016.mp3";

RXGraphics* partyUnitInfoGfx() { return RXGraphics::Instance(); }

// Gives 0 for a missing sheet or row, which the result popup treats like a very short row, so it
// does not wait for an animation that cannot run.
int rowFrames(RXAnimationInfo* ani, int row) {
    if (!ani || row < 0 || row >= static_cast<int>(ani->rows.size())) return 0;
    return ani->rows[static_cast<std::size_t>(row)].frameCount;
}

// The level must not be negative: the cast to unsigned would turn it into a huge number.
std::string levelText(long long level) {
    return RXStringTable::text(kPartyUnitInfoTextLevelPrefix) + RXUtil::addComma(static_cast<unsigned long long>(level), 0, 0);
}

// The format must hold exactly one conversion for a double. Results longer than 63 characters are
// cut off.
std::string format(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// A design rectangle of the popup, scaled about the screen centre by the popup's scale.
platform::Rect popupRect(const partylayout::Box& b, float scale) {
    const platform::Rect r = partylayout::onScreen(b);
    RXGraphics* g = partyUnitInfoGfx();
    // Scaling moves the corner towards the centre as well as shrinking the size. With a centre at
    // x 360 and a scale of 0.5, a panel from 60 with width 600 becomes one from 210 with width
    // 300, still centred. At scale 1 nothing changes.
    const float cx = g->centerX, cy = g->centerY;
    return platform::Rect(cx + (r.origin.x - cx) * scale, cy + (r.origin.y - cy) * scale, r.size.width * scale,
                          r.size.height * scale);
}

void line(float x, float y, const std::string& text, float size, float scale) {
    RXGraphics* g = partyUnitInfoGfx();
    const platform::Rect p = popupRect(partylayout::Box{x, y, 0, 0}, scale);
    // The popup's scale goes into the font size too, so the text grows together with the panel
    // around it.
    g->fntSetSize(size * g->scale * scale);
    g->setColor(255, 255, 255);
    g->drawString(p.origin.x, p.origin.y, text, 0x11);
}

// Expects a rectangle already in screen pixels, usually from popupRect.
void fill(const platform::Rect& r, int red, int green, int blue) {
    RXGraphics* g = partyUnitInfoGfx();
    g->setColor(red, green, blue);
    g->fillRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}
}  // namespace

void LobbyParty::doButtonUnitInfo(PlayerInfo* unit) {
    if (!unit || !deckRecord) return;
    // Remembered for as long as the popup is open, where it decides between equip and unequip.
    // Both actions close the popup, so the value is taken afresh at the next opening.
    notInDeck = deckRecord->getSlotIdx(unit) == -1;
    setState(kStateUnitInfo);
    unit->isNew = 0;
    selectedUnit = unit;
    // The preview starts over for each unit, so nothing carries on from the unit shown before.
    previewTicker.reset(-1);
    previewTicker.setSpeed(kPreviewSpeed);
    previewMotion = 0;
    hitEffects.clear();
    showPopup(0, 0);
}

void LobbyParty::doButtonShowUnitInfo(PlayerInfo* unit, int, bool) {
    // Lets the popup be asked for before the screen was ever drawn. Init is skipped when a record
    // exists, since it would reset the tab.
    if (!deckRecord) init();
    doButtonUnitInfo(unit);
    if (unit) unit->playEffect();
}

void LobbyParty::doButtonHideUnitInfoPopup() {
    // Level up all used effectTicker2 for its result tint. It goes back to -1, the setting init
    // gives it for the arrows in the slots and the grid.
    if (state == kStateAllLevelup && profile)
        for (const auto& unit : profile->getUnitList()) unit->effectTicker2.reset(-1);
    // Only starts the closing animation. The state stays as it is until the popup's draw notices
    // the end and calls closePopupEnded.
    hidePopup(-1, 1, 0);
}

void LobbyParty::closePopupEnded() {
    // The change of state also sets up the list again, so the grid reflects what was done in the
    // popup.
    setState(kStateNone);
    drawState = 0;
}

// --- Equip and unequip

void LobbyParty::doButtonEquipSlot() {
    hidePopup(-1, 1, 0);
    if (!deckRecord || !selectedUnit) return;
    const ActionResult result = equipUnit(*deckRecord, profile, *selectedUnit);
    LobbyManager::Instance()->showResult(result);
    // The slot is looked up after equipping, because only then does the unit have one. The flash
    // is marked pending now and plays once the popup has gone.
    if (result.applied) startEquip(deckRecord->isInSlot(selectedUnit), 0.0f);
}

void LobbyParty::doButtonUnEquipSlot() {
    if (deckRecord && selectedUnit) unequipUnit(*deckRecord, profile, *selectedUnit);
    hidePopup(-1, 1, 0);
}

// --- Levelling

void LobbyParty::doButtonUnitLevelup() {
    PlayerInfo* unit = selectedUnit;
    if (!unit) return;
    const ActionResult result = levelupUnit(profile, *unit);
    LobbyManager::Instance()->showResult(result);
    // A refused level-up only shows its message. The effect and the sound are kept for one that
    // went through, and the popup stays open either way so the player can press again.
    if (!result.applied) return;
    // drawUnitMotion plays the effect while this flag is set and clears it when the row has ended.
    unit->levelupEffect = 1;
    unit->ticker.reset(1);
    unit->effectTicker.reset(1);
    RXSound::Instance()->playEffect(kPartyUnitInfoLevelupSound);
}

void LobbyParty::doButtonAllLevelupPlayer() {
    if (!profile) return;
    const ActionResult result = levelupAllUnits(*profile, levelupResults);
    if (!result.applied) return;
    for (PlayerInfo* unit : levelupResults) {
        if (unit->levelupEffect) continue;
        unit->ticker.reset(1);
        unit->effectTicker2.reset(1);
        unit->effectTicker.reset(1);
        unit->levelupEffect = 1;
    }
    LobbyManager::Instance()->showResult(result);
    const int count = static_cast<int>(levelupResults.size());
    // Rounds up, so 12 units take 3 rows. With a row height of 1.1 * 150 = 165, the block then
    // starts at 700 - 45 - 247.5 = 407.5, where 700 is half the design height.
    resultRows = (count + kResultColumns - 1) / kResultColumns;
    resultRowHeight = 1.1f * partylayout::kCellHeight;
    // Centred above the popup's button.
    resultTop = 700.0f - kResultButtonRoom - resultRowHeight * static_cast<float>(resultRows) / 2.0f;
    // The clock has to be back at 0 before the popup draws, since it decides which results are
    // visible.
    resultClock = 0.0f;
    setState(kStateAllLevelup);
    showPopup(0, 0);
    RXSound::Instance()->playEffect(kPartyUnitInfoLevelupSound);
}

// --- The popups

void LobbyParty::drawUnitInfoPopup(bool input) {
    using namespace partylayout;
    RXGraphics* g = partyUnitInfoGfx();
    // True means that the closing animation has finished. The state is put back here and the rest
    // is skipped, so nothing is drawn for a popup that is gone.
    if (getPopupScale()) {
        closePopupEnded();
        return;
    }
    PlayerInfo* unit = selectedUnit;
    if (!unit) return;
    const float k = popupScale;
    // Buttons react only when the popup is fully open. A tap during the opening or closing
    // animation does nothing, so an action cannot be triggered a second time while the popup
    // closes.
    const bool live = input && popupOpening == 1 && !popupAnimating;
    g->resetButton();
    // A tap anywhere outside the popup's own buttons closes it; the buttons come after, on top.
    auto close = [this](int) { doButtonHideUnitInfoPopup(); };
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, live, nullptr, 0, 0);
    g->setBackButtonAction(close, 1);

    // The popup fades with its scale. The clamp keeps the alpha valid whatever the scale is, and
    // the end of the method sets it back to 1.
    g->setAlphaF(std::clamp(k, 0.0f, 1.0f));
    fill(popupRect(kInfoPanel, k), 30, 34, 56);
    const platform::Rect x = popupRect(kInfoClose, k);
    fill(x, 90, 40, 40);
    line(kInfoClose.x + kInfoClose.w / 2, kInfoClose.y + kInfoClose.h / 2, "X", 0.5f, k);
    g->drawEmptyButton(x.origin.x, x.origin.y, x.size.width, x.size.height, close, live, nullptr, 0, 0);

    LobbyManager* lobby = LobbyManager::Instance();
    const int grade = unit->getInt(PlayerInfo::GRADE);
    line(360, 340, unit->name, 0.55f, k);
    line(360, 390, "<c" + lobby->getGradeColorString(grade) + ">" + lobby->getGradeTitle(grade) + "</c>", 0.42f, k);
    line(360, 435, levelText(unit->level.getInt()), 0.42f, k);
    line(360, 490, format("%.3f", unit->get(9).getDouble() / 10000.0), 0.38f, k);
    line(360, 530, format("%.2f", unit->get(98).getDouble() / 1000.0), 0.38f, k);
    line(360, 570, RXStringTable::text(kTextInfo) + " : " + unit->partyEffectText, 0.36f, k);
    line(360, 610,
         RXStringTable::text(kTextShare) + " : " +
             RXUtil::replaceString(RXStringTable::text(kTextBonusShare), "[n]",
                                   format("%.1f", unit->get(PlayerInfo::HERO_BONUS).getDouble() / 100.0)),
         0.36f, k);

    const platform::Rect icon = popupRect(Box{120, 680, 140, 140}, k);
    g->setAniSize(k);
    lobby->drawPlayerOnlyIcon(platform::Vec2(icon.origin.x + icon.size.width / 2, icon.origin.y + icon.size.height / 2),
                              unit, k, 0, 1, 1, 0, 0);
    g->setAniSize(1.0f);
    const platform::Rect gauge = popupRect(Box{120, 860, 480, 24}, k);
    // drawGauge wants screen pixels, so the design box goes through popupRect first and its centre
    // and width are passed on.
    drawGauge(platform::Vec2(gauge.origin.x + gauge.size.width / 2, gauge.origin.y + gauge.size.height / 2),
              gauge.size.width, unit);

    // A unit at level 0 gets neither button: there is nothing to equip or level yet, only its
    // information to read.
    if (unit->level > 0) {
        const platform::Rect a = popupRect(kInfoEquipButton, k);
        fill(a, 40, 80, 60);
        line(kInfoEquipButton.x + kInfoEquipButton.w / 2, kInfoEquipButton.y + kInfoEquipButton.h / 2,
             RXStringTable::text(notInDeck ? kPartyUnitInfoTextEquip : kPartyUnitInfoTextUnequip), 0.42f, k);
        g->drawEmptyButton(
            a.origin.x, a.origin.y, a.size.width, a.size.height,
            [this](int) {
                // Decided when the button is pressed, from the same flag that chose the caption.
                if (notInDeck)
                    doButtonEquipSlot();
                else
                    doButtonUnEquipSlot();
            },
            live, nullptr, 0, 0);
        const platform::Rect l = popupRect(kInfoLevelupButton, k);
        fill(l, 60, 60, 110);
        line(kInfoLevelupButton.x + kInfoLevelupButton.w / 2, kInfoLevelupButton.y + kInfoLevelupButton.h / 2,
             "LEVEL UP", 0.42f, k);
        RXBUTTON* b = g->drawEmptyButton(
            l.origin.x, l.origin.y, l.size.width, l.size.height, [this](int) { doButtonUnitLevelup(); }, live, nullptr,
            0, 0);
        if (b && unit->badges[PlayerInfo::BADGE_LEVELUP])
            g->drawButtonDot(b, platform::Vec2(l.origin.x + l.size.width, l.origin.y));
    }
    // A box without size serves as a point, so the preview keeps its place in the panel while the
    // popup scales.
    const platform::Rect preview = popupRect(Box{480, 820, 0, 0}, k);
    drawUnitMotion(preview.origin);
    g->setAlphaF(1.0f);
}

void LobbyParty::drawAllLevelupPopup(bool input) {
    RXGraphics* g = partyUnitInfoGfx();
    if (getPopupScale()) {
        closePopupEnded();
        return;
    }
    const bool open = popupOpening == 1 && !popupAnimating;
    g->resetButton();
    LobbyManager* lobby = LobbyManager::Instance();
    auto close = [this](int) { doButtonHideUnitInfoPopup(); };
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    lobby->drawPopup(RXStringTable::text(kPartyUnitInfoTextResultTitle),
                     (resultRowHeight * static_cast<float>(resultRows) + kResultFrame) * g->scale,
                     input && open ? 1 : 0, close);
    g->setBackButtonAction(close, 1);
    g->setAlphaF(1.0f);
    // The results wait until the popup is fully open, and so does their clock, so the first one
    // does not start unseen behind the opening animation.
    if (!open) return;
    resultClock += g->frameTime;
    const float s = g->scale;
    for (std::size_t n = 0; n < levelupResults.size(); ++n) {
        const float kf = static_cast<float>(n);
        // Result n appears once the clock passes 0.1 * n seconds. Those after it are due later
        // still, so the loop can stop.
        if (resultClock <= 0.1f * kf) break;
        // Only the first two results visibly grow. Result 0 goes from 0 to 1 in 0.1 seconds,
        // result 1 enters at (0.1 - 0.02) * 10 = 0.8, and from result 2 on the value is above 1
        // and clamped.
        const float scale = std::min(std::max((resultClock - 0.02f * kf) * 10.0f, 0.0f), 1.0f);
        PlayerInfo* unit = levelupResults[n];
        const int col = static_cast<int>(n) % kResultColumns, row = static_cast<int>(n) / kResultColumns;
        // Each row centred on the screen: a short last row too.
        const int inRow = std::min(kResultColumns, static_cast<int>(levelupResults.size()) - row * kResultColumns);
        // With 7 results the second row holds 2, placed at 360 - 65 = 295 and 360 + 65 = 425. A
        // full row runs from 100 to 620.
        const float x = 360.0f + kResultCellWidth * (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.0f);
        const platform::Rect c = partylayout::onScreen(
            partylayout::Box{x, resultTop + resultRowHeight * (static_cast<float>(row) + 0.5f), 0, 0});
        const platform::Vec2 centre = c.origin;
        g->setAniSize(scale);
        // A row of two frames or fewer never passes frame 1: nothing to wait for then.
        if (unit->effectTicker2.frame > 1 || rowFrames(upgradeBgAni, kUpgradeTintRow) <= 2) {
            lobby->drawPlayerOnlyIcon(centre, unit, 0.9f * scale, 0, 0, 0, 0, 0);
            g->fntSetSize(0.28f * s * scale);
            g->setColor(255, 255, 255);
            g->drawString(centre.x, centre.y + 62 * s * scale,
                          levelText(unit->levelBefore) + " > " + levelText(unit->level.getInt()), 0x11);
        }
        g->setAniSize(scale);
        // Only the tint row takes the grade's colour. It is set back to white before the next row,
        // which would be coloured as well.
        g->setAniColor(lobby->getGradeColor(unit->getInt(PlayerInfo::GRADE)));
        g->drawAni(upgradeBgAni, centre, kUpgradeTintRow, &unit->effectTicker2);
        g->setAniColorF(1.0f, 1.0f, 1.0f);
        g->drawAni(upgradeBgAni, centre, kUpgradeRow, &unit->ticker);
        g->setAniSize(1.0f);
    }
}

void LobbyParty::drawUnitMotion(platform::Vec2 position) {
    PlayerInfo* unit = selectedUnit;
    if (!unit) return;
    RXGraphics* g = partyUnitInfoGfx();
    // While a battle is active the sheet is looked up by name on each draw, so choosing another
    // unit needs no extra step.
    if (PlayerManager* battle = PlayerManager::getActive()) previewAni = battle->getPlayerAni(unit->aniName);
    if (previewAni) {
        g->setAniCostume(unit->getInt(PlayerInfo::LOOK));
        // Stat 63 counts ten-thousandths, and the preview is shown at 0.7 of that: 10000 gives 0.7
        // and 15000 gives 1.05.
        g->setAniSize(unit->get(63).getDouble() / 10000.0 * 0.7);
        const bool mirror = unit->kind() == PlayerInfo::KIND_UNIT && unit->getInt(2) == 2;
        g->setAniFlip(mirror);
        g->drawAni(previewAni, position, 0, &previewTicker);
        // Flip, costume and size are settings of the shared graphics object and would carry over
        // to whatever is drawn next.
        g->setAniFlip(false);
        g->setAniCostume(0);
        g->setAniSize(1.0f);
    }
    if (unit->levelupEffect) {
        g->setAniSize(1.5f);
        const bool ended =
            g->drawAni(menu1Ani, position.x, position.y - 50.0f * g->scale, kLevelupFxRow, &unit->effectTicker);
        g->setAniSize(1.0f);
        // Without the sheet the row may never report its end, so the flag is cleared then too.
        // Otherwise the effect would stay switched on for this unit.
        if (ended || !menu1Ani) {
            unit->levelupEffect = 0;
            unit->effectTicker.rewind();
        }
    }
}

void LobbyParty::resetFX() {
    for (RXTicker& t : hitEffects) t.reset(1);
    hitEffects.clear();
}
