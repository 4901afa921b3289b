/*
 * Draws the daily quest popup while the lobby's drawState holds its id and turns taps into claims.
 * Opening sets that id and has the quest manager work out its list; paint then walks the user's
 * displayList, whose entries are indexes into dailyQuests. The popup keeps no state of its own:
 * progress, taken marks and completion marks are read again from the quest manager in each paint,
 * so a claim shows in the next one.
 */
#include "lobby/LobbyDailyQuestPopup.h"

#include <string>

#include "events/QuestManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "lobby/LobbyQuestLayout.h"
#include "lobby/QuestActions.h"
#include "player/UserDataManager.h"

namespace {
QuestManager* quests() { return UserDataManager::Instance()->getQuestManager(); }
// "velmarch_menu1" row 40: one icon a quest number, frame number - 1.
constexpr int kIconRow = 40;
}  // namespace

// The remainder drops the base: 83007 gives 7, whose icon is frame 6.
int LobbyDailyQuestPopup::questNumber(int questId) { return questId % kFirstQuestId; }

// The position is in design units and is scaled here, so callers must pass it unscaled.
void LobbyDailyQuestPopup::drawQuestIcon(LobbyMain* lobby, int number, platform::Vec2 designPos) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    g->drawAniOneFrame(lobby->menu1Ani, platform::Vec2(designPos.x * s, designPos.y * s), kIconRow, number - 1,
                       nullptr);
}

void LobbyDailyQuestPopup::doButtonOpen(LobbyMain* lobby) {
    lobby->drawState = kPopupId;
    // Called for its effect, since the result is dropped; a paid claim repeats the call.
    quests()->getClearDailyQuestList();
}

void LobbyDailyQuestPopup::doButtonClose(LobbyMain* lobby) { lobby->drawState = 0; }

void LobbyDailyQuestPopup::doButtonClaim(int index) {
    QuestManager* q = quests();
    // A refused claim leaves the list as it stands.
    if (claimDailyQuest(*q, index, RXGraphics::Instance()->getStrData(kTitleRow)).applied) q->getClearDailyQuestList();
}

void LobbyDailyQuestPopup::doButtonCompletion(int k) {
    claimDailyCompletion(*quests(), k, RXGraphics::Instance()->getStrData(kTitleRow));
}

void LobbyDailyQuestPopup::paint(LobbyMain* lobby) {
    using namespace questlayout;
    QuestManager* q = quests();
    if (lobby->drawState != kPopupId) return;
    auto close = [this, lobby](int) { doButtonClose(lobby); };
    drawPopup("DAILY QUESTS", close);
    // The back key closes this popup, not the quit question of the lobby beneath.
    if (lobby->popupInput) RXGraphics::Instance()->setBackButtonAction(close, 1);
    const std::vector<int>& order = UserDataManager::Instance()->displayList;
    for (int row = 0; row < static_cast<int>(order.size()); ++row) {
        const int i = order[row];
        // An entry that fits no daily quest is skipped, but its row stays blank because buttons
        // are placed by row, not by the count drawn.
        if (i < 0 || i >= static_cast<int>(q->dailyQuests.size())) continue;
        QuestInfo& quest = *q->dailyQuests[i];
        const platform::Rect button = rowButton(row);
        const int number = questNumber(quest.get(QuestInfo::ID).getInt());
        drawQuestIcon(lobby, number, platform::Vec2(kPopupX + 45.0f, button.origin.y + kButtonH / 2.0f));
        drawText(kPopupX + 80.0f, button.origin.y + kButtonH / 2.0f,
                 std::to_string(number) + ". " + quest.name + " (" + quest.get(QuestInfo::PROGRESS).get().str() + "/" +
                     quest.get(QuestInfo::GOAL).get().str() + ")");
        // Taken is tested before finished, so a quest at 3/3 reads CLAIM until its reward is taken
        // and DONE afterwards.
        const bool taken = quest.get(QuestInfo::REWARD_TAKEN) == 1;
        const bool finished = quest.get(QuestInfo::PROGRESS) >= quest.get(QuestInfo::GOAL);
        // An unfinished quest's button leads to where it is done.
        const std::string caption = taken ? "DONE" : finished ? "CLAIM" : "GO";
        // The tap carries the quest itself rather than its row, which may show another quest once
        // the order changes.
        QuestInfo* shown = &quest;
        drawTextButton(button, caption, lobby->popupInput && !taken,
                       [lobby, shown](int) { lobby->doButtonGetRewardDailyQuest(shown); });
    }
    for (int k = 0; k < QuestManager::kCompletionRewards; ++k) {
        // The label is the number of quests needed: k = 2 shows three times kQuestsPerCompletion.
        const std::string caption =
            std::to_string(QuestManager::kQuestsPerCompletion * (k + 1)) + (q->completionTaken[k] ? " DONE" : " BONUS");
        drawTextButton(footerButton(k), caption, lobby->popupInput && q->isCanCompletionReward(k),
                       [this, k](int) { doButtonCompletion(k); });
    }
}
