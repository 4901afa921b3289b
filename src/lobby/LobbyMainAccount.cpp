// LobbyMain: the account link popups (18 provider list, 19 conflict), the link reward, and the account deletion and
// logout flows.
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "frame/LinkPopupLayout.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildInfo.h"
#include "lobby/ClaimActions.h"
#include "lobby/LobbyMain.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

using namespace linkpopup;

constexpr int kTextLinked = 894;
constexpr int kTextLogoutQuestion = 898;
constexpr int kTextLinkOffer = 897;
constexpr int kTextDeleteQuestion = 978;
constexpr int kTextLinkReward = 1609;
constexpr int kTextRemoved = 1726;
constexpr int kTextLinkCancelled = 1917;
constexpr int kTextDeleted = 1918;
constexpr int kTextInGuild = 1919;
// Unlike the rows above, which uiText reads from RXStringTable, this one indexes the
// serverErrorTable held by RXGraphics.
constexpr int kGenericErrorRow = 18;
constexpr float kDeletePopupWidth = 650.0f;
constexpr const char* kErrorTitle = "ERROR!!";

RXAnimationInfo* popupAnimation() { return PopupManager::Instance()->popupAni; }

// Opens popup type 0 and attaches the action afterwards, to button 0 only. A null action attaches
// nothing, which makes the popup a plain notice. Questions pass 1 for twoButtons, and no action is
// set here for the second button.
void messagePopup(const std::string& text, std::function<void()> action, int twoButtons = 0) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, twoButtons, text, 0.0f);
    if (action) popup->setButtonAction0(std::move(action), true);
}

std::string uiText(int row) { return RXStringTable::text(row); }

// Either a lobby API request or an SDK call in progress counts as busy. Both draw methods turn
// their buttons off on it, so a second tap cannot start another link or conflict call while the
// first is pending.
bool sdkOrRequestBusy() { return LobbyMain::apiRequestInFlight() || HivePlugin::Instance()->sdkBusy; }

HttpManager* http() { return UserDataManager::Instance()->getHttpManager(); }

}  // namespace

// --- Popup 18: the providers

void LobbyMain::doLinkAccount() {
    // The scroll geometry is prepared before the state changes, because drawLinkAccountSelect
    // reads popupScroll from its first frame on.
    setScrollLinkAccount();
    drawState = kPopupLinkSelect;
    showPopup(0, 0);
}

void LobbyMain::setScrollLinkAccount() {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = UserDataManager::Instance();
    // The provider list is built only while it is empty; later openings reuse the entries already
    // there.
    if (user->linkingProviders.empty()) user->linkAccountInit();
    // The layout constants are in units of a 720 wide screen. On a width of 1080, w is 1.5 and a
    // gap of 10 becomes 15 pixels.
    const float w = g->width / 720.0f;
    // Both rectangles can be missing, so every later use falls back to zero instead of
    // dereferencing null.
    AREARECT* panel = g->getHitRect(popupAnimation(), kSelectRow, 0, 0, 0);
    AREARECT* item = g->getHitRect(popupAnimation(), kSelectRow, kSelectItemFrame, 0, 0);
    // The panel rectangle is relative to the screen centre: with centerY 640 and a panel y of
    // -200, the window starts at 440 and the first row follows kListTop * w below it.
    const float top = g->centerY + (panel ? panel->y : 0.0f);
    g->setScroll(&popupScroll, static_cast<int>(user->linkingProviders.size()), static_cast<int>(top + kListTop * w),
                 item ? static_cast<int>(item->height) : 0, static_cast<int>(kListGap * w), 0,
                 panel ? static_cast<int>(panel->height) : 0, 0, 0, false);
    // This one rectangle serves as the drawing clip, the scroll area and the upper limit for
    // skipping rows in drawLinkAccountSelect.
    popupScroll.windowX = g->centerX + (panel ? panel->x : 0.0f);
    popupScroll.windowY = top;
    popupScroll.windowW = panel ? panel->width : 0.0f;
    popupScroll.windowH = panel ? panel->height : 0.0f;
}

