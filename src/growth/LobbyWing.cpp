// LobbyWing: tabs, the frame, the level-up tab, the trait tree with its drag, the skin tab and
// the button actions.
#include "growth/LobbyWing.h"

#include <algorithm>
#include <string>

#include "battle/PlayerManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/GrowthScreen.h"
#include "growth/GrowthShortcuts.h"
#include "growth/WingActions.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "player/WingInfo.h"
#include "player/WingTraitInfo.h"

namespace {

// "velmarch_menu" rows (sequences) of the screen.
constexpr int kLevelRow = 61;
constexpr int kPanelFrame = 0;  // every tab's panel background is frame 0 of its row
constexpr int kLevelTextsFrame = 1;
constexpr int kTrainFrame = 2;
constexpr int kTrainAllFrame = 3;
constexpr int kFirstTabFrame = 4;  // 4/6/8 chosen, 5/7/9 not
constexpr int kAttachFrame = 10;
constexpr int kDetachFrame = 11;
constexpr int kGaugeFrame = 12;
constexpr int kPrevFrame = 17;
constexpr int kNextFrame = 18;
constexpr int kStoreFrame = 21;
constexpr int kDungeonFrame = 22;
constexpr int kTraitStoreFrame = 23;
constexpr int kTraitDungeonFrame = 24;
// Objects of frame 1.
constexpr int kWingNameObject = 0;
constexpr int kCloudObject = 1;
constexpr int kWingLevelObject = 2;
constexpr int kNextLevelObject = 3;
constexpr int kBonusObject = 4;      // 4 to 6
constexpr int kNextBonusObject = 7;  // 7 to 9
constexpr int kDescObject = 10;
constexpr int kUnlockObject = 11;
constexpr int kItemObject = 12;
constexpr int kWingObject = 13;
constexpr int kGaugeLevelObject = 14;
constexpr int kGaugeCountObject = 15;
constexpr int kHelpObject = 16;
constexpr int kNeedObject = 2;  // of the training buttons
constexpr int kGaugeCentreObject = 2;
constexpr int kTraitRow = 62;
constexpr int kTraitCoverFrame = 1;
// Objects of frame 2: 1 name, 2 level/maximum, 3 level, 4 description, 5 and 6 the next level's,
// 7 the icon's place, 8 the items' place.
constexpr int kNodePanelFrame = 2;
constexpr int kSkinRow = 63;
// Objects of frame 1: 1 name, 3 the grade ability, 4 and 5 its value now and next, 6 and 7 the
// grade now and next, 8 MAX, 9 the description, 10 the items' place, 11 the list's top left.
constexpr int kSkinTextsFrame = 1;
constexpr int kUpgradeFrame = 3;
constexpr int kUpgradePressedFrame = 4;
constexpr int kSkinAttachFrame = 5;
constexpr int kSkinDetachFrame = 6;
constexpr int kSkinCellFrame = 7;
constexpr int kTreeRow = 64;
constexpr int kTreeBackFrame = 0;
constexpr int kTreeNodesFrame = 1;
constexpr int kTreeOverFrame = 2;
constexpr int kTreeLinksFrame = 3;
constexpr int kLockedNodeRow = 65;
constexpr int kOpenNodeRow = 66;
constexpr int kCloudRow = 67;
constexpr int kTraitIconRow = 114;  // the trait nodes' icons, frame = icon
constexpr int kSelectedNodeRow = 69;
constexpr int kLockRow = 70;
constexpr int kLockFrame = 31;
constexpr int kWingLockObject = 1;
constexpr int kEquippedRow = 85;
constexpr int kDecorationRow = 42;
constexpr int kScreenFrameRow = 23;
constexpr int kScreenFrame = 14;
// "velmarch_menu1": the level-up effects and the help button.
constexpr int kEffectWingRow = 34;
constexpr int kEffectGaugeRow = 35;
constexpr int kWingHelpRow = 3;
constexpr int kWingHelpFrame = 7;

constexpr int kWingTextUpgrade = 10;
constexpr int kWingTextUnequip = 611;
constexpr int kWingTextEquip = 612;
constexpr int kTextUnlock = 1621;
constexpr int kWingTextLevelPrefix = 1631;
constexpr int kWingHelpTopic = 2004;
constexpr int kWingMaterial = ItemInfo::WING_MATERIAL;
constexpr int kTraitMaterial = ItemInfo::WING_TRAIT_MATERIAL;
constexpr int kTrialDungeon = 5;
constexpr int kWingDungeonScrollItem = 5;
constexpr int kWingStorePackageCategory = 1;
constexpr int kWingStoreScrollItem = 1;
constexpr float kCloudRise = 300.0f;
constexpr float kWingPanelBottom = 1240.0f;  // where the tabs' panel plate ends, from the origin
constexpr float kWingEffectSize = 1.5f;
constexpr float kWingEffectDrop = 30.0f;
constexpr float kSelectedNodeSize = 1.25f;
constexpr float kNodeLabelRise = 25.0f;
constexpr float kDragDivisor = 0.9f;
constexpr float kTreeSpeed = 10.0f;
constexpr platform::Vec2 kWingAniOffset{25.0f, 10.0f};
const char* const kDefaultWingAni = "Back_decoration";

RXGraphics* wingGfx() { return RXGraphics::Instance(); }
UserDataManager* wingUser() { return UserDataManager::Instance(); }
long long owned(int item) {
    ItemInfo* wingItems = wingUser()->getItemInfo();
    return wingItems ? wingItems->get(static_cast<ItemInfo::ETYPE>(item)).get() : 0;
}
int wingValueOf(WingInfo* wing, int v) { return wing ? wing->get(v).getInt() : 0; }
std::string wingLevelText(long long level) { return RXStringTable::text(kWingTextLevelPrefix) + std::to_string(level); }
std::string percentText(int value) { return RXUtil::addComma(RXInteger(static_cast<long long>(value / 100))) + "%"; }
RXAnimationInfo* battleAni(const std::string& name) {
    PlayerManager* battle = PlayerManager::getActive();
    return battle ? battle->getPlayerAni(name) : nullptr;
}

}  // namespace

