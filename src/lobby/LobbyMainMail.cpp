// LobbyMain: the mail popup (14): the list, one mail, the claims and deletions by their request chains.
#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "lobby/MailActions.h"
#include "lobby/TabActions.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 69: frame 0 the panel (area: the list window), 1 a mail's row (object
// 3 title, 4 date, 7 the first reward's place, 8 the unread mark's place), 12 a permanent
// mail's row, 13 the mark over a mail that is not permanent, 2 claim, 3 delete, 4 close and
// back, 5 the text (object 1), 7 the single view's header (object 3 title; area: its
// window), 8 receive-all, 11 a line of text (object 0), 14 the counter's caption.
constexpr int kMailRow = 69;
constexpr int kMailPanelFrame = 0;
constexpr int kMailRowFrame = 1;
constexpr int kClaimFrame = 2;
constexpr int kDeleteFrame = 3;
constexpr int kMailCloseFrame = 4;
constexpr int kTextFrame = 5;
constexpr int kHeaderFrame = 7;
constexpr int kReceiveAllFrame = 8;
constexpr int kLineFrame = 11;
constexpr int kPermanentRowFrame = 12;
constexpr int kClaimableMarkFrame = 13;
constexpr int kCounterCaptionFrame = 14;
constexpr int kObjTitle = 3, kObjDate = 4, kObjRewardPlace = 7, kObjUnreadPlace = 8, kObjText = 1, kObjLine = 0;
// "common_ui" row 41 frame 1: a reward's amount (object 1).
constexpr int kAmountRow = 41;
constexpr int kObjAmount = 1;

// The list shows at most this many rows. Mails past it stay in mailList, and the counter and the
// receive-all test still take them in.
constexpr int kMaxListed = 50;
constexpr int kRewardsPerRow = 5;
// These distances, like the single view's and the counter's below, are in design units. The
// drawing code multiplies them by g->scale, while kOverscroll is scaled by the screen width over
// 720.
constexpr float kRewardPitchX = 120.0f, kRewardPitchY = 170.0f;
constexpr float kSingleBase = 160.0f, kSingleRewards = 50.0f, kSingleSecondRow = 170.0f;
constexpr float kTextTop = 60.0f, kTextGap = 100.0f;
constexpr float kOverscroll = 100.0f;
constexpr float kCounterX = 250.0f, kCounterY = 500.0f;

constexpr int kTextEmpty = 994;
constexpr int kTextReward = 425;
constexpr int kTextPermanentQuestion = 987;
constexpr int kTextReceiveAllQuestion = 1778;

UserDataManager* mailPlayer() { return UserDataManager::Instance(); }
HttpManager* mailHttp() { return mailPlayer()->getHttpManager(); }
HttpRequestInfo* client() { return HttpRequestInfo::Instance(); }

// A zero time gives a single space, so the row carries no date. Any other time gets the fixed
// suffix "(UTC+9)", whatever zone the device is set to.
std::string postTimeText(_FILETIME t) {
    if (app::FT2ULL(t) == 0) return " ";
    return app::FTDateTimeToStr(t, 0) + " (UTC" + "+9" + ")";
}

}  // namespace

// The popup opens only from the ok action. The error action is set to nullptr, so a failed refresh
// opens nothing here.
void LobbyMain::doRequestRefreshMail() {
    HttpManager* runner = mailHttp();
    runner->setOkAction([this] { doShowMail(); });
    runner->setErrorAction(nullptr);
    runner->doNetRefreshMail();
}

