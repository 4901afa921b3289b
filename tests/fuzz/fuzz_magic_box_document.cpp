// A "magic_box" save document of any bytes handed to the box's load, as the save download
// hands it over. Loading never fails hard, and what the box writes after the load, loaded
// again, writes the same text (a loaded state is one the box can stand for). The box stands
// on a three-level table and two auto-open options written at start-up, on a still clock.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "DataTable.h"
#include "FuzzFolder.h"
#include "engine/RXFile.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"

namespace {

void writeTable(const std::string& folder, const std::string& name, const datatable::Table& table) {
    const std::vector<unsigned char> bytes = datatable::pack(table);
    if (!fuzzfolder::writeFile(folder + name + ".dat", bytes.data(), bytes.size())) __builtin_trap();
}

datatable::Table cells(std::vector<std::vector<int>> ints, std::vector<std::vector<std::string>> texts = {}) {
    datatable::Table t;
    t.ints = std::move(ints);
    t.texts = std::move(texts);
    for (std::size_t i = 0; i < t.ints.front().size(); ++i) t.columns.push_back("c" + std::to_string(i));
    if (!t.texts.empty())
        for (std::size_t i = 0; i < t.texts.front().size(); ++i) t.stringColumns.push_back("s" + std::to_string(i));
    return t;
}

MagicBoxManager* box() {
    static MagicBoxManager* made = [] {
        const std::string writable = fuzzfolder::root() + "box/";
        std::filesystem::create_directories(writable + "asset_tamsel/");
        platform::FileUtils::getInstance()->setWritablePath(writable);
        platform::setLogSink([](const std::string&) {});
        // A still clock: a level-up falling due between the two loads would read as a finding.
        platform::Clock::install(std::make_shared<platform::ManualClock>(1768449600));
        const std::string tables = RXFile::Instance()->downloadFolder;
        if (tables != writable + "asset_tamsel/") __builtin_trap();
        std::vector<std::vector<int>> levels;
        for (int level = 1; level <= 3; ++level) {
            std::vector<int> row = {level, 0, 77, level, level + 5};
            for (int g = 0; g < 12; ++g) row.push_back(g == 0 ? 100000 : 0);
            row.push_back(level == 3 ? 0 : 2);
            levels.push_back(row);
        }
        writeTable(tables, "magicboxtable1", cells(levels, {{"1000", "60000"}, {"5000", "120000"}, {"0", "0"}}));
        writeTable(tables, "treasutrboxautosummontable", cells({{1, 1}, {2, 5}}));
        MagicBoxManager* b = UserDataManager::Instance()->getMagicBoxManager();
        b->init();
        return b;
    }();
    return made;
}

std::string text(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    MagicBoxManager* b = box();
    Json::Value document;
    std::string errors;
    const char* body = reinterpret_cast<const char*>(data);
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // jsoncpp throws past its nesting limit; such a text never reaches a record.
    try {
        if (!reader->parse(body, body + size, &document, &errors)) return 0;
    } catch (const std::exception&) {
        return 0;
    }
    const std::string before = text(b->document());
    const bool loaded = b->load(document);
    // Refused: nothing changed.
    if (!loaded && text(b->document()) != before) __builtin_trap();
    const Json::Value first = b->document();
    if (!b->load(first)) __builtin_trap();
    if (text(b->document()) != text(first)) __builtin_trap();
    return 0;
}
