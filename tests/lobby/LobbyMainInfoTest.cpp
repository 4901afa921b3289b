// The information popups of the main lobby (units, the hero's stats, items, vehicles, god
// weapons, wings) and the ranking popups, driven through the whole frame.
#include <algorithm>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "frame/PopupManager.h"
#include "growth/GodWeaponManager.h"
#include "growth/PetManager.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyFixture.h"
#include "player/BattleRankingInfo.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/ItemInfo.h"
#include "player/WingInfo.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// The lobby with the UI texts these popups show.
class InfoPopups : public LobbyTest {
protected:
    // Replaces the base fixture's texts with the ones these popups use, so expected strings do not
    // depend on the shipped tables.
    void SetUp() override {
        LobbyTest::SetUp();
        // Released before the new table is built. A plain assignment would build the new one first
        // and destroy the old one after it, the wrong order for scoped objects.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{kOk, "OK"},
                                                                                            {432, "Free"},
                                                                                            {1234, "Army +[n]%"},
                                                                                            {1235, "Effect"},
                                                                                            {1236, "Share"},
                                                                                            {1631, "Lv."},
                                                                                            {1640, "A costume."},
                                                                                            {1799, " per hit"},
                                                                                            {1926, "Paid"}});
    }
    PlayerBattleInfo* profile() const { return player()->getPlayerBattleInfo(); }
    bool shows(const std::string& text) const { return hasText(text); }
    // Opens nothing more: lets the open animation end.
    void settle() { driver->advance(0.6f); }
    // Null when the profile has no units, so callers check it first.
    PlayerInfo* firstUnit() const {
        auto& units = profile()->getUnitList();
        return units.empty() ? nullptr : units.front().get();
    }
    // Adds a vehicle to the player's manager, which owns it from then on. The returned pointer
    // stays good when more vehicles are added, since the list holds unique pointers and only those
    // move.
    VehicleInfo* addVehicle(int id, bool special, int level) {
        auto v = std::make_unique<VehicleInfo>();
        v->set(VehicleInfo::DATA_ID, id);
        v->set(1, special ? 1 : 0);
        v->set(VehicleInfo::LEVEL, level);
        v->ability.name = "Gallop";
        v->ability.desc = "Runs on";
        v->ability.valueText = "+5%";
        VehicleManager* m = profile()->getVehicleManager();
        // Has to be set before the push, because v is empty once it has been moved from.
        v->owner = m;
        m->vehicles.push_back(std::move(v));
        return m->vehicles.back().get();
    }
};

// --- unit popup

TEST_F(InfoPopups, TheUnitPopupWritesItsValuesFromTheUnitsSlots) {
    PlayerInfo* unit = firstUnit();
    ASSERT_NE(unit, nullptr);
    // Each slot has its own scale: 15,000 in slot 9 reads 1.500 (ten-thousandths), 1,250 in slot
    // 98 reads 1.250 (thousandths) and 250 in slot 86 reads 2.5% (hundredths of a percent).
    unit->set(9, 15000);
    unit->set(98, 1250);
    unit->set(86, 250);
    main()->doButtonUnitInfoPopup(unit);
    settle();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupUnitInfo);
    EXPECT_TRUE(shows("1.500"));
    EXPECT_TRUE(shows("1.250"));
    EXPECT_TRUE(shows("Share : Army +2.5%"));
    capture("unit-info");
    // Opened from a shop icon: its close leaves no popup.
    ASSERT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(main()->drawState, 0);
    // The unit popup can also belong to the profile; opened this way, closing it must not leave
    // the profile marked as open.
    EXPECT_FALSE(main()->profileOpen);
}

// --- hero stat sheet

TEST_F(InfoPopups, HeroStatLinesClampReductionsAndBonusesAtZero) {
    // Slot 49 shows how far the value lies below 10,000: 10,000 - 8,500 = 1,500, or 15.00%, while
    // 12,000 would be negative and becomes zero. Slot 88 shows how far it lies above: 10,250 gives
    // 2.50%, and 9,000 becomes zero. Slot 15 is shown directly, 1,234 as 12.34%.
    const struct {
        int slot;
        long long value;
        const char* shown;
    } cases[] = {{49, 8500, "15.00%"},  {49, 12000, "0.00%"}, {88, 10000, "0.00%"},
                 {88, 10250, "2.50%"},  {88, 9000, "0.00%"},  {15, 1234, "12.34%"}};
    for (const auto& c : cases)
        EXPECT_EQ(LobbyMain::heroStatLineText(c.slot, c.value), c.shown) << c.slot << " " << c.value;
}

