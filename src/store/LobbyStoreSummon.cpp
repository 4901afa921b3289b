// LobbyStore: the summon tab (panels, summon animation, level bar, offer, header) and the
// summon rates popup.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUI.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/UserDefault.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

// Draws the summon tab and runs its rates popup, both following selectedSummonTab. summonAniState
// moves from intro to idle, and from playing through idle to a result state, with summonTicker
// shared by the intro and summon animations. Opening the popup gathers the records, the count per
// grade, the texts and the scroll window once; drawSummonHelpPopup then reads them on each draw.
// Stepping the level reloads only the rates, since the records and counts do not depend on it.
constexpr int kStoreSummonRowStore = 17;
// Row 17's frames: 0 and 1 the panels (by kind), 2 the header, 3 and 4 the offer's frame
// (units, skills), 10 the level, 11 the bar; the panel buttons, selected / not.
constexpr int kStoreSummonFrameHeader = 2;
constexpr int kFrameOfferUnits = 3, kFrameOfferSkills = 4;
constexpr int kFrameSkillOn = 5, kFrameSkillOff = 21;
constexpr int kFrameUnitOn = 6, kFrameUnitOff = 22;
constexpr int kFrameLevel = 10, kFrameBar = 11;
// Object numbers count within their own frame: kObjLevel belongs to kFrameLevel, the two bar
// objects to kFrameBar.
constexpr int kObjLevel = 1, kObjBarFill = 0, kObjBarLabel = 1;
constexpr int kObjHeaderDiamonds = 2, kObjHeaderSkillTickets = 8, kObjHeaderUnitTickets = 5;
// Each icon's object comes just before the object of its amount: 1 and 2, 7 and 8, 4 and 5.
constexpr int kObjIconDiamonds = 1, kObjIconSkillTickets = 7, kObjIconUnitTickets = 4;
// Summon animations: intro, idle, summon (units, skills), and the decoration.
constexpr int kRowIntroUnits = 18, kRowIdleUnits = 19, kRowSummonUnits = 20;
constexpr int kRowIntroSkills = 21, kRowIdleSkills = 22, kRowSummonSkills = 23;
constexpr int kRowDecoration = 24;
constexpr float kSummonAniSize = 0.9f;
constexpr float kSummonAniTop = 120.0f;
// The bar's full width in design pixels, as the sheet draws it.
constexpr float kStoreSummonBarWidth = 400.0f;
constexpr int kTextLevel = 1631;
constexpr float kIconSize = 0.5f;

// The rates popup: the help texts' rows, its panel and its list.
constexpr int kHelpTitleRow = 52, kHelpTextRow = 53;
constexpr int kGodWeaponUnit = 1029;
constexpr float kHelpWidth = 640.0f, kHelpHeight = 1000.0f;
constexpr float kHelpCell = 120.0f;
constexpr int kHelpColumns = 5;
constexpr const char* kRatesPageKey = "SUMMON_RATES_PAGE";

// The popup keeps the texts it gets from here, so a language change shows up the next time it is
// opened.
std::string helpRow(int row) {
    const RXExcel& table = GameManager::Instance()->getTable("string_help_" + GameManager::languageCode());
    return table.getString(row);
}

}  // namespace

// --- The summon tab