void LobbyMain::drawLinkAccountSelect(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = UserDataManager::Instance();
    RXAnimationInfo* ani = popupAnimation();
    const bool input = enabled != 0 && !sdkOrRequestBusy();
    // The result is read before drawing but acted on at the end, so the last frame is still drawn
    // and the global scale and alpha are back at 1 before another popup is opened.
    const bool closed = getPopupScale();
    g->resetButton();
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(ani, centre, kSelectRow, 0, nullptr);

    g->setClip(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH, 1);
    g->setScrollRect(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH);
    g->getScrollPos(&popupScroll, input ? 1 : 0, 0);
    const float half = static_cast<float>(popupScroll.itemSize) / 2.0f;
    for (std::size_t i = 0; i < user->linkingProviders.size(); ++i) {
        const float y = static_cast<float>(g->getScrollMenuPos(&popupScroll, static_cast<int>(i)));
        // Rows are placed by their middle, so one is skipped only when it lies wholly above the
        // window. With itemSize 80 and windowY 300, a row at 255 is skipped, while one at 265 is
        // drawn and cut by the clip.
        if (y < popupScroll.windowY - half) continue;
        // The button action captures its own copy of the name, so a tap does not depend on the
        // loop variable or on the vector staying unchanged.
        const std::string provider = user->linkingProviders[i];
        // The states run parallel to the providers and hold the animation frame to draw. A
        // provider without a state entry gets the default item frame.
        const int frame = i < user->linkingProviderStates.size() ? user->linkingProviderStates[i] : kSelectItemFrame;
        g->drawButton(ani, kSelectRow, frame, platform::Vec2(g->centerX, y),
                      [this, provider](int) { doHiveLinkAccount(provider); },
                      {.active = input, .scroll = &popupScroll});
        // The test comes after the draw, so the first row past the bottom edge is still drawn and
        // then the loop ends. This relies on y growing with the index.
        if (y > g->height + half) break;
    }
    // The clip is lifted before the close button is drawn, since that button is not part of the
    // list window.
    g->reSetClip();

    g->drawButton(ani, kSelectRow, kSelectCloseFrame, centre, [this](int) { hideLinkAccountSelect(); },
                  {.active = input});
    if (input) g->setBackButtonAction([this](int) { hideLinkAccountSelect(); }, 1);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);

    if (!closed) return;
    // A conflict reported by the SDK closes this list first, and popup 19 opens only here, once
    // the closing has finished.
    if (popupResult == kPopupLinkConflict) {
        drawState = kPopupLinkConflict;
        showPopup(0, 0);
    } else {
        // Whoever opened the list (the store's guest message), its close leads to the options.
        doShowOption();
    }
}

void LobbyMain::hideLinkAccountSelect() { hidePopup(-1, 1, 0); }

void LobbyMain::doHiveLinkAccount(std::string provider) {
    HivePlugin* hive = HivePlugin::Instance();
    // Callbacks left from an earlier flow are dropped first, then all four outcomes are registered
    // before LinkAccount starts, so that no result can arrive without its handler.
    hive->callbackReset();
    hive->setSuccessCallback([this] { onLinkAccountSuccess(); });
    hive->setFailedCallback([this] { onLinkAccountFail(); });
    hive->setCancelCallback([this] { onLinkAccountCancel(); });
    hive->setConflictPlayerCallback([this] { onLinkAccountConflict(); });
    hive->LinkAccount(provider);
}

// The SDK link alone does not earn the reward. The server is told first, and the success popup
// appears only when that request succeeds.
void LobbyMain::onLinkAccountSuccess() {
    HttpManager* runner = http();
    runner->setOkAction([this] { LinkAccountSuccessPopup(); });
    // A failed report shows the runner's popup only: no reward, popup 18 stays.
    runner->setErrorAction(nullptr);
    runner->donetSendLinkAccount();
}

void LobbyMain::onLinkAccountFail() { messagePopup(HivePlugin::Instance()->getLastErrorText(), nullptr); }

void LobbyMain::onLinkAccountCancel() { messagePopup(uiText(kTextLinkCancelled), nullptr); }

// Popup 19 is not opened directly: its number is handed to hidePopup as the result, which
// drawLinkAccountSelect checks when the list has closed.
void LobbyMain::onLinkAccountConflict() { hidePopup(kPopupLinkConflict, 1, 0); }

void LobbyMain::LinkAccountSuccessPopup() {
    messagePopup(uiText(kTextLinked), [this] { doGetAccountLinkReward(); });
}

// Runs when the player presses the button of the success popup. The claim is started before popup
// 18 is closed with -1, the result that leads back to the options.
void LobbyMain::doGetAccountLinkReward() {
    doAccountLinkReward();
    hidePopup(-1, 1, 0);
    HivePlugin::Instance()->sendEvent("Link_Account");
}

void LobbyMain::doAccountLinkReward() { claimLinkReward(uiText(kTextLinkReward)); }

// --- Popup 19: the conflict

