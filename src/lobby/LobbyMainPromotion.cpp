// LobbyMain: popup 23, the hero promotion: the stage being worked on, the account level against
// its level quest, its quests with their reward buttons, the promote button and the stats of
// this stage beside the next one's.
#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/QuestManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/LobbyMain.h"
#include "lobby/QuestActions.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 30, from the screen centre: frame 0 the panel (object 7 the stage's
// name; its area the quest list's window), 2 the promote button, 3 the level (object 1 its
// text; its area the level bar), 4 the level's count (object 0), 5 the level bar's fill;
// a quest row from its list point: 6 the row (its area the row's height), 7 the bar (its area
// the bar), 8 the bar's fill, 9 the texts (object 0 the name, 1 the count), 10 the reward
// button (object 4 the amount), 11 the same not claimable yet, 12 the done mark; 14 the stat
// comparison (objects 5-7 this stage's HP, attack, defence, 8-10 the next stage's, 15 and 17
// the faces' places) over its backdrop 17, 16 the two stages' names (objects 3 and 5).
constexpr int kPromotionRow = 30;
constexpr int kPromotionPanelFrame = 0, kPromoteFrame = 2, kPromotionLevelFrame = 3, kLevelCountFrame = 4, kLevelFillFrame = 5;
constexpr int kQuestFrame = 6, kQuestBarFrame = 7, kQuestFillFrame = 8, kQuestTextFrame = 9;
constexpr int kPromotionClaimFrame = 10, kWaitFrame = 11, kDoneFrame = 12;
constexpr int kStatsFrame = 14, kNamesFrame = 16, kStatsBackFrame = 17;
constexpr int kPromotionNameObject = 7, kPromotionLevelTextObject = 1, kPromotionAmountObject = 4;
constexpr int kEffectRow = 35;
constexpr float kEffectSize = 0.8f;
// The shared outside area of the lobby popups ("velmarch_menu1" row 48 frame 5).
constexpr int kPromotionOutsideRow = 48, kPromotionOutsideFrame = 5;
// "velmarch_menu" row 79: the close button, this far below the centre.
constexpr int kPromotionCloseRow = 79;
constexpr float kCloseBelow = 620.0f;
constexpr int kPromotionTextLevel = 1631;
// The hero data row's base stat columns.
constexpr int kBaseHpColumn = 4, kBaseDefColumn = 5, kBaseAttColumn = 6;
constexpr int kLevelQuestKind = 0, kOnceKind = 2;

UserDataManager* promotionPlayer() { return UserDataManager::Instance(); }
QuestManager* promotionQuests() { return promotionPlayer()->getQuestManager(); }

PromotionInfo* stageAt(int index) {
    QuestManager* q = promotionQuests();
    if (index < 0 || index >= static_cast<int>(q->promotions.size())) return nullptr;
    return q->promotions[static_cast<std::size_t>(index)].get();
}

std::string comma(long long v) { return RXUtil::addComma(RXInteger(v)); }

// The fill frame clipped to a share of the bar frame's area (nothing for an empty share).
void drawShareOfBar(RXAnimationInfo* sheet, platform::Vec2 at, int barFrame, int fillFrame, float share) {
    RXGraphics* g = RXGraphics::Instance();
    AREARECT* bar = g->getHitRect(sheet, kPromotionRow, barFrame, 0, 0);
    if (!bar || share <= 0.0f) return;
    g->setClip2(at.x + bar->x, at.y + bar->y, bar->width * share, bar->height);
    g->drawAniOneFrame(sheet, at, kPromotionRow, fillFrame, nullptr);
    g->recoverClip();
}

}  // namespace

float LobbyMain::promotionBarShare(long long progress, long long goal) {
    // A goal of 0 (or a stage without its level quest) shows an empty bar rather than dividing.
    if (goal <= 0 || progress <= 0) return 0.0f;
    return static_cast<float>(std::min(progress, goal)) / static_cast<float>(goal);
}

void LobbyMain::promotionQuestCount(QuestInfo* quest, long long* progress, long long* goal) {
    const long long p = quest->get(QuestInfo::PROGRESS).getInt64(), g = quest->get(QuestInfo::GOAL).getInt64();
    if (quest->get(QuestInfo::KIND) == kOnceKind) {
        *goal = 1;
        *progress = p >= g ? 1 : 0;
    } else {
        *goal = g;
        *progress = p;
    }
}