LobbyWing::LobbyWing() : preview(std::make_unique<WingTraitInfo>()) {
    RXGraphics* g = wingGfx();
    graphics = g;
    menuUnitAni = g->findAnimation("menu_unit");
    menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    menu1Ani = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    for (RXTicker* t : {&cloudTicker, &selectionTicker, &decorationTicker, &equippedTicker, &wingTicker}) t->reset(-1);
    for (RXTicker& t : effectTickers) t.reset(1);
    state = -1;
}

LobbyWing::~LobbyWing() = default;

PlayerBattleInfo* LobbyWing::profile() const { return wingUser()->getPlayerBattleInfo(); }

int LobbyWing::indexOf(WingInfo* wing) const {
    PlayerBattleInfo* p = profile();
    if (!p || !wing) return -1;
    auto& list = p->getWingList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == wing) return static_cast<int>(i);
    return -1;
}

void LobbyWing::init() {
    RXGraphics* g = wingGfx();
    if (!menuUnitAni) menuUnitAni = g->findAnimation("menu_unit");
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, g->height - 1400.0f * g->scale);
    wingAni = battleAni(kDefaultWingAni);
    readTreeGeometry();
    selectedTab = 0;
    state = -1;
    setState(kTabLevelup);
    for (RXTicker& t : nodeTickers) t.reset(-1);
    selectedNode = nullptr;
}

void LobbyWing::readTreeGeometry() {
    RXGraphics* g = wingGfx();
    const platform::Vec2 o = g->lobbyLayoutOrigin;
    // The view reaches from under the tabs down to the node panel: on a taller phone it shows
    // more of the tree.
    const float rise = topLift();
    if (AREARECT* r = menuAni ? g->getHitRectByIdx(menuAni, kTraitRow, kPanelFrame, 0, 0) : nullptr)
        treeView = platform::Rect(o.x + r->x, o.y + rise + r->y, r->width, r->height - rise);
    if (AREARECT* r = menuAni ? g->getHitRectByIdx(menuAni, kTreeRow, kTreeBackFrame, 0, 0) : nullptr)
        treeExtent = platform::Rect(r->x, r->y, r->width, r->height);
}

void LobbyWing::setState(int tab) {
    if (tab == state) return;
    effectOn = false;
    for (RXTicker& t : effectTickers) t.reset(1);
    stepTime = 0;
    state = tab;
    PlayerBattleInfo* p = profile();
    if (!p) return;
    auto& list = p->getWingList();
    WingInfo* equipped = p->getEquipWing();
    if (tab == kTabLevelup) {
        normalWings.clear();
        for (const auto& w : list) {
            if (w->get(WingInfo::KIND) != WingInfo::kNormal) continue;
            w->calBaseStat();
            normalWings.push_back(w.get());
        }
        selectedWing = normalWings.empty() ? nullptr : normalWings.front();
        if (p->equippedWing > 0 && equipped && equipped->get(WingInfo::KIND) == WingInfo::kNormal)
            selectedWing = equipped;
        selectedIndex = indexOf(selectedWing);
    } else if (tab == kTabTrait) {
        readTreeGeometry();
        const float bottom = treeView.getMaxY();
        treeOffset = platform::Vec2(wingGfx()->centerX, bottom - (treeExtent.origin.y + treeExtent.size.height));
        treeTarget = treeOffset;
        if (!selectedNode && !p->getWingTraitList().empty()) doButtonSelectWingTrait(p->getWingTraitList().front().get());
    } else if (tab == kTabSkin) {
        specialWings.clear();
        for (const auto& w : list)
            if (w->get(WingInfo::KIND) == WingInfo::kSpecial) specialWings.push_back(w.get());
        selectedSpecial = specialWings.empty() ? nullptr : specialWings.front();
        if (p->equippedWing > 0 && equipped && equipped->get(WingInfo::KIND) == WingInfo::kSpecial)
            selectedSpecial = equipped;
        RXGraphics* g = wingGfx();
        const platform::Vec2 o = g->lobbyLayoutOrigin;
        platform::Vec2 at = o;
        const platform::Vec2 area = menuAni ? g->getObjPos(menuAni, kSkinRow, kSkinTextsFrame, 11, &at) : o;
        const int item = static_cast<int>(140.0f * g->scale);
        g->setScroll(&specialScroll, static_cast<int>(specialWings.size()), static_cast<int>(area.x), item, 0,
                     static_cast<int>(60.0f * g->scale), static_cast<int>(600.0f * g->scale), 0,
                     static_cast<int>(70.0f * g->scale), false, 0, 1.0f);
        specialScroll.windowX = area.x;
        specialScroll.windowY = area.y;
        specialScroll.windowW = 600.0f * g->scale;
        specialScroll.windowH = 150.0f * g->scale;
    }
}