void LobbyStore::drawStoreSummon(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menu1Ani) return;
    const float s = g->scale;
    // Any tab value other than SUMMON_SKILL is treated as the unit tab. k can therefore only be
    // one of the two kinds, which matters because it is used directly as the panel's frame number.
    const StoreManager::ESUMMONTYPE k =
        selectedSummonTab == StoreManager::SUMMON_SKILL ? StoreManager::SUMMON_SKILL : StoreManager::SUMMON_TAMSEL;
    const bool units = k == StoreManager::SUMMON_TAMSEL;
    // While the summon plays, the tab takes no input.
    const unsigned char input = enabled && summonAniState != kSummonPlaying ? 1 : 0;

    // 1. The panel; its backdrop reaches past its design height and is kept below the main
    // lobby's header.
    g->setClip(0.0f, headerEdge, g->width, g->height - headerEdge, 0);
    g->drawAniOneFrame(menu1Ani, panelPoint, kStoreSummonRowStore, k, nullptr);
    g->reSetClip();

    // 2. The summon animation, then the decoration.
    const platform::Vec2 aniAt(g->centerX, panelPoint.y + kSummonAniTop * s);
    const float size = g->aniSize;
    // Scales the size in force instead of replacing it. The old size is restored after the switch,
    // so the decoration is drawn without the 0.9.
    g->setAniSize(size * kSummonAniSize);
    switch (summonAniState) {
        case kSummonIntro:
            // drawAni answers true when the animation has run through, and that moves the tab on
            // to idle.
            if (drawAni(menu1Ani, aniAt, units ? kRowIntroUnits : kRowIntroSkills, &summonTicker))
                summonAniState = kSummonIdle;
            break;
        case kSummonIdle:
            g->drawAniOneFrame(menu1Ani, aniAt, units ? kRowIdleUnits : kRowIdleSkills, 0, nullptr);
            break;
        default:
            if (drawAni(menu1Ani, aniAt, units ? kRowSummonUnits : kRowSummonSkills, &summonTicker)) {
                // The results of the summon that started it.
                const bool unitResults = lastSummonKind == StoreManager::SUMMON_TAMSEL;
                // Back to idle before the tab is left, since the playing state blocks the tab's
                // input. The result state goes by lastSummonKind, the kind that was summoned, and
                // not by the tab on show.
                summonAniState = kSummonIdle;
                setState(unitResults ? kStateSummonResultMany : kStateSummonResult);
            }
            break;
    }
    g->setAniSize(size);
    g->drawAni(menu1Ani, aniAt, kRowDecoration, &decorationTicker);

    // 3. The summon level and its bar.
    if (storeManager) {
        const int level = storeManager->get(units ? StoreManager::TAMSEL_LEVEL : StoreManager::SKILL_LEVEL).getInt();
        const int exp = storeManager->get(units ? StoreManager::TAMSEL_EXP : StoreManager::SKILL_EXP).getInt();
        // Changed only locally: the value looked up below is for this draw and is not written back
        // to the store.
        int need = storeManager->get(units ? StoreManager::TAMSEL_NEED_EXP : StoreManager::SKILL_NEED_EXP).getInt();
        // Before the first summon of a login the store has not looked the need up yet.
        if (need == 0) {
            const RXExcel& table = GameManager::Instance()->getTable("summonunitandskill");
            // Column 0 holds the level and column 1 the experience it needs. If the level has no
            // row, need stays 0 and the division further down is skipped.
            if (const int row = table.findRow(0, level); row >= 0) need = table.getInt(row, 1);
        }
        g->setObjStr(menu1Ani, kStoreSummonRowStore, kFrameLevel, kObjLevel,
                     RXStringTable::text(kTextLevel) + std::to_string(level));
        g->drawAniOneFrame(menu1Ani, panelPoint, kStoreSummonRowStore, kFrameLevel, nullptr);
        platform::Vec2 origin = panelPoint;
        const platform::Vec2 bar = g->getObjPos(menu1Ani, kStoreSummonRowStore, kFrameBar, kObjBarFill, &origin);
        std::string label;
        float fraction = 1.0f;
        // "MAX" needs both the top level and enough experience. Until then the top level still
        // shows its progress like the others. The fraction keeps its starting value of 1, so the
        // bar is full.
        if (level == topSummonLevel() && exp >= need) {
            label = "MAX " + std::to_string(exp);
        } else {
            // With 30 of 120 the fraction is 0.25 and 100 of the bar's 400 design pixels show. The
            // clamp keeps the bar within its width when exp has passed need.
            fraction = need > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.0f, 1.0f) : 0.0f;
            label = std::to_string(exp) + " / " + std::to_string(need);
        }
        // The fill is drawn whole and cut by the clip, which starts at the fill's own position and
        // grows to the right. The 100 design pixels above and below give the clip room, so that
        // only the width is cut.
        g->setClip(bar.x, bar.y - 100.0f * s, kStoreSummonBarWidth * s * fraction, 200.0f * s, 1);
        g->drawAniOneObj(menu1Ani, panelPoint, kStoreSummonRowStore, kFrameBar, kObjBarFill, nullptr);
        g->reSetClip();
        // Drawn after the clip is lifted, or a short bar would cut off its label.
        g->drawAniOneObjStr(menu1Ani, panelPoint, kStoreSummonRowStore, kFrameBar, kObjBarLabel, label, nullptr);
    }

    // 4. The offer.
    g->drawAniOneFrame(menu1Ani, panelPoint, kStoreSummonRowStore, units ? kFrameOfferUnits : kFrameOfferSkills, nullptr);
    drawSummonButton(k, panelPoint, input);

    // 5. The header, held at the top of the screen.
    if (itemInfo) {
        const platform::Vec2 header = headPoint;
        g->setObjStr(menu1Ani, kStoreSummonRowStore, kStoreSummonFrameHeader, kObjHeaderDiamonds,
                     LobbyMain::displayText(itemInfo->getAmount(ItemInfo::JEWEL)));
        g->setObjStr(menu1Ani, kStoreSummonRowStore, kStoreSummonFrameHeader, kObjHeaderSkillTickets,
                     LobbyMain::displayText(itemInfo->getAmount(ItemInfo::SKILL_SUMMON_TICKET)));
        g->setObjStr(menu1Ani, kStoreSummonRowStore, kStoreSummonFrameHeader, kObjHeaderUnitTickets,
                     LobbyMain::displayText(itemInfo->getAmount(ItemInfo::UNIT_SUMMON_TICKET)));
        g->drawAniOneFrame(menu1Ani, header, kStoreSummonRowStore, kStoreSummonFrameHeader, nullptr);
        LobbyManager* lobby = LobbyManager::Instance();
        platform::Vec2 origin = header;
        const std::pair<int, int> icons[] = {{kObjIconDiamonds, ItemInfo::JEWEL},
                                             {kObjIconSkillTickets, ItemInfo::SKILL_SUMMON_TICKET},
                                             {kObjIconUnitTickets, ItemInfo::UNIT_SUMMON_TICKET}};
        for (const auto& [object, id] : icons)
            lobby->drawMoneyItem(g->getObjPos(menu1Ani, kStoreSummonRowStore, kStoreSummonFrameHeader, object, &origin), id, kIconSize, 0);
    }

    // 6. The panel buttons.
    const bool skillDot = storeManager && storeManager->skillSummonNotice;
    const bool unitDot = storeManager && storeManager->tamselSummonNotice;
    // Each button has a selected and an unselected frame, and exactly one of the two buttons shows
    // as selected. Both go inactive while a summon plays, so the tab cannot be switched in the
    // middle of the animation.
    g->drawButton(menu1Ani, kStoreSummonRowStore, units ? kFrameSkillOff : kFrameSkillOn, panelPoint,
                  [this](int) { doButtonSummonTap(StoreManager::SUMMON_SKILL); }, {.active = input, .dot = skillDot});
    g->drawButton(menu1Ani, kStoreSummonRowStore, units ? kFrameUnitOn : kFrameUnitOff, panelPoint,
                  [this](int) { doButtonSummonTap(StoreManager::SUMMON_TAMSEL); }, {.active = input, .dot = unitDot});

    // 7.
    drawTap(input);
}

