// A castle save document of any bytes handed to its record's load, as the save download
// hands it over: byte 0 picks "castle" (with the nest), "castle_house", "castle_ruins" or
// "castle_shrine", the rest is the JSON text. Loading never fails hard, and what the record
// writes after the load, loaded again, writes the same text (a loaded state is one the
// record can stand for). The records stand on a few small tables written at start-up, on a
// clock that stands still.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzRecords.h"
#include "castle/CastleManager.h"
#include "player/UserDataManager.h"

namespace {

using namespace fuzzrecords;

CastleManager* castle() {
    static CastleManager* made = [] {
        const std::string tables = startRecordFolder("castle");
        writeTable(tables, "dragonegg", cells({{700001, 0, 1, 0, 7200000, 710001}, {700002, 0, 2, 0, 600000, 710001}}));
        writeTable(tables, "housetable", cells({{101, 0, 0, 0, 0, 3600000}, {102, 0, 0, 1, 0, 7200000}}));
        writeTable(
            tables, "shrinebufftable",
            cells({{4000}, {3000}, {2000}, {1000}, {0}}, {{"MAXHP"}, {"DMG"}, {"DMG_RED"}, {"SPEED"}, {"FLAME"}}));
        std::vector<std::vector<int>> levels;
        for (int level = 1; level <= 3; ++level) {
            std::vector<int> row = {level, 100 * level, 10, 300002, 50, 300001, 400};
            for (int k = 0; k < 5; ++k) row.insert(row.end(), {(k + 1) * 100 * level, (k + 1) * 50 * level});
            levels.push_back(row);
        }
        writeTable(tables, "shrinelvtable", cells(levels));
        CastleManager* c = UserDataManager::Instance()->getCastleManager();
        c->init();
        c->getHouseInfo()->initHouses();
        c->getShrineInfo()->initShrine();
        for (int index : {19, 22, 24, 25, 41}) c->openContent(index);
        return c;
    }();
    return made;
}

// Loads the document, then checks that the record's own document survives a second load.
template <class Load, class Write>
void roundTrip(const Json::Value& document, Load load, Write write) {
    load(document);
    const Json::Value first = write();
    load(first);
    if (text(write()) != text(first)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    CastleManager* c = castle();
    Json::Value document;
    const char* body = reinterpret_cast<const char*>(data + 1);
    if (!parse(body, body + size - 1, &document)) return 0;
    switch (data[0] % 4) {
        case 0:
            roundTrip(
                document, [c](const Json::Value& d) { c->load(d); }, [c] { return c->toDocument(); });
            break;
        case 1: {
            CastleHouseInfo* houses = c->getHouseInfo();
            roundTrip(
                document, [houses](const Json::Value& d) { houses->load(d); },
                [houses] { return houses->toDocument(); });
            break;
        }
        case 2: {
            CastleRuinsInfo* ruins = c->getRuinsInfo();
            roundTrip(
                document, [ruins](const Json::Value& d) { ruins->load(d); }, [ruins] { return ruins->toDocument(); });
            break;
        }
        default: {
            CastleShrineInfo* shrine = c->getShrineInfo();
            roundTrip(
                document, [shrine](const Json::Value& d) { shrine->load(d); },
                [shrine] { return shrine->toDocument(); });
            break;
        }
    }
    return 0;
}