void LobbyWing::doButtonTap(int tab) {
    if (tab == selectedTab && tab == state) return;
    selectedTab = tab;
    setState(tab);
}

void LobbyWing::startLevelupEffect() {
    effectOn = true;
    for (RXTicker& t : effectTickers) t.reset(1);
}

// --- The frame

void LobbyWing::drawMain(unsigned char enabled) {
    RXGraphics* g = wingGfx();
    LobbyMain* m = LobbyManager::Instance()->lobbyMain;
    const platform::Vec2 o = g->lobbyLayoutOrigin;
    growth::dimUnderHeader(o.y);
    if (!menuAni || !profile()) return;
    growth::drawUnderHeader(menuAni, o, kScreenFrameRow, kScreenFrame);
    // Above the origin on a taller phone the backdrop goes on up to the main header.
    if (topLift() < 0.0f) growth::drawUnderHeader(menuAni, topPoint(), kScreenFrameRow, kScreenFrame, o.y);
    const bool input = enabled != 0;
    switch (state) {
        case kTabLevelup:
            drawLevelupTab(input && !effectOn);
            break;
        case kTabTrait:
            drawTraitTab(input);
            break;
        case kTabSkin:
            drawSkinTab(input);
            break;
        default:
            break;
    }
    // The back key does what the bar's first button does.
    if (m) {
        const bool mainFree = m->drawState == 0;
        m->drawMainMenu(mainFree ? 1 : 0);
        if (mainFree) g->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarHero); }, input ? 1 : 0);
    }
    drawFade();
}

float LobbyWing::topLift() const { return growth::TallBands{wingGfx()->lobbyLayoutOrigin}.lift(); }

platform::Vec2 LobbyWing::topPoint() const { return growth::TallBands{wingGfx()->lobbyLayoutOrigin}.top(); }

platform::Vec2 LobbyWing::middlePoint() const { return growth::TallBands{wingGfx()->lobbyLayoutOrigin}.middle(); }

platform::Vec2 LobbyWing::tabAnchor() const { return growth::TallBands{wingGfx()->lobbyLayoutOrigin}.tabAnchor(); }

void LobbyWing::drawPanel(int row) {
    growth::TallBands{wingGfx()->lobbyLayoutOrigin}.drawStretched(
        kWingPanelBottom, [&](platform::Vec2 at) { wingGfx()->drawAniOneFrame(menuAni, at, row, kPanelFrame, nullptr); });
}

void LobbyWing::drawBanded(int row, int frame, std::initializer_list<int> top, std::initializer_list<int> middle) {
    growth::TallBands{wingGfx()->lobbyLayoutOrigin}.drawBanded(menuAni, row, frame, top, middle);
}

void LobbyWing::drawTabFrame(bool tabInput) {
    RXGraphics* g = wingGfx();
    PlayerBattleInfo* p = profile();
    const platform::Vec2 o = g->lobbyLayoutOrigin;
    const platform::Vec2 bottom = tabAnchor();
    platform::Vec2 at = topPoint();
    LobbyMain* m = LobbyManager::Instance()->lobbyMain;
    if (m) {
        const int page = state;
        g->drawButton(m->menu1Ani, kWingHelpRow, kWingHelpFrame,
                      g->getObjPos(menuAni, kLevelRow, kLevelTextsFrame, kHelpObject, &at),
                      [m, page](int) { m->doButtonShowCaseHelpPopup(kWingHelpTopic, page); }, {.active = tabInput});
    }
    drawAni(menuAni, o, kDecorationRow, &decorationTicker);
    const unsigned char dots[3] = {p->wingMaterialBadge, p->wingTraitBadge, p->wingBadge};
    for (int t = 0; t < 3; ++t) {
        const int frame = kFirstTabFrame + 2 * t + (state == t ? 0 : 1);
        g->drawButton(menuAni, kLevelRow, frame, bottom, [this, t](int) { doButtonTap(t); },
                      {.active = tabInput, .dot = dots[t]});
    }
}

void LobbyWing::drawCloud() {
    RXGraphics* g = wingGfx();
    platform::Vec2 at = topPoint();
    platform::Vec2 p = g->getObjPos(menuAni, kLevelRow, kLevelTextsFrame, kCloudObject, &at);
    p.y -= kCloudRise * g->scale;
    g->setClip(treeView.origin.x, treeView.origin.y, treeView.size.width, treeView.size.height, 1);
    drawAni(menuAni, p, kCloudRow, &cloudTicker);
    g->reSetClip();
}

void LobbyWing::drawShortcuts(int dungeonFrame, int storeFrame, bool input) {
    RXGraphics* g = wingGfx();
    const platform::Vec2 o = g->lobbyLayoutOrigin;
    g->drawButton(menuAni, kLevelRow, dungeonFrame, o,
                  [](int) { growth::openDungeonDetail(kWingDungeonScrollItem, kTrialDungeon); }, {.active = input});
    g->drawButton(menuAni, kLevelRow, storeFrame, o,
                  [](int) { growth::openStorePackages(kWingStorePackageCategory, kWingStoreScrollItem); }, {.active = input});
}

// --- The level-up tab

