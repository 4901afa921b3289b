#pragma once
#include <gtest/gtest.h>

#include <string>

#include "castle/CastleManager.h"
#include "engine/RXFile.h"
#include "player/LogManager.h"
#include "player/ProfileFixture.h"
#include "support/TableFiles.h"

namespace testsupport {

// A logged-in player state on the fixture tables with the castle set up as the login sets
// it up, every castle content open, and the set-up's own uploads dropped.
class CastleTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        buildCastle();
    }

    static void buildCastle() {
        CastleManager* c = castle();
        c->init();
        c->getHouseInfo()->initHouses();
        c->getShrineInfo()->initShrine();
        for (int index : {19, 20, 21, 22, 23, 24, 25, 41}) c->openContent(index);
        // The login's first check makes the day's reset.
        c->checkUpgrade();
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
    }

    static CastleManager* castle() { return UserDataManager::Instance()->getCastleManager(); }

    // A table that shadows the fixture of that name for this test (the download folder wins).
    static void shadowTable(const std::string& name, const datatable::Table& table) {
        writeTable(RXFile::Instance()->downloadFolder + name + ".dat", table);
    }

    // Documents compare as text: a parsed document holds unsigned numbers where a built one
    // holds signed ones.
    static std::string text(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

    // Moves the game clock on by whole seconds and a part.
    void advance(long long seconds, long long micros = 0) {
        clock.clock().advanceSeconds(seconds);
        clock.clock().advanceMicros(micros);
    }
};

}  // namespace testsupport
