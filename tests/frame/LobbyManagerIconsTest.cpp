/*
 * Paints the lobby manager's icons one frame at a time and compares the markers drawn, written as
 * animation:row:frame:object, with the plates, icons and overlays expected in that order. Item ids
 * go through drawItemIcon, which picks the painter by the id's range, while records such as gear,
 * runes and units go to their painters directly. Other tests check that a painter restores the
 * graphics state, and that its information button opens the right view. A button can be tapped
 * only after a frame has painted it, so a frame comes before each tap.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "IconFixture.h"
#include "battle/ArenaGearInfo.h"
#include "graphics/SCROLL.h"
#include "growth/GemInfo.h"
#include "growth/VehicleManager.h"
#include "player/BuffInfo.h"
#include "player/GearInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/RuneInfo.h"
#include "player/SkillBattleInfo.h"

namespace frametest {
namespace {

using V = std::vector<std::string>;
// The point the icons are drawn at. Taps go to the same point, because the markers' hit areas lie
// around it.
const platform::Vec2 kAt(360, 600);

// The colour comes as hex text from one call and as a number from the other. Grades below zero
// read as grade 0, and 6 and 7 share one colour. Titles stop at the ends of the fixture's list, so
// 15 reads the last of the twelve.
TEST_F(IconTest, GradeColoursClampAndRepeatGradeSix) {
    EXPECT_EQ(lobby->getGradeColorString(-3), "e6e5e5");
    EXPECT_EQ(lobby->getGradeColorString(0), "e6e5e5");
    EXPECT_EQ(lobby->getGradeColorString(12), "f361dc");
    EXPECT_EQ(lobby->getGradeColorString(8), "2ea4e5");
    EXPECT_EQ(lobby->getGradeColor(6), lobby->getGradeColor(7));
    EXPECT_EQ(lobby->getGradeColor(5), 0xe6a186);
    EXPECT_EQ(lobby->getGradeTitle(15), "Title11");
    EXPECT_EQ(lobby->getGradeTitle(-1), "Title0");
    EXPECT_EQ(lobby->getGradeTitle(4), "Title4");
}

// Icons 9 and 12 come from the rows the fixture wrote. A result of 0, as for unit 1002, is a real
// index, while an enemy such as 10001 gives -1: a caller has to test for below zero, not for zero.
TEST_F(IconTest, LookUpsReadTheRowsOfTheIdsRange) {
    EXPECT_EQ(lobby->getIconIdx(300300), 9);
    EXPECT_EQ(lobby->getIconIdx(60001), 12);
    EXPECT_EQ(lobby->getIconIdx(1002), 0);
    EXPECT_EQ(lobby->getIconIdx(10001), -1);
    EXPECT_EQ(lobby->getItemGrade(60001), 3);
    EXPECT_EQ(lobby->getItemGrade(300001), 0);
    EXPECT_EQ(lobby->getItemDesc(300001), "");
}

// The dispatcher as a table: what each id draws, object by object, in drawing order.
TEST_F(IconTest, TheDispatcherDrawsEachRangeWithItsPainter) {
    // A plate of two objects encloses its icon, so 300300 with a frame gives object 0, the icon,
    // then object 1. Without the frame that currency is a bare icon, but unit 1002 keeps its plate
    // even then. An empty list means that nothing at all is drawn, as for skill 4999, which lies
    // in the skills' range but has no record. The unknown costume 16999 still draws its plate, and
    // 170000 and 180000 draw a plate without an icon.
    const struct {
        int id;
        unsigned char withFrame;
        V drawn;
    } cases[] = {
        {10001, 1, {}},                                                                // an enemy
        {5, 0, {"common_ui:58:13:0", "common_ui:58:13:1"}},                            // a hero: its plate only
        {5, 1, {"common_ui:58:13:0", "common_ui:58:13:1"}},                            //
        {1002, 0, {"velmarch_menu:2:2:0", "common_ui:2:0:0", "velmarch_menu:2:2:1"}},  // a unit, grade 2
        {600123, 0, {"velmarch_menu:2:0:0", "velmarch_menu:2:0:1"}},                   // no icon frame: plate 0
        {800523, 1, {"velmarch_menu:2:5:0", "RuneIcon:4:3:0", "RuneIcon:7:2:0", "velmarch_menu:2:5:1"}},
        {300300, 0, {"ItemIcon:0:9:0"}},  // on no plate
        {300300, 1, {"common_ui:58:4:0", "ItemIcon:0:9:0", "common_ui:58:4:1"}},
        {300001, 1, {"velmarch_menu1:72:0:0", "ItemIcon:0:7:0"}},
        {170001, 0, {"common_ui:42:0:0", "common_ui:25:6:0"}},
        {170000, 0, {"common_ui:42:0:0"}},
        {180000, 0, {"common_ui:42:0:0"}},
        {126000, 1, {"common_ui:42:0:0", "common_ui:43:0:0"}},
        {100000, 0, {"common_ui:42:0:0", "common_ui:25:111:0"}},
        {400003, 1, {"common_ui:58:0:0", "common_ui:54:2:0", "common_ui:58:0:1"}},
        {60002, 1, {"common_ui:58:0:0", "common_ui:25:13:0", "common_ui:58:0:1"}},  // grade -5: plate 0
        {60001, 1, {"common_ui:58:4:0", "common_ui:25:12:0", "common_ui:58:4:1"}},
        {69999, 1, {}},  // no row of its own
        {16002, 1, {"velmarch_menu1:72:0:0", "CostumeIcon:0:0:0"}},
        {16999, 1, {"velmarch_menu1:72:0:0"}},                  // unknown costume: plate
        {4001, 1, {"SkillIcon:0:0:0", "velmarch_menu:3:7:1"}},  // the player's skill, grade 0
        {4999, 1, {}},                                          // no record of it
        {7650, 1, {"velmarch_menu:2:40:0"}},                    // a vehicle: frame = id
        {900000000, 1, {}},
    };
    for (const auto& c : cases) {
        // The list is compared whole, so an extra object or a changed order fails as much as a
        // missing one.
        EXPECT_EQ(paint([&] { lobby->drawItemIcon(kAt, c.id, 1.0f, c.withFrame, 0, nullptr); }), c.drawn)
            << "id " << c.id << " frame " << int(c.withFrame);
        // The button argument is 0 in this call, so no id may leave anything to tap, whatever it
        // drew.
        EXPECT_TRUE(driver->buttons().empty()) << c.id;
    }
}

// Every painter, on every path, gives the draw size back and leaves flip, shader, tint and
// clip as it found them.
TEST_F(IconTest, EveryPainterLeavesTheDrawStateAsItFoundIt) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    PlayerInfo* unit = profile->findUnit(1002, 0);
    ASSERT_NE(unit, nullptr);
    // These flags, here and on the skill below, send the painters into the extra drawing for a
    // level-up and a new unit, which has state of its own to put back.
    unit->levelupEffect = 1;
    unit->isNew = 1;
    SkillInfo* skill = profile->getSkillBattleInfo()->findSkill(4001, false);
    ASSERT_NE(skill, nullptr);
    skill->levelupEffect = 1;
    // An untouched record beside the filled one. A painter that finds little to draw may return
    // early, and it has to restore the state on that path too; the null portrait and the missing
    // ids in the list serve the same end.
    SkillInfo emptySkill;
    GearInfo gear;
    gear.set(GearInfo::GRADE, 10);
    ArenaGearInfo arenaGear;
    arenaGear.grade = 11;
    RuneInfo rune;
    rune.set(RuneInfo::LEVEL, 3);
    GemInfo gem;
    gem.set(GemInfo::GRADE, 4);
    VehicleInfo vehicle;
    BuffInfo ability;
    Player actor;
    RXTicker effect;
    // The entries hold the records above by reference, so the list must not outlive this test.
    const std::vector<std::pair<const char*, std::function<void()>>> painters = {
        {"icon -1", [&] { lobby->drawItemIcon(kAt, -1, 0.5f, 1, 1, nullptr); }},
        {"icon unit+button", [&] { lobby->drawItemIcon(kAt, 1002, 0.5f, 1, 1, nullptr); }},
        {"icon gem", [&] { lobby->drawItemIcon(kAt, 800523, 0.5f, 1, 1, nullptr); }},
        {"icon content", [&] { lobby->drawItemIcon(kAt, 170001, 0.5f, 1, 1, nullptr); }},
        {"icon vehicle", [&] { lobby->drawItemIcon(kAt, 7650, 0.5f, 1, 1, nullptr); }},
        {"icon relic", [&] { lobby->drawItemIcon(kAt, 410001, 0.5f, 1, 1, nullptr); }},
        {"face -1", [&] { lobby->drawSmallFace(kAt, -1, 0.5f, 0, 1, 0); }},
        {"face other", [&] { lobby->drawSmallFace(kAt, 300001, 0.5f, 0, 1, 0); }},
        {"face record", [&] { lobby->drawSmallFace(kAt, unit, 0.5f); }},
        {"job face", [&] { lobby->drawSmallJobFace(kAt, 1, 0.5f); }},
        {"portrait", [&] { lobby->drawPlayerOnlyIcon(kAt, unit, 0.5f, 0, 1, 1, 0, 1); }},
        {"portrait null", [&] { lobby->drawPlayerOnlyIcon(kAt, nullptr, 0.5f, 0, 1, 1, 0, 1); }},
        {"actor", [&] { lobby->drawPlayerIcon(kAt, &actor, 0.5f, 0); }},
        {"record grey", [&] { lobby->drawPlayerIcon(kAt, unit, 0.5f, 0, 0, 1); }},
        {"store", [&] { lobby->drawPlayerStoreIcon(kAt, unit, 0.5f, 1, 1, &effect); }},
        {"class", [&] { lobby->drawPlayerClass(kAt, 2, 1); }},
        {"money", [&] { lobby->drawMoneyItem(kAt, 300300, 0.5f, 1); }},
        {"extra missing", [&] { lobby->drawExtraItem(kAt, 69999, 0.5f, 1); }},
        {"skill", [&] { lobby->drawSkillIcon(kAt, skill, 0.5f, 1, 1, 1, 1); }},
        {"skill empty", [&] { lobby->drawSkillIcon(kAt, &emptySkill, 0.5f, 1, 1, 1, 1); }},
        {"pet", [&] { lobby->drawPetSkillIcon(kAt, &ability, 0.5f, 1, 1); }},
        {"gear", [&] { lobby->drawGearIcon(kAt, &gear, 0.5f, 1, 1); }},
        {"arena gear", [&] { lobby->drawArenaGearIcon(kAt, &arenaGear, 0.5f, 1, 1); }},
        {"rune", [&] { lobby->drawRuneIcon(kAt, &rune, 0.5f, 1, 1); }},
        {"gem record", [&] { lobby->drawGemIcon(kAt, &gem, 0.5f, 1, 1); }},
        {"vehicle record", [&] { lobby->drawVehicleIcon(kAt, &vehicle, 0.5f, 1, 2, 0); }},
        {"vehicle", [&] { lobby->drawVehicleIcon(kAt, 1, 0.5f, 1, 1, 0); }},
        {"god weapon", [&] { lobby->drawGodWeaponIcon(kAt, 1, 0.5f, 1, 1, 0); }},
        {"wing", [&] { lobby->drawWingIcon(kAt, 1, 0.5f, 1, 0, 0); }},
        {"dragon", [&] { lobby->drawDragonIcon(kAt, 1, 0.5f, 1, 0, 0); }},
        {"costume", [&] { lobby->drawCostumeIcon(kAt, 16002, 0.5f, 1, 0); }},
        {"relic", [&] { lobby->drawRelicIcon(kAt, 410001, 0.5f); }},
        {"guild", [&] { lobby->drawGuildIcon(kAt, 7, 2, 0.5f); }},
        {"grade", [&] { lobby->drawGradeIcon(kAt, 3, 0.5f); }},
        {"mark", [&] { lobby->drawCanUpgradeMark(kAt); }},
        {"stars", [&] { lobby->drawHeroStar(kAt, 3); }},
        {"enchant", [&] { lobby->drawHeroEnchantLevel(kAt, 3, 2); }},
        {"enchant none", [&] { lobby->drawHeroEnchantLevel(kAt, 3, 4); }},
    };
    for (const auto& entry : painters) {
        // Named references, not a structured binding: the painter lambda below captures it.
        const auto& name = entry.first;
        const auto& painter = entry.second;
        // Each starts at a value its check rejects, so a painter that never ran fails instead of
        // passing by default.
        bool flip = true;
        int shader = -1;
        float size = 0.0f, clipRight = 0.0f;
        bool tintOn = true;
        driver->setPainter([&] {
            // The size 0.7 is neither the usual 1 nor the 0.5 handed to the painters, so a painter
            // that leaves its own scale or puts back a fixed 1 is caught.
            g->setAniSize(0.7f);
            // Left edge 10 and width 300 put the right edge at 310, the value expected after the
            // painter; one that replaces the clip and does not put it back shows there.
            g->setClip(10.0f, 20.0f, 300.0f, 400.0f, 1);
            painter();
            // Copied inside the painter, straight after the call under test, before the clean-up
            // below or the end of the frame can change the values.
            size = g->aniSize;
            flip = g->aniFlip;
            shader = g->shaderType;
            tintOn = g->tintOn;
            clipRight = g->clipRight;
            // Undoes the test's own size and clip, so that the next entry does not start from
            // them.
            g->setAniSize(1.0f);
            g->reSetClip();
        });
        driver->frame();
        EXPECT_FLOAT_EQ(size, 0.7f) << name;
        EXPECT_FALSE(flip) << name;
        EXPECT_EQ(shader, 0) << name;
        EXPECT_FALSE(tintOn) << name;
        EXPECT_FLOAT_EQ(clipRight, 310.0f) << name;
    }
    // The last painter set refers to variables of a loop pass that is over, so it must not run in
    // another frame.
    driver->setPainter(nullptr);
}

// The two numbers pick objects of a single frame. The first is clamped to the five objects there
// are: 7 draws object 4, and -2 draws object 0.
TEST_F(IconTest, TheGuildEmblemCompoundsTheScale) {
    EXPECT_EQ(paint([&] { lobby->drawGuildIcon(kAt, 7, 3, 1.0f); }), (V{"ItemIcon:1:0:4", "ItemIcon:2:0:3"}));
    // Measured before the next paint, because widthOf() reads the draw list of the latest frame
    // alone.
    const float backAtOne = widthOf("ItemIcon:1:0:4");
    EXPECT_EQ(paint([&] { lobby->drawGuildIcon(kAt, -2, 3, 1.0f); }), (V{"ItemIcon:1:0:0", "ItemIcon:2:0:3"}));
    // One unit of size: the reference drawn at 1 with the factor 0.6 undone.
    const float unit = backAtOne / 0.6f;
    paint([&] { lobby->drawGuildIcon(kAt, 7, 3, 0.8f); });
    // The scale enters more than once. At 0.8 the back is 0.6 x 0.8 x 0.8 = 0.384, and the front
    // takes the scale once more, 0.384 x 0.8 = 0.3072. Applied a single time, it would give 0.48
    // for the back.
    EXPECT_NEAR(widthOf("ItemIcon:1:0:4") / unit, 0.384f, 1e-3);
    EXPECT_NEAR(widthOf("ItemIcon:2:0:3") / unit, 0.3072f, 1e-3);
}

// Level n draws frame n - 1 of row 52, so level 2 gives frame 1. The row has three frames, and
// levels 0 and 4 would fall outside it: they draw nothing and must leave no tint on. A grade as
// high as 20 still draws.
TEST_F(IconTest, TheEnchantLevelDrawsOnlyLevelsOneToThreeInTheGradesTint) {
    for (int level : {0, 4}) {
        // Starts as true, so the check below also fails if the painter did not run.
        bool tinted = true;
        EXPECT_TRUE(paint([&] {
                        lobby->drawHeroEnchantLevel(kAt, 5, level);
                        tinted = g->tintOn;
                    }).empty());
        EXPECT_FALSE(tinted) << level;
    }
    EXPECT_EQ(paint([&] { lobby->drawHeroEnchantLevel(kAt, 20, 2); }), (V{"common_ui:52:1:0"}));
}

// Each record is painted with its level and overlays asked for. Gear of grade 11 takes plate frame
// 45 and ends with the glow of row 95, above the plate's front. A rune whose grade was never set
// takes plate frame 40.
TEST_F(IconTest, GradedRecordsTakeTheirPlatesGlowsAndLevelTexts) {
    GearInfo gear;
    gear.set(GearInfo::GRADE, 11);
    gear.set(GearInfo::ICON_ROW, 3);
    gear.set(GearInfo::ICON_FRAME, 4);
    gear.set(GearInfo::SHOWN_LEVEL, 6);
    EXPECT_EQ(paint([&] { lobby->drawGearIcon(kAt, &gear, 1.0f, 1, 1); }),
              (V{"velmarch_menu:2:45:0", "GearIcon:3:4:0", "velmarch_menu:2:45:1", "velmarch_menu:95:0:0"}));
    // The gear's stored level counts from 0: 6 is shown as 7, in two digits. The text has no
    // colon, so it is looked for among all the texts and not among the markers.
    EXPECT_NE(std::find(driver->texts().begin(), driver->texts().end(), "Lv.07"), driver->texts().end());
    RuneInfo rune;
    rune.set(RuneInfo::ICON, 5);
    EXPECT_EQ(paint([&] { lobby->drawRuneIcon(kAt, &rune, 1.0f, 1, 1); }),
              (V{"velmarch_menu:2:40:0", "RuneIcon:0:5:0"}));  // no level text at level 0
    PlayerInfo* unit = UserDataManager::Instance()->getPlayerBattleInfo()->findUnit(1004, 0);
    unit->level = 5;
    // Adds "common_ui:53:0:0" as the last marker, on top of the finished plate.
    unit->isNew = 1;
    EXPECT_EQ(paint([&] { lobby->drawPlayerOnlyIcon(kAt, unit, 1.0f, 0, 1, 1, 0, 0); }),
              (V{"velmarch_menu:2:3:0", "common_ui:2:0:0", "velmarch_menu:2:3:1", "common_ui:53:0:0"}));
    // A unit's level is shown as it is stored, without the gear's step of one. The "Lv" in front
    // is the fixture's own string, so the expected text depends on it.
    EXPECT_NE(std::find(driver->texts().begin(), driver->texts().end(), "Lv5"), driver->texts().end());
}

// The button is painted and can be found even when it lies outside the window; it is the tap that
// gets refused. The window runs from y 0 to 400, so an icon at 600 is out of reach and one at 200
// is not.
TEST_F(IconTest, AnInformationButtonInAScrolledListTakesOnlyTouchesInsideTheWindow) {
    SCROLL list;
    list.windowX = 0;
    list.windowY = 0;
    list.windowW = 720;
    list.windowH = 400;
    platform::Vec2 at(360, 600);  // scrolled below the window
    // The position is captured by reference, so changing it later moves the icon in the next frame
    // with the same painter.
    driver->setPainter([&] { lobby->drawItemIcon(at, 1002, 1.0f, 1, 1, &list); });
    driver->frame();
    const auto* button = driver->findButton(80, 0, lobby->lobbyMain->menuAni);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->frame, 2);
    driver->tap(360, 600);
    EXPECT_EQ(lobby->lobbyMain->drawState, 0);
    at = platform::Vec2(360, 200);  // in view
    // Paints the icon at its new place first; until then the button is still the one at 600.
    driver->frame();
    driver->tap(360, 200);
    EXPECT_EQ(lobby->lobbyMain->drawState, LobbyMain::kPopupUnitInfo);
    // The popup points at the player's own record of the unit, not at a copy of it.
    EXPECT_EQ(lobby->lobbyMain->infoUnit, UserDataManager::Instance()->getPlayerBattleInfo()->findUnit(1002, 0));
    driver->setPainter(nullptr);
}

// There are two ways to show information: units and skills open a popup through drawState,
// currencies and costumes open the item panel and leave drawState at 0. The other ids get no
// button, and neither does 4999, a skill id without a record.
TEST_F(IconTest, InformationButtonsOnlyForUnitsSkillsCurrenciesAndCostumes) {
    const struct {
        int id;
        int popup;
        bool panel;
    } cases[] = {{1002, LobbyMain::kPopupUnitInfo, false},
                 {4001, LobbyMain::kPopupSkillInfo, false},
                 {300001, 0, true},
                 {16002, 0, true},
                 {60001, 0, false},
                 {5, 0, false},
                 {800523, 0, false},
                 {4999, 0, false}};
    for (const auto& c : cases) {
        // Both are cleared for each case, or a view opened by the case before would be taken for
        // this one's.
        lobby->lobbyMain->drawState = 0;
        lobby->lobbyMain->itemInfoOpen = false;
        driver->setPainter([&] { lobby->drawItemIcon(kAt, c.id, 1.0f, 1, 1, nullptr); });
        driver->frame();
        EXPECT_EQ(driver->findButton(80, 0, lobby->lobbyMain->menuAni) != nullptr, c.popup != 0 || c.panel) << c.id;
        // Tapped also where no button was found, to show that the bare icon opens nothing.
        driver->tap(kAt.x, kAt.y);
        EXPECT_EQ(lobby->lobbyMain->drawState, c.popup) << c.id;
        EXPECT_EQ(lobby->lobbyMain->itemInfoOpen, c.panel) << c.id;
    }
    // 16002 was the last case to open the panel. The four after it have no button, so their taps
    // must leave its id as it was.
    EXPECT_EQ(lobby->lobbyMain->itemInfoId, 16002);
    driver->setPainter(nullptr);
}

TEST_F(IconTest, TheLevelUpPopupsRewardSectionDrawsTheRewardItemsIcon) {
    lobby->doShowLevelup();
    lobby->levelupReward = true;
    // Set after doShowLevelup(), so that the values hold whatever opening the popup puts there.
    lobby->levelupRewardItem = 300300;
    const V drawn = paint([&] { lobby->drawLevelup(); });
    // Looked for within the list and not compared whole, because the popup may draw other markers
    // around it. Frame 9 is the icon that the fixture's table gives 300300.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "ItemIcon:0:9:0"), drawn.end());
}

}  // namespace
}  // namespace frametest