void LobbyWing::drawLevelupTab(bool input) {
    RXGraphics* g = wingGfx();
    PlayerBattleInfo* p = profile();
    LobbyMain* m = LobbyManager::Instance()->lobbyMain;
    const platform::Vec2 o = g->lobbyLayoutOrigin;
    platform::Vec2 at = o;
    WingInfo* w = selectedWing;
    drawPanel(kLevelRow);
    drawCloud();
    const long long level = p->get(PlayerBattleInfo::WING_LEVEL).get();
    const bool atMax = w ? w->isMaxLevel() : true;
    // 1.-3. Name, levels, bonuses and the ability.
    g->setObjStr(menuAni, kLevelRow, kLevelTextsFrame, kWingNameObject, w ? w->name : std::string());
    g->setObjStr(menuAni, kLevelRow, kLevelTextsFrame, kWingLevelObject, atMax ? std::string("MAX") : wingLevelText(level));
    g->setObjStr(menuAni, kLevelRow, kLevelTextsFrame, kNextLevelObject,
                 atMax ? std::string("MAX") : wingLevelText(level + 1));
    for (int i = 0; i < 3; ++i) {
        g->setObjStr(menuAni, kLevelRow, kLevelTextsFrame, kBonusObject + i,
                     percentText(wingValueOf(w, WingInfo::HERO_BONUS)));
        g->setObjStr(menuAni, kLevelRow, kLevelTextsFrame, kNextBonusObject + i,
                     percentText(wingValueOf(w, WingInfo::NEXT_HERO_BONUS)));
    }
    g->setObjStr(menuAni, kLevelRow, kLevelTextsFrame, kDescObject, w ? w->abilities[0].desc : std::string());
    // 4. The unlock text, or the attach / detach button.
    const bool locked = w && level < wingValueOf(w, WingInfo::NEEDED_WING_LEVEL);
    const bool equipped = w && selectedIndex == p->equippedWing;
    g->setObjStr(menuAni, kLevelRow, kLevelTextsFrame, kUnlockObject,
                 locked ? RXUtil::replaceString(RXStringTable::text(kTextUnlock), "[num]",
                                                std::to_string(wingValueOf(w, WingInfo::NEEDED_WING_LEVEL)))
                        : std::string());
    g->setObjStr(menuAni, kLevelRow, equipped ? kDetachFrame : kAttachFrame, 1,
                 RXStringTable::text(equipped ? kWingTextUnequip : kWingTextEquip));
    // 5. The gauge.
    g->setObjStr(menuAni, kLevelRow, kLevelTextsFrame, kGaugeLevelObject, wingLevelText(level));
    const long long progress = p->get(PlayerBattleInfo::WING_TRAINING).get();
    const long long need = wingValueOf(w, WingInfo::LEVELUP_AMOUNT);
    g->setObjStr(menuAni, kLevelRow, kLevelTextsFrame, kGaugeCountObject,
                 atMax ? std::string("MAX") : std::to_string(progress) + " / " + std::to_string(need));
    // The name, the levels, the bonuses and the cloud behind them under the tabs; the wing's
    // place in the middle; the
    // unlock text and the gauge's texts by the buttons.
    drawBanded(kLevelRow, kLevelTextsFrame, {kWingNameObject, 2,           3,  4,  5,  6,  7,  8,  9,  kDescObject,
                                             kItemObject, kHelpObject, 17, 18, 19, 20, 21, 22, 23, kCloudObject},
               {kWingObject});
    if (AREARECT* r = g->getHitRectByIdx(menuAni, kLevelRow, kGaugeFrame, 0, 0)) {
        const float share = atMax ? 1.0f : need > 0 ? std::clamp(static_cast<float>(progress) / need, 0.0f, 1.0f) : 0.0f;
        g->setClip(o.x + r->x, o.y + r->y, r->width * share, r->height, 1);
        g->drawAniOneObj(menuAni, o, kLevelRow, kGaugeFrame, 0, nullptr);
        g->reSetClip();
    }
    g->drawAniOneObj(menuAni, o, kLevelRow, kGaugeFrame, 1, nullptr);
    drawTabFrame(input);
    // 2. The material, the wing and its neighbours.
    platform::Vec2 high = topPoint();
    if (m)
        m->drawLobbyItemInfo(g->getObjPos(menuAni, kLevelRow, kLevelTextsFrame, kItemObject, &high), kWingMaterial, -1,
                             input ? 1 : 0);
    platform::Vec2 mid = middlePoint();
    const platform::Vec2 wingAt = g->getObjPos(menuAni, kLevelRow, kLevelTextsFrame, kWingObject, &mid);
    if (w) drawWing(w, wingAt);
    g->drawButton(menuAni, kLevelRow, kNextFrame, middlePoint(), [this](int) { doButtonWingNext(); },
                  {.active = input});
    g->drawButton(menuAni, kLevelRow, kPrevFrame, middlePoint(), [this](int) { doButtonWingPrev(); },
                  {.active = input});
    if (w && !locked) {
        if (equipped)
            g->drawButton(menuAni, kLevelRow, kDetachFrame, o, [this](int) { doButtonDetachWing(); },
                          {.active = input});
        else {
            const int index = selectedIndex;
            g->drawButton(menuAni, kLevelRow, kAttachFrame, o, [this, index](int) { doButtonAttachWing(index); },
                          {.active = input});
        }
    }
    // 6. The shortcuts.
    drawShortcuts(kDungeonFrame, kStoreFrame, input);
    // 7. The level-up effect on the gauge and on the wing.
    if (effectOn && menu1Ani) {
        const platform::Vec2 gauge = g->getObjPos(menuAni, kLevelRow, kGaugeFrame, kGaugeCentreObject, &at);
        if (g->drawAni(menu1Ani, gauge, kEffectGaugeRow, &effectTickers[0])) {
            effectOn = false;
            for (RXTicker& t : effectTickers) t.reset(1);
        } else {
            g->setAniSize(kWingEffectSize);
            g->drawAni(menu1Ani, wingAt.x, wingAt.y + kWingEffectDrop * g->scale, kEffectWingRow, &effectTickers[1]);
            g->setAniSize(1.0f);
        }
    }
    // 8. The training buttons.
    if (!w || atMax) {
        g->drawButton(menuAni, kLevelRow, kTrainFrame, o, nullptr, {.active = false});
        g->drawButton(menuAni, kLevelRow, kTrainAllFrame, o, nullptr, {.active = false});
        return;
    }
    const int item = wingValueOf(w, WingInfo::LEVELUP_ITEM);
    const long long have = owned(item);
    if (RXBUTTON* b = g->drawButton(menuAni, kLevelRow, kTrainFrame, o, [this](int) { doButtonWingUpgrade(); },
                                    {.active = input, .dot = p->wingMaterialBadge}))
        b->repeat = true;
    if (m) m->drawLobbyButtonNeedItemInfo(g->getObjPos(menuAni, kLevelRow, kTrainFrame, kNeedObject, &at), item, 1);
    g->drawButton(menuAni, kLevelRow, kTrainAllFrame, o, [this](int) { doButtonWingAllUpgrade(); },
                  {.active = input, .dot = p->wingMaterialBadge});
    const long long rest = have > 0 ? std::max(0LL, std::min(have, need - progress)) : 0;
    if (m)
        m->drawLobbyButtonNeedItemInfo(g->getObjPos(menuAni, kLevelRow, kTrainAllFrame, kNeedObject, &at), item,
                                       static_cast<int>(rest));
}

