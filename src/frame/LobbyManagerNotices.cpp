// LobbyManager: the confirmations, the framed text panel, the contents-opened canvas with the
// end of its guide, and the midnight battle block.
#include <cctype>

#include "battle/GameManager.h"
#include "castle/LobbyCastle.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyHero.h"
#include "growth/LobbyParty.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "online/HivePlugin.h"
#include "online/SessionActions.h"
#include "player/ContentsOpenManager.h"
#include "player/UserDataManager.h"

namespace {

// UI texts.
constexpr int kTextUseItem = 1715;
constexpr int kTextUseJewels = 830;
constexpr int kTextGoJewelShop = 1607;
constexpr int kTextMidnight = 543;
constexpr int kTextPrice = 623;

// The framed panel: "velmarch_menu" row 47, frames body, top edge (text object 2), bottom edge, button.
constexpr int kRowPanel = 47;
constexpr int kObjPanelText = 2;
constexpr int kObjPanelButton = 3;

// The contents-opened canvas.
constexpr int kRowOpenedBackdrop = 206;  // "menu_unit"
constexpr int kRowOpened = 37;           // "velmarch_menu1"
constexpr int kRowOpenedPictures = 33;
constexpr int kObjOpenedName = 3;
constexpr int kObjOpenedPicture = 2;
constexpr float kOpenedCloseDelay = 1.0f;

// Battles stop around the daily reset.
constexpr int kMidnightFromMinute = 50;  // 23:50
constexpr int kMidnightToMinute = 10;    // 00:10, to its last second

bool isIntegerConversion(char c) { return c == 'd' || c == 'i' || c == 'u'; }

// Whether the first conversion of a text is an integer one ("%d", "%5i", "%-u" ...).
bool firstConversionIsInteger(const std::string& pattern) {
    // Only the first real conversion decides: "100%% for %d" gives true, "%s then %d" gives false.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        // "%%" prints a percent sign and takes no argument, so both characters are stepped over.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < pattern.size() && std::string("-+ 0#.").find(pattern[j]) != std::string::npos) ++j;
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) ++j;
        // Anything not recognised counts as no integer, including a length modifier as in "%ld", a
        // width followed by a precision as in "%5.2d", and a lone "%" at the end. The caller then
        // shows the text unformatted.
        return j < pattern.size() && isIntegerConversion(pattern[j]);
    }
    return false;
}

}  // namespace

// --- Confirmations

void LobbyManager::doItemUseYesNoPopup(int itemId, const RXCryptoInteger& amount, std::function<void()> action) {
    // Builds a coloured label such as "Potion x1,500", which takes the place of [item] in the
    // text.
    const std::string label =
        "<cff9c00>" + GameManager::Instance()->getName(itemId) + " x" + RXUtil::addComma(amount) + "</c>";
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, RXUtil::replaceString(RXStringTable::text(kTextUseItem), "[item]", label), 0.0f);
    // Nothing is used up here. The action is moved into the popup and does the work when its
    // button is pressed, so whatever it captures must still be valid then.
    popup->setButtonAction0(std::move(action), true);
}

void LobbyManager::doJewelUseYesNoPopup(int amount, std::function<void()> action) {
    // The text can come with downloaded content: it only ever takes the amount for an integer
    // placeholder and is otherwise shown as written.
    const std::string pattern = RXStringTable::text(kTextUseJewels);
    const std::string message = firstConversionIsInteger(pattern)
                                    ? RXGraphics::formatAniText(pattern, static_cast<long long>(amount))
                                    : pattern;
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, message, 0.0f);
    popup->setButtonAction0(std::move(action), true);
}

void LobbyManager::doGoJewelShopPopup(unsigned char flag) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, RXStringTable::text(kTextGoJewelShop), 0.0f);
    // The flag is captured by value because the action runs after this method has returned.
    popup->setButtonAction0([this, flag] { doGoJewelShop(flag); }, true);
}

// --- Framed text panel

void LobbyManager::drawPopup(const std::string& text, float h, unsigned char enabled, std::function<void(int)> action) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* menu = g->findAnimation("velmarch_menu");
    const platform::Vec2 centre(g->centerX, g->centerY);
    const platform::Vec2 top(centre.x, centre.y - h / 2.0f);
    const platform::Vec2 bottom(centre.x, centre.y + h / 2.0f);
    // The body picture is cut to the wanted height, and the two edges are then laid over the cuts.
    // With h 400 and the centre at y 640, the body shows from 440 to 840 and the edges sit at
    // those two heights.
    g->setClip(0.0f, centre.y - h / 2.0f, g->width, h, 0);
    g->drawAniOneFrame(menu, centre, kRowPanel, 0, nullptr);
    // The edges are centred on the cut lines, so a clip still in force would slice them in half.
    g->reSetClip();
    g->setObjStr(menu, kRowPanel, 1, kObjPanelText, text);
    g->drawAniOneFrame(menu, top, kRowPanel, 1, nullptr);
    g->drawAniOneFrame(menu, bottom, kRowPanel, 2, nullptr);
    // An empty action means a panel without a button.
    if (action) {
        // The button hangs from the bottom edge, so it moves with the panel's height.
        platform::Vec2 origin = bottom;
        const platform::Vec2 at = g->getObjPos(menu, kRowPanel, 3, kObjPanelButton, &origin);
        g->drawButton(menu, kRowPanel, 3, at, std::move(action), {.active = enabled});
    }
}

