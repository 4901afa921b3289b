// LobbyMain: the options popup (9), its rows and bottom buttons, and the header's options button.
#include <cstdio>
#include <functional>

#include "battle/GameManager.h"
#include "engine/RXJavaBridge.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUI.h"
#include "engine/RXUtil.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/LobbyMain.h"
#include "online/HivePlugin.h"
#include "online/NetDataManager.h"
#include "platform/Director.h"
#include "platform/UserDefault.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 49: frame 11 the panel (area: the list; object 5 the information line,
// 9 and 10 the bottom buttons' places), 1 a row (object 1 its label), 2 and 3 a switch on and
// off, 10 the copy button, 9 and 4 the two bottom buttons (object 1 their titles). Row 48
// frame 5: the closing touch area. "velmarch_menu" row 79: the close button.
constexpr int kOptionRow = 49;
constexpr int kOptionPanelFrame = 11;
constexpr int kOptionRowFrame = 1;
constexpr int kOptionOnFrame = 2;
constexpr int kOptionOffFrame = 3;
constexpr int kCopyFrame = 10;
constexpr int kTermsButtonFrame = 9;
constexpr int kNicknameButtonFrame = 4;
constexpr int kObjLabel = 1;
constexpr int kObjInfo = 5;
constexpr int kObjTermsPlace = 9;
constexpr int kObjNicknamePlace = 10;
constexpr int kCloseAreaRow = 48;
constexpr int kCloseAreaFrame = 5;
constexpr int kOptionCloseRow = 79;
// An unscaled distance below the screen centre; drawOption multiplies it by g->scale.
constexpr float kCloseDrop = 450.0f;
constexpr float kOptionListTop = 10.0f;
// "velmarch_menu1" row 43 frame 5: the header's options button, at the right column.
constexpr int kHeaderButtonRow = 43;
constexpr int kOptionButtonFrame = 5;
constexpr float kRightColumnInset = 40.0f;
constexpr float kRightColumnTop = 130.0f;
constexpr float kRightColumnTopNotch = 160.0f;

constexpr int kTextMusic = 422;
constexpr int kTextEffect = 423;
constexpr int kTextPush = 595;
constexpr int kTextNightPush = 1605;
constexpr int kTextCopied = 1900;
constexpr int kTextPushOn = 1911, kTextPushOff = 1912, kTextNightOn = 1913, kTextNightOff = 1914;
constexpr int kTextKind5Message = 1910;
constexpr float kToastTop = 200.0f;

constexpr const char* kPrivacyPath = "/support/terms/common/commonterm.asp?category=mobile_policy";
constexpr const char* kPublisherTermsPath = "/support/terms/common/commonterm.asp?category=mobile_terms";
constexpr const char* kPublisherPrivacyPath = "/support/terms/common/commonterm.asp?category=mobile_privacy";

constexpr int kTextLanguageQuestion = 583;
constexpr int kTextLowDeviceQuestion = 380;

// The action is only attached to the popup's button here, so nothing is changed until the player
// presses it.
void askTwoButtons(int text, std::function<void()> action) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, RXStringTable::text(text), 0.0f);
    popup->setButtonAction0(std::move(action), true);
}

// The bottom buttons' titles by type (0 to 10).
constexpr int kBottomTitles[] = {1448, 746, 896, 905, 1510, 1721, 977, 1908, 1909, 904, 895};
// Taken from the table itself, so the bounds check in getBottomOptionTitle follows when a title is
// added.
constexpr int kBottomTypes = static_cast<int>(sizeof(kBottomTitles) / sizeof(kBottomTitles[0]));

std::string setting(const char* key, const char* fallback = "") {
    return platform::UserDefault::getInstance()->getStringForKey(key, fallback);
}

// The stored value is the host alone. The paths joined to it start with their own slash.
std::string termsHost() { return setting(LobbyMain::kTermsHostSetting, LobbyMain::kTermsHostDefault); }

