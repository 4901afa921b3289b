#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "castle/CastleBlockGameInfo.h"
#include "castle/CastleDragonNestInfo.h"
#include "castle/CastleFarmInfo.h"
#include "castle/CastleHouseInfo.h"
#include "castle/CastleLabInfo.h"
#include "castle/CastleManager.h"
#include "castle/CastleShrineInfo.h"
#include "castle/LobbyCastle.h"
#include "engine/RXSound.h"
#include "castle/CastleScreenFixture.h"
#include "lobby/LobbyFixture.h"
#include "player/ContentsOpenInfo.h"
#include "player/ContentsOpenManager.h"
#include "support/LayoutCheck.h"

namespace {

constexpr int kSlotRow = 49;
constexpr int kSlotTouchFrame = 7;

// Counts what its host asks of it.
class CountingBuilding : public HostedScreen {
public:
    void init() override { ++inits; }
    void drawMain(unsigned char input) override {
        ++draws;
        lastInput = input;
    }
    void touchPressEvent(float, float, int) override { ++touches; }
    void touchMoveEvent(float, float, int) override { ++touches; }
    void touchReleaseEvent(float, float, int) override { ++touches; }
    int inits = 0, draws = 0, touches = 0;
    unsigned char lastInput = 0;
};

// Every building open; the laboratory only when asked.
void openBuildings(CastleManager* c, bool lab) {
    c->getBlockGameInfo()->blockOpen = 1;
    c->getLabInfo()->labOpen = lab ? 1 : 0;
    c->getFarmInfo()->isOpen = 1;
    c->getHouseInfo()->isOpen = 1;
    c->getShrineInfo()->shrineOpen = 1;
    c->getDragonNestInfo()->isOpen = 1;
}

// The main lobby on its castle tab, every building open but the laboratory.
class CastleHubScreen : public castletest::CastleTabTest {
protected:
    void SetUp() override {
        CastleTabTest::SetUp();
        openBuildings(player()->getCastleManager(), false);
        for (HostedScreen** slot : {&hub->blockScreen, &hub->shrineScreen}) {
            auto* counting = new CountingBuilding();
            delete *slot;
            *slot = counting;
        }
        enterCastleTab();
    }
    CountingBuilding* block() const { return static_cast<CountingBuilding*>(hub->blockScreen); }
    CountingBuilding* shrine() const { return static_cast<CountingBuilding*>(hub->shrineScreen); }
    // The touch area over slot h, as the last frame registered it.
    const testsupport::ScreenDriver::Button* slot(int h) const {
        int nth = 0;
        for (const auto& b : driver->buttons())
            if (b.anim == hub->menuAni && b.row == kSlotRow && b.frame == kSlotTouchFrame) {
                if (nth == h) return &b;
                ++nth;
            }
        return nullptr;
    }
    int slotCount() const {
        int n = 0;
        while (slot(n)) ++n;
        return n;
    }
};

TEST_F(CastleHubScreen, EnteringTheTabShowsTheMapWithItsMusicAndLeavingRestoresTheBattles) {
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
    EXPECT_EQ(RXSound::Instance()->getCurrentMusic(), "map_99.mp3");
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("map_99.mp3"), 1);
    EXPECT_EQ(driver->countTexts("BLOCKS"), 1);
    capture("castle_hub_map");
    main()->setState(LobbyMain::kTabMain);
    EXPECT_NE(RXSound::Instance()->getCurrentMusic(), "map_99.mp3");
}

TEST_F(CastleHubScreen, TheNestSlotShowsOnlyWhenItsContentRowSaysSo) {
    EXPECT_EQ(slotCount(), 6);
    ContentsOpenInfo* nest = player()->getContentsOpenManager()->getContentsOpenInfo(41);
    ASSERT_NE(nest, nullptr);
    nest->set(ContentsOpenInfo::DAYS, 1);
    driver->frame();
    EXPECT_EQ(slotCount(), 7);
    EXPECT_EQ(driver->countTexts("NEST"), 1);
}

TEST_F(CastleHubScreen, SlotsOpenTheirBuildingOrAnswerWithAPopup) {
    // An open building: its screen's init, then its body in place of the map, with input.
    ASSERT_NE(slot(0), nullptr);
    driver->tapButton(*slot(0));
    EXPECT_EQ(hub->state, LobbyCastle::kStateBlockGame);
    EXPECT_EQ(block()->inits, 1);
    driver->frame();
    EXPECT_GT(block()->draws, 0);
    EXPECT_EQ(block()->lastInput, 1);
    EXPECT_EQ(slot(0), nullptr);  // the map is gone
    // The building already open: nothing, not even a second init.
    hub->doButtonMenu(LobbyCastle::kStateBlockGame);
    EXPECT_EQ(block()->inits, 1);
    hub->setState(LobbyCastle::kStateHub);
    driver->frame();

    // The ruins: the under-construction popup, and the map stays.
    driver->tapButton(*slot(2));
    driver->frame();
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
    EXPECT_EQ(driver->countTexts("Soon"), 1);
    closeBox();

    // A closed building: the unlock hint with the content's description, and the map stays.
    driver->tapButton(*slot(1));
    driver->frame();
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
    EXPECT_EQ(driver->countTexts("Locked:"), 1);
    // The closed slot's text and the hint's.
    EXPECT_EQ(driver->countTexts("Reach account level 24 to open laboratory"), 2);
    closeBox();
}