// --- Midnight battle block

bool LobbyManager::isMidnightBattleImpossible() const {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    app::FTSeperate(app::FTGetNow(), year, month, day, hour, minute, second);
    // The window crosses midnight, hence two tests. 23:49:59 is free, 23:50:00 through 00:10:59 is
    // blocked, and 00:11:00 is free again.
    return (hour == 23 && minute >= kMidnightFromMinute) || (hour == 0 && minute <= kMidnightToMinute);
}

void LobbyManager::doShowMidnightBattleImpossiblePopup() {
    // The zone is fixed text, not read from the clock, so it has to be kept in step with the clock
    // that isMidnightBattleImpossible uses.
    PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kTextMidnight) + " (UTC " + "+9" + ")", 0.0f);
}

// --- Texts and places

std::string LobbyManager::getPrice(const std::string& number) const {
    // The price text goes directly before the grouped number with no space added; any gap must be
    // part of the text itself.
    return RXStringTable::text(kTextPrice) + RXUtil::addComma(number);
}

platform::Vec2 LobbyManager::getMsgPos(int element) {
    RXGraphics* g = RXGraphics::Instance();
    // The position is measured at size 1, whatever size the caller is drawing at, and the caller's
    // size is put back afterwards.
    const float size = g->aniSize;
    g->setAniSize(1.0f);
    // The main lobby's anchor is the screen centre until its layout is built.
    platform::Vec2 anchor(g->centerX, g->centerY);
    const platform::Vec2 at = g->getObjPos(g->findAnimation("menu_unit"), 27, 2, element, &anchor);
    g->setAniSize(size);
    // The result is an offset from the anchor, not a screen position: an object at (700, 500) with
    // the anchor at (360, 640) gives (340, -140).
    return platform::Vec2(at.x - anchor.x, at.y - anchor.y);
}

// --- Contents-opened canvas and guide

void LobbyManager::setContensOpenCanvas(int index, const std::string& name, const std::string& description) {
    // A request made while another canvas, a guide or a dialogue is in progress is dropped, not
    // queued.
    if (contentsOpened || guideActive || guidePending || DialogueManager::Instance()->running) return;
    contentsOpened = true;
    guidePending = 0;
    contentsOpenName = name;
    contentsOpenDesc = description;
    contentsOpenCanvas.resetUiCanvas();
    contentsOpenCanvas.showPopup(0, 0);
    contentsOpenCanvas.tickers[0].reset(1);
    contentsOpenIndex = index;
    // Set already here because resetContensOpenGuide marks this index as seen when the canvas
    // closes into a tutorial. It is held in one byte, so an index must stay below 256.
    guideContentIndex = static_cast<unsigned char>(index);
    contentsOpenCanvas.state = 0;
    contentsOpenCanvas.setTimer(kOpenedCloseDelay);
    RXSound::Instance()->playEffect("5016.mp3");
}

void LobbyManager::doButtonCloseContensOpenCanvas() {
    // Taps are ignored until the one-second delay has run out, so a tap meant for the screen
    // beneath does not close the canvas at once. The timer is processed only in
    // drawContensOpenCanvas, so time spent waiting behind a busy screen does not count.
    if (contentsOpenCanvas.timer < 0.0f) contentsOpenCanvas.hidePopup(0, 1, 0);
}

