// LobbyGuildMain: the guild office (states 0 and 1): header, notice, members, the daily
// donation, the master's member popup (hand-over, expulsion), leaving and the notice edit.
//
// Every change goes through a guild request; the records change only in its success action.
#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXStringTable.h"
#include "engine/RXTextTags.h"
#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildActions.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "online/HttpManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 53 the office, row 61 the donation popup and the shared close button;
// "velmarch_menu" row 68 frame 1 one donation reward.
constexpr int kGuildMainOfficeRow = 53, kDonationRow = 61, kRewardRow = 68, kRewardFrame = 1;
constexpr int kGuildMainOfficeFrameBackground = 0, kFrameHeader = 1, kFrameNotice = 2, kGuildMainOfficeFrameOverlay = 3, kFrameMember = 5;
constexpr int kFrameNoticeText = 8, kFrameNoticeButton = 18, kGuildMainOfficeFrameDone = 20, kFrameExp = 24, kFrameOption = 25;
constexpr int kFrameDonate = 26, kFrameDonatePressed = 27, kFrameMemberPopup = 28, kFrameDelegate = 29;
constexpr int kFrameWithdraw = 30, kFrameNoticePopup = 32, kGuildMainOfficeFrameRowOther = 33, kGuildMainOfficeFrameRowOwn = 34;
// These four index kDonationRow, while the numbers above belong to kGuildMainOfficeRow, so the
// same value (0 to 3) names a different frame in each row.
constexpr int kFrameDonationPanel = 0, kFrameDonateFree = 1, kFrameDonateCost = 2, kGuildMainOfficeFrameClose = 3;
constexpr int kGuildMainOfficeFieldOrder = 9999999;

constexpr int kGuildMainOfficeTextYes = 5, kGuildMainOfficeTextNo = 6, kGuildMainOfficeTextOk = 7, kTextOwnRow = 806, kTextDonations = 908;
constexpr int kTextMember = 1117, kTextLeaveTitle = 1154, kTextLeave = 1155, kTextWithdrawNo = 1158;
constexpr int kTextCancel = 1159, kTextDelegateYes = 1160, kTextDelegate = 1180, kTextWithdraw = 1181;
constexpr int kTextMaster = 1301, kGuildMainOfficeTextLevel = 1631;

UserDataManager* guildMainOfficeUser() { return UserDataManager::Instance(); }
HttpManager* guildMainOfficeHttp() { return guildMainOfficeUser()->getHttpManager(); }

// The name of a donation's exp gain: the account, the game day and the day's donation number.
// A second try of the same donation (its first reply was lost, so the count did not move)
// makes the same name, in any process, and the server counts it once; the next donation, or
// the next day's, makes another.
std::string donationGainId(GuildInfo& guild) {
    // Account 12 on game day 20000 with two donations made gives "12-20000-2". DONATIONS must be
    // read before the success action books the donation, or a retry would carry a different name.
    return std::to_string(guildMainOfficeUser()->accountId) + "-" + std::to_string(app::FT2DAY(app::FTGetNow())) + "-" +
           std::to_string(guild.getInt(GuildInfo::DONATIONS));
}

// The rank of a member type, in the office's colours.
std::string rankText(int type) {
    // Type 1 is the master; other values fall through to the plain member text.
    if (type == 1) return "<c7FFF7F>" + RXStringTable::text(kTextMaster) + "</c>";
    return "<cFFFFFF>" + RXStringTable::text(kTextMember) + "</c>";
}

// yes and no are string table ids, not texts. The action goes to button 0 and button 1 gets none
// here, so refusing leaves the guild as it was.
void twoButtonPopup(const std::string& message, const std::string& title, int yes, int no,
                    std::function<void()> action) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, message, 0.0f);
    popup->title = title;
    popup->buttonText0 = RXStringTable::text(yes);
    popup->buttonText1 = RXStringTable::text(no);
    popup->setButtonAction0(std::move(action), true);
}

