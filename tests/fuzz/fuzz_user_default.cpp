// The settings store loading a store file of any bytes: an unreadable file reads as empty,
// every getter answers, and what was read survives being written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "platform/Data.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/UserDefault.h"

namespace {

// Settings the game reads, and a few plain names.
const char* const kKeys[] = {"LANGUAGE", "LOWGRAPHIC", "TEST_PLAYER_ID", "RVersion", "CLOUD_DATA_WRITING", "",
                             "a",        "0"};

struct Reading {
    std::string text;
    bool flag;
    int number;
    double real;
    std::vector<unsigned char> bytes;
    bool operator==(const Reading& o) const {
        // NaN never equals itself; compare the bits of what was read.
        return text == o.text && flag == o.flag && number == o.number &&
               (real == o.real || (real != real && o.real != o.real)) && bytes == o.bytes;
    }
};

std::vector<Reading> readAll(platform::UserDefault* store) {
    std::vector<Reading> out;
    for (const char* key : kKeys) {
        Reading r;
        r.text = store->getStringForKey(key, "\x01unset");
        r.flag = store->getBoolForKey(key, true);
        r.number = store->getIntegerForKey(key, -7);
        r.real = store->getDoubleForKey(key, -7.5);
        (void)store->getFloatForKey(key, 2.5f);
        r.bytes = store->getDataForKey(key).bytes();
        out.push_back(std::move(r));
    }
    return out;
}

platform::UserDefault* store() {
    static platform::UserDefault* s = [] {
        const std::string folder = fuzzfolder::root() + "settings/";
        std::filesystem::create_directories(folder);
        platform::FileUtils::getInstance()->setWritablePath(folder);
        platform::setLogSink([](const std::string&) {});
        return platform::UserDefault::getInstance();
    }();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    platform::UserDefault* settings = store();
    const std::string path = settings->filePath();
    if (!fuzzfolder::writeFile(path, data, size)) __builtin_trap();
    settings->reload();
    const std::vector<Reading> first = readAll(settings);

    if (!settings->flush()) __builtin_trap();
    settings->reload();
    if (readAll(settings) != first) __builtin_trap();
    return 0;
}