// Every path of the mail popup comes back here: the first opening, the back button, the end of a
// deletion and each failed request. It therefore rebuilds the whole list state: the selection, the
// scroll layout, the badges and the receive-all flag. The claimed mails go first because the row
// count and the flag are taken from what is left.
void LobbyMain::doShowMail() {
    // A claimed mail is never shown again, whether or not its delete went through (owed, it
    // goes with the next refresh or delete-all).
    mailPlayer()->dropClaimedMails();
    drawState = kPopupMail;
    showPopup(0, 0);
    popupArg = kMailList;
    popupItem = 0;
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = mailPlayer();
    // The width factor is for the overscroll only: on a screen 1080 wide it is 1.5, which makes
    // the overscroll 150.
    const float w = g->width / 720.0f;
    // The area's y is relative to the screen centre, hence the addition of centerY below. When the
    // animation gives no area, the window falls back to zero height at the centre and the rows to
    // zero height.
    AREARECT* window = g->getHitRect(menu1Ani, kMailRow, kMailPanelFrame, 0, 0);
    AREARECT* item = g->getHitRect(menu1Ani, kMailRow, kMailRowFrame, 0, 0);
    const float top = g->centerY + (window ? window->y : 0.0f);
    const int height = window ? static_cast<int>(window->height) : 0;
    const int count = std::min(static_cast<int>(user->mailList.size()), kMaxListed);
    g->setScroll(&popupScroll, count, static_cast<int>(top), item ? static_cast<int>(item->height) : 0, 0,
                 static_cast<int>(kOverscroll * w), height, 0, 0, false);
    // The drawing clips to this window and scrolls in it. It spans the full screen width, with
    // only its top and height taken from the panel's area. doButtonOneMail overwrites the same
    // fields for the single view.
    popupScroll.windowX = 0.0f;
    popupScroll.windowY = top;
    popupScroll.windowW = g->width;
    popupScroll.windowH = static_cast<float>(height);
    refreshBadges();
    // Only a mail the receive-all would send enables it: a box whose other mails were claimed
    // already (their delete cut off) would otherwise offer a claim of nothing.
    mailCanReceiveAll = std::any_of(user->mailList.begin(), user->mailList.end(),
                                    [](const auto& m) { return m && m->isBulkClaimable(); });
}