// An office popup's start: a screen-sized close button, and it grows and fades in with the popup
// scale. closeUnder: the button lies under the popup's own, so a tap on none of them closes it;
// else it takes only taps outside the screen, none (the popups with a text field keep theirs).
void beginOfficePopup(LobbyGuildMain* screen, bool on, bool closeUnder = false) {
    RXGraphics* g = RXGraphics::Instance();
    g->drawEmptyButton(
        0.0f, 0.0f, g->width, g->height, [screen](int) { screen->doButtonHideOfficePopup(); }, on, nullptr, 0,
        closeUnder ? 0 : 1);
    // Size and alpha are state of the shared RXGraphics object. Whoever calls this must reach
    // endOfficePopup in the same frame, or later drawing stays shrunk and faded; that is why the
    // popups make their early returns before this call.
    g->setAniSize(screen->popupScale);
    g->setAlphaF(screen->popupScale);
}

// Its end: the shared close button at the popup's origin and the back key, then full size again.
void endOfficePopup(LobbyGuildMain* screen, platform::Vec2 at, bool on) {
    RXGraphics* g = RXGraphics::Instance();
    g->drawButton(screen->aniMenu1, kDonationRow, kGuildMainOfficeFrameClose, at, [screen](int) { screen->doButtonHideOfficePopup(); },
                  {.active = on});
    g->setBackButtonAction([screen](int) { screen->doButtonHideOfficePopup(); }, on ? 1 : 0);
    // Reset only after the close button is drawn, so that the button grows and fades together with
    // its popup.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

}  // namespace

// Decides which member rows carry an option button. An ordinary member has it on their own row, to
// leave. The master has it on the others' rows, and on their own only when nobody else is left:
// with five members that makes four buttons, alone it makes one.
bool LobbyGuildMain::hasOptionButton(const GuildMemberInfo& member) const {
    const bool own = member.accountId == guildMainOfficeUser()->accountId;
    // Without a guild record the player counts as an ordinary member, so the size test below is
    // reached only with a record.
    const bool master = guildInfo && guildInfo->getInt(GuildInfo::MY_TYPE) == 1;
    if (!master) return own;
    return !own || (guildInfo && guildInfo->members.size() == 1);
}

