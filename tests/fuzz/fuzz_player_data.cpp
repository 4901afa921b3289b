// Another player's documents of any bytes, read as the ranking and player-data replies hand
// them over: byte 0 picks the face document (text) or the battle document (JSON), the rest is
// the text. A record reads what it can and stays consistent: never a crash, an exception or
// an army that claims to be loaded without a hero.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzFolder.h"
#include "battle/ArenaPlayerInfo.h"
#include "engine/RXJson.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "player/UserDataManager.h"

namespace {

// The player state the reader looks its catalogue up in, made once on empty tables.
void setUp() {
    static const bool made = [] {
        const std::string writable = fuzzfolder::root() + "players/";
        std::filesystem::create_directories(writable + "asset_tamsel/");
        platform::FileUtils::getInstance()->setWritablePath(writable);
        platform::setLogSink([](const std::string&) {});
        platform::Clock::install(std::make_shared<platform::ManualClock>(1768449600));
        UserDataManager::Instance()->init();
        return true;
    }();
    (void)made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    setUp();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto player = std::make_shared<ArenaPlayerInfo>();
    if (data[0] % 2 == 0) {
        player->setPlayerSimpleInfoJsonData(text);
        if (player->isBattleDataLoaded()) __builtin_trap();
        return 0;
    }
    Json::Value document;
    if (!RX::parseJson(text, &document)) return 0;
    player->setPlayerBattleInfoJsonData(document);
    if (player->isBattleDataLoaded() && !player->getHeroInfo()) __builtin_trap();
    // The frame's hand-over of a fresh army into a listed record.
    auto listed = std::make_shared<ArenaPlayerInfo>();
    listed->takeArmy(*player);
    if (listed->isBattleDataLoaded() && !listed->getHeroInfo()) __builtin_trap();
    return 0;
}
