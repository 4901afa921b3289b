// LobbyPopupChallenge: the challenge popup's frame, tabs, rows and claims.
#include "events/LobbyPopupChallenge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/ChallengeManager.h"
#include "events/EventActions.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"

namespace {

// "Event5": row 0 frame 0 the panel (area 0 the list window), 1 its title, 3 to 8 the tabs
// (open and closed: skills 7/8, creatures 5/6, hero stats 3/4); row 1 the rows: 0 a hero-stat
// row (text 6 the description, area 0 its height), 10 its title (text 0), 1 and 2 the
// creature and skill rows (texts 5 title and 6 description, objects 7 to 9 the required
// places, area 0 the height), 4 a creature's plate, 5 a skill's plate (object 0 the plate,
// 2 its cover, 3 the check mark, text 4 a level below the goal, 5 one at it), 6 the reward
// of an open challenge, 7 the claim button, both with text 4 the amount and object 2 the
// icon's place, 8 the claimed mark, 9 the gauge (object 0 the bar, text 1 the progress,
// area 0 the bar's extent); row 2 the banner's shine, played on the canvas clock.
constexpr int kFrameRow = 0, kListRow = 1, kShineRow = 2;
constexpr int kPanelFrame = 0, kTitleFrame = 1;
// The first three frames equal the tab numbers (0 stats, 1 creatures, 2 skills). setScroll relies
// on this when it passes the tab as the frame to measure a row's height, so the two numberings
// must change together.
constexpr int kStatFrame = 0, kTamselFrame = 1, kSkillFrame = 2, kUnitPlateFrame = 4, kSkillPlateFrame = 5;
constexpr int kOpenFrame = 6, kClaimFrame = 7, kClaimedFrame = 8, kGaugeFrame = 9, kStatTitleFrame = 10;
constexpr int kDescText = 6, kStatTitleText = 0, kCollectTitleText = 5, kFirstPlace = 7;
// The open and the claim frame share these amount and icon numbers, which lets drawRewardBox serve
// both.
constexpr int kChallengeAmountText = 4, kIconPlace = 2, kGaugeBar = 0, kProgressText = 1;
constexpr int kPlateObject = 0, kCoverObject = 2, kCheckObject = 3, kLowLevelText = 4, kLevelText = 5;
constexpr int kTabs = 3;
// Open and closed frame of each tab, in registration order: skills, creatures, hero stats.
constexpr int kTabOrder[kTabs] = {2, 1, 0};
// Both frame arrays run parallel to kTabOrder and are indexed by registration position, not by tab
// number: position 0 is tab 2, with frames 7 and 8.
constexpr int kTabOpenFrame[kTabs] = {7, 5, 3};
constexpr int kTabClosedFrame[kTabs] = {8, 6, 4};
// "velmarch_menu1" row 48 frame 5: the popups' shared panel area; "velmarch_menu" row 79 the
// close button, 620 below the centre.
constexpr int kOutsideRow = 48, kOutsideFrame = 5, kChallengeCloseRow = 79;
constexpr float kCloseBelow = 620.0f;
constexpr float kChallengeRowGap = 10.0f, kSnap = 70.0f, kCollectRaise = 25.0f;
constexpr int kFling = 100;
// The rows appear once the popup has grown past kRowsFrom; until then the panel, tabs and buttons
// are drawn without them.
constexpr float kRowsFrom = 0.8f, kIconScale = 0.8f, kSkillIconScale = 0.96f;
constexpr int kGrayShader = 1;
constexpr float kUnownedTint = 0.5f;
constexpr float kUnownedShade = 0.55f;

RXAnimationInfo* challengeTakeAni(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

}  // namespace

void LobbyPopupChallenge::init() {
    m_challenges = UserDataManager::Instance()->getChallengeManager();
    menuAni = challengeTakeAni("velmarch_menu");
    menu1Ani = challengeTakeAni("velmarch_menu1");
    eventAni = challengeTakeAni("Event5");
    showPopup(0, 0);
    // setState ignores the tab that is already open. Resetting to -1 forces it to build tab 0 even
    // if the popup was last closed there. The animations must be loaded by now, since setScroll
    // measures them.
    state = -1;
    setState(0);
}

void LobbyPopupChallenge::setState(int tab) {
    // Tapping the open tab again does nothing, so its list keeps its scroll position.
    if (tab == state) return;
    state = tab;
    setScroll(tab);
}

void LobbyPopupChallenge::setScroll(int tab) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // Stays 0 without a manager or for an unknown tab, which gives an empty list.
    int count = 0;
    if (m_challenges) {
        if (tab == 0) count = static_cast<int>(m_challenges->statQuests.size());
        if (tab == 1) count = static_cast<int>(m_challenges->tamselQuests.size());
        if (tab == 2) count = static_cast<int>(m_challenges->skillQuests.size());
    }
    // The panel is drawn at the screen's centre and its areas are relative to that point, hence
    // the added centerY.
    const float top = g->centerY + g->getAreaY(eventAni, kFrameRow, kPanelFrame, 0);
    const float height = std::max(0.0f, g->getAreaH(eventAni, kFrameRow, kPanelFrame, 0));
    // At least 1, so that a frame without a usable area cannot give rows of zero or negative
    // height.
    const int rowHeight = std::max(1, static_cast<int>(g->getAreaH(eventAni, kListRow, tab, 0)));
    // Gap and snap distance are design units and grow with the screen: at a scale of 1.5 the gap
    // of 10 becomes 15 and the snap of 70 becomes 105.
    g->setScroll(&scroll, count, static_cast<int>(top), rowHeight, static_cast<int>(kChallengeRowGap * s),
                 static_cast<int>(kSnap * s), static_cast<int>(height), 0, kFling, false, 0, 1.0f);
    scroll.windowX = 0.0f;
    scroll.windowY = top;
    scroll.windowW = g->width;
    scroll.windowH = height;
    // The new list stands at its start at once rather than sliding in from the screen's top.
    scroll.shown = scroll.target;
    if (!m_challenges) return;
    // Rebuilds the display order that drawQuest uses to turn rows into quests. That order lives in
    // the player state and is shared by the three tabs, so the call must match the open tab; an
    // order left from another tab would point at the wrong quests.
    if (tab == 0) m_challenges->getClearListStatQuests();
    if (tab == 1) m_challenges->getClearListTamselQuests();
    if (tab == 2) m_challenges->getClearListSkillQuests();
}

