// LobbyMain: the guide quest panel of the main tab, the repeat chain's quest with its progress
// and reward. A tap on a finished quest pays it and slides the panel out to the left and back
// with the next quest; on an unfinished one it goes where the quest is done.
#include <algorithm>
#include <cmath>
#include <string>

#include "castle/LobbyCastle.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/QuestManager.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "lobby/QuestActions.h"
#include "modes/LobbyDungeon.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu" row 0 frame 3, from the panel's point: object 2 the name, 3 the progress,
// 4 the reward's amount, 5 the reward icon's place, 6 the marker of the chain's middle quests.
constexpr int kGuideQuestRow = 0, kFrame = 3;
constexpr int kNameObject = 2, kProgressObject = 3, kAmountObject = 4, kIconObject = 5, kMarkerObject = 6;
// The marked entries of the repeat chain.
constexpr int kMarkerFirst = 3, kMarkerLast = 9;
constexpr float kColumnWidth = 720.0f;
constexpr float kSlideRate = 7.0f, kSnap = 5.0f, kSlideOut = 300.0f;
constexpr float kIconSize = 0.6f;
constexpr const char* kReadyTag = "<c47c83e>";
constexpr const char* kWorkingTag = "<cff9c00>";

QuestManager* guideQuestQuests() { return UserDataManager::Instance()->getQuestManager(); }

// Whether a tap on the panel does anything now: a reward to take, or a shortcut to where the
// quest is done. A quest of another kind (the stage's kills and clears, which the battle under
// the panel counts) has none, so the panel then shows it and takes no tap.
bool guideQuestAnswers(QuestManager* q) {
    if (q->isCanCurrRepeatQuestReward()) return true;
    QuestInfo* entry = q->getCurrRepeatQuest();
    if (!entry) return false;
    switch (entry->get(QuestInfo::KIND).getInt()) {
        case QuestManager::REPEAT_DIA_MINE:
        case QuestManager::REPEAT_WITCH_HOUSE:
        case QuestManager::REPEAT_BLOCK_MOVE:
        case QuestManager::REPEAT_FARM:
        case QuestManager::REPEAT_ARENA:
        case QuestManager::REPEAT_RUINS:
            return true;
        case QuestManager::REPEAT_MAGIC_BOX_LEVEL: {
            ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
            return (contents && contents->getDoneTutorial(ContentsOpenManager::TUTORIAL_IDX(1))) ||
                   DialogueManager::Instance()->running;
        }
        default:
            return false;
    }
}

}  // namespace

QuestInfo* LobbyMain::guideQuestShown() const {
    QuestManager* q = guideQuestQuests();
    if (!q) return nullptr;
    // While the panel slides out it still shows the quest just paid.
    return guideQuestSlide == kGuideSlideOut && guideQuestLeaving ? guideQuestLeaving : q->shownRepeatQuest;
}

std::string LobbyMain::guideQuestProgressText(QuestInfo* quest, bool ready) {
    return std::string(ready ? kReadyTag : kWorkingTag) + quest->get(QuestInfo::PROGRESS).get().str() + "/" +
           quest->get(QuestInfo::GOAL).get().str() + "</c>";
}

bool LobbyMain::guideQuestMarked(int index) { return index >= kMarkerFirst && index <= kMarkerLast; }

