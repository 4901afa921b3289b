// A "guild" save document of any bytes handed to the guild record's load, as the save download
// hands it over. Loading never fails hard, and what the record writes after the load, loaded
// again, writes the same text (a loaded state is one the record can stand for). The record
// stands on a few small tables written at start-up, on a clock that stands still.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRecords.h"
#include "guild/GuildInfo.h"
#include "online/NetDataManager.h"
#include "player/UserDataManager.h"

namespace {

using namespace fuzzrecords;

GuildInfo* guild() {
    static GuildInfo* made = [] {
        const std::string tables = startRecordFolder("guild");
        writeTable(tables, "guildexp", cells({{1, 20, 100}, {2, 22, 300}, {3, 24, 600}}));
        writeTable(tables, "guildshop", cells({{1, 1, 0, 300009, 100}, {2, 2, 0, 300009, 300}}));
        writeTable(tables, "guildwarshop", cells({{1, 0, 300010, 50}, {2, 0, 300010, 120}}));
        writeTable(tables, "guildmissiontable",
                   cells({{1, 0, 0, 1, 0, 0},
                          {2, 1, 1, 10, 1, 0},
                          {3, 2, 3, 100, 2, 0},
                          {4, 3, 4, 10, 3, 0},
                          {5, 4, 5, 10, 4, 0},
                          {6, 5, 8, 2, 5, 0}}));
        GuildInfo* g = UserDataManager::Instance()->getGuildInfo();
        g->init();
        g->guildId = 8;
        return g;
    }();
    return made;
}

Json::Value written(GuildInfo* g) {
    NetDataManager::Instance()->reset();
    g->save();
    const auto pending = NetDataManager::Instance()->pendingSaveData();
    const auto it = pending.find(NetDataManager::SAVE_FILE_NAME_guild);
    if (it == pending.end()) __builtin_trap();
    return it->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    GuildInfo* g = guild();
    Json::Value document;
    const char* begin = reinterpret_cast<const char*>(data);
    if (!parse(begin, begin + size, &document)) return 0;
    if (!g->load(document)) return 0;
    Json::Value first = written(g);
    if (!g->load(first)) __builtin_trap();
    if (text(written(g)) != text(first)) __builtin_trap();
    return 0;
}
