#pragma once
#include <string>

// The UI string table as the engine's text helpers read it: texts by row number. The
// renderer implements it over the table it loads and installs itself; while none is
// installed every row reads as "".
class RXStringTable {
public:
    virtual ~RXStringTable() = default;
    // "" for a row the table does not hold.
    virtual std::string getStrData(int row) const = 0;

    // Installs the table the helpers read (null for none) and returns the previous one.
    // The table must outlive its installation.
    static const RXStringTable* install(const RXStringTable* table);
    static const RXStringTable* installed();
    // Moves on with every installation and every change() of the rows: a text made from rows
    // is stale once it has moved. The installed pointer alone cannot tell, as a table installed
    // after another may take its address, and the renderer reloads its own table in place.
    static unsigned revision();
    // The installed table's rows were loaded again in place.
    static void changed();
    // Row of the installed table, "" without one.
    static std::string text(int row);
};