// Draws one frame of the popup, with popupArg choosing the view. It also moves the flow on:
// kMailDecide starts work from here, and a finished close is carried out at the end. Buttons,
// scrolling and the back button share the one input flag, which is off while a request is in
// flight, so a second request can't be started from this popup meanwhile.
void LobbyMain::drawMailPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = mailPlayer();
    const bool busy = apiRequestInFlight();
    const bool input = enabled != 0 && !busy;
    const float s = g->scale;
    // The answer is kept until the end of the method, so the last frame is still drawn and its
    // size and alpha are put back before the popup is dropped.
    const bool closed = getPopupScale();
    g->resetButton();
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    const platform::Vec2 centre(g->centerX, g->centerY);
    auto& mails = user->mailList;

    switch (popupArg) {
        case kMailList: {
            g->drawAniOneFrame(menu1Ani, centre, kMailRow, kMailPanelFrame, nullptr);
            if (mails.empty()) {
                g->drawAniOneObjStr(menu1Ani, centre, kMailRow, kLineFrame, kObjLine, RXStringTable::text(kTextEmpty),
                                    nullptr);
            } else {
                g->setClip(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH, 1);
                g->setScrollRect(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH);
                g->getScrollPos(&popupScroll, input ? 1 : 0, 0);
                // The rows are left out while a request is in flight, as its answer may rebuild
                // the list they are drawn from.
                if (!busy && popupScale != 0.0f) {
                    const float half = static_cast<float>(popupScroll.itemSize) / 2.0f;
                    // popupScroll.count dates from the last doShowMail and the list may have
                    // shrunk since, so the smaller of the two keeps the index inside mails.
                    const int count = std::min(static_cast<int>(mails.size()), popupScroll.count);
                    for (int i = 0; i < count; ++i) {
                        const float y = static_cast<float>(g->getScrollMenuPos(&popupScroll, i));
                        // y is the row's centre, so a row is skipped only once its whole height is
                        // above the window. With the window at 300 and rows 120 high, a row
                        // centred at 230 is skipped, being under 240, and one at 250 is still
                        // drawn in part.
                        if (y < popupScroll.windowY - half) continue;
                        drawOneMail(platform::Vec2(g->centerX, y), mails[static_cast<std::size_t>(i)].get(), i,
                                    input ? 1 : 0);
                        // The test comes after the drawing, so one row centred below the screen
                        // may still be drawn before the loop stops. The rows after it lie lower
                        // still.
                        if (y > g->height) break;
                    }
                }
                // The clip has to end before the fixed buttons and the counter, which would
                // otherwise be cut to the list window.
                g->reSetClip();
                if (mailCanReceiveAll) {
                    g->drawButton(menu1Ani, kMailRow, kReceiveAllFrame, centre,
                                  [this](int) { doButtonMailReciveAll(); }, {.active = input});
                } else {
                    // The grey version is a plain picture, not a button, so it takes no tap. The
                    // shader must go back to 0 or whatever is drawn next turns grey too.
                    g->setAniShader(1);
                    g->drawAniOneFrame(menu1Ani, centre, kMailRow, kReceiveAllFrame, nullptr);
                    g->setAniShader(0);
                }
                // Two ints of up to 11 characters, the slash and the closing zero need 24 bytes,
                // so 32 hold any pair of values.
                char counter[32];
                std::snprintf(counter, sizeof counter, "%d/%d", static_cast<int>(mails.size()),
                              user->lastRefreshMailCount);
                // The mails held out of the server's count, under their caption.
                const platform::Vec2 counterAt(centre.x + kCounterX * s, centre.y + kCounterY * s);
                g->drawAniOneObjStr(menu1Ani, counterAt.x, counterAt.y, kMailRow, kLineFrame, kObjLine, counter,
                                    nullptr);
                g->drawAniOneFrame(menu1Ani, counterAt, kMailRow, kCounterCaptionFrame, nullptr);
            }
            auto close = [this](int) { doButtonHidePopup(); };
            g->drawButton(menu1Ani, kMailRow, kMailCloseFrame, centre, close, {.active = input});
            if (input) g->setBackButtonAction(close, 1);
            break;
        }
        case kMailOne: {
            g->drawAniOneFrame(menu1Ani, centre, kMailRow, kMailPanelFrame, nullptr);
            // popupItem is an index into a list that can change while the mail is open, so it is
            // checked on every frame. If it no longer fits, only the panel and the back button are
            // drawn.
            MailInfo* mail = popupItem >= 0 && popupItem < static_cast<int>(mails.size())
                                 ? mails[static_cast<std::size_t>(popupItem)].get()
                                 : nullptr;
            if (!busy && mail) {
                g->setObjStr(menu1Ani, kMailRow, kHeaderFrame, kObjTitle, mail->title);
                g->drawAniOneFrame(menu1Ani, centre, kMailRow, kHeaderFrame, nullptr);
                g->setClip(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH, 1);
                g->setScrollRect(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH);
                g->getScrollPos(&popupScroll, input ? 1 : 0, 0);
                // The list places items by their centres: the text starts under the item's top.
                const float itemTop = static_cast<float>(g->getScrollMenuPos(&popupScroll, 0)) -
                                      static_cast<float>(popupScroll.itemSize) / 2.0f;
                // The text is placed by its middle. With a scale of 1, the item's top at 300 and a
                // text 200 high, the middle is at 300 + 60 + 100 = 460, and the first reward row
                // at 460 + 100 + 100 = 660. The height worked out in doButtonOneMail must leave
                // room for this layout.
                float y = itemTop + kTextTop * s + mailTextHalfHeight;
                g->drawAniOneObjStr(menu1Ani, g->centerX, y, kMailRow, kTextFrame, kObjText, mail->text, nullptr);
                y += mailTextHalfHeight + kTextGap * s;
                LobbyManager* lobby = LobbyManager::Instance();
                RXAnimationInfo* common = GameManager::Instance()->commonUIAni;
                const int rewards = static_cast<int>(mail->rewards.size());
                for (int r = 0; r < rewards; ++r) {
                    // Each row is centred by the number of icons it holds. Of 7 rewards, the first
                    // five see inRow = 5 and the last two see min(7 - 5, 5) = 2. With a scale of 1
                    // the full row runs from -240 to +240 around the centre, and the second row
                    // sits at -60 and +60.
                    const int inRow = std::min(rewards - (r / kRewardsPerRow) * kRewardsPerRow, kRewardsPerRow);
                    const float x0 =
                        g->centerX - kRewardPitchX * s * static_cast<float>(inRow) / 2.0f + kRewardPitchX * s / 2.0f;
                    const platform::Vec2 at(x0 + static_cast<float>(r % kRewardsPerRow) * kRewardPitchX * s,
                                            y + static_cast<float>(r / kRewardsPerRow) * kRewardPitchY * s);
                    const REWARD_INFO& reward = mail->rewards[static_cast<std::size_t>(r)];
                    lobby->drawItemIcon(at, reward.itemId, 0.9f, 1, 0, nullptr);
                    if (common)
                        g->drawAniOneObjStr(common, at, kAmountRow, 1, kObjAmount,
                                            "x" + RXUtil::addComma(reward.amount), nullptr);
                }
                g->reSetClip();
                // A mail with rewards can only be claimed here, and its deletion follows at the
                // end of the claim chain. A mail without rewards has nothing to claim and goes
                // straight to the deletion request.
                if (rewards > 0)
                    g->drawButton(menu1Ani, kMailRow, kClaimFrame, centre,
                                  [this, mail](int) { doShowPurchasingMailPopup(mail); }, {.active = input});
                else
                    g->drawButton(menu1Ani, kMailRow, kDeleteFrame, centre,
                                  [this, mail](int) { doRequestDeleteMail(mail); }, {.active = input});
            }
            // Going back runs the full doShowMail, not just a change of popupArg, because
            // popupScroll is now laid out for a single item and must be set up for the list again.
            auto back = [this](int) { doShowMail(); };
            g->drawButton(menu1Ani, kMailRow, kMailCloseFrame, centre, back, {.active = input});
            if (input) g->setBackButtonAction(back, 1);
            break;
        }
        // Neither state has a button of its own, so what leads out of them is the ok or error
        // action of the running request. Each step of a chain must therefore set both before it
        // sends.
        case kMailWaiting:
        case kMailChain:
            LobbyManager::Instance()->drawLoading();
            break;
        case kMailDecide:
            // After the delete-all: the list as it is, or fetched again when the server's
            // unread count says it changed meanwhile.
            if (user->unreadMailCount == client()->unreadMailCount) {
                // This also sets popupArg back to kMailList, so the decision is taken once and not
                // again on the next frame.
                doShowMail();
                uploadMailChanges();
            } else {
                HttpManager* runner = mailHttp();
                runner->resetAction();
                runner->setOkAction([this] {
                    doShowMail();
                    uploadMailChanges();
                });
                runner->setErrorAction([this] { doShowMail(); });
                runner->doNetRefreshMail();
                // Leaves kMailDecide, otherwise the next frame would come through here again and
                // start another refresh.
                popupArg = kMailChain;
            }
            break;
        default:
            g->drawAniOneFrame(menu1Ani, centre, kMailRow, kMailPanelFrame, nullptr);
            break;
    }
    // Size and alpha are settings of the shared renderer. Left at the popup's opening or closing
    // values, they would carry over to what is drawn next.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    if (closed) {
        drawState = 0;
        uploadMailChanges();
    }
}

