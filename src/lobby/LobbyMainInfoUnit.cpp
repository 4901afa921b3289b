// LobbyMain: the unit information popup (1) and the hero stat sheet (21).
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "growth/LobbyParty.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyArena.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu" row 12: frame 0 the panel (object 16 the name, 17 the figure), frame 6 the
// value lines; row 79 frame 0 the close button, 550 design pixels below the centre.
constexpr int kUnitRow = 12;
constexpr int kUnitPanel = 0;
constexpr int kUnitValues = 6;
constexpr int kUnitHiddenObject = 15;
constexpr int kInfoUnitCloseRow = 79;
constexpr float kUnitCloseDrop = 550.0f;
constexpr float kUnitWrap = 500.0f;
// The party screen's preview plays at this speed.
constexpr float kPreviewSpeed = 1.5f;
// UI texts of the unit popup.
constexpr int kTextLevel = 1631;
constexpr int kTextRate = 1234;
constexpr int kTextDescTitle = 1235;
constexpr int kTextRateTitle = 1236;

// "velmarch_menu" row 37: frame 0 the panel (its hit area the view), 1 close, 2 the stat sheet,
// 3/4 tab 0 (off/on), 5/6 tab 1, 7 one asset row, 12 the outside-tap area.
constexpr int kStatRow = 37;
constexpr int kStatPanel = 0;
constexpr int kStatClose = 1;
constexpr int kStatSheet = 2;
constexpr int kStatAssetRow = 7;
constexpr int kStatOutside = 12;
constexpr float kAssetPitch = 90.0f;
// Sheet objects: 0-3 the base labels, 4-7 base values, 8-11 gear values, 12-15 totals, then
// a name and a value object per ability line from 16.
constexpr int kSheetBaseLabel = 0, kSheetBase = 4, kSheetGear = 8, kSheetTotal = 12, kSheetLines = 16;
// UI texts of the stat sheet.
constexpr int kTextPerHit = 1799;
constexpr int kInfoUnitTextPemberloPaid = 1926;
constexpr int kInfoUnitTextPemberloFree = 432;

// Says how heroStatLineText turns a stored value into a percentage, where 10000 stands for 100%.
// Reduction shows how far the value lies below 10000, Bonus how far it lies above, and Plain shows
// it as it is.
enum class LineForm { Plain, Reduction, Bonus };
struct AbilityLine {
    // slot is the index of the value in the hero's record, and nameRow is the row that getBuffName
    // turns into the label.
    int slot, nameRow;
    LineForm form;
    // Adds the per-hit text to the end of the label and does not affect the value.
    bool perHit;
};
// The order here is the order on the sheet, because lines are written to consecutive objects.
// Inserting an entry shifts every later line. Each slot may appear only once, since
// heroStatLineText stops at the first match.
constexpr AbilityLine kAbilityLines[] = {
    {15, 51, LineForm::Plain, false},     {41, 57, LineForm::Plain, false},     {42, 56, LineForm::Plain, false},
    {64, 55, LineForm::Plain, true},      {18, 54, LineForm::Plain, true},      {77, 43, LineForm::Plain, false},
    {43, 16, LineForm::Plain, false},     {44, 42, LineForm::Plain, false},     {29, 36, LineForm::Plain, false},
    {45, 17, LineForm::Plain, false},     {26, 31, LineForm::Plain, false},     {46, 34, LineForm::Reduction, false},
    {30, 37, LineForm::Plain, false},     {47, 14, LineForm::Reduction, false}, {31, 32, LineForm::Plain, false},
    {48, 15, LineForm::Reduction, false}, {49, 7, LineForm::Reduction, false},  {66, 2, LineForm::Plain, false},
    {50, 60, LineForm::Plain, false},     {32, 40, LineForm::Plain, false},     {28, 9, LineForm::Plain, false},
    {51, 10, LineForm::Reduction, false}, {35, 19, LineForm::Plain, false},     {52, 20, LineForm::Reduction, false},
    {33, 13, LineForm::Plain, false},     {53, 12, LineForm::Reduction, false}, {54, 52, LineForm::Plain, false},
    {34, 18, LineForm::Plain, false},     {88, 26, LineForm::Bonus, false},     {90, 25, LineForm::Bonus, false},
    {89, 24, LineForm::Bonus, false},     {94, 1, LineForm::Plain, false},      {68, 59, LineForm::Plain, false},
    {58, 62, LineForm::Plain, false},     {67, 6, LineForm::Plain, false},
};

