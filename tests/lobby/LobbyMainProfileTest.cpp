// Another player's profile: fetched from the project's own game server when its battle data is
// not loaded, its stat forms, its detail popups and their way back, and peer data out of range.

#include "GameState.h"
#include "Json.h"
#include "battle/ArenaPlayerInfo.h"
#include "growth/GodWeaponManager.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyServerFixture.h"
#include "online/HttpManager.h"
#include "player/BattleRankingInfo.h"
#include "player/WingInfo.h"
#include "support/TestPaths.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// Runs the profile popup against the fixture's game server. A test takes an opponent without
// battle data from remote() or one with data from loaded(), opens it through doShowPlayerInfo()
// and waits on profileShown(). dataRequests() then tells whether the server was asked.
class Profile : public ServerLobbyTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        // Emptied first so that the old table is destroyed before the new one is built. A direct
        // assignment would construct the new table while the old one lived and run the old
        // destructor last.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{kOk, "OK"}, {1631, "Lv."}});
        ids = server.server().api().withState(
            [](gameserver::State& state) { return gameserver::addArenaOpponents(state, 2); });
        // Drops whatever the setup itself requested, so that dataRequests() counts from zero in
        // each test.
        server.server().captured().clear();
        driver->frame();
    }
    PlayerBattleInfo* profile() const { return player()->getPlayerBattleInfo(); }
    int dataRequests() {
        int n = 0;
        // The comparison adds 1 for a request to exactly this path and 0 for any other.
        for (const auto& r : server.server().captured().all()) n += r.path == "/api/v1/user/get/player_data";
        return n;
    }
    // Carries an account id and a nickname but no battle data, which is what makes
    // doShowPlayerInfo() go to the server. An index beyond the two added opponents throws from
    // at().
    std::shared_ptr<ArenaPlayerInfo> remote(std::size_t i) {
        auto p = std::make_shared<ArenaPlayerInfo>();
        p->accountId = ids.at(i);
        p->nickname = "Rival";
        return p;
    }
    // A player whose battle data is loaded here: two units, a skill, a job skill.
    std::shared_ptr<ArenaPlayerInfo> loaded() {
        auto p = std::make_shared<ArenaPlayerInfo>();
        Json::Value doc;
        // The adjacent raw strings join into one JSON object, so each piece but the last must end
        // in its comma.
        Json::Reader().parse(
            R"({"BASE":[20,1,-1,-1,0,"7000"],"STAT":[20000,1500,800,9000,500,1000,0,0,0,300,0,0,0,15000,0,0,10000,0,10000,0,10000,10000,0,0,0,10000,0,10000,0,10000,0,0,0,10000],)"
            R"("UNIT":[[1001,5],[1002,3],[-1,0],[-1,0],[-1,0]],"SKILL":[[4003,2],[-1,0],[-1,0],[-1,0],[-1,0]],)"
            R"("GEAR":[[0],[0],[0],[0],[0],[0],[0],[0],[0]],"COSTUME":0,"COSTUME1":0,"COSTUME2":0,"COSTUME3":0,"PET":0})",
            doc);
        p->setPlayerBattleInfoJsonData(doc);
        p->accountId = 424242;
        // The colour markup is deliberate input: the nickname has to be drawn as plain "Green".
        p->nickname = "<c00ff00>Green</c>";
        return p;
    }
    bool until(const std::function<bool()>& done) { return driver->runUntil(done, std::chrono::seconds(20)); }
    // The open flag is set before the popup has grown to full size, so the scale is awaited too.
    // Button positions and taps are meaningful once it has reached 1.
    bool profileShown() { return until([this] { return main()->profileOpen && main()->profileCanvas.popupScale >= 1.0f; }); }
    // The invisible icon button of the profile over the panel's object.
    const Button* slotButton(int object) {
        RXGraphics* g = RXGraphics::Instance();
        platform::Vec2 centre(g->centerX, g->centerY);
        // The position is computed from the panel's own layout relative to the screen centre, so
        // the lookup follows the layout instead of fixed coordinates.
        const platform::Vec2 at = g->getObjPos(main()->menu1Ani, 50, 46, object, &centre);
        // Picks the first row 2 button whose rectangle holds that point, edges included. The
        // result points into the driver's button list, so callers use it before they draw another
        // frame. Null means that the slot has no button.
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menuAni && b.row == 2 && at.x >= b.rect.origin.x &&
                at.x <= b.rect.origin.x + b.rect.size.width && at.y >= b.rect.origin.y &&
                at.y <= b.rect.origin.y + b.rect.size.height)
                return &b;
        return nullptr;
    }

    // Account ids of the opponents added in SetUp(). Tests fetch index 0 and take the battle data
    // away from index 1.
    std::vector<std::uint64_t> ids;
};

