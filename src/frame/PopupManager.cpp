/*
 * Holds one message box and a short list of toasts and draws both from a single paint call per
 * frame. setPopup starts a box afresh and wipes its title and actions, so callers add those
 * afterwards; post queues the same steps for the frame thread. A pressed button only starts the
 * closing: paint shrinks the box, counts closeTime down and then lets finishClose run the chosen
 * action. That action may open the next box, so it is taken out of the shared fields before it is
 * called. The kind picks one of three layouts, which share the button handlers.
 */
#include "frame/PopupManager.h"

#include <algorithm>

#include "engine/RXStringTable.h"
#include "engine/RXUI.h"
#include "engine/RXUtil.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/Scheduler.h"
#include "platform/UserDefault.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

// Rows of the string table. A box with two buttons starts with yes and no, a box with one button
// with OK.
constexpr int kPopupManagerTextYes = 5;
constexpr int kPopupManagerTextNo = 6;
constexpr int kTextOk = 7;
constexpr const char* kDefaultTitle = "MESSAGE";

// Frames of the standard row (13) and of the framed row (5).
constexpr int kFrameBox = 0;
constexpr int kFrameOneButton = 1;
constexpr int kFrameButton0 = 2;
constexpr int kFrameButton1 = 3;
constexpr int kFrameMessage = 4;
constexpr int kFrameSwitch = 5;
constexpr int kFrameSwitchOff = 6;
constexpr int kFrameTerms = 7;
// The caption of the summon confirmation's own check box.
constexpr int kFrameSummonSwitchCaption = 8;
// Objects of the box frames.
constexpr int kObjBody = 0;
constexpr int kObjTopEdge = 1;
constexpr int kObjBottomEdge = 2;
constexpr int kObjTitle = 3;
constexpr int kObjMessage = 0;
constexpr int kObjCaption = 1;

// Dim behind the box and the box's own easing.
constexpr float kDimAlpha = 0.7f;
// The four speeds are multiplied by the frame time to give the share of the remaining way covered
// in a frame, so a higher number closes the gap faster.
constexpr float kDimInSpeed = 4.0f;
constexpr float kDimOutSpeed = 10.0f;
constexpr float kOpenSpeed = 10.0f;
constexpr float kCloseSpeed = 12.0f;
// Layout, in design pixels.
constexpr float kMessageWidth = 540.0f;
constexpr float kFramedDefaultHeight = 500.0f;
constexpr float kPackageHeight = 550.0f;

constexpr const char* kTermsPath = "/support/terms/common/commonterm.asp?category=mobile_terms1";
constexpr const char* kTermsHostKey = "TERMS_HOST";
constexpr const char* kTermsHostDefault = "https://terms.example.invalid";

// The popup id of the base canvas: 0 shown, 1 closing.
constexpr int kShown = 0;
constexpr int kClosing = 1;

// Sorts kinds by layout: 0 and 8 to 11 are standard, 5, 7 and 12 framed. Kind 4 is in neither
// group and gets the card. A new kind has to be added to one of these tests to get its message and
// buttons.
bool isStandard(int kind) { return kind == 0 || (kind >= 8 && kind <= 11); }
bool isFramed(int kind) { return kind == 5 || kind == 7 || kind == 12; }

}  // namespace

namespace {
// Keeps the pointer in one place for Instance and resetInstance. It starts out null, so the
// object, and with it the loading of its animation, waits for the first use.
PopupManager*& popupManagerSlot() {
    static PopupManager* instance = nullptr;
    return instance;
}
}  // namespace

PopupManager* PopupManager::Instance() {
    if (!popupManagerSlot()) popupManagerSlot() = new PopupManager();
    return popupManagerSlot();
}

// The next call of Instance builds a new object, so a pointer kept from before this call must not
// be used any more.
void PopupManager::resetInstance() {
    delete popupManagerSlot();
    popupManagerSlot() = nullptr;
}