// The asset rows of tab 1; the jewel and time-ticket rows show their pair's sum.
// 300021, 300015 and 300020 are table rows without a kind of their own.
constexpr int kAssets[] = {ItemInfo::PEMBERLO,
                           ItemInfo::PEMBERLO_FREE,
                           ItemInfo::GOLD,
                           ItemInfo::JEWEL,
                           ItemInfo::SKILL_SUMMON_TICKET,
                           ItemInfo::UNIT_SUMMON_TICKET,
                           ItemInfo::TIME_TICKET,
                           ItemInfo::GUILD_COIN,
                           ItemInfo::GUILD_WAR_COIN,
                           ItemInfo::ARENA_COIN,
                           ItemInfo::RUNE_COIN,
                           300021,
                           300015,
                           300020,
                           ItemInfo::WING_MATERIAL,
                           ItemInfo::WING_TRAIT_MATERIAL,
                           ItemInfo::BLOCK_REWARD,
                           ItemInfo::FARM_HARVEST,
                           ItemInfo::FARM_LEVEL_MATERIAL,
                           ItemInfo::FARM_CANS,
                           ItemInfo::FARM_SEEDS,
                           ItemInfo::FARM_GOODS_1,
                           ItemInfo::FARM_GOODS_2,
                           ItemInfo::ROULETTE_TICKET,
                           ItemInfo::DICE,
                           ItemInfo::BINGO_TICKET,
                           ItemInfo::ASSET_EVENT_COIN};
// Sets the height of tab 1's scroll content, so a new asset needs only its entry above. The 27
// rows give 27 * 90 = 2430 design pixels.
constexpr int kAssetCount = static_cast<int>(std::size(kAssets));

std::string fixed(const char* format, double v) {
    char buf[64];
    // snprintf cuts a result that does not fit the 64 bytes and still terminates it, so a long
    // value cannot run past the buffer.
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

PlayerInfo* accountHero(PlayerBattleInfo* profile) { return profile ? profile->getHero() : nullptr; }

// The counter shown for an asset row: its own, or with its bonus counter for the two pairs.
long long assetAmount(int id) {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    // Without item info each row shows 0.
    if (!items) return 0;
    auto counter = [items](int c) { return items->get(static_cast<ItemInfo::ETYPE>(c)).get(); };
    if (id == ItemInfo::JEWEL) return counter(ItemInfo::JEWEL) + counter(ItemInfo::BONUS_JEWEL);
    if (id == ItemInfo::TIME_TICKET) return counter(ItemInfo::TIME_TICKET) + counter(ItemInfo::BONUS_TIME_TICKET);
    return counter(id);
}

std::string assetName(int id) {
    const std::string name = LobbyManager::Instance()->getItemName(id);
    // Tells the paid and free counters apart with the same texts that the item panel uses.
    if (id == ItemInfo::PEMBERLO) return RXStringTable::text(kInfoUnitTextPemberloPaid) + " " + name;
    if (id == ItemInfo::PEMBERLO_FREE) return RXStringTable::text(kInfoUnitTextPemberloFree) + " " + name;
    return name;
}

}  // namespace

std::string LobbyMain::displayText(const RXInteger& v) {
    // setString() fills the text inside the object, so it runs on a copy and the caller's value
    // stays untouched. If that leaves no display text, str() supplies the number.
    RXInteger copy = v;
    copy.setString();
    return copy.displayText.empty() ? copy.str() : copy.displayText;
}

// --- [SECTION] unit popup (1)