void LobbyPopupChallenge::drawMain(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const bool on = input != 0;
    // Kept for the end of the method, so the last frame is still drawn completely before the lobby
    // is told that the popup is gone.
    const bool closed = getPopupScale();
    drawFade();
    g->resetButton();
    g->setAniSize(popupScale);
    // The size follows popupScale as it is, while the alpha is held to 0 to 1, so a scale above 1
    // enlarges the popup without asking for more than full opacity.
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    platform::Vec2 centre(g->centerX, g->centerY);
    const auto close = [this](int) { doButtonHidePopup(); };
    g->drawEmptyButton(menu1Ani, kOutsideRow, kOutsideFrame, 0, centre, close, on, nullptr, false, 0, 1);
    // Covers the whole screen, so a tap within the panel that meets no tab, claim or close button
    // closes the popup as well.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, on, nullptr, 0, 0);

    g->drawAniOneFrame(eventAni, centre, kFrameRow, kPanelFrame, nullptr);
    drawAni(eventAni, centre, kShineRow, &tickers[0]);
    g->drawAniOneFrame(eventAni, centre, kFrameRow, kTitleFrame, nullptr);
    drawTap(input);

    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    // Asked for on every frame, even while the rows are still held back. The result is the y of
    // the first row's top edge, which is why half a row is added below to reach its centre.
    const int offset = g->getScrollPos(&scroll, on ? 1 : 0, 0);
    if (popupScale > kRowsFrom) {
        g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 1);
        // With rows of 150 and a gap of 10 the pitch is 160 and half a row 75; at an offset of
        // 400, row 2 is centred at 400 + 320 + 75 = 795.
        const float pitch = static_cast<float>(scroll.itemSize + scroll.gap);
        const float half = static_cast<float>(scroll.itemSize) / 2.0f;
        const float bottom = scroll.windowY + scroll.windowH;
        // The scroll count was taken when the tab opened, while the display order can be rebuilt
        // by a claim. The smaller of the two keeps the index within the order.
        const int rows = std::min(scroll.count, static_cast<int>(UserDataManager::Instance()->displayList.size()));
        for (int i = 0; i < rows; ++i) {
            platform::Vec2 at(g->centerX, static_cast<float>(offset) + pitch * static_cast<float>(i) + half);
            // Rows wholly above the window are skipped, but the loop goes on, since later rows may
            // be visible.
            if (at.y + half < scroll.windowY) continue;
            drawQuest(at, i, input);
            // Tested after drawing, so the first row starting below the window is still drawn and
            // left to the clip. In the creature and skill tabs the content stands higher than its
            // slot, so such a row can reach into the window.
            if (at.y - half > bottom) break;
        }
        g->reSetClip();
    }
    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kChallengeCloseRow, 0,
                        platform::Vec2(g->centerX, g->centerY + kCloseBelow * g->scale), close, {.active = on});
    if (on) g->setBackButtonAction(close, 1);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // Clearing the lobby's draw state is the last step of closing; hidePopup alone merely starts
    // the animation.
    if (closed)
        if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->drawState = 0;
}

