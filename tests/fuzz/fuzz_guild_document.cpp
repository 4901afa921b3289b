// A "guild" save document of any bytes handed to the guild record's load, as the save download
// hands it over. Loading never fails hard, and what the record writes after the load, loaded
// again, writes the same text (a loaded state is one the record can stand for). The record
// stands on a few small tables written at start-up, on a clock that stands still.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "DataTable.h"
#include "FuzzFolder.h"
#include "engine/RXFile.h"
#include "guild/GuildInfo.h"
#include "online/NetDataManager.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "player/UserDataManager.h"

namespace {

void writeTable(const std::string& folder, const std::string& name, std::vector<std::vector<int>> rows) {
    datatable::Table t;
    t.ints = std::move(rows);
    for (std::size_t i = 0; i < t.ints.front().size(); ++i) t.columns.push_back("c" + std::to_string(i));
    const std::vector<unsigned char> bytes = datatable::pack(t);
    if (!fuzzfolder::writeFile(folder + name + ".dat", bytes.data(), bytes.size())) __builtin_trap();
}

GuildInfo* guild() {
    static GuildInfo* made = [] {
        const std::string writable = fuzzfolder::root() + "guild/";
        std::filesystem::create_directories(writable + "asset_tamsel/");
        platform::FileUtils::getInstance()->setWritablePath(writable);
        platform::setLogSink([](const std::string&) {});
        // A still clock: a reset falling due between the two loads would read as a finding.
        platform::Clock::install(std::make_shared<platform::ManualClock>(1768449600));
        const std::string tables = RXFile::Instance()->downloadFolder;
        if (tables != writable + "asset_tamsel/") __builtin_trap();
        writeTable(tables, "guildexp", {{1, 20, 100}, {2, 22, 300}, {3, 24, 600}});
        writeTable(tables, "guildshop", {{1, 1, 0, 300009, 100}, {2, 2, 0, 300009, 300}});
        writeTable(tables, "guildwarshop", {{1, 0, 300010, 50}, {2, 0, 300010, 120}});
        writeTable(tables, "guildmissiontable",
                   {{1, 0, 0, 1, 0, 0},
                    {2, 1, 1, 10, 1, 0},
                    {3, 2, 3, 100, 2, 0},
                    {4, 3, 4, 10, 3, 0},
                    {5, 4, 5, 10, 4, 0},
                    {6, 5, 8, 2, 5, 0}});
        GuildInfo* g = UserDataManager::Instance()->getGuildInfo();
        g->init();
        g->guildId = 8;
        return g;
    }();
    return made;
}

std::string text(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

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
    std::string errors;
    const char* begin = reinterpret_cast<const char*>(data);
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // jsoncpp throws past its nesting limit; such a text never reaches a record.
    try {
        if (!reader->parse(begin, begin + size, &document, &errors)) return 0;
    } catch (const std::exception&) {
        return 0;
    }
    if (!g->load(document)) return 0;
    Json::Value first = written(g);
    if (!g->load(first)) __builtin_trap();
    if (text(written(g)) != text(first)) __builtin_trap();
    return 0;
}
