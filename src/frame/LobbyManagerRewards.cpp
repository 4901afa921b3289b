// LobbyManager: the reward popups (battle, reward list, special, box), which show what the
// rules granted, and the game, quest and broadcast message queues.
//
// Index: listing; battle popup; reward-list popup; the shared popup painter; paging;
// special popup; box popup; messages.
#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "graphics/RXTouchCatch.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kKindExtra = 20;
constexpr int kExtraAmountPlateColumn = 4;

// Rows of the main lobby's "menu_unit" and of "common_ui" the popups draw.
constexpr int kBattleFrameRow = 69;
constexpr int kListFrameRow = 79;
constexpr int kTitleObject = 11;
constexpr int kAnchorObject = 10;
constexpr int kFlashRow = 26;  // "alone_fx"
constexpr int kBurstRow = 77;
constexpr int kGlowRow = 78;
constexpr int kAppearRow = 17;
constexpr int kAmountRow = 41;
constexpr int kBoxUnitRow = 47;
constexpr int kBroadcastRow = 89;

// Timing, in seconds: the flash, the icons' entrances, the time a page stays.
constexpr float kFlashSeconds = 0.1f;
constexpr float kBattleIconStep = 0.4f;
constexpr float kListIconStep = 0.2f;
constexpr float kPageBase = 1.5f;
constexpr float kPagePerIcon = 0.32f;
constexpr float kListCountdown = 3.0f;
constexpr float kSpecialSeconds = 1.5f;
constexpr float kBoxSeconds = 8.0f;
constexpr float kPopBeat = 1.02f;

// What differs between the battle popup and the reward-list popup. drawRewardPopup draws both and
// reads its measures from here, so a change of layout belongs in the two constants below, not in
// the painter.
struct PopupLook {
    int frameRow;
    float spacing;      // design pixels
    // The entrances are measured from the end of the flash, when the step timer restarts at 0.
    float iconStep;     // icon i shows once the step timer exceeds iconStep x (i + 1)
    float burstFactor;  // times pop
    float iconScale;
    float amountFactor;
    float anchorDrop;  // design pixels
    float amountDrop;
};
// The values are matched to the fields by position, so a field added or moved in PopupLook has to
// be added or moved here too.
constexpr PopupLook kBattleLook{kBattleFrameRow, 240.0f, kBattleIconStep, 1.0f, 1.0f, 1.0f, 20.0f, 20.0f};
constexpr PopupLook kListLook{kListFrameRow, 180.0f, kListIconStep, 0.8f, 1.2f, 1.2f, 0.0f, 0.0f};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool battleLoading() { return GameManager::Instance()->state == GameManager::kStateLoading; }

// Prefers the sheet the main lobby already holds and looks it up by name only when there is none.
RXAnimationInfo* menuUnit(LobbyMain* main) {
    if (main && main->unitAni) return main->unitAni;
    return RXGraphics::Instance()->findAnimation("menu_unit");
}

// Rewards on page `page` of n rewards at perPage a page.
int pageCount(int n, int page, int pages, int perPage) {
    // With 23 rewards at 10 a page, pages 0 and 1 hold 10 and page 2 holds 3. With 20 the
    // remainder is 0, which means a full last page, not an empty one.
    if (n == 0) return 0;
    if (page < pages - 1) return perPage;
    const int rest = n % perPage;
    return rest == 0 ? perPage : rest;
}

}  // namespace

// --- Listing (the rule that earned a reward has granted it: RX::grantReward)

REWARD_INFO* LobbyManager::addReward(RXCryptoInteger id, RXCryptoInteger amount, unsigned long long) {
    REWARD_INFO* r = battleRewards.rewards.add(id, amount);
    // Pending alone makes drawRewadCanvas draw, so setRewardCanvas should follow the last
    // addReward to set up the pages and counts.
    battleRewards.pending = true;
    return r;
}

REWARD_INFO* LobbyManager::addBuyReward(const RXCryptoInteger& id, const RXCryptoInteger& amount) {
    // Unlike addReward this does not make the popup pending; setBuyRewardCanvas does that when the
    // list is complete.
    return buyRewards.rewards.add(id, amount);
}

// Returns pointers to the list's own entries, in order. They should not be kept past
// finishRewardPopup, which clears the list.
std::vector<REWARD_INFO*> LobbyManager::rewardList(const RewardList& list) const {
    std::vector<REWARD_INFO*> out;
    out.reserve(list.rewards.size());
    for (REWARD_INFO* r : list.rewards) out.push_back(r);
    return out;
}