void LobbyPopupChallenge::drawTap(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 centre(g->centerX, g->centerY);
    for (int k = 0; k < kTabs; ++k) {
        const int tab = kTabOrder[k];
        const bool open = state == tab;
        // Without a manager the tabs are still drawn, just without a notice dot.
        unsigned char dot = 0;
        if (m_challenges)
            dot = tab == 0   ? m_challenges->statNotice
                  : tab == 1 ? m_challenges->tamselNotice
                             : m_challenges->skillNotice;
        const int frame = open ? kTabOpenFrame[k] : kTabClosedFrame[k];
        // The tab is captured by value because the action runs after this loop's variables are
        // gone.
        g->drawButton(eventAni, kFrameRow, frame, centre, [this, tab](int) { setState(tab); },
                      {.active = input, .dot = dot});
    }
}

void LobbyPopupChallenge::drawQuest(platform::Vec2& pos, int i, unsigned char input) {
    // The row number is a place in the display order, and the value found there is the quest's
    // index. With an order of 2, 0, 1 the top row shows quest 2.
    const std::vector<int>& order = UserDataManager::Instance()->displayList;
    if (!m_challenges || i < 0 || i >= static_cast<int>(order.size())) return;
    // A negative index would turn into a huge unsigned number here and fail the size checks below,
    // so nothing would be drawn for it.
    const std::size_t k = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
    if (state == 0) {
        if (k < m_challenges->statQuests.size()) drawStatQuest(pos, m_challenges->statQuests[k].get(), input);
        return;
    }
    // A copy is raised rather than pos itself: pos refers to drawMain's variable, which is still
    // needed there for the test against the window's bottom.
    platform::Vec2 at(pos.x, pos.y - kCollectRaise * RXGraphics::Instance()->scale);
    if (state == 1 && k < m_challenges->tamselQuests.size())
        drawTamselQuest(at, m_challenges->tamselQuests[k].get(), input);
    if (state == 2 && k < m_challenges->skillQuests.size())
        drawSkillQuest(at, m_challenges->skillQuests[k].get(), input);
}