TEST_F(InfoPopups, TheHeroStatSheetShowsTheHerosLinesAndTheAssetTabTheCounters) {
    PlayerInfo* hero = profile()->getHero();
    ASSERT_NE(hero, nullptr);
    // The same reduction as in the line test above, this time read from the drawn sheet.
    hero->set(49, 8500);
    ItemInfo* items = player()->getItemInfo();
    // The asset tab adds these two counters into one line, 100 + 50 = 150.
    items->set(ItemInfo::JEWEL, 100);
    items->set(static_cast<ItemInfo::ETYPE>(300074), 50);
    // Paid and free amounts stay on separate lines, so the tab must show 7 and 9 and not their
    // sum.
    items->set(ItemInfo::PEMBERLO, 7);
    items->set(ItemInfo::PEMBERLO_FREE, 9);
    // Through the gear strip's stat button: the first open shows the sheet already.
    const Button* stats = nullptr;
    for (const Button& b : driver->buttons())
        if (b.anim == main()->menuAni && b.row == 0 && b.frame == 5) stats = &b;
    ASSERT_NE(stats, nullptr);
    driver->tapButton(*stats);
    settle();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupHeroStat);
    EXPECT_TRUE(shows("15.00%"));
    capture("hero-stat-sheet");

    // The open tab's button again changes nothing; the other switches.
    main()->heroStatScroll.target = -200.0f;
    main()->doButtonHeroStatInfoPopupTap(0);
    EXPECT_EQ(main()->heroStatScroll.target, -200.0f);
    const Button* assets = nullptr;
    for (const Button& b : driver->buttons())
        if (b.anim == main()->menuAni && b.row == 37 && b.frame == 5) assets = &b;
    ASSERT_NE(assets, nullptr);
    driver->tapButton(*assets);
    driver->frames(3);
    // The switch draws the other tab in the same popup, so a few frames are enough and no open
    // animation has to end.
    EXPECT_EQ(main()->heroStatTab, 1);
    EXPECT_TRUE(shows("150"));
    LobbyManager* l = lobby();
    EXPECT_TRUE(shows("Paid " + l->getItemName(ItemInfo::PEMBERLO)));
    EXPECT_TRUE(shows("Free " + l->getItemName(ItemInfo::PEMBERLO_FREE)));
    EXPECT_TRUE(shows("7"));
    EXPECT_TRUE(shows("9"));
    capture("hero-stat-assets");
}

// --- item entry

