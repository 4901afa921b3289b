// LobbyEventAssetConsume: the spending event's main view, its claims and its shop.
#include "events/LobbyEventAssetConsume.h"

#include <algorithm>

#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/EventActions.h"
#include "events/EventPackageInfo.h"
#include "events/EventSheets.h"
#include "events/QuestInfo.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "online/HttpManager.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

namespace {

constexpr int kTextShortOfPrice = 836;
constexpr int kTextBuyConfirm = 66;
constexpr int kAssetConsumeTextBuyLimit = 1497;
constexpr int kGoodsPerRow = 3;
// The rows take touches once the opening has nearly ended.
constexpr float kListInputScale = 0.9f;
constexpr float kStepIconSize = 1.3f, kClaimedSize = 1.2f;
constexpr float kRowIconSize = 0.7f;
// The close result that opens the ranking view.
constexpr int kResultRanking = 1;
// "velmarch_menu1": the dim area around a popup (a tap outside it closes).
constexpr int kAssetConsumeMenu1DimRow = 48, kAssetConsumeMenu1DimFrame = 5;

UserDataManager* assetConsumeUser() { return UserDataManager::Instance(); }

// A name that stays a plain file name inside the animation folder.
bool isPlainName(const std::string& name) {
    // Refuses an empty name, either kind of slash, ".." anywhere (so "a..b" too) and an embedded
    // zero character, at which a C-style file call would cut the name short.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

LobbyEventAssetConsume::LobbyEventAssetConsume() {
    menuAni = takeEventSheet("velmarch_menu");
    menu1Ani = takeEventSheet("velmarch_menu1");
}

std::string LobbyEventAssetConsume::animationName(const AssetConsumptionEventInfo& e) {
    // Kinds 7 and 9 have fixed sheets; the others are named by the event itself, and only those
    // names need the check below.
    if (e.kind == 7) return "Event4";
    if (e.kind == 9) return "Event4_1";
    // The name comes from the downloadable event table.
    if (!isPlainName(e.name)) {
        std::string shown;
        // Zero characters are shown as '?', so they cannot end the log line early.
        for (char c : e.name) shown += c ? c : '?';
        platform::log("event animation refused: \"" + shown + "\"");
        return "";
    }
    return e.name;
}

std::string LobbyEventAssetConsume::periodText(const AssetConsumptionEventInfo& e) {
    return LobbyMain::consumeEventDates(e);
}

platform::Vec2 LobbyEventAssetConsume::anchor() const {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->centerX, g->centerY - kAnchorRise * g->scale);
}

void LobbyEventAssetConsume::init(AssetConsumptionEventInfo* e) {
    event = e;
    // The lists hold plain pointers to quests the event owns. They are emptied before the null
    // check, so init with no event leaves no pointer to an earlier event's quests.
    for (std::vector<QuestInfo*>& list : stepLists) list.clear();
    if (!e) return;
    for (const std::unique_ptr<QuestInfo>& q : e->quests) {
        // The quest's ID is the step it belongs to, not a number of its own, so several quests
        // share one. Within a step they keep the order of the event's list, which stepQuest relies
        // on: the last one is the step's own reward.
        const int step = q->get(QuestInfo::ID).getInt();
        if (step >= 0 && step < static_cast<int>(stepLists.size())) stepLists[static_cast<std::size_t>(step)].push_back(q.get());
    }
    eventAniName = animationName(*e);
    // A refused name leaves no sheet. setScroll and drawMainView both check for that, as areas and
    // rows are measured and drawn from it.
    eventAni = eventAniName.empty() ? nullptr : takeEventSheet(eventAniName);
    RXGraphics* g = RXGraphics::Instance();
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, g->height - RXGraphics::kDesignHeight * g->scale);
    // The state, the tab and the sheet have to be in place before setStepTap below, because it
    // calls setScroll, which reads all three to size the list.
    drawState = STATE_MAIN;
    showPopup(0, 0);
    // -1 matches no step, so setStepTap cannot take its early return when the event opens on the
    // step that was selected last time.
    selectStep = -1;
    selectTap = TAB_QUEST;
    refreshEventBadges(*e);
    setStepTap(e->currentStep);
    // The score reaches the board here, at each opening; owed until the update is answered
    // (one cut off goes up at the next boot).
    const std::string board = e->rankingBoard();
    if (!board.empty()) {
        e->oweBoardScore();
        // Filled in before the send, which is given the address of this record.
        e->myRanking.score = e->totalSpent;
        if (HttpManager* http = assetConsumeUser()->getHttpManager()) http->doNetSendUpdateRanking(board, &e->myRanking);
    }
}

