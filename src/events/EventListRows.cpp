/*
 * Draws the mission and package rows of the event lists and supplies the row order, the texts and
 * the shortcuts that go with them. A list first calls fillClaimableFirst, which leaves row indices
 * in the displayList shared through UserDataManager, and then draws its rows in that order. The
 * row painters take a layout of animation frames and the actions as callbacks, so they change no
 * quest or package themselves. goToMissionShortcut opens the lobby screen that belongs to a
 * mission kind.
 */
#include "events/EventListRows.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "castle/LobbyCastle.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"

#include "engine/RXInteger.h"
#include "engine/RXStringTable.h"
#include "events/QuestInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace RX {

namespace {
constexpr int kTextBuyLimit = 1497;
}

// Stores indices into missions, not pointers, and replaces what the shared list held, so it must
// be refilled before another list is drawn from it.
void fillClaimableFirst(const std::vector<QuestInfo*>& missions) {
    std::vector<int>& order = UserDataManager::Instance()->displayList;
    order.clear();
    for (int i = 0; i < static_cast<int>(missions.size()); ++i)
        if (missions[static_cast<std::size_t>(i)]->isCanReward()) order.push_back(i);
    // The second pass adds the rest, and each group keeps its table order: with missions 1 and 3
    // of four claimable the result is 1, 3, 0, 2.
    for (int i = 0; i < static_cast<int>(missions.size()); ++i)
        if (!missions[static_cast<std::size_t>(i)]->isCanReward()) order.push_back(i);
}

void fillClaimableFirst(const std::vector<std::unique_ptr<QuestInfo>>& missions) {
    std::vector<QuestInfo*> list;
    for (const std::unique_ptr<QuestInfo>& q : missions) list.push_back(q.get());
    fillClaimableFirst(list);
}

std::string packageLimitText(const PackageInfo& package) {
    // A limit below 1 means unlimited, so no count is shown.
    if (package.buyLimit < 1) return " ";
    return RXStringTable::text(kTextBuyLimit) + " " + std::to_string(package.buyCount) + "/" +
           std::to_string(package.buyLimit);
}

std::string bigNumberText(const RXInteger& value) {
    // setString() writes displayText into the object it is called on, so it works on a copy and
    // value stays untouched.
    RXInteger shown(value);
    shown.setString();
    return shown.displayText;
}

bool isPackageSoldOut(const PackageInfo& package) {
    // With a limit of 3 the third purchase sells it out; with a limit of 0 no count ever does.
    return package.buyLimit >= 1 && package.buyCount >= package.buyLimit;
}

// The callbacks are captured by copy in the button's handler, so a tap handled after this call
// returns does not reach a dead reference.
void drawMissionRow(const MissionRowLayout& l, QuestInfo* q, const platform::Vec2& at, bool input, SCROLL* list,
                    float popupScale, bool hasShortcut, const std::function<void()>& claim,
                    const std::function<void()>& shortcut) {
    RXGraphics* g = RXGraphics::Instance();
    const long long progress = q->get(QuestInfo::PROGRESS).getInt64(), goal = q->get(QuestInfo::GOAL).getInt64();
    // The texts go onto the layout's frame before it is drawn, since rows with the same layout
    // reuse that frame and each must set its own.
    g->setObjStr(l.ani, l.row, l.rowFrame, 1, q->texts[0]);
    g->setObjStr(l.ani, l.row, l.rowFrame, 2,
                 q->rewardCount > 0 ? "x" + RXUtil::addComma(q->rewards[0].amount) : std::string(" "));
    g->setObjStr(l.ani, l.row, l.rowFrame, 3, std::to_string(progress) + "/" + std::to_string(goal));
    g->drawAniOneFrame(l.ani, at, l.row, l.rowFrame, nullptr);
    // Just one of four looks is drawn. Taken is tested first, so a paid mission shows as done even
    // though its progress still meets the goal.
    if (q->get(QuestInfo::REWARD_TAKEN) != 0)
        g->drawAniOneFrame(l.ani, at, l.row, l.doneFrame, nullptr);
    else if (q->isCanReward())
        g->drawButton(l.ani, l.row, l.claimFrame, at, [claim](int) { claim(); },
                      {.active = input, .scroll = list, .dot = true});
    else if (hasShortcut)
        g->drawButton(l.ani, l.row, l.shortcutFrame, at, [shortcut](int) { shortcut(); },
                      {.active = input, .scroll = list});
    else
        g->drawAniOneFrame(l.ani, at, l.row, l.runningFrame, nullptr);
    // A goal of 0 would divide by zero below, and without progress there is no bar to show.
    if (goal > 0 && progress > 0) {
        platform::Vec2 o = at;
        const platform::Vec2 bar = g->getObjPos(l.ani, l.row, l.fillFrame, 0, &o);
        const float w = g->getAreaW(l.ani, l.row, l.fillFrame, 0) * popupScale;
        // The full bar is drawn but clipped to the share done: at a width of 200, progress 30 of
        // 120 shows 50. The cap at 1 keeps progress past the goal inside the bar.
        g->setClip(bar.x, bar.y - 20.0f * g->scale, w * std::min(1.0f, static_cast<float>(progress) / goal),
                   40.0f * g->scale, 1);
        g->drawAniOneFrame(l.ani, at, l.row, l.fillFrame, nullptr);
        // Without the reset the icon below and everything drawn later would be cut to the bar.
        g->reSetClip();
    }
    if (q->rewardCount > 0) {
        platform::Vec2 o = at;
        const platform::Vec2 icon = g->getObjPos(l.ani, l.row, l.rowFrame, 4, &o);
        // The icon painter's 1.1 of the list rows, on the sample sheets' smaller cells.
        LobbyManager::Instance()->drawItemIcon(icon, q->rewards[0].itemId, 1.1f * popupScale * 0.6f, 0, 0, list);
    }
}

