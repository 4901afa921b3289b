// LobbyStore: the offer panel, the summon buttons with their confirmations, the warning
// switches, the draw itself and the advertisement summons.
#include <algorithm>

#include "battle/GameManager.h"
#include "engine/PluginAdMob.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/UserDefault.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

// Row, frame and object numbers index the menu1Ani sheet, so they have to change together with
// that sheet.
constexpr int kStoreSummonDrawRowStore = 17;
constexpr int kFrameAdButton = 7;
constexpr int kFrameSummonButton = 8;
constexpr int kObjAdLeft = 4, kObjAdPulls = 3;
constexpr int kObjSummonLabel = 4;
// The cost line: tickets and diamonds (units, skills), diamonds only.
constexpr int kFrameCostUnits = 24, kFrameCostSkills = 23, kFrameCostDiamonds = 25;
constexpr int kObjCostTickets = 5, kObjCostDiamonds = 2;
constexpr float kCostSize = 0.8f;
// Lengths like this one are given at scale 1 and are multiplied by g->scale where they are used.
constexpr float kCostOffset = 60.0f;
// The diamond warning's check box in the popup sheet.
constexpr int kRowCheck = 13, kFrameCheck = 5, kFrameCheckMark = 6, kFrameCheckCaption = 9;
constexpr float kCheckShiftX = 450.0f, kCheckShiftY = -62.0f;

// These are the popup kinds doButtonSummon hands to setPopup: the first for a summon that spends
// tickets, the other two for one that asks about diamonds, split by skills and units.
constexpr int kPopupSummon = 8, kPopupDiamondsSkill = 9, kPopupDiamondsUnit = 10;
constexpr int kTextConfirm = 1614;
constexpr int kTextDiamondConfirm = 1557;
// The spelling of both keys is part of the saved settings. Under a changed key the stored weekday
// is no longer found, and warningOn falls back to on.
constexpr const char* kKeySummonWarning = "WARING_SUMMON_POPUP";
constexpr const char* kKeyDiamondWarning = "WARING_SUMMON_DIA_POPUP";
constexpr const char* kSummonSound = "9012.mp3";

// Anything other than SUMMON_TAMSEL counts as the skill kind here.
ItemInfo::ETYPE ticketOf(StoreManager::ESUMMONTYPE kind) {
    return kind == StoreManager::SUMMON_TAMSEL ? ItemInfo::UNIT_SUMMON_TICKET : ItemInfo::SKILL_SUMMON_TICKET;
}

// The amount is read anew on each call and kept at 64 bits, which is why callers cap it with
// std::min<long long> before narrowing it to int.
long long held(int id) { return UserDataManager::Instance()->getItemInfo()->getAmount(id).getInt64(); }

// Gives the weekday alone; the hour is split off because FTSeperate2 fills both, and is then
// dropped.
int today() {
    int weekday = 0, hour = 0;
    app::FTSeperate2(app::FTGetNow(), weekday, hour);
    return weekday;
}

// Off on the weekday stored when it was switched off; any other day it is on again.
bool warningOn(const char* key) {
    // With nothing stored, the default is day - 1, which differs from day, so the warning starts
    // out on. On weekday 3 with 3 stored the test 3 != 3 fails and the warning is off.
    const int day = today();
    return platform::UserDefault::getInstance()->getIntegerForKey(key, day - 1) != day;
}

// Writes the value that warningOn compares for the rest of the day. On weekday 3, switching off
// stores 3 and switching on stores 2, and 2 != 3 reads as on.
void storeWarning(const char* key, bool on) {
    const int day = today();
    platform::UserDefault::getInstance()->setIntegerForKey(key, on ? day - 1 : day);
}

bool tutorialRunning() { return DialogueManager::Instance()->isTutorial(); }

}  // namespace

// --- The offer panel

