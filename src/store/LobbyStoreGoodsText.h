#pragma once
// Small helpers the goods tabs' share files have in common (LobbyStoreGoods*.cpp only).
#include <string>

#include "engine/RXCryptoInteger.h"
#include "engine/RXInteger.h"
#include "graphics/RXGraphics.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace storegoods {

// The display text of an amount (thousands separators, unit letters from seven digits).
inline std::string amountText(const RXInteger& amount) {
    RXInteger shown(amount);
    shown.setString();
    return shown.displayText;
}
inline std::string amountText(const RXCryptoInteger& amount) { return amountText(amount.get()); }
// The display text of an asset held (both counters of a paired currency).
inline std::string heldText(int item) {
    return amountText(UserDataManager::Instance()->getItemInfo()->getAmount(item));
}
// The height of a frame's first area, 0 for none: the goods tabs' layout measures.
inline float frameHeight(RXAnimationInfo* ani, int row, int frame) {
    if (!ani || frame < 0) return 0.0f;
    AREARECT* a = RXGraphics::Instance()->getHitRect(ani, row, frame, 0, 0);
    return a ? a->height : 0.0f;
}

// Clips to a list's window, takes this frame's drag (with input) and answers the top edge of
// its one item (lists place items by their centres). The caller ends the clip (reSetClip).
inline float openList(SCROLL* s, bool input) {
    RXGraphics* g = RXGraphics::Instance();
    g->setClip(s->windowX, s->windowY, s->windowW, s->windowH, 1);
    g->setScrollRect(s->windowX, s->windowY, s->windowW, s->windowH);
    g->getScrollPos(s, input ? 1 : 0, 0);
    return static_cast<float>(g->getScrollMenuPos(s, 0)) - static_cast<float>(s->itemSize) / 2.0f;
}

}  // namespace storegoods