// Puts today's date in place of each "#date#" in a string table row. A text without the mark comes
// back unchanged.
std::string withToday(int row) {
    std::string text = RXStringTable::text(row);
    const std::string date = app::FTDateTimeToYearMonthDayStr(app::FTGetNow());
    // The search resumes behind the inserted date, so the loop moves forward whatever the date
    // contains. In "On #date#." the mark is at 3; with a date of 10 characters the next search
    // starts at 13.
    for (std::size_t at = text.find("#date#"); at != std::string::npos; at = text.find("#date#", at + date.size()))
        text.replace(at, 6, date);
    return text;
}

// The options take input only while the caller allows it, no API request is running, the SDK is
// not busy and no conflict reboot has been requested. One failed condition shuts off the controls
// of the popup together.
bool optionInput(unsigned char enabled) {
    return enabled != 0 && !LobbyMain::apiRequestInFlight() && !HivePlugin::Instance()->sdkBusy &&
           LobbyManager::Instance()->conflictRebootRequested == 0;
}

}  // namespace

void LobbyMain::doShowOption() {
    drawState = kPopupOption;
    showPopup(0, 0);
    optionRows.clear();
    // The numbers are the row types that drawOneOption and doButtonOptionBar switch on, in the
    // order they appear on screen. Korean gets the ID row and both push switches as well; other
    // languages get music and effects.
    if (RXGraphics::Instance()->languageCode == "kr")
        optionRows = {0, 1, 2, 3, 4};
    else
        optionRows = {1, 2};

    RXGraphics* g = RXGraphics::Instance();
    // Either rectangle can be missing from the layout. The heights then become 0 and the list
    // starts at the screen centre, instead of a null pointer being read.
    AREARECT* list = g->getHitRect(menu1Ani, kOptionRow, kOptionPanelFrame, 0, 0);
    AREARECT* row = g->getHitRect(menu1Ani, kOptionRow, kOptionRowFrame, 0, 0);
    const float top = g->centerY + (list ? list->y : 0.0f);
    const int height = list ? static_cast<int>(list->height) : 0;
    // The first row starts kOptionListTop below the window's top, while the window used for
    // clipping begins at the top itself.
    g->setScroll(&popupScroll, static_cast<int>(optionRows.size()), static_cast<int>(top + kOptionListTop),
                 row ? static_cast<int>(row->height) : 0, 0, 0, height, 0, 0, false);
    // The window spans the whole screen width, so only its top and height come from the panel's
    // area.
    popupScroll.windowX = 0.0f;
    popupScroll.windowY = top;
    popupScroll.windowW = g->width;
    popupScroll.windowH = static_cast<float>(height);
}

