#include "battle_ui/InGameUI.h"

#include "graphics/RXGraphics.h"

namespace {
InGameUI*& slot() {
    static InGameUI* instance = nullptr;
    return instance;
}
constexpr float kUiScale = 0.9f;
}  // namespace

InGameUI* InGameUI::Instance() {
    if (!slot()) slot() = new InGameUI();
    return slot();
}

void InGameUI::resetInstance() {
    // The animation is the renderer's cache entry and goes with the renderer.
    delete slot();
    slot() = nullptr;
}

void InGameUI::init(int m) {
    speedBonus = 0.0f;
    mode = m;
    heroSkillCutIn = false;
}

void InGameUI::loadRes() {
    RXGraphics* g = RXGraphics::Instance();
    gameUiAni = g->loadAniData("game_ui", kUiScale * g->scale, true, false, true);
}

void InGameUI::releaseRes() {
    if (!gameUiAni) return;
    RXGraphics* g = RXGraphics::Instance();
    // Found by name: a renderer made since may no longer hold it.
    if (RXAnimationInfo* ani = g->findAnimation("game_ui")) g->freeAniData(ani, true);
    gameUiAni = nullptr;
}
