// LobbyMain: the seven-day attendance popup (popup 5) and the daily quests' claims and jumps (popup 6).
#include <algorithm>
#include <string>

#include "engine/RXStringTable.h"
#include "events/Day7AttendanceManager.h"
#include "events/QuestManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/ClaimActions.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

// "velmarch_menu1" row 48: frame 0 the body (area 0 the list window), 1 a day's row (texts 3
// the label and 4 the reward, object 5 the icon's place, area 0 the row's height), 2 not
// claimable, 3 the claim button, 4 claimed, 5 the popups' shared panel area.
constexpr int kRow = 48;
constexpr int kFrameBody = 0, kFrameDay = 1, kFrameLocked = 2, kFrameClaim = 3, kFrameClaimed = 4;
constexpr int kTitleText = 395;
constexpr int kCloseRow = 79;
// Distance of the close button below the screen centre, in design units; it is multiplied by the
// screen scale where it is used.
constexpr float kCloseOffset = 620.0f;

// Quest kinds with a place to go to.
constexpr int kKindUnitSummon = 2, kKindSkillSummon = 3, kKindDiaMine = 5, kKindWitchHouse = 6, kKindArena = 7;
constexpr int kSummonUnits = 1, kSummonSkills = 0;

UserDataManager* attendancePlayer() { return UserDataManager::Instance(); }

}  // namespace

// --- Popup 5

void LobbyMain::doShowReward7Days() {
    // Opens the popup and lays out its list once. drawReward7Days reads the window and row size
    // stored here on each frame, so this has to run before the popup is first drawn.
    drawState = kPopupReward7Days;
    popupArg = 0;
    showPopup(0, 0);
    RXGraphics* g = RXGraphics::Instance();
    Day7AttendanceManager* days = attendancePlayer()->getDay7AttendanceManager();
    // The list area is stored relative to the frame's own origin, and the frame is drawn at the
    // screen centre, so centerY turns it into a screen coordinate.
    const float top = g->centerY + g->getAreaY(menu1Ani, kRow, kFrameBody, 0);
    const float height = std::max(0.0f, g->getAreaH(menu1Ani, kRow, kFrameBody, 0));
    // Held to at least 1 so that rows always advance down the window; with a height of 0 they
    // would all land on the same y.
    const int itemSize = std::max(1, static_cast<int>(g->getAreaH(menu1Ani, kRow, kFrameDay, 0)));
    // Without the attendance manager the list opens with no rows, and the body and close button
    // are still drawn.
    g->setScroll(&rewardScroll, days ? static_cast<int>(days->days.size()) : 0, static_cast<int>(top), itemSize, 0,
                 static_cast<int>(70 * g->scale), static_cast<int>(height), 0, 70, false, 0, 1.0f);
    rewardScroll.windowX = 0.0f;
    rewardScroll.windowY = top;
    rewardScroll.windowW = g->width;
    rewardScroll.windowH = height;
    if (days) days->getClearList();
}

void LobbyMain::drawReward7Days(unsigned char enabled) {
    // A true result ends the popup: the state is cleared and nothing more is drawn in this frame.
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    const bool input = enabled != 0;
    platform::Vec2 centre(g->centerX, g->centerY);
    // One handler serves the tap outside the box, the close button and the back button, so all
    // three close the popup the same way.
    const auto close = [this](int) { doButtonHideReward7DaysPopup(); };
    drawPopupOutsideClose(input, close);
    applyPopupMotion();
    g->drawAniOneFrame(menu1Ani, centre, kRow, kFrameBody, nullptr);

    g->setScrollRect(rewardScroll.windowX, rewardScroll.windowY, rewardScroll.windowW, rewardScroll.windowH);
    const int offset = g->getScrollPos(&rewardScroll, input ? 1 : 0, 0);
    g->setClip(rewardScroll.windowX, rewardScroll.windowY, rewardScroll.windowW, rewardScroll.windowH, 0);
    const std::vector<int>& order = attendancePlayer()->displayList;
    const float bottom = rewardScroll.windowY + rewardScroll.windowH;
    // The count was fixed when the popup opened, while the display order is read afresh here, so
    // the loop stops at the shorter of the two.
    for (int i = 0; i < rewardScroll.count && i < static_cast<int>(order.size()); ++i) {
        // The row is placed by its centre. With an offset of 300 and a row height of 100, row 2
        // gets 300 + 200 + 50 = 550.
        const float y =
            static_cast<float>(offset + i * rewardScroll.itemSize) + static_cast<float>(rewardScroll.itemSize) / 2.0f;
        // Rows are skipped with a whole row height to spare, so one half inside the window is
        // still drawn and the clip cuts it. Rows run downwards, which is why the first one past
        // the bottom can end the loop.
        if (y + static_cast<float>(rewardScroll.itemSize) < rewardScroll.windowY) continue;
        if (y - static_cast<float>(rewardScroll.itemSize) > bottom) break;
        // i gives the row's place on the screen, while the list entry gives the day shown there;
        // the two need not match.
        drawOneReward7Days(platform::Vec2(g->centerX, y), order[static_cast<std::size_t>(i)], enabled);
    }
    // Lifted before the close button, which would otherwise be cut to the list window.
    g->reSetClip();
    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kCloseRow, 0,
                        platform::Vec2(g->centerX, g->centerY + kCloseOffset * g->scale), close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
}