void LobbyEventAssetConsume::setStepTap(int step) {
    // The selected step is refused as well, so tapping it again does not throw the list back to
    // its start.
    if (!event || step == selectStep || step < 0 || step >= static_cast<int>(stepLists.size())) return;
    // Steps above the event's current one are locked; with currentStep 2, steps 0 to 2 can be
    // selected.
    if (step > event->currentStep) return;
    selectStep = step;
    setScroll(0);
    countCleared();
}

// Counts the rewarded spend quests of the selected step. The step bar and the step reward are
// drawn from this number, so it has to be refreshed after each step change and each claim.
void LobbyEventAssetConsume::countCleared() {
    clearCount = 0;
    for (QuestInfo* q : stepSpendQuests())
        if (q->get(QuestInfo::REWARD_TAKEN) == 1) ++clearCount;
}

// Selecting a tab rebuilds the list through setScroll, since row height and row count differ
// between tabs. The selected tab and numbers outside the range change nothing.
void LobbyEventAssetConsume::setTap(int tab) {
    if (tab == selectTap || tab < TAB_QUEST || tab > TAB_SHOP) return;
    selectTap = tab;
    setScroll(0);
}

// The step's quests without the last one, which is the step reward. A step with 5 quests gives 4
// here; one with a single quest gives none, and stepQuest still returns it.
std::vector<QuestInfo*> LobbyEventAssetConsume::stepSpendQuests() const {
    if (selectStep < 0 || selectStep >= static_cast<int>(stepLists.size())) return {};
    const std::vector<QuestInfo*>& list = stepLists[static_cast<std::size_t>(selectStep)];
    if (list.empty()) return {};
    return std::vector<QuestInfo*>(list.begin(), list.end() - 1);
}

QuestInfo* LobbyEventAssetConsume::stepQuest() const {
    if (selectStep < 0 || selectStep >= static_cast<int>(stepLists.size())) return nullptr;
    const std::vector<QuestInfo*>& list = stepLists[static_cast<std::size_t>(selectStep)];
    return list.empty() ? nullptr : list.back();
}

// Row i on screen is not quest i: it goes through the order getClearList left in the user's
// displayList. That list belongs to the player data, not to this screen, so both the row and the
// index found there are range-checked, and null means there is nothing to draw.
QuestInfo* LobbyEventAssetConsume::questRow(int i) const {
    const std::vector<QuestInfo*> quests = stepSpendQuests();
    const std::vector<int>& order = assetConsumeUser()->displayList;
    if (i < 0 || i >= static_cast<int>(order.size())) return nullptr;
    const int at = order[static_cast<std::size_t>(i)];
    return at >= 0 && at < static_cast<int>(quests.size()) ? quests[static_cast<std::size_t>(at)] : nullptr;
}

int LobbyEventAssetConsume::shopRows() const {
    return event ? static_cast<int>(event->legendShop.size()) / kGoodsPerRow : 0;
}

// Puts the claimable quests first and keeps the step's order within both groups: of four quests
// with only number 2 claimable, the order is 2, 0, 1, 3. Indices are stored rather than pointers,
// and they refer to stepSpendQuests of the selected step, so a step change needs a new list.
void LobbyEventAssetConsume::getClearList() {
    std::vector<int>& order = assetConsumeUser()->displayList;
    order.clear();
    const std::vector<QuestInfo*> quests = stepSpendQuests();
    for (int i = 0; i < static_cast<int>(quests.size()); ++i)
        if (quests[static_cast<std::size_t>(i)]->isCanReward()) order.push_back(i);
    for (int i = 0; i < static_cast<int>(quests.size()); ++i)
        if (!quests[static_cast<std::size_t>(i)]->isCanReward()) order.push_back(i);
}

