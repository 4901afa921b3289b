// LobbyMain: the shared menus, the time tickets, the magic box's buttons, options and blessing.
#include "battle/GameManager.h"
#include "battle_ui/SkillInfo.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

// --- The shared icons' menus

void LobbyMain::loadMenuAnimations() {
    RXGraphics* g = RXGraphics::Instance();
    auto take = [g](const char* name) {
        RXAnimationInfo* a = g->findAnimation(name);
        return a ? a : g->loadAniData(name, g->scale, true, false, true);
    };
    if (!menuAni) menuAni = take("velmarch_menu");
    if (!menu1Ani) menu1Ani = take("velmarch_menu1");
    if (!menu2Ani) menu2Ani = take("velmarch_menu2");
    if (!unitAni) unitAni = take("menu_unit");
}

void LobbyMain::drawReduceEnergyMode() {
    RXGraphics* g = RXGraphics::Instance();
    g->setAlphaF(1.0f);
    g->setColor(0, 0, 0);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
}

void LobbyMain::drawStateOpening() {
    RXGraphics* g = RXGraphics::Instance();
    g->setAlphaF(1.0f);
    g->setColor(0, 0, 0);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
}

std::string LobbyMain::getBottomOptionTitle(int type) const { return type == 3 ? "OPTIONS" : std::string(); }

void LobbyMain::doBottomButtonOption(int) { ++optionPresses; }

// --- The time-ticket popup

namespace {
int ownedTickets() {
    return static_cast<int>(UserDataManager::Instance()->getItemInfo()->getAmount(ItemInfo::TIME_TICKET).get());
}
long long secondsLeft(_FILETIME end) {
    return app::LocalFileTimeSubtract(end, app::FTGetNow()) / static_cast<long long>(app::FT_SECOND);
}
}  // namespace

void LobbyMain::doButtonShowUseReduceTimeTicketPopup(_FILETIME end, std::string tag, std::function<void()> action) {
    reduceTicketTag = std::move(tag);
    reduceTicketAction = std::move(action);
    reduceTicketEndTime = end;
    setReduceTicketCount();
    showPopup(0, 0);
    popupArg = 0;
    drawState = kPopupReduceTicket;
}

int LobbyMain::getReduceTicketCount(_FILETIME end) const {
    const long long left = secondsLeft(end);
    long long count = left > kTicketSeconds ? (left + kTicketSeconds - 1) / kTicketSeconds : 1;
    const int owned = ownedTickets();
    if (owned < count) count = owned;
    return static_cast<int>(count);
}

void LobbyMain::doButtonTicketSetQuantity(int delta) {
    const int next = reduceTicketCount + delta;
    if (next < 0 || next > ownedTickets()) return;
    reduceTicketCount = next;
    if (secondsLeft(reduceTicketEndTime) - static_cast<long long>(kTicketSeconds) * reduceTicketCount <=
        -(kTicketSeconds + 1))
        --reduceTicketCount;
}

void LobbyMain::doButtonUseTicket() {
    if (reduceTicketAction) hidePopup(0, 1, 0);
}

void LobbyMain::closeUseReduceTimeTicketPopup() {
    if (popupResult == 0 && reduceTicketAction) {
        ItemInfo* items = UserDataManager::Instance()->getItemInfo();
        items->addAmount(ItemInfo::TIME_TICKET, -static_cast<long long>(reduceTicketCount), reduceTicketTag);
        items->save();
        // Moved out first: the callback may open the popup again with a new one.
        std::function<void()> action = std::move(reduceTicketAction);
        reduceTicketAction = nullptr;
        action();
        reduceTicketCount = 0;
    }
    drawState = 0;
}

void LobbyMain::doBlessingStart() { UserDataManager::Instance()->getStoreManager()->blessRemainTimeStart(); }

void LobbyMain::doBlessingStop() { UserDataManager::Instance()->getStoreManager()->blessRemainTimeStop(); }

void LobbyMain::doButtonShowMagicBoxLevelupPopup() {
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    const bool lessonDone = contents && contents->getDoneTutorial(ContentsOpenManager::TUTORIAL_IDX(1));
    if (lessonDone || DialogueManager::Instance()->running) setState(kTabMagicBox);
}