void LobbyStore::drawSummonButton(StoreManager::ESUMMONTYPE kind, platform::Vec2 pos, unsigned char enabled) {
    // Both the tab and the result screens use this panel. It rereads tickets and costs on each
    // paint, so labels and prices follow the player's current amounts.
    RXGraphics* g = RXGraphics::Instance();
    if (!menu1Ani || !storeManager) return;
    const long long tickets = held(ticketOf(kind));
    const int diamonds = storeManager->getNeedDiamondForSummon(kind);
    // Tickets to spend: all that are held, up to kSummonTickets for one summon. The diamond price
    // beside it comes from getNeedDiamondForSummon.
    const int pay = static_cast<int>(std::min<long long>(tickets, kSummonTickets));
    const bool input = enabled != 0;

    // 1. The summon button.
    unsigned char dot = 1;
    // Both kinds share this button frame in the sheet, so the label has to be set before each draw
    // or it would show the other kind's text. Short of a full set of tickets it shows the diamond
    // price, otherwise the ticket count.
    if (tickets < kSummonTickets) {
        g->setObjStr(menu1Ani, kStoreSummonDrawRowStore, kFrameSummonButton, kObjSummonLabel,
                     "x" + LobbyMain::displayText(RXInteger(diamonds)));
        dot = diamonds < held(ItemInfo::JEWEL) && tickets != 0 ? 1 : 0;
    } else {
        g->setObjStr(menu1Ani, kStoreSummonDrawRowStore, kFrameSummonButton, kObjSummonLabel, "x" + std::to_string(kSummonTickets));
    }
    // The press keeps the price as painted, by value. Amounts may have changed by the time it
    // runs, so performSummon compares them with the player's holdings again.
    auto press = [this, kind, pay, diamonds](int) {
        if (kind == StoreManager::SUMMON_TAMSEL)
            doButtonTamselSummon(kSummonPulls, pay, diamonds);
        else
            doButtonSkillSummon(kSummonPulls, pay, diamonds);
    };
    g->drawButton(menu1Ani, kStoreSummonDrawRowStore, kFrameSummonButton, pos, press, {.active = input, .dot = dot});
    // The icon is placed from the label's position, 60 units to its left at scale 1, and so
    // follows the button wherever the panel is drawn.
    const platform::Vec2 icon = g->getObjPos(menu1Ani, kStoreSummonDrawRowStore, kFrameSummonButton, kObjSummonLabel, &pos);
    if (LobbyManager* lobby = LobbyManager::Instance())
        lobby->drawMoneyItem(platform::Vec2(icon.x - 60.0f * g->scale, icon.y),
                             tickets < kSummonTickets ? ItemInfo::JEWEL : ticketOf(kind), 0.5f, 0);

    // 2. The advertisement button.
    const int left = kind == StoreManager::SUMMON_TAMSEL ? storeManager->tamselAdSummonLeft
                                                         : storeManager->skillAdSummonLeft;
    // Summons left today over the daily number: 2 left of 5 reads "2/5". Like the summon label, it
    // is set again for each kind because the frame is shared.
    g->setObjStr(menu1Ani, kStoreSummonDrawRowStore, kFrameAdButton, kObjAdLeft,
                 std::to_string(left) + "/" + std::to_string(storeManager->dailyAdSummons));
    g->setObjStr(menu1Ani, kStoreSummonDrawRowStore, kFrameAdButton, kObjAdPulls,
                 "x" + std::to_string(storeManager->getTotalSummonCountForAD(kind)));
    // The button stays pressable with none left and merely loses its dot; doButtonShowAD does the
    // refusing.
    g->drawButton(menu1Ani, kStoreSummonDrawRowStore, kFrameAdButton, pos, [this, kind](int) { doButtonShowAD(kind); },
                  {.active = input, .dot = left > 0});
    if (PluginAdMob::Instance()->isPending())
        LobbyManager::Instance()->drawADLoading(g->getObjPos(menu1Ani, kStoreSummonDrawRowStore, kFrameAdButton, 0, &pos));
}

// --- The summon buttons

void LobbyStore::doButtonTamselSummon(int count, int tickets, int diamonds) {
    doButtonSummon(StoreManager::SUMMON_TAMSEL, count, tickets, diamonds);
}