void LobbyPopupChallenge::drawRewardBox(platform::Vec2& pos, const ChallengeRewards& rewards, int frame) {
    // A quest without rewards gets no box at all; one with several shows the first.
    if (rewards.count < 1) return;
    RXGraphics* g = RXGraphics::Instance();
    const REWARD_INFO& first = rewards.rewards[0];
    g->setObjStr(eventAni, kListRow, frame, kChallengeAmountText, RXUtil::addComma(first.amount));
    // The claim frame has already been drawn as a button by the caller, so here it gets just its
    // icon. The open frame is drawn now, before the icon, which would otherwise be covered.
    if (frame == kOpenFrame) g->drawAniOneFrame(eventAni, pos, kListRow, frame, nullptr);
    // The icon takes its scale as an argument, so the popup's scale is multiplied in: at 0.9 the
    // icon is drawn at 0.8 * 0.9 = 0.72.
    LobbyManager::Instance()->drawItemIcon(g->getObjPos(eventAni, kListRow, frame, kIconPlace, &pos), first.itemId,
                                           kIconScale * popupScale, 1, 0, &scroll);
}

void LobbyPopupChallenge::drawStatQuest(platform::Vec2& pos, StatQuestInfo* quest, unsigned char input) {
    if (!quest) return;
    RXGraphics* g = RXGraphics::Instance();
    g->setObjStr(eventAni, kListRow, kStatFrame, kDescText, quest->desc);
    g->drawAniOneFrame(eventAni, pos, kListRow, kStatFrame, nullptr);
    g->setObjStr(eventAni, kListRow, kStatTitleFrame, kStatTitleText, quest->title);
    g->drawAniOneFrame(eventAni, pos, kListRow, kStatTitleFrame, nullptr);
    // Set before the switch because the gauge and its text are drawn in all three states.
    g->setObjStr(eventAni, kListRow, kGaugeFrame, kProgressText, quest->progressText);
    switch (quest->state) {
        case ChallengeState::CLAIMED:
            g->drawAniOneFrame(eventAni, pos, kListRow, kClaimedFrame, nullptr);
            // Drawn as a whole frame without a clip, so a claimed challenge shows a full bar; a
            // reached one does the same below.
            g->drawAniOneFrame(eventAni, pos, kListRow, kGaugeFrame, nullptr);
            return;
        case ChallengeState::REACHED:
            // The amount must be in the frame before drawButton draws it; drawRewardBox sets it
            // again too late for that. The empty string matters too: the frame is shared by all
            // rows, and a quest without rewards would otherwise show another row's amount.
            g->setObjStr(eventAni, kListRow, kClaimFrame, kChallengeAmountText,
                         quest->count > 0 ? RXUtil::addComma(quest->rewards[0].amount) : std::string());
            g->drawButton(eventAni, kListRow, kClaimFrame, pos,
                          [this, quest](int) { doButtonGetStatQuestReward(quest); },
                          {.active = input, .scroll = &scroll, .dot = true});
            drawRewardBox(pos, *quest, kClaimFrame);
            g->drawAniOneFrame(eventAni, pos, kListRow, kGaugeFrame, nullptr);
            return;
        case ChallengeState::OPEN:
            // An open challenge leaves the switch and goes on to the partly filled gauge.
            break;
    }
    drawRewardBox(pos, *quest, kOpenFrame);
    // The gauge: how far the value has come from no bonus toward the goal. A goal equal to
    // the no-reduction base draws full rather than dividing by zero.
    float part = 0.0f;
    // In a reduction slot progress is the distance from the no-reduction base. Taking a base of
    // 1000 as an illustration, a goal of 800 gives a span of 200, and a value of 900 fills 100 /
    // 200 = half the bar.
    if (ChallengeManager::isReductionSlot(quest->statSlot)) {
        const int span = ChallengeManager::kNoReduction - quest->goal;
        part = span == 0 ? 1.0f
                         : static_cast<float>(std::abs(quest->currentValue - ChallengeManager::kNoReduction)) /
                               static_cast<float>(span);
    } else {
        // Other slots count up from zero: 30 toward a goal of 120 fills a quarter. A goal of 0
        // draws full, which also avoids the division.
        part = quest->goal == 0 ? 1.0f : static_cast<float>(quest->currentValue) / static_cast<float>(quest->goal);
    }
    // A value past the goal, or a ratio below zero, must not make the clip wider than the bar or
    // negative.
    part = std::clamp(part, 0.0f, 1.0f);
    const float x = pos.x + g->getAreaX(eventAni, kListRow, kGaugeFrame, 0);
    const float y = pos.y + g->getAreaY(eventAni, kListRow, kGaugeFrame, 0);
    const float w = g->getAreaW(eventAni, kListRow, kGaugeFrame, 0);
    const float h = g->getAreaH(eventAni, kListRow, kGaugeFrame, 0);
    // The bar is cut rather than squeezed, so its picture keeps its proportions: a bar 200 wide at
    // 0.25 shows its left 50.
    g->setClip2(x, y, w * part, h);
    g->drawAniOneObj(eventAni, pos, kListRow, kGaugeFrame, kGaugeBar, nullptr);
    g->recoverClip();
    // Drawn after the clip is lifted, so the text stays whole however short the bar is.
    g->drawAniOneObj(eventAni, pos, kListRow, kGaugeFrame, kProgressText, nullptr);
}