void LobbyMain::doButtonUnitInfoPopup(PlayerInfo* unit) {
    // Nothing has changed yet at this point, so a null unit leaves the current popup alone.
    if (!unit) return;
    graphics = RXGraphics::Instance();
    showPopup(0, 0);
    drawState = kPopupUnitInfo;
    infoUnit = unit;
    // The figure in the popup is the party screen's preview, drawn by drawUnitMotion. It is
    // pointed at this unit and started again from motion 0, so it does not carry on with the
    // previous unit's motion or effects. Without a party the popup opens with no figure.
    if (LobbyParty* party = LobbyManager::Instance()->lobbyParty) {
        party->selectedUnit = unit;
        party->previewTicker.reset(-1);
        party->previewTicker.setSpeed(kPreviewSpeed);
        party->previewMotion = 0;
        party->resetFX();
    }
    // Must come before the label is written, because menuAni may still be null on the first popup.
    loadMenuAnimations();
    // The draw fills object 16 with the name but does not touch object 15, so clearing that one
    // once on opening is enough.
    if (menuAni) RXGraphics::Instance()->setObjStr(menuAni, kUnitRow, kUnitPanel, kUnitHiddenObject, "");
}

// Opens the unit popup from the profile. Unlike the record popups, it keeps the unit itself and
// not a pending id. profileRestore is read in drawUnitInfoOverRewards after the popup has closed.
void LobbyMain::doHideShowUnitInfoPopup(PlayerInfo* unit) {
    infoUnit = unit;
    profileCanvas.hidePopup(kPopupUnitInfo, 1, 0);
    profileRestore = true;
}

// Drawn with the item panel over the reward overlays (paint step 13), whose icons open it; not
// while the profile lies over the closed popup.
void LobbyMain::drawUnitInfoPopup(unsigned char) {}

void LobbyMain::drawUnitInfoOverRewards(unsigned char enabled) {
    // drawState alone is not enough: it still names this popup while the profile lies on top, so
    // the open profile has to be ruled out as well.
    if (drawState != kPopupUnitInfo || profileOpen) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    PlayerInfo* unit = infoUnit;
    auto close = [this](int) { hidePopup(-1, 1, 0); };
    g->resetButton();
    if (menuAni && unit) {
        g->drawEmptyButton(menuAni, kUnitRow, kUnitPanel, 0, platform::Vec2(g->centerX, g->centerY), close,
                           enabled != 0, nullptr, false, 0, 1);
        // Size and opacity follow the popup's opening and closing, and both are reset to 1 below
        // because the graphics object is shared by the draws that follow.
        g->setAniSize(popupScale);
        g->setAlphaF(popupScale);
        // A record whose stats were never built has no name of its own yet.
        const std::string name =
            unit->name.empty() ? LobbyManager::Instance()->getItemName(unit->getInt(PlayerInfo::DATA_ID)) : unit->name;
        g->setObjStr(menuAni, kUnitRow, kUnitPanel, 16, name);
        g->drawAniOneFrameCenter(menuAni, kUnitRow, kUnitPanel, nullptr);

        // The wrap width shrinks with the popup so that it stays in proportion to the text. It is
        // cleared after the value frame, before anything else is drawn.
        g->fntSetLineWidth(kUnitWrap * s * popupScale);
        const int grade = unit->getInt(6);
        LobbyManager* lobby = LobbyManager::Instance();
        g->setObjStr(menuAni, kUnitRow, kUnitValues, 1, name);
        // The grade title is wrapped in a colour tag, with the colour taken from the grade.
        g->setObjStr(menuAni, kUnitRow, kUnitValues, 3,
                     "<c" + lobby->getGradeColorString(grade) + ">" + lobby->getGradeTitle(grade) + "</c>");
        g->setObjStr(menuAni, kUnitRow, kUnitValues, 4,
                     RXStringTable::text(kTextLevel) + RXUtil::addComma(unit->level));
        // The two values are stored in different units: slot 9 in ten-thousandths and slot 98 in
        // thousandths. A stored 15000 in the first and 1500 in the second both show as 1.500.
        g->setObjStr(menuAni, kUnitRow, kUnitValues, 7, fixed("%.3f", unit->getInt(9) / 10000.0));
        g->setObjStr(menuAni, kUnitRow, kUnitValues, 8, fixed("%.3f", unit->getInt(98) / 1000.0));
        g->setObjStr(menuAni, kUnitRow, kUnitValues, 9,
                     RXStringTable::text(kTextDescTitle) + " : " + unit->partyEffectText);
        std::string rate = RXStringTable::text(kTextRate);
        // Slot 86 holds hundredths, so 1250 becomes "12.5". The number replaces the "[n]" marker
        // in the text, and a text without the marker is shown unchanged.
        const std::string value = fixed("%.1f", unit->getInt(86) / 100.0);
        const std::size_t at = rate.find("[n]");
        if (at != std::string::npos) rate.replace(at, 3, value);
        g->setObjStr(menuAni, kUnitRow, kUnitValues, 10, RXStringTable::text(kTextRateTitle) + " : " + rate);
        g->drawAniOneFrameCenter(menuAni, kUnitRow, kUnitValues, nullptr);
        g->fntSetLineWidth(0.0f);

        platform::Vec2 centre(g->centerX, g->centerY);
        lobby->drawPlayerOnlyIcon(g->getObjPos(menuAni, kUnitRow, kUnitValues, 0, &centre), unit, 1.0f, 0, 0, 0, 0, 0);
        if (LobbyParty* party = lobby->lobbyParty)
            party->drawUnitMotion(g->getObjPos(menuAni, kUnitRow, kUnitPanel, 17, &centre));

        // The distance from the centre is scaled with the popup, so the button moves along with
        // the panel. At screen scale 1 and half popup size it sits 275 pixels below the centre.
        g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kInfoUnitCloseRow, 0,
                            platform::Vec2(g->centerX, g->centerY + kUnitCloseDrop * s * popupScale), close,
                            {.active = enabled});
    }
    // Set outside the block above, so the popup can be left with the back button even if the
    // animation or the unit is missing.
    g->setBackButtonAction(close, enabled);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // From here on the code runs only once the popup has finished closing.
    if (!getPopupScale()) return;
    if (profileRestore) {
        // drawState stays 1: the closed popup lies under the profile until that closes.
        profileRestore = false;
        doRestoreShowPlayerInfo();
    } else {
        drawState = 0;
    }
    LobbyParty* party = LobbyManager::Instance()->lobbyParty;
    NormalBattleInfo* deck = accountProfile ? accountProfile->getNormalBattleInfo() : nullptr;
    // The preview is dropped when the unit shown is not in the deck, which getSlotIdx reports as
    // -1, or when there is no deck to ask. For a unit in the deck the animation is kept.
    if (party && party->previewAni && (!deck || deck->getSlotIdx(unit) == -1)) party->previewAni = nullptr;
}