void LobbyStore::doButtonSummonTap(int tab) {
    // A tap on the open tab must not restart its intro.
    if (tab == selectedSummonTab) return;
    selectedSummonTab = tab;
    summonAniState = kSummonIntro;
    // The ticker still holds the position of whatever ran last, so it is reset or the new intro
    // would not start at its beginning.
    summonTicker.reset(1);
}

// Puts the tab back to its starting point, so that the next visit begins with the intro. drawState
// returns to 0, the same value drawSummonHelpPopup leaves once the popup has closed.
void LobbyStore::hideSummon() {
    shakeOn = false;
    drawState = 0;
    summonAniState = kSummonIntro;
    summonTicker.reset(1);
    summonResultsShown = false;
}

// --- The summon rates popup

void LobbyStore::doButtonShowSummonHelp() {
    // The manager may not have been fetched yet. If there is still none, the popup does not open.
    if (!storeManager) storeManager = UserDataManager::Instance()->getStoreManager();
    if (!storeManager) return;
    const bool units = selectedSummonTab == StoreManager::SUMMON_TAMSEL;
    // The popup opens at the player's own level for this tab. The arrows change only helpLevel,
    // not the stored level.
    helpLevel = storeManager->get(units ? StoreManager::TAMSEL_LEVEL : StoreManager::SKILL_LEVEL).getInt();
    // The counts are added up below, so without this each opening would add to the last one.
    helpCounts.fill(0);
    UserDataManager* user = UserDataManager::Instance();
    helpSkills.clear();
    if (PlayerBattleInfo* profile = user->getPlayerBattleInfo()) {
        if (units) {
            // This list belongs to UserDataManager and its earlier contents are lost here. The
            // popup reads its size on each draw, so nothing else may refill it while the popup is
            // open.
            user->displayList.clear();
            auto& list = profile->getUnitList();
            for (std::size_t i = 0; i < list.size(); ++i) {
                PlayerInfo* u = list[i].get();
                // Skipped records are neither listed nor counted, so they do not lower the chance
                // shown for the others of their grade.
                if (u->kind() != PlayerInfo::KIND_UNIT || u->getInt(PlayerInfo::DATA_ID) == kGodWeaponUnit) continue;
                user->displayList.push_back(static_cast<int>(i));
                // A grade outside the range counts towards the nearest valid one. The drawing
                // clamps in the same way, so both use the same entry of helpCounts.
                const int grade = std::clamp(u->getInt(PlayerInfo::GRADE), 0, kGrades - 1);
                ++helpCounts[static_cast<std::size_t>(grade)];
            }
        } else if (SkillBattleInfo* skills = profile->getSkillBattleInfo()) {
            for (std::size_t i = 0; i < skills->activeSkills.size(); ++i) {
                SkillInfo* sk = skills->activeSkills[i].get();
                if (sk->getInt(SkillInfo::COLLECTABLE) != 0) continue;
                // Stores positions in activeSkills, not skill ids, so they hold only while that
                // list keeps its order and length.
                helpSkills.push_back(static_cast<int>(i));
                const int grade = std::clamp(sk->getInt(SkillInfo::GRADE), 0, kGrades - 1);
                ++helpCounts[static_cast<std::size_t>(grade)];
            }
        }
    }
    helpTitle = helpRow(kHelpTitleRow);
    helpText = helpRow(kHelpTextRow);
    RXGraphics* g = RXGraphics::Instance();
    {
        // Fixed-advance text: half a font size a character, 1.2 font sizes a line.
        const float font = 0.4f * 50.0f * g->scale;
        // At scale 1 the font is 20 and a character 10 wide, so a line holds 58. A text of size
        // 600 takes 11 lines, which gives a half height of 132.
        const float perLine = std::max(1.0f, (kHelpWidth - 60.0f) * g->scale / (font / 2.0f));
        const float lines = std::ceil(static_cast<float>(helpText.size()) / perLine);
        helpTextHalfHeight = static_cast<int>(lines * 1.2f * font / 2.0f);
    }
    setSummonInfoGradeRate(helpLevel);
    // Rounds up to whole rows: 11 records in five columns make (11 + 4) / 5 = 3 rows, and no
    // records make 0.
    const int rows = (static_cast<int>(units ? user->displayList.size() : helpSkills.size()) + kHelpColumns - 1) /
                     kHelpColumns;
    // The list starts 120 design pixels below the panel's top edge, which leaves room for the
    // title. At scale 1 with the centre at 640 that is 640 - 500 + 120 = 260.
    const float top = g->centerY - kHelpHeight / 2.0f * g->scale + 120.0f * g->scale;
    g->setScroll(&listScroll, rows, static_cast<int>(top), static_cast<int>(kHelpCell * g->scale), 0,
                 static_cast<int>(70 * g->scale), static_cast<int>(500.0f * g->scale), 0, 70, false, 0, 1.0f);
    // The window is in screen pixels at the popup's full size. Drawing uses it as it stands,
    // without popupScale, while the panel around it grows and shrinks.
    listScroll.windowX = g->centerX - kHelpWidth / 2.0f * g->scale;
    listScroll.windowY = top;
    listScroll.windowW = kHelpWidth * g->scale;
    listScroll.windowH = 500.0f * g->scale;
    drawState = 1;
    showPopup(1, 0);
}