// All rows of a kind are drawn from the same animation frame, so the title and date must be set
// right before each row is drawn. The button keeps the index rather than the pointer, and
// doButtonOneMail checks it against the list as it is at the time of the tap.
void LobbyMain::drawOneMail(platform::Vec2 pos, MailInfo* mail, int index, unsigned char enabled) {
    if (!mail) return;
    RXGraphics* g = RXGraphics::Instance();
    const int frame = mail->permanent ? kPermanentRowFrame : kMailRowFrame;
    g->setObjStr(menu1Ani, kMailRow, frame, kObjTitle, mail->title);
    g->setObjStr(menu1Ani, kMailRow, frame, kObjDate, postTimeText(mail->postTime));
    g->drawButton(menu1Ani, kMailRow, frame, pos, [this, index](int) { doButtonOneMail(index); },
                  {.active = enabled, .scroll = &popupScroll});
    // The unread mark: the renderer's notice dot at the row's mark place.
    if (mail->status == 0 && g->commonUI)
        g->drawAniOneFrame(g->commonUI, g->getObjPos(menu1Ani, kMailRow, frame, kObjUnreadPlace, &pos),
                           RXGraphics::kNoticeDotRow, 0, nullptr);
    if (!mail->permanent) g->drawAniOneFrame(menu1Ani, pos, kMailRow, kClaimableMarkFrame, nullptr);
    // Only the first reward is pictured on the row. Its place is read from the ordinary row's
    // frame for permanent mails too, so moving that object shifts the icon on both kinds of row.
    if (!mail->rewards.empty())
        LobbyManager::Instance()->drawItemIcon(g->getObjPos(menu1Ani, kMailRow, kMailRowFrame, kObjRewardPlace, &pos),
                                               mail->rewards[0].itemId, 1.0f, 1, 0, nullptr);
}