void LobbyGuildMain::drawOffice(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    if (!aniMenu1 || !guildInfo) return;
    const float sc = g->scale;
    // Gates the buttons and both scrolls below. While a request is in flight the option buttons
    // are dead, which keeps selectedMember the one the running request is about.
    const bool on = input != 0 && !LobbyMain::anyRequestInFlight();
    const platform::Vec2 top(g->width / 2.0f, 0.0f);
    platform::Vec2 origin = top;

    g->drawAniOneFrame(aniMenu1, top, kGuildMainOfficeRow, kGuildMainOfficeFrameBackground, nullptr);
    const std::string name = RX::stripColourTags(guildInfo->guildName);
    g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameHeader, 14,
                 RXStringTable::text(kGuildMainOfficeTextLevel) + std::to_string(guildInfo->getInt(GuildInfo::LEVEL)));
    g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameHeader, 9, name);
    g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameHeader, 11,
                 std::to_string(guildInfo->members.size()) + "/" + std::to_string(guildInfo->maxMembers));
    g->drawAniOneFrame(aniMenu1, top, kGuildMainOfficeRow, kFrameHeader, &tickers[2]);

    // The share of the current level's exp, used twice: 0.375 gives the text "37.50%" and, on a
    // bar 400 wide, a clip 150 wide.
    const double ratio =
        expRatio(guildInfo->get(GuildInfo::EXP).getInt64(), guildInfo->prevExpCeiling, guildInfo->levelExpCeiling);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f%%", ratio * 100.0);
    // The rectangle is relative to the frame's origin, hence the added top below. Without one the
    // bar is skipped, but the percentage is still drawn.
    if (AREARECT* bar = g->getHitRectByIdx(aniMenu1, kGuildMainOfficeRow, kFrameExp, 0, 0)) {
        // The bar is drawn at full length and the clip cuts its right side off, so its picture is
        // not squeezed at low exp.
        g->setClip(top.x + bar->x, top.y + bar->y, bar->width * static_cast<float>(ratio), bar->height, 1);
        g->drawAniOneObj(aniMenu1, top, kGuildMainOfficeRow, kFrameExp, 0, nullptr);
        g->reSetClip();
    }
    g->drawAniOneObjStr(aniMenu1, top, kGuildMainOfficeRow, kFrameExp, 1, percent, nullptr);
    LobbyManager::Instance()->drawGuildIcon(g->getObjPos(aniMenu1, kGuildMainOfficeRow, kFrameHeader, 7, &origin), guildInfo->flag,
                                            guildInfo->emblem, 1.4f);

    // The notice, scrolled inside its box.
    g->drawAniOneFrame(aniMenu1, top, kGuildMainOfficeRow, kFrameNotice, nullptr);
    g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameNoticeText, 0, RX::stripColourTags(guildInfo->notice));
    {
        const int at = g->getScrollPos(&sideScroll, on ? 1 : 0, 0);
        const platform::Rect& w = sideWindow;
        g->setClip(w.origin.x, w.origin.y, w.size.width, w.size.height, 0);
        // The text's frame is drawn from the middle of the notice box, moved by the scroll.
        g->drawAniOneFrame(aniMenu1, platform::Vec2(top.x, w.origin.y + w.size.height / 2.0f + static_cast<float>(at)),
                           kGuildMainOfficeRow, kFrameNoticeText, nullptr);
        g->reSetClip();
    }
    g->drawAniOneFrame(aniMenu1, top, kGuildMainOfficeRow, kGuildMainOfficeFrameOverlay, nullptr);
    // The name is drawn a second time because the overlay has been painted since the header and
    // could cover it.
    g->drawAniOneObjStr(aniMenu1, top, kGuildMainOfficeRow, kFrameHeader, 9, name, nullptr);

    // The members.
    const int at = g->getScrollPos(&mainScroll, on ? 1 : 0, 0);
    const platform::Rect& w = mainWindow;
    g->setClip(w.origin.x, w.origin.y, w.size.width, w.size.height, 0);
    const float pitch = static_cast<float>(mainScroll.itemSize + mainScroll.gap);
    const float half = static_cast<float>(mainScroll.itemSize) / 2.0f;
    const unsigned long long me = guildMainOfficeUser()->accountId;
    // The list holds raw pointers to records that guildInfo->members owns, and the button actions
    // below keep them too. A record that is erased must be gone from this list before the next
    // draw.
    for (std::size_t i = 0; i < sortedMembers.size(); ++i) {
        GuildMemberInfo* m = sortedMembers[i];
        // The centre of row i. With the window at 300, a scroll of -200, items of 100 and a gap of
        // 10, row 3 lies at 300 - 200 + 330 + 50 = 480.
        const float y = w.origin.y + static_cast<float>(at) + pitch * static_cast<float>(i) + half;
        // Skips a row that lies wholly above the window. With the window at 300 and half 50, a
        // centre at 249 is skipped, while one at 251 still shows its lowest edge.
        if (y < w.origin.y - half) continue;
        const platform::Vec2 pos(g->centerX, y);
        const bool own = m->accountId == me;
        // The texts are set on the frame, which all rows share, so they must be set anew for each
        // row before that row's frame is drawn.
        g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMember, 1, RX::stripColourTags(m->nickname));
        g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMember, 12, std::to_string(static_cast<unsigned int>(m->point)));
        g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMember, 6,
                     own ? RXStringTable::text(kTextOwnRow) : RXUtil::getElapsedTime(m->lastLogin));
        g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMember, 3, rankText(m->type));
        // A member's deck may be absent or still loading; power, level and face wait until its
        // battle data is there.
        const bool loaded = m->deck && m->deck->isBattleDataLoaded();
        if (loaded) {
            g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMember, 9, RXUtil::addComma(m->deck->power));
            g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMember, 2,
                         RXStringTable::text(kGuildMainOfficeTextLevel) + std::to_string(m->deck->level));
        } else {
            // Blanks are written on purpose: without them the power and level set for an earlier
            // row could show up on this one.
            g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMember, 9, "  ");
            g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMember, 2, "  ");
        }
        // Painted in this order: row background, face, then the texts and the option button over
        // them.
        g->drawAniOneFrame(aniMenu1, pos, kGuildMainOfficeRow, own ? kGuildMainOfficeFrameRowOwn : kGuildMainOfficeFrameRowOther, nullptr);
        if (loaded) {
            platform::Vec2 p = pos;
            LobbyManager::Instance()->drawSmallJobFace(g->getObjPos(aniMenu1, kGuildMainOfficeRow, kFrameMember, 0, &p), m->deck->job,
                                                       1.0f);
        }
        g->drawAniOneFrame(aniMenu1, pos, kGuildMainOfficeRow, kFrameMember, nullptr);
        if (hasOptionButton(*m)) {
            const bool master = guildInfo->getInt(GuildInfo::MY_TYPE) == 1;
            // hasOptionButton has already ruled out the other cases, so the else branch is the
            // player's own row, which leads to leaving the guild.
            if (master && !own)
                g->drawButton(aniMenu1, kGuildMainOfficeRow, kFrameOption, pos, [this, m](int) { doButtonMasterOption(m); },
                              {.active = on, .scroll = &mainScroll});
            else
                g->drawButton(aniMenu1, kGuildMainOfficeRow, kFrameOption, pos, [this, m](int) { doButtonMemeberOption(m); },
                              {.active = on, .scroll = &mainScroll});
        }
        // Rows run downwards, so once a centre is below the screen the remaining ones are too. The
        // test comes after the drawing because this row's upper half may still be visible.
        if (y > g->height) break;
    }
    g->reSetClip();

    if (guildInfo->getInt(GuildInfo::MY_TYPE) == 1)
        g->drawButton(aniMenu1, kGuildMainOfficeRow, kFrameNoticeButton, top, [this](int) { doButtonEditNotice(); }, {.active = on});
    g->drawButton(aniMenu1, kGuildMainOfficeRow, kFrameDonate, platform::Vec2(g->centerX, g->height),
                  [this](int) { doButtonShowDonation(); },
                  {.active = on, .dot = guildInfo->donationNotice, .pressedFrame = kFrameDonatePressed});
    g->setBackButtonAction([this](int) { doGoGuildLobby(); }, on ? 1 : 0);
    (void)sc;
}

