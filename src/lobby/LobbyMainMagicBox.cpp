// LobbyMain: the magic-box widget of the main tab and popup 4, the automatic-opening setting.
//
// The widget sits around the box at the bottom of the main tab: the automatic-opening button
// (its running animation while automatic opening is on), the promotion button and the box
// level with its level-up button; the box itself, its opening button and the shown gear are
// the magic box's own drawing. Popup 4 switches automatic opening and picks the grade it keeps
// and the boxes opened per press; a row of the count table opens at its box level.
#include <algorithm>
#include <string>

#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/QuestManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/ContentsOpenManager.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"
#include "store/StoreActions.h"

namespace {

// "velmarch_menu" row 0 (from the bottom centre): frame 6 the automatic-opening button (object 2
// the lock's place), 7 the promotion button, 9 the box level (object 2 its text); row 46 the
// running automatic opening; row 3 frame 0 object 1 the lock.
constexpr int kMagicBoxWidgetRow = 0;
constexpr int kMagicBoxAutoFrame = 6, kPromotionFrame = 7, kMagicBoxLevelFrame = 9;
constexpr int kLockPlaceObject = 2, kLevelTextObject = 2;
constexpr int kRunningRow = 46;
constexpr int kMagicBoxLockRow = 3, kMagicBoxLockFrame = 0, kMagicBoxLockObject = 1;
constexpr float kLockLift = 25.0f;

// "velmarch_menu1" row 29 (from the screen centre): frame 0 the panel (its area the inside),
// 10 the title; the buttons 1 on, 9 off, 2 the grade (object 0 where its list starts, object 1
// the grade text), 3 the count (the same, object 1 the count text); frames 5 and 6 the two
// lists' backdrops, 4 a row (object 1 its text), 7 a row not open yet, 8 the chosen row's mark.
constexpr int kMagicBoxPopupRow = 29;
constexpr int kPanelFrame = 0, kTitleFrame = 10;
constexpr int kOnFrame = 1, kOffFrame = 9, kGradeFrame = 2, kCountFrame = 3;
constexpr int kGradeListFrame = 5, kCountListFrame = 6;
constexpr int kMagicBoxRowFrame = 4, kClosedRowFrame = 7, kCheckFrame = 8;
constexpr int kListStartObject = 0, kInfoTextObject = 1, kRowTextObject = 1;
// The first row lies this far below the list's start, each next one this much lower.
constexpr float kFirstRowGap = 70.0f, kRowStep = 55.0f;
constexpr int kGreyShader = 1;

MagicBoxManager* magicBox() { return MagicBoxManager::Instance(); }
UserDataManager* magicBoxPlayer() { return UserDataManager::Instance(); }

}  // namespace

void LobbyMain::drawMagicBox(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    MagicBoxManager* box = magicBox();
    const bool on = enabled != 0;
    platform::Vec2 bottom(g->centerX, g->height);
    auto showSetting = [this](int) { doButtonShowMagicBoxAutoSettingPopup(); };
    if (menuAni) {
        if (box->open) {
            if (box->autoMode) {
                g->drawAni(menuAni, bottom, kRunningRow, &magicBoxAutoTicker);
                g->drawEmptyButton(menuAni, kMagicBoxWidgetRow, kMagicBoxAutoFrame, 0, bottom, showSetting, on, nullptr,
                                   box->newOptionNotice != 0, 0, 0);
            } else {
                g->drawButton(menuAni, kMagicBoxWidgetRow, kMagicBoxAutoFrame, bottom, showSetting, {.active = on, .dot = true});
            }
        } else {
            g->setAniShader(kGreyShader);
            g->drawAniOneFrame(menuAni, bottom, kMagicBoxWidgetRow, kMagicBoxAutoFrame, nullptr);
            g->setAniShader(0);
            platform::Vec2 origin = bottom;
            platform::Vec2 lock = g->getObjPos(menuAni, kMagicBoxWidgetRow, kMagicBoxAutoFrame, kLockPlaceObject, &origin);
            lock.y -= kLockLift * g->scale;
            g->drawAniOneObj(menuAni, lock, kMagicBoxLockRow, kMagicBoxLockFrame, kMagicBoxLockObject, nullptr);
            g->drawEmptyButton(menuAni, kMagicBoxWidgetRow, kMagicBoxAutoFrame, 0, bottom, showSetting, on, nullptr, false, 0, 0);
        }
        QuestManager* quests = magicBoxPlayer()->getQuestManager();
        g->drawButton(menuAni, kMagicBoxWidgetRow, kPromotionFrame, bottom, [this](int) { doButtonHeroPromotion(); },
                      {.active = on, .dot = quests && quests->promotionNotice});
        const RXInteger& level = box->get(MagicBoxManager::LEVEL).value;
        g->setObjStr(menuAni, kMagicBoxWidgetRow, kMagicBoxLevelFrame, kLevelTextObject,
                     boxLevelText.get([&] { return level.str(); }, level));
        g->drawButton(menuAni, kMagicBoxWidgetRow, kMagicBoxLevelFrame, bottom, [this](int) { doButtonShowMagicBoxLevelupPopup(); },
                      {.active = on, .dot = box->upgradeNotice});
    }
    box->drawMagicBox(enabled);
}

