#include "engine/RXExcel.h"

void RXExcel::release() {
    cells.clear();
    cells.shrink_to_fit();
    strings.clear();
    strings.shrink_to_fit();
    rowCount = columnCount = stringColumnCount = 0;
}

std::string RXExcel::getString(int i) const {
    if (i < 0 || i >= rowCount || static_cast<std::size_t>(i) >= strings.size()) return std::string();
    return strings[static_cast<std::size_t>(i)];
}

std::string RXExcel::getString(int row, int col) const {
    if (row < 0 || row >= rowCount) return std::string();
    if (isStringList) return getString(row);
    if (col < 0 || col >= stringColumnCount) return std::string();
    std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(stringColumnCount) +
                        static_cast<std::size_t>(col);
    return index < strings.size() ? strings[index] : std::string();
}
