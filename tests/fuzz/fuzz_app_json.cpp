// An application JSON file of any bytes in the download folder: an empty file is refused,
// any other either fails the parse or gives a value that the game's own writer writes into a
// file the reader reads again; and a value read from a file the game wrote reads back the
// same after it is written once more. (Texts that are not UTF-8 come back with replacement
// characters, so only a value the game wrote itself must survive unchanged.)
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "engine/RXFile.h"
#include "platform/FileUtils.h"

namespace {

RXFile* files() {
    static RXFile* f = [] {
        const std::string writable = fuzzfolder::root() + "appjson/";
        std::filesystem::create_directories(writable);
        platform::FileUtils::getInstance()->setWritablePath(writable);
        RXFile* made = RXFile::Instance();
        if (made->downloadFolder != writable + "asset_tamsel/") __builtin_trap();
        return made;
    }();
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    RXFile* file = files();
    if (!fuzzfolder::writeFile(file->downloadFolder + "fuzz.json", data, size)) __builtin_trap();
    Json::Value value;
    const bool parsed = file->readApplicationJsonData(value, "fuzz.json");
    if (size == 0 && parsed) __builtin_trap();
    if (!parsed) return 0;

    if (!file->writeApplicationJsonData(value, "back.json")) __builtin_trap();
    Json::Value back;
    if (!file->readApplicationJsonData(back, "back.json")) __builtin_trap();
    if (!file->writeApplicationJsonData(back, "again.json")) __builtin_trap();
    Json::Value again;
    if (!file->readApplicationJsonData(again, "again.json") || again != back) __builtin_trap();
    return 0;
}