// Draws the popup from back to front, then restores size and alpha, and only at the end acts on a
// finished close. A follow-up popup is therefore opened after this one has gone.
void LobbyMain::drawOption(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const bool input = optionInput(enabled);
    // The answer is kept until the end of the method, so the drawing state is put back before
    // drawState changes.
    const bool closed = getPopupScale();
    g->resetButton();
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    const platform::Vec2 centre(g->centerX, g->centerY);
    auto close = [this](int) { hidePopup(-1, 1, 0); };

    g->drawEmptyButton(menu1Ani, kCloseAreaRow, kCloseAreaFrame, 0, centre, close, input, nullptr, false, 0, 0);

    UserDataManager* user = UserDataManager::Instance();
    char ping[32];
    std::snprintf(ping, sizeof ping, "  Ping:%.2f", NetDataManager::Instance()->getHighestAverageTransferTime());
    // Play time reads as 0 while no account profile is set.
    const long long played = accountProfile ? static_cast<long long>(accountProfile->playSeconds) : 0;
    g->setObjStr(menu1Ani, kOptionRow, kOptionPanelFrame, kObjInfo,
                 "Ver:" + user->appVersion + "  PlayTime:" + RXUtil::TimeToString5(played) +
                     "  Ch:" + std::to_string(user->selectedChannel) + ping);
    g->drawAniOneFrame(menu1Ani, centre, kOptionRow, kOptionPanelFrame, nullptr);

    g->setClip(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH, 1);
    g->setScrollRect(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH);
    // Called for its effect on popupScroll, so the return value is dropped. The loop asks
    // getScrollMenuPos for the place of each row instead.
    g->getScrollPos(&popupScroll, input ? 1 : 0, 0);
    const float half = static_cast<float>(popupScroll.itemSize) / 2.0f;
    for (std::size_t i = 0; i < optionRows.size(); ++i) {
        const float y = static_cast<float>(g->getScrollMenuPos(&popupScroll, static_cast<int>(i)));
        // Rows more than half a row height above the window are passed over; the clip cuts those
        // that overlap its edge.
        if (y < popupScroll.windowY - half) continue;
        drawOneOption(platform::Vec2(g->centerX, y), optionRows[i], input ? 1 : 0);
        // The test follows the drawing, so the first row beyond the screen's bottom is still drawn
        // and the loop ends there.
        if (y > g->height) break;
    }
    g->reSetClip();

    // Ties a button's action type to the frame it is drawn with and to the panel object that marks
    // its place. The type selects both the title and the action.
    struct Bottom {
        int type, frame, place;
    };
    for (const Bottom& b :
         {Bottom{3, kTermsButtonFrame, kObjTermsPlace}, Bottom{4, kNicknameButtonFrame, kObjNicknamePlace}}) {
        const platform::Vec2 at = g->getObjPos(menu1Ani, kOptionRow, kOptionPanelFrame, b.place, nullptr);
        g->setObjStr(menu1Ani, kOptionRow, b.frame, kObjLabel, getBottomOptionTitle(b.type));
        // The nickname is chosen once: afterwards its button is grey and does nothing.
        const bool grey = b.type == 4 && accountProfile && accountProfile->nicknameSet == 1;
        // The shader stays set for later draws, so it is switched back to 0 right after this
        // button.
        if (grey) g->setAniShader(1);
        // The callback runs after the loop has ended, when b no longer refers to a living object,
        // so it captures a copy of the type.
        const int type = b.type;
        // A grey button still receives the tap. What stops it is the nicknameSet test in
        // doBottomButtonOption, which also covers a missing profile.
        g->drawButton(menu1Ani, kOptionRow, b.frame, at, [this, type](int) { doBottomButtonOption(type); },
                      {.active = input});
        if (grey) g->setAniShader(0);
    }

    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kOptionCloseRow, 0,
                        platform::Vec2(g->centerX, g->centerY + kCloseDrop * g->scale), close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
    // The loading sign stands for every reason optionInput gives for refusing input, including a
    // caller that passed 0.
    if (!input) LobbyManager::Instance()->drawLoading();
    // Size and alpha hold for whatever is drawn next, so both go back to 1 before the method can
    // return.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);

    if (!closed) return;
    // The result is the number doBottomButtonOption gave to hidePopup: 5 leads to the coupon
    // popup, 4 to the nickname popup. A plain close passes -1 and ends with no popup.
    if (popupResult == 5) {
        drawState = kPopupCoupon;
        setInputCouponEditBox();
        showPopup(0, 0);
    } else if (popupResult == 4) {
        drawState = kPopupNickname;
        setInputNickNameEditBox();
        showPopup(0, 0);
    } else {
        drawState = 0;
    }
}