void LobbyStore::doButtonSkillSummon(int count, int tickets, int diamonds) {
    doButtonSummon(StoreManager::SUMMON_SKILL, count, tickets, diamonds);
}

// Decides between finishing a running reveal, refusing, asking first and summoning at once. The
// steps run in that order, so a press meant to skip the reveal cannot spend anything.
void LobbyStore::doButtonSummon(StoreManager::ESUMMONTYPE kind, int count, int tickets, int diamonds) {
    const bool units = kind == StoreManager::SUMMON_TAMSEL;
    // 1. A press while this kind's results still reveal only completes the reveal.
    if (state == (units ? kStateSummonResultMany : kStateSummonResult) && revealClock < kRevealWindow) {
        completeReveal();
        return;
    }
    PopupManager* popup = PopupManager::Instance();
    // Captured by value because the popup may run it long after this function has returned. The
    // ask helper below captures by reference, which holds because it is called only from within
    // this function.
    auto perform = [this, units, count, tickets, diamonds] {
        if (units)
            doTamselSummon(count, tickets, diamonds);
        else
            doSkillSummon(count, tickets, diamonds);
    };
    auto ask = [&](int popupKind, const std::string& text) {
        popup->setPopup(popupKind, 1, text, 0.0f);
        popup->setButtonAction0(perform, true);
    };
    // 2. Tickets only.
    if (diamonds < 1) {
        // Without a diamond price there is nothing to check against the diamonds, so the ticket
        // confirmation is the one question. It is left out when the player switched it off, when
        // no ticket is spent and during the tutorial.
        if (summonWarning && tickets >= 1 && !tutorialRunning())
            ask(kPopupSummon, confirmText);
        else
            perform();
        return;
    }
    // 3.
    if (held(ItemInfo::JEWEL) < diamonds) {
        // Comes before the confirmations, so the player is not asked to agree to a price that
        // cannot be paid.
        UserDataManager::Instance()->showJewelErrorMsg();
        return;
    }
    // 4. and 5.
    if (tickets >= 1 && summonWarning && !tutorialRunning())
        ask(kPopupSummon, confirmText);
    else if (summonDiaWarning)
        ask(units ? kPopupDiamondsUnit : kPopupDiamondsSkill, RXStringTable::text(kTextDiamondConfirm));
    else
        perform();
}

// --- The cost line and the warnings

void LobbyStore::drawSummonNeedItems(const platform::Vec2& pos, int kind, unsigned char enabled) {
    // Draws the price of one summon and, when the popup sheet is loaded, the switch for the
    // diamond warning next to it.
    RXGraphics* g = RXGraphics::Instance();
    if (!menu1Ani) return;
    // The kind arrives as a plain int; any value but SUMMON_TAMSEL is taken as skills, in line
    // with ticketOf.
    const StoreManager::ESUMMONTYPE k =
        kind == StoreManager::SUMMON_TAMSEL ? StoreManager::SUMMON_TAMSEL : StoreManager::SUMMON_SKILL;
    if (!storeManager) storeManager = UserDataManager::Instance()->getStoreManager();
    if (!storeManager) return;
    const long long tickets = held(ticketOf(k));
    const int diamonds = storeManager->getNeedDiamondForSummon(k);
    // The animation size is shared by later drawing, so the old value is kept and put back after
    // the cost line. The check box is drawn after that, at the original size.
    const float size = g->aniSize;
    g->setAniSize(size * kCostSize);
    const platform::Vec2 at(pos.x, pos.y + kCostOffset * g->scale);
    const std::string diamondText = "x" + std::to_string(diamonds);
    // With at least one ticket the line shows tickets and diamonds, in a frame of its own for each
    // kind; with none, both kinds use the frame with diamonds alone.
    if (tickets > 0) {
        const int frame = k == StoreManager::SUMMON_TAMSEL ? kFrameCostUnits : kFrameCostSkills;
        g->setObjStr(menu1Ani, kStoreSummonDrawRowStore, frame, kObjCostTickets,
                     "x" + std::to_string(std::min<long long>(tickets, kSummonTickets)));
        g->setObjStr(menu1Ani, kStoreSummonDrawRowStore, frame, kObjCostDiamonds, diamondText);
        g->drawAniOneFrame(menu1Ani, at, kStoreSummonDrawRowStore, frame, nullptr);
    } else {
        g->setObjStr(menu1Ani, kStoreSummonDrawRowStore, kFrameCostDiamonds, kObjCostDiamonds, diamondText);
        g->drawAniOneFrame(menu1Ani, at, kStoreSummonDrawRowStore, kFrameCostDiamonds, nullptr);
    }
    g->setAniSize(size);
    // The check box sits at the right end of the line (the summon confirmation's own box is at
    // the popup's left): the box frame is placed by the popup's centre, so shift its origin.
    if (RXAnimationInfo* popupAni = PopupManager::Instance()->popupAni) {
        const platform::Vec2 box(at.x + kCheckShiftX * g->scale, at.y + kCheckShiftY * g->scale);
        g->drawButton(popupAni, kRowCheck, kFrameCheck, box, [this](int) { doButtonOnOffSummonDiaWarning(); },
                      {.active = enabled});
        // The mark means "do not warn", so it is drawn while the warning is off.
        if (!summonDiaWarning) g->drawAniOneFrame(popupAni, box, kRowCheck, kFrameCheckMark, nullptr);
        g->drawAniOneFrame(popupAni, box, kRowCheck, kFrameCheckCaption, nullptr);
    }
}