// The box is copied into the queued function, so the caller's data may be gone by the time it
// runs. The manager is looked up then too, not when the box is posted.
void PopupManager::post(Box box) {
    platform::Scheduler::getInstance()->performFunctionInFrameThread([box]() mutable {
        PopupManager* p = PopupManager::Instance();
        p->setPopup(box.kind, box.twoButtons, std::move(box.message), box.height);
        // Everything from here on must follow setPopup, which resets these fields. Empty button
        // texts keep the defaults it chose, and missing actions stay null.
        p->title = std::move(box.title);
        if (!box.buttonText0.empty()) p->buttonText0 = std::move(box.buttonText0);
        if (!box.buttonText1.empty()) p->buttonText1 = std::move(box.buttonText1);
        if (box.action0) p->setButtonAction0(std::move(box.action0), box.dropAction0);
        if (box.action1) p->setButtonAction1(std::move(box.action1), box.dropAction1);
    });
}

PopupManager::PopupManager() {
    loadAnimation();
    size = 0.0f;
    targetSize = 1.0f;
}

void PopupManager::loadAnimation() {
    RXGraphics* g = RXGraphics::Instance();
    // The result may be null when the file isn't there yet. Only a loaded animation is locked, and
    // paint calls this again for as long as there is none.
    popupAni = g->loadAniData("popup", g->scale, true, false, true);
    if (popupAni) g->lockAni(popupAni, true);
}

// The size goes back to 0 with a target of 1, so a box that replaces an open one grows from
// nothing again instead of taking over its size.
void PopupManager::init() {
    state = -1;
    setState(0);
    drawState = kShown;
    resetTicker();
    size = 0.0f;
    targetSize = 1.0f;
    sizeSpeed = kOpenSpeed;
    closeTime = 0.0f;
}

void PopupManager::setState(int s) {
    if (s != state) state = s;
}

// Replaces whatever box is open, and the actions of that box are dropped without being run. Title,
// extra line and actions start empty, which is why callers set them after this call and not
// before.
void PopupManager::setPopup(int k, int two, std::string text, float height) {
    init();
    message = std::move(text);
    extraLine.clear();
    kind = k;
    twoButtons = two;
    isOpen = true;
    setFade(0, kDimAlpha, kDimInSpeed);
    title.clear();
    const float scale = RXGraphics::Instance()->scale;
    // A height passed in is used as it is, while the defaults are design pixels and need the
    // scale. Kind 12 ignores the argument; kind 5 with a height of 0 and a scale of 1.5 gets 750.
    bodyHeight = height;
    if (k == 12)
        bodyHeight = kPackageHeight * scale;
    else if (k == 5 && height <= 0.0f)
        bodyHeight = kFramedDefaultHeight * scale;
    buttonText0 = RXStringTable::text(two ? kPopupManagerTextYes : kTextOk);
    buttonText1 = two ? RXStringTable::text(kPopupManagerTextNo) : std::string();
    action0 = nullptr;
    action1 = nullptr;
    dropAction0 = dropAction1 = false;
}

// With dropAfterUse false, finishClose puts the action back after running it, provided no other
// box was opened. The next setPopup clears it in either case.
void PopupManager::setButtonAction0(std::function<void()> action, bool dropAfterUse) {
    action0 = std::move(action);
    dropAction0 = dropAfterUse;
}

void PopupManager::setButtonAction1(std::function<void()> action, bool dropAfterUse) {
    action1 = std::move(action);
    dropAction1 = dropAfterUse;
}

void PopupManager::addToast(std::string text, float y) {
    // At the limit the oldest toast gives way, so the newest message is always shown.
    if (toasts.size() >= static_cast<std::size_t>(kMaxToasts)) toasts.erase(toasts.begin());
    auto toast = std::make_unique<Toast>();
    toast->text = std::move(text);
    toast->y = y;
    toast->ticker.reset(1);
    toasts.push_back(std::move(toast));
}

// Doesn't run the action. Leaving kShown makes the buttons inactive from the next paint, so one
// box can't be answered twice, and the action waits until the box has shrunk.
void PopupManager::beginClose(int chosen) {
    selectedIndex = chosen;
    drawState = kClosing;
    closeTime = kCloseTime;
    targetSize = 0.0f;
    sizeSpeed = kCloseSpeed;
    setFade(1, 0.0f, kDimOutSpeed);
}

