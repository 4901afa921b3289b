// LobbyEventLevelPass: the level passes' popup, ladder, claims and premium offer.
#include "events/LobbyEventLevelPass.h"

#include <algorithm>

#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/EventActions.h"
#include "events/EventManager.h"
#include "events/EventSheets.h"
#include "events/LevelPassEventInfo.h"
#include "events/QuestInfo.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

namespace {

// The rows take touches once the opening has nearly ended.
constexpr float kLevelPassListInputScale = 0.9f;

UserDataManager* levelPassUser() { return UserDataManager::Instance(); }

}  // namespace

LobbyEventLevelPass::LobbyEventLevelPass(const Look& look) : m_look(look) {
    menuUnitAni = RXGraphics::Instance()->findAnimation("menu_unit");
    menuAni = takeEventSheet("velmarch_menu");
    menu1Ani = takeEventSheet("velmarch_menu1");
    boxAni = takeEventSheet("treasurebox");
    eventAni = takeEventSheet("Event2");
}

// Only the summary is dropped. open also calls this to empty the list before building it again, so
// opening a second time does not add the amounts twice.
void LobbyEventLevelPass::release() { m_summary.clear(); }

// Binds the popup to a pass and starts its opening. m_pass and the sheets have to be in place
// before setScroll, which reads the number of levels and the row sizes from them. A null pass
// leaves an empty list and no summary.
void LobbyEventLevelPass::open(LevelPassEventInfo* pass) {
    m_pass = pass;
    eventManager = levelPassUser()->getEventManager();
    RXGraphics* g = RXGraphics::Instance();
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, g->height - RXGraphics::kDesignHeight * g->scale);
    showPopup(0, 0);
    m_ticker.reset(-1);
    setScroll(0);
    release();
    if (!pass) return;
    // One entry per premium reward item, in order of first appearance, amounts summed.
    for (const std::unique_ptr<QuestInfo>& step : pass->premiumQuests)
        for (int r = 0; r < step->rewardCount; ++r) {
            const REWARD_INFO& reward = step->rewards[static_cast<std::size_t>(r)];
            auto same = std::find_if(m_summary.begin(), m_summary.end(), [&](const REWARD_INFO& e) {
                return e.itemId.getInt() == reward.itemId.getInt();
            });
            // Items are matched by id. If two steps give 100 and 150 of the same item, the summary
            // holds one entry of 250. The first one is stored as a copy, so summing does not alter
            // the step's own reward.
            if (same != m_summary.end())
                same->amount = RXCryptoInteger(same->amount.getInt64() + reward.amount.getInt64());
            else
                m_summary.push_back(reward);
        }
}

// Fits the list to the panel's area around the screen centre, then moves it to the first claimable
// level. The argument is not used. The scroll data must be set up first, because
// scrollToFirstClaimable works on it.
void LobbyEventLevelPass::setScroll(int) {
    RXGraphics* g = RXGraphics::Instance();
    const int count = m_pass ? static_cast<int>(m_pass->quests.size()) : 0;
    const float top = g->centerY + (eventAni ? g->getAreaY(eventAni, kRowMain, kFramePanel, 0) : 0.0f);
    const float height = eventAni ? std::max(0.0f, g->getAreaH(eventAni, kRowMain, kFramePanel, 0)) : 0.0f;
    const int itemSize = eventAni ? std::max(1, static_cast<int>(g->getAreaH(eventAni, kRowMain, kFrameFree, 0))) : 1;
    g->setScroll(&scroll, count, static_cast<int>(top), itemSize, static_cast<int>(kRowGap * g->scale), 0,
                 static_cast<int>(height), 0, 70, false, 0, 1.0f);
    scroll.windowX = 0.0f;
    scroll.windowY = top;
    scroll.windowW = g->width;
    scroll.windowH = height;
    scrollToFirstClaimable();
    // On opening, the list stands at its target straight away. After a claim only the target is
    // moved, and shown is left alone.
    scroll.shown = scroll.target;
}

// With no claimable level the list stays where it is. Called when the popup opens and again after
// each applied claim, to bring up the next reward.
void LobbyEventLevelPass::scrollToFirstClaimable() {
    const int first = m_pass ? m_pass->firstClaimableStep() : -1;
    if (first < 0) return;
    RXGraphics* g = RXGraphics::Instance();
    g->setScrollMenuPos(&scroll, first);
    // A little of the row above stays in sight.
    scroll.target = std::min(scroll.target + kClaimShift * g->scale, static_cast<float>(scroll.origin));
}

// --- Actions

void LobbyEventLevelPass::doPremiumBuyProduct(PackageInfo* package) {
    if (!package) return;
    levelPassUser()->getStoreManager()->doCheckBeforePurchasePackage(package);
}

// Serves free and premium steps alike, both being missions of the same pass. The list moves on
// only if the claim was applied.
void LobbyEventLevelPass::doGetQuestReward(QuestInfo* step) {
    if (!m_pass || !step || !claimEventQuest(*m_pass, *step, m_look.claimTag, AfterClaim::Sweep).applied) return;
    scrollToFirstClaimable();
}