void LobbyWing::doButtonWingNext() {
    if (normalWings.empty()) return;
    auto it = std::find(normalWings.begin(), normalWings.end(), selectedWing);
    const std::size_t k = it == normalWings.end() ? 0 : (static_cast<std::size_t>(it - normalWings.begin()) + 1) % normalWings.size();
    selectedWing = normalWings[k];
    selectedIndex = indexOf(selectedWing);
    selectedWing->calBaseStat();
}

void LobbyWing::doButtonWingPrev() {
    if (normalWings.empty()) return;
    auto it = std::find(normalWings.begin(), normalWings.end(), selectedWing);
    const std::size_t n = normalWings.size();
    const std::size_t k = it == normalWings.end() ? 0 : (static_cast<std::size_t>(it - normalWings.begin()) + n - 1) % n;
    selectedWing = normalWings[k];
    selectedIndex = indexOf(selectedWing);
    selectedWing->calBaseStat();
}

void LobbyWing::doButtonAttachWing(int index) { LobbyManager::Instance()->showResult(equipWing(index)); }

void LobbyWing::doButtonDetachWing() { LobbyManager::Instance()->showResult(equipWing(-1)); }

void LobbyWing::doButtonWingUpgrade() {
    if (selectedWing) LobbyManager::Instance()->showResult(upgradeWing(*selectedWing, false));
}

void LobbyWing::doButtonWingAllUpgrade() {
    if (selectedWing) LobbyManager::Instance()->showResult(upgradeWing(*selectedWing, true));
}

void LobbyWing::drawWing(WingInfo* wing, platform::Vec2 point) {
    RXGraphics* g = wingGfx();
    if (!wing) return;
    if (!wingAni || wingAni->name != wing->aniName) wingAni = battleAni(wing->aniName);
    if (!wingAni) return;
    PlayerBattleInfo* p = profile();
    if (p && p->getEquipWing() == wing && menuAni) drawAni(menuAni, point, kEquippedRow, &equippedTicker);
    const float s = g->scale;
    g->drawAni(wingAni, point.x + kWingAniOffset.x * s, point.y + kWingAniOffset.y * s, wing->aniRow, &wingTicker);
}

// --- The specificity tab

bool LobbyWing::isCanTreeLevelUp(WingTraitInfo* node) { return node && node->isCanTreeLevelUp(); }

float LobbyWing::clampTreeAxis(float offset, float extentPos, float extentSize, float viewPos, float viewSize) {
    const float far = offset + extentPos + extentSize;
    if (far < viewPos + viewSize) offset += viewPos + viewSize - far;
    if (offset + extentPos > viewPos) offset = viewPos - extentPos;
    return offset;
}

