// LobbyMain: the nickname popup (27) and the coupon popup (28), with their text fields.
#include <json/json.h>

#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/CouponManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "lobby/ClaimActions.h"
#include "lobby/LobbyMain.h"
#include "online/HttpManager.h"
#include "platform/Node.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "popup" row 12: frame 0 the panel, 2 the field's area and place (object 0), 3 OK, 4 cancel.
// Row 11 the coupon popup: frame 0 the panel, 1 the field, 2 OK, 3 cancel.
constexpr int kNicknameRow = 12;
constexpr int kNicknameFieldFrame = 2;
constexpr int kNicknameOkFrame = 3;
constexpr int kNicknameCancelFrame = 4;
constexpr int kCouponRow = 11;
constexpr int kCouponFieldFrame = 1;
constexpr int kCouponOkFrame = 2;
constexpr int kCouponCancelFrame = 3;
// A very high child order, which keeps the text field in front of children of the layer with a
// lower one.
constexpr int kFieldOrder = 9999999;
// The field accepts up to 16, more than the 12 a nickname may have, so an overlong name can be
// typed and is then refused with the length message.
constexpr int kNicknameFieldMax = 16;
constexpr int kCouponFieldMax = 25;
constexpr int kNicknameMin = 4;
constexpr int kNicknameMax = 12;

// Rows of the string table for the refusals and the coupon messages.
constexpr int kTextNicknameEmpty = 1566;
constexpr int kTextNicknameLength = 1569;
constexpr int kTextNicknameCharacters = 1570;
constexpr int kTextCouponUnknown = 1671;
constexpr int kTextCouponUsed = 1672;
constexpr int kTextCouponReward = 395;

RXAnimationInfo* nicknamePopupAnimation() { return PopupManager::Instance()->popupAni; }

// Does nothing when there is no such field, so the closing paths may each call it without checking
// whether another has already done so.
void removeField(const char* name) {
    RXGraphics* g = RXGraphics::Instance();
    if (g && g->layer && g->layer->getChildByName(name)) g->layer->removeChildByName(name);
}

// A field of the popup layer's row over the frame's first area, placed at its object 0.
void addField(LobbyMain* owner, int row, int frame, const char* name, int maxLength, const std::string& placeholder) {
    RXGraphics* g = RXGraphics::Instance();
    // An old field of the same name goes first, so reopening a popup or retrying never leaves two
    // on the layer.
    removeField(name);
    if (!g->layer) return;
    RXAnimationInfo* ani = nicknamePopupAnimation();
    // The frame may have no hit area; the field is then created with an empty size.
    AREARECT* area = g->getHitRect(ani, row, frame, 0, 0);
    auto field =
        platform::TextField::create(area ? platform::Size(area->width, area->height) : platform::Size(), "back.png");
    field->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    field->setPosition(g->getObjPos(ani, row, frame, 0, nullptr));
    field->setPlaceHolder(placeholder);
    field->setPlaceholderFontColor(platform::Color3B{128, 128, 128});
    field->setFontColor(platform::Color3B{0, 0, 0});
    field->setMaxLength(maxLength);
    field->setReturnType(platform::TextField::ReturnType::Default);
    field->setInputMode(platform::TextField::InputMode::Any);
    field->setInputFlag(platform::TextField::InputFlag::InitialCapsWord);
    // The popup's owner receives the field's events, so it has to outlive the field.
    field->setDelegate(owner);
    field->setName(name);
    g->layer->addChild(field, kFieldOrder);
}

// The action belongs to the message's button and is attached after the popup is set. The coupon
// messages pass none.
void nicknameMessagePopup(int row, std::function<void()> action) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 0, RXStringTable::text(row), 0.0f);
    popup->setButtonAction0(std::move(action), true);
}

// A text popup: its panel, OK and cancel over the field; closed, the options return as they
// were (rows and scroll position) and the field goes.
struct TextPopup {
    int row;
    int okFrame;
    int cancelFrame;
    const char* field;
    void (LobbyMain::*ok)();
    void (LobbyMain::*cancel)();
    // While a request runs: the back key is held (and asks nothing) and the loading mark shows.
    bool waitsForRequest;
};

// Draws one frame of either text popup. OK and cancel go to the member functions named in the
// description, and once the popup has closed this function brings the options back.
void drawTextPopup(LobbyMain& owner, const TextPopup& popup, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = nicknamePopupAnimation();
    const bool input = enabled != 0 && !LobbyMain::apiRequestInFlight();
    // Only remembered here; the closing steps wait until the drawing is done and the graphics
    // settings are restored.
    const bool closed = owner.getPopupScale();
    // The member pointer is copied into the lambda because the description is a temporary of the
    // caller, while the button may run its action after this function has returned.
    auto ok = [&owner, f = popup.ok](int) { (owner.*f)(); };
    auto cancel = [&owner, f = popup.cancel](int) { (owner.*f)(); };
    g->resetButton();
    g->setAniSize(owner.popupScale);
    g->setAlphaF(owner.popupScale);
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(ani, centre, popup.row, 0, nullptr);
    g->drawButton(ani, popup.row, popup.okFrame, centre, ok, {.active = input});
    g->drawButton(ani, popup.row, popup.cancelFrame, centre, cancel, {.active = input});
    // The nickname popup sets a back action in every frame, an empty one while input is off, so
    // the back key cannot close it during the request. The coupon popup sets one only while input
    // is on.
    if (popup.waitsForRequest)
        g->setBackButtonAction(input ? std::function<void(int)>(cancel) : [](int) {}, 1);
    else if (input)
        g->setBackButtonAction(cancel, 1);
    if (popup.waitsForRequest && LobbyMain::apiRequestInFlight()) LobbyManager::Instance()->drawLoading();
    // Size and opacity are shared by everything drawn afterwards, so they are restored even in the
    // frame that closes the popup.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    if (!closed) return;
    owner.drawState = LobbyMain::kPopupOption;
    owner.showPopup(0, 0);
    // Also covers a popup that closed without its hide function; after a normal cancel the field
    // is already gone.
    removeField(popup.field);
}

}  // namespace

