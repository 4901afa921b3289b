#pragma once
// What the save-document fuzz targets share: a record's own writable folder with its tables
// written by the project's packer, on a clock that stands still, and the JSON text of an input.
#include <json/json.h>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataTable.h"
#include "FuzzFolder.h"
#include "engine/RXFile.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace fuzzrecords {

// Makes root()/name/ the writable folder, silences the log and stops the clock (a timer falling
// due between two loads would read as a finding); returns the folder the tables are read from.
inline std::string startRecordFolder(const std::string& name) {
    const std::string writable = fuzzfolder::root() + name + "/";
    std::filesystem::create_directories(writable + "asset_tamsel/");
    platform::FileUtils::getInstance()->setWritablePath(writable);
    platform::setLogSink([](const std::string&) {});
    platform::Clock::install(std::make_shared<platform::ManualClock>(1768449600));
    const std::string tables = RXFile::Instance()->downloadFolder;
    if (tables != writable + "asset_tamsel/") __builtin_trap();
    return tables;
}

// A table with integer columns c0.. and text columns s0.., the widths of the first rows.
inline datatable::Table cells(std::vector<std::vector<int>> ints, std::vector<std::vector<std::string>> texts = {}) {
    datatable::Table t;
    t.ints = std::move(ints);
    t.texts = std::move(texts);
    for (std::size_t i = 0; i < t.ints.front().size(); ++i) t.columns.push_back("c" + std::to_string(i));
    if (!t.texts.empty())
        for (std::size_t i = 0; i < t.texts.front().size(); ++i) t.stringColumns.push_back("s" + std::to_string(i));
    return t;
}

inline void writeTable(const std::string& folder, const std::string& name, const datatable::Table& table) {
    const std::vector<unsigned char> bytes = datatable::pack(table);
    if (!fuzzfolder::writeFile(folder + name + ".dat", bytes.data(), bytes.size())) __builtin_trap();
}

// False where the bytes are no JSON text; jsoncpp throws past its nesting limit, and such a text
// never reaches a record either.
inline bool parse(const char* begin, const char* end, Json::Value* document) {
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    try {
        return reader->parse(begin, end, document, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

inline std::string text(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

}  // namespace fuzzrecords
