#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "DataTable.h"
#include "FramePicture.h"
#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "growth/LobbyParty.h"
#include "lobby/LobbyMain.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "support/TableFiles.h"

namespace growthtest {

// The main lobby as the party tab needs it: the lobby's own screen, which also draws the
// party screen in tab 0 and opens it on entering the tab, unless the lobby already drew it
// in the same frame.
class PartyHost : public LobbyMain {
public:
    void paint() override {
        LobbyParty* party = LobbyManager::Instance()->lobbyParty;
        if (state == kTabParty && m_shown != kTabParty && party) party->init();
        m_shown = state;
        const unsigned before = party ? party->paintedFrames : 0;
        LobbyMain::paint();
        if (state == kTabParty && party && party->paintedFrames == before) party->drawMain(drawState == 0 ? 1 : 0);
    }

private:
    int m_shown = kTabMain;
};

// The whole application on the sample animations and the fixture tables (the unit level
// table replaced: levels 1 and 2 need 10 copies each, level 3 needs 100), logged in, in the
// main lobby over the running battle, with twelve units of kind 2 (the seventh is the
// god-weapon unit 1029), none owned.
class PartyScreen : public frametest::FrameTest {
protected:
    static constexpr int kUnits = 12;
    static constexpr int kGodWeaponPlace = 6;

    void SetUp() override {
        frametest::dropLeftoverApplication();
        HttpRequestInfo::destroyInstance();
        const std::filesystem::path into = copyFixtureTables();
        datatable::Table levels;
        std::string error;
        ASSERT_TRUE(datatable::fromJson(
            R"({"columns": ["level", "copies"], "stringColumns": [], "rows": [[0, 1], [1, 10], [2, 10], [3, 100], [4, 200]]})",
            &levels, &error))
            << error;
        testsupport::writeTable((into / "unitlvup.dat").string(), levels);
        for (const char* sound : {"equip0.mp3", "5016.mp3"}) testsupport::ScreenDriver::addSound(sound);

        start();
        partyTexts =
            std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{5, "Yes"},
                                                                                        {6, "No"},
                                                                                        {7, "OK"},
                                                                                        {9, "LEVEL UP!"},
                                                                                        {611, "Unequip"},
                                                                                        {612, "Equip"},
                                                                                        {1217, "Deck [n]"},
                                                                                        {1234, "Army +[n]%"},
                                                                                        {1235, "Effect"},
                                                                                        {1236, "Share"},
                                                                                        {1238, "Locked"},
                                                                                        {1555, "No units yet. Summon?"},
                                                                                        {1586, "Not enough copies"},
                                                                                        {1587, "The deck is full"},
                                                                                        {1631, "Lv."},
                                                                                        {71, "No network"},
                                                                                        {873, "Quit?"},
                                                                                        {1478, "Soon"}});
        enterLobby();
        UserDataManager* user = UserDataManager::Instance();
        user->init();
        NetDataManager::Instance()->reset();
        profile = user->getPlayerBattleInfo();
        profile->getUnitList().clear();
        for (int i = 0; i < kUnits; ++i)
            profile->addUnit(i == kGodWeaponPlace ? LobbyParty::kGodWeaponUnit : 1001 + i, 0);
        // The player's hero on the field, as the stage's side builder puts it there.
        ASSERT_NE(battle(), nullptr);
        if (!battle()->slots[PlayerManager::kHeroSlot]) {
            ASSERT_NE(battle()->addHero(profile, profile->getHero(), nullptr, false, false), nullptr);
        }

        LobbyManager* lm = lobby();
        auto* host = new PartyHost();
        host->init();
        host->setPlayerBattleInfo(profile);
        delete lm->lobbyMain;
        lm->lobbyMain = host;
        party = lm->lobbyParty;
        ASSERT_NE(party, nullptr);
        driver->frame();
    }
    void TearDown() override {
        partyTexts.reset();
        stop();
        UserDataManager::resetInstance();
    }

    // Owns unit i of the list with copies on hand.
    PlayerInfo* own(int i, int level = 1, int copies = 0) {
        PlayerInfo* u = unit(i);
        u->level = level;
        u->calBaseStat(nullptr, 1.0f);
        u->expOnHand = copies;
        return u;
    }
    PlayerInfo* unit(int i) const { return profile->getUnitList()[static_cast<std::size_t>(i)].get(); }
    NormalBattleInfo* decks() const { return profile->getNormalBattleInfo(); }
    static PlayerManager* battle() { return PlayerManager::getActive(); }
    bool onField(PlayerInfo* u) const {
        return battle() && battle()->findTeamPlayer(u->getInt(PlayerInfo::DATA_ID)) != nullptr;
    }

    // From the main tab through the lobby's party button (the second of the bottom bar).
    void openParty() {
        const float w = g->width / LobbyMain::kBottomButtons;
        driver->tap(w * 1.5f, g->height - 70.0f * g->scale);
        driver->frame();
        ASSERT_EQ(lobby()->lobbyMain->state, LobbyMain::kTabParty);
    }
    bool tapDesign(const partylayout::Box& b) {
        const platform::Rect r = partylayout::onScreen(b);
        const float x = r.origin.x + r.size.width / 2, y = r.origin.y + r.size.height / 2;
        if (!driver->buttonAt(x, y)) return false;
        driver->tap(x, y);
        driver->frame();
        return true;
    }
    // Taps cell k of the unit grid where the last frame drew it.
    bool tapCell(int k) {
        using namespace partylayout;
        const int col = k % kGridColumns, row = k / kGridColumns;
        const float x = (kCellFirstX + kCellWidth * static_cast<float>(col)) * g->scale;
        const float y =
            party->scroll.shown + static_cast<float>(row * party->scroll.itemSize + party->scroll.itemSize / 2);
        if (!driver->buttonAt(x, y)) return false;
        driver->tap(x, y);
        driver->frame();
        return true;
    }
    // Lets a popup finish its opening or closing motion.
    void settle() { driver->advance(0.6f); }
    int countTexts(const std::string& part) const { return driver->countTexts(part); }
    bool shows(const std::string& part) const { return countTexts(part) > 0; }
    // With RX_TEST_PICTURES set, the last frame as a picture in that folder.
    void capture(const std::string& name) {
        ASSERT_TRUE(driver->writePicture(name));
    }

    std::unique_ptr<testsupport::ScopedStringTable> partyTexts;
    PlayerBattleInfo* profile = nullptr;
    LobbyParty* party = nullptr;
};

}  // namespace growthtest