void LobbyMain::doButtonHeroPromotion() {
    drawState = kPopupHeroPromotion;
    showPopup(0, 0);
    RXGraphics* g = RXGraphics::Instance();
    PromotionInfo* stage = promotionQuests()->getWorkingPromotion();
    AREARECT* window = menu1Ani ? g->getHitRect(menu1Ani, kPromotionRow, kPromotionPanelFrame, 0, 0) : nullptr;
    AREARECT* item = menu1Ani ? g->getHitRect(menu1Ani, kPromotionRow, kQuestFrame, 0, 0) : nullptr;
    const float top = g->centerY + (window ? window->y : 0.0f);
    const int height = window ? static_cast<int>(window->height) : 0;
    g->setScroll(&popupScroll, stage ? static_cast<int>(stage->quests.size()) : 0, static_cast<int>(top),
                 item ? static_cast<int>(item->height) : 0, 0, 0, height, 0, 0, false);
    popupScroll.windowX = window ? g->centerX + window->x : 0.0f;
    popupScroll.windowY = top;
    popupScroll.windowW = window ? window->width : g->width;
    popupScroll.windowH = static_cast<float>(height);
    promotionEffect = 0;
    promotionEffectTicker.reset(1);
    GameManager* data = GameManager::Instance();
    QuestManager* q = promotionQuests();
    // A hero row missing from the data reads -1: no base rather than a negative one.
    q->heroBaseHp = std::max(0, data->getData(0, kBaseHpColumn));
    q->heroBaseDef = std::max(0, data->getData(0, kBaseDefColumn));
    q->heroBaseAtt = std::max(0, data->getData(0, kBaseAttColumn));
}

void LobbyMain::drawHeroPromotionPopup(unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    if (!menu1Ani || !menuAni) {
        drawPendingPopup(1);
        return;
    }
    // The popup's buttons take input while it is open, a request or not.
    const bool input = popupArg == 0;
    const float s = g->scale;
    const platform::Vec2 centre(g->centerX, g->centerY);
    QuestManager* q = promotionQuests();
    g->resetButton();
    auto close = [this](int) { hidePopup(-1, 1, 0); };
    g->drawEmptyButton(menu1Ani, kPromotionOutsideRow, kPromotionOutsideFrame, 0, centre, close, input, nullptr, false, 0, 1);
    g->setBackButtonAction(close, input);
    applyPopupMotion();

    PromotionInfo* stage = q->getWorkingPromotion();
    QuestInfo* levelQuest = nullptr;
    if (stage)
        for (const auto& quest : stage->quests)
            if (quest->get(QuestInfo::KIND) == kLevelQuestKind) levelQuest = quest.get();

    g->setObjStr(menu1Ani, kPromotionRow, kPromotionPanelFrame, kPromotionNameObject, stage ? stage->name : "");
    g->drawAniOneFrame(menu1Ani, centre, kPromotionRow, kPromotionPanelFrame, nullptr);

    // The account level against the level quest's goal.
    const long long level = promotionPlayer()->getPlayerBattleInfo()->get(PlayerBattleInfo::ACCOUNT_LEVEL).getInt64();
    const long long goal = levelQuest ? levelQuest->get(QuestInfo::GOAL).getInt64() : 0;
    g->setObjStr(menu1Ani, kPromotionRow, kPromotionLevelFrame, kPromotionLevelTextObject, RXStringTable::text(kPromotionTextLevel) + std::to_string(level));
    g->drawAniOneFrame(menu1Ani, centre, kPromotionRow, kPromotionLevelFrame, nullptr);
    drawShareOfBar(menu1Ani, centre, kPromotionLevelFrame, kLevelFillFrame, promotionBarShare(level, goal));
    g->setObjStr(menu1Ani, kPromotionRow, kLevelCountFrame, 0, std::to_string(level) + "/" + std::to_string(goal));
    g->drawAniOneFrame(menu1Ani, centre, kPromotionRow, kLevelCountFrame, nullptr);

    if (promotionEffect) {
        platform::Vec2 origin = centre;
        const platform::Vec2 at = g->getObjPos(menu1Ani, kPromotionRow, kLevelFillFrame, 0, &origin);
        g->setAniSize(kEffectSize * popupScale);
        if (g->drawAni(menu1Ani, at, kEffectRow, &promotionEffectTicker)) {
            promotionEffect = 0;
            promotionEffectTicker.reset(1);
        }
        g->setAniSize(popupScale);
    }

    // The quest list.
    if (stage) {
        g->setClip(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH, 1);
        g->setScrollRect(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH);
        g->getScrollPos(&popupScroll, input ? 1 : 0, 0);
        const float half = static_cast<float>(popupScroll.itemSize) / 2.0f;
        // The list keeps the count of the stage it opened on; a later stage may have fewer.
        const int count = std::min(static_cast<int>(stage->quests.size()), popupScroll.count);
        for (int i = 0; i < count; ++i) {
            const float y = static_cast<float>(g->getScrollMenuPos(&popupScroll, i));
            if (y < popupScroll.windowY - half) continue;
            drawOnePromotionQuest(platform::Vec2(g->centerX, y), stage->quests[static_cast<std::size_t>(i)].get(),
                                  input ? 1 : 0);
            if (y > g->height + half) break;
        }
        g->reSetClip();
    }

    if (q->isCanPromotionUpgrade()) {
        g->drawButton(menu1Ani, kPromotionRow, kPromoteFrame, centre, [this](int) { doButtonPromotionUpgrade(); },
                      {.active = input, .dot = true});
    } else {
        g->setAniShader(1);
        g->drawAniOneFrame(menu1Ani, centre, kPromotionRow, kPromoteFrame, nullptr);
        g->setAniShader(0);
    }
    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kPromotionCloseRow, 0,
                        platform::Vec2(centre.x, centre.y + kCloseBelow * s), close, {.active = input});

    // This stage beside the next one.
    const int next = std::min(q->promotionIndex + 1, QuestManager::kMaxPromotionIndex);
    PromotionInfo* nextStage = stageAt(next);
    if (!nextStage) nextStage = stage;
    auto stat = [](PromotionInfo* p, int value) { return p ? p->get(value).getInt64() : 0LL; };
    const int objects[2][3] = {{5, 6, 7}, {8, 9, 10}};
    PromotionInfo* columns[2] = {stage, nextStage};
    for (int c = 0; c < 2; ++c) {
        g->setObjStr(menu1Ani, kPromotionRow, kStatsFrame, objects[c][0], comma(q->heroBaseHp + stat(columns[c], PromotionInfo::HP)));
        g->setObjStr(menu1Ani, kPromotionRow, kStatsFrame, objects[c][1],
                     comma(q->heroBaseAtt + stat(columns[c], PromotionInfo::ATT)));
        g->setObjStr(menu1Ani, kPromotionRow, kStatsFrame, objects[c][2],
                     comma(q->heroBaseDef + stat(columns[c], PromotionInfo::DEF)));
    }
    g->drawAniOneFrame(menu1Ani, centre, kPromotionRow, kStatsBackFrame, nullptr);
    g->drawAniOneFrame(menu1Ani, centre, kPromotionRow, kStatsFrame, nullptr);
    const int job = static_cast<int>(promotionPlayer()->getPlayerBattleInfo()->get(PlayerBattleInfo::JOB_ID).getInt64());
    for (int face : {15, 17}) {
        platform::Vec2 origin = centre;
        LobbyManager::Instance()->drawSmallJobFace(g->getObjPos(menu1Ani, kPromotionRow, kStatsFrame, face, &origin), job, 1.0f);
    }
    g->setObjStr(menu1Ani, kPromotionRow, kNamesFrame, 3, stage ? stage->name : "");
    g->setObjStr(menu1Ani, kPromotionRow, kNamesFrame, 5, nextStage ? nextStage->name : "");
    g->drawAniOneFrame(menu1Ani, centre, kPromotionRow, kNamesFrame, nullptr);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

