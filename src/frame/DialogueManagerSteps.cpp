// DialogueManager: the step actions of the tutorials, keyed by tutorial and row. Each either
// points at the screen button the lesson teaches and offers an invisible button there, or
// checks a screen condition every frame and moves on by itself. The texts and the order come
// from the tutorial tables; the table of steps below supplies the positions and the operations.
#include <iterator>

#include "castle/CastleFarmInfo.h"
#include "castle/CastleManager.h"
#include "castle/LobbyCastle.h"
#include "castle/LobbyCastleFarm.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyGodWeapon.h"
#include "growth/LobbyHero.h"
#include "growth/LobbyParty.h"
#include "growth/LobbyVehicle.h"
#include "growth/LobbyWing.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "online/HivePlugin.h"
#include "player/ItemInfo.h"
#include "player/LessonGrants.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyMagicBox.h"
#include "store/LobbyStore.h"
#include "store/MagicBoxManager.h"

namespace {

// The bottom bar's buttons: slot k of six, 120 design pixels apart, 50 above the bottom edge.
constexpr float kSlotSpacing = 120.0f;
constexpr float kSlotOffset = 300.0f;
constexpr float kSlotRise = 50.0f;
// The summons a lesson runs and the tickets each takes.
constexpr int kLessonSummons = 35;
constexpr int kLessonTickets = 30;
// A dungeon entry this close to the top or bottom edge is scrolled into view first.
constexpr float kDungeonEdge = 150.0f;

platform::Vec2 bottomSlot(int k) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    return platform::Vec2(g->centerX + (kSlotSpacing * static_cast<float>(k) - kSlotOffset) * s,
                          g->height - kSlotRise * s);
}

platform::Vec2 elementOf(RXAnimationInfo* ani, int row, int frame, platform::Vec2 base) {
    return RXGraphics::Instance()->getObjPos(ani, row, frame, 0, &base);
}

platform::Vec2 bottomCentre() {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->centerX, g->height);
}

LobbyManager* lobby() { return LobbyManager::Instance(); }
int lobbyTab() { return lobby()->lobbyMain ? lobby()->lobbyMain->state : -1; }
void pressMainMenu(int k) {
    if (LobbyMain* m = lobby()->lobbyMain) m->doButtonMainMenu(k);
}

// A lesson's first skill and first unit are made owned, never changed when they already are.
void ownFirstSkill() {
    SkillBattleInfo* skills = UserDataManager::Instance()->getPlayerBattleInfo()->getSkillBattleInfo();
    if (!skills || skills->activeSkills.empty()) return;
    SkillInfo* first = skills->activeSkills.front().get();
    if (first->level == 0) first->level = 1;
    if (first->copies == 0) first->copies = 1;
}

void ownFirstUnit() {
    auto& units = UserDataManager::Instance()->getPlayerBattleInfo()->getUnitList();
    if (units.empty()) return;
    PlayerInfo* first = units.front().get();
    if (first->level == 0) first->level = 1;
    if (first->expOnHand == 0) first->expOnHand = 1;
}

// The farm lesson's screen and first plot; null while the castle hub has no farm screen.
LobbyCastleFarm* farmScreen() {
    LobbyCastle* castle = LobbyManager::Instance()->lobbyCastle;
    return castle ? dynamic_cast<LobbyCastleFarm*>(castle->farmScreen) : nullptr;
}
CastleOneFarmInfo* firstPlot() {
    CastleManager* castle = UserDataManager::Instance()->getCastleManager();
    CastleFarmInfo* farm = castle ? castle->getFarmInfo() : nullptr;
    return farm && !farm->plots.empty() ? farm->plots.front().get() : nullptr;
}

// --- The table of steps

// The screens a step works on, as they were when its button was offered.
struct Screens {
    LobbyManager* lobby = nullptr;
    LobbyMain* main = nullptr;
    LobbyMagicBox* magicBox = nullptr;
    LobbyStore* store = nullptr;
    LobbyHero* hero = nullptr;
    LobbyParty* party = nullptr;
    LobbyDungeon* dungeon = nullptr;
    LobbyVehicle* vehicle = nullptr;
    LobbyWing* wing = nullptr;
    LobbyGodWeapon* godWeapon = nullptr;
    LobbyCastle* castle = nullptr;
    LobbyCastleFarm* farm = nullptr;
    int tutorial = 0;
    // The open tab's index on the bottom bar.
    int openSlot = 0;
};