void LobbyMain::drawLinkAccountConflict(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = popupAnimation();
    // A requested conflict reboot also blocks input, so the player cannot pick the other account
    // while the reboot is pending.
    const bool input = enabled != 0 && !sdkOrRequestBusy() && LobbyManager::Instance()->conflictRebootRequested == 0;
    const bool closed = getPopupScale();
    g->resetButton();
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(ani, centre, kConflictRow, 0, nullptr);
    g->drawAniOneFrame(ani, centre, kConflictRow, 1, nullptr);
    g->drawButton(ani, kConflictRow, kConflictKeepFrame, centre, [this](int) { doButtonConflictKeepAccount(); },
                  {.active = input});
    g->drawButton(ani, kConflictRow, kConflictSwitchFrame, centre, [this](int) { doButtonConflictSwitchAccount(); },
                  {.active = input});
    // The back key does nothing (nor asks to quit): the player chooses one of the two accounts.
    g->setBackButtonAction([](int) {}, 1);
    if (!input) LobbyManager::Instance()->drawLoading();
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    if (!closed) return;
    doShowOption();
    // The SDK kept the account before the conflict popup had closed: its success closes
    // the options as soon as they are there.
    if (conflictKeptClose) {
        // The flag is cleared as it is used; left set, it would close the options after the next
        // conflict popup too.
        conflictKeptClose = false;
        hidePopup(-1, 1, 0);
    }
}

// The popup starts closing before the SDK has answered, so success can come at two moments. If
// drawState is still the conflict popup, the close is remembered for drawLinkAccountConflict;
// otherwise the popup on display is closed at once.
void LobbyMain::doButtonConflictKeepAccount() {
    hidePopup(-1, 1, 0);
    HivePlugin* hive = HivePlugin::Instance();
    hive->callbackReset();
    hive->setSuccessCallback([this] {
        if (drawState == kPopupLinkConflict)
            conflictKeptClose = true;
        else
            hidePopup(-1, 1, 0);
    });
    hive->setFailedCallback([this] { onLinkAccountFail(); });
    hive->resolveConflict();
}

// Unlike the keep button, this leaves the popup open until the SDK answers, so after a failure the
// player can choose again. The exit callback is a separate outcome that ends the game.
void LobbyMain::doButtonConflictSwitchAccount() {
    HivePlugin* hive = HivePlugin::Instance();
    hive->callbackReset();
    hive->setSuccessCallback([this] { onSwitchAccountSuccess(); });
    hive->setFailedCallback([this] { onLinkAccountFail(); });
    hive->setExitCallback([this] { onSwitchAccountErrorExit(); });
    hive->switchAccount();
}

void LobbyMain::onSwitchAccountSuccess() {
    // The other account takes over at the title: what this one had not uploaded is dropped.
    UserDataManager::Instance()->accountId = 0;
    NetDataManager::Instance()->reset();
    LobbyManager::Instance()->doConflictRebbot(0);
}

void LobbyMain::onSwitchAccountErrorExit() {
    messagePopup(RXGraphics::Instance()->serverErrorTable.getString(kGenericErrorRow),
                 [] { LobbyManager::Instance()->gameExit(); });
}

// --- Deletion (bottom button 6)

void LobbyMain::doShowDeleteAccountPopup() {
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    // A guild id of 0 means no guild, and missing guild info is treated the same way: both go on
    // to the question.
    if (guild && guild->guildId != 0) {
        messagePopup(uiText(kTextInGuild), nullptr);
        return;
    }
    PopupManager* popup = PopupManager::Instance();
    // The width follows the screen scale: at a scale of 1.5, 650 becomes 975.
    popup->setPopup(7, 1, uiText(kTextDeleteQuestion), kDeletePopupWidth * RXGraphics::Instance()->scale);
    popup->setButtonAction0([this] { doDeleteAccount(); }, true);
}

// The server deletes the account first. Only its success leads to the message, then the SDK sign
// out, then the reboot; an error stops the chain with the player still signed in.
void LobbyMain::doDeleteAccount() {
    HttpManager* runner = http();
    runner->setOkAction([this] { doAccountRemove_Logout(); });
    runner->setErrorAction([this] { onLogoutFail(); });
    runner->doNetSendDeleteAccount();
}

void LobbyMain::doAccountRemove_Logout() {
    messagePopup(uiText(kTextDeleted), [this] {
        HivePlugin* hive = HivePlugin::Instance();
        hive->setlogoutsuccessCallback([this] { doAccountRemove_Complete(); });
        hive->setFailedCallback([this] { onLogoutFail(); });
        hive->signOut();
    });
}