void LobbyStore::doButtonOnOffSummonWarning() {
    // The member takes effect at once for the next press, and the stored value lets
    // initSummonWarnings restore the choice.
    summonWarning = !summonWarning;
    storeWarning(kKeySummonWarning, summonWarning);
}

void LobbyStore::doButtonOnOffSummonDiaWarning() {
    summonDiaWarning = !summonDiaWarning;
    storeWarning(kKeyDiamondWarning, summonDiaWarning);
}

void LobbyStore::initSummonWarnings() {
    // Has to run before the first summon press: doButtonSummon reads both switches and
    // confirmText, which are filled here. Without a store manager the text is built with 0 in
    // place of the price.
    summonWarning = warningOn(kKeySummonWarning);
    summonDiaWarning = warningOn(kKeyDiamondWarning);
    const int perTicket = storeManager ? storeManager->get(StoreManager::DIAMOND_PER_TICKET).getInt() : 0;
    confirmText = RXUtil::replaceString(RXStringTable::text(kTextConfirm), "[num]", std::to_string(perTicket));
}

int LobbyStore::topSummonLevel() {
    // Takes the first column of the last row as the highest level, so the rows must stand in
    // ascending level order. An empty table gives 0.
    const RXExcel& table = GameManager::Instance()->getTable("summonunitandskill");
    return table.rowCount > 0 ? table.getInt(table.rowCount - 1, 0) : 0;
}

// --- Performing a summon

void LobbyStore::doTamselSummon(int count, int tickets, int diamonds) {
    performSummon(StoreManager::SUMMON_TAMSEL, count, tickets, diamonds);
}

void LobbyStore::doSkillSummon(int count, int tickets, int diamonds) {
    performSummon(StoreManager::SUMMON_SKILL, count, tickets, diamonds);
}

// Called directly or from a confirmed popup. It checks the holdings, prepares the show, lets
// summon fill the draw, and passes both result and draw to showSummon.
void LobbyStore::performSummon(StoreManager::ESUMMONTYPE kind, int count, int tickets, int diamonds) {
    // 1. The tickets or diamonds went between the paint and the press: nothing, silently.
    if (held(ticketOf(kind)) < tickets || held(ItemInfo::JEWEL) < diamonds) return;
    StoreManager* store = UserDataManager::Instance()->getStoreManager();
    if (!store) return;
    startSummonShow(kind);
    SummonDraw draw;
    const RXExcel& table = kind == StoreManager::SUMMON_TAMSEL ? unitSummonTable : skillSummonTable;
    const ActionResult result = summon(*store, kind, count, tickets, diamonds, table, draw);
    showSummon(kind, result, draw);
}