void LobbyMain::drawOnePromotionQuest(platform::Vec2 pos, QuestInfo* quest, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    g->drawAniOneFrame(menu1Ani, pos, kPromotionRow, kQuestFrame, nullptr);
    if (quest->get(QuestInfo::REWARD_TAKEN) != 0) {
        g->drawAniOneFrame(menu1Ani, pos, kPromotionRow, kDoneFrame, nullptr);
    } else {
        const bool claimable = quest->isCanReward();
        const int frame = claimable ? kPromotionClaimFrame : kWaitFrame;
        g->setObjStr(menu1Ani, kPromotionRow, frame, kPromotionAmountObject,
                     quest->rewardCount > 0 ? RXUtil::addComma(quest->rewards[0].amount) : "0");
        g->drawButton(menu1Ani, kPromotionRow, frame, pos, [this, quest](int) { doButtonPromotionQuestReward(quest); },
                      {.active = enabled, .scroll = &popupScroll, .dot = claimable});
    }
    g->drawAniOneFrame(menu1Ani, pos, kPromotionRow, kQuestBarFrame, nullptr);
    long long progress = 0, goal = 0;
    promotionQuestCount(quest, &progress, &goal);
    drawShareOfBar(menu1Ani, pos, kQuestBarFrame, kQuestFillFrame, promotionBarShare(progress, goal));
    g->setObjStr(menu1Ani, kPromotionRow, kQuestTextFrame, 0, quest->name);
    g->setObjStr(menu1Ani, kPromotionRow, kQuestTextFrame, 1, std::to_string(progress) + "/" + std::to_string(goal));
    g->drawAniOneFrame(menu1Ani, pos, kPromotionRow, kQuestTextFrame, nullptr);
}

void LobbyMain::doButtonPromotionQuestReward(QuestInfo* quest) {
    if (quest) claimPromotionQuest(*promotionQuests(), *quest, RXStringTable::text(kTextQuestReward));
}

void LobbyMain::doButtonPromotionUpgrade() {
    if (upgradePromotion(*promotionQuests()).applied) promotionEffect = 1;
}