void LobbyMain::doButtonShowMagicBoxAutoSettingPopup() {
    if (!magicBox()->open) {
        if (ContentsOpenManager* contents = magicBoxPlayer()->getContentsOpenManager())
            contents->setOpenDescStrPopup(kContentMagicBox);
        return;
    }
    showPopup(0, 0);
    drawState = kPopupMagicBoxAutoSetting;
    popupArg = kMagicBoxNoSelector;
    setMagicBoxAutoSettingInfo();
}

std::string LobbyMain::magicBoxGradeText(int grade) {
    LobbyManager* lobby = LobbyManager::Instance();
    return "<c" + lobby->getGradeColorString(grade) + ">" + lobby->getGradeTitle(grade) + "</c>";
}

void LobbyMain::setMagicBoxAutoSettingInfo() {
    MagicBoxManager* box = magicBox();
    magicBoxGradeInfo = magicBoxGradeText(box->autoSellGrade);
    magicBoxCountInfo = "x" + std::to_string(box->getOpenCount());
    if (!menu1Ani) return;
    RXGraphics* g = RXGraphics::Instance();
    g->setObjStr(menu1Ani, kMagicBoxPopupRow, kGradeFrame, kInfoTextObject, magicBoxGradeInfo);
    g->setObjStr(menu1Ani, kMagicBoxPopupRow, kCountFrame, kInfoTextObject, magicBoxCountInfo);
}

void LobbyMain::doButtonSetAutoMagicBox() {
    magicBox()->autoMode = 1;
    hidePopup(-1, 1, 0);
}

void LobbyMain::doButtonSetAutoOffMagicBox() {
    magicBox()->autoMode = 0;
    hidePopup(-1, 1, 0);
}

void LobbyMain::doButtonSelectGradeMagicBox(int grade) {
    chooseMagicBoxSellGrade(*magicBox(), grade);
    setMagicBoxAutoSettingInfo();
    popupArg = kMagicBoxNoSelector;
}

void LobbyMain::doButtonSelectAutoCountMagicBox(int row) {
    int needed = 0;
    const ActionResult result = chooseMagicBoxAutoOption(*magicBox(), row, needed);
    if (result.refusal == ActionResult::Refusal::NotAllowed) {
        PopupManager::Instance()->setPopup(
            0, 0, RXUtil::replaceString(RXStringTable::text(kTextBoxLevelNeeded), "[num]", std::to_string(needed)), 0);
        return;
    }
    if (!result.applied) return;
    setMagicBoxAutoSettingInfo();
    popupArg = kMagicBoxNoSelector;
}

