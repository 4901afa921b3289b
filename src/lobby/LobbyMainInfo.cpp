// LobbyMain: the header, the information popups, the time tickets, the magic box's buttons, options and blessing.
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

namespace {

// "velmarch_menu1" row 43 frame 4: the header's arena button, 200 design pixels above the
// main panel's first object.
constexpr int kHeaderButtonRow = 43;
constexpr int kArenaButtonFrame = 4;
constexpr float kArenaButtonLeft = 60.0f;
constexpr float kArenaButtonRise = 200.0f;

const char* tabName(int tab) {
    switch (tab) {
        case LobbyMain::kTabMain:
            return "LOBBY";
        case LobbyMain::kTabParty:
            return "PARTY";
        case LobbyMain::kTabStore:
            return "STORE";
        case LobbyMain::kTabHero:
            return "HERO";
        case LobbyMain::kTabDungeon:
            return "DUNGEON";
        case LobbyMain::kTabCastle:
            return "CASTLE";
        case LobbyMain::kTabArena:
            return "ARENA";
        case LobbyMain::kTabEvent:
            return "EVENT";
        case LobbyMain::kTabInfinityTower:
            return "TOWER";
        default:
            return "";
    }
}

}  // namespace

void LobbyMain::drawHeaderInfo(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const float header = LobbyMain::kHeaderHeight * s;
    g->setAlphaF(1.0f);
    g->setColor(18, 20, 34);
    g->fillRect(0.0f, 0.0f, g->width, header);
    g->fntSetSize(0.6f * s);
    g->setColor(240, 220, 160);
    g->drawString(g->centerX, header / 2.0f, tabName(state), 0x11);
    if (state != kTabMain) return;
    if (menu1Ani && menuAni) {
        platform::Vec2 bottom(g->centerX, g->height);
        const platform::Vec2 panel = g->getObjPos(menuAni, 0, 0, 0, &bottom);
        const platform::Vec2 arena(kArenaButtonLeft * s, panel.y - kArenaButtonRise * s);
        ArenaManager* arenaRecord = UserDataManager::Instance()->getArenaManager();
        g->drawButton(
            menu1Ani, kHeaderButtonRow, kArenaButtonFrame, arena, [this](int) { doButtonArena(); }, enabled != 0,
            nullptr, 0, 0);
        if (arenaRecord && !arenaRecord->open)
            g->drawAniOneFrame(menuAni, platform::Vec2(arena.x, arena.y + 50.0f * s), 4, 8, nullptr);
    }
    drawOptionButton(enabled);
    // The quest openers, while no popup is open (their popups draw from the popup table).
    if (drawState == 0) {
        dailyQuestPopup.paint(this);
        promotionPopup.paint(this);
    }
}
// --- The shared icons' menus and the information popups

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

void LobbyMain::doButtonUnitInfoPopup(PlayerInfo* unit) {
    if (!unit) return;
    infoUnit = unit;
    drawState = kPopupUnitInfo;
}

void LobbyMain::doButtonShowSkillInfo(SkillInfo* skill) {
    if (!skill) return;
    infoSkill = skill;
    drawState = kPopupSkillInfo;
}

void LobbyMain::doButtonShowItemInfoPopup(int id) {
    infoItemId = id;
    drawState = kPopupItemInfo;
}

void LobbyMain::drawInfoPopup() {
    if (drawState != kPopupUnitInfo && drawState != kPopupSkillInfo && drawState != kPopupItemInfo) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    int id = infoItemId;
    if (drawState == kPopupUnitInfo && infoUnit) id = infoUnit->getInt(PlayerInfo::DATA_ID);
    if (drawState == kPopupSkillInfo && infoSkill) id = infoSkill->getInt(SkillInfo::ID);
    g->setAlphaF(0.6f);
    g->setColor(0, 0, 0);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    g->setAlphaF(1.0f);
    g->setColor(24, 28, 48);
    g->fillRect(g->centerX - 260.0f * s, g->centerY - 200.0f * s, 520.0f * s, 400.0f * s);
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->drawItemIcon(platform::Vec2(g->centerX, g->centerY - 80.0f * s), id, 1.0f, 1, 0, nullptr);
    g->fntSetSize(0.5f * s);
    g->setColor(255, 255, 255);
    g->drawString(g->centerX, g->centerY + 60.0f * s, lobby->getItemName(id), 0x11);
    g->fntSetSize(0.35f * s);
    g->drawString(g->centerX, g->centerY + 120.0f * s, lobby->getItemDesc(id), 0x11);
    auto close = [this](int) { drawState = 0; };
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, true, nullptr, 0, 0);
    g->setBackButtonAction(close, 1);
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