// --- Battle popup

void LobbyManager::setRewardCanvas(std::string title) {
    battleRewardTitle = title;
    RewardList& l = battleRewards;
    l.canvas.resetUiCanvas();
    l.canvas.showPopup(0, 0);
    battleFlash.reset(1);
    rewardPop = 1.0f;
    const int n = static_cast<int>(l.rewards.size());
    l.phase = 0;
    l.step = 0.0f;
    l.page = 0;
    // Division rounded up: 11 rewards at 5 a page give (11 + 4) / 5 = 3 pages. An empty list gives
    // 0 pages, and turnPage then closes the popup after the base wait.
    l.pages = (n + kBattlePerPage - 1) / kBattlePerPage;
    l.first = 0;
    // A single page shows what there is; with several pages the first one is full by definition.
    l.count = n == 0 ? 0 : l.pages == 1 ? n : kBattlePerPage;
    RXSound::Instance()->playEffect("rewardpopup");
}

void LobbyManager::drawRewadCanvas() {
    if (!battleRewards.pending) return;
    RXGraphics* g = RXGraphics::Instance();
    // Centres on the lobby's middle height once that has been set, and on the screen centre until
    // then.
    const float y = g->lobbyMidY > 0.0f ? g->lobbyMidY : g->centerY;
    RewardList& l = battleRewards;
    drawRewardPopup(l, rewardList(l), Vec2(g->centerX, y), battleRewardTitle, true);
    // Called every frame while the icons are up. turnPage itself decides whether the page has been
    // shown long enough, so the battle popup needs no tap.
    if (l.pending && l.phase == 1) doNextProcReward(&l.canvas, rewardList(l));
    finishRewardPopup(l);
}

// --- Reward-list popup

void LobbyManager::setBuyRewardCanvas(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards, std::string title) {
    // The canvas is how the caller names the list; a canvas that belongs to neither list is
    // ignored.
    RewardList* l = rewardListOf(canvas);
    if (!l) return;
    canvas->text0 = title;
    canvas->resetUiCanvas();
    canvas->showPopup(0, 0);
    listFlash.reset(1);
    const int n = static_cast<int>(rewards.size());
    l->phase = 0;
    l->step = 0.0f;
    l->page = 0;
    rewardPop = 1.0f;
    l->pages = (n + kListPerPage - 1) / kListPerPage;
    l->first = 0;
    canvas->setTimer(kListCountdown);
    l->count = n == 0 ? 0 : l->pages == 1 ? n : kListPerPage;
    // Set last, after pages and counts are ready, since it is what lets drawBuyRewadCanvas draw.
    l->pending = true;
}

void LobbyManager::drawBuyRewadCanvas(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards) {
    RewardList* l = rewardListOf(canvas);
    if (!l || !l->pending) return;
    RXGraphics* g = RXGraphics::Instance();
    drawRewardPopup(*l, rewards, Vec2(g->centerX, g->centerY), canvas->text0, false);
    // Every three seconds the popup presses its own button, so an unattended list pages through
    // and closes by itself. The timer is rearmed first, so one expiry counts as one press.
    if (l->pending && canvas->procTimer()) {
        canvas->setTimer(kListCountdown);
        doButtonBuyRewadCanvas(canvas, rewards);
    }
    finishRewardPopup(*l);
}

void LobbyManager::doButtonBuyRewadCanvas(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards) {
    RewardList* l = rewardListOf(canvas);
    if (!l) return;
    if (l->phase == 0) {
        // The flash ends at the next frame; no page turns.
        l->step = 1.0f;
        return;
    }
    // Larger than any wait turnPage asks for, so the page turns at once: ten icons, for example,
    // need 10 x 0.32 + 1.5 = 4.7 s. It would also bring up icons that have not entered yet.
    l->step = 100.0f;
    doButtonNextProcReward(canvas, rewards);
}

// Compares addresses, so callers must pass the member canvas itself and not a copy. Callers treat
// a null result as nothing to do.
LobbyManager::RewardList* LobbyManager::rewardListOf(RXUICanvas* canvas) {
    if (canvas == &buyRewards.canvas) return &buyRewards;
    if (canvas == &battleRewards.canvas) return &battleRewards;
    return nullptr;
}