// --- [SECTION] hero stat sheet (21)

std::string LobbyMain::heroStatLineText(int slot, long long value) {
    // Converts ten-thousandths to a percentage with two decimals. A Plain 1234 gives 12.34%, a
    // Reduction of 8500 gives 10000 - 8500 = 1500 or 15.00%, and a Bonus of 12500 gives 25.00%.
    // Reduction and Bonus stop at 0, so a Reduction of 11000 shows 0.00%. A slot missing from the
    // table is treated as Plain.
    long long v = value;
    for (const AbilityLine& line : kAbilityLines) {
        if (line.slot != slot) continue;
        if (line.form == LineForm::Reduction) v = std::max(10000 - value, 0LL);
        if (line.form == LineForm::Bonus) v = std::max(value - 10000, 0LL);
        break;
    }
    return fixed("%.2f%%", static_cast<double>(v) / 10000.0 * 100.0);
}

void LobbyMain::doButtonShowHeroStatPopup() {
    graphics = RXGraphics::Instance();
    showPopup(0, 0);
    drawState = kPopupHeroStat;
    heroStatTab = 0;
    // Called directly, because doButtonHeroStatInfoPopupTap would return at once with the tab
    // already set to 0 and the sheet would not be filled.
    doSetHeroStatInfoPopupTap(0);
}

void LobbyMain::doButtonHeroStatInfoPopupTap(int tab) {
    // A tap on the tab already showing does nothing, which also keeps its scroll position.
    if (tab == heroStatTab) return;
    heroStatTab = tab;
    doSetHeroStatInfoPopupTap(tab);
}

