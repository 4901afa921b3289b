#include "battle_ui/InGameUI.h"

InGameUI* InGameUI::Instance() {
    static InGameUI* instance = new InGameUI();
    return instance;
}

void InGameUI::init(int) { speedBonus = 0.0f; }