void LobbyMain::drawGuideQuestInfo(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    QuestManager* q = guideQuestQuests();
    QuestInfo* quest = guideQuestShown();
    if (!menuAni || !q || !quest) return;
    const float s = g->scale;
    const bool ready = guideQuestSlide != kGuideSlideOut && q->isCanCurrRepeatQuestReward();
    g->setObjStr(menuAni, kGuideQuestRow, kFrame, kNameObject, quest->name);
    g->setObjStr(menuAni, kGuideQuestRow, kFrame, kProgressObject,
                 guideProgressText.get([&] { return guideQuestProgressText(quest, ready); },
                                       quest->get(QuestInfo::PROGRESS).value, quest->get(QuestInfo::GOAL).value, ready));
    static const RXInteger kNoReward;
    const RXInteger& amount = quest->rewardCount > 0 ? quest->rewards[0].amount.value : kNoReward;
    g->setObjStr(menuAni, kGuideQuestRow, kFrame, kAmountObject,
                 guideAmountText.get([&] { return quest->rewardCount > 0 ? RXUtil::addComma(amount) : std::string("0"); },
                                     amount));
    if (RXAniFrame* f = menuAni->frameAt(kGuideQuestRow, kFrame); f && kMarkerObject < static_cast<int>(f->objects.size()))
        f->objects[kMarkerObject].visible = guideQuestMarked(q->repeatIndex);

    // The panel never leaves the 720-pixel column, also while it slides.
    g->setClip(g->centerX - kColumnWidth / 2.0f * s, 0.0f, kColumnWidth * s, g->height, 1);
    g->drawButton(menuAni, kGuideQuestRow, kFrame, guideQuestPos, [this](int) { doButtonGuideQuestInfo(); },
                  {.active = enabled != 0 && guideQuestAnswers(q), .dot = ready});
    if (quest->rewardCount > 0) {
        platform::Vec2 origin = guideQuestPos;
        const platform::Vec2 icon = g->getObjPos(menuAni, kGuideQuestRow, kFrame, kIconObject, &origin);
        LobbyManager::Instance()->drawItemIcon(icon, static_cast<int>(quest->rewards[0].itemId.value.get()), kIconSize, 0,
                                               0, nullptr);
    }

    const float k = std::clamp(g->frameTime * kSlideRate, 0.0f, 1.0f);
    if (guideQuestSlide == kGuideSlideBack) {
        guideQuestPos.x += k * (guideQuestHomePos.x - guideQuestPos.x);
        if (std::fabs(guideQuestHomePos.x - guideQuestPos.x) <= kSnap * s) {
            guideQuestPos.x = guideQuestHomePos.x;
            guideQuestSlide = kGuideAtRest;
        }
    } else if (guideQuestSlide == kGuideSlideOut) {
        guideQuestPos.x += k * (guideQuestOutPos.x - guideQuestPos.x);
        if (std::fabs(guideQuestOutPos.x - guideQuestPos.x) <= kSnap * s) {
            guideQuestPos.x = guideQuestOutPos.x;
            guideQuestSlide = kGuideSlideBack;
            // The next quest shows while the panel comes back.
            guideQuestLeaving = nullptr;
            q->shownRepeatQuest = q->getCurrRepeatQuest();
        }
    }
    g->reSetClip();
}

void LobbyMain::doButtonGuideQuestInfo() {
    RXGraphics* g = RXGraphics::Instance();
    QuestManager* q = guideQuestQuests();
    if (!q) return;
    const float s = g->scale;
    if (q->isCanCurrRepeatQuestReward()) {
        QuestInfo* quest = q->getCurrRepeatQuest();
        guideQuestSlide = kGuideSlideOut;
        guideQuestOutPos = platform::Vec2(g->centerX - kSlideOut * s, g->height);
        guideQuestHomePos = platform::Vec2(g->centerX, g->height);
        guideQuestLeaving = quest;
        QuestInfo* claimed = nullptr;
        claimRepeatQuest(*q, RXStringTable::text(kTextQuestReward), claimed);
        return;
    }
    QuestInfo* entry = q->getCurrRepeatQuest();
    if (!entry) return;
    LobbyManager* lobby = LobbyManager::Instance();
    auto castle = [&](int menu) {
        doButtonMainMenu(kBarCastle);
        if (state == kTabCastle && lobby->lobbyCastle) lobby->lobbyCastle->doButtonMenu(menu);
    };
    auto dungeon = [&](int item) {
        doButtonMainMenu(kBarDungeon);
        if (state == kTabDungeon && lobby->lobbyDungeon) g->setScrollMenuPos(&lobby->lobbyDungeon->scroll, item);
    };
    switch (entry->get(QuestInfo::KIND).getInt()) {
        case QuestManager::REPEAT_DIA_MINE:
            dungeon(1);
            break;
        case QuestManager::REPEAT_WITCH_HOUSE:
            dungeon(2);
            break;
        case QuestManager::REPEAT_MAGIC_BOX_LEVEL: {
            ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
            if ((contents && contents->getDoneTutorial(ContentsOpenManager::TUTORIAL_IDX(1))) ||
                DialogueManager::Instance()->running)
                setState(kTabMagicBox);
            break;
        }
        case QuestManager::REPEAT_BLOCK_MOVE:
            castle(1);
            break;
        case QuestManager::REPEAT_FARM:
            castle(4);
            break;
        case QuestManager::REPEAT_ARENA:
            doButtonArena();
            break;
        case QuestManager::REPEAT_RUINS:
            castle(3);
            break;
        default:
            break;
    }
}
