#pragma once
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"

// One data table: a grid of integer cells with string columns, or a list of texts.
class RXExcel {
public:
    int rowCount = 0;
    int columnCount = 0;
    int stringColumnCount = 0;
    int isStringList = 0;
    std::vector<RXCryptoInteger> cells;
    std::vector<std::string> strings;
    unsigned int storedCrc = 0;

    RXExcel() = default;
    ~RXExcel() { release(); }

    // Frees cells and texts and sets the counts to 0.
    void release();

    // Element i of the text array, "" outside 0 <= i < rowCount.
    std::string getString(int i) const;
    // "" for a row outside the table; a string list ignores col.
    std::string getString(int row, int col) const;
};
