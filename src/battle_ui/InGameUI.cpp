#include "battle_ui/InGameUI.h"

namespace {
InGameUI*& slot() {
    static InGameUI* instance = nullptr;
    return instance;
}
}  // namespace

InGameUI* InGameUI::Instance() {
    if (!slot()) slot() = new InGameUI();
    return slot();
}

void InGameUI::resetInstance() {
    delete slot();
    slot() = nullptr;
}

void InGameUI::init(int) { speedBonus = 0.0f; }