void LobbyWing::drawTree(bool input) {
    RXGraphics* g = wingGfx();
    PlayerBattleInfo* p = profile();
    // 1.-2. The easing toward the target, then the edges.
    const float f = std::clamp(g->frameTime * kTreeSpeed, 0.0f, 1.0f);
    treeOffset.x += (treeTarget.x - treeOffset.x) * f;
    treeOffset.y += (treeTarget.y - treeOffset.y) * f;
    const platform::Rect& v = treeView;
    const platform::Rect& e = treeExtent;
    treeOffset.x = clampTreeAxis(treeOffset.x, e.origin.x, e.size.width, v.origin.x, v.size.width);
    treeTarget.x = clampTreeAxis(treeTarget.x, e.origin.x, e.size.width, v.origin.x, v.size.width);
    treeOffset.y = clampTreeAxis(treeOffset.y, e.origin.y, e.size.height, v.origin.y, v.size.height);
    treeTarget.y = clampTreeAxis(treeTarget.y, e.origin.y, e.size.height, v.origin.y, v.size.height);
    // 3. The tree.
    platform::Vec2 at = treeOffset;
    for (int frame : {kTreeBackFrame, kTreeOverFrame, kTreeNodesFrame})
        g->drawAniOneFrame(menuAni, treeOffset, kTreeRow, frame, nullptr);
    auto& nodes = p->getWingTraitList();
    // 4. The links whose prerequisite is met.
    for (const auto& node : nodes) {
        const int count = std::clamp(node->get(WingTraitInfo::PREREQUISITES).getInt(), 0, WingTraitInfo::kMaxPrerequisites);
        for (int i = 0; i < count; ++i) {
            WingTraitInfo* pre = p->findWingTraitInfo(node->get(WingTraitInfo::PRE1_ID + 2 * i).getInt());
            if (pre && pre->get(WingTraitInfo::LEVEL) >= node->get(WingTraitInfo::PRE1_LEVEL + 2 * i))
                g->drawAniOneObj(menuAni, treeOffset, kTreeRow, kTreeLinksFrame,
                                 node->get(WingTraitInfo::LINK1 + i).getInt(), nullptr);
        }
    }
    // 5. The nodes.
    const int shown = std::min(static_cast<int>(nodes.size()), kNodeTickers);
    for (int j = 0; j < shown; ++j) {
        WingTraitInfo* node = nodes[static_cast<std::size_t>(j)].get();
        const platform::Vec2 pos = g->getObjPos(menuAni, kTreeRow, kTreeNodesFrame, j, &at);
        const bool selected = node == selectedNode;
        const bool open = isCanTreeLevelUp(node);
        g->setAniSize(selected ? kSelectedNodeSize : 1.0f);
        if (open) {
            drawAni(menuAni, pos, kOpenNodeRow, &nodeTickers[static_cast<std::size_t>(j)]);
        } else {
            g->drawAniOneFrame(menuAni, pos, kLockedNodeRow, 0, nullptr);
            g->setAniColorF(0.1f, 0.4f, 0.5f);
        }
        g->drawAniOneFrame(menuAni, pos, kTraitIconRow, node->get(WingTraitInfo::ICON).getInt(), nullptr);
        g->setAniColor(0xFFFFFF);
        const std::string label = node->isMaxLevel() ? std::string("MAX")
                                                     : node->get(WingTraitInfo::LEVEL).str() + "/" +
                                                           node->get(WingTraitInfo::MAX_LEVEL).str();
        g->drawAniOneObjStr(menuAni, platform::Vec2(pos.x, pos.y - kNodeLabelRise * g->scale), kLockedNodeRow, 1, 0,
                            label, nullptr);
        if (selected) drawAni(menuAni, pos, kSelectedNodeRow, &selectionTicker);
        g->setAniSize(1.0f);
        g->drawEmptyButton(menuAni, kLockedNodeRow, 0, 0, pos, [this, node](int) { doButtonSelectWingTrait(node); },
                           input, nullptr, open && node->canLevelup(), 0, 0);
    }
}

void LobbyWing::drawTraitTab(bool input) {
    RXGraphics* g = wingGfx();
    LobbyMain* m = LobbyManager::Instance()->lobbyMain;
    const platform::Vec2 o = g->lobbyLayoutOrigin;
    platform::Vec2 at = o;
    drawPanel(kTraitRow);
    // 1. The tree, clipped to its view, under the panel's frame.
    g->setClip(treeView.origin.x, treeView.origin.y, treeView.size.width, treeView.size.height, 1);
    drawTree(input);
    g->reSetClip();
    // The view's frame: its top edge under the tabs, its bottom edge over the node panel, its
    // sides along the whole view.
    drawBanded(kTraitRow, kTraitCoverFrame, {0}, {});
    if (topLift() < 0.0f)
        for (const platform::Vec2& side : {topPoint(), middlePoint()})
            for (int k : {2, 3}) g->drawAniOneObj(menuAni, side, kTraitRow, kTraitCoverFrame, k, nullptr);
    drawTabFrame(input);
    platform::Vec2 high = topPoint();
    if (m)
        m->drawLobbyItemInfo(g->getObjPos(menuAni, kTraitRow, kNodePanelFrame, 8, &high), kTraitMaterial, -1,
                             input ? 1 : 0);
    // 2. The selected node's panel, grey while its prerequisites are unmet.
    WingTraitInfo* node = selectedNode;
    if (node) {
        const bool open = isCanTreeLevelUp(node);
        const bool atMax = node->isMaxLevel();
        g->setObjStr(menuAni, kTraitRow, kNodePanelFrame, 1, node->name);
        g->setObjStr(menuAni, kTraitRow, kNodePanelFrame, 2,
                     node->get(WingTraitInfo::LEVEL).str() + "/" + node->get(WingTraitInfo::MAX_LEVEL).str());
        g->setObjStr(menuAni, kTraitRow, kNodePanelFrame, 3,
                     atMax ? std::string("MAX") : wingLevelText(node->get(WingTraitInfo::LEVEL).get().get()));
        g->setObjStr(menuAni, kTraitRow, kNodePanelFrame, 4, node->desc);
        g->setObjStr(menuAni, kTraitRow, kNodePanelFrame, 5,
                     atMax ? std::string("MAX") : wingLevelText(preview->get(WingTraitInfo::LEVEL).get().get()));
        g->setObjStr(menuAni, kTraitRow, kNodePanelFrame, 6, atMax ? node->desc : preview->desc);
        if (!open) g->setAniShader(1);
        g->drawAniOneFrame(menuAni, o, kTraitRow, kNodePanelFrame, nullptr);
        const platform::Vec2 icon = g->getObjPos(menuAni, kTraitRow, kNodePanelFrame, 7, &at);
        g->drawAniOneFrame(menuAni, icon, kTraitIconRow, node->get(WingTraitInfo::ICON).getInt(), nullptr);
        g->setAniShader(0);
        if (effectOn && menu1Ani && g->drawAni(menu1Ani, icon, kEffectWingRow, &effectTickers[0])) {
            effectOn = false;
            effectTickers[0].reset(1);
        }
        // 4. The upgrade button, only for an open node.
        if (open) {
            if (atMax) {
                g->setObjStr(menuAni, kSkinRow, kUpgradeFrame, 1, "MAX");
                g->drawAniOneFrame(menuAni, o, kSkinRow, kUpgradeFrame, nullptr);
            } else {
                g->setObjStr(menuAni, kSkinRow, kUpgradeFrame, 1, RXStringTable::text(kWingTextUpgrade));
                g->setObjStr(menuAni, kSkinRow, kUpgradePressedFrame, 1, RXStringTable::text(kWingTextUpgrade));
                const int item = node->get(WingTraitInfo::COST_ITEM).getInt();
                const long long cost = node->get(WingTraitInfo::COST).get().get();
                if (RXBUTTON* b = g->drawButton(
                        menuAni, kSkinRow, kUpgradeFrame, o,
                        [this, node](int) { doButtonSelectWingTraitLevelup(node); },
                        {.active = input, .dot = owned(item) >= cost, .pressedFrame = kUpgradePressedFrame}))
                    b->repeat = true;
                if (m)
                    m->drawLobbyButtonNeedItemInfo(g->getObjPos(menuAni, kSkinRow, kUpgradeFrame, 2, &at), item,
                                                   static_cast<int>(cost));
            }
        }
    }
    // 3. The shortcuts.
    drawShortcuts(kTraitDungeonFrame, kTraitStoreFrame, input);
}