// Reads the current value from the sound or push object at each draw and stores nothing, so a
// switch shows its new side as soon as the setting has changed.
void LobbyMain::drawOneOption(platform::Vec2 pos, int type, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    RXSound* sound = RXSound::Instance();
    HivePlugin* hive = HivePlugin::Instance();
    std::string label;
    bool on = false;
    switch (type) {
        case 0:
            label = "ID " + UserDataManager::Instance()->playerId +
                    " Ch:" + std::to_string(UserDataManager::Instance()->selectedChannel);
            break;
        case 1:
            label = RXStringTable::text(kTextMusic);
            on = sound->isMusicOn();
            break;
        case 2:
            label = RXStringTable::text(kTextEffect);
            on = sound->isEffectOn();
            break;
        case 3:
            label = RXStringTable::text(kTextPush);
            on = hive->isRemotePush();
            break;
        case 4:
            label = RXStringTable::text(kTextNightPush);
            on = hive->Getbnightpush();
            break;
        default:
            // An unknown type leaves before the shared row frame is touched, so it draws neither
            // label nor button.
            return;
    }
    // The rows share one animation frame, so the label has to be set immediately before the row is
    // drawn.
    g->setObjStr(menu1Ani, kOptionRow, kOptionRowFrame, kObjLabel, label);
    g->drawAniOneFrame(menu1Ani, pos, kOptionRow, kOptionRowFrame, nullptr);
    // The ID row has no on or off state: it takes the copy button whatever the value of on.
    const int frame = type == 0 ? kCopyFrame : (on ? kOptionOnFrame : kOptionOffFrame);
    g->drawButton(menu1Ani, kOptionRow, frame, pos, [this, type](int) { doButtonOptionBar(type); },
                  {.active = enabled, .scroll = &popupScroll});
}

// Carries out the tap on a row. The types are those listed in optionRows, and each switch is set
// to the opposite of what its owner reports at that moment.
void LobbyMain::doButtonOptionBar(int type) {
    RXSound* sound = RXSound::Instance();
    HivePlugin* hive = HivePlugin::Instance();
    PopupManager* popup = PopupManager::Instance();
    const float toastY = kToastTop * RXGraphics::Instance()->scale;
    switch (type) {
        case 0:
            RX::copyToClipboard(UserDataManager::Instance()->playerId);
            popup->addToast(RXStringTable::text(kTextCopied), toastY);
            break;
        case 1:
            sound->setMusic(!sound->isMusicOn());
            break;
        case 2:
            sound->setEffect(!sound->isEffectOn());
            break;
        case 3: {
            const bool on = !hive->isRemotePush();
            // Night push cannot stay on without push. Switching push off passes false for both;
            // switching it on passes the night value as it stands.
            hive->doSetRemotePush(on, on && hive->Getbnightpush());
            // Switching push off also cancels the local notifications already scheduled.
            if (!on) hive->doCancelLocalPushAll();
            popup->addToast(withToday(on ? kTextPushOn : kTextPushOff), toastY);
            break;
        }
        case 4: {
            const bool night = hive->Getbnightpush();
            // Switching night push on brings push with it: from off and off the call gets true,
            // true. Switching night push off leaves push as it was: from on and on it gets true,
            // false.
            hive->doSetRemotePush(hive->isRemotePush() || !night, !night);
            popup->addToast(withToday(night ? kTextNightOff : kTextNightOn), toastY);
            break;
        }
        default:
            break;
    }
}

// A type outside the title table gives an empty string instead of reading past the array.
std::string LobbyMain::getBottomOptionTitle(int type) const {
    if (type < 0 || type >= kBottomTypes) return std::string();
    return RXStringTable::text(kBottomTitles[type]);
}