// When a row applies; the first row of a tutorial's step that applies is the one taken.
enum class When {
    Always,
    OnMainTab,
    OnHeroTab,
    OnPartyTab,
    OnDungeonTab,
    OffDungeonTab,
    BoxShowing,  // the magic box shows its opened piece
    SummonResultsShown,
    BlockMerged,
    FarmShown,
    FarmSeedUnselected,
    FarmSeedSelected,
};

// Where the pointer and the invisible button go.
enum class Target {
    None,          // no button: the step acts (and moves on) as soon as it applies
    FromBottom,    // (centre x + dx, bottom edge + dy), design pixels
    FromCentre,    // (centre x + dx, centre y + dy)
    Slot,          // the bottom bar's slot `row`
    OpenSlot,      // the bottom bar's slot of the open tab
    Element,       // element `frame` of row `row` of a sheet, placed at a base point
    DungeonEntry,  // the tutorial's dungeon entry on the dungeon list
};
enum class Sheet { Menu, Menu1, Farm };
enum class Base { BottomCentre, Centre, LayoutOrigin, StorePanel, HeroTab, VehicleTab, WingTab };

using Op = void (*)(const Screens&);

struct Step {
    int tutorial;
    int step;
    When when;
    Target target;
    float dx = 0.0f, dy = 0.0f;
    Sheet sheet = Sheet::Menu;
    Base base = Base::BottomCentre;
    int row = 0, frame = 0;
    // The press (or, without a button, the step itself): before, then the move to the next
    // step when advances, then after.
    Op before = nullptr;
    bool advances = true;
    Op after = nullptr;
    bool snap = false, mirrored = false;
};

constexpr int kMainTab = LobbyMain::kTabMain, kHeroTab = LobbyMain::kTabHero, kPartyTab = LobbyMain::kTabParty,
              kDungeonTab = LobbyMain::kTabDungeon;

