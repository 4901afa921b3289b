// The seeded accounts' saves (the local server's new player and each session's) read on the
// sample content set as a login reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <json/json.h>

#include "battle/GameManager.h"
#include "online/NetDataManager.h"
#include "player/GearInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/SampleTables.h"
#include "support/ScopedRenderer.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

class SampleSaves : public ::testing::Test {
protected:
    testsupport::ScopedPlatformPaths paths;
    testsupport::ScopedRenderer renderer;

    void SetUp() override { testsupport::installSampleTables(paths.resourceRoot()); }
    void TearDown() override {
        GameManager::resetInstance();
        UserDataManager::resetInstance();
    }
};

TEST_F(SampleSaves, EveryWornPieceIsNamedForItsOwnSlot) {
    // A piece's picture is its slot's (a helm shows HELM); its name's noun must say the same,
    // as "newgeartable" gives it for the grade and slot, or a helm reads "Gleaming Breastplate".
    constexpr int kColGrade = 0, kColSlot = 1, kColBase = 6;
    const std::string server = testsupport::serverConfigDir();
    for (const std::string& file :
         {server + "/saves.json", server + "/../sessions/lobby-growth-saves.json",
          server + "/../sessions/growth-run-saves.json", server + "/../sessions/castle-guild-saves.json",
          server + "/../sessions/full-saves.json"}) {
        SCOPED_TRACE(file);
        UserDataManager::resetInstance();
        UserDataManager* user = UserDataManager::Instance();
        user->init();
        std::ifstream in(file);
        Json::Value seeds;
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &seeds, &errors)) << errors;
        Json::Value docs(Json::objectValue);
        docs["gear"] = seeds["gear"];
        ASSERT_TRUE(NetDataManager::applySaveSet(user, docs));
        const RXExcel& looks = GameManager::Instance()->getTable("newgeartable");
        int worn = 0;
        for (int slot = 0; slot < PlayerBattleInfo::kGearSlots; ++slot) {
            GearInfo& gear = user->getPlayerBattleInfo()->getGear(slot);
            if (gear.get(GearInfo::PRESENCE) != 1) continue;
            ++worn;
            const int grade = gear.get(GearInfo::GRADE).getInt();
            int base = -1;
            for (int r = 0; r < looks.rowCount; ++r)
                if (looks.getInt(r, kColGrade) == grade && looks.getInt(r, kColSlot) == slot)
                    base = looks.getInt(r, kColBase);
            EXPECT_EQ(gear.get(GearInfo::NAME_BASE), base) << "slot " << slot << ", grade " << grade;
        }
        EXPECT_GT(worn, 0);
    }
}

}  // namespace
