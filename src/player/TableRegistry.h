#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "engine/RXExcel.h"

// The game's data tables and the data-id scheme: every table that the records, the requests,
// the battle core and the screens read, loaded once when the registry is made and kept for the
// process, and the lookups that tell from an id's range what it is, which table holds its row
// and where its name is. The battle scene (GameManager) offers the same operations and
// forwards them here; records below the battle core ask the registry directly.
//
// Tables are "res/Data/<name>.dat" (a download-folder copy wins); string tables are opened
// as name + "_" + language code. A missing file is an empty table and lookups in it find
// nothing: getData answers -1 and the text lookups "". Loading and lookups run on the frame
// thread only (table loading shares the one file reader).
class TableRegistry {
public:
    // Made on first use, which loads every table.
    static TableRegistry* Instance();
    // Starts again from the files at the next Instance() (the battle scene's own reset).
    static void resetInstance();

    // (Re)loads every data table, the string tables after "season_pass".
    void loadExcelData();
    // (Re)loads the string tables.
    void loadStrData();
    void freeExcelData();
    // The file names loadExcelData reads, in its order (string tables with the language
    // suffix): what the start-up benchmark measures.
    static std::vector<std::string> registryTableNames();

    // A table by name (string tables with the language suffix); an empty table for a name
    // the registry does not hold.
    const RXExcel& getTable(std::string_view name) const;
    // The language of the string tables: the renderer's, always "en".
    static std::string languageCode() { return "en"; }

    // The kind code of an id's range (1 heroes for every id below 1000, negative ones too).
    static int getDataKind(int id);
    static int getDataKind(const RXCryptoInteger& id);
    // The integer cell of the id's row; -1 for a kind without a table or an id without a row.
    int getData(int id, int column) const;
    int getData(const RXCryptoInteger& id, int column) const;
    // The text cell of the id's row; "" for kinds without a table and for relics.
    std::string getStrData(int id, int column) const;
    // The localised name and description; "" where the kind has none. Vehicle and costume
    // names are those of the account's records (its vehicle and costume managers).
    std::string getName(int id) const;
    std::string getDesc(int id) const;
    // Rows of the table of a base id: 0 heroes, 1000 units, 2000 active skills, 3000 passive
    // skills, 6000 other skills, 10000 enemies; 0 for any other value.
    int getDataLen(int base) const;
    // Field index of getStrData(id, column) split at '|' as a number, and the field count.
    int getDataInStr(int id, int column, int index) const;
    int getDataCountInStr(int id, int column) const;

private:
    TableRegistry();

    struct Lookup {
        const RXExcel* table = nullptr;
        int row = -1;
    };
    static long long clampedId(const RXCryptoInteger& id);
    static int kindOf(long long id);
    Lookup find(long long id, int kind) const;
    int cell(long long id, int column) const;
    std::string text(long long id, bool name) const;
    void resolveKindTables();

    // Searched by any text, without making a string of it.
    std::map<std::string, RXExcel, std::less<>> m_tables;
    // Each id kind's row table and string tables, entries of m_tables.
    struct KindTables {
        const RXExcel* rows = nullptr;
        const RXExcel* names = nullptr;
        const RXExcel* descs = nullptr;
    };
    static constexpr std::size_t kKindTableCount = 32;
    std::array<KindTables, kKindTableCount> m_kindTables{};
};