void LobbyStore::startSummonShow(StoreManager::ESUMMONTYPE kind) {
    // Off the summon tab the results show at once; on it, after the summon animation.
    if (state != 0)
        setState(kind == StoreManager::SUMMON_TAMSEL ? kStateSummonResultMany : kStateSummonResult);
    else
        summonAniState = kSummonPlaying;
    summonTicker.reset(1);
}

// Copies the outcome into the members drawSummonResults and drawLvGauge work from. Both paid and
// advertisement summons end here.
void LobbyStore::showSummon(StoreManager::ESUMMONTYPE kind, const ActionResult& result, const SummonDraw& draw) {
    if (!storeManager) storeManager = UserDataManager::Instance()->getStoreManager();
    lastSummonKind = kind;
    summonResults = draw.results;
    // When nothing was applied, the grade rates, reveal state and gauge keep their earlier values.
    if (result.applied) {
        gradeRates = draw.gradeRates;
        // A flag set here counts as a card already shown, so a position marked in draw.repeats
        // gets no card.
        for (std::size_t i = 0; i < draw.repeats.size(); ++i) cardShownFlags[i] = draw.repeats[i];
        // Every position reveals again from the start.
        for (std::size_t i = 0; i < kSummonPulls; ++i) {
            revealTickers[i].reset(1);
            revealTickers2[i].reset(1);
            iconTickers[i].reset(-1);
            revealedFlags[i] = 0;
            revealEnded[i] = 0;
        }
        // The clock starts again with the tickers: left at the old value, it would let the new
        // positions pass their start times at once.
        revealClock = 0.0f;
        cardState = 0;
        summonResultsShown = false;
        // The gauge counts up from the values before the summon.
        shownLevel[kind] = draw.levelBefore;
        // The index has to agree with drawLvGauge, which reads entry 1 for units and entry 0 for
        // skills.
        shownExp[kind] = draw.expBefore;
    }
    // Must follow the assignment of summonResults, whose size gives the number of rows.
    setScrollSummonResult();
    RXSound::Instance()->playEffect(kSummonSound);
}

// --- Advertisement summons

void LobbyStore::doButtonShowAD(StoreManager::ESUMMONTYPE kind) {
    if (!storeManager) return;
    // Checked before the advertisement is shown, so that the player does not watch one without a
    // summon left.
    const int left =
        kind == StoreManager::SUMMON_TAMSEL ? storeManager->tamselAdSummonLeft : storeManager->skillAdSummonLeft;
    if (left < 1) return;
    const std::string label =
        std::string("Store Summon  ") + (kind == StoreManager::SUMMON_TAMSEL ? "Tamsel" : "Skill");
    // The summon sits in the callback handed to showAD, with the kind captured by value because
    // this function has returned by then.
    LobbyManager::Instance()->showAD([this, kind] { doSummonAD(kind); }, label);
}

void LobbyStore::doSummonAD(StoreManager::ESUMMONTYPE kind) {
    if (!storeManager) storeManager = UserDataManager::Instance()->getStoreManager();
    if (!storeManager) return;
    const bool units = kind == StoreManager::SUMMON_TAMSEL;
    // 1. A reward during this kind's reveal only completes it.
    if (state == (units ? kStateSummonResultMany : kStateSummonResult) && revealClock < kRevealWindow) {
        completeReveal();
        return;
    }
    // 2. to 7.
    const std::uint8_t left = units ? storeManager->tamselAdSummonLeft : storeManager->skillAdSummonLeft;
    // The count is read again here, since it may have changed after doButtonShowAD checked it.
    if (left < 1) return;
    // A shake left over from an earlier card would otherwise move the new results.
    shakeOn = false;
    startSummonShow(kind);
    SummonDraw draw;
    const ActionResult result = summonForAd(*storeManager, kind, units ? unitSummonTable : skillSummonTable, draw);
    showSummon(kind, result, draw);
    RXSound::Instance()->playEffect(kSummonSound);
}
