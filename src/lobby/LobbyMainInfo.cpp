// LobbyMain: the shared menus and the magic box's buttons.
#include "battle/GameManager.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

// --- The shared icons' menus

void LobbyMain::loadMenuAnimations() {
    RXGraphics* g = RXGraphics::Instance();
    auto take = [g](const char* name) { return g->takeAnimation(name); };
    // A pointer that is already set is kept, so a popup can call this before drawing without
    // fetching the same animation twice.
    if (!menuAni) menuAni = take("velmarch_menu");
    if (!menu1Ani) menu1Ani = take("velmarch_menu1");
    if (!menu2Ani) menu2Ani = take("velmarch_menu2");
    if (!unitAni) unitAni = take("menu_unit");
}

void LobbyMain::doButtonShowMagicBoxLevelupPopup() {
    // The press moves to the magic box tab when tutorial 1 is done or a dialogue is running. In
    // other cases, including a null contents manager with no dialogue, it is ignored.
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    const bool lessonDone = contents && contents->getDoneTutorial(ContentsOpenManager::TUTORIAL_IDX(1));
    if (lessonDone || DialogueManager::Instance()->running) setState(kTabMagicBox);
}