// --- The donation

void LobbyGuildMain::doButtonShowDonation() {
    // showPopup opens the popup and popupArg says which one it is. The popup's draw method sets
    // popupArg back to 0 once getPopupScale reports it closed.
    showPopup(0, 0);
    popupArg = kPopupDonation;
}

void LobbyGuildMain::drawOfficeDonationPopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const bool closed = getPopupScale();
    g->resetButton();
    if (!aniMenu1 || !guildInfo) return;
    const float sc = g->scale;
    // Only the donate button and the money help wait for a running request. The close buttons and
    // the back key follow input alone, so the popup can be left before the reply arrives.
    const bool on = input != 0 && !LobbyMain::apiRequestInFlight();
    beginOfficePopup(this, input != 0, true);
    const platform::Vec2 at = popupCentre;
    // Called for its effect, not its result, and it must come before DONATIONS is read; otherwise
    // the popup could show yesterday's count.
    guildInfo->getRemainTime(GuildInfo::kTimerDonation);  // the day's count starts again after midnight
    const int total = static_cast<int>(guildInfo->donations.size());
    // Keeps the shown count within the list: with three donations a stored 5 reads as 3/3, and an
    // empty list gives 0/0.
    const int made = std::clamp(guildInfo->getInt(GuildInfo::DONATIONS), 0, total);
    g->setObjStr(aniMenu1, kDonationRow, kFrameDonationPanel, 5,
                 RXStringTable::text(kTextDonations) + ": " + std::to_string(made) + "/" + std::to_string(total));
    g->drawAniOneFrame(aniMenu1, at, kDonationRow, kFrameDonationPanel, nullptr);

    if (total > 0) {
        // The count made is also the index of the next donation: 0 made shows entry 0. When all
        // three of three are made, index 3 would run past the end, so the last entry, 2, stays on
        // show.
        GuildDonation* option = guildInfo->donations[static_cast<std::size_t>(std::min(made, total - 1))].get();
        const float step = 200.0f * sc * popupScale;
        const int n = static_cast<int>(option->rewards.size());
        // Centres the row of rewards. With a step of 200, three rewards lie at -200, 0 and +200
        // from the middle, two at -100 and +100. The step includes popupScale, so the rewards
        // spread out as the popup opens.
        float x = g->centerX - step * static_cast<float>(n - 1) / 2.0f;
        for (const auto& r : option->rewards) {
            const platform::Vec2 p(x, at.y - 150.0f * sc * popupScale);
            if (aniMenu) {
                const int item = static_cast<int>(r->itemId.get().getInt64());
                g->setObjStr(aniMenu, kRewardRow, kRewardFrame, 3, LobbyManager::Instance()->getItemName(item));
                g->setObjStr(aniMenu, kRewardRow, kRewardFrame, 4, RXUtil::addComma(r->amount.get()));
                g->drawAniOneFrame(aniMenu, p, kRewardRow, kRewardFrame, nullptr);
                platform::Vec2 o = p;
                platform::Vec2 icon = g->getObjPos(aniMenu, kRewardRow, kRewardFrame, 5, &o);
                LobbyManager::Instance()->drawItemIcon(platform::Vec2(icon.x, icon.y + 30.0f * sc * popupScale), item,
                                                       1.0f, 0, 0, nullptr);
            }
            x += step;
        }
        const int costItem = static_cast<int>(option->cost.itemId.get().getInt64());
        if (made < total) {
            // The day's first donation has its own button frame, which gets no cost text.
            if (made == 0) {
                g->drawButton(aniMenu1, kDonationRow, kFrameDonateFree, at, [this](int) { doButtonDonation(); },
                              {.active = on, .dot = guildInfo->donationNotice});
            } else {
                g->setObjStr(aniMenu1, kDonationRow, kFrameDonateCost, 3,
                             "x" + RXUtil::addComma(option->cost.amount.get()));
                // A cost the player cannot pay: gray, as the last one's once all are made.
                const bool afford =
                    costItem == 0 || !(guildMainOfficeUser()->getItemInfo()->getAmount(costItem) < option->cost.amount.get());
                // Gray shows that the cost is out of reach, but active does not depend on it.
                // doButtonDonation makes the same test, so a tap on a gray button sends no
                // request.
                g->drawButton(aniMenu1, kDonationRow, kFrameDonateCost, at, [this](int) { doButtonDonation(); },
                              {.active = on, .dot = guildInfo->donationNotice, .gray = !afford});
                if (lobbyMain) {
                    platform::Vec2 o = at;
                    platform::Vec2 help = g->getObjPos(aniMenu1, kDonationRow, kFrameDonateCost, 0, &o);
                    lobbyMain->drawMoneyItemHelpInfo(costItem, platform::Vec2(help.x, help.y - 50.0f * sc), on);
                }
            }
        } else {
            // Every donation of the day is made: the last one's cost in grey, no button.
            g->setObjStr(aniMenu1, kDonationRow, kFrameDonateCost, 3,
                         "x" + RXUtil::addComma(option->cost.amount.get()));
            // The shader setting also lasts beyond this draw, so it is put back to 0 at once;
            // otherwise the close button after it would be gray as well.
            g->setAniShader(1);
            g->drawAniOneFrame(aniMenu1, at, kDonationRow, kFrameDonateCost, nullptr);
            g->setAniShader(0);
        }
    }
    endOfficePopup(this, at, input != 0);
    if (closed) popupArg = 0;
}