// Acts on more types than drawOption currently draws buttons for. Types 4 and 5 open nothing here:
// they close the options with their own number as the result, and drawOption opens the next popup
// from it.
void LobbyMain::doBottomButtonOption(int type) {
    RXUI* ui = RXUI::Instance();
    switch (type) {
        case 0:
            HivePlugin::Instance()->showPromotion(2, true);
            break;
        case 1:
            ui->showWebView(setting(kInquiryUrlSetting));
            break;
        case 3:
            ui->showWebView(setting(kGameTermsUrlSetting));
            break;
        case 4:
            // Needs a loaded profile whose nickname is still unset; otherwise the tap has no
            // effect and the options stay open.
            if (accountProfile && accountProfile->nicknameSet == 0) hidePopup(4, 1, 0);
            break;
        case 5:
            hidePopup(5, 1, 0);
            break;
        case 6:
            doShowDeleteAccountPopup();
            break;
        case 7:
            ui->showWebView(termsHost() + kPrivacyPath);
            break;
        case 8:
            PopupManager::Instance()->setPopup(5, 0, RXStringTable::text(kTextKind5Message), 0.0f);
            break;
        case 9:
            ui->showWebView(termsHost() + kPublisherTermsPath);
            break;
        case 10:
            doLogOutBeforeUploadSaveData();
            break;
        default:  // 2 and any other type: nothing
            break;
    }
}

// --- Members nothing reaches yet

void LobbyMain::doButtonLanguageChange(int language) {
    // Picking the current language ends here, without a question and without the reboot that
    // follows a change.
    if (language == RXGraphics::Instance()->languageIndex) return;
    askTwoButtons(kTextLanguageQuestion, [this, language] { doChangeLanguage(language); });
}

// The language is set first, because the string table loaded next depends on it. The reboot
// request and the plugin's language follow once the new texts are in place.
void LobbyMain::doChangeLanguage(int language) {
    RXGraphics* g = RXGraphics::Instance();
    g->setLanguage(language);
    // The battle's tables are read per language when a battle loads them; the UI table is held.
    g->loadStrData();
    LobbyManager::Instance()->doConflictRebbot(1);
    HivePlugin::Instance()->setCurrLanguage();
}

// The argument is ignored and the answer is 0 for every input.
int LobbyMain::getLanguageIdx(int) const { return 0; }

void LobbyMain::doButtonLowDeviceMode() {
    askTwoButtons(kTextLowDeviceQuestion, [this] { doLowDeviceMode(); });
}

void LobbyMain::doLowDeviceMode() {
    GameManager* game = GameManager::Instance();
    game->SetLowGraphic(game->lowGraphic ? 0 : 1);
    // Reads lowGraphic back after SetLowGraphic, so the order matters: low graphics run at 30
    // frames a second, normal graphics at 60.
    platform::Director::getInstance()->setAnimationInterval(game->lowGraphic ? 1.0 / 30.0 : 1.0 / 60.0);
    LobbyManager::Instance()->doConflictRebbot(1);
}

void LobbyMain::doButtonZoomIn() {
    UserDataManager* user = UserDataManager::Instance();
    user->zoomIn = user->zoomIn ? 0 : 1;
    // The flag in memory and the stored string change together, with "ON" written for a flag of 1
    // and "OFF" for 0.
    user->setStringForKey("ZOOM_IN", user->zoomIn ? "ON" : "OFF");
}

void LobbyMain::doButtonSoundMusicOnOff() {
    RXSound* sound = RXSound::Instance();
    sound->setMusic(!sound->isMusicOn());
}

void LobbyMain::doButtonSoundEffectOnOff() {
    RXSound* sound = RXSound::Instance();
    sound->setEffect(!sound->isEffectOn());
}

// Opens the publisher's terms page for Korean and does nothing in other languages;
// doShowAgreement2 does the same for the privacy page.
void LobbyMain::doShowAgreement1() {
    if (RXGraphics::Instance()->languageCode != "kr") return;
    RXUI::Instance()->showWebView(termsHost() + kPublisherTermsPath);
}

void LobbyMain::doShowAgreement2() {
    if (RXGraphics::Instance()->languageCode != "kr") return;
    RXUI::Instance()->showWebView(termsHost() + kPublisherPrivacyPath);
}

void LobbyMain::doOpenNotice() { HivePlugin::Instance()->showPromotion(0, false); }

void LobbyMain::doHelpMail() { HivePlugin::Instance()->showInquiry(); }

void LobbyMain::application_Quit() { GameCanvas::Instance()->gameExit(); }