TEST_F(CastleHubScreen, OnlyTheBlockGameTakesTouches) {
    hub->doButtonMenu(LobbyCastle::kStateShrine);
    driver->frame();
    driver->tap(360, 600);
    EXPECT_EQ(shrine()->touches, 0);
    hub->setState(LobbyCastle::kStateHub);
    hub->doButtonMenu(LobbyCastle::kStateBlockGame);
    driver->frame();
    driver->tap(360, 600);
    EXPECT_EQ(block()->touches, 2);
}

TEST_F(CastleHubScreen, BackLeadsFromABuildingToTheMapAndFromTheMapToTheLobby) {
    hub->doButtonMenu(LobbyCastle::kStateHouse);  // a building whose screen is not built yet
    driver->frame();
    EXPECT_NE(barButton(LobbyMain::kBarCastle), nullptr);  // it still offers the bar
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(main()->state, LobbyMain::kTabCastle);
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
}

TEST_F(CastleHubScreen, TheCastleButtonOverTheFarmsPopupClosesOnlyThePopup) {
    hub->doButtonMenu(LobbyCastle::kStateFarm);
    hub->farmPopup = 3;
    driver->frame();
    ASSERT_TRUE(tapBar(LobbyMain::kBarCastle));
    EXPECT_EQ(hub->farmPopup, 0);
    EXPECT_EQ(hub->state, LobbyCastle::kStateFarm);
    ASSERT_TRUE(tapBar(LobbyMain::kBarCastle));
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
}

// On a phone taller than the design the slots stand in the middle of the room above the bar.
class TallCastleHubScreen : public CastleHubScreen {
protected:
    TallCastleHubScreen() { screenHeight = 1600; }
};

TEST_F(TallCastleHubScreen, TheSlotsStandInTheMiddleOfTheRoomAboveTheBottomBar) {
    driver->frame();
    capture("castle_hub_tall");
    ASSERT_GT(g->height - 1400.0f * g->scale, 100.0f);
    ASSERT_EQ(slotCount(), 6);
    float top = g->height, bottom = 0.0f;
    for (int h = 0; h < slotCount(); ++h) {
        top = std::min(top, slot(h)->rect.origin.y);
        bottom = std::max(bottom, slot(h)->rect.getMaxY());
    }
    const float barTop = g->height - 140.0f * g->scale;
    EXPECT_NEAR(top, barTop - bottom, 2.0f) << "as much room above the slots as below them";
}

}  // namespace

namespace {

// --- The band above a building's design area

// Every building open, the laboratory too, on a phone of the given height.
class CastleBuildingBand : public castletest::CastleTabTest, public ::testing::WithParamInterface<int> {
protected:
    CastleBuildingBand() { screenHeight = GetParam(); }
    void SetUp() override {
        CastleTabTest::SetUp();
        openBuildings(player()->getCastleManager(), true);
        enterCastleTab();
    }
};

// The buildings lay out from the design area's top (screen height less 1400 design pixels);
// above it, on a taller phone, the lobby shows under a half-dark strip. A building (or the
// shared backdrop) drawn up over that strip leaves a bare band that reads as a screen that
// starts too low.
TEST_P(CastleBuildingBand, EachBuildingStartsAtItsDesignTopWithTheLobbyDimmedAboveIt) {
    const struct {
        int state;
        const char* name;
    } buildings[] = {{LobbyCastle::kStateBlockGame, "block"}, {LobbyCastle::kStateLab, "lab"},
                     {LobbyCastle::kStateFarm, "farm"},       {LobbyCastle::kStateHouse, "houses"},
                     {LobbyCastle::kStateShrine, "shrine"},   {LobbyCastle::kStateDragonNest, "nest"}};
    const float top = g->height - 1400.0f * g->scale;
    for (const auto& b : buildings) {
        hub->doButtonMenu(b.state);
        driver->advance(0.5f);
        ASSERT_EQ(hub->state, b.state) << b.name;
        capture(std::string("castle-") + b.name + "-" + std::to_string(GetParam()));
        const std::vector<platform::DrawCommand>& list = driver->drawList();
        // The strip: the view's width, from the top down to the design area.
        int stripZ = -1;
        for (const platform::DrawCommand& c : list) {
            const platform::Rect& r = c.screenRect;
            if (c.opacity > 100 && c.opacity < 160 && r.origin.y <= 0.5f && std::abs(r.getMaxY() - top) < 1.0f &&
                r.size.width >= g->width - 0.5f)
                stripZ = c.z;
        }
        if (top > 1.0f) {
            ASSERT_GE(stripZ, 0) << b.name << ": no half-dark strip above the design area";
        }
        for (const platform::DrawCommand& c : list) {
            if (c.z <= stripZ || !testsupport::hidesWhatIsUnder(c)) continue;
            const platform::Rect shown = testsupport::shownRect(c, g->height);
            if (shown.size.width <= 0.0f || shown.size.height <= 0.0f) continue;
            EXPECT_GE(shown.origin.y, top - 1.0f)
                << b.name << ": an opaque drawing of " << shown.size.width << "x" << shown.size.height << " from y "
                << shown.origin.y << " over the band above the design area (top " << top << ")";
        }
        // What shows dimmed in the band is the lobby behind the building: none of it answers.
        for (const auto& button : driver->buttons())
            EXPECT_FALSE(button.enabled && button.rect.getMaxY() <= top + 0.5f)
                << b.name << ": a live control at y " << button.rect.origin.y << " in the band (row " << button.row
                << ", frame " << button.frame << ")";
        ASSERT_TRUE(tapBar(LobbyMain::kBarCastle)) << b.name;
        ASSERT_EQ(hub->state, LobbyCastle::kStateHub);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, CastleBuildingBand, ::testing::Values(1280, 1400, 1600));

}  // namespace