void LobbyPopupChallenge::drawTamselQuest(platform::Vec2& pos, CollectQuestInfo* quest, unsigned char input) {
    drawCollectQuest(pos, quest, kTamselFrame, false, input);
}

void LobbyPopupChallenge::drawSkillQuest(platform::Vec2& pos, CollectQuestInfo* quest, unsigned char input) {
    drawCollectQuest(pos, quest, kSkillFrame, true, input);
}

// Common body of the creature and skill rows. The skills flag selects the lookup, the plate and
// the claim, while frame selects the row's layout; the two must be passed as a matching pair.
void LobbyPopupChallenge::drawCollectQuest(platform::Vec2& pos, CollectQuestInfo* quest, int frame, bool skills,
                                           unsigned char input) {
    if (!quest) return;
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    g->setObjStr(eventAni, kListRow, frame, kCollectTitleText, quest->title);
    g->setObjStr(eventAni, kListRow, frame, kDescText, quest->desc);
    g->drawAniOneFrame(eventAni, pos, kListRow, frame, nullptr);
    for (int place = 0; place < CollectQuestInfo::kPlaces; ++place) {
        const int id = quest->requiredIds[static_cast<std::size_t>(place)];
        // An id of 0 marks an unused place. The loop continues instead of stopping, so a used
        // place may follow an empty one.
        if (id == 0) continue;
        platform::Vec2 at = g->getObjPos(eventAni, kListRow, frame, kFirstPlace + place, &pos);
        // At most one of the two pointers is set, so from here on a non-null unit means a creature
        // and a null one a skill. An id that is not found leaves its place blank.
        PlayerInfo* unit = skills ? nullptr : ChallengeManager::findUnit(id);
        SkillInfo* skill = skills ? ChallengeManager::findSkill(id) : nullptr;
        if (!unit && !skill) continue;
        const int level = unit ? unit->level.getInt() : skill->level.getInt();
        // Not owned: the plate and the picture gray (and dimmed, for pictures drawn as shapes).
        if (level == 0) {
            // Level 0 counts as not owned. Shader and tint are shared drawing state and are reset
            // right after the pictures, so that the texts and the next place keep their own
            // colours.
            g->setAniShader(kGrayShader);
            g->setAniColorF(kUnownedTint, kUnownedTint, kUnownedTint);
        }
        if (unit) {
            g->drawAniOneObj(eventAni, at, kListRow, kUnitPlateFrame, kPlateObject, nullptr);
            lobby->drawSmallFace(at, unit, popupScale);
        } else {
            g->drawAniOneObj(eventAni, at, kListRow, kSkillPlateFrame, kPlateObject, nullptr);
            lobby->drawSkillIcon(at, skill, kSkillIconScale * popupScale, 0, 0, 0, 0);
            // The cover goes over the icon, which itself lies on the plate, so these three draws
            // must keep their order.
            g->drawAniOneObj(eventAni, at, kListRow, kSkillPlateFrame, kCoverObject, nullptr);
        }
        g->setAniShader(0);
        g->setAniColorF(1.0f, 1.0f, 1.0f);
        // Filled shapes take no shader: a shade over the plate's area keeps them grey too.
        if (level == 0) {
            const int plate = unit ? kUnitPlateFrame : kSkillPlateFrame;
            g->setColor(0, 0, 0);
            // The shade fades with the popup: at a scale of 0.9 its alpha is 0.55 * 0.9 = 0.495.
            // Afterwards the alpha returns to the popup's value and not to 1, since the opening or
            // closing may still be running.
            g->setAlphaF(kUnownedShade * std::clamp(popupScale, 0.0f, 1.0f));
            g->fillRect(at.x + g->getAreaX(eventAni, kListRow, plate, 0),
                        at.y + g->getAreaY(eventAni, kListRow, plate, 0), g->getAreaW(eventAni, kListRow, plate, 0),
                        g->getAreaH(eventAni, kListRow, plate, 0));
            g->setColor(255, 255, 255);
            g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
        }
        const std::string text = "Lv." + std::to_string(level);
        // With a required level of 50, level 50 gets the goal text and the check mark, level 20
        // the low-level text, and level 0 no text, just the gray picture. Creatures use the skill
        // plate's texts and check mark too.
        if (level >= quest->requiredLevel) {
            g->drawAniOneObjStr(eventAni, at, kListRow, kSkillPlateFrame, kLevelText, text, nullptr);
            g->drawAniOneObj(eventAni, at, kListRow, kSkillPlateFrame, kCheckObject, nullptr);
        } else if (level > 0) {
            g->drawAniOneObjStr(eventAni, at, kListRow, kSkillPlateFrame, kLowLevelText, text, nullptr);
        }
    }
    // The button follows the quest's stored state and not the levels just drawn, so check marks on
    // all places do not by themselves bring up the claim button.
    switch (quest->state) {
        case ChallengeState::CLAIMED:
            g->drawAniOneFrame(eventAni, pos, kListRow, kClaimedFrame, nullptr);
            return;
        case ChallengeState::REACHED:
            g->setObjStr(eventAni, kListRow, kClaimFrame, kChallengeAmountText,
                         quest->count > 0 ? RXUtil::addComma(quest->rewards[0].amount) : std::string());
            g->drawButton(eventAni, kListRow, kClaimFrame, pos,
                          [this, quest, skills](int) {
                              // Both kinds share the quest type, so the captured flag is what
                              // sends the claim to the right list.
                              if (skills)
                                  doButtonGetSKillQuestReward(quest);
                              else
                                  doButtonGetTamselQuestReward(quest);
                          },
                          {.active = input, .scroll = &scroll, .dot = true});
            // Must follow the button, whose frame would otherwise cover the icon.
            drawRewardBox(pos, *quest, kClaimFrame);
            return;
        case ChallengeState::OPEN:
            drawRewardBox(pos, *quest, kOpenFrame);
            return;
    }
}

