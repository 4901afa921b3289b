#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One data table: a grid of integer cells with string columns, or a list of texts. The
// table's name decides the kind: a name holding "string" or "String" is a string list.
//
// Stored form ("res/Data/" + name + ".dat"): the table bytes scrambled as one stream with
// CCipher, optionally followed by a 4-byte little-endian CRC-32 of the scrambled bytes.
// Table bytes: 8 bytes not read, then big-endian 32-bit numbers: a cells table holds
// rowCount, columnCount, rowCount x columnCount integers row by row, stringColumnCount and
// rowCount x stringColumnCount texts; a string list holds a count and that many texts. A
// text is a 32-bit big-endian length and that many bytes, taken up to the first zero byte.
//
// A file that does not decode against its own counts (cut short, garbled: a negative count,
// cells or texts that the bytes cannot hold, a text running past the end) is refused whole:
// the table is left empty and the load is false, as for a missing file, and load names it
// in the log once. Bytes after the table are not read.
//
// Every cell of the format is a signed 32-bit number, so cells are kept as machine integers
// (a big integer each made the start-up tables several times slower than their unscramble);
// a caller that computes with a cell makes its RXCryptoInteger from it.
class RXExcel {
public:
    int rowCount = 0;
    int columnCount = 0;
    int stringColumnCount = 0;
    int isStringList = 0;
    std::vector<std::int32_t> cells;
    std::vector<std::string> strings;
    unsigned int storedCrc = 0;

    RXExcel() = default;
    // Loads name without the CRC check.
    explicit RXExcel(const std::string& name);
    // A copy holds the same table; its row indexes are built anew when first needed.
    RXExcel(const RXExcel& other);
    RXExcel& operator=(const RXExcel& other);
    RXExcel(RXExcel&& other) noexcept;
    RXExcel& operator=(RXExcel&& other) noexcept;
    ~RXExcel() { release(); }

    static bool isStringListName(const std::string& name);

    // Loads "res/Data/" + name + ".dat" (a copy in the download folder wins). With checkCrc
    // set, a file whose last 4 bytes are not the CRC-32 of the bytes before them loads
    // nothing. false (and an empty table) for a missing file, a failed check or a file that
    // does not decode against its header.
    bool load(const std::string& name, unsigned char checkCrc);
    // The same over a table's stored bytes held in memory; name only decides the kind.
    bool loadFromData(const std::string& name, const unsigned char* stored, int size, unsigned char checkCrc);
    // Whether a table's stored bytes decode against the counts they announce, without
    // keeping the table; why says where they stop adding up.
    static bool storedDecodes(const std::string& name, const unsigned char* stored, int size, std::string* why);
    // The names whose last load found the file damaged (any thread).
    static std::vector<std::string> damagedTables();

    static constexpr int kHeaderBytes = 8;

    // Frees cells and texts and sets the counts to 0.
    void release();

    // The cell as an int; 0 outside the grid.
    int getInt(int row, int col) const;
    // Element i of the text array, "" outside 0 <= i < rowCount.
    std::string getString(int i) const;
    // "" for a row outside the table; a string list ignores col.
    std::string getString(int row, int col) const;
    // Sub-field k of getString(row, col): split at '|'; a text without '|' is its own
    // sub-field for every k, a k below 0 gives field 0 and a k past the last field wraps
    // around (k mod the field count). getIntInString reads it as a number (0 when none).
    int getIntInString(int row, int col, int k) const;
    std::string getStrinInString(int row, int col, int k) const;
    int getCountInString(int row, int col) const;
    // The first row whose cell in col equals value; -1 when none does. A table of
    // kIndexedRows rows or more answers from an index of the column, built on the column's
    // first look-up (any thread; the build is locked) and kept until the table changes.
    int findRow(int col, int value) const;
    static constexpr int kIndexedRows = 32;

private:
    // A column's values in ascending order, each with the first row that holds it.
    using ColumnIndex = std::vector<std::pair<std::int32_t, int>>;
    const ColumnIndex* columnIndex(int col) const;
    void makeIndexSlots();
    void dropIndexes();
    void copyFrom(const RXExcel& other);

    // The trailer check of load and loadFromData: sets storedCrc; false on a mismatch.
    bool crcMatches(const unsigned char* stored, int size);
    // Walks unscrambled table bytes, into out when it is given (an emptied table, left empty
    // on a failure); false with the reason when they do not decode.
    static bool decode(bool stringList, const unsigned char* plain, int size, RXExcel* out, std::string* why);

    // One slot per column, null until the column is indexed.
    mutable std::unique_ptr<std::atomic<const ColumnIndex*>[]> m_indexes;
    int m_indexSlots = 0;
};