void LobbyMain::doSetHeroStatInfoPopupTap(int tab) {
    RXGraphics* g = RXGraphics::Instance();
    // The view and the sheet height are measured from the animation, so it has to be loaded first.
    // If it is still missing, the old view and scroll stay in place.
    loadMenuAnimations();
    if (!menuAni) return;
    const float s = g->scale;
    AREARECT* view = g->getHitRect(menuAni, kStatRow, kStatPanel, 0, 0);
    // The hit area is given relative to the screen centre, so the centre is added to get screen
    // coordinates. Without one, the view is the full width and 800 design pixels high around the
    // centre.
    heroStatView = view ? platform::Rect(view->x + g->centerX, view->y + g->centerY, view->width, view->height)
                        : platform::Rect(0.0f, g->centerY - 400.0f * s, g->width, 800.0f * s);
    // The height of the asset list. Tab 0 replaces it with the sheet's own height or, if that is
    // unknown, with the view's height, which leaves nothing to scroll.
    float content = kAssetCount * kAssetPitch * s;
    if (tab == 0) {
        AREARECT* sheet = g->getHitRect(menuAni, kStatRow, kStatSheet, 0, 0);
        content = sheet ? sheet->height : heroStatView.size.height;
        PlayerInfo* hero = accountHero(accountProfile);
        // The sheet's texts are collected here as pairs of object and text, and each draw writes
        // them out again. They are therefore a snapshot from when the tab was opened, while the
        // asset rows read their counters in every draw. Without the clear, old pairs would pile
        // up.
        heroStatSheet.clear();
        auto text = [this](int object, const std::string& t) { heroStatSheet.emplace_back(object, t); };
        LobbyManager* lobby = LobbyManager::Instance();
        // The base, gear and total groups below follow the order of these four labels, so a change
        // here has to be made in all of them.
        const int labels[4] = {21, 22, 23, 1};
        for (int i = 0; i < 4; ++i) text(kSheetBaseLabel + i, lobby->getBuffName(labels[i]));
        if (accountProfile) {
            const auto& d = accountProfile->heroDisplay;
            // The hero's own speed is in thousandths and the profile's in ten-thousandths, so they
            // are converted separately. A d[3] of 15000 and a slot 21 of 250 give 1.5 + 0.25 =
            // 1.75.
            const double heroSpeed = hero ? hero->getInt(21) / 1000.0 : 0.0;
            // Base HP, attack and defence; the sheet lists attack before defence.
            text(kSheetBase + 0, LobbyMain::displayText(d[0]));
            text(kSheetBase + 1, LobbyMain::displayText(d[2]));
            text(kSheetBase + 2, LobbyMain::displayText(d[1]));
            text(kSheetBase + 3, fixed("%.2f", d[3].getDouble() / 10000.0 + heroSpeed));
            // The gear values follow at d[4] to d[7] with the same swap of the middle two. The
            // hero's own speed is left out here, as it already counts in the base value.
            text(kSheetGear + 0, LobbyMain::displayText(d[4]));
            text(kSheetGear + 1, LobbyMain::displayText(d[6]));
            text(kSheetGear + 2, LobbyMain::displayText(d[5]));
            text(kSheetGear + 3, fixed("%.2f", d[7].getDouble() / 10000.0));
        }
        if (hero) {
            // The totals come from the hero's record and are not added up from the two groups
            // above. Only the speed is put together here, again from two different units.
            text(kSheetTotal + 0, LobbyMain::displayText(hero->get(71)));
            text(kSheetTotal + 1, LobbyMain::displayText(hero->get(38)));
            text(kSheetTotal + 2, LobbyMain::displayText(hero->get(73)));
            text(kSheetTotal + 3, fixed("%.2f", hero->getInt(40) / 10000.0 + hero->getInt(21) / 1000.0));
        }
        // Each line takes two objects, the name and then the value. The first table entry fills 16
        // and 17, the second 18 and 19, and so on, so the counter must advance for both.
        int object = kSheetLines;
        for (const AbilityLine& line : kAbilityLines) {
            std::string name = lobby->getBuffName(line.nameRow);
            if (line.perHit) name += RXStringTable::text(kTextPerHit);
            text(object++, name);
            text(object++, heroStatLineText(line.slot, hero ? hero->get(line.slot).get() : 0));
        }
    }
    const float top = heroStatView.origin.y;
    g->setScroll(&heroStatScroll, 1, 0, static_cast<int>(content), 0, 0, static_cast<int>(heroStatView.size.height),
                 0, 10, false, 0, 1.0f);
    // Puts the shown position on the target at once, so a newly opened tab does not slide there
    // from where the previous one was left.
    heroStatScroll.shown = heroStatScroll.target;
    heroStatScroll.windowX = 0.0f;
    heroStatScroll.windowY = top;
    heroStatScroll.windowW = g->width;
    heroStatScroll.windowH = heroStatView.size.height;
    // The scroll area spans the full screen width, so a drag beside the panel at the view's height
    // counts too.
    g->setScrollRect(0.0f, top, g->width, heroStatView.size.height);
}