void LobbyEventLevelPass::doExitEvent() {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->setState(LobbyMain::kTabMain);
}

// --- Drawing

void LobbyEventLevelPass::drawMain(unsigned char inputEnabled) {
    // The lobby is drawn first, with its input off, as the background of the popup. The fade and
    // then the popup are laid over it.
    RXGraphics* g = RXGraphics::Instance();
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    if (main) main->drawMain(0);
    drawFade();
    // A true result marks the end of the closing animation, and only then does the screen change
    // to the main tab. The close button, the back action and the outer area therefore just call
    // hidePopup and let this finish the exit.
    if (getPopupScale()) {
        doExitEvent();
        return;
    }
    g->resetButton();
    if (!m_pass || !eventAni) return;
    const bool input = inputEnabled != 0 && popupOpening != 0;
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    const platform::Vec2 centre(g->centerX, g->centerY);
    // Paired with endEventPopup at the end of this method. No return may be added between the two,
    // or that closing call would be skipped.
    beginEventPopup(popupScale, input, close);

    // The header with the premium package's first amount.
    PackageInfo* package = m_pass->premiumPackage;
    const std::string amount =
        package && !package->rewards.empty() ? "x" + RXUtil::addComma(package->rewards[0]->amount) : std::string(" ");
    g->setObjStr(eventAni, m_look.headerRow, kFramePanel, m_look.headerAmountObject, amount);
    g->drawAniOneFrame(eventAni, centre, m_look.headerRow, kFramePanel, nullptr);
    if (m_look.headerEffect) g->drawAni(eventAni, centre, kRowHeaderEffect, &m_ticker);
    g->drawAniOneFrame(eventAni, centre, kRowMain, kFrameTrim, nullptr);

    // The premium offer, or its mark once held or bought.
    if (m_pass->isPremiumActivation() || m_pass->isPremiumBought()) {
        g->drawAniOneFrame(eventAni, centre, kRowMain, kFramePremiumMark, nullptr);
    } else if (package) {
        g->setObjStr(eventAni, kRowMain, kFrameBuy, kObjPrice, package->priceText);
        g->drawButton(eventAni, kRowMain, kFrameBuy, centre, [this, package](int) { doPremiumBuyProduct(package); },
                      {.active = input});
        if (package->bonusPercent > 0) {
            g->setObjStr(eventAni, kRowMain, kFrameBonus, kObjBonus, std::to_string(package->bonusPercent) + "%");
            g->drawAniOneFrame(eventAni, centre, kRowMain, kFrameBonus, nullptr);
        }
    }

    // The premium summary.
    g->drawAniOneObj(eventAni, centre, m_look.headerRow, kFrameSummary, 0, nullptr);
    // The sheet has a fixed number of places, given by the look, so further items are not shown.
    // Entry i uses object 1 + i for its place and summaryAmountObject + i for its amount.
    const int entries = std::min(static_cast<int>(m_summary.size()), m_look.summaryEntries);
    for (int i = 0; i < entries; ++i) {
        const REWARD_INFO& entry = m_summary[static_cast<std::size_t>(i)];
        g->drawAniOneObj(eventAni, centre, m_look.headerRow, kFrameSummary, 1 + i, nullptr);
        g->setObjStr(eventAni, m_look.headerRow, kFrameSummary, m_look.summaryAmountObject + i,
                     "x" + RXUtil::addComma(entry.amount));
        g->drawAniOneObj(eventAni, centre, m_look.headerRow, kFrameSummary, m_look.summaryAmountObject + i, nullptr);
        const platform::Vec2 icon =
            g->getObjPos(eventAni, m_look.headerRow, kFrameSummary, 1 + i, const_cast<platform::Vec2*>(&centre));
        LobbyManager::Instance()->drawItemIcon(icon, entry.itemId, popupScale, 1, 0, nullptr);
    }

    // The ladder: a row per level, the free reward beside the premium one.
    const bool listInput = input && popupScale >= kLevelPassListInputScale;
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    const int offset = g->getScrollPos(&scroll, listInput ? 1 : 0, 0);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 0);
    // The distance between rows follows the popup's scale, so the ladder grows together with its
    // frame. Rows of 100 with a gap of 10 stand 110 apart at full scale and 55 apart at half.
    const float pitch = static_cast<float>(scroll.itemSize + scroll.gap) * popupScale;
    for (std::size_t i = 0; i < m_pass->quests.size(); ++i) {
        // The row's centre: with an offset of 200, a pitch of 110 and rows of 100 at full scale,
        // row 2 lies at 200 + 220 + 50 = 470.
        const float y = static_cast<float>(offset) + static_cast<float>(i) * pitch +
                        static_cast<float>(scroll.itemSize) * popupScale / 2.0f;
        // Rows well above the window are skipped, and the loop ends after the first row well below
        // the screen. The margin of a whole row height keeps partly visible rows drawn.
        if (y + static_cast<float>(scroll.itemSize) < scroll.windowY) continue;
        const platform::Vec2 at(g->centerX, y);
        drawFreeStep(m_pass->quests[i].get(), at, listInput);
        // Free and premium steps are paired by index, so both lists must be in the same level
        // order. If the premium list is shorter, the remaining levels show only their free side.
        if (i < m_pass->premiumQuests.size()) drawPremiumStep(m_pass->premiumQuests[i].get(), at, listInput);
        if (y - static_cast<float>(scroll.itemSize) > g->height) break;
    }
    g->reSetClip();

    endEventPopup(menuAni, popupScale, input, close);
}