void LobbyGuildMain::doButtonDonation() {
    if (!guildInfo) return;
    const int made = guildInfo->getInt(GuildInfo::DONATIONS);
    // The popup clamps the count for display, but here it is read raw. A negative count, or one
    // equal to the number of donations (3 of 3), has no entry to send, so nothing happens.
    if (made < 0 || made >= static_cast<int>(guildInfo->donations.size())) return;
    GuildDonation* option = guildInfo->donations[static_cast<std::size_t>(made)].get();
    const int costItem = static_cast<int>(option->cost.itemId.get().getInt64());
    // Cost item 0 means there is nothing to pay, so the player's stock is not looked up for it.
    if (costItem != 0 && guildMainOfficeUser()->getItemInfo()->getAmount(costItem) < option->cost.amount.get()) return;
    doSendDonation(option);
}

// Clears the actions of the previous request, sets the success action, then sends; the action has
// to be in place before the request starts. The action keeps a raw pointer to the option, so the
// donation list that owns it must outlive the request.
void LobbyGuildMain::doSendDonation(GuildDonation* option) {
    HttpManager* h = guildMainOfficeHttp();
    h->resetAction();
    h->setOkAction([this, option] { netDonationOk(option); });
    // Only the exp gain and its name go out; the donation itself is booked in netDonationOk, so a
    // failed request changes nothing here.
    h->doNetSendGuildUpdateExp(option->guildExp, guildInfo ? donationGainId(*guildInfo) : std::string());
}