void LobbyMain::drawMagicBoxAutoSettingPopup(unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    MagicBoxManager* box = magicBox();
    if (getPopupScale()) {
        drawState = 0;
        box->checkCanUpgrade();
        return;
    }
    if (!menu1Ani) {
        drawPendingPopup(1);
        return;
    }
    // The popup's own buttons take input whenever no selector covers them, a request or not.
    const bool input = popupArg == kMagicBoxNoSelector;
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->resetButton();
    g->drawEmptyButton(
        menu1Ani, kMagicBoxPopupRow, kPanelFrame, 0, centre, [this](int) { doButtonHidePopup(); }, input, nullptr, false, 0,
        1);
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, input);
    applyPopupMotion();
    g->drawAniOneFrame(menu1Ani, centre, kMagicBoxPopupRow, kPanelFrame, nullptr);
    g->drawAniOneFrame(menu1Ani, centre, kMagicBoxPopupRow, kTitleFrame, nullptr);
    g->setObjStr(menu1Ani, kMagicBoxPopupRow, kGradeFrame, kInfoTextObject, magicBoxGradeInfo);
    g->setObjStr(menu1Ani, kMagicBoxPopupRow, kCountFrame, kInfoTextObject, magicBoxCountInfo);
    g->drawButton(menu1Ani, kMagicBoxPopupRow, kOnFrame, centre, [this](int) { doButtonSetAutoMagicBox(); }, {.active = input});
    g->drawButton(menu1Ani, kMagicBoxPopupRow, kGradeFrame, centre, [this](int) { doButtonShowGradeMagicBox(); },
                  {.active = input});
    g->drawButton(menu1Ani, kMagicBoxPopupRow, kCountFrame, centre, [this](int) { doButtonShowAutoCountMagicBox(); },
                  {.active = input, .dot = box->newOptionNotice});
    g->drawButton(menu1Ani, kMagicBoxPopupRow, kOffFrame, centre, [this](int) { doButtonSetAutoOffMagicBox(); },
                  {.active = input});

    if (popupArg != kMagicBoxNoSelector) {
        // The open list covers the popup: a tap beside its rows closes it.
        g->resetButton();
        g->drawEmptyButton(
            0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHideMagicBoxAutoSelectPopup(); }, true, nullptr, 0,
            0);
        const bool counts = popupArg == kMagicBoxCountSelector;
        platform::Vec2 origin = centre;
        const platform::Vec2 start =
            g->getObjPos(menu1Ani, kMagicBoxPopupRow, counts ? kCountFrame : kGradeFrame, kListStartObject, &origin);
        g->drawAniOneFrame(menu1Ani, start, kMagicBoxPopupRow, counts ? kCountListFrame : kGradeListFrame, nullptr);
        const float s = g->scale;
        auto rowPoint = [&](int j) { return platform::Vec2(start.x, start.y + (kFirstRowGap + kRowStep * j) * s); };
        if (counts) {
            const int level = box->get(MagicBoxManager::LEVEL).getInt();
            int top = -1;
            for (int j = 0; j < static_cast<int>(box->autoOptions.size()); ++j)
                if (box->autoOptions[static_cast<std::size_t>(j)].level <= level) top = j;
            for (int j = 0; j < static_cast<int>(box->autoOptions.size()); ++j) {
                const MagicBoxAutoSummon& option = box->autoOptions[static_cast<std::size_t>(j)];
                const platform::Vec2 p = rowPoint(j);
                const std::string text = "x" + std::to_string(option.count);
                auto choose = [this, j](int) { doButtonSelectAutoCountMagicBox(j); };
                if (option.level > level) {
                    g->setAniShader(kGreyShader);
                    g->setObjStr(menu1Ani, kMagicBoxPopupRow, kClosedRowFrame, kRowTextObject, text);
                    g->drawButton(menu1Ani, kMagicBoxPopupRow, kClosedRowFrame, p, choose, {});
                    g->setAniShader(0);
                } else {
                    g->setObjStr(menu1Ani, kMagicBoxPopupRow, kMagicBoxRowFrame, kRowTextObject, text);
                    const bool mark = j == top && box->optionIndex < top;
                    g->drawButton(menu1Ani, kMagicBoxPopupRow, kMagicBoxRowFrame, p, choose, {.dot = mark});
                    if (j == box->optionIndex) g->drawAniOneFrame(menu1Ani, p, kMagicBoxPopupRow, kCheckFrame, nullptr);
                }
            }
        } else {
            for (int grade = 0; grade < MagicBoxManager::kGrades; ++grade) {
                const platform::Vec2 p = rowPoint(grade);
                g->setObjStr(menu1Ani, kMagicBoxPopupRow, kMagicBoxRowFrame, kRowTextObject, magicBoxGradeText(grade));
                g->drawButton(menu1Ani, kMagicBoxPopupRow, kMagicBoxRowFrame, p,
                              [this, grade](int) { doButtonSelectGradeMagicBox(grade); }, {});
                if (grade == box->autoSellGrade) g->drawAniOneFrame(menu1Ani, p, kMagicBoxPopupRow, kCheckFrame, nullptr);
            }
        }
    }
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}