// Sets up the one scroll record that the tabs and both ranking views share: how many rows, how
// tall, and which panel area is the window. It has to run after each change of tab, step or view,
// because the drawing code takes its row count and row height from this record. The argument is
// not used.
void LobbyEventAssetConsume::setScroll(int) {
    RXGraphics* g = RXGraphics::Instance();
    int count = 0;
    // In the other views the count stays 0 here and is set by their own blocks below.
    if (drawState == STATE_MAIN && event) {
        if (selectTap == TAB_QUEST) count = static_cast<int>(stepSpendQuests().size());
        if (selectTap == TAB_PACKAGE) count = static_cast<int>(event->packages.size());
        if (selectTap == TAB_SHOP) count = shopRows();
        if (selectTap != TAB_SHOP) getClearList();
    }
    int row = selectTap == TAB_SHOP ? kRowGoods : selectTap == TAB_PACKAGE ? kRowPackage : kRowQuest;
    int panel = kRowPanel;
    // The ranking view lists the own row and then every ranker; the reward view every band.
    if (drawState == STATE_RANKING) {
        // The extra row is the player's own: 100 rankers give 101 rows.
        count = event ? static_cast<int>(event->topRankers.size()) + 1 : 0;
        row = kRowRankRow;
        panel = kRowRankPanel;
    }
    if (drawState == STATE_RANK_REWARD) {
        count = event ? static_cast<int>(event->rankRewards.size()) : 0;
        row = kRowRewardRow;
        panel = kRowRewardPanel;
    }
    const float top = anchor().y + (eventAni ? g->getAreaY(eventAni, panel, 0, 0) : 0.0f);
    const float height = eventAni ? std::max(0.0f, g->getAreaH(eventAni, panel, 0, 0)) : 0.0f;
    // Row positions are multiples of this size, so it is kept at 1 or more even without a sheet or
    // with an empty area.
    const int itemSize = eventAni ? std::max(1, static_cast<int>(g->getAreaH(eventAni, row, 0, 0))) : 1;
    g->setScroll(&scroll, count, static_cast<int>(top), itemSize, 0, 0, static_cast<int>(height), 0, 70, false, 0,
                 1.0f);
    // A new tab's list stands at its start at once rather than sliding in.
    scroll.shown = scroll.target;
    // The window spans the full screen width and only its top and height come from the panel.
    // openList uses it both to take the drag and to clip the rows.
    scroll.windowX = 0.0f;
    scroll.windowY = top;
    scroll.windowW = g->width;
    scroll.windowH = height;
}

// --- Claims and purchases

void LobbyEventAssetConsume::doGetQuestReward(QuestInfo* quest) {
    if (!event || !quest) return;
    // Read before the claim, so the choice below rests on what was tapped and not on what the
    // claim may change in the quest.
    const bool stepQuest = quest->get(QuestInfo::KIND) == AssetConsumptionEventInfo::kStepQuest;
    if (!claimAssetEventQuest(*event, *quest).applied) return;
    // A claimed step reward may have raised the event's step, and the view then follows it. If the
    // step is still the same, setStepTap returns at once, which is why the order and the count are
    // refreshed below in either case.
    if (stepQuest) setStepTap(event->currentStep);
    getClearList();
    countCleared();
}