// The operations the steps press.
void openMagicBox(const Screens&) { MagicBoxManager::Instance()->doButtonOpenMagicBox(false); }
void equipFirstGear(const Screens&) {
    MagicBoxManager::Instance()->doButtonEquip();
    lesson::grantFirstGearGold();
    HivePlugin::Instance()->sendEvent("EquipGear");
}
void showBoxLevelup(const Screens& x) {
    if (x.lobby->lobbyMain) x.lobby->lobbyMain->doButtonShowMagicBoxLevelupPopup();
}
void splitUpBox(const Screens& x) {
    if (x.magicBox) x.magicBox->doButtonMagicBoxSplitUp();
}
void startBoxLevelup(const Screens& x) {
    if (x.magicBox) x.magicBox->doButtonMagicBoxLevelUpStart();
}
void giveTimeTicket(const Screens&) { lesson::topUpTimeTicket(); }
void showBoxAccelerate(const Screens& x) {
    if (x.magicBox) x.magicBox->doButtonShowMagicBoxLevelUpAcceleratePopup();
}
void useTicket(const Screens& x) {
    if (x.lobby->lobbyMain) x.lobby->lobbyMain->doButtonUseTicket();
}
void completeBoxLevelup(const Screens& x) {
    if (x.magicBox) x.magicBox->doButtonMagicBoxLevelUpComplete();
}
void showAutoBoxSetting(const Screens& x) {
    if (x.main) x.main->doButtonShowMagicBoxAutoSettingPopup();
}
void pressOpenSlot(const Screens& x) { pressMainMenu(x.openSlot); }
void setAutoBox(const Screens& x) {
    if (x.main) x.main->doButtonSetAutoMagicBox();
}
void pressStoreTab(const Screens&) { pressMainMenu(5); }
void summonSkills(const Screens& x) {
    lesson::topUpSummonTickets(ItemInfo::SKILL_SUMMON_TICKET);
    if (x.store) x.store->doButtonSkillSummon(kLessonSummons, kLessonTickets, 0);
}
void tapSummonTab(const Screens& x) {
    if (x.store) x.store->doButtonSummonTap(1);
}
void summonUnits(const Screens& x) {
    lesson::topUpSummonTickets(ItemInfo::UNIT_SUMMON_TICKET);
    if (x.store) x.store->doButtonTamselSummon(kLessonSummons, kLessonTickets, 0);
}
void ownSkill(const Screens&) { ownFirstSkill(); }
void pressHeroTab(const Screens&) { pressMainMenu(0); }
void tapHeroSkills(const Screens& x) {
    if (x.hero) x.hero->doButtonTap(1);
}
void equipAllSkills(const Screens& x) {
    if (x.hero) x.hero->doButtonAllEquipSkill();
}
void levelAllSkills(const Screens& x) {
    if (x.hero) x.hero->doButtonAllLevelupSkill();
}
void ownUnit(const Screens&) { ownFirstUnit(); }
void pressPartyTab(const Screens&) { pressMainMenu(1); }
void equipAllSlots(const Screens& x) {
    if (x.party) x.party->doButtonAllEqipSlot();
}
void levelAllUnits(const Screens& x) {
    if (x.party) x.party->doButtonAllLevelupPlayer();
}
void pressDungeonTab(const Screens&) { pressMainMenu(2); }
void showFirstDungeon(const Screens& x) {
    if (x.dungeon) x.dungeon->doButtonShowDetailDungeonInfo(0);
}
void showTaughtDungeon(const Screens& x) { DialogueManager::Instance()->doShowDungeonPopup(x.tutorial - 7); }
void tapVehicle1(const Screens& x) {
    if (x.vehicle) x.vehicle->doButtonTap(1);
}
void tapVehicle2(const Screens& x) {
    if (x.vehicle) x.vehicle->doButtonTap(2);
}
void tapWing1(const Screens& x) {
    if (x.wing) x.wing->doButtonTap(1);
}
void tapWing2(const Screens& x) {
    if (x.wing) x.wing->doButtonTap(2);
}
void tapGodWeapon1(const Screens& x) {
    if (x.godWeapon) x.godWeapon->doButtonTap(1);
}
void tapGodWeapon2(const Screens& x) {
    if (x.godWeapon) x.godWeapon->doButtonTap(2);
}
void unmergeBlocks(const Screens& x) {
    if (x.castle) x.castle->blockMerged = false;
}
void giveBlockMove(const Screens&) { lesson::giveWhenNone(ItemInfo::BLOCK_MOVES, 1, true); }
// The farm lesson plants seed 0 in the first plot, waters it and harvests it; it starts on
// bare soil with a seed to plant.
void selectBarePlot(const Screens& x) {
    CastleOneFarmInfo* plot = firstPlot();
    if (!plot) return;
    plot->state = CastleOneFarmInfo::STATE_EMPTY;
    lesson::giveWhenNone(ItemInfo::FARM_SEEDS, 1, false);
    x.farm->doButtonSelectOneFarm(plot);
}
void selectPlot(const Screens& x) {
    if (CastleOneFarmInfo* plot = firstPlot()) x.farm->doButtonSelectOneFarm(plot);
}
void selectSeed(const Screens& x) { x.farm->doButtonSelectSeed(0); }
void useSeed(const Screens& x) { x.farm->doButtonUseSeed(); }
void showCan(const Screens& x) {
    lesson::giveWhenNone(ItemInfo::FARM_CANS, 2, false);
    x.farm->doButtonShowWateringCan();
}
void useCan(const Screens& x) { x.farm->doButtonUseWateringCan(); }
void harvest(const Screens& x) { x.farm->doButtonHarvest(); }

Step point(int tutorial, int step, When when, Target target, float dx, float dy, Op op, bool snap = false) {
    Step r{tutorial, step, when, target};
    r.dx = dx;
    r.dy = dy;
    r.before = op;
    r.snap = snap;
    return r;
}
Step element(int tutorial, int step, When when, Sheet sheet, int row, int frame, Base base, Op op,
             bool advances = true) {
    Step r{tutorial, step, when, Target::Element};
    r.sheet = sheet;
    r.row = row;
    r.frame = frame;
    r.base = base;
    r.before = op;
    r.advances = advances;
    return r;
}
Step slot(int tutorial, int step, When when, int k, Op op, bool advances = true, Op after = nullptr,
          bool mirrored = false) {
    Step r{tutorial, step, when, Target::Slot};
    r.row = k;
    r.before = op;
    r.advances = advances;
    r.after = after;
    r.mirrored = mirrored;
    return r;
}
Step atOnce(int tutorial, int step, When when, Op before = nullptr, Op after = nullptr) {
    Step r{tutorial, step, when, Target::None};
    r.before = before;
    r.after = after;
    return r;
}
Step dungeonEntry(int tutorial, int step, Op op, bool advances) {
    Step r{tutorial, step, When::Always, Target::DungeonEntry};
    r.before = op;
    r.advances = advances;
    return r;
}