void PopupManager::doButton0() {
    beginClose(0);
    RXGraphics::Instance()->resetButton();
}

void PopupManager::doButton1() {
    beginClose(1);
    RXGraphics::Instance()->resetButton();
}

void PopupManager::doHideButton() {
    // The actions are cleared first, so the closing that follows finds nothing to run.
    action0 = nullptr;
    action1 = nullptr;
    doButton0();
}

void PopupManager::setHide() {
    drawState = kClosing;
    closeTime = kCloseTime;
    targetSize = 0.0f;
    sizeSpeed = kCloseSpeed;
    setFade(1, 0.0f, kDimOutSpeed);
}

// Drops the box and the toasts at once, with no closing and without running an action. The loaded
// animation stays.
void PopupManager::reset() {
    isOpen = false;
    kind = twoButtons = 0;
    message.clear();
    extraLine.clear();
    title.clear();
    buttonText0.clear();
    buttonText1.clear();
    action0 = action1 = nullptr;
    dropAction0 = dropAction1 = false;
    bodyHeight = 0.0f;
    toasts.clear();
    drawState = kShown;
    closeTime = 0.0f;
    size = 0.0f;
    targetSize = 1.0f;
    resetFade(1, 0.0f);
}

void PopupManager::finishClose() {
    // paint switches the tutorial mode off while a box is open, so it is put back here if a
    // tutorial is still running.
    if (DialogueManager::Instance()->isTutorial()) RXGraphics::Instance()->tutorialMode = true;
    // Cleared before the action runs. If it is true again afterwards, the action has opened
    // another box.
    isOpen = false;
    const bool first = selectedIndex == 0;
    std::function<void()>& popupManagerSlot = first ? action0 : action1;
    const bool drop = first ? dropAction0 : dropAction1;
    // Taken out first: an action that opens the next box sets that box's actions undisturbed.
    std::function<void()> action = std::move(popupManagerSlot);
    // A moved-from std::function has no defined content, so the field is emptied explicitly. The
    // test further down relies on null meaning that no new action was set.
    popupManagerSlot = nullptr;
    if (action) action();
    std::function<void()>& after = first ? action0 : action1;
    // Puts a kept action back only if nothing has taken its place. When the action opened a new
    // box, isOpen is true and the old action is let go; otherwise it would turn up behind a button
    // of the new box.
    if (!drop && !after && !isOpen) after = std::move(action);
}

// --- Paint

void PopupManager::paint() {
    RXGraphics* g = RXGraphics::Instance();
    // Made before its file was there (a resource folder filled later): try again.
    if (!popupAni) loadAnimation();
    if (!isOpen) {
        paintToasts();
        return;
    }
    // A clip left over from the screen below would cut the box, so it is lifted before anything is
    // drawn.
    g->reSetClip();
    g->tutorialMode = false;
    const bool live = drawState == kShown;

    drawFade();
    g->buttonHold(false);

    // With a frame time of 0.02 and a speed of 10 the share is 0.2, so the size goes 0, 0.2, 0.36
    // and so on towards 1. The clamp keeps a long frame from overshooting: 0.2 times 10 would be
    // 2, but the size just lands on its target.
    size += (targetSize - size) * std::clamp(g->frameTime * sizeSpeed, 0.0f, 1.0f);
    g->setAniSize(size);
    g->setAlphaF(size);

    g->resetButton();
    // A kind that belongs to no group, such as 3, also goes to paintStandard, which stops after
    // the frame and title and gives it no button.
    if (isStandard(kind) || (!isFramed(kind) && kind != 4))
        paintStandard(live);
    else if (isFramed(kind))
        paintFramed(live);
    else
        paintCard(live);

    if (drawState == kClosing) {
        closeTime -= g->frameTime;
        // Runs after the box was drawn. A box that the action opens is therefore painted for the
        // first time in the next frame.
        if (closeTime < 0.0f) finishClose();
    }

    // Size and alpha are shared by all drawing. Toasts are drawn after this reset, so the easing
    // of the box doesn't shrink or fade them.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    closeTime -= g->frameTime;

    g->fntSetLineWidth(0.0f);
    paintToasts();
}