// Checks before asking: goods the player cannot buy give a message, goods failing the second check
// give nothing, and only then does the confirmation appear. The purchase itself waits for that
// popup's button, so this screen and the goods record have to outlive the popup.
void LobbyEventAssetConsume::doButtonBuyGoods(LegendryShopGoods* goods) {
    if (!goods) return;
    PopupManager* popup = PopupManager::Instance();
    if (!goods->isCanBuyGoods()) {
        popup->setPopup(0, 0, RXStringTable::text(kTextShortOfPrice), 0.0f);
        return;
    }
    if (!goods->isCanBuyNotExist()) return;
    popup->setPopup(0, 1,
                    LobbyManager::Instance()->getItemName(goods->reward.itemId) + RXStringTable::text(kTextBuyConfirm),
                    0.0f);
    popup->setButtonAction0([this, goods] { doBuyGoods(goods); }, true);
}

void LobbyEventAssetConsume::doBuyGoods(LegendryShopGoods* goods) {
    if (event && goods) buyAssetEventGoods(*event, *goods);
}

// An entry without a catalogue package does nothing. The rest of the purchase belongs to the store
// manager, which makes its own checks first.
void LobbyEventAssetConsume::doButtonBuyOneackage(EventPackageInfo* entry) {
    if (!entry || !entry->package) return;
    assetConsumeUser()->getStoreManager()->doCheckBeforePurchasePackage(entry->package);
}

// Goes back to the main tab. Events of the shared kinds also reopen the list popup, which is shown
// after the state change.
void LobbyEventAssetConsume::doExitEvent() {
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    if (!main) return;
    main->setState(LobbyMain::kTabMain);
    if (event && event->isShared()) main->doShowConsumeEventListPopup();
}

void LobbyEventAssetConsume::doButtonShowRanking() {
    if (!event) return;
    const std::string board = event->rankingBoard();
    if (board.empty()) return;
    HttpManager* http = assetConsumeUser()->getHttpManager();
    if (!http) return;
    // The action is registered before the request goes out, so the answer finds it. The answer is
    // to fill the event's own ranker list and own record, whose addresses are passed along, and
    // showTopRankers then opens the view.
    http->setOkAction([this] { showTopRankers(); });
    http->doNetSendGetTopRankers(board, &event->topRankers, &event->myRanking);
}

// --- Drawing

void LobbyEventAssetConsume::drawMain(unsigned char inputEnabled) {
    // The state is tested afresh before each view. When the main view closes towards the ranking,
    // a state changed in that call is drawn by the ranking in the same frame instead of leaving
    // one frame empty.
    if (drawState == STATE_MAIN) drawMainView(inputEnabled != 0);
    if (drawState == STATE_RANKING) drawRanking(inputEnabled);
    if (drawState == STATE_RANK_REWARD) drawRankingReward(inputEnabled);
}

