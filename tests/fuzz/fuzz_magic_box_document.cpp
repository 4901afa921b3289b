// A "magic_box" save document of any bytes handed to the box's load, as the save download
// hands it over. Loading never fails hard, and what the box writes after the load, loaded
// again, writes the same text (a loaded state is one the box can stand for). The box stands
// on a three-level table and two auto-open options written at start-up, on a still clock.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzRecords.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"

namespace {

using namespace fuzzrecords;

MagicBoxManager* box() {
    static MagicBoxManager* made = [] {
        const std::string tables = startRecordFolder("box");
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    MagicBoxManager* b = box();
    Json::Value document;
    const char* body = reinterpret_cast<const char*>(data);
    if (!parse(body, body + size, &document)) return 0;
    const std::string before = text(b->document());
    const bool loaded = b->load(document);
    // Refused: nothing changed.
    if (!loaded && text(b->document()) != before) __builtin_trap();
    const Json::Value first = b->document();
    if (!b->load(first)) __builtin_trap();
    if (text(b->document()) != text(first)) __builtin_trap();
    return 0;
}
