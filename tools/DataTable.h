#pragma once
#include <string>
#include <vector>

// A data table in the maintainers' readable form and its conversion to and from the stored
// .dat bytes. Packing writes with the game's own field writers and scrambler; unpacking reads
// through RXExcel, so a dump shows exactly what the game would see.
//
// Readable form (JSON, one file per table):
//   cells table:  {"columns": [names], "stringColumns": [names], "rows": [[ints..., texts...], ...]}
//   string list:  {"strings": [texts...]}, or sparsely {"strings": {"1278": text, "5": text}}
//                 with rows in plain decimal (0 to 999999); rows not given are empty texts
//                 and the list ends at the last row given
// and optionally "crc": true to end the file with the CRC-32 trailer. Column names are for
// people; the game addresses columns by number. toJson writes a list sparsely when more
// than half its rows are empty (rows in order, the last row always), densely otherwise.
//
// The 8 header bytes that the game skips hold "RXT", a flags byte (1: CRC trailer, 2: names
// block) and the big-endian offset of a names block that follows the table, so a dump can
// give the column names back. Files without that header dump with made-up names.
namespace datatable {

struct Table {
    bool stringList = false;
    bool crc = false;
    std::vector<std::string> columns;
    std::vector<std::string> stringColumns;
    // Cells table: one entry per row, columns.size() ints and stringColumns.size() texts.
    std::vector<std::vector<int>> ints;
    std::vector<std::vector<std::string>> texts;
    // String list.
    std::vector<std::string> strings;

    int rowCount() const { return static_cast<int>(stringList ? strings.size() : ints.size()); }
};

// Parses and checks the readable form; false with a message naming the problem (also for
// a table whose file would pass 2 GiB).
bool fromJson(const std::string& text, Table* out, std::string* error);
// The readable form, one row per line.
std::string toJson(const Table& table);

// The size of the table's stored file.
long long packedSize(const Table& table);
// The stored bytes of the table. A file past 2 GiB throws std::length_error, a row whose
// cells do not match the columns std::invalid_argument (fromJson refuses both first).
std::vector<unsigned char> pack(const Table& table);
// The table in stored bytes, as the game reads a table of that name, when the bytes hold
// all of it: every count must be backed by its rows and texts, and a file with the tool's
// header must match its kind, column names and CRC-32 trailer and end where the table
// ends (other files may end in a valid trailer). false with the reason otherwise.
bool unpack(const std::string& name, const std::vector<unsigned char>& stored, Table* out, std::string* error);
// Whether the last 4 bytes are the CRC-32 of the bytes before them.
bool hasValidTrailer(const std::string& name, const std::vector<unsigned char>& stored);

// The table name of a file path: the file name without folders and extension.
std::string tableName(const std::string& path);

}  // namespace datatable