void drawPackageRow(const PackageRowLayout& l, PackageInfo* pack, const platform::Vec2& at, bool input, SCROLL* list,
                    float popupScale, const std::function<void()>& buy) {
    RXGraphics* g = RXGraphics::Instance();
    // Only exactly two rewards use twoFrame; one, none or three and more use moreFrame.
    const int frame = pack->rewards.size() == 2 ? l.twoFrame : l.moreFrame;
    g->setObjStr(l.ani, l.row, l.limitOnTwo ? l.twoFrame : frame, 2, packageLimitText(*pack));
    g->setObjStr(l.ani, l.row, frame, 3, pack->name);
    g->setObjStr(l.ani, l.row, frame, 5,
                 pack->rewards.empty() ? std::string(" ") : "x" + bigNumberText(pack->rewards[0]->amount.get()));
    g->setObjStr(l.ani, l.row, l.buyFrame, 1, pack->priceText);
    g->drawAniOneFrame(l.ani, at, l.row, frame, nullptr);
    // Reward 0 has its amount set as text above. Rewards 1 to 4 stand at the frame's objects 6 to
    // 9, and a sixth or later reward is not drawn.
    for (std::size_t r = 1; r < pack->rewards.size() && r < 5; ++r) {
        platform::Vec2 o = at;
        const platform::Vec2 icon = g->getObjPos(l.ani, l.row, frame, static_cast<int>(r) + 5, &o);
        constexpr int kCostumeKind = 30;
        // A layout with a costumeScale of 0 draws costumes at the ordinary icon scale.
        const bool costume = l.costumeScale > 0.0f && GameManager::getDataKind(pack->rewards[r]->itemId) == kCostumeKind;
        LobbyManager::Instance()->drawItemIcon(icon, pack->rewards[r]->itemId,
                                               (costume ? l.costumeScale : l.iconScale) * 0.5f * popupScale, 0, 0, list);
        g->drawString(icon.x, icon.y + 30.0f * g->scale, "x" + bigNumberText(pack->rewards[r]->amount.get()), 1);
    }
    // A sold-out row has no button, so buy cannot be called from it.
    if (isPackageSoldOut(*pack))
        g->drawAniOneFrame(l.ani, at, l.row, l.soldOutFrame, nullptr);
    else
        g->drawButton(l.ani, l.row, l.buyFrame, at, [buy](int) { buy(); }, {.active = input, .scroll = list});
}

void goToMissionShortcut(int kind) {
    constexpr int kCastleShrine = 6, kCastleBlocks = 1;
    LobbyManager* lobby = LobbyManager::Instance();
    LobbyMain* main = lobby->lobbyMain;
    if (!main) return;
    switch (kind) {
        case 0:
        case 1:
            main->doButtonMainMenu(5);
            // The tab is checked after the menu call, so the summon tap is pressed only if the
            // store really opened. The tap numbers run opposite to the kinds: kind 0 presses 1 and
            // kind 1 presses 0.
            if (main->state == LobbyMain::kTabStore && lobby->lobbyStore)
                lobby->lobbyStore->doButtonSummonTap(kind == 0 ? 1 : 0);
            break;
        case 2:
            main->doButtonArena();
            break;
        case 3:
        case 4:
            main->doButtonMainMenu(3);
            // The same check for the castle: kind 3 opens menu 6 and kind 4 menu 1.
            if (main->state == LobbyMain::kTabCastle && lobby->lobbyCastle)
                lobby->lobbyCastle->doButtonMenu(kind == 3 ? kCastleShrine : kCastleBlocks);
            break;
        default:
            break;
    }
}

}  // namespace RX