TEST_F(Profile, APlayerNotLoadedIsFetchedOnceAndALoadedOneOpensWithoutARequest) {
    std::shared_ptr<ArenaPlayerInfo> p = remote(0);
    main()->doShowPlayerInfo(p);
    ASSERT_TRUE(profileShown());
    EXPECT_EQ(dataRequests(), 1);
    EXPECT_TRUE(p->isBattleDataLoaded());
    EXPECT_EQ(main()->profilePlayer, p);
    capture("profile");
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(until([this] { return !main()->profileOpen; }));
    EXPECT_EQ(main()->drawState, 0);

    // The same object is shown again. The first opening filled in its battle data, so the count
    // must stay at 1.
    main()->doShowPlayerInfo(p);
    EXPECT_TRUE(main()->profileOpen);
    // Gives a late request a few frames to be sent before the count is read.
    driver->frames(3);
    EXPECT_EQ(dataRequests(), 1);
}

// The sample population's profile player: its battle data as the local server seeds it.
TEST_F(Profile, TheSampleProfilePlayerShowsItsBattleDataFromTheServer) {
    std::string text, error;
    Json::Value population;
    ASSERT_TRUE(gameserver::readWholeFile(std::string(testsupport::serverConfigDir()) + "/arena_population.json", &text));
    ASSERT_TRUE(gameserver::parseJson(text, &population, &error)) << error;
    Json::Value data;
    for (const Json::Value& row : population["players"])
        if (row["nickname"].asString() == "ProfileRowan") data = row["player_data"];
    // Catches a renamed or removed sample row: data would still be null and the server would be
    // seeded with nothing.
    ASSERT_TRUE(data.isObject());
    server.server().api().withState([this, data](gameserver::State& state) {
        // Replaces the save of opponent 0, so the request made for remote(0) returns the sample's
        // data.
        state.account(ids.at(0))->saves["player_data"] = data;
        return 0;
    });
    auto vehicle = std::make_unique<VehicleInfo>();
    vehicle->set(VehicleInfo::DATA_ID, 7601);
    // The vehicle joins the viewer's own manager. The shown player's object carries just a vehicle
    // index and a level.
    profile()->getVehicleManager()->vehicles.push_back(std::move(vehicle));

    std::shared_ptr<ArenaPlayerInfo> p = remote(0);
    p->nickname = "ProfileRowan";
    main()->doShowPlayerInfo(p);
    ASSERT_TRUE(profileShown());
    EXPECT_EQ(dataRequests(), 1);
    EXPECT_EQ(p->level, 48);
    EXPECT_EQ(p->vehicleLevel, 3);
    // Counts the pieces marked present and requires the full kGearPieces, so a single gear slot
    // lost on the way from the server fails the test.
    int gear = 0;
    for (int k = 0; k < ArenaPlayerInfo::kGearPieces; ++k) gear += p->getGear(k).present > 0;
    EXPECT_EQ(gear, ArenaPlayerInfo::kGearPieces);
    EXPECT_TRUE(hasText("Lv.03"));
    EXPECT_TRUE(hasText("ProfileRowan"));
    capture("profile-sample");
}