// Draws the lobby, the fade and the panel on top, from back to front. Sizes and offsets are
// multiplied by popupScale, so the whole panel grows and shrinks as one while it opens and closes.
void LobbyEventAssetConsume::drawMainView(bool enabled) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    // The lobby behind is drawn with its input flag at 0, so that taps meant for the panel do not
    // reach it.
    if (main) main->drawMain(0);
    drawFade();
    // The stored result decides where to go: 1 opens the ranking, anything else, such as the -1 of
    // the close action, leaves the event. The return keeps the panel from being drawn after its
    // view was left.
    if (getPopupScale()) {
        const int result = popupResult;
        if (result == kResultRanking) {
            openView(STATE_RANKING);
        } else {
            doExitEvent();
        }
        return;
    }
    g->resetButton();
    if (!event || !eventAni) return;
    // One value gates the tabs, steps, lists and the back button, so they start and stop taking
    // input together.
    const bool input = enabled && popupOpening != 0;
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    platform::Vec2 centre(g->centerX, g->centerY);
    if (main && main->menu1Ani) g->drawEmptyButton(main->menu1Ani, kAssetConsumeMenu1DimRow, kAssetConsumeMenu1DimFrame, 0, centre, close, input, nullptr, false, 0, 1);

    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    const float k = g->scale * popupScale;
    const platform::Vec2 at = anchor();

    // The panel: title, period, the step bar and the total spent.
    const std::vector<QuestInfo*> spend = stepSpendQuests();
    const int goal = static_cast<int>(spend.size());
    g->setObjStr(eventAni, kRowPanel, 0, kObjPeriod, periodText(*event));
    g->setObjStr(eventAni, kRowPanel, 0, kObjBarText, std::to_string(clearCount) + "/" + std::to_string(goal));
    g->setObjStr(eventAni, kRowPanel, 0, kObjTotal, RXUtil::addComma(event->totalSpent));
    g->setObjStr(eventAni, kRowPanel, 0, kObjBalance,
                 RXUtil::addComma(assetConsumeUser()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(kShopCurrency))));
    QuestInfo* last = stepQuest();
    const bool hasStepReward = last && last->rewardCount > 0;
    g->setObjStr(eventAni, kRowPanel, 0, kObjRewardAmount,
                 hasStepReward ? RXUtil::addComma(last->rewards[0].amount) : std::string(" "));
    g->drawAniOneFrame(eventAni, at, kRowPanel, 0, nullptr);
    const platform::Vec2 bar = g->getObjPos(eventAni, kRowPanel, 0, kObjBar, const_cast<platform::Vec2*>(&at));
    const float barW = g->getAreaW(eventAni, kRowStepBar, 0, 0) * popupScale;
    // The filled part is the full bar cut off by a clip: 3 of 4 quests on a bar 200 wide show 150.
    // The goal test also keeps a step without spend quests from dividing by zero.
    if (goal > 0 && clearCount > 0) {
        g->setClip(bar.x, bar.y - 100.0f * k, barW * static_cast<float>(clearCount) / static_cast<float>(goal),
                   200.0f * k, 1);
        g->drawAniOneFrame(eventAni, bar, kRowStepBar, 0, nullptr);
        g->reSetClip();
    }

    // Five steps in a row; those above the event's step are locked.
    for (int step = 0; step < AssetConsumptionEventInfo::kSteps; ++step) {
        // Centred on the middle step: steps 0 to 4 sit at -2, -1, 0, 1 and 2 gaps from the anchor.
        const platform::Vec2 p(at.x + (static_cast<float>(step) - 2.0f) * kStepGap * k, at.y - kStepRise * k);
        // Frame 2 is a locked step, 1 the selected one and 0 one that can be chosen. Locked is
        // tested first, and such a step is drawn as a plain picture without a button.
        const int frame = step > event->currentStep ? 2 : step == selectStep ? 1 : 0;
        g->setObjStr(eventAni, kRowStep, frame, 1, std::to_string(step + 1));
        if (frame == 2) {
            g->drawAniOneFrame(eventAni, p, kRowStep, frame, nullptr);
            continue;
        }
        // questReady belongs to the event as a whole, so its dot goes on the current step only.
        const bool dot = step == event->currentStep && event->questReady != 0;
        g->drawButton(eventAni, kRowStep, frame, p, [this, step](int) { setStepTap(step); },
                      {.active = input, .dot = dot});
    }

    // The tabs (2, 1, 0) with their notices, and the ranking button.
    const unsigned char tabDots[3] = {
        event->questReady, event->packageDailyRewards[0].claimable,
        static_cast<unsigned char>(event->legendShopNotice || event->packageDailyRewards[1].claimable)};
    for (int tab = TAB_SHOP; tab >= TAB_QUEST; --tab)
        g->drawButton(eventAni, kRowTab, tab == selectTap ? tab + 3 : tab, at, [this, tab](int) { setTap(tab); },
                      {.active = input, .dot = tabDots[tab]});
    g->drawButton(eventAni, kRowRanking, 0, at, [this](int) { doButtonShowRanking(); },
                  {.active = input, .dot = event->packageDailyRewards[2].claimable});

    // The step reward: claimable once every spend quest of the step is rewarded.
    if (hasStepReward) {
        const platform::Vec2 icon = g->getObjPos(eventAni, kRowPanel, 0, kObjRewardIcon, const_cast<platform::Vec2*>(&at));
        // Compares two numbers of the same selected step. With no spend quests it is 0 == 0, so
        // the reward counts as complete from the start.
        const bool complete = clearCount == goal;
        LobbyManager::Instance()->drawItemIcon(icon, last->rewards[0].itemId, kStepIconSize * popupScale, 1,
                                               complete ? 0 : 1, nullptr);
        if (complete && last->get(QuestInfo::REWARD_TAKEN) == 0)
            g->drawEmptyButton(eventAni, kRowStepReward, 0, 0, icon, [this, last](int) { doGetQuestReward(last); },
                               input, nullptr, true, 0, 0);
        else if (last->get(QuestInfo::REWARD_TAKEN) == 1) {
            g->setAniSize(kClaimedSize * popupScale);
            g->drawAniOneFrame(eventAni, icon, kRowStepReward, 1, nullptr);
            // The size is state of the graphics object, not of one draw call, so it goes back to
            // the popup's scale before the tabs' rows are drawn.
            g->setAniSize(popupScale);
        }
    }

    // Stricter than the panel's own input: the lists wait until the popup is at 0.9 of its size,
    // as their scroll window was measured at full size.
    const bool listInput = input && popupScale >= kListInputScale;
    if (selectTap == TAB_QUEST) drawQuestRows(listInput, at);
    if (selectTap == TAB_PACKAGE) drawPackageRows(listInput, at);
    if (selectTap == TAB_SHOP) drawGoodsRows(listInput, at);
    if (selectTap != TAB_QUEST) {
        const platform::Vec2 daily(at.x + kDailyRewardX * k, at.y - kDailyRewardRise * k);
        // The size is set for the event's own drawing of the daily reward and restored after it.
        // The package tab shows set 0 and the shop tab set 1, matching the dots on the tabs.
        g->setAniSize(kDailyRewardSize * popupScale);
        if (selectTap == TAB_PACKAGE) event->drawPacakgeDailyReward(daily, kDailyRewardSize, input ? 1 : 0);
        if (selectTap == TAB_SHOP) event->drawPacakgeDailyReward_1(daily, kDailyRewardSize, input ? 1 : 0);
        g->setAniSize(popupScale);
    }

    g->drawButton(eventAni, kRowClose, 0, at, close, {.active = input});
    // The back button runs the same close as the close button and the tap outside, so all of them
    // end in the result handling above.
    if (input) g->setBackButtonAction(close, 1);
    // Size and alpha are shared by everything drawn later in the frame, so they must not keep the
    // popup's values.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

