// InGameUI: set-up and resources, the overlays of the battle modes, the header and footer
// slides and the hero-skill cut-in.
#include "battle_ui/InGameUI.h"

#include <string>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "modes/InfinityTowerManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {
// Returns a reference to the pointer, so Instance and resetInstance both read and assign the same
// variable.
InGameUI*& slot() {
    static InGameUI* instance = nullptr;
    return instance;
}
constexpr const char* kGameUi = "game_ui";
constexpr const char* kHeroUi = "hero_ui";
constexpr const char* kMenuUnit = "menu_unit";
// The hero's costume value that selects the cut-in's look.
constexpr int kCutInCostumeValue = 4;
}  // namespace

InGameUI* InGameUI::Instance() {
    if (!slot()) slot() = new InGameUI();
    return slot();
}

void InGameUI::resetInstance() {
    // The animations are the renderer's cache entries and go with the renderer.
    delete slot();
    // Without this, Instance would hand out the deleted object instead of making a new one.
    slot() = nullptr;
}

// --- Set-up and resources

void InGameUI::reset(int m) {
    speedBonus = 0.0f;
    mode = m;
    heroSkillCutIn = false;
    resetMessage();
}

void InGameUI::init(int m) {
    // Has to come first: loadRes reads the mode set here to decide on "hero_ui".
    reset(m);
    RXGraphics* g = RXGraphics::Instance();
    menuUnitAni = g->findAnimation(kMenuUnit);
    if (!menuUnitAni) menuUnitAni = g->loadAniData(kMenuUnit, g->scale, true, false, true);
    // The tower's overlay draws from the tower screen's sheet; a battle started before that
    // screen loaded it loads it the same way (design scale, kept in the cache).
    if (m == InfinityTowerManager::kBattleMode && !g->findAnimation(kTowerAni))
        g->loadAniData(kTowerAni, g->scale, true, false, true);
    UserDataManager* user = UserDataManager::Instance();
    autoHero = user->getAutoHero();
    autoGenArmy = user->getAutoGenArmy();
    loadRes();
    headerTarget = 0.0f;
    // Header and footer start away from their targets, so each battle opens with both sliding in.
    // At a scale of 2 the header goes from -1000 to 0 and the footer from 1000 to -40.
    headerPos = -500.0f * g->scale;
    footerPos = 500.0f * g->scale;
    footerTarget = -20.0f * g->scale;
    // Depends on loadRes having set gameUiAni; without the animation there is no strip.
    mapBarRect = gameUiAni ? g->getAreaByType(gameUiAni, kStageLabelRow, kMapBarFrame, 0) : nullptr;
    // A cut-in cut short by the end of the last battle would leave the speed at 0.3, since reset
    // drops its flag without restoring the speed.
    GameManager::Instance()->setAnimationSpeed(1.0f);
    if (m == 0) {
        g->resetButtonRect();
        PlayerBattleInfo* p = user->getPlayerBattleInfo();
        // Chapter and stage count from 0 in the profile and from 1 on the label: chapter 0, stage
        // 3 shows "1-4". Without a profile the label is "1-1".
        const int chapter = p ? static_cast<int>(p->get(PlayerBattleInfo::CHAPTER).getInt64()) : 0;
        const int stage = p ? static_cast<int>(p->get(PlayerBattleInfo::STAGE).getInt64()) : 0;
        if (gameUiAni)
            g->setObjStr(gameUiAni, kStageLabelRow, 0, 1, std::to_string(chapter + 1) + "-" + std::to_string(stage + 1));
    }
}

void InGameUI::loadRes() {
    RXGraphics* g = RXGraphics::Instance();
    if (mode == 1 && !heroUiAni) heroUiAni = g->loadAniData(kHeroUi, kUiScale * g->scale, true, false, true);
    // The renderer is asked each time, even if gameUiAni is set, so a pointer kept from an earlier
    // renderer is replaced.
    gameUiAni = g->findAnimation(kGameUi);
    if (!gameUiAni) gameUiAni = g->loadAniData(kGameUi, kUiScale * g->scale, true, false, true);
    for (RXTicker& t : ownTickers) g->resetTicker(&t, -1);
}