const Step kSteps[] = {
    // 0: the first magic box and its gear.
    point(0, 2, When::Always, Target::FromBottom, 0.0f, -170.0f, openMagicBox),
    point(0, 5, When::BoxShowing, Target::FromBottom, 138.0f, -328.0f, equipFirstGear),
    // 1: the box's level-up.
    point(1, 1, When::Always, Target::FromBottom, 113.0f, -144.0f, showBoxLevelup),
    point(1, 5, When::Always, Target::FromCentre, 0.0f, 484.0f, splitUpBox),
    [] {
        Step r = point(1, 9, When::Always, Target::FromCentre, 0.0f, 484.0f, startBoxLevelup);
        r.after = giveTimeTicket;
        return r;
    }(),
    point(1, 12, When::Always, Target::FromCentre, 0.0f, 484.0f, showBoxAccelerate, true),
    point(1, 15, When::Always, Target::FromCentre, 120.0f, 158.0f, useTicket),
    point(1, 17, When::Always, Target::FromCentre, 0.0f, 484.0f, completeBoxLevelup),
    // 5: the automatic box; from another tab, its own button goes back to the main tab first.
    element(5, 0, When::OnMainTab, Sheet::Menu, 0, 6, Base::BottomCentre, showAutoBoxSetting),
    [] {
        Step r = slot(5, 0, When::Always, 0, pressOpenSlot);
        r.target = Target::OpenSlot;
        return r;
    }(),
    element(5, 10, When::Always, Sheet::Menu1, 29, 1, Base::Centre, setAutoBox),
    // 2: the store's summons.
    slot(2, 2, When::Always, 5, pressStoreTab, true, nullptr, true),
    slot(2, 11, When::Always, 5, pressStoreTab, true, nullptr, true),
    element(2, 7, When::Always, Sheet::Menu1, 17, 8, Base::StorePanel, summonSkills),
    atOnce(2, 8, When::SummonResultsShown),
    atOnce(2, 14, When::SummonResultsShown),
    element(2, 12, When::Always, Sheet::Menu1, 17, 6, Base::StorePanel, tapSummonTab),
    element(2, 13, When::Always, Sheet::Menu1, 17, 8, Base::StorePanel, summonUnits),
    // 3: the hero's skills.
    atOnce(3, 1, When::OnHeroTab, nullptr, ownSkill),
    slot(3, 1, When::Always, 0, pressHeroTab),
    element(3, 3, When::Always, Sheet::Menu, 23, 9, Base::HeroTab, tapHeroSkills),
    element(3, 6, When::Always, Sheet::Menu, 21, 12, Base::LayoutOrigin, equipAllSkills),
    element(3, 10, When::Always, Sheet::Menu, 21, 13, Base::LayoutOrigin, levelAllSkills),
    // 4: the party.
    atOnce(4, 1, When::OnPartyTab, nullptr, ownUnit),
    slot(4, 1, When::Always, 1, pressPartyTab, true, ownUnit),
    element(4, 6, When::Always, Sheet::Menu, 7, 10, Base::BottomCentre, equipAllSlots),
    element(4, 9, When::Always, Sheet::Menu, 7, 11, Base::BottomCentre, levelAllUnits),
    // 6: the dungeon tab.
    atOnce(6, 2, When::OnDungeonTab),
    slot(6, 2, When::Always, 2, pressDungeonTab),
    // 7 teaches dungeon 0 at its row 1, 8 to 13 dungeons 1 to 6 at row 0. From another tab the
    // press only switches the tab: the next frame finds the dungeon screen and its entry.
    slot(7, 1, When::OffDungeonTab, 2, pressDungeonTab, false),
    dungeonEntry(7, 1, showFirstDungeon, true),
    slot(8, 0, When::OffDungeonTab, 2, pressDungeonTab, false),
    dungeonEntry(8, 0, showTaughtDungeon, false),
    slot(9, 0, When::OffDungeonTab, 2, pressDungeonTab, false),
    dungeonEntry(9, 0, showTaughtDungeon, false),
    slot(10, 0, When::OffDungeonTab, 2, pressDungeonTab, false),
    dungeonEntry(10, 0, showTaughtDungeon, false),
    slot(11, 0, When::OffDungeonTab, 2, pressDungeonTab, false),
    dungeonEntry(11, 0, showTaughtDungeon, false),
    slot(12, 0, When::OffDungeonTab, 2, pressDungeonTab, false),
    dungeonEntry(12, 0, showTaughtDungeon, false),
    slot(13, 0, When::OffDungeonTab, 2, pressDungeonTab, false),
    dungeonEntry(13, 0, showTaughtDungeon, false),
    // 15 to 17: the vehicle's, wing's and god weapon's tabs.
    element(15, 4, When::Always, Sheet::Menu, 70, 3, Base::VehicleTab, tapVehicle1),
    element(15, 7, When::Always, Sheet::Menu, 70, 5, Base::VehicleTab, tapVehicle2),
    element(16, 5, When::Always, Sheet::Menu, 61, 6, Base::WingTab, tapWing1),
    element(16, 9, When::Always, Sheet::Menu, 61, 8, Base::WingTab, tapWing2),
    element(17, 7, When::Always, Sheet::Menu, 41, 5, Base::BottomCentre, tapGodWeapon1),
    element(17, 12, When::Always, Sheet::Menu, 41, 7, Base::BottomCentre, tapGodWeapon2),
    // 18: the castle's block game.
    atOnce(18, 2, When::Always, unmergeBlocks, giveBlockMove),
    atOnce(18, 3, When::BlockMerged),
    // 21: the farm.
    element(21, 3, When::FarmShown, Sheet::Farm, LobbyCastleFarm::kRowFarm, 10, Base::LayoutOrigin, selectBarePlot),
    element(21, 9, When::FarmShown, Sheet::Farm, LobbyCastleFarm::kRowFarm, 10, Base::LayoutOrigin, selectPlot),
    element(21, 14, When::FarmShown, Sheet::Farm, LobbyCastleFarm::kRowFarm, 10, Base::LayoutOrigin, selectPlot),
    [] {
        Step r = point(21, 4, When::FarmSeedUnselected, Target::FromCentre, -200.0f, 0.0f, selectSeed);
        r.advances = false;
        return r;
    }(),
    element(21, 4, When::FarmSeedSelected, Sheet::Farm, LobbyCastleFarm::kRowPopup, 8, Base::Centre, useSeed),
    element(21, 10, When::FarmShown, Sheet::Farm, LobbyCastleFarm::kRowPopup, 1, Base::Centre, showCan),
    element(21, 12, When::FarmShown, Sheet::Farm, LobbyCastleFarm::kRowCanButtons, LobbyCastleFarm::kFrameCanUse,
            Base::Centre, useCan),
    element(21, 15, When::FarmShown, Sheet::Farm, LobbyCastleFarm::kRowPopup, 10, Base::Centre, harvest),
};