// --- Nickname

void LobbyMain::setInputNickNameEditBox() {
    // Full size is set before addField asks for the field's area and place, so a popup scale still
    // in effect does not carry over.
    RXGraphics::Instance()->setAniSize(1.0f);
    UserDataManager* user = UserDataManager::Instance();
    // The current nickname is only the placeholder, not input. Pressing OK without typing
    // therefore leaves the text empty and is refused.
    user->pendingText.clear();
    addField(this, kNicknameRow, kNicknameFieldFrame, kNicknameField, kNicknameFieldMax, user->nickname);
}

void LobbyMain::doShowNickNamePopup() {
    drawState = kPopupNickname;
    setInputNickNameEditBox();
    showPopup(0, 0);
}

void LobbyMain::drawNicknameSetting(unsigned char enabled) {
    drawTextPopup(*this,
                  {kNicknameRow, kNicknameOkFrame, kNicknameCancelFrame, kNicknameField, &LobbyMain::doNickNameChange,
                   &LobbyMain::hideNickNamePopup, true},
                  enabled);
}

// Checks the typed name and sends it. The field is removed first, and the text comes from
// pendingText, not from the field. During the request the popup stays without a field and with its
// buttons off.
void LobbyMain::doNickNameChange() {
    removeField(kNicknameField);
    UserDataManager* user = UserDataManager::Instance();
    const std::string text = user->pendingText;
    // The first failing check decides the message: empty, then characters, then length. "a b" is
    // refused for its space although it is also too short; "abc" is refused for its length.
    int refusal = 0;
    if (text.empty())
        refusal = kTextNicknameEmpty;
    else if (RXUtil::containsSpaceOrSpecialChar(text))
        refusal = kTextNicknameCharacters;
    else if (!RXUtil::isValidString(text, kNicknameMin, kNicknameMax))
        refusal = kTextNicknameLength;
    if (refusal) {
        // Popup 27 stays; the message's button brings a new, empty field.
        nicknameMessagePopup(refusal, [this] { setInputNickNameEditBox(); });
        return;
    }
    // The request takes no argument, so the name is stored here before sending. Both outcomes are
    // registered before the send as well.
    user->requestedNickname = text;
    HttpManager* runner = user->getHttpManager();
    runner->setOkAction([this] { nickNameChangeComplete(); });
    runner->setErrorAction([this] { nickNameChangeFail(); });
    runner->doNetSendChangeNickName();
}

void LobbyMain::hideNickNamePopup() {
    hidePopup(-1, 1, 0);
    removeField(kNicknameField);
}

void LobbyMain::nickNameChangeComplete() {
    completeNickname();
    // The options replace the popup at once, without a close motion.
    drawState = kPopupOption;
    showPopup(0, 0);
}

// The popup is still open, so only the field comes back. It is cleared on the way, and the player
// has to type the name again.
void LobbyMain::nickNameChangeFail() { setInputNickNameEditBox(); }

// Removes the nickname field only; a coupon field stays.
void LobbyMain::removeTextBox() { removeField(kNicknameField); }

// --- Coupon (no opener in the lobby)

void LobbyMain::setInputCouponEditBox() {
    RXGraphics::Instance()->setAniSize(1.0f);
    UserDataManager::Instance()->pendingText.clear();
    addField(this, kCouponRow, kCouponFieldFrame, kCouponField, kCouponFieldMax, std::string());
}

void LobbyMain::doShowCouponPopup() {
    drawState = kPopupCoupon;
    setInputCouponEditBox();
    showPopup(0, 0);
}

void LobbyMain::drawCoupon(unsigned char enabled) {
    drawTextPopup(*this,
                  {kCouponRow, kCouponOkFrame, kCouponCancelFrame, kCouponField, &LobbyMain::doGetCouponReward,
                   &LobbyMain::hideCouponPopup, false},
                  enabled);
}

void LobbyMain::hideCouponPopup() {
    hidePopup(-1, 1, 0);
    removeField(kCouponField);
}

// The popup starts closing before the code is checked, so a wrong code cannot be corrected in
// place. The outcome comes as a separate message.
void LobbyMain::doGetCouponReward() {
    hidePopup(-1, 1, 0);
    removeField(kCouponField);
    UserDataManager* user = UserDataManager::Instance();
    const std::string code = user->pendingText;
    // The coupon is looked up by the encrypted form of the code, while useCoupon below receives
    // the code as typed.
    const std::string scrambled = RXUtil::encryptString(code);
    CouponManager* coupons = user->getCouponManager();
    // A missing manager gives the same message as an unknown code.
    CouponInfo* coupon = coupons ? coupons->getCouponInfo(scrambled) : nullptr;
    if (!coupon) {
        nicknameMessagePopup(kTextCouponUnknown, nullptr);
        return;
    }
    // A known coupon that could not be applied is reported as used.
    if (!useCoupon(*coupons, *coupon, code, RXStringTable::text(kTextCouponReward)).applied)
        nicknameMessagePopup(kTextCouponUsed, nullptr);
}