void InGameUI::releaseRes() {
    RXGraphics* g = RXGraphics::Instance();
    // Found by name: a renderer made since may no longer hold them.
    if (gameUiAni)
        if (RXAnimationInfo* ani = g->findAnimation(kGameUi)) g->freeAniData(ani, true);
    if (heroUiAni)
        if (RXAnimationInfo* ani = g->findAnimation(kHeroUi)) g->freeAniData(ani, true);
    // "menu_unit" and the tower's sheet are not freed here, so menuUnitAni keeps its value.
    gameUiAni = heroUiAni = nullptr;
    // The area was taken from "game_ui", so it must not outlive that animation.
    mapBarRect = nullptr;
}

void InGameUI::resetMessage() {
    for (auto& t : messageTexts) t.clear();
    messageIds.fill(-1);
}

// --- Slides

void InGameUI::showHeaderUI() {
    const float s = RXGraphics::Instance()->scale;
    headerPos = -500.0f * s;
    headerTarget = 0.0f;
}
void InGameUI::hideHeaderUI() {
    const float s = RXGraphics::Instance()->scale;
    headerPos = 0.0f;
    headerTarget = -500.0f * s;
}
void InGameUI::showFooterUI() {
    const float s = RXGraphics::Instance()->scale;
    // Starts nearer than init does: 220 design units to travel instead of 520. A call during a
    // slide starts it over from here.
    footerPos = 200.0f * s;
    footerTarget = -20.0f * s;
}
void InGameUI::hideFooterUI() {
    const float s = RXGraphics::Instance()->scale;
    footerPos = 0.0f;
    footerTarget = 200.0f * s;
}

// --- The hero-skill cut-in

void InGameUI::setHeroSkillEffect() {
    GameManager* scene = GameManager::Instance();
    // Without a hero nothing has been changed yet, so the battle keeps its speed and no cut-in is
    // pending.
    if (!scene->getHeroActor()) return;
    RXGraphics* g = RXGraphics::Instance();
    heroSkillCutIn = true;
    g->resetTicker(&cutInPortraitTicker, 1);
    cutInPortraitTicker.setSpeed(kCutInPortraitSpeed);
    g->resetTicker(&cutInBannerTicker, 1);
    cutInBannerTicker.setSpeed(kCutInBannerSpeed);
    if (scene->mapManager) scene->mapManager->setFade(0, 0.8f, 0, 5.0f);
    // The slowdown and the fade are undone in drawMessage, which therefore has to keep being
    // called once this has run.
    scene->setAnimationSpeed(kCutInSlowdown);
}

void InGameUI::drawMessage() {
    if (!heroSkillCutIn) return;
    GameManager* scene = GameManager::Instance();
    Player* hero = scene->getHeroActor();
    RXGraphics* g = RXGraphics::Instance();
    // Starts as true so that a hero who is gone, or has no animation, ends the cut-in this frame
    // instead of leaving the battle slowed down.
    bool ended = true;
    if (hero && hero->animation) {
        g->setAniCostume(hero->getInt(kCutInCostumeValue));
        g->drawAni(hero->animation, g->centerX, g->centerY, kCutInPortraitRow, &cutInPortraitTicker, true);
        // The banner alone decides when the cut-in is over; the portrait's result is ignored.
        ended = g->drawAni(hero->animation, 0.0f, g->height, kCutInBannerRow, &cutInBannerTicker, true);
        // The costume is set on the shared renderer, so it is put back before anything else is
        // drawn with the hero's look.
        g->setAniCostume(0);
    }
    if (!ended) return;
    heroSkillCutIn = false;
    if (scene->mapManager) scene->mapManager->setFade(1, 0.0f, 0, 0.3f);
    scene->setAnimationSpeed(1.0f);
}
