#pragma once
#include <map>
#include <string>

#include "engine/RXCryptoInteger.h"
#include "engine/RXExcel.h"

// The battle scene singleton; so far its registry half: the game's data tables, loaded once
// by the constructor and kept for the process, and the data-id scheme that tells from an
// id's range what it is, which table holds its row and where its name is.
//
// Tables are "res/Data/<name>.dat" (a download-folder copy wins); string tables are opened
// as name + "_" + language code. A missing file is an empty table and lookups in it find
// nothing: getData answers -1 and the text lookups "". Loading and lookups run on the frame
// thread only (table loading shares the one file reader).
class GameManager {
public:
    static GameManager* Instance();

    // (Re)loads every data table, the string tables after "season_pass".
    void loadExcelData();
    // (Re)loads the string tables.
    void loadStrData();
    void freeExcelData();

    // A registry table by name (string tables with the language suffix); an empty table for a
    // name the registry does not hold.
    const RXExcel& getTable(const std::string& name) const;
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
    // names come from their managers, which are not wired in yet, so they read "".
    std::string getName(int id) const;
    std::string getDesc(int id) const;

    // Starts again from the files, as at start-up (a host that reloads content, tests).
    static void resetInstance();

private:
    GameManager();

    struct Lookup {
        const RXExcel* table = nullptr;
        int row = -1;
    };
    static long long clampedId(const RXCryptoInteger& id);
    static int kindOf(long long id);
    Lookup find(long long id, int kind) const;
    int cell(long long id, int column) const;
    std::string text(long long id, bool name) const;

    std::map<std::string, RXExcel> m_tables;
};
