// LobbyMain: the main tab's body, the three shared item widgets and the ad-purchase warning switch.
#include "engine/RXSound.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/UserDefault.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"

namespace {

// "velmarch_menu" row 0 frame 0: the main panel, from the bottom centre.
constexpr int kBodyPanelRow = 0;
// "velmarch_menu" row 80: frame 0 an item with its amount (object 2 the icon's place, 3 the
// amount), frame 1 a cost on a button (object 0 the icon's place, 1 the text).
constexpr int kWidgetRow = 80;
constexpr int kItemFrame = 0;
constexpr int kItemIconObject = 2;
constexpr int kItemAmountObject = 3;
constexpr int kCostFrame = 1;
constexpr int kCostIconObject = 0;
constexpr int kCostTextObject = 1;
constexpr float kItemIconSize = 0.8f;
constexpr float kCostIconSize = 0.65f;
// "velmarch_menu1" row 3 frame 7: the small help button.
constexpr int kHelpRow = 3;
constexpr int kHelpFrame = 7;

long long owned(int itemId) {
    return UserDataManager::Instance()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(itemId)).get();
}

}  // namespace

void LobbyMain::drawMain(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 bottom(g->centerX, g->height);
    drawGearShake();
    if (menuAni) g->drawAniOneFrame(menuAni, bottom, kBodyPanelRow, 0, nullptr);
    drawDamageMeterButton(bottom, enabled);
    drawActiveSkills(enabled);
    drawGears(enabled);
    drawGuideQuestInfo(enabled);
    // The box's showing view takes the screen (it drops the buttons drawn before it, so that it
    // alone reacts): it is drawn after the bottom bar and the fly bonus then, over them.
    const bool boxShows = MagicBoxManager::Instance()->state == MagicBoxManager::kBoxShowing;
    if (!boxShows) drawMagicBox(enabled);
    // The event tab's entry.
    drawEventEntryButton(enabled);
    drawMainMenu(enabled);
    drawFlyBonus(enabled);
    if (boxShows) drawMagicBox(enabled);
}

std::string LobbyMain::needItemText(long long have, int need) {
    const std::string amount = RXUtil::addComma(RXInteger(static_cast<long long>(need)));
    // Nothing owned never pays, not even a cost of 0.
    if (have >= need && have != 0) return "x" + amount;
    return "<cff0000>x" + amount + "</c>";
}

void LobbyMain::drawLobbyItemInfo(platform::Vec2 pos, int itemId, int amount, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni) return;
    long long shown = amount;
    if (amount == -1) shown = static_cast<int>(owned(itemId));
    g->setObjStr(menuAni, kWidgetRow, kItemFrame, kItemAmountObject, RXUtil::addComma(RXInteger(shown)));
    g->drawAniOneFrame(menuAni, pos, kWidgetRow, kItemFrame, nullptr);
    platform::Vec2 origin = pos;
    const platform::Vec2 icon = g->getObjPos(menuAni, kWidgetRow, kItemFrame, kItemIconObject, &origin);
    LobbyManager::Instance()->drawMoneyItem(icon, itemId, kItemIconSize, 0);
    g->drawEmptyButton(
        menuAni, kWidgetRow, kItemFrame, 0, pos, [this, itemId](int) { doButtonShowItemInfoPopup(itemId); },
        enabled != 0, nullptr, false, 0, 0);
}

void LobbyMain::drawLobbyButtonNeedItemInfo(platform::Vec2 pos, int itemId, int need) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni) return;
    g->setObjStr(menuAni, kWidgetRow, kCostFrame, kCostTextObject, needItemText(static_cast<int>(owned(itemId)), need));
    g->drawAniOneFrame(menuAni, pos, kWidgetRow, kCostFrame, nullptr);
    platform::Vec2 origin = pos;
    const platform::Vec2 icon = g->getObjPos(menuAni, kWidgetRow, kCostFrame, kCostIconObject, &origin);
    LobbyManager::Instance()->drawMoneyItem(icon, itemId, kCostIconSize, 0);
}

void LobbyMain::drawMoneyItemHelpInfo(int itemId, platform::Vec2 pos, bool enabled) {
    if (!menu1Ani) return;
    RXGraphics::Instance()->drawButton(menu1Ani, kHelpRow, kHelpFrame, pos,
                                       [this, itemId](int) { doButtonShowItemInfoPopup(itemId); }, {.active = enabled});
}

void LobbyMain::doButtonOnOffADPurchaseWarning() {
    adPurchaseWarning = !adPurchaseWarning;
    // Today's weekday while off, the day before while on: init reads it back.
    platform::UserDefault::getInstance()->setIntegerForKey("WARING_AD_PURCHASE_POPUP",
                                                           app::GetDayOfWeek() - (adPurchaseWarning ? 1 : 0));
}

void LobbyMain::doTestSoundOff() {
    RXSound* sound = RXSound::Instance();
    sound->setEffect(false);
    sound->setMusic(false);
}
