// LobbyTitle: the guest's link offer after the login: the provider select popup (draw state
// 33333) and the conflict popup (draw state 10001) with their close results.
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "frame/LinkPopupLayout.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kTextLinked = 894;
constexpr int kTextDeclineQuestion = 942;
constexpr int kTextLinkCancelled = 1917;
constexpr int kTitleLinkTransferErrorRow = 18;

using namespace linkpopup;

// The link popups are drawn from the animation that PopupManager loads and holds; nothing here may
// free it.
RXAnimationInfo* popupAnimation() { return PopupManager::Instance()->popupAni; }

// Shows a one-button message. A null action is allowed: PopupManager tests it before the call, so
// the button then merely closes the box.
void onePopup(const std::string& message, std::function<void()> action) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 0, message, 0.0f);
    popup->setButtonAction0(std::move(action), true);
}

}  // namespace

// Read on each draw of the select popup. While a request or the plugin is at work, the list, the
// close button and the back button are all dead, so a second link attempt can't start on top of
// the first.
bool LobbyTitle::linkInputEnabled() { return !HttpRequestInfo::Instance()->busy && !HivePlugin::Instance()->sdkBusy; }

// Fits the scroll list to the artwork. Hit areas are relative to the popup's centre, so with
// centerY 640 and a list y of -200 the window starts at 440. The number of entries is taken now,
// so linkingProviders must be filled before this runs. A missing area counts as 0 in the scroll
// setup and leaves the window fields as they were.
void LobbyTitle::setScrollLinkAccount() {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = UserDataManager::Instance();
    AREARECT* list = g->getHitRect(popupAnimation(), kSelectRow, 0, 0, 0);
    AREARECT* item = g->getHitRect(popupAnimation(), kSelectRow, kSelectItemFrame, 0, 0);
    const float top = g->centerY + (list ? list->y : 0.0f);
    g->setScroll(&scroll, static_cast<int>(user->linkingProviders.size()), static_cast<int>(top + kListTop * g->scale),
                 item ? static_cast<int>(item->height) : 0, static_cast<int>(kListGap * g->scale), 0,
                 list ? static_cast<int>(list->height) : 0, 0, 0, false);
    if (list) {
        scroll.windowX = g->centerX + list->x;
        scroll.windowY = top;
        scroll.windowW = list->width;
        scroll.windowH = list->height;
    }
}

void LobbyTitle::doLinkAccountPopup() {
    setScrollLinkAccount();
    drawState = kLinkSelect;
    showPopup(0, 0);
}

// Draws the popup and, in the call where the closing has finished, also acts on its result.
// Callbacks and buttons only ask for the closing with a result code; the next draw state is chosen
// at the end of this method.
void LobbyTitle::drawLinkAccountSelect(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = UserDataManager::Instance();
    RXAnimationInfo* ani = popupAnimation();
    const bool closed = getPopupScale();
    g->resetButton();
    drawFade();
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    g->drawAniOneFrame(ani, centre, kSelectRow, 0, nullptr);
    if (!linkInputEnabled()) {
        LobbyManager::Instance()->drawLoading();
        inputEnabled = 0;
    }
    const bool live = inputEnabled != 0 && !closed;

    // Clip and scroll area both use the window from setScrollLinkAccount, so entries are cut at
    // the list's edges. The clip is lifted again before the close button, which may lie outside
    // the list.
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 1);
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    g->getScrollPos(&scroll, live ? 1 : 0, 0);
    const float half = static_cast<float>(scroll.itemSize) / 2.0f;
    for (std::size_t i = 0; i < user->linkingProviders.size(); ++i) {
        const float y = static_cast<float>(g->getScrollMenuPos(&scroll, static_cast<int>(i)));
        // y is the middle of an entry. With itemSize 80 and a window starting at 440, an entry at
        // 399 is wholly above the window and skipped, while one at 401 still shows its lower part.
        if (y < scroll.windowY - half) continue;
        const std::string provider = user->linkingProviders[i];
        // The state doubles as the frame number of the button. A provider without a matching state
        // falls back to frame 1, so the two lists may differ in length.
        const int icon = i < user->linkingProviderStates.size() ? user->linkingProviderStates[i] : 1;
        g->drawButton(ani, kSelectRow, icon, platform::Vec2(g->centerX, y),
                      [this, provider](int) { doHiveLinkAccount(provider); },
                      {.active = live, .scroll = &scroll, .pressOffset = false});
        // Entries follow each other downwards, so after the first one beyond the bottom of the
        // screen the rest can't be seen either.
        if (y > g->height + half) break;
    }
    g->reSetClip();

    g->drawButton(ani, kSelectRow, kSelectCloseFrame, centre,
                  [this](int) { hideLinkAccountSelectPopup(kResultDeclined); }, {.active = live, .pressOffset = false});
    if (live) g->setBackButtonAction([this](int) { hideLinkAccountSelectPopup(kResultDeclined); }, 1);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);

    if (!closed) return;
    switch (popupResult) {
        case kLinkConflict:
            // The conflict popup takes over under a draw state with the same number as the result
            // code, and it reuses the popup scale that has just finished closing.
            drawState = kLinkConflict;
            showPopup(0, 0);
            break;
        case kResultLinked: {
            HttpManager* http = user->getHttpManager();
            // Linking with the provider is done at this point, but the server must still be told.
            // Success shows the message first, and only its button moves the title on.
            http->setOkAction([this] { LinkAccountSuccessPopup(); });
            // The runner's error popup continues here when dismissed: no link reward.
            http->setErrorAction([this] { doAccountLinkFailGoToComplete(); });
            http->donetSendLinkAccount();
            break;
        }
        case kResultFailed:
            onePopup(HivePlugin::Instance()->getLastErrorText(), [this] { doAccountLinkFailGoToComplete(); });
            break;
        default:
            // Declining ends here. linkState0 is set to 1 on every way out of the offer that keeps
            // the current account.
            user->linkState0 = 1;
            drawState = kAccountDecision;
            break;
    }
}