void LobbyManager::drawContensOpenCanvas() {
    if (!contentsOpened || levelupVisible || !lobbyMain) return;
    const int tab = lobbyMain->state;
    // Nothing over a screen that is busy with something of its own.
    const bool busy =
        (tab == LobbyMain::kTabParty && lobbyParty && (lobbyParty->drawState != 0 || lobbyParty->state != 0)) ||
        (tab == LobbyMain::kTabMain && lobbyMain->drawState != 0) ||
        (tab == LobbyMain::kTabHero && lobbyHero && (lobbyHero->state != 0 || lobbyHero->drawState != 0)) ||
        (tab == LobbyMain::kTabDungeon && lobbyDungeon && lobbyDungeon->drawState != 0) ||
        (tab == LobbyMain::kTabCastle && lobbyCastle && lobbyCastle->state != 0) || (tab >= 9 && tab <= 12) ||
        (tab >= 14 && tab <= 16) || tab == 19;
    // contentsOpened stays set on this and the other early returns, so the canvas is only
    // postponed and appears once the screen is free.
    if (busy) return;
    const int index = contentsOpenIndex;
    // These contents are announced on the main tab only; on another tab the canvas waits for the
    // player to come back.
    const bool mainOnly = (index >= 26 && index <= 31) || index == 39 || index == 40;
    if (mainOnly && tab != LobbyMain::kTabMain) return;

    RXGraphics* g = RXGraphics::Instance();
    RXUICanvas& canvas = contentsOpenCanvas;
    // Drops the buttons registered beneath, so the full-screen button below is the one that gets
    // the tap.
    g->resetButton();
    canvas.procTimer();
    const bool closed = canvas.getPopupScale();
    const float scale = canvas.popupScale;
    RXAnimationInfo* menu1 = g->findAnimation("velmarch_menu1");
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setAlphaF(scale);
    g->setAniSize(scale);
    g->setObjStr(menu1, kRowOpened, 0, kObjOpenedName, contentsOpenName);
    g->drawAni(g->findAnimation("menu_unit"), centre, kRowOpenedBackdrop, &canvas.tickers[1]);
    g->drawAni(menu1, centre, kRowOpened, &canvas.tickers[0]);
    platform::Vec2 origin = centre;
    const platform::Vec2 picture = g->getObjPos(menu1, kRowOpened, 0, kObjOpenedPicture, &origin);
    // The content index is used directly as the frame number, so the picture row needs a frame for
    // each index announced here.
    g->drawAniOneFrame(menu1, picture, kRowOpenedPictures, index, nullptr);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    g->drawEmptyButton(
        0.0f, 0.0f, g->width, g->height, [this](int) { doButtonCloseContensOpenCanvas(); }, true, nullptr, 0, 0);
    // The rest runs once, on the frame the closing animation ends, and decides how the player is
    // led to the new content.
    if (!closed) return;

    contentsOpened = false;
    canvas.resetTicker();
    canvas.resetUiCanvas();
    // Dungeon contents 12 to 19 match scroll entries 0 to 7, so index 14 scrolls to entry 2.
    if (tab == LobbyMain::kTabDungeon && index >= 12 && index <= 19 && lobbyDungeon)
        g->setScrollMenuPos(&lobbyDungeon->scroll, index - 12);
    HivePlugin* hive = HivePlugin::Instance();
    if (index == 0) hive->sendEvent("OpenShop");
    if (index == 1) hive->sendEvent("OpenSkill");
    if (index == 31) hive->sendEvent("OpenAutoBox");
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    // -1 means the content has no tutorial to start. For indices 12 to 18 the number is index - 5,
    // so 15 starts tutorial 10.
    int tutorial = -1;
    if (index == 0)
        tutorial = 2;
    else if (index == 1)
        tutorial = 3;
    else if (index == 6)
        tutorial = 4;
    else if (index == 11)
        tutorial = 6;
    else if (index >= 12 && index <= 18)
        tutorial = index - 5;
    else if (index == 31)
        tutorial = 5;
    if (tutorial >= 0) {
        contents->setTutorial(static_cast<ContentsOpenManager::TUTORIAL_IDX>(tutorial));
        resetContensOpenGuide();
    } else if (index >= 44 && index <= 47) {
        // Contents 44 to 47 map to tutorials 28 to 31, which are marked done instead of being
        // started; index 45 marks 29.
        contents->setDoneTutorial(static_cast<ContentsOpenManager::TUTORIAL_IDX>(index - 44 + 28));
        resetContensOpenGuide();
    } else {
        setContensOpenGuide(index);
    }
}

void LobbyManager::resetContensOpenGuide() {
    // While guidePending is set, setContensOpenCanvas refuses new announcements, just as it does
    // for an active guide.
    guidePending = 1;
    guideActive = 0;
    guideTab = lobbyMain ? lobbyMain->state : 0;
    if (lobbyMain) {
        // The arrow plays twice when the next guide shows it; the hand heads back to the centre.
        lobbyMain->guideArrowTicker.reset(2);
        RXGraphics* g = RXGraphics::Instance();
        lobbyMain->guideHandTarget = platform::Vec2(g->centerX, g->centerY);
    }
    // Uses the index stored by setContensOpenCanvas or setContensOpenGuide, so that index must not
    // be changed before this call.
    markContentsGuideSeen(*UserDataManager::Instance()->getContentsOpenManager(), guideContentIndex);
}

void LobbyManager::setContensOpenGuide(int index) {
    // Path for contents without a tutorial. The guide counts as active until resetContensOpenGuide
    // clears it, and no new canvas opens meanwhile.
    guideActive = 1;
    guideContentIndex = static_cast<unsigned char>(index);
}