void LobbyWing::remakePreview() {
    if (!selectedNode) return;
    preview->copyFrom(selectedNode);
    if (!selectedNode->isMaxLevel()) preview->doLevelup(0);
}

void LobbyWing::doButtonSelectWingTrait(WingTraitInfo* node) {
    selectedNode = node;
    remakePreview();
}

void LobbyWing::doButtonSelectWingTraitLevelup(WingTraitInfo* node) {
    if (!node) return;
    const ActionResult result = levelupWingTrait(*node);
    if (!result.applied) return;
    effectTickers[0].reset(1);
    effectOn = true;
    remakePreview();
    LobbyManager::Instance()->showResult(result);
}

void LobbyWing::touchPressEvent(float x, float y, int touch) {
    LobbyMain* m = LobbyManager::Instance()->lobbyMain;
    if (state != kTabTrait || touch != 0 || (m && m->drawState != 0)) return;
    dragCount = 1;
    lastTouch = platform::Vec2(x, y);
}

void LobbyWing::touchMoveEvent(float x, float y, int touch) {
    LobbyMain* m = LobbyManager::Instance()->lobbyMain;
    if (state != kTabTrait || touch != 0 || (m && m->drawState != 0) || dragCount != 1) return;
    treeTarget.x += (x - lastTouch.x) / kDragDivisor;
    treeTarget.y += (y - lastTouch.y) / kDragDivisor;
    lastTouch = platform::Vec2(x, y);
}

void LobbyWing::touchReleaseEvent(float, float, int touch) {
    LobbyMain* m = LobbyManager::Instance()->lobbyMain;
    if (state != kTabTrait || touch != 0 || (m && m->drawState != 0)) return;
    dragCount = std::max(dragCount - 1, 0);
}

// --- The skin tab