void LobbyTitle::doHiveLinkAccount(std::string provider) {
    HivePlugin* hive = HivePlugin::Instance();
    // Callbacks from an earlier attempt are dropped, then the new ones are set before LinkAccount
    // starts, so an answer can't reach an outdated handler.
    hive->callbackReset();
    hive->setSuccessCallback([this] { onLinkAccountSuccess(); });
    hive->setFailedCallback([this] { onLinkAccountFail(); });
    hive->setConflictPlayerCallback([this] { onLinkAccountConflict(); });
    // The select popup stays open for another try.
    hive->setCancelCallback([] { onePopup(RXStringTable::text(kTextLinkCancelled), nullptr); });
    hive->LinkAccount(provider);
}

// Results from the plugin close the popup straight away. A decline first asks a yes or no
// question: only the first button closes the popup, while the second has no action, so the player
// is back at the provider list.
void LobbyTitle::hideLinkAccountSelectPopup(int result) {
    if (result != kResultDeclined) {
        hidePopup(result, 1, 0);
        return;
    }
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, RXStringTable::text(kTextDeclineQuestion), 0.0f);
    popup->setButtonAction0([this] { hidePopup(kResultDeclined, 1, 0); }, true);
}

void LobbyTitle::onLinkAccountSuccess() { hideLinkAccountSelectPopup(kResultLinked); }
void LobbyTitle::onLinkAccountFail() { hideLinkAccountSelectPopup(kResultFailed); }
// These three turn an answer of the plugin into a result code, which drawLinkAccountSelect reads
// from popupResult when the popup has closed.
void LobbyTitle::onLinkAccountConflict() { hideLinkAccountSelectPopup(kLinkConflict); }

void LobbyTitle::LinkAccountSuccessPopup() {
    onePopup(RXStringTable::text(kTextLinked), [this] { doAccountLinkComplete(); });
}

void LobbyTitle::doAccountLinkComplete() {
    UserDataManager* user = UserDataManager::Instance();
    user->linkState0 = 1;
    drawState = kAccountDecision;
    // The main lobby grants the link reward when it sees this.
    user->linkState1 = 1;
}

// Continues the title just as a success does, but leaves linkState1 alone, so no reward follows.
void LobbyTitle::doAccountLinkFailGoToComplete() {
    UserDataManager::Instance()->linkState0 = 1;
    drawState = kAccountDecision;
}

// Works like the select popup: the buttons start a plugin call, its callbacks close the popup with
// a code, and the code is handled here after the closing.
void LobbyTitle::drawLinkAccountConflict(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = popupAnimation();
    const bool closed = getPopupScale();
    g->resetButton();
    drawFade();
    const bool live = inputEnabled != 0 && !closed;
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    g->drawAniOneFrame(ani, centre, kConflictRow, 0, nullptr);
    g->drawAniOneFrame(ani, centre, kConflictRow, 1, nullptr);
    g->drawButton(ani, kConflictRow, kConflictKeepFrame, centre, [this](int) { doButtonConflictKeepAccount(); },
                  {.active = live, .pressOffset = false});
    g->drawButton(ani, kConflictRow, kConflictSwitchFrame, centre, [this](int) { doButtonConflictSwitchAccount(); },
                  {.active = live, .pressOffset = false});
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);

    if (!closed) return;
    UserDataManager* user = UserDataManager::Instance();
    // The codes are shared with the select popup but mean something else here. kResultLinked says
    // that the account was switched, and the decline code says that the current one was kept.
    if (popupResult == kResultLinked) {
        // Switched: the other account passes touch to start, the checks and the login.
        user->accountId = 0;
        drawState = kIntegrity;
    } else if (popupResult == kResultFailed) {
        onePopup(HivePlugin::Instance()->getLastErrorText(), [this] { doAccountLinkFailGoToComplete(); });
    } else {
        user->linkState0 = 1;
        drawState = kAccountDecision;
    }
}

void LobbyTitle::doButtonConflictKeepAccount() {
    HivePlugin* hive = HivePlugin::Instance();
    hive->callbackReset();
    // Keeping the account reports kResultDeclined, which lands in the last branch of
    // drawLinkAccountConflict: linkState0 becomes 1 and the login goes on with the same account.
    hive->setSuccessCallback([this] { hideConflictPopup(kResultDeclined); });
    hive->setFailedCallback([this] { hideConflictPopup(kResultFailed); });
    hive->resolveConflict();
}

void LobbyTitle::doButtonConflictSwitchAccount() {
    HivePlugin* hive = HivePlugin::Instance();
    hive->callbackReset();
    hive->setSuccessCallback([this] { hideConflictPopup(kResultLinked); });
    hive->setFailedCallback([this] { hideConflictPopup(kResultFailed); });
    // Only the switch has this third outcome. It doesn't close the conflict popup but puts a
    // message over it whose button ends the game.
    hive->setExitCallback([this] { onSwitchAccountErrorExit(); });
    hive->switchAccount();
}

void LobbyTitle::hideConflictPopup(int result) { hidePopup(result, 1, 0); }

void LobbyTitle::onSwitchAccountErrorExit() {
    onePopup(RXGraphics::Instance()->serverErrorTable.getString(kTitleLinkTransferErrorRow),
             [] { LobbyManager::Instance()->gameExit(); });
}