// Opens one mail by turning popupScroll into a scroll of a single item, as tall as the mail's text
// and rewards together. The text is measured once here, and its half height is kept for
// drawMailPopup.
void LobbyMain::doButtonOneMail(int index) {
    UserDataManager* user = mailPlayer();
    if (index < 0 || index >= static_cast<int>(user->mailList.size())) return;
    MailInfo* mail = user->mailList[static_cast<std::size_t>(index)].get();
    popupItem = index;
    popupArg = kMailOne;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale, w = g->width / 720.0f;
    // The text has to be set first, since the size is measured from what the object holds.
    g->setObjStr(menu1Ani, kMailRow, kTextFrame, kObjText, mail->text);
    const float textHeight = g->getObjStringSize(menu1Ani, kMailRow, kTextFrame, kObjText).y;
    mailTextHalfHeight = textHeight / 2.0f;
    // With a scale of 1 and a text 200 high, a mail without rewards is 360 high, one with 3
    // rewards 410, and one with 7 rewards, which need a second row, 580.
    float height = kSingleBase * s + textHeight;
    const std::size_t rewards = mail->rewards.size();
    if (rewards > 0) height += kSingleRewards * s;
    if (rewards > static_cast<std::size_t>(kRewardsPerRow)) height += kSingleSecondRow * s;
    AREARECT* window = g->getHitRect(menu1Ani, kMailRow, kHeaderFrame, 0, 0);
    const float top = g->centerY + (window ? window->y : 0.0f);
    const int view = window ? static_cast<int>(window->height) : 0;
    g->setScroll(&popupScroll, 1, static_cast<int>(top), static_cast<int>(height), 0, static_cast<int>(kOverscroll * w),
                 view, 0, 0, false);
    popupScroll.windowX = 0.0f;
    popupScroll.windowY = top;
    popupScroll.windowW = g->width;
    popupScroll.windowH = static_cast<float>(view);
}

void LobbyMain::doButtonGoMailList() {
    popupArg = kMailList;
    popupItem = 0;
}

// --- The single claim: 6 -> 45 -> 46 -> 8

void LobbyMain::doShowPurchasingMailPopup(MailInfo* mail) {
    if (!mail) return;
    // Only a permanent mail asks before it is claimed. Any other is requested at once.
    if (!mail->permanent) {
        doRequestRewardMail(mail);
        return;
    }
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, RXStringTable::text(kTextPermanentQuestion), 0.0f);
    popup->setButtonAction0([this, mail] { doRequestRewardMail(mail); }, true);
}

// The first step of the single claim. The loading view replaces the claim button before the
// request goes out. The mail's id travels through the shared HttpRequestInfo, so it must be set
// before the send.
void LobbyMain::doRequestRewardMail(MailInfo* mail) {
    popupArg = kMailWaiting;
    client()->rewardMailId = mail->mailId;
    HttpManager* runner = mailHttp();
    runner->setOkAction([this, mail] { doButtonRewardMail(mail); });
    // Every failure of the chain leads back to the list, never leaves the popup loading.
    runner->setErrorAction([this] { doShowMail(); });
    runner->doNetRewardOneMail();
}