// Common start of the three lists: takes the drag, sets the clip and returns the pixel offset of
// the first row. The clip is still on when this returns, so each caller has to end with reSetClip.
int LobbyEventAssetConsume::openList(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    const int offset = g->getScrollPos(&scroll, input ? 1 : 0, 0);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 0);
    return offset;
}

// The vertical centre of row i, not its top: with offset 200 and rows of 100, row 2 lies at 200 +
// 200 + 50 = 450.
float LobbyEventAssetConsume::rowY(int offset, int i) const {
    return static_cast<float>(offset + i * scroll.itemSize) + static_cast<float>(scroll.itemSize) / 2.0f;
}

void LobbyEventAssetConsume::drawQuestRows(bool input, const platform::Vec2& at) {
    RXGraphics* g = RXGraphics::Instance();
    const float k = g->scale * popupScale;
    const int offset = openList(input);
    const float barW = g->getAreaW(eventAni, kRowQuest, 3, 0) * popupScale;
    for (int i = 0; i < scroll.count; ++i) {
        QuestInfo* q = questRow(i);
        if (!q) continue;
        const float y = rowY(offset, i);
        // Rows are skipped with one row height to spare, as y is a centre. With a window from 300
        // to 700 and rows of 100, a row at 190 is skipped and one at 210 is drawn. Since y grows
        // with i, the first row past 800 can end the loop.
        if (y + static_cast<float>(scroll.itemSize) < scroll.windowY) continue;
        if (y - static_cast<float>(scroll.itemSize) > scroll.windowY + scroll.windowH) break;
        const platform::Vec2 p(at.x, y);
        const long long progress = q->get(QuestInfo::PROGRESS).getInt64();
        const long long goal = q->get(QuestInfo::GOAL).getInt64();
        g->setObjStr(eventAni, kRowQuest, 0, kObjQuestText, q->texts[0]);
        g->setObjStr(eventAni, kRowQuest, 0, kObjQuestProgress, std::to_string(progress) + "/" + std::to_string(goal));
        // The texts are set on the sheet's frame, which all rows use in turn. A missing second
        // reward therefore gets a blank, or the amount of an earlier row would show again.
        for (int r = 0; r < 2; ++r)
            g->setObjStr(eventAni, kRowQuest, 0, r == 0 ? kObjQuestAmount1 : kObjQuestAmount2,
                         r < q->rewardCount ? RXUtil::addComma(q->rewards[static_cast<std::size_t>(r)].amount) : " ");
        g->drawAniOneFrame(eventAni, p, kRowQuest, 0, nullptr);
        const platform::Vec2 bar = g->getObjPos(eventAni, kRowQuest, 0, kObjQuestBar, const_cast<platform::Vec2*>(&p));
        if (goal > 0 && progress > 0) {
            // Progress may run past the goal, so the share is capped: 150 of 100 fills the bar and
            // no more.
            const float part = std::min(1.0f, static_cast<float>(progress) / static_cast<float>(goal));
            g->setClip(bar.x, bar.y - 50.0f * k, barW * part, 100.0f * k, 1);
            g->drawAniOneFrame(eventAni, bar, kRowQuest, 3, nullptr);
            g->reSetClip();
        }
        // The tick or the claim button goes on each reward icon, but both buttons claim the same
        // quest, so one tap takes all its rewards.
        for (int r = 0; r < 2 && r < q->rewardCount; ++r) {
            const platform::Vec2 icon =
                g->getObjPos(eventAni, kRowQuest, 0, r == 0 ? kObjQuestIcon1 : kObjQuestIcon2, const_cast<platform::Vec2*>(&p));
            LobbyManager::Instance()->drawItemIcon(icon, q->rewards[static_cast<std::size_t>(r)].itemId,
                                                   kRowIconSize * popupScale, 1, 0, nullptr);
            if (q->get(QuestInfo::REWARD_TAKEN) == 1) g->drawAniOneFrame(eventAni, icon, kRowQuest, 2, nullptr);
            else if (q->isCanReward())
                g->drawEmptyButton(eventAni, kRowQuest, 1, 0, icon, [this, q](int) { doGetQuestReward(q); }, input,
                                   &scroll, r == 0, 0, 0);
        }
    }
    g->reSetClip();
}