void LobbyGuildMain::netDonationOk(GuildDonation* option) {
    donateToGuild(*guildMainOfficeUser()->getGuildInfo(), *option);
}

// --- The master's member popup: hand-over and expulsion

void LobbyGuildMain::doButtonMasterOption(GuildMemberInfo* member) {
    // Kept for the whole exchange: the popup draws it, the confirmation names it, and the request
    // and its success action read it again later.
    selectedMember = member;
    showPopup(0, 0);
    popupArg = kPopupMembers;
}

void LobbyGuildMain::drawOfficeMasterPopup() {
    RXGraphics* g = RXGraphics::Instance();
    const bool closed = getPopupScale();
    g->resetButton();
    if (!aniMenu1) return;
    const bool on = !LobbyMain::apiRequestInFlight();
    beginOfficePopup(this, on);
    const platform::Vec2 centre(g->centerX, g->centerY);
    // May be null while the popup is still fading out, since netWithdrawOk clears it before it
    // hides the popup.
    if (selectedMember) {
        g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMemberPopup, 4, RX::stripColourTags(selectedMember->nickname));
        // The step through unsigned int keeps the value at 32 bits. Widened directly, a point of
        // -1 would show as a number of twenty digits instead of 4,294,967,295.
        g->setObjStr(
            aniMenu1, kGuildMainOfficeRow, kFrameMemberPopup, 10,
            RXUtil::addComma(static_cast<unsigned long long>(static_cast<unsigned int>(selectedMember->point))));
        g->setObjStr(aniMenu1, kGuildMainOfficeRow, kFrameMemberPopup, 7, RXUtil::getElapsedTime(selectedMember->lastLogin));
    }
    g->drawAniOneFrame(aniMenu1, centre, kGuildMainOfficeRow, kFrameMemberPopup, nullptr);
    g->drawButton(aniMenu1, kGuildMainOfficeRow, kFrameDelegate, centre, [this](int) { doButtonDelegate(); }, {.active = on});
    g->drawButton(aniMenu1, kGuildMainOfficeRow, kFrameWithdraw, centre, [this](int) { doButtonWithdraw(); }, {.active = on});
    endOfficePopup(this, centre, on);
    if (closed) popupArg = 0;
}

// Asks before anything is sent. The action captures just the screen, so doDelegate uses whichever
// member is selected when the player confirms.
void LobbyGuildMain::doButtonDelegate() {
    if (!selectedMember) return;
    twoButtonPopup(RXStringTable::text(kTextDelegate), RX::stripColourTags(selectedMember->nickname), kTextDelegateYes,
                   kTextCancel, [this] { doDelegate(); });
}