void PopupManager::paintStandard(bool live) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const platform::Vec2 centre(g->centerX, g->centerY);
    const int row = kStandardRow;

    g->setObjStr(popupAni, row, kFrameBox, kObjTitle, title.empty() ? kDefaultTitle : title);
    g->drawAniOneFrame(popupAni, centre, row, kFrameBox, nullptr);
    // Any other kind than the standard ones shows the frame and the title only.
    if (!isStandard(kind)) return;

    // Wraps the message at 540 design pixels. The width stays in force for later texts, so it goes
    // back to 0 right after the draw.
    g->fntSetLineWidth(kMessageWidth * s);
    const float messageY = kind == 8 ? centre.y - 20.0f * s : centre.y;
    g->drawAniOneObjStr(popupAni, centre.x, messageY, row, kFrameMessage, kObjMessage, message, nullptr);
    g->fntSetLineWidth(0.0f);

    if (twoButtons) {
        g->setObjStr(popupAni, row, kFrameButton0, kObjCaption, buttonText0);
        g->setObjStr(popupAni, row, kFrameButton1, kObjCaption, buttonText1);
        g->drawButton(popupAni, row, kFrameButton0, centre, [this](int) { doButton0(); }, {.active = live});
        g->drawButton(popupAni, row, kFrameButton1, centre, [this](int) { doButton1(); }, {.active = live});
    } else {
        g->setObjStr(popupAni, row, kFrameOneButton, kObjCaption, buttonText0);
        g->drawButton(popupAni, row, kFrameOneButton, centre, [this](int) { doButton0(); }, {.active = live});
    }

    LobbyManager* lobby = LobbyManager::Instance();
    LobbyStore* store = lobby->lobbyStore;
    switch (kind) {
        case 8:
            // The store may be missing. The box then still shows its message and buttons, but
            // without the items and the check box.
            if (store) {
                store->drawSummonNeedItems(platform::Vec2(centre.x, centre.y + 5.0f * s),
                                           store->selectedSummonTab != 0 ? 1 : 0, 1);
                g->drawButton(popupAni, row, kFrameSwitch, centre,
                              [store](int) { store->doButtonOnOffSummonWarning(); }, {.active = live});
                // The off picture is drawn over the check box button, so the box looks ticked
                // unless the flag is false.
                if (!store->summonWarning) g->drawAniOneFrame(popupAni, centre, row, kFrameSwitchOff, nullptr);
                g->drawAniOneFrame(popupAni, centre, row, kFrameSummonSwitchCaption, nullptr);
            }
            break;
        case 9:
        case 10:
            if (store) store->drawSummonNeedItems(centre, kind == 9 ? 0 : 1, 1);
            break;
        case 11: {
            // The line under the message, the do-not-warn switch's caption.
            if (!extraLine.empty()) {
                g->fntSetLineWidth(kMessageWidth * s);
                g->drawAniOneObjStr(popupAni, centre.x, centre.y + 62.0f * s, row, kFrameMessage, kObjMessage,
                                    extraLine, nullptr);
                g->fntSetLineWidth(0.0f);
            }
            LobbyMain* main = lobby->lobbyMain;
            if (main) {
                g->drawButton(popupAni, row, kFrameSwitch, centre,
                              [main](int) { main->doButtonOnOffADPurchaseWarning(); }, {.active = live});
                if (!main->adPurchaseWarning) g->drawAniOneFrame(popupAni, centre, row, kFrameSwitchOff, nullptr);
            }
            // This extra button closes the box through doHideButton, so neither action runs. It is
            // left out when the menu animation can't be found.
            if (RXAnimationInfo* menu = g->findAnimation("velmarch_menu"))
                g->drawButton(menu, 79, 0, platform::Vec2(centre.x, centre.y + 330.0f * s),
                              [this](int) { doHideButton(); }, {.active = live});
            break;
        }
        default:
            break;
    }

    // The back key stands for the second button when there are two and for the only button
    // otherwise. It is set only while the box is open, so it can't restart the closing.
    if (live) {
        if (twoButtons)
            g->setBackButtonAction([this](int) { doButton1(); }, 1);
        else
            g->setBackButtonAction([this](int) { doButton0(); }, 1);
    }
}

