/*
 * Sets up a lobby whose drawn icons can be read back as text. The writers put marker animations
 * and item tables into a scoped resource folder, the fixture starts a screen driver on it and
 * loads the animations into the lobby and battle managers, and paint() runs a painter for one
 * frame and returns the markers from the draw list. The files have to be written before anything
 * loads them. The managers are singletons, so each test's end has to reset them before the driver
 * goes.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SampleBuilder.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"
#include "support/ScreenDriver.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace frametest {

// Animations whose every object is a text naming it ("name:row:frame:object"), each frame
// with the hit area (-50, -50)-(50, 50): what a painter drew reads back from the draw list
// in order. Rows are given as {row, frames, objects}.
struct MarkerRow {
    int row;
    int frames;
    // Numbered from 0 in drawing order. Plates have two objects or more, because a painter draws
    // object 0, then the icon, then object 1 on top.
    int objects;
};

// The count of rows covers the whole layout, also rows without markers, so a row named in the spec
// has to lie below it. For example {2, 48, 2} in velmarch_menu writes the texts from
// "velmarch_menu:2:0:0" to "velmarch_menu:2:47:1".
inline void writeMarkerAnimation(const std::string& root, const std::string& name, int rows,
                                 const std::vector<MarkerRow>& spec) {
    host::Builder b(rows);
    for (const MarkerRow& r : spec) {
        std::vector<testsupport::GapFrame> frames;
        for (int f = 0; f < r.frames; ++f) {
            testsupport::GapFrame frame;
            for (int o = 0; o < r.objects; ++o)
                frame.objects.push_back(b.text(
                    name + ":" + std::to_string(r.row) + ":" + std::to_string(f) + ":" + std::to_string(o), 50, 0, 0));
            // The area surrounds the point the frame is drawn at, so a button made from a marker
            // frame takes a tap on that very point.
            frame.areas = {testsupport::GapArea{-50, -50, 50, 50, 0}};
            frames.push_back(frame);
        }
        b.set(r.row, frames);
    }
    testsupport::writeGapFile(root, name, b.layout());
}

// The icon animations as markers.
inline void writeIconMarkers(const std::string& root) {
    // Row 2 holds the plates, with frames enough for the highest ones, such as 45 for a gear of
    // grade 11. Row 80 is the information button, which the tests expect to show frame 2, so it
    // needs three frames.
    std::vector<MarkerRow> menu = {{2, 48, 2}, {3, 19, 2}, {80, 3, 1}};
    for (int r : {25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 94, 95}) menu.push_back({r, 1, 1});
    writeMarkerAnimation(root, "velmarch_menu", 96, menu);
    // Row 25 is the long one because several id ranges take their icons from it: item 60001 draws
    // frame 12, id 100000 frame 111. Row 58 is a plate drawn around its icon.
    writeMarkerAnimation(
        root, "common_ui", 124,
        {{2, 12, 1}, {7, 12, 1}, {11, 12, 1}, {13, 12, 1}, {17, 2, 1}, {24, 12, 1}, {25, 174, 1}, {36, 5, 1},
         {41, 3, 5}, {42, 1, 1}, {43, 1, 1},  {52, 3, 1},  {53, 1, 1}, {54, 4, 1},  {58, 14, 3},  {60, 6, 1},
         {61, 2, 1}, {65, 1, 1}, {77, 1, 1},  {78, 1, 1},  {79, 1, 7}, {84, 12, 1}, {85, 1, 1},   {89, 1, 1}});
    // Row 0 has one frame for each icon. Rows 1 and 2 have a single frame with many objects,
    // because the guild emblem picks an object and not a frame.
    writeMarkerAnimation(root, "ItemIcon", 3, {{0, 20, 1}, {1, 1, 5}, {2, 1, 10}});
    // Nine rows of twelve frames, since gear, runes and gems choose a row as well as a frame: a
    // gear with row 3 and frame 4 draws "GearIcon:3:4:0".
    std::vector<MarkerRow> eight;
    for (int r = 0; r < 9; ++r) eight.push_back({r, 12, 1});
    writeMarkerAnimation(root, "RuneIcon", 9, eight);
    writeMarkerAnimation(root, "GearIcon", 9, eight);
    for (const char* name :
         {"SkillIcon", "Vehicle", "God_Weapon_icon", "Back_decoration_icon", "Pet_icon", "CostumeIcon", "HeroJobIcon"})
        writeMarkerAnimation(root, name, 2, {{0, 12, 1}, {1, 12, 1}});
    writeMarkerAnimation(root, "treasurebox", 17, {{11, 1, 1}});
    writeMarkerAnimation(root, "velmarch_menu1", 73, {{34, 1, 1}, {72, 1, 1}});
    writeMarkerAnimation(root, "velmarch_menu2", 32, {{16, 41, 2}, {31, 2, 1}});
    writeMarkerAnimation(root, "menu_unit", 136, {{5, 1, 3}, {16, 1, 1}, {84, 1, 1}, {124, 1, 1}});
}

// The rows of the item tables the painters read, beside the fixture tables: currencies
// 300001 (icon 7) and 300300 (icon 9); extra items 60001 (grade 3, icon 12, the special
// amount plate), 60002 (grade -5, icon 13) and 400003; grade titles "Title0" to "Title11".
inline void writeIconTables(const std::string& root) {
    namespace fs = std::filesystem;
    // Joined without a separator, so the root passed in has to end with a slash.
    const std::string data = root + "res/Data/";
    fs::create_directories(data);
    // The copy comes first and the tables below are written over it; the other way round, a
    // fixture table of the same name would replace the rows the tests count on. The source folder
    // may hold plain files only, as copy_file fails on a directory.
    for (const auto& e : fs::directory_iterator(testsupport::testResourceRoot() + "res/Data"))
        fs::copy_file(e.path(), data + e.path().filename().string(), fs::copy_options::overwrite_existing);
    // The second cell is the id and the fourth the icon: 300001 draws "ItemIcon:0:7:0".
    testsupport::writeTable(data + "money.dat",
                            testsupport::cellsTable({{0, 300001, 0, 7}, {1, 300002, 1, 8}, {2, 300300, 2, 9}}, {}));
    // Here the id is again the second cell, with the grade in the fourth and the icon in the last.
    testsupport::writeTable(
        data + "extra_item.dat",
        testsupport::cellsTable({{0, 60001, 0, 3, 2, 0, 12}, {1, 60002, 1, -5, 0, 0, 13}, {2, 400003, 2, 0, 0, 0, 0}},
                                {}));
    // Twelve titles fix the range that grades are clamped to: grade 15 reads "Title11", grade -1
    // "Title0".
    std::vector<std::string> titles;
    for (int g = 0; g < 12; ++g) titles.push_back("Title" + std::to_string(g));
    testsupport::writeTable(data + "string_geargrade_en.dat", testsupport::stringList(titles));
}

// The lobby manager with its icon animations and a main lobby, on a plain screen driver, so
// that a test paints the painters itself. Puts every singleton it made back at its end.
class IconTest : public ::testing::Test {
protected:
    // The order matters: files before the driver and the loads that read them, the user data
    // before the skill records taken from it, and the animations before the main lobby is made.
    void SetUp() override {
        writeIconTables(paths.resourceRoot());
        writeIconMarkers(paths.resourceRoot());
        driver = std::make_unique<testsupport::ScreenDriver>();
        g = driver->graphics();
        // After the renderer, whose own UI texts it stands in for.
        strings = std::make_unique<testsupport::ScopedStringTable>(
            std::map<int, std::string>{{1631, "Lv"}, {624, "%s joins!"}});
        lobby = LobbyManager::Instance();
        UserDataManager::Instance()->init();
        UserDataManager::Instance()->getPlayerBattleInfo()->getSkillBattleInfo()->initSkillInfo();
        // Slot i takes the animation named at i, the position by which the lobby manager keeps
        // them.
        for (int i = 0; i < LobbyManager::kIconAnimations; ++i)
            lobby->iconAnis[i] = g->loadAniData(kIconNames[i], g->scale, true, false, true);
        GameManager::Instance()->commonUIAni = g->loadAniData("common_ui", g->scale, true, false, true);
        lobby->lobbyMain = new LobbyMain();
        lobby->lobbyMain->init();
    }

    // Runs against the order of SetUp(): the managers go while the driver and its graphics still
    // exist, then the string table, and the driver last.
    void TearDown() override {
        LobbyManager::resetInstance();
        PopupManager::resetInstance();
        GameManager::resetInstance();
        UserDataManager::resetInstance();
        InGameUI::resetInstance();
        NetDataManager::Instance()->reset();
        // Cleared before release(), so that an action left by a test is no longer there when the
        // dialogue ends.
        DialogueManager::Instance()->setPostAction(nullptr);
        DialogueManager::Instance()->release();
        strings.reset();
        driver.reset();
    }

    // Paints one frame with the painter and returns the markers it drew, in order.
    std::vector<std::string> paint(const std::function<void()>& painter) {
        // Set for one frame only: the painter often refers to a test's locals and must not run
        // again after they are gone.
        driver->setPainter(painter);
        driver->frame();
        driver->setPainter(nullptr);
        return markers();
    }

    // The colon tells a marker from other text, so level texts such as "Lv.07" drop out and have
    // to be looked for in texts(). A string added to the fixture should have no colon.
    std::vector<std::string> markers() const {
        std::vector<std::string> out;
        for (const std::string& t : driver->texts())
            if (t.find(':') != std::string::npos) out.push_back(t);
        return out;
    }

    // The width the label of a marker text was drawn at; -1 when it was not drawn.
    float widthOf(const std::string& marker) const {
        // The first match counts: of a marker drawn twice in a frame, the earlier width is
        // returned.
        for (const platform::DrawCommand& c : driver->drawList())
            if (c.kind == platform::DrawCommand::Kind::Label && c.text == marker) return c.screenRect.size.width;
        return -1.0f;
    }

    // The order is that of the lobby manager's slots; two names swapped here would make painters
    // draw from the wrong animation. No marker file is written for "Upgrade_BG", so do not expect
    // markers from it.
    static constexpr const char* kIconNames[LobbyManager::kIconAnimations] = {"velmarch_menu",
                                                                              "GearIcon",
                                                                              "ItemIcon",
                                                                              "velmarch_menu1",
                                                                              "SkillIcon",
                                                                              "God_Weapon_icon",
                                                                              "Back_decoration_icon",
                                                                              "Vehicle",
                                                                              "RuneIcon",
                                                                              "Upgrade_BG",
                                                                              "HeroJobIcon",
                                                                              "CostumeIcon",
                                                                              "Pet_icon",
                                                                              "treasurebox"};

    // The clock and the paths are declared before the driver, so they are in place first and
    // outlive it.
    testsupport::ScopedClock clock{1767225600, 1000};
    testsupport::ScopedPlatformPaths paths;
    std::unique_ptr<testsupport::ScopedStringTable> strings;
    std::unique_ptr<testsupport::ScreenDriver> driver;
    // Both pointers are borrowed and set in SetUp(); do not use them once TearDown() has begun.
    RXGraphics* g = nullptr;
    LobbyManager* lobby = nullptr;
};

}  // namespace frametest