bool applies(When when, const Screens& x, int tab) {
    switch (when) {
        case When::Always:
            return true;
        case When::OnMainTab:
            return tab == kMainTab;
        case When::OnHeroTab:
            return tab == kHeroTab;
        case When::OnPartyTab:
            return tab == kPartyTab;
        case When::OnDungeonTab:
            return tab == kDungeonTab;
        case When::OffDungeonTab:
            return tab != kDungeonTab;
        case When::BoxShowing:
            return MagicBoxManager::Instance()->state == MagicBoxManager::kBoxShowing;
        case When::SummonResultsShown:
            return x.store && x.store->summonResultsShown;
        case When::BlockMerged:
            return x.castle && x.castle->blockMerged;
        case When::FarmShown:
            return x.farm != nullptr;
        case When::FarmSeedUnselected:
            return x.farm && x.farm->selectedIndex < 0;
        case When::FarmSeedSelected:
            return x.farm && x.farm->selectedIndex >= 0;
    }
    return false;
}

platform::Vec2 baseOf(Base base, const Screens& x) {
    RXGraphics* g = RXGraphics::Instance();
    switch (base) {
        case Base::BottomCentre:
            return bottomCentre();
        case Base::Centre:
            return platform::Vec2(g->centerX, g->centerY);
        case Base::LayoutOrigin:
            return g->lobbyLayoutOrigin;
        case Base::StorePanel:
            return x.store ? x.store->panelPoint : platform::Vec2();
        case Base::HeroTab:
            return x.hero ? x.hero->tabAnchor() : bottomCentre();
        case Base::VehicleTab:
            return x.vehicle ? x.vehicle->tabAnchor() : bottomCentre();
        case Base::WingTab:
            return x.wing ? x.wing->tabAnchor() : bottomCentre();
    }
    return platform::Vec2();
}