namespace {

// A master's request about one member, started once the popup closes. All 64 bits of the id go
// out: the server's ids pass 2^32, and a cut id names another account.
void sendAboutMember(GuildMemberInfo* member, void (HttpManager::*start)(long long), std::function<void()> ok) {
    // Without a member the actions of the previous request are left alone and nothing is sent.
    if (!member) return;
    HttpManager* h = guildMainOfficeHttp();
    h->resetAction();
    // Hand-over and expulsion differ only in start and ok, so both share the same order: reset,
    // set the success action, send. An id of 4294967301 cut to 32 bits would be 5.
    h->setOkAction(std::move(ok));
    (h->*start)(static_cast<long long>(member->accountId));
}

}  // namespace

void LobbyGuildMain::doDelegate() {
    // The popup starts to close before the request goes out, so it does not stay open waiting for
    // the reply.
    hidePopup(-1, 1, 0);
    sendAboutMember(selectedMember, &HttpManager::doNetSendGuildDelegate, [this] { netDelegateOk(); });
}

void LobbyGuildMain::netDelegateOk() {
    setScroll(kStateOffice);
    hidePopup(-1, 1, 0);
}

void LobbyGuildMain::doButtonWithdraw() {
    if (!selectedMember) return;
    twoButtonPopup(RXStringTable::text(kTextWithdraw), RX::stripColourTags(selectedMember->nickname), kTextWithdrawNo,
                   kTextCancel, [this] { doWithdraw(); });
}

// Runs after the confirmation. The member stays in the list until the server agrees, so a refused
// expulsion needs nothing undone.
void LobbyGuildMain::doWithdraw() {
    hidePopup(-1, 1, 0);
    sendAboutMember(selectedMember, &HttpManager::doNetSendGuildWithdraw, [this] { netWithdrawOk(); });
}

// Erasing the entry destroys the record selectedMember points to. The pointer is therefore cleared
// right after the loop, and setScroll comes later, so that it works with the shortened list.
void LobbyGuildMain::netWithdrawOk() {
    GuildInfo* guild = guildMainOfficeUser()->getGuildInfo();
    auto& members = guild->members;
    for (auto it = members.begin(); it != members.end(); ++it) {
        // Compares addresses, not ids: selectedMember must point into this same list. If it is not
        // found, the list stays as it is.
        if (it->get() == selectedMember) {
            members.erase(it);
            // Needed because erase makes the iterator invalid; the loop must not step on from it.
            break;
        }
    }
    selectedMember = nullptr;
    setScroll(kStateOffice);
    hidePopup(-1, 1, 0);
}

// --- Leaving

void LobbyGuildMain::doButtonMemeberOption(GuildMemberInfo* member) {
    // Reached from the player's own row only. The leave request carries no member, so the
    // selection plays no part in it.
    selectedMember = member;
    twoButtonPopup(RXStringTable::text(kTextLeave), RXStringTable::text(kTextLeaveTitle), kGuildMainOfficeTextYes, kGuildMainOfficeTextNo,
                   [this] { doLeave(); });
}

void LobbyGuildMain::doLeave() {
    hidePopup(-1, 1, 0);
    HttpManager* h = guildMainOfficeHttp();
    h->resetAction();
    h->setOkAction([this] { netLeaveOk(); });
    h->doNetSendGuildLeave();
}

void LobbyGuildMain::netLeaveOk() {
    // The tab change needs a lobby and is skipped without one; finishGuildLeave runs in both
    // cases.
    if (lobbyMain) lobbyMain->setState(LobbyMain::kTabMain);
    finishGuildLeave();
}

// --- The notice