TEST_F(Profile, APlayerWithoutBattleDataIsNotFoundAndAFailedRequestShowsOnlyTheErrorPopup) {
    server.server().api().withState([this](gameserver::State& state) {
        // The account itself stays on the server; just its battle data is gone. That separates
        // "not found" from a failed request.
        state.account(ids.at(1))->saves.erase("player_data");
        return 0;
    });
    main()->doShowPlayerInfo(remote(1));
    ASSERT_TRUE(until([this] { return popup()->isOpen; }));
    EXPECT_EQ(popup()->message, "Cannot find player info.");
    EXPECT_FALSE(main()->profileOpen);
    closeBox();

    gameserver::ScriptedReply fail;
    fail.status = 500;
    fail.body = "broken";
    // Opponent 0 still has its data, so the scripted status 500 is the sole cause of the error in
    // this second half.
    server.server().scripts().add("/api/v1/user/get/player_data", fail);
    main()->doShowPlayerInfo(remote(0));
    ASSERT_TRUE(until([this] { return popup()->isOpen; }));
    EXPECT_EQ(popup()->title, HttpManager::kErrorTitle);
    // The extra frames would reveal a profile that opens late behind the error popup.
    driver->frames(5);
    EXPECT_FALSE(main()->profileOpen);
    EXPECT_EQ(main()->drawState, 0);
}

TEST_F(Profile, StatsShowAsIntegersDecimalsReductionsAndPercents) {
    // Percent values count 10000 as the whole. Stat 46 shows what is taken off: 2500 gives 100 -
    // 25 = 75.0%, and 12000 stops at 0.0% instead of going negative. Stat 41 shows 2500 directly
    // as 25.0%. Stat 40 is a decimal, 12345 / 10000 cut to 1.2, and stat 71 is an integer with a
    // thousands separator.
    const struct {
        int stat;
        long long value;
        const char* shown;
    } cases[] = {{46, 2500, "75.0%"}, {41, 2500, "25.0%"}, {40, 12345, "1.2"},
                 {46, 12000, "0.0%"}, {71, 1500, "1,500"}, {53, 10000, "0.0%"}};
    for (const auto& c : cases) EXPECT_EQ(LobbyMain::profileStatText(c.stat, c.value), c.shown) << c.stat;
}

TEST_F(Profile, TheVehicleLevelShowsTwoDigitsAndAGreenNicknameShowsPlain) {
    auto vehicle = std::make_unique<VehicleInfo>();
    vehicle->set(VehicleInfo::DATA_ID, 7601);
    profile()->getVehicleManager()->vehicles.push_back(std::move(vehicle));
    std::shared_ptr<ArenaPlayerInfo> p = loaded();
    p->vehicleIndex = 0;
    p->vehicleLevel = 3;
    main()->doShowPlayerInfo(p);
    ASSERT_TRUE(profileShown());
    EXPECT_TRUE(hasText("Lv.03"));
    capture("profile-loaded");
    EXPECT_TRUE(hasText("Green"));
    EXPECT_FALSE(hasText("<c00ff00>Green</c>"));
}

TEST_F(Profile, PeerIndexesOutOfRangeShowEmptySlots) {
    std::shared_ptr<ArenaPlayerInfo> p = loaded();
    // The indexes miss their tables on both sides, far above and below zero. Job and gear have no
    // assertion of their own: the popup drawing to full size with them is the check.
    p->job = 999;
    p->wing = 50;
    p->godWeaponIndex = 1000;
    p->vehicleIndex = -7;
    p->getGear(0).present = 1;
    p->getGear(0).grade = 999;
    p->getGear(1).present = 1;
    p->getGear(1).iconRow = -3;
    main()->doShowPlayerInfo(p);
    ASSERT_TRUE(profileShown());
    // Objects 34, 35 and 36 hold the god weapon, the wing and the vehicle. An index that names
    // nothing must leave no button there to tap.
    EXPECT_EQ(slotButton(34), nullptr);
    EXPECT_EQ(slotButton(35), nullptr);
    EXPECT_EQ(slotButton(36), nullptr);
    // A score naming no difficulty row is a blank stage text.
    BattleRankingInfo own;
    own.setScore("990000");
    std::vector<BattleRankingInfo*> none;
    main()->doShowRanking(1, &none, &own);
    driver->frames(3);
    EXPECT_EQ(LobbyMain::stageScoreText(990000), "");
    main()->doCloseRanking();
}