// --- The shared painter

void LobbyManager::drawRewardPopup(RewardList& l, const std::vector<REWARD_INFO*>& rewards, Vec2 at,
                                   const std::string& title, bool battle) {
    RXGraphics* g = RXGraphics::Instance();
    const PopupLook& look = battle ? kBattleLook : kListLook;
    const float ds = g->scale;
    RXUICanvas& canvas = l.canvas;
    RXAnimationInfo* unit = menuUnit(lobbyMain);
    RXAnimationInfo* ui = GameManager::Instance()->commonUIAni;
    RXTicker& flash = battle ? battleFlash : listFlash;
    RXGraphics::DrawTag tag(g, RX::kRewardPopupDrawTag);

    // Size and alpha both follow the canvas's opening and closing scale, so the frame grows and
    // fades in together.
    g->setAniSize(canvas.popupScale);
    g->setAlphaF(canvas.popupScale);
    if (!title.empty()) g->setObjStr(unit, look.frameRow, 0, kTitleObject, title);
    g->drawAniOneFrame(unit, at, look.frameRow, 0, nullptr);
    Vec2 origin = at;
    Vec2 anchor = g->getObjPos(unit, look.frameRow, 0, kAnchorObject, &origin);
    anchor.y += look.anchorDrop * ds;

    if (battle) {
        // The battle popup closes by itself and leaves the lobby around it open: its frame takes
        // every touch on it, so none reaches the control it covers. Before the icons, whose
        // information buttons take theirs first.
        g->drawEmptyButton(unit, look.frameRow, 0, 0, at, RX::TouchCatch(), true, nullptr, false, 0, 0);
    } else {
        // Before the icons, so that an icon's own information button takes the touch first.
        std::vector<REWARD_INFO*> copy = rewards;
        // The action runs after this call has returned, so it keeps the canvas's address and its
        // own copy of the list instead of a reference to the parameter.
        RXUICanvas* c = &canvas;
        // A modal popup: the buttons registered beneath it (the tab, its popups, the battle's)
        // are dropped, so a tap anywhere reaches only this popup, and the back key does what a
        // tap does.
        g->resetButton();
        auto advance = [this, c, copy](int) { doButtonBuyRewadCanvas(c, copy); };
        // The area starts 100 design pixels above the centre and reaches down past the bottom
        // edge. Above it, the buttons of the screen beneath are already gone.
        g->drawEmptyButton(0.0f, g->centerY - 100.0f * ds, g->width, g->height, advance, true, nullptr, 0, 0);
        g->setBackButtonAction(advance, 1);
    }

    // Time stands still while a battle loads, so the flash, the entrances and the page wait do not
    // run out behind the loading.
    const float dt = battleLoading() ? 0.0f : g->frameTime;
    if (l.phase == 0) {
        l.step += dt;
        g->drawAni(sharedAni("alone_fx"), at, kFlashRow, &flash);
        if (l.step > kFlashSeconds) {
            l.phase = 1;
            // One loop serves both popups. For the battle popup battleAppearOf wraps the index, so
            // going up to kListPerPage stays within its tickers.
            for (int i = 0; i < kListPerPage; ++i) (battle ? battleAppearOf(i) : slotAppear[i]).reset(1);
            // Restarts the clock so that the icons' entrances count from the end of the flash.
            l.step = 0.0f;
            rewardPop = 1.0f;
            flash.reset(-1);
        }
    } else {
        l.step += dt;
        // Lets the beat set at the end of the loop settle back to 1. The share is capped so that a
        // long frame cannot swing past it.
        rewardPop += (1.0f - rewardPop) * clamp01(20.0f * g->frameTime);
        const float spacing = look.spacing * ds;
        for (int i = 0; i < l.count; ++i) {
            const int index = l.first + i;
            // The page's count was fixed when the page was set up; this keeps it within the list
            // that was passed in now.
            if (index < 0 || index >= static_cast<int>(rewards.size())) break;
            // With the battle step of 0.4 s, icon 0 enters after 0.4 s and icon 2 after 1.2 s.
            // Icons already in keep being drawn.
            if (l.step <= look.iconStep * static_cast<float>(i + 1)) continue;
            REWARD_INFO* r = rewards[static_cast<std::size_t>(index)];
            // Centres the row whatever its count. Three icons at spacing 240 around x 360 stand at
            // 120, 360 and 600.
            const Vec2 p(g->centerX - spacing * static_cast<float>(l.count) / 2.0f + spacing / 2.0f +
                             spacing * static_cast<float>(i),
                         anchor.y);
            RXTicker& burst = battle ? battleBurst[static_cast<std::size_t>(i % kBattlePerPage)] : slotBurst[i];
            RXTicker& glow = battle ? battleGlow[static_cast<std::size_t>(i % kBattlePerPage)] : slotGlow[i];
            RXTicker& appear = battle ? battleAppearOf(i) : slotAppear[i];
            g->setAniSize(rewardPop * look.burstFactor);
            g->drawAni(ui, p, kBurstRow, &burst);
            drawItemIcon(p, r->itemId, look.iconScale, 1, 1, nullptr);
            g->drawAni(ui, p, kGlowRow, &glow);
            g->setAniSize(rewardPop * look.amountFactor);
            const Vec2 amountAt(p.x, p.y + look.amountDrop * ds);
            // The data column is read only for items of this kind; the others take plate object 1.
            const bool special = GameManager::getDataKind(r->itemId) == kKindExtra &&
                                 GameManager::Instance()->getData(r->itemId, kExtraAmountPlateColumn) == 2;
            g->drawAniOneObj(ui, amountAt, kAmountRow, special ? 2 : 1, 0, nullptr);
            g->drawAniOneObjStr(ui, amountAt, kAmountRow, 1, 1, RXUtil::addComma(r->amount), nullptr);
            g->setAniSize(rewardPop * 1.2f);
            g->drawAni(ui, p, kAppearRow, &appear);
            // rewardPop is shared by the whole row, so every icon gives a small beat when a new
            // one appears.
            if (appear.frame == 1) rewardPop = kPopBeat;
        }
    }
    // The icons leave their own size behind and the popup its alpha; both are shared drawing
    // state.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

void LobbyManager::finishRewardPopup(RewardList& l) {
    // Runs last in the draw methods, because clearing the list ends the entries that the painter
    // and the paging hold pointers to. The popup stays pending through its closing animation and
    // is emptied only when the canvas reports the end.
    if (!l.pending || !l.canvas.getPopupScale()) return;
    l.canvas.resetTicker();
    rewardPop = 1.0f;
    l.rewards.clear();
    l.pending = false;
    l.canvas.resetUiCanvas();
}

// Reuses a sheet that is already loaded and loads it only when the lookup finds none.
RXAnimationInfo* LobbyManager::sharedAni(const char* name) {
    RXGraphics* g = RXGraphics::Instance();
    if (RXAnimationInfo* a = g->findAnimation(name)) return a;
    return loadAni(name);
}

// Wraps the index, so a slot number beyond the battle page size still lands on a valid ticker.
RXTicker& LobbyManager::battleAppearOf(int i) { return battleAppear[static_cast<std::size_t>(i % kBattlePerPage)]; }

// --- Paging

void LobbyManager::doNextProcReward(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards) {
    // Same as doButtonNextProcReward but with the battle popup's page size; the size must match
    // the one the list was set up with.
    RewardList* l = rewardListOf(canvas);
    if (!l) return;
    turnPage(*l, static_cast<int>(rewards.size()), kBattlePerPage);
}

void LobbyManager::doButtonNextProcReward(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards) {
    RewardList* l = rewardListOf(canvas);
    if (!l) return;
    turnPage(*l, static_cast<int>(rewards.size()), kListPerPage);
}

void LobbyManager::turnPage(RewardList& l, int n, int perPage) {
    // The wait grows with the icons on the page. Five icons stay 5 x 0.32 + 1.5 = 3.1 s, which in
    // the battle popup leaves about 1.1 s after the fifth has entered at 2.0 s.
    if (l.step < static_cast<float>(l.count) * kPagePerIcon + kPageBase) return;
    rewardPop = 1.0f;
    if (l.page < l.pages - 1) {
        ++l.page;
        l.first = l.page * perPage;
        l.count = pageCount(n, l.page, l.pages, perPage);
        // The page size tells the two popups apart here, which works only while kBattlePerPage and
        // kListPerPage differ.
        for (int i = 0; i < perPage; ++i) (perPage == kBattlePerPage ? battleAppearOf(i) : slotAppear[i]).reset(1);
        // The next page's entrances and its wait start from 0; there is no second flash, since
        // phase stays 1.
        l.step = 0.0f;
        return;
    }
    // No page is left, so only the closing starts here. finishRewardPopup clears the list once the
    // animation is over.
    l.canvas.setFade(1, 0.0f, 5.0f);
    l.canvas.hidePopup(0, 1, 0);
}

// --- Special popup (nothing fills it in this system)

REWARD_INFO* LobbyManager::addSpecialReward(int id, RXInteger amount, unsigned long long) {
    REWARD_INFO* r = specialRewards.rewards.add(id, 0);
    r->amount = amount;
    // While this is set, drawLevelup holds the level-up popup back.
    specialRewards.pending = true;
    return r;
}

void LobbyManager::setSpecialRewardCanvas(std::string title, unsigned char a, unsigned char b) {
    specialRewardTitle = title;
    // Each special reward starts at 1.3 times its size and shrinks to normal; the next one starts
    // the same way.
    specialPop = 1.3f;
    specialRewards.canvas.resetUiCanvas();
    specialRewards.canvas.showPopup(0, 0);
    RXSound::Instance()->playEffect("rewardpopup");
    specialRewards.first = 0;
    specialRewards.step = 0.0f;
    // The first flag wins when both are set.
    specialRow = a ? 131 : b ? 134 : 83;
}

void LobbyManager::drawSpecialRewadCanvas() {
    RewardList& l = specialRewards;
    if (!l.pending) return;
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* unit = menuUnit(lobbyMain);
    RXAnimationInfo* ui = GameManager::Instance()->commonUIAni;
    // Asked before drawing and acted on at the end, so the last frame is still drawn from a filled
    // list.
    const bool closed = l.canvas.getPopupAlpha();
    if (l.first < static_cast<int>(l.rewards.size())) {
        REWARD_INFO* r = l.rewards[static_cast<std::size_t>(l.first)];
        g->setAlphaF(l.canvas.popupScale);
        g->setAniSize(0.8f);
        // Two blanks replace an empty title, so the text object is given something to show in
        // either case.
        g->setObjStr(unit, specialRow, 0, 5, specialRewardTitle.empty() ? "  " : specialRewardTitle);
        g->drawAni(unit, g->centerX, g->centerY, specialRow, &specialTicker);
        Vec2 origin(g->centerX, g->centerY);
        Vec2 p = g->getObjPos(unit, specialRow, 0, 12, &origin);
        // Only the height is taken from the frame's object; the icon is centred across the screen.
        p.x = g->centerX;
        specialPop += (1.0f - specialPop) * clamp01(10.0f * g->frameTime);
        g->setAniSize(0.8f * specialPop);
        g->drawAni(ui, p, kBurstRow, &slotBurst[0]);
        drawItemIcon(p, r->itemId, 1.0f, 1, 0, nullptr);
        g->drawAni(ui, p, kGlowRow, &slotGlow[0]);
        g->drawAniOneObj(ui, p, kAmountRow, 1, 0, nullptr);
        g->drawAniOneObjStr(ui, p, kAmountRow, 1, 1, RXUtil::addComma(r->amount), nullptr);
        g->drawAniOneObjStr(ui, p, kAmountRow, 1, 2, GameManager::Instance()->getName(r->itemId.value.get()), nullptr);
        g->drawAniOneObj(ui, p, kAmountRow, 1, 4, nullptr);
        const int grade = GameManager::getDataKind(r->itemId) == kKindExtra ? getItemGrade(r->itemId.value.get()) : 0;
        // The grade colour applies to one animation only, so the current colour is saved and put
        // back after it.
        const int colour = g->colorWord;
        g->setColor(getGradeColor(grade));
        g->drawAni(ui, p, kAppearRow, &slotAppear[0]);
        g->setColor(colour);
        g->setAniSize(1.0f);
        g->setAlphaF(1.0f);
        l.step += g->frameTime;
        // Moves on by itself after 1.5 s, one reward at a time.
        if (l.step > kSpecialSeconds) doButtonNextProcSpecialReward();
    }
    // Clearing pending also releases a level-up popup that was waiting.
    if (closed) {
        l.rewards.clear();
        l.pending = false;
    }
}

void LobbyManager::doButtonNextProcSpecialReward() {
    RewardList& l = specialRewards;
    // Reset in both cases, so the next reward gets its full time and the closing is not requested
    // again on the following frame.
    l.step = 0.0f;
    if (l.first + 1 < static_cast<int>(l.rewards.size())) {
        ++l.first;
        specialPop = 1.3f;
        return;
    }
    l.canvas.setFade(1, 0.0f, 5.0f);
    l.canvas.hidePopup(0, 1, 1);
}

// --- Box popup (nothing fills it in this system)

REWARD_INFO* LobbyManager::addBoxReward(int id, RXInteger amount, unsigned char flag) {
    // Does not show the popup; setBoxRewardCanvas makes it pending, and only if the list has
    // entries.
    REWARD_INFO* r = boxRewards.rewards.add(id, 0, flag);
    r->amount = amount;
    return r;
}

void LobbyManager::setBoxRewardCanvas(std::string) {
    RewardList& l = boxRewards;
    if (l.rewards.empty()) return;
    l.canvas.resetUiCanvas();
    l.canvas.showPopup(0, 0);
    l.first = 0;
    l.step = 0.0f;
    l.phase = 0;
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    // May be null when there is no profile or no such unit. The popup then plays the box animation
    // and shows no unit after it.
    boxUnit = profile ? profile->findUnit(l.rewards.front()->itemId, 0) : nullptr;
    // The unit picture is loaded for this popup alone, so the one from the previous opening is
    // freed before the pointer is dropped.
    if (boxUnitAni) RXGraphics::Instance()->freeAniData(boxUnitAni, true);
    boxUnitAni = nullptr;
    boxTicker.reset(1);
    l.pending = true;
}

void LobbyManager::drawBoxRewadCanvas() {
    RewardList& l = boxRewards;
    // It waits while the reward-list popup shows.
    if (!l.pending || buyRewards.pending) return;
    RXGraphics* g = RXGraphics::Instance();
    const float ds = g->scale;
    const bool closed = l.canvas.getPopupScale();
    if (l.first < static_cast<int>(l.rewards.size())) {
        REWARD_INFO* r = l.rewards[static_cast<std::size_t>(l.first)];
        const int grade = boxUnit ? boxUnit->getInt(PlayerInfo::GRADE) : 0;
        // The three bands follow one another in the sheet. Grades 0 and 1 use the first, 2 the
        // second, 3 and up the third, so flag 1 with grade 3 plays row 14 + 2 = 16.
        const int band = grade < 2 ? 0 : grade == 2 ? 1 : 2;
        const int base = r->flag == 0 ? 5 : r->flag == 1 ? 14 : 17;
        // The box animation plays to its end first; the unit is drawn from the frame after that.
        if (l.phase == 0) {
            if (g->drawAni(iconAnis[ANI_UPGRADE_BG], g->centerX, g->centerY + 150.0f * ds, base + band, &boxTicker))
                l.phase = 1;
        } else if (boxUnit) {
            // Loaded on first need and then kept, so the sheet is not loaded again every frame.
            if (!boxUnitAni && !boxUnit->aniName.empty())
                boxUnitAni = g->loadAniData(boxUnit->aniName, g->scale, true, false, true);
            RXAnimationInfo* unit = menuUnit(lobbyMain);
            g->setObjStr(unit, kBoxUnitRow, 2, 3,
                         boxUnit->name + " - <c" + getGradeColorString(grade) + ">" + getGradeTitle(grade) + "</c>");
            g->drawAniOneFrame(unit, g->centerX, g->centerY, kBoxUnitRow, 2, nullptr);
            // The stored value is in ten-thousandths: 10000 draws the unit at 1.3 times its size.
            g->setAniSize(static_cast<float>(boxUnit->getInt(63)) / 10000.0f * 1.3f);
            g->setAniCostume(boxUnit->getInt(PlayerInfo::LOOK));
            g->drawAni(boxUnitAni, g->centerX, g->centerY + 100.0f * ds, 0, &boxUnit->ticker);
            // The costume is shared drawing state and would otherwise carry over to the next
            // animation drawn.
            g->setAniCostume(0);
            g->setAniSize(1.0f);
        }
        g->drawEmptyButton(
            0.0f, 0.0f, g->width, g->height, [this](int) { doButtonNextBoxReward(); }, true, nullptr, 0, 0);
        // The eight seconds include the box animation.
        l.step += g->frameTime;
        if (l.step > kBoxSeconds) {
            l.step = 0.0f;
            if (l.first + 1 < static_cast<int>(l.rewards.size())) {
                ++l.first;
                // Going back to phase 0 plays the box animation again for the next reward.
                l.phase = 0;
                boxTicker.reset(1);
            } else {
                l.canvas.hidePopup(0, 1, 0);
            }
        }
    }
    if (closed) {
        l.rewards.clear();
        l.pending = false;
        boxUnit = nullptr;
    }
}

// Does not advance by itself. The next draw adds its frame time, finds the limit exceeded and
// moves on, so a tap and the timeout take the same path. A tap during the box animation skips it
// as well.
void LobbyManager::doButtonNextBoxReward() { boxRewards.step = kBoxSeconds; }

// --- Messages (nothing fills these queues in this system)

LobbyManager::GAME_MSG::GAME_MSG(std::string t, int k) : text(std::move(t)), kind(k) { ticker.reset(1); }

LobbyManager::BROADCAST_MSG::BROADCAST_MSG(std::string t, int k, _FILETIME s) : GAME_MSG(std::move(t), k), start(s) {}

// Messages are queued in order; drawMessage decides when each one starts.
void LobbyManager::setMessage(std::string text, int kind) {
    gameMessages.push_back(std::make_unique<GAME_MSG>(std::move(text), kind));
}

void LobbyManager::drawMessage() {
    RXGraphics* g = RXGraphics::Instance();
    PopupManager* popup = PopupManager::Instance();
    // The walk stops at the first message still in phase 0 or 1, so a later one starts only when
    // those before it have reached their last phase. Two can then be on screen together.
    for (auto it = gameMessages.begin(); it != gameMessages.end();) {
        GAME_MSG& m = **it;
        // The rise is half a design pixel per drawn frame, independent of the frame time that
        // drives the fade.
        m.offset += 0.5f * g->scale;
        g->setAlphaF(m.fade);
        g->setObjStr(popup->popupAni, 2, 0, 1, m.text);
        g->drawAniOneFrame(popup->popupAni, g->centerX, g->centerY - m.offset, 2, 0, nullptr);
        g->setAlphaF(1.0f);
        bool stop = false;
        if (m.phase == 0) {
            m.fade += 3.0f * g->frameTime;
            if (m.fade >= 1.0f) {
                m.fade = 1.0f;
                m.phase = 1;
            }
            stop = true;
        } else if (m.phase == 1) {
            m.fade -= 2.0f * g->frameTime;
            if (m.fade <= 0.0f) {
                m.fade = 1.0f;
                m.phase = 2;
            }
            stop = true;
        } else {
            m.fade -= 3.0f * g->frameTime;
            if (m.fade <= 0.0f) {
                // erase returns the next message, so the loop continues without its own step;
                // stepping as well would skip one.
                it = gameMessages.erase(it);
                continue;
            }
        }
        if (stop) break;
        ++it;
    }
}

void LobbyManager::setQuestMessage(std::string text, int kind) {
    auto m = std::make_unique<GAME_MSG>(std::move(text), kind);
    m->ticker.setSpeed(2.0f);
    questMessages.push_back(std::move(m));
}

void LobbyManager::drawQuestMessage() {
    // One quest message shows at a time, always the oldest, and the others wait behind it.
    if (questMessages.empty()) return;
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = g->findAnimation("common_mainmenu");
    GAME_MSG& m = *questMessages.front();
    const float ds = g->scale;
    const int row = m.phase == 0 ? 24 : 25;
    g->setAniSize(0.9f);
    g->setObjStrAllFrame(ani, row, 10, RXStringTable::text(m.kind != 0 ? 368 : 367));
    g->setObjStrAllFrame(ani, row, 4, m.text);
    if (m.phase == 2) g->setAlphaF(clamp01(m.fade));
    const bool ended = g->drawAni(ani, g->centerX, g->centerY - 170.0f * ds, row, &m.ticker);
    g->setAlphaF(1.0f);
    g->setAniSize(1.0f);
    if (m.phase == 0) {
        // Without the sheet the animation might not report an end, so a missing one moves on at
        // once and cannot block the queue.
        if (ended || !ani) {
            m.phase = 1;
            // Here fade serves as a hold timer, not as opacity: 3.0 falling by 2 a second keeps
            // the message up for 1.5 s.
            m.fade = 3.0f;
            m.ticker.reset(-1);
        }
    } else if (m.phase == 1) {
        m.fade -= 2.0f * g->frameTime;
        if (m.fade <= 0.0f) {
            m.phase = 2;
            m.fade = 1.0f;
        }
    } else {
        m.fade -= 4.0f * g->frameTime;
        // Removing the entry ends the message m refers to, so nothing may use m after this.
        if (m.fade <= 0.0f) questMessages.erase(questMessages.begin());
    }
}

void LobbyManager::setBroadCastMessage(std::string text, int kind, _FILETIME start, unsigned char repeat, int delay,
                                       int count) {
    // A message of non-zero kind replaces the whole queue. One of kind 0 joins the end, and is
    // dropped without notice when the queue is full.
    if (kind != 0) {
        broadcastMessages.clear();
    } else if (static_cast<int>(broadcastMessages.size()) >= kMaxBroadcasts) {
        return;
    }
    auto m = std::make_unique<BROADCAST_MSG>(std::move(text), kind, start);
    m->repeat = repeat;
    m->delay = delay;
    m->repeatsLeft = count;
    broadcastMessages.push_back(std::move(m));
}

void LobbyManager::drawBroadCasttMessage() {
    if (broadcastMessages.empty()) return;
    RXGraphics* g = RXGraphics::Instance();
    const float ds = g->scale;
    // Only the front entry is looked at, so one whose start lies in the future also holds back
    // those behind it.
    BROADCAST_MSG& m = *broadcastMessages.front();
    RXAnimationInfo* ui = GameManager::Instance()->commonUIAni;
    // Waiting for its start (a repeat waits its delay the same way).
    if (app::FT2ULL(app::FTGetNow()) < app::FT2ULL(m.start)) return;
    const bool inGame = GameCanvas::Instance() && GameCanvas::Instance()->gameState == 1;
    // A non-zero kind is centred near the top. Kind 0 sits near the right edge in game and at the
    // top left otherwise.
    Vec2 at = m.kind != 0 ? Vec2(g->centerX, 60.0f * ds)
                          : (inGame ? Vec2(g->width - 550.0f * ds, 80.0f * ds) : Vec2(80.0f * ds, -5.0f * ds));
    const float boxX = m.kind != 0 ? at.x - 200.0f * ds : at.x + 40.0f * ds;
    const float boxW = (m.kind != 0 ? 400.0f : 410.0f) * ds;
    const float minimum = m.kind != 0 ? 3.0f : 5.0f;
    g->setAniSize(1.0f);
    if (m.phase == 2) g->setAlphaF(clamp01(m.fade));
    if (m.kind != 0)
        g->drawAniOneFrame(ui, at, kBroadcastRow, 0, nullptr);
    else
        g->drawAni(ui, at, m.phase == 2 ? 18 : 14, &m.ticker);
    g->fntSetSize(0.5f * ds);
    g->setColor(255, 255, 255);
    // Keeps the moving text within the box; the clip is lifted again before anything else is
    // drawn.
    g->setClip(boxX, at.y + 20.0f * ds, boxW, 40.0f * ds, 0);
    const bool scrolledThrough = g->drawMovingString(boxX, at.y + 40.0f * ds, boxW, m.text, 0x01);
    g->recoverClip();
    g->setAlphaF(1.0f);
    m.shown += g->frameTime;
    // Both conditions must hold: a short text stays for its minimum time, and a long one stays
    // until it has scrolled through once. The phase goes straight from 0 to 2.
    if (m.phase == 0 && m.shown >= minimum && scrolledThrough) {
        m.phase = 2;
        m.fade = 1.0f;
        m.ticker.reset(1);
    } else if (m.phase == 2) {
        m.fade -= 2.0f * g->frameTime;
        if (m.fade <= 0.0f) {
            // repeatsLeft counts the showings after the first, so a repeating message with a count
            // of 2 is shown three times.
            if (m.repeat && m.repeatsLeft > 0) {
                --m.repeatsLeft;
                m.phase = 0;
                m.shown = 0.0f;
                // The delay is expressed as a new start time, so the check at the top does the
                // waiting. The message keeps its place at the front meanwhile.
                m.start = app::FTAddSec(app::FTGetNow(), m.delay);
                m.ticker.reset(1);
                // The scroll position belongs to the graphics object, not to the message, so it is
                // reset for the next showing to begin at the start of its text.
                g->resetTextMovingTicker();
            } else {
                // m is gone after this line; only the graphics object is used below.
                broadcastMessages.erase(broadcastMessages.begin());
                g->resetTextMovingTicker();
            }
        }
    }
}