void LobbyMain::drawHeroStatInfoPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    auto close = [this](int) { hidePopup(-1, 1, 0); };
    g->resetButton();
    g->setBackButtonAction(close, 1);
    if (menuAni) {
        const platform::Vec2 centre(g->centerX, g->centerY);
        g->drawEmptyButton(menuAni, kStatRow, kStatOutside, 0, centre, close, enabled != 0, nullptr, false, 0, 1);
        g->setAniSize(popupScale);
        g->setAlphaF(popupScale);
        g->drawAniOneFrameCenter(menuAni, kStatRow, kStatPanel, nullptr);
        g->drawButton(menuAni, kStatRow, kStatClose, centre, close, {.active = enabled});
        // The selected tab uses its "on" frame and remains a button, and the tap handler ignores a
        // press on it.
        g->drawButton(menuAni, kStatRow, heroStatTab == 0 ? 4 : 3, centre,
                      [this](int) { doButtonHeroStatInfoPopupTap(0); }, {.active = enabled});
        g->drawButton(menuAni, kStatRow, heroStatTab == 1 ? 6 : 5, centre,
                      [this](int) { doButtonHeroStatInfoPopupTap(1); }, {.active = enabled});

        const platform::Rect& view = heroStatView;
        // Keeps the scrolled content inside the view. It has to be undone before the method ends,
        // or everything drawn later would be cut to the same rectangle.
        g->setClip(view.origin.x, view.origin.y, view.size.width, view.size.height, 0);
        const int at = g->getScrollPos(&heroStatScroll, enabled, 0);
        // The scroll position is added to the view's top edge. With the view at 200 and a position
        // of -90, the content starts at 110 and its first 90 pixels are clipped.
        const float contentTop = view.origin.y + static_cast<float>(at);
        if (heroStatTab == 0) {
            AREARECT* sheet = g->getHitRect(menuAni, kStatRow, kStatSheet, 0, 0);
            const float sheetTop = sheet ? sheet->y : 0.0f;
            for (const auto& [object, text] : heroStatSheet) g->setObjStr(menuAni, kStatRow, kStatSheet, object, text);
            // The frame is placed by its origin, not by its top edge, so the hit area's offset is
            // subtracted. With a sheet top of -400 and a content top of 200, the origin goes to
            // 600 and the sheet begins at 200.
            g->drawAniOneFrame(menuAni, g->centerX, contentTop - sheetTop, kStatRow, kStatSheet, nullptr);
        } else {
            // Rows are placed by their centre, so the first lies half a pitch down. At scale 1 the
            // centres are 45, 135 and 225 pixels below the content top.
            float y = contentTop + kAssetPitch / 2.0f * s;
            LobbyManager* lobby = LobbyManager::Instance();
            for (int id : kAssets) {
                const platform::Vec2 rowAt(g->centerX, y);
                g->drawAniOneObj(menuAni, rowAt, kStatRow, kStatAssetRow, 3, nullptr);
                g->drawAniOneObjStr(menuAni, rowAt, kStatRow, kStatAssetRow, 0, assetName(id), nullptr);
                g->drawAniOneObjStr(menuAni, rowAt, kStatRow, kStatAssetRow, 1, std::to_string(assetAmount(id)),
                                    nullptr);
                platform::Vec2 origin = rowAt;
                const platform::Vec2 icon = g->getObjPos(menuAni, kStatRow, kStatAssetRow, 2, &origin);
                // The flag after the 1 depends on the row's centre: it is 0 for a row that has
                // scrolled to or above the view's top edge.
                lobby->drawItemIcon(icon, id, 0.8f, 1, y > view.origin.y ? 1 : 0, nullptr);
                y += kAssetPitch * s;
                // Rows only go downwards, so once one starts below the screen the rest cannot be
                // seen. Rows above the view are still drawn, and the clip hides them.
                if (y > g->height) break;
            }
        }
        g->reSetClip();
    }
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // The sheet has no profile to return to, so the end of the closing animation simply clears the
    // state.
    if (getPopupScale()) drawState = 0;
}
