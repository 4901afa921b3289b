#pragma once
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <sstream>

#include "engine/RXTime.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/SkillBattleInfo.h"
#include "support/ScopedClock.h"
#include "support/ScopedRenderer.h"

namespace testsupport {

// 2026-01-15 13:00:00 on the game clock (04:00 UTC).
constexpr long long kThursday1300 = 1768449600;

// A player state built as a login builds it, on the fixture tables, with the clock pinned;
// the set-up's own uploads are dropped so a test sees only what it caused.
class ProfileTest : public ::testing::Test {
protected:
    // The scope's lobby and dialogue canvases make a renderer (at size 0: no screen asked for
    // one); it goes at the end, so the next test in the process makes its own at its own size
    // and not the application on top of this one.
    ScopedRenderer renderer;
    PlayerStateScope scope;
    ScopedClock clock{kThursday1300};
    PlayerBattleInfo* profile = nullptr;

    void SetUp() override { profile = buildProfile(); }

    static PlayerBattleInfo* buildProfile() {
        UserDataManager* state = UserDataManager::Instance();
        state->getItemInfo()->init();
        state->getContentsOpenManager()->init();
        PlayerBattleInfo* p = state->getPlayerBattleInfo();
        p->init();
        p->getSkillBattleInfo()->initSkillInfo();
        p->initJob();
        p->initHeroUnit();
        p->initGodWeapon();
        p->initRune();
        p->initWingTrait();
        p->initWing();
        NetDataManager::Instance()->reset();
        return p;
    }

    // Drops the player state and builds a new one, as the next login does.
    PlayerBattleInfo* freshProfile() {
        UserDataManager::resetInstance();
        profile = buildProfile();
        return profile;
    }

    static ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }

    // The document as the server hands it back: written as text and parsed again.
    static Json::Value saved(const std::string& name) {
        const auto pending = NetDataManager::Instance()->pendingSaveData();
        auto it = pending.find(name);
        if (it == pending.end()) {
            ADD_FAILURE() << "no document " << name;
            return Json::Value();
        }
        return parse(Json::writeString(Json::StreamWriterBuilder(), it->second));
    }

    static Json::Value parse(const std::string& text) {
        Json::Value v;
        std::istringstream in(text);
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &v, &errors)) << errors;
        return v;
    }

    static std::uint64_t now() { return app::FT2ULL(app::FTGetNow()); }
};

}  // namespace testsupport