TEST_F(InfoPopups, AnItemIdOpensTheRecordPopupOfItsKindTheItemPanelOrNothing) {
    GodWeaponManager* gods = profile()->getGodWeaponManager();
    ASSERT_FALSE(gods->godWeapons.empty());
    PlayerInfo* god = gods->godWeapons.front().get();
    // Gives the first god weapon a material of its own, so that the id of the material leads back
    // to the weapon's record.
    god->levelupItem = RXCryptoInteger(300016);
    // Assets that level more than one thing are never taken for one kind's material.
    gods->godWeapons.back()->levelupItem = RXCryptoInteger(300020);
    // The vehicle's slot 5 names this material, yet the id opens the item panel: a vehicle is
    // found by its own id here, not by its material.
    addVehicle(7601, true, 0)->set(5, 300015);
    ASSERT_FALSE(profile()->getWingList().empty());
    profile()->getWingList().front()->set(WingInfo::LEVELUP_ITEM, 300017);
    // Read from the record, so the case does not depend on which weapons the seeded data holds.
    const int godId = god->getInt(PlayerInfo::DATA_ID);
    // Each case opens a record popup, opens the item panel or does nothing. The result depends on
    // the tab as well: 300016 leads to the weapon's popup from the main tab, but to the item panel
    // on the god weapon tab itself.
    const struct {
        int id;
        int tab;
        int popup;  // drawState afterwards
        bool panel;
    } cases[] = {
        {300016, LobbyMain::kTabMain, LobbyMain::kPopupGodWeaponInfo, false},
        {300016, LobbyMain::kTabGodWeapon, 0, true},
        {300020, LobbyMain::kTabMain, 0, true},
        {300015, LobbyMain::kTabMain, 0, true},
        {300017, LobbyMain::kTabMain, 0, true},
        {godId, LobbyMain::kTabMain, LobbyMain::kPopupGodWeaponInfo, false},
        {7601, LobbyMain::kTabMain, LobbyMain::kPopupVehicleInfo, false},
        {4001, LobbyMain::kTabMain, 0, false},    // a skill
        {5001, LobbyMain::kTabMain, 0, false},    // a rune
        {1002, LobbyMain::kTabMain, 0, false},    // a unit
        {83000, LobbyMain::kTabMain, 0, false},   // a quest
        {7650, LobbyMain::kTabMain, 0, false},    // a vehicle the player does not have
        {300030, LobbyMain::kTabMain, 0, true},   // an asset that opens no vehicle
    };
    for (const auto& c : cases) {
        // Each case starts with nothing open. The state is written directly, so no tab change runs
        // and only the call under test can open something.
        main()->drawState = 0;
        main()->itemInfoOpen = false;
        main()->state = c.tab;
        main()->doButtonShowItemInfoPopup(c.id);
        EXPECT_EQ(main()->drawState, c.popup) << c.id << " on tab " << c.tab;
        EXPECT_EQ(main()->itemInfoOpen, c.panel) << c.id << " on tab " << c.tab;
    }
    main()->state = LobbyMain::kTabMain;
    main()->drawState = 0;
}

TEST_F(InfoPopups, TheItemPanelNamesPemberloByItsKindAndShowsOnlyTheNamedCounter) {
    ItemInfo* items = player()->getItemInfo();
    items->set(ItemInfo::JEWEL, 100);
    items->set(static_cast<ItemInfo::ETYPE>(300074), 50);
    main()->doButtonShowItemInfoPopup(ItemInfo::PEMBERLO_FREE);
    // The name is ready as soon as the call returns, before any frame; "Free" comes from text 432.
    EXPECT_EQ(main()->itemInfoName, "Free " + lobby()->getItemName(ItemInfo::PEMBERLO_FREE));
    main()->doButtonShowItemInfoPopup(ItemInfo::JEWEL);
    settle();
    // The panel shows the jewel counter alone, 100, where the asset tab of the stat sheet shows
    // 150 with the second counter added.
    EXPECT_EQ(main()->itemInfoAmount, "100");
    EXPECT_TRUE(shows("100"));
    capture("item-panel");
    driver->tap(360, 100);  // the dim closes it
    settle();
    EXPECT_FALSE(main()->itemInfoOpen);
}

TEST_F(InfoPopups, AnOwnedCostumeShowsOneAndTheCostumeText) {
    CostumeManager* costumes = profile()->getCostumeManager();
    ASSERT_NE(costumes, nullptr);
    CostumeInfo* costume = costumes->findCostumeInfo(16002);
    ASSERT_NE(costume, nullptr);
    // The costume is marked as owned before the call, because the amount text is written when the
    // panel opens.
    costume->owned = RXCryptoInteger(1);
    main()->doButtonShowItemInfoPopup(16002);
    EXPECT_TRUE(main()->itemInfoOpen);
    EXPECT_EQ(main()->itemInfoAmount, "1");
    // The description is text 1640 from this fixture's table.
    EXPECT_EQ(main()->itemInfoDesc, "A costume.");
}

// --- vehicle, god-weapon and wing popups