void LobbyMain::doButtonRewardMail(MailInfo* mail) {
    // The mail may be gone from a list rebuilt meanwhile: only a record still listed is used.
    auto& mails = mailPlayer()->mailList;
    // The pointer was captured before the request and its record may have been freed since.
    // Comparing addresses doesn't touch the record, and claimMail reads it only if it was found in
    // the list.
    const bool listed = std::any_of(mails.begin(), mails.end(), [mail](const auto& m) { return m.get() == mail; });
    const ActionResult result = listed ? claimMail(*mail, RXStringTable::text(kTextReward)) : ActionResult{};
    if (!result.applied) {
        doShowMail();
        return;
    }
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->setBoxRewardCanvas("");
    HttpManager* runner = mailHttp();
    // The rewards are already granted locally at this point. The assets go up first, then the save
    // data, and only when both have succeeded is the mail deleted on the server. A failure in
    // between ends the chain at the list, where doShowMail drops the claimed mail.
    runner->setOkAction([this, mail] { doRequestMailOneOkUpdateSave(mail); });
    runner->setErrorAction([this] { doShowMail(); });
    runner->doNetSendUpdateAsset();
    lobby->showResult(result);
}

// The middle step between the asset upload and the deletion. It only passes the mail on to the
// next step.
void LobbyMain::doRequestMailOneOkUpdateSave(MailInfo* mail) {
    HttpManager* runner = mailHttp();
    runner->setOkAction([this, mail] { doRequestDeleteMail(mail); });
    runner->setErrorAction([this] { doShowMail(); });
    runner->doNetSendUpdateSaveData();
}

// --- Single deletion: 8

void LobbyMain::doRequestDeleteMail(MailInfo* mail) {
    // Reached both from the delete button and from the end of a claim, so the loading view is set
    // here whichever way it came.
    popupArg = kMailWaiting;
    client()->deleteMailId = mail->mailId;
    HttpManager* runner = mailHttp();
    runner->setOkAction([this] {
        doRequestDeleteMailOK();
        UserDataManager* user = mailPlayer();
        // This is the second number of the list's counter, lowered by hand because no refresh
        // follows: 12 becomes 11, and 0 stays 0. The counter is read anew on each frame, so
        // changing it after doShowMail is early enough.
        user->lastRefreshMailCount = std::max(0, user->lastRefreshMailCount - 1);
    });
    runner->setErrorAction([this] { doShowMail(); });
    runner->doNetDeleteOneMail();
}

void LobbyMain::doRequestDeleteMailOK() {
    doShowMail();
    mailHttp()->doNetSendUploadSaveData();
    uploadMailChanges();
}

// --- Receive-all: 7 -> 45 -> 46 -> 9 -> 99

void LobbyMain::doButtonMailReciveAll() {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, RXStringTable::text(kTextReceiveAllQuestion), 0.0f);
    popup->setButtonAction0(
        [this] {
            // The loading view starts only once the question is confirmed. Declining it sends no
            // request.
            popupArg = kMailWaiting;
            HttpManager* runner = mailHttp();
            runner->setOkAction([this] {
                doMailReciveAllOk();
                // Still waiting unless the claim granted nothing and went back to the list.
                if (popupArg == kMailWaiting) popupArg = kMailChain;
            });
            runner->setErrorAction([this] { doShowMail(); });
            runner->doNetRewardAllMail();
        },
        true);
}

// The ok action of the receive-all request. As in the single claim, the rewards are granted
// locally first, and the mails are deleted only after the assets and then the save data have been
// uploaded.
void LobbyMain::doMailReciveAllOk() {
    if (!claimAllMails(RXStringTable::text(kTextReward)).applied) {
        // Nothing paid: no uploads to chain, back to the list.
        doShowMail();
        return;
    }
    HttpManager* runner = mailHttp();
    runner->setOkAction([this] { doRequestMailAllOkUpdateSave(); });
    runner->setErrorAction([this] { doShowMail(); });
    runner->doNetSendUpdateAsset();
}

void LobbyMain::doRequestMailAllOkUpdateSave() {
    HttpManager* runner = mailHttp();
    runner->setOkAction([this] { doRequestMailDeleteAll(); });
    runner->setErrorAction([this] { doShowMail(); });
    runner->doNetSendUpdateSaveData();
}

// The last request of the receive-all chain. Its ok action only sets kMailDecide. The next
// drawMailPopup then compares the unread counts and either shows the list or fetches it again.
void LobbyMain::doRequestMailDeleteAll() {
    popupArg = kMailWaiting;
    HttpManager* runner = mailHttp();
    runner->setOkAction([this] { popupArg = kMailDecide; });
    runner->setErrorAction([this] { doShowMail(); });
    runner->doNetDeleteMails();
}