void LobbyEventAssetConsume::drawPackageRows(bool input, const platform::Vec2& at) {
    RXGraphics* g = RXGraphics::Instance();
    const int offset = openList(input);
    // The count was taken when the list was set up, so the package list is checked again before it
    // is indexed.
    for (int i = 0; i < scroll.count && i < static_cast<int>(event->packages.size()); ++i) {
        EventPackageInfo* entry = event->packages[static_cast<std::size_t>(i)].get();
        PackageInfo* pack = entry->package;
        // An entry without a catalogue package is left out, and its place in the list stays empty,
        // as positions follow the index.
        if (!pack) continue;
        const platform::Vec2 p(at.x, rowY(offset, i));
        // A limit of 0 means unlimited: the line shows a blank and the sold-out test below never
        // holds. With a limit of 3, two purchases read as 2/3 and still give a button, while 3/3
        // gives the sold-out frame instead.
        const std::string limit = pack->buyLimit >= 1 ? RXStringTable::text(kAssetConsumeTextBuyLimit) + " " +
                                                            std::to_string(pack->buyCount) + "/" +
                                                            std::to_string(pack->buyLimit)
                                                      : std::string(" ");
        g->setObjStr(eventAni, kRowPackage, 0, kObjPackLimit, limit);
        g->setObjStr(eventAni, kRowPackage, 0, kObjPackName, pack->name);
        g->setObjStr(eventAni, kRowPackage, 0, kObjPackAmount,
                     pack->rewards.empty() ? std::string(" ") : "x" + RXUtil::addComma(pack->rewards[0]->amount));
        g->setObjStr(eventAni, kRowPackage, 0, kObjPackAmount2,
                     pack->rewards.size() < 2 ? std::string(" ") : RXUtil::addComma(pack->rewards[1]->amount));
        g->setObjStr(eventAni, kRowPackage, 0, kObjPackPrice, pack->priceText);
        g->drawAniOneFrame(eventAni, p, kRowPackage, 0, nullptr);
        if (pack->rewards.size() >= 2) {
            const platform::Vec2 icon =
                g->getObjPos(eventAni, kRowPackage, 0, kObjPackIcon, const_cast<platform::Vec2*>(&p));
            LobbyManager::Instance()->drawItemIcon(icon, pack->rewards[1]->itemId, kRowIconSize * popupScale, 1, 0,
                                                   nullptr);
        }
        if (pack->buyLimit >= 1 && pack->buyCount >= pack->buyLimit)
            g->drawAniOneFrame(eventAni, p, kRowPackage, 2, nullptr);
        else
            g->drawButton(eventAni, kRowPackage, 1, p, [this, entry](int) { doButtonBuyOneackage(entry); },
                          {.active = input, .scroll = &scroll});
    }
    g->reSetClip();
}

