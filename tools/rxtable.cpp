// rxtable: the maintainers' data-table tool.
//   rxtable pack [--crc] TABLE.json TABLE.dat   readable table to the file the game reads
//   rxtable dump TABLE.dat [TABLE.json]         back to the readable form (standard output without a target)
//   rxtable check TABLE.dat                     verifies the CRC-32 trailer
// The table's name is the .dat file's name without ".dat"; a name holding "string" or
// "String" is a string list, any other a cells table, as the game reads them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "DataTable.h"
#include "engine/RXExcel.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: rxtable pack [--crc] TABLE.json TABLE.dat\n"
                 "       rxtable dump TABLE.dat [TABLE.json]\n"
                 "       rxtable check TABLE.dat\n";
    return 2;
}

int failure(const std::string& message) {
    std::cerr << "rxtable: " << message << "\n";
    return 1;
}

bool readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target and renamed over it, so a failed run never leaves half a file.
bool writeFile(const std::string& path, const void* data, std::size_t size) {
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) return false;
    }
    fs::rename(temp, target, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

int pack(const std::vector<std::string>& args) {
    bool crc = false;
    std::vector<std::string> paths;
    for (const std::string& a : args) {
        if (a == "--crc")
            crc = true;
        else
            paths.push_back(a);
    }
    if (paths.size() != 2) return usage();
    const std::string& in = paths[0];
    const std::string& out = paths[1];
    std::string text, error;
    if (!readFile(in, &text)) return failure("cannot read " + in);
    datatable::Table table;
    if (!datatable::fromJson(text, &table, &error)) return failure(in + ": " + error);
    table.crc = table.crc || crc;
    std::string name = datatable::tableName(out);
    if (RXExcel::isStringListName(name) != table.stringList) {
        return failure(out + ": the game reads \"" + name + "\" as a " +
                       (table.stringList ? "cells table" : "string list") + " (names holding \"string\" or \"String\" "
                       "are string lists), but " + in + " holds a " + (table.stringList ? "string list" : "cells table"));
    }
    std::vector<unsigned char> bytes = datatable::pack(table);
    if (!writeFile(out, bytes.data(), bytes.size())) return failure("cannot write " + out);
    return 0;
}

int dump(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return usage();
    std::string stored, error;
    if (!readFile(args[0], &stored)) return failure("cannot read " + args[0]);
    std::vector<unsigned char> bytes(stored.begin(), stored.end());
    datatable::Table table;
    if (!datatable::unpack(datatable::tableName(args[0]), bytes, &table, &error)) return failure(args[0] + ": " + error);
    std::string json = datatable::toJson(table);
    if (args.size() == 1) {
        std::cout << json;
        return std::cout.flush() ? 0 : 1;
    }
    if (!writeFile(args[1], json.data(), json.size())) return failure("cannot write " + args[1]);
    return 0;
}

int check(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage();
    std::string stored;
    if (!readFile(args[0], &stored)) return failure("cannot read " + args[0]);
    std::vector<unsigned char> bytes(stored.begin(), stored.end());
    if (!datatable::hasValidTrailer(datatable::tableName(args[0]), bytes)) {
        return failure(args[0] + ": no valid CRC-32 trailer");
    }
    std::cout << args[0] << ": CRC-32 trailer ok\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "pack") return pack(args);
    if (command == "dump") return dump(args);
    if (command == "check") return check(args);
    return usage();
}
