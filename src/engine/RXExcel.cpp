#include "engine/RXExcel.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "engine/RXFileBase.h"
#include "engine/RXUtil.h"

namespace {

// A text of len bytes at the cursor, cut at its first zero byte; "" when it does not fit.
// The cursor moves past the whole length either way.
std::string readText(RXFileBase& reader, const unsigned char* buf, long long len) {
    if (len <= 0) return std::string();
    std::string text;
    long long at = reader.readCursor;
    if (at >= 0 && at + len <= reader.dataSize) {
        const unsigned char* p = buf + at;
        const void* zero = std::memchr(p, 0, static_cast<std::size_t>(len));
        std::size_t n = zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - p)
                             : static_cast<std::size_t>(len);
        text.assign(reinterpret_cast<const char*>(p), n);
    }
    at += len;
    reader.readCursor = at > INT_MAX ? INT_MAX : static_cast<int>(at);
    return text;
}

// How many entries of at least entrySize bytes can start in what is left of the buffer.
long long room(const RXFileBase& reader, long long entrySize) {
    long long left = static_cast<long long>(reader.dataSize) - reader.readCursor;
    if (left <= 0 || entrySize <= 0) return 0;
    return (left + entrySize - 1) / entrySize;
}

int bounded(int count, long long limit) {
    if (count < 0) return 0;
    return count > limit ? static_cast<int>(limit) : count;
}

}  // namespace

RXExcel::RXExcel(const std::string& name) { load(name, 0); }

bool RXExcel::isStringListName(const std::string& name) {
    return name.find("string") != std::string::npos || name.find("String") != std::string::npos;
}

bool RXExcel::load(const std::string& name, unsigned char checkCrc) {
    release();
    isStringList = isStringListName(name) ? 1 : 0;
    RXFile* file = RXFile::Instance();
    unsigned char* stored = file->loadFileFromRes(name + ".dat", "res/Data/");
    if (!stored) return false;
    bool ok = loadFromData(name, stored, file->dataSize, checkCrc);
    std::free(stored);
    return ok;
}

bool RXExcel::loadFromData(const std::string& name, const unsigned char* stored, int size, unsigned char checkCrc) {
    release();
    isStringList = isStringListName(name) ? 1 : 0;
    if (!stored || size < 0) return false;

    if (checkCrc) {
        if (size < 4) return false;
        const unsigned char* t = stored + size - 4;
        storedCrc = static_cast<unsigned int>(t[0]) | static_cast<unsigned int>(t[1]) << 8 |
                    static_cast<unsigned int>(t[2]) << 16 | static_cast<unsigned int>(t[3]) << 24;
        if (RXFileBase::crc32(stored, size - 4) != storedCrc) return false;
    }

    // The whole stored file is one stream, the trailer included (its bytes are never read).
    std::vector<unsigned char> plain(static_cast<std::size_t>(size));
    CCipher::Decrypt(plain.data(), stored, size, nullptr);
    const unsigned char* buf = plain.data();

    // A reader of its own: a table load never moves the cursors of another parse.
    RXFileBase reader;
    reader.dataSize = size;
    reader.readCursor = 8;

    if (isStringList) {
        int count = bounded(reader.fsReadSint32J(buf), room(reader, 4));
        strings.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            unsigned int len = reader.fsReadUint32J(buf);
            strings.push_back(readText(reader, buf, static_cast<long long>(len)));
        }
        rowCount = count;
        columnCount = 0;
        return true;
    }

    int rows = reader.fsReadSint32J(buf);
    int cols = reader.fsReadSint32J(buf);
    if (rows < 0) rows = 0;
    cols = bounded(cols, room(reader, 4));
    if (cols > 0) rows = bounded(rows, room(reader, 4LL * cols));
    long long cellCount = static_cast<long long>(rows) * cols;
    cells.reserve(static_cast<std::size_t>(cellCount));
    for (long long i = 0; i < cellCount; ++i) cells.emplace_back(static_cast<long long>(reader.fsReadSint32J(buf)));

    int stringCols = bounded(reader.fsReadSint32J(buf), room(reader, 4));
    if (cols == 0) {
        // Rows that hold nothing at all are bounded by the file's size.
        rows = stringCols > 0 ? bounded(rows, room(reader, 4LL * stringCols)) : bounded(rows, size);
    }
    // Texts past what the bytes can hold read as "" without being stored.
    long long textCount = static_cast<long long>(rows) * stringCols;
    long long storedTexts = textCount < room(reader, 4) ? textCount : room(reader, 4);
    strings.reserve(static_cast<std::size_t>(storedTexts));
    for (long long i = 0; i < storedTexts; ++i) {
        int len = reader.fsReadSint32J(buf);
        strings.push_back(readText(reader, buf, len));
    }

    rowCount = rows;
    columnCount = cols;
    stringColumnCount = stringCols;
    return true;
}

void RXExcel::release() {
    cells.clear();
    cells.shrink_to_fit();
    strings.clear();
    strings.shrink_to_fit();
    rowCount = columnCount = stringColumnCount = isStringList = 0;
}

int RXExcel::getInt(int row, int col) const {
    if (row < 0 || row >= rowCount || col < 0 || col >= columnCount) return 0;
    std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount) +
                        static_cast<std::size_t>(col);
    return index < cells.size() ? cells[index].getInt() : 0;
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

int RXExcel::getIntInString(int row, int col, int k) const {
    if (row < 0 || row >= rowCount) return 0;
    return RXUtil::getDataInString(getString(row, col), k);
}

std::string RXExcel::getStrinInString(int row, int col, int k) const {
    if (row < 0 || row >= rowCount) return std::string();
    return RXUtil::getFieldInString(getString(row, col), k);
}

int RXExcel::getCountInString(int row, int col) const {
    return RXUtil::getDataCountInString(getString(row, col));
}

int RXExcel::findRow(int col, int value) const {
    if (col < 0 || col >= columnCount) return -1;
    for (int r = 0; r < rowCount; ++r) {
        if (getInt(r, col) == value) return r;
    }
    return -1;
}
