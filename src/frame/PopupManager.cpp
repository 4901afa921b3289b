#include "frame/PopupManager.h"

#include "engine/RXStringTable.h"

namespace {
constexpr int kTextYes = 5;
constexpr int kTextNo = 6;
constexpr int kTextOk = 7;
}  // namespace

PopupManager* PopupManager::Instance() {
    static PopupManager* instance = new PopupManager();
    return instance;
}

void PopupManager::setPopup(int k, int two, std::string text, float height) {
    message = std::move(text);
    kind = k;
    twoButtons = two;
    isOpen = true;
    title.clear();
    bodyHeight = height;
    buttonText0 = RXStringTable::text(two ? kTextYes : kTextOk);
    buttonText1 = two ? RXStringTable::text(kTextNo) : std::string();
    action0 = nullptr;
    action1 = nullptr;
}

void PopupManager::setButtonAction0(std::function<void()> action, bool dropAfterUse) {
    action0 = std::move(action);
    dropAction0 = dropAfterUse;
}

void PopupManager::setButtonAction1(std::function<void()> action, bool dropAfterUse) {
    action1 = std::move(action);
    dropAction1 = dropAfterUse;
}

void PopupManager::reset() {
    isOpen = false;
    kind = twoButtons = 0;
    message.clear();
    title.clear();
    buttonText0.clear();
    buttonText1.clear();
    action0 = action1 = nullptr;
    dropAction0 = dropAction1 = false;
    bodyHeight = 0.0f;
}