// Builds a box of any height from three pieces. With a centre of 640 and a height of 500 the top
// edge lies at 390 and the bottom edge at 890; title and buttons hang on those edges and move with
// the height.
void PopupManager::paintFramed(bool live) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const float h = bodyHeight;
    const platform::Vec2 centre(g->centerX, g->centerY);
    const platform::Vec2 top(centre.x, centre.y - h / 2.0f);
    const platform::Vec2 bottom(centre.x, centre.y + h / 2.0f);
    const int row = kFramedRow;

    // The body is not stretched but cut to the height by the clip. The clip must be lifted before
    // the edges are drawn, since they sit right on its border.
    g->setClip(0.0f, centre.y - h / 2.0f, g->width, h, 0);
    g->drawAniOneObj(popupAni, centre, row, kFrameBox, kObjBody, nullptr);
    g->reSetClip();
    g->drawAniOneObj(popupAni, top, row, kFrameBox, kObjTopEdge, nullptr);
    g->drawAniOneObj(popupAni, bottom, row, kFrameBox, kObjBottomEdge, nullptr);
    g->drawAniOneObjStr(popupAni, top, row, kFrameBox, kObjTitle, title.empty() ? kDefaultTitle : title, nullptr);

    g->fntSetLineWidth(kMessageWidth * s);
    const float messageY = kind == 12 ? centre.y + 50.0f * s : centre.y;
    g->drawAniOneObjStr(popupAni, centre.x, messageY, row, kFrameMessage, kObjMessage, message, nullptr);
    g->fntSetLineWidth(0.0f);

    if (kind == 12) {
        g->drawButton(popupAni, kStandardRow, kFrameTerms, platform::Vec2(centre.x, centre.y + 50.0f * s),
                      [](int) {
                          // The host is read when the button is pressed, so a setting changed
                          // while the box is open still counts.
                          const std::string host =
                              platform::UserDefault::getInstance()->getStringForKey(kTermsHostKey, kTermsHostDefault);
                          RXUI::Instance()->showWebView(host + kTermsPath);
                      },
                      {.active = live});
        drawPackageRewards(centre);
    } else if (kind == 7) {
        LobbyMain* main = LobbyManager::Instance()->lobbyMain;
        RXAnimationInfo* menu1 = g->findAnimation("velmarch_menu1");
        if (main && menu1) {
            g->setObjStr(menu1, 49, 9, kObjCaption, main->getBottomOptionTitle(3));
            g->drawButton(menu1, 49, 9, platform::Vec2(centre.x, bottom.y - 90.0f * s),
                          [main](int) { main->doBottomButtonOption(3); }, {.active = live});
        }
    }

    if (twoButtons) {
        g->setObjStr(popupAni, row, kFrameButton0, kObjCaption, buttonText0);
        g->setObjStr(popupAni, row, kFrameButton1, kObjCaption, buttonText1);
        g->drawButton(popupAni, row, kFrameButton0, bottom, [this](int) { doButton0(); }, {.active = live});
        g->drawButton(popupAni, row, kFrameButton1, bottom, [this](int) { doButton1(); }, {.active = live});
    } else {
        g->setObjStr(popupAni, row, kFrameOneButton, kObjCaption, buttonText0);
        g->drawButton(popupAni, row, kFrameOneButton, bottom, [this](int) { doButton0(); }, {.active = live});
    }
    if (live) {
        if (twoButtons)
            g->setBackButtonAction([this](int) { doButton1(); }, 1);
        else
            g->setBackButtonAction([this](int) { doButton0(); }, 1);
    }
}