TEST_F(Profile, ClosingAProfileOpenedFromThePodiumReopensThePodiumAtItsStart) {
    BattleRankingInfo own;
    std::vector<BattleRankingInfo*> list;
    // The podium's players are set before the popup opens. The list and own score are passed as
    // pointers, so they are locals that outlive the popup.
    main()->rankingPodium = {loaded()};
    main()->doShowTop3Ranking(2, &list, &own);
    driver->advance(0.6f);
    // A scroll position other than zero, so that the reset to 0 checked at the end can be seen.
    main()->rankingScroll.target = -50.0f;
    const Button* figure = driver->findButton(50, 0, main()->menu1Ani);
    ASSERT_NE(figure, nullptr);
    driver->tapButton(*figure);
    ASSERT_TRUE(profileShown());
    // The profile lies over the podium without replacing it: profileOpen is a flag of its own, and
    // drawState keeps naming the popup beneath.
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupTop3Ranking);
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(until([this] { return !main()->profileOpen; }));
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupTop3Ranking);
    EXPECT_TRUE(main()->top3Open);
    EXPECT_EQ(main()->rankingScroll.target, 0.0f);
}

// Each detail of the profile: its popup opens when the profile has closed, and its close
// brings the profile back, with profileRestore clear afterwards.
TEST_F(Profile, EveryDetailPopupReturnsToTheProfile) {
    GodWeaponManager* gods = profile()->getGodWeaponManager();
    // The peer refers to god weapon 0 and wing 0, so both lists need an entry or the slots would
    // be empty.
    ASSERT_FALSE(gods->godWeapons.empty());
    ASSERT_FALSE(profile()->getWingList().empty());
    auto vehicle = std::make_unique<VehicleInfo>();
    vehicle->set(VehicleInfo::DATA_ID, 7601);
    profile()->getVehicleManager()->vehicles.push_back(std::move(vehicle));
    std::shared_ptr<ArenaPlayerInfo> p = loaded();
    p->godWeaponIndex = 0;
    p->wing = 0;
    p->vehicleIndex = 0;
    // Pairs the panel object that is tapped with the drawState value its detail popup must set.
    const struct {
        int object;
        int popup;
    } details[] = {{43, LobbyMain::kPopupUnitInfo},
                   {38, LobbyMain::kPopupSkillInfo},
                   {36, LobbyMain::kPopupVehicleInfo},
                   {34, LobbyMain::kPopupGodWeaponInfo},
                   {35, LobbyMain::kPopupWingInfo}};
    // Opened once, before the loop. Later passes rely on the previous detail having brought the
    // profile back.
    main()->doShowPlayerInfo(p);
    for (const auto& d : details) {
        ASSERT_TRUE(profileShown()) << d.popup;
        const Button* icon = slotButton(d.object);
        ASSERT_NE(icon, nullptr) << d.popup;
        driver->tapButton(*icon);
        ASSERT_TRUE(until([this, &d] { return !main()->profileOpen && main()->drawState == d.popup; })) << d.popup;
        EXPECT_TRUE(main()->profileRestore);
        // Lets the detail's opening motion run before the input that closes it.
        driver->advance(0.6f);
        // The skill popup is closed by a tap beside it, the others by the back key, so both ways
        // back are covered.
        if (d.popup == LobbyMain::kPopupSkillInfo)
            driver->tap(20, 20);  // outside the skill popup
        else
            ASSERT_TRUE(driver->backKey()) << d.popup;
        ASSERT_TRUE(until([this] { return main()->profileOpen; })) << d.popup;
        EXPECT_FALSE(main()->profileRestore) << d.popup;
        EXPECT_EQ(main()->profilePlayer, p);
    }
    // The last return is awaited to full size before the back key closes the profile for good,
    // this time down to drawState 0.
    ASSERT_TRUE(profileShown());
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(until([this] { return !main()->profileOpen; }));
    EXPECT_EQ(main()->drawState, 0);
    // A unit opened later from a shop icon does not bring the profile back.
    main()->doButtonUnitInfoPopup(p->getUnitInfo(0));
    driver->advance(0.6f);
    ASSERT_TRUE(driver->backKey());
    driver->advance(0.6f);
    // profileRestore was cleared by the last return, so closing this popup must end on the bare
    // lobby.
    EXPECT_FALSE(main()->profileOpen);
    EXPECT_EQ(main()->drawState, 0);
}

}  // namespace
}  // namespace lobbytest