// The tutorial's entry on the dungeon list; an entry near an edge scrolls into view (measured
// before the scroll: this frame points where the entry was, the next frame follows the list).
platform::Vec2 dungeonEntryPoint(const Screens& x, RXAnimationInfo* menu) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const int entry = x.tutorial - 7;
    SCROLL* list = x.dungeon ? &x.dungeon->scroll : nullptr;
    const platform::Vec2 at(g->centerX, static_cast<float>(g->getScrollMenuPos(list, entry)));
    if (entry > 0 && (at.y < kDungeonEdge * s || at.y > g->height - kDungeonEdge * s)) g->setScrollMenuPos(list, entry);
    return elementOf(menu, 50, 3, at);
}

}  // namespace

void DialogueManager::offerStep(platform::Vec2 target, std::function<void()> action, bool snap, bool mirrored) {
    RXGraphics* g = RXGraphics::Instance();
    pointerTarget = target;
    drawPointer(snap, mirrored);
    g->drawEmptyButton(
        dialogueAni, kRowStepButton, 0, 0, target, [action = std::move(action)](int) { action(); }, true, nullptr,
        false, 0, 0);
}

void DialogueManager::drawStepAction() {
    const auto first = std::begin(kSteps), last = std::end(kSteps);
    auto row = first;
    while (row != last && !(row->tutorial == scriptId && row->step == stepIndex)) ++row;
    // Tutorials and rows without an entry draw nothing here and move on through their
    // duration only.
    if (row == last) return;
    LobbyManager* lm = lobby();
    Screens x{lm,
              lm->lobbyMain,
              lm->lobbyMagicBox,
              lm->lobbyStore,
              lm->lobbyHero,
              lm->lobbyParty,
              lm->lobbyDungeon,
              lm->lobbyVehicle,
              lm->lobbyWing,
              lm->lobbyGodWeapon,
              lm->lobbyCastle,
              scriptId == 21 ? farmScreen() : nullptr,
              scriptId,
              0};
    x.openSlot = x.main ? x.main->selectedIndex : 0;
    const int tab = lobbyTab();
    for (; row != last && row->tutorial == scriptId && row->step == stepIndex; ++row) {
        if (!applies(row->when, x, tab)) continue;
        const Step& r = *row;
        auto press = [this, x, before = r.before, advances = r.advances, after = r.after] {
            if (before) before(x);
            if (advances) advance();
            if (after) after(x);
        };
        RXGraphics* g = RXGraphics::Instance();
        const float s = g->scale;
        RXAnimationInfo* sheet = menuAni;
        if (r.sheet == Sheet::Menu1) sheet = menu1Ani;
        if (r.sheet == Sheet::Farm) sheet = x.farm ? x.farm->menuAni1 : nullptr;
        switch (r.target) {
            case Target::None:
                press();
                break;
            case Target::FromBottom:
                offerStep(platform::Vec2(g->centerX + r.dx * s, g->height + r.dy * s), press, r.snap, r.mirrored);
                break;
            case Target::FromCentre:
                offerStep(platform::Vec2(g->centerX + r.dx * s, g->centerY + r.dy * s), press, r.snap, r.mirrored);
                break;
            case Target::Slot:
                offerStep(bottomSlot(r.row), press, r.snap, r.mirrored);
                break;
            case Target::OpenSlot:
                offerStep(bottomSlot(x.openSlot), press, r.snap, r.mirrored);
                break;
            case Target::Element:
                offerStep(elementOf(sheet, r.row, r.frame, baseOf(r.base, x)), press, r.snap, r.mirrored);
                break;
            case Target::DungeonEntry:
                offerStep(dungeonEntryPoint(x, menuAni), press, r.snap, r.mirrored);
                break;
        }
        return;
    }
}