// Starts the hiding animation; drawMain goes on drawing until it has ended and then clears the
// lobby's draw state.
void LobbyPopupChallenge::doButtonHidePopup() { hidePopup(-1, 1, 0); }

void LobbyPopupChallenge::doButtonGetStatQuestReward(StatQuestInfo* quest) {
    // The pointer checks come first, so the claim runs only with a manager and a quest. A claim
    // that is not applied leaves the display order as it was; after an applied one the order is
    // rebuilt, because the quest's state has changed and with it its place.
    if (!m_challenges || !quest || !claimStatChallenge(*m_challenges, *quest).applied) return;
    m_challenges->getClearListStatQuests();
}

void LobbyPopupChallenge::doButtonGetTamselQuestReward(CollectQuestInfo* quest) {
    if (!m_challenges || !quest || !claimUnitCollection(*m_challenges, *quest).applied) return;
    // Must be the creature list's rebuild: the display order is shared, and this claim is offered
    // in the creature tab.
    m_challenges->getClearListTamselQuests();
}

void LobbyPopupChallenge::doButtonGetSKillQuestReward(CollectQuestInfo* quest) {
    if (!m_challenges || !quest || !claimSkillCollection(*m_challenges, *quest).applied) return;
    m_challenges->getClearListSkillQuests();
}