void LobbyGuildMain::doButtonEditNotice() {
    RXGraphics* g = RXGraphics::Instance();
    showPopup(0, 0);
    // The edit starts from the current notice, so pressing OK without typing sends that same text
    // again, less its colour tags.
    inputText = guildInfo ? guildInfo->notice : std::string();
    popupArg = kPopupNotice;
    // A field from an earlier opening stays until its popup has fully closed. Removing it first
    // keeps a quick second opening from putting two fields on the layer.
    removeField(kNameField);
    if (!g->layer || !aniMenu1) return;
    // The box is measured at full size. At the popup's starting scale, close to nothing, the field
    // would come out far too small, and it is not resized later.
    g->setAniSize(1.0f);
    AREARECT* box = g->getHitRectByIdx(aniMenu1, kGuildMainOfficeRow, kFrameNoticePopup, 0, 0);
    const platform::Rect area = box ? platform::Rect(box->x, box->y, box->width, box->height) : platform::Rect();
    auto field = platform::TextField::create(area.size, "back1.png");
    field->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
    // Popup coordinates run downwards from the top, the layer's upwards from the bottom, so y is
    // flipped. On a screen 1280 high, a centre at 640 and a box at -100 give 1280 - 540 = 740. The
    // anchor (0, 1) puts the field's top left corner there.
    field->setPosition(platform::Vec2(popupCentre.x + area.origin.x, g->height - (popupCentre.y + area.origin.y)));
    field->setFontSize(30.0f);
    field->setPlaceholderFontSize(30.0f);
    field->setMaxLength(kNoticeMaxLength);
    if (!inputText.empty()) field->setText(inputText);
    field->setPlaceholderFontColor(platform::Color3B{128, 128, 128});
    field->setFontColor(platform::Color3B{255, 255, 255});
    field->setReturnType(platform::TextField::ReturnType::Done);
    field->setInputMode(platform::TextField::InputMode::Any);
    field->setInputFlag(platform::TextField::InputFlag::Sensitive);
    // doButtonUpdataeNotice reads inputText, not the field, so the typed text has to reach
    // inputText through this delegate.
    field->setDelegate(this);
    // removeField is given this same name; without it the field could not be found and would stay
    // on screen after the popup.
    field->setName(kNameField);
    g->layer->addChild(field, kGuildMainOfficeFieldOrder);
}

void LobbyGuildMain::drawOfficeMasterEditNoticePopup() {
    RXGraphics* g = RXGraphics::Instance();
    const bool closed = getPopupScale();
    g->resetButton();
    if (!aniMenu1) return;
    const bool on = !LobbyMain::apiRequestInFlight();
    beginOfficePopup(this, on);
    // Limits the notice popup's text width, in step with the popup's growth. The width is shared
    // drawing state, so it goes back to 0 right after the frame.
    g->fntSetLineWidth(580.0f * g->scale * popupScale);
    g->drawAniOneFrame(aniMenu1, popupCentre, kGuildMainOfficeRow, kFrameNoticePopup, nullptr);
    g->fntSetLineWidth(0.0f);
    g->setObjStr(aniMenu1, kGuildMainOfficeRow, kGuildMainOfficeFrameDone, 1, RXStringTable::text(kGuildMainOfficeTextOk));
    g->drawButton(aniMenu1, kGuildMainOfficeRow, kGuildMainOfficeFrameDone, popupCentre, [this](int) { doButtonUpdataeNotice(); }, {.active = on});
    endOfficePopup(this, popupCentre, on);
    // The field is a node on the layer and not part of this frame's drawing, so it does not vanish
    // with the popup and must be taken away explicitly once the popup has closed.
    if (closed) {
        popupArg = 0;
        removeField(kNameField);
    }
}

void LobbyGuildMain::doButtonUpdataeNotice() {
    hidePopup(-1, 1, 0);
    // With no guild record the popup still closes, but nothing is sent.
    if (!guildInfo) return;
    // What the player typed goes out without colour tags: other members' offices draw it.
    inputText = RX::stripColourTags(inputText);
    HttpManager* h = guildMainOfficeHttp();
    h->resetAction();
    h->setOkAction([this] { netUPdateNoticeOk(); });
    // The edit request covers flag and emblem as well as the notice, so the current two are sent
    // along to keep them unchanged.
    h->doNetSendGuildInfoEdit(guildInfo->flag, guildInfo->emblem, inputText);
}

void LobbyGuildMain::netUPdateNoticeOk() {
    // Takes the stripped text that was sent, which is why inputText is kept until the reply. If
    // the request fails, the old notice stays and the next opening fills inputText from it again.
    if (guildInfo) guildInfo->notice = inputText;
    inputText.clear();
}
