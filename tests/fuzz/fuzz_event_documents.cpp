// Any bytes as a downloaded save document: the text is parsed as JSON and handed to the event
// manager under every save name it routes, and to the quest manager as "quest". Nothing may
// crash, and the quest record's indexes stay inside their tables. The events and quests are
// built from small tables the data-table writer puts into a private resource folder.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "DataTable.h"
#include "FuzzFolder.h"
#include "battle/GameManager.h"
#include "events/BingoEventInfo.h"
#include "events/DiceEventInfo.h"
#include "events/EventManager.h"
#include "events/SevenDaysGrowthEventInfo.h"
#include "events/QuestManager.h"
#include "platform/FileUtils.h"
#include "player/UserDataManager.h"

namespace {

// Builds one player state per process from generated tables, then drives each parsed input through
// its event and quest managers. state() writes the tables through cells() and writeTable(), then
// points the file layer at them, then initialises the managers. Each input loads one document into
// the events, checks the board indexes and compares a save with its own reload; the quests go
// through the same steps. A broken rule ends in a trap, which the fuzzer reports as a crash.
void writeTable(const std::string& dir, const std::string& name, const datatable::Table& table) {
    const std::vector<unsigned char> bytes = datatable::pack(table);
    std::ofstream(dir + name + ".dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each row must bring as many ints as there are columns; nothing here checks it. Every row also
// gets textColumns copies of "e", so both grids have the same row count. With 9 columns and 1 text
// column the names are c0 to c8 and s0.
datatable::Table cells(std::size_t columns, std::vector<std::vector<int>> rows, std::size_t textColumns = 0) {
    datatable::Table t;
    for (std::size_t i = 0; i < columns; ++i) t.columns.push_back("c" + std::to_string(i));
    for (std::size_t i = 0; i < textColumns; ++i) t.stringColumns.push_back("s" + std::to_string(i));
    for (auto& r : rows) {
        t.ints.push_back(r);
        t.texts.push_back(std::vector<std::string>(textColumns, "e"));
    }
    return t;
}

// The static initialiser runs on the first input only; the same object, with whatever state it has
// gathered, then serves the later inputs.
UserDataManager* state() {
    static UserDataManager* s = [] {
        const std::string root = fuzzfolder::root() + "events/";
        const std::string data = root + "res/Data/";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(root + "writable/");
        std::vector<std::vector<int>> events;
        for (int kind = 0; kind < 19; ++kind)
            events.push_back({1000 + kind, kind, 20000101, 20991231, 0, kind % 2, 0, 0, 0});
        // A second event of kind 7, beside id 1007 from the loop, so one kind has two entries.
        events.push_back({2000, 7, 20000101, 20991231, 0, 0, 0, 0, 0});
        writeTable(data, "eventbasetable", cells(9, events, 1));
        writeTable(data, "dailyquest", cells(5, {{83001, 0, 0, 10, 0}, {83002, 0, 1, 5, 0}}));
        writeTable(data, "repeatablequest", cells(8, {{84001, 0, 1, 3, 2, 10, 5, 0}, {84002, 0, 0, 2, 0, 5, 5, 0}}));
        writeTable(data, "promotionquest", cells(5, {{85001, 0, 0, 5, 0}, {85002, 0, 1, 2, 0}}));
        writeTable(data, "promotion",
                   cells(8, {{1, 85001, 85002, 85001, 0, 0, 0, 0}, {2, 85002, 85001, 85002, 5, 5, 5, 0}}));
        // The dice board, the bingo and the seven-day growth events' own tables.
        std::vector<std::vector<int>> board;
        // Of the 24 spaces, 0 gets the value 0, 8 gets 2, 16 gets 3 and the rest get 1.
        for (int n = 0; n < 24; ++n) board.push_back({n, n == 0 ? 0 : n == 8 ? 2 : n == 16 ? 3 : 1, 0});
        writeTable(data, "diceeventtable", cells(5, {{1, 3, 0, 0, 0}}));
        writeTable(data, "diceboardevent", cells(3, board));
        writeTable(data, "dicecumulativecnttable", cells(2, {{10, 0}, {30, 0}}));
        writeTable(data, "dicemissiontabel", cells(5, {{0, 0, 5, 0, 0}, {1, 1, 3, 0, 0}}));
        std::vector<std::vector<int>> blocks;
        // Three blocks of 25 positions make 75 rows; block 1, position 7 becomes {1, 7, 1, 10, 0,
        // 0}.
        for (int b = 0; b < 3; ++b)
            for (int p = 0; p < 25; ++p) blocks.push_back({b, p, p % 3, 10, 0, 0});
        writeTable(data, "bingoeventtable", cells(7, {{0, 0, 0, 100, 0, 0, 3}}));
        writeTable(data, "bingomissiontable", cells(6, blocks));
        writeTable(data, "bingotable", cells(7, {{0, 0, 1, 2, 3, 4, 0}, {1, 0, 6, 12, 18, 24, 0}}));
        writeTable(data, "capsulegachatable", cells(3, {{1, 6000, 0}, {2, 3000, 0}}));
        writeTable(data, "7daygrowthevent", cells(6, {{0, 1, 30, 0, 0, 0}, {2, 7, 3, 0, 0, 0}, {100, 0, 0, 0, 0, 0}}));
        // Both paths are set before init(), so what it reads through them comes from this private
        // folder.
        platform::FileUtils::getInstance()->setResourceRoot(root);
        platform::FileUtils::getInstance()->setWritablePath(root + "writable/");
        UserDataManager* made = UserDataManager::Instance();
        made->init();
        made->getEventManager()->calTime();
        return made;
    }();
    return s;
}

const char* const kNames[] = {"roulette",       "seven_days", "hunting",    "levelup",       "treasurebox_levelup",
                              "asset_consume",  "event",      "dice_board", "money_consume", "asset_consume3",
                              "asset_consume4", "quest",      "unknown"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    UserDataManager* s = state();
    Json::Value document;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const char* text = reinterpret_cast<const char*>(data);
    // With the builder's defaults the root may also be an array or a bare value such as 5, so the
    // loads below can't count on an object.
    if (!reader->parse(text, text + size, &document, &errors)) return 0;

    EventManager* events = s->getEventManager();
    for (const char* name : kNames) events->load(name, document);
    // Each kind's own document, and the members of the shared ones.
    for (auto& e : events->getEvents()) e->load(document);
    events->saveAll();
    events->saveAssetConsume(0);
    events->saveAssetConsume(1);

    // The board kinds keep their indexes inside their tables, and what they save reads back.
    for (auto& e : events->getEvents()) {
        if (auto* dice = dynamic_cast<DiceEventInfo*>(e.get())) {
            // A position is an index, so kSpaces itself is out; stopTries below is a count and may
            // equal kStopRolls.
            if (dice->position < 0 || dice->position >= DiceEventInfo::kSpaces) __builtin_trap();
            if (dice->stopTries < 0 || dice->stopTries > DiceEventInfo::kStopRolls) __builtin_trap();
        }
        if (auto* bingo = dynamic_cast<BingoEventInfo*>(e.get())) {
            BingoGameInfo* playing = bingo->getPlayingBingoGame();
            // The block is held as a pointer beside its index: it must be the very block the
            // playing game has at that index, and can't exist without a playing game.
            if (bingo->blockInProgress && (!playing || bingo->blockInProgress != playing->block(bingo->blockInProgressIdx)))
                __builtin_trap();
            if (!bingo->blockInProgress && bingo->blockInProgressIdx != -1) __builtin_trap();
        }
        auto* kept = dynamic_cast<KeptEventInfo*>(e.get());
        // For an event that is not a KeptEventInfo, kept is null; casting null gives null again,
        // so it is skipped here too.
        if (!dynamic_cast<DiceEventInfo*>(kept) && !dynamic_cast<BingoEventInfo*>(kept) &&
            !dynamic_cast<SevenDaysGrowthEventInfo*>(kept))
            continue;
        // Runs before the snapshot, so a change it makes is already in the saved value and is not
        // taken for a reload difference.
        e->checkUpgrade();
        const Json::Value once = kept->getSaveData();
        e->load(once);
        // The comparison is with the first save, not with the input, which may hold values that a
        // load doesn't keep.
        if (kept->getSaveData() != once) __builtin_trap();
    }

    QuestManager* quests = s->getQuestManager();
    quests->init();
    quests->load(document);
    const int repeats = static_cast<int>(quests->repeatQuests.size());
    const int promotions = static_cast<int>(quests->promotions.size());
    // With an empty table any index from 0 up passes; with two repeat quests 0 and 1 pass and 2
    // traps.
    if (quests->repeatIndex < 0 || (repeats > 0 && quests->repeatIndex >= repeats)) __builtin_trap();
    // kMaxPromotionIndex itself is allowed, but a filled table also demands an index below its
    // size.
    if (quests->promotionIndex < 0 || quests->promotionIndex > QuestManager::kMaxPromotionIndex ||
        (promotions > 0 && quests->promotionIndex >= promotions))
        __builtin_trap();
    // These calls come after the index checks and before the save, so the reload below covers the
    // state they leave, not just a freshly loaded one.
    quests->proc();
    quests->checkUpgrade();
    quests->nextApplyRepeatQuest();
    quests->save();
    // What was saved reads back to the same document.
    Json::Value saved = quests->getSaveData();
    quests->init();
    quests->load(saved);
    if (quests->getSaveData() != saved) __builtin_trap();
    return 0;
}