// Draws the free half of a level and its goal number, in one of three states. REWARD_TAKEN is
// tested before isCanReward, so a collected step shows its mark and gets no claim area.
void LobbyEventLevelPass::drawFreeStep(QuestInfo* step, const platform::Vec2& at, bool input) {
    RXGraphics* g = RXGraphics::Instance();
    const bool hasReward = step->rewardCount > 0;
    g->setObjStr(eventAni, kRowMain, kFrameFree, kObjAmount,
                 hasReward ? "x" + RXUtil::addComma(step->rewards[0].amount) : std::string(" "));
    g->drawAniOneFrame(eventAni, at, kRowMain, kFrameFree, nullptr);
    if (hasReward)
        LobbyManager::Instance()->drawItemIcon(
            g->getObjPos(eventAni, kRowMain, kFrameFree, kObjIcon, const_cast<platform::Vec2*>(&at)),
            step->rewards[0].itemId, popupScale, 1, 0, nullptr);
    const std::string goal = RXUtil::addComma(step->get(QuestInfo::GOAL));
    if (step->get(QuestInfo::REWARD_TAKEN) != 0) {
        g->setObjStr(eventAni, kRowMain, kFrameReached, kObjLevel, goal);
        g->drawAniOneFrame(eventAni, at, kRowMain, kFrameReached, nullptr);
        g->drawAniOneFrame(eventAni, at, kRowMain, kFrameTaken, nullptr);
    } else if (step->isCanReward()) {
        g->setObjStr(eventAni, kRowMain, kFrameReached, kObjLevel, goal);
        g->drawAniOneFrame(eventAni, at, kRowMain, kFrameReached, nullptr);
        // The whole reward cell is the touch area. The button is given the list's scroll as well,
        // since it moves with the rows.
        g->drawEmptyButton(eventAni, kRowMain, kFrameFree, 0, at, [this, step](int) { doGetQuestReward(step); },
                           input, &scroll, true, 0, 0);
    } else {
        g->setObjStr(eventAni, kRowMain, kFrameToReach, kObjLevel, goal);
        g->drawAniOneFrame(eventAni, at, kRowMain, kFrameToReach, nullptr);
        g->drawAniOneFrame(eventAni, at, kRowMain, kFrameFreeLock, nullptr);
    }
}

// Draws the premium half of a level. The goal number is left to drawFreeStep, which draws the same
// row just before.
void LobbyEventLevelPass::drawPremiumStep(QuestInfo* step, const platform::Vec2& at, bool input) {
    RXGraphics* g = RXGraphics::Instance();
    const bool hasReward = step->rewardCount > 0;
    g->setObjStr(eventAni, kRowMain, kFramePremium, kObjAmount,
                 hasReward ? "x" + RXUtil::addComma(step->rewards[0].amount) : std::string(" "));
    g->drawAniOneFrame(eventAni, at, kRowMain, kFramePremium, nullptr);
    if (hasReward)
        LobbyManager::Instance()->drawItemIcon(
            g->getObjPos(eventAni, kRowMain, kFramePremium, kObjIcon, const_cast<platform::Vec2*>(&at)),
            step->rewards[0].itemId, popupScale, 1, 0, nullptr);
    // Activation is tested first: without it each step shows the lock, whatever its progress, and
    // none can be claimed. Only isPremiumActivation counts here, while the header's mark also
    // accepts isPremiumBought.
    if (!m_pass->isPremiumActivation()) {
        g->drawAniOneFrame(eventAni, at, kRowMain, kFramePremiumFrame, nullptr);
        g->drawAniOneObj(eventAni, at, kRowMain, kFramePremiumMarks, kObjLocked, nullptr);
    } else if (step->get(QuestInfo::REWARD_TAKEN) != 0) {
        g->drawAniOneFrame(eventAni, at, kRowMain, kFramePremiumFrame, nullptr);
        g->drawAniOneObj(eventAni, at, kRowMain, kFramePremiumMarks, kObjTakenMark, nullptr);
    } else if (step->isCanReward()) {
        // A claimable step is the only one drawn without the covering frame, which sets it apart
        // from locked, collected and unreached ones.
        g->drawEmptyButton(eventAni, kRowMain, kFramePremium, 0, at, [this, step](int) { doGetQuestReward(step); },
                           input, &scroll, true, 0, 0);
    } else {
        g->drawAniOneFrame(eventAni, at, kRowMain, kFramePremiumFrame, nullptr);
    }
}