// This layout has two buttons whatever twoButtons says. setPopup leaves the second text empty for
// a box with one button, and the fallback below then writes the no text on it.
void PopupManager::paintCard(bool live) {
    RXGraphics* g = RXGraphics::Instance();
    // Looked up on first use and then kept. Until the animation is found the card isn't drawn and
    // has no buttons or back action.
    if (!menuCardAni) menuCardAni = g->findAnimation("menu_unit");
    if (!menuCardAni) return;
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setObjStr(menuCardAni, kCardRow, 2, 6, title.empty() ? kDefaultTitle : title);
    g->setObjStr(menuCardAni, kCardRow, 2, 7, message);
    g->fntSetLineWidth(g->width);
    g->drawAniOneFrame(menuCardAni, centre, kCardRow, 2, nullptr);
    g->fntSetLineWidth(0.0f);
    g->setObjStr(menuCardAni, kCardRow, 3, kObjCaption,
                 buttonText0.empty() ? RXStringTable::text(kPopupManagerTextYes) : buttonText0);
    g->setObjStr(menuCardAni, kCardRow, 4, kObjCaption,
                 buttonText1.empty() ? RXStringTable::text(kPopupManagerTextNo) : buttonText1);
    g->drawButton(menuCardAni, kCardRow, 3, centre, [this](int) { doButton0(); }, {.active = live});
    g->drawButton(menuCardAni, kCardRow, 4, centre, [this](int) { doButton1(); }, {.active = live});
    if (live) g->setBackButtonAction([this](int) { doButton1(); }, 1);
}

void PopupManager::paintToasts() {
    RXGraphics* g = RXGraphics::Instance();
    for (std::size_t i = 0; i < toasts.size();) {
        Toast& t = *toasts[i];
        // All toasts share one animation row, so the text has to be written again just before each
        // of them is drawn.
        g->setObjStrAllFrame(popupAni, kToastRow, 1, t.text);
        // A true result ends the toast. The index stays put after the erase because the next toast
        // has moved into this place; advancing would skip it for a frame.
        if (g->drawAni(popupAni, g->centerX, t.y, kToastRow, &t.ticker))
            toasts.erase(toasts.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Does nothing without a chosen package or with an empty reward list, so the box then shows just
// its message and buttons.
void PopupManager::drawPackageRewards(platform::Vec2 centre) {
    PackageInfo* package = UserDataManager::Instance()->confirmPackage;
    if (!package || package->rewards.empty()) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const float step = 110.0f * s;
    const int n = static_cast<int>(package->rewards.size());
    RXAnimationInfo* menu1 = g->findAnimation("velmarch_menu1");
    RXAnimationInfo* menu2 = g->findAnimation("velmarch_menu2");
    LobbyManager* lobby = LobbyManager::Instance();
    const float previous = g->aniSize;
    // The icons are drawn at full size even while the box is still growing. The previous size is
    // put back at the end because the buttons are drawn after this.
    g->setAniSize(1.0f);
    for (int i = 0; i < n; ++i) {
        const REWARD_INFO& r = *package->rewards[static_cast<std::size_t>(i)];
        // Centres the row whatever the number of rewards. At a scale of 1 the step is 110: three
        // rewards sit at -110, 0 and 110 from the centre, two at -55 and 55.
        const platform::Vec2 at(
            centre.x - (step * static_cast<float>(n) / 2.0f - step / 2.0f) + static_cast<float>(i) * step,
            centre.y - 100.0f * s);
        lobby->drawItemIcon(at, r.itemId, 1.0f, 1, 0, nullptr);
        g->drawAniOneObjStr(menu1, at.x, at.y + 5.0f * s, 47, 6, 1, "x" + RXUtil::addComma(r.amount), nullptr);
        const long long id = r.itemId.value.get();
        // The jewels and time tickets carry no badge.
        if (id != ItemInfo::JEWEL && id != ItemInfo::BONUS_JEWEL && id != ItemInfo::TIME_TICKET &&
            id != ItemInfo::BONUS_TIME_TICKET)
            g->drawAniOneFrame(menu2, at.x, at.y - 70.0f * s, 31, i == 0 ? 0 : 1, nullptr);
    }
    g->setAniSize(previous);
}