void LobbyWing::drawSkinTab(bool input) {
    RXGraphics* g = wingGfx();
    PlayerBattleInfo* p = profile();
    LobbyMain* m = LobbyManager::Instance()->lobbyMain;
    LobbyManager* lobby = LobbyManager::Instance();
    const platform::Vec2 o = g->lobbyLayoutOrigin;
    platform::Vec2 at = o;
    WingInfo* w = selectedSpecial;
    drawPanel(kSkinRow);
    drawCloud();
    // 1.-2. Name, cost, the grade ability and the description.
    const bool ownedWing = w && w->canUse();
    const int item = ownedWing ? wingValueOf(w, WingInfo::LEVELUP_ITEM) : wingValueOf(w, WingInfo::OPEN_ITEM);
    const int amount = ownedWing ? wingValueOf(w, WingInfo::LEVELUP_AMOUNT) : wingValueOf(w, WingInfo::OPEN_AMOUNT);
    const bool atMax = !w || w->isMaxLevel();
    const int grade = wingValueOf(w, WingInfo::LEVEL);
    g->setObjStr(menuAni, kSkinRow, kSkinTextsFrame, 1, w ? w->name : std::string());
    g->setObjStr(menuAni, kSkinRow, kSkinTextsFrame, 3, w ? w->abilities[1].name : std::string());
    RXAniFrame* texts = menuAni->frameAt(kSkinRow, kSkinTextsFrame);
    auto show = [texts](int object, bool on) {
        if (texts && object < static_cast<int>(texts->objects.size()))
            texts->objects[static_cast<std::size_t>(object)].visible = on;
    };
    for (int object : {4, 5, 6, 7}) show(object, !atMax);
    show(8, atMax);
    if (w) {
        g->setObjStr(menuAni, kSkinRow, kSkinTextsFrame, 4, w->abilities[1].valueText);
        g->setObjStr(menuAni, kSkinRow, kSkinTextsFrame, 5, w->abilities[1].nextValueText);
        g->setObjStr(menuAni, kSkinRow, kSkinTextsFrame, 6, wingLevelText(grade));
        g->setObjStr(menuAni, kSkinRow, kSkinTextsFrame, 7, wingLevelText(grade + 1));
        g->setObjStr(menuAni, kSkinRow, kSkinTextsFrame, 9, w->abilities[0].desc);
    }
    drawBanded(kSkinRow, kSkinTextsFrame, {1, 10}, {});
    for (int object : {4, 5, 6, 7, 8}) show(object, true);
    drawTabFrame(input);
    platform::Vec2 high = topPoint();
    if (m && w)
        m->drawLobbyItemInfo(g->getObjPos(menuAni, kSkinRow, kSkinTextsFrame, 10, &high), item, -1, input ? 1 : 0);
    platform::Vec2 mid = middlePoint();
    const platform::Vec2 wingAt = g->getObjPos(menuAni, kLevelRow, kLevelTextsFrame, kWingObject, &mid);
    if (w) drawWing(w, wingAt);
    // 3. The special wings' strip.
    const SCROLL& s = specialScroll;
    g->setScrollRect2(s.windowX, s.windowY, s.windowW, s.windowH);
    g->getScrollPosX(&specialScroll, input ? 1 : 0, 1);
    g->setClip(s.windowX, s.windowY, s.windowW, s.windowH, 1);
    const float y = s.windowY + s.windowH / 2.0f;
    for (int k = 0; k < static_cast<int>(specialWings.size()); ++k) {
        WingInfo* wing = specialWings[static_cast<std::size_t>(k)];
        const float x = static_cast<float>(g->getScrollMenuPos(&specialScroll, k));
        if (x + s.itemSize / 2.0f < s.windowX) continue;
        const platform::Vec2 cell(x, y);
        lobby->drawWingIcon(cell, wingValueOf(wing, WingInfo::ICON), wing == w ? 1.1f : 1.0f, 1, 1, 0);
        g->drawEmptyButton(menuAni, kSkinRow, kSkinCellFrame, 0, cell, [this, wing](int) { doButtonWingSkinSelect(wing); },
                           input, &specialScroll, wing->canLevelup(), 0, 0);
        if (!wing->canUse()) g->drawAniOneObj(menuAni, cell, kLockRow, kLockFrame, kWingLockObject, nullptr);
        if (x - s.itemSize / 2.0f > s.windowX + s.windowW) break;
    }
    g->reSetClip();
    // 4. Attach or detach an owned wing.
    if (ownedWing) {
        const int index = indexOf(w);
        if (index == p->equippedWing) {
            g->setObjStr(menuAni, kSkinRow, kSkinDetachFrame, 1, RXStringTable::text(kWingTextUnequip));
            g->drawButton(menuAni, kSkinRow, kSkinDetachFrame, middlePoint(), [this](int) { doButtonDetachWing(); },
                          {.active = input});
        } else {
            g->setObjStr(menuAni, kSkinRow, kSkinAttachFrame, 1, RXStringTable::text(kWingTextEquip));
            g->drawButton(menuAni, kSkinRow, kSkinAttachFrame, middlePoint(),
                          [this, index](int) { doButtonAttachWing(index); }, {.active = input, .dot = true});
        }
    }
    // 5. The grade button.
    if (w) {
        if (atMax) {
            g->setObjStr(menuAni, kSkinRow, kUpgradeFrame, 1, "MAX");
            g->drawAniOneFrame(menuAni, o, kSkinRow, kUpgradeFrame, nullptr);
        } else {
            // Opening and grading share the upgrade label.
            const std::string label = RXStringTable::text(kWingTextUpgrade);
            g->setObjStr(menuAni, kSkinRow, kUpgradeFrame, 1, label);
            g->setObjStr(menuAni, kSkinRow, kUpgradePressedFrame, 1, label);
            g->drawButton(menuAni, kSkinRow, kUpgradeFrame, o, [this](int) { doButtonWingSkinUpgrade(); },
                          {.active = input, .dot = owned(item) >= amount, .pressedFrame = kUpgradePressedFrame});
            if (m) m->drawLobbyButtonNeedItemInfo(g->getObjPos(menuAni, kSkinRow, kUpgradeFrame, 2, &at), item, amount);
        }
    }
    // 6. The grade's effect on the wing.
    if (effectOn && menu1Ani) {
        g->setAniSize(kWingEffectSize);
        if (g->drawAni(menu1Ani, wingAt.x, wingAt.y + kWingEffectDrop * g->scale, kEffectWingRow, &effectTickers[1])) {
            effectOn = false;
            effectTickers[1].reset(1);
        }
        g->setAniSize(1.0f);
    }
}

void LobbyWing::doButtonWingSkinSelect(WingInfo* wing) { selectedSpecial = wing; }

// The grade's level-up starts the effect afresh (startLevelupEffect) once it applies.
void LobbyWing::doButtonWingSkinUpgrade() {
    if (selectedSpecial) LobbyManager::Instance()->showResult(levelupSpecialWing(*selectedSpecial));
}