void LobbyMain::drawOneReward7Days(platform::Vec2 pos, int day, unsigned char enabled) {
    Day7AttendanceManager* days = attendancePlayer()->getDay7AttendanceManager();
    if (!days || day < 0 || day >= static_cast<int>(days->days.size())) return;
    RXGraphics* g = RXGraphics::Instance();
    const Day7AttendanceInfo& info = days->days[static_cast<std::size_t>(day)];
    // All rows share one frame of the sheet, so its texts have to be set again just before the
    // frame is drawn for this day.
    g->setObjStr(menu1Ani, kRow, kFrameDay, 3, info.label);
    g->setObjStr(menu1Ani, kRow, kFrameDay, 4, info.rewardText);
    g->drawAniOneFrame(menu1Ani, pos, kRow, kFrameDay, nullptr);
    // A day that is neither claimable nor claimed gets the locked look; a claimable one gets the
    // button and a claimed one its mark.
    const bool can = days->isCanReward(day);
    if (!can && !info.claimed) g->drawAniOneFrame(menu1Ani, pos, kRow, kFrameLocked, nullptr);
    if (can)
        g->drawButton(menu1Ani, kRow, kFrameClaim, pos, [this, day](int) { doButtonGetReward7Days(day); },
                      {.active = enabled, .scroll = &rewardScroll, .dot = true});
    if (info.claimed) g->drawAniOneFrame(menu1Ani, pos, kRow, kFrameClaimed, nullptr);
    // Just the first reward is shown as an icon, and the count is tested first so that an empty
    // reward list is not read.
    if (info.rewardCount > 0)
        LobbyManager::Instance()->drawItemIcon(g->getObjPos(menu1Ani, kRow, kFrameDay, 5, &pos), info.rewards[0].itemId,
                                               popupScale, 1, 0, nullptr);
}

void LobbyMain::doButtonGetReward7Days(int day) {
    if (Day7AttendanceManager* days = attendancePlayer()->getDay7AttendanceManager())
        claimAttendanceDay(*days, day, RXStringTable::text(kTitleText));
}

// --- Popup 6

void LobbyMain::doShowDailyQuest() { dailyQuestPopup.doButtonOpen(this); }

void LobbyMain::doButtonGetRewardDailyQuest(QuestInfo* quest) {
    if (!quest) return;
    // A quest at 3 of 3 is claimed here; one at 2 of 3 goes on to the jump below.
    if (quest->get(QuestInfo::PROGRESS) >= quest->get(QuestInfo::GOAL)) {
        QuestManager* quests = attendancePlayer()->getQuestManager();
        // The popup claims by position in the daily list, so the quest is looked up by its
        // address. A quest not in the list claims nothing.
        for (std::size_t i = 0; quests && i < quests->dailyQuests.size(); ++i)
            if (quests->dailyQuests[i].get() == quest) dailyQuestPopup.doButtonClaim(static_cast<int>(i));
        return;
    }
    // Unfinished: to the place where it is done.
    dailyQuestPopup.doButtonClose(this);
    LobbyManager* lobby = LobbyManager::Instance();
    switch (quest->get(QuestInfo::KIND).getInt()) {
        case kKindUnitSummon:
        case kKindSkillSummon: {
            // Both summon kinds share this case: kind 2 opens section 1, kind 3 section 0.
            const int section = quest->get(QuestInfo::KIND) == kKindUnitSummon ? kSummonUnits : kSummonSkills;
            doButtonMainMenu(kBarStore);
            // The tab is checked after the menu call, so the store is left alone if the lobby did
            // not change to it.
            if (state == kTabStore && lobby->lobbyStore) lobby->lobbyStore->doButtonSummonTap(section);
            break;
        }
        case kKindDiaMine:
        case kKindWitchHouse: {
            // Kind 5 scrolls the dungeon list to entry 1, kind 6 to entry 2.
            const int entry = quest->get(QuestInfo::KIND) == kKindDiaMine ? 1 : 2;
            doButtonMainMenu(kBarDungeon);
            if (state == kTabDungeon && lobby->lobbyDungeon)
                RXGraphics::Instance()->setScrollMenuPos(&lobby->lobbyDungeon->scroll, entry);
            break;
        }
        case kKindArena:
            // No check is needed here: doButtonArena itself handles an arena that is not open yet.
            doButtonArena();
            break;
        // Quests of other kinds just close the popup.
        default:
            break;
    }
}

void LobbyMain::doButtonGetCountRewardDailyQuest(int k) { dailyQuestPopup.doButtonCompletion(k); }