void LobbyEventAssetConsume::drawGoodsRows(bool input, const platform::Vec2& at) {
    RXGraphics* g = RXGraphics::Instance();
    const int offset = openList(input);
    const float cellW = g->getAreaW(eventAni, kRowGoods, 0, 0) * popupScale;
    for (int row = 0; row < scroll.count; ++row) {
        const float y = rowY(offset, row);
        for (int c = 0; c < kGoodsPerRow; ++c) {
            // Three goods to a row, numbered across: row 1, column 2 is item 5.
            const std::size_t index = static_cast<std::size_t>(row * kGoodsPerRow + c);
            if (index >= event->legendShop.size()) break;
            LegendryShopGoods* goods = event->legendShop[index].get();
            // Columns 0, 1 and 2 lie one cell left of the anchor, on it and one cell right of it.
            const platform::Vec2 p(at.x + (static_cast<float>(c) - 1.0f) * cellW, y);
            g->setObjStr(eventAni, kRowGoods, 0, kObjGoodsName, LobbyManager::Instance()->getItemName(goods->reward.itemId));
            g->setObjStr(eventAni, kRowGoods, 0, kObjGoodsAmount, "x" + RXUtil::addComma(goods->reward.amount));
            g->setObjStr(eventAni, kRowGoods, 0, kObjGoodsPrice, RXUtil::addComma(goods->priceAmount));
            g->drawAniOneFrame(eventAni, p, kRowGoods, 0, nullptr);
            // The button is drawn whether or not the goods were bought; a tap goes through the
            // checks in doButtonBuyGoods. The dot marks goods flagged as affordable.
            g->drawButton(eventAni, kRowGoods, 1, p, [this, goods](int) { doButtonBuyGoods(goods); },
                          {.active = input, .scroll = &scroll, .dot = goods->affordable});
            LobbyManager* lobby = LobbyManager::Instance();
            lobby->drawItemIcon(g->getObjPos(eventAni, kRowGoods, 0, kObjGoodsIcon, const_cast<platform::Vec2*>(&p)),
                                goods->reward.itemId, kRowIconSize * popupScale, 1, 0, nullptr);
            lobby->drawItemIcon(
                g->getObjPos(eventAni, kRowGoods, 0, kObjGoodsPriceIcon, const_cast<platform::Vec2*>(&p)),
                goods->priceItem, 0.35f * popupScale, 0, 0, nullptr);
            // Comes last in the cell, so the mark lies over the button and the icons.
            if (goods->bought == 1) g->drawAniOneFrame(eventAni, p, kRowGoods, 2, nullptr);
        }
    }
    g->reSetClip();
}