TEST_F(InfoPopups, AVehiclesSecondLineFollowsItsKindAndLevel) {
    // A special vehicle at level 0 shows its description; from level 1 it shows the value text.
    // The ordinary vehicle shows neither.
    VehicleInfo* special = addVehicle(7601, true, 0);
    addVehicle(7602, false, 0);
    main()->doShowVehicleInfoPopup(7601);
    settle();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupVehicleInfo);
    EXPECT_TRUE(shows("Gallop Runs on"));
    capture("vehicle-info");
    // The level changes while the popup is open and one frame is enough to show it, so the line is
    // made from the record at drawing time.
    special->set(VehicleInfo::LEVEL, 1);
    driver->frame();
    EXPECT_TRUE(shows("Gallop +5%"));
    ASSERT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(main()->drawState, 0);
    main()->doShowVehicleInfoPopup(7602);
    settle();
    // For the ordinary kind the line is three spaces, so a label is still drawn, with nothing to
    // read in it.
    EXPECT_TRUE(shows("   "));
    EXPECT_FALSE(shows("Gallop +5%"));
}

TEST_F(InfoPopups, AnUnknownRecordOpensNothingAndLeavesTheOpenPopup) {
    // Another popup's state serves as a marker. A call that cleared or replaced it before looking
    // up the record would be noticed.
    main()->drawState = LobbyMain::kPopupHeroStat;
    main()->doShowVehicleInfoPopup(7650);
    main()->doShowVehicleInfoPopup(300030);
    main()->doShowGodWeaponInfoPopup(9999);
    main()->doShowWingInfoPopup(8999);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupHeroStat);
    main()->drawState = 0;
}

TEST_F(InfoPopups, TheGrowthShortcutsCheckTheirContentFirst) {
    PetManager* pets = profile()->getPetManager();
    // With the pet content closed the shortcut must stay on the main tab and show a box.
    pets->open = 0;
    main()->doButtonShowPetInfoPopup(1);
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    EXPECT_TRUE(popup()->isOpen);
    // The box has to be gone before the second shortcut is tried.
    closeBox();
    profile()->getVehicleManager()->contentOpen = 1;
    main()->doButtonShowVechiclePopup(1);
    EXPECT_EQ(main()->state, LobbyMain::kTabVehicle);
    // Marks that leaving the growth screen leads back to the main tab, as it was entered from
    // there.
    EXPECT_TRUE(main()->growthReturnToMain);
}

// --- rankings

class Rankings : public InfoPopups {
protected:
    // Makes a row with level 7 and power 900,000. The kinds that fill in the player's own values
    // overwrite both, so a test can tell whether that happened.
    BattleRankingInfo row(const std::string& name, int rank, long long score) {
        BattleRankingInfo r;
        r.nickname = name;
        r.rank = rank;
        r.setScore(std::to_string(score));
        r.level = 7;
        r.power = RXInteger(900000LL);
        return r;
    }
    std::vector<BattleRankingInfo> rows;
    // Holds plain pointers into rows, so rows must be filled first and not grow afterwards. The
    // popup is given the address of this list, which therefore lives in the fixture.
    std::vector<BattleRankingInfo*> list;
    BattleRankingInfo own;
};

TEST_F(Rankings, AnEmptyListShowsTheOwnRowAloneAndAnyTapClosesButNotTheBackKey) {
    own = row("Myself", 0, 10);
    main()->doShowRanking(4, &list, &own);
    settle();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupRanking);
    // The own row counts as one line although the list itself is empty.
    EXPECT_EQ(main()->rankingScroll.count, 1);
    EXPECT_TRUE(shows("Myself"));
    capture("ranking-own-only");
    // The ranking does not take the back key, so the key may reach the lobby and open its
    // question. That box is closed below, or the tap would meet it and not the ranking.
    driver->backKey();
    settle();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupRanking);
    if (popup()->isOpen) closeBox();  // the lobby's own back-key question
    driver->tap(360, 700);
    settle();
    EXPECT_EQ(main()->drawState, 0);
}

TEST_F(Rankings, MedalsStandForTheFirstThreeRanksAndOtherRanksAreNumbers) {
    rows = {row("Second", 2, 500), row("Zeroth", 0, 400), row("Fourth", 4, 300)};
    // Done after rows has its final size, since growing it would leave these pointers dangling.
    for (auto& r : rows) list.push_back(&r);
    list.push_back(nullptr);  // a null row draws nothing
    own = row("Myself", 40, 10);
    main()->doShowRanking(4, &list, &own);
    settle();
    EXPECT_TRUE(shows("Second") && shows("Zeroth") && shows("Fourth"));
    // Rank 0 is below the medal ranks and is written as a number. Rank 2 has a medal, so no label
    // reads "2".
    EXPECT_TRUE(shows("0"));
    EXPECT_TRUE(shows("4"));
    EXPECT_TRUE(shows("40"));
    EXPECT_FALSE(shows("2"));
    capture("ranking-list");
}