void LobbyMain::doAccountRemove_Complete() { LobbyManager::Instance()->doReboot(0); }

// --- Logout (bottom button 10)

void LobbyMain::doLogOutBeforeUploadSaveData() {
    // The question is asked only once the asset update has succeeded, because a confirmed logout
    // removes the local save files.
    HttpManager* runner = http();
    runner->setOkAction([this] { doShowLogOutPopup(); });
    runner->doNetSendUpdateAsset();
}

void LobbyMain::doShowLogOutPopup() {
    messagePopup(
        uiText(kTextLogoutQuestion), [this] { doLogout(); }, 1);
}

void LobbyMain::doLogout() {
    HivePlugin* hive = HivePlugin::Instance();
    hive->setlogoutsuccessCallback([this] { onLogoutSuccess(); });
    hive->setFailedCallback([this] { onLogoutFail(); });
    hive->signOut();
}

// Removes the save files and requests the reboot, then clears the account's state in memory. Those
// last steps rely on doReboot returning to this method.
void LobbyMain::onLogoutSuccess() {
    doSavefiledelete();
    LobbyManager::Instance()->doReboot(0);
    UserDataManager* user = UserDataManager::Instance();
    // The profile can be null. Otherwise its list time is moved to exactly one day before now, so
    // that noon today becomes noon yesterday and the list counts as a day old.
    if (PlayerBattleInfo* profile = user->getPlayerBattleInfo())
        profile->opponentListTime = app::FT2ULL(app::FTGetNow()) - app::FT_DAY;
    user->releaseFriendList();
    user->accountId = 0;
}

// Shared by the deletion and logout flows. messagePopup takes no title, so it is set on the popup
// manager after the popup has been opened.
void LobbyMain::onLogoutFail() {
    messagePopup(HivePlugin::Instance()->getLastErrorText(), nullptr);
    PopupManager::Instance()->title = kErrorTitle;
}

void LobbyMain::doSavefiledelete() { LobbyTitle::saveFileRemoveAll(); }

// --- Present, with no caller in the lobby

void LobbyMain::doShowLinkAccountPopup() {
    messagePopup(
        uiText(kTextLinkOffer), [this] { doLinkAccount(); }, 1);
}

// Unlinks through the SDK first and then joins the deletion flow at its message, without sending
// the server's delete request.
void LobbyMain::doAccountRemove_Disconnect() {
    HivePlugin* hive = HivePlugin::Instance();
    hive->callbackReset();
    hive->setSuccessCallback([this] { doAccountRemove_Logout(); });
    hive->setFailedCallback([this] { onLogoutFail(); });
    hive->AccountLinkDisconnect();
}

void LobbyMain::doAccountRemove() {
    HivePlugin* hive = HivePlugin::Instance();
    hive->callbackReset();
    // The end of playerDelete is awaited on the logout success callback, not on the general
    // success callback used for linking.
    hive->setlogoutsuccessCallback([this] { accountRemoveCompletePopup(); });
    hive->setFailedCallback([this] { onLogoutFail(); });
    hive->playerDelete();
}

void LobbyMain::accountRemoveCompletePopup() {
    messagePopup(uiText(kTextRemoved), [this] { doAccountRemove_Complete(); });
}

void LobbyMain::doShowGameWithdrawalPopup() {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(5, 1, uiText(kTextDeleteQuestion), 0.0f);
    popup->setButtonAction0([this] { doGameWithdrawal(); }, true);
}

void LobbyMain::doGameWithdrawal() {}

// Besides the save files, friend list and account id that a logout also clears, this resets two
// stored flags, and does so before the reboot is requested.
void LobbyMain::onWithdrawalSuccess() {
    UserDataManager* user = UserDataManager::Instance();
    user->setBoolForKey("USER_AGREEMENT", 0);
    user->setBoolForKey("FB_PURE_LOGIN", 0);
    doSavefiledelete();
    LobbyManager::Instance()->doReboot(0);
    user->releaseFriendList();
    user->accountId = 0;
}

void LobbyMain::onWithdrawalFail() {}

void LobbyMain::doBeforeLogout() { doButtonLinkAccountSuccess(); }

// The upload this path asks for starts nothing, so the logout never follows. The logout is not
// left as the runner's next success action either: an unrelated later request would sign out.
void LobbyMain::doButtonLinkAccountSuccess() { http()->doNetSendUploadSaveData(); }