// Only starts the closing. drawState stays at 1 until drawSummonHelpPopup finds that the scaling
// has ended.
void LobbyStore::doButtonHideSummonHelp() { hidePopup(-1, 1, 0); }

void LobbyStore::doButtonSummonHelpLevel(int step) {
    const int next = helpLevel + step;
    // Steps below level 1 or onto a level without a row are ignored, and the popup stays where it
    // is.
    if (next < 1) return;
    if (GameManager::Instance()->getTable("summonunitandskill").findRow(0, next) < 0) return;
    helpLevel = next;
    setSummonInfoGradeRate(helpLevel);
}

void LobbyStore::setSummonInfoGradeRate(int level) {
    // Cleared first, so a level without a row shows zero rates and not those of the level viewed
    // before.
    helpRates.fill(0);
    const RXExcel& rates = GameManager::Instance()->getTable("summonunitandskill");
    const int row = rates.findRow(0, level);
    if (row < 0) return;
    // The grades' rates follow the level and its needed experience, so grade 0 is in column 2 and
    // grade 3 in column 5.
    for (int g = 0; g < kGrades; ++g) helpRates[static_cast<std::size_t>(g)] = rates.getInt(row, 2 + g);
}

void LobbyStore::drawSummonHelpPopup() {
    RXGraphics* g = RXGraphics::Instance();
    // A true answer means the popup has finished closing: it is marked as gone and nothing more is
    // drawn.
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    const float s = g->scale;
    const bool input = popupOpening != 0;
    LobbyManager* lobby = LobbyManager::Instance();
    UserDataManager* user = UserDataManager::Instance();
    const bool units = selectedSummonTab == StoreManager::SUMMON_TAMSEL;
    g->resetButton();
    const auto close = [this](int) { doButtonHideSummonHelp(); };
    // A tap outside the panel closes it.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, input, nullptr, 0, 0);
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    // k holds both the screen scale and the popup's own, so whatever is measured with it grows
    // from the screen's centre.
    const float k = s * popupScale;
    const float left = g->centerX - kHelpWidth / 2.0f * k;
    const float top = g->centerY - kHelpHeight / 2.0f * k;
    g->setColor(24, 28, 52);
    g->fillRect(left, top, kHelpWidth * k, kHelpHeight * k);
    // The panel itself swallows taps.
    g->drawEmptyButton(left, top, kHelpWidth * k, kHelpHeight * k, [](int) {}, input, nullptr, 0, 0);
    g->setColor(255, 255, 255);
    g->fntSetSize(0.6f * k);
    g->drawString(g->centerX, top + 40.0f * k, RXStringTable::text(kTextLevel) + std::to_string(helpLevel) + " " + helpTitle,
                  0x11);

    // The records in rows of five, each with its chance of one pull.
    g->setScrollRect(listScroll.windowX, listScroll.windowY, listScroll.windowW, listScroll.windowH);
    const int offset = g->getScrollPos(&listScroll, input ? 1 : 0, 0);
    g->setClip(listScroll.windowX, listScroll.windowY, listScroll.windowW, listScroll.windowH, 0);
    const int count = static_cast<int>(units ? user->displayList.size() : helpSkills.size());
    PlayerBattleInfo* profile = user->getPlayerBattleInfo();
    SkillBattleInfo* skills = profile ? profile->getSkillBattleInfo() : nullptr;
    g->fntSetSize(0.4f * k);
    for (int i = 0; i < count; ++i) {
        const int row = i / kHelpColumns, col = i % kHelpColumns;
        // A column is 640 / 5 = 128 design pixels wide, so the centres lie 64, 192, 320, 448 and
        // 576 from the left edge. The icon sits at 0.4 of the row's height to leave room for the
        // chance below it.
        const platform::Vec2 at(left + (kHelpWidth / kHelpColumns) * k * (static_cast<float>(col) + 0.5f),
                                static_cast<float>(offset) + kHelpCell * s * (static_cast<float>(row) + 0.4f));
        int grade = 0;
        if (units) {
            PlayerInfo* u = user->getPlayerInList(i);
            // A missing unit leaves its cell empty and the rest keep their places. Without skill
            // data no cell can be drawn, so that branch ends the loop.
            if (!u) continue;
            grade = u->getInt(PlayerInfo::GRADE);
            lobby->drawPlayerStoreIcon(at, u, 0.6f, 1, 0, nullptr);
        } else {
            if (!skills) break;
            SkillInfo* sk = skills->activeSkills[static_cast<std::size_t>(helpSkills[static_cast<std::size_t>(i)])].get();
            grade = sk->getInt(SkillInfo::GRADE);
            lobby->drawSkillIcon(at, sk, 0.6f, 1, 0, 0, 0);
        }
        const std::size_t gi = static_cast<std::size_t>(std::clamp(grade, 0, kGrades - 1));
        // The counts date from the opening of the popup. If a record's grade has changed since,
        // its count may be 0, and the minimum of 1 prevents a division by zero.
        const int listed = std::max(helpCounts[gi], 1);
        char chance[32];
        // Rates are in thousandths of a percent and shared equally by the listed records of a
        // grade: a rate of 30000 over 8 records gives 3750, shown as 3.7500%.
        std::snprintf(chance, sizeof chance, "%.4f%%", static_cast<double>(helpRates[gi] / listed) / 1000.0);
        g->setColor(255, 255, 255);
        g->drawString(at.x, at.y + 50.0f * k, chance, 0x11);
    }
    g->reSetClip();

    // The explanation, the level steps, the page and the close button.
    g->fntSetLineWidth((kHelpWidth - 60.0f) * k);
    g->drawString(g->centerX, top + (kHelpHeight - 260.0f) * k, helpText, 0x11);
    g->fntSetLineWidth(0.0f);
    const float by = top + (kHelpHeight - 80.0f) * k;
    const float bw = 120.0f * k, bh = 70.0f * k;
    // Draws a box with its caption and lays a tap area of the same size over it. It captures the
    // local values by reference, so it must not outlive this method.
    auto button = [&](float x, const std::string& caption, std::function<void(int)> action) {
        g->setColor(56, 68, 120);
        g->fillRect(x - bw / 2.0f, by - bh / 2.0f, bw, bh);
        g->setColor(255, 255, 255);
        g->drawString(x, by, caption, 0x11);
        g->drawEmptyButton(x - bw / 2.0f, by - bh / 2.0f, bw, bh, std::move(action), input, nullptr, 0, 0);
    };
    // The arrows appear under the same conditions that doButtonSummonHelpLevel checks: "<" from
    // level 2 on, ">" only if the next level has a row.
    if (helpLevel >= 2) button(g->centerX - 220.0f * k, "<", [this](int) { doButtonSummonHelpLevel(-1); });
    if (GameManager::Instance()->getTable("summonunitandskill").findRow(0, helpLevel + 1) >= 0)
        button(g->centerX + 220.0f * k, ">", [this](int) { doButtonSummonHelpLevel(1); });
    button(g->centerX - 70.0f * k, "?", [](int) {
        RXUI::Instance()->showWebView(platform::UserDefault::getInstance()->getStringForKey(kRatesPageKey, ""));
    });
    button(g->centerX + 70.0f * k, "X", close);
    // The back button closes the popup only while it takes input, so it cannot start the closing a
    // second time.
    if (input) g->setBackButtonAction(close, 1);
    // Size and alpha were changed on the shared graphics object and would carry over to whatever
    // is drawn next. The early return above comes before they are touched.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}