// Opening a ranking writes into the caller's own row through the pointer. Kind 3 leaves level 77
// and job 3 as given; kind 4 replaces the level with the player's 12 and the power with the
// player's total.
TEST_F(Rankings, GuildRowsKeepTheCallersValuesOtherKindsTakeThePlayersOwn) {
    own = row("Guild", 1, 10);
    own.level = 77;
    own.job = 3;
    main()->doShowRanking(3, &list, &own);
    EXPECT_EQ(own.level, 77);
    EXPECT_EQ(own.job, 3);
    // Closed between the two calls, so the second one starts as a fresh opening.
    main()->doCloseRanking();
    main()->doShowRanking(4, &list, &own);
    EXPECT_EQ(own.level, 12);
    EXPECT_EQ(own.power, player()->getTotalPower());
    main()->doCloseRanking();
}

TEST_F(Rankings, AStageScoreNamesItsDifficultyChapterAndStage) {
    // Read from the table of the running language, so the expected text follows the language and
    // not a fixed word.
    const std::string second =
        GameManager::Instance()->getTable("string_difficultyname_" + GameManager::languageCode()).getString(2);
    ASSERT_FALSE(second.empty());
    // The score packs three numbers: 21507 = 2 x 10,000 + 15 x 100 + 7. Chapter and stage are
    // stored from zero, so 15 and 7 read as 16 and 8.
    EXPECT_EQ(LobbyMain::stageScoreText(21507), second + "  16 - 8");
    // A score from another player naming a difficulty the table has not: a blank text.
    EXPECT_EQ(LobbyMain::stageScoreText(990000), "");
    EXPECT_EQ(LobbyMain::stageScoreText(-5), "");
}

TEST_F(Rankings, ThePodiumOffersOtherPlayersProfilesAndClosesOnTheBackKey) {
    own = row("Myself", 3, 10);
    // Builds the podium before the popup opens. The first figure carries the player's own account
    // id, the others 501 and 502, and that id decides who gets a profile button.
    for (int p = 0; p < 3; ++p) {
        auto player = std::make_shared<ArenaPlayerInfo>();
        // The rivals' names carry colour marks, which the popup must strip: the second figure has
        // to read "Rival1".
        player->nickname = p == 0 ? "Myself" : "<cff0000>Rival</c>" + std::to_string(p);
        player->accountId = p == 0 ? UserDataManager::Instance()->accountId : 500 + p;
        player->score = RXCryptoInteger(30 - p);
        main()->rankingPodium.push_back(player);
    }
    main()->doShowTop3Ranking(2, &list, &own);
    settle();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupTop3Ranking);
    EXPECT_TRUE(main()->top3Open);
    EXPECT_TRUE(shows("Rival1") && shows("Rival2"));
    capture("ranking-top3");
    // Two figure buttons: the own figure has none.
    EXPECT_NE(driver->findButton(50, 1, main()->menu1Ani), nullptr);
    EXPECT_EQ(driver->findButton(50, 2, main()->menu1Ani), nullptr);
    ASSERT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(main()->drawState, 0);
    // The podium has its own open flag beside drawState, and closing must clear both.
    EXPECT_FALSE(main()->top3Open);
}

// Needs no lobby, as plainNickname() works on the text alone. An opening mark is "<c", six
// hexadecimal digits and ">": "<c12>" is too short and "<czzzzzz>" has no such digits, so both
// stay as ordinary text.
TEST(PlainNickname, ColourMarkUpIsRemovedAndOtherTextKept) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"<cff0000>Red</c>Bob", "RedBob"}, {"<c12>x", "<c12>x"}, {"a<b>c", "a<b>c"}, {"", ""},
                 {"<czzzzzz>q", "<czzzzzz>q"}};
    for (const auto& c : cases) EXPECT_EQ(LobbyMain::plainNickname(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace lobbytest
