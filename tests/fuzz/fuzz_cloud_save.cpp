// A cloud-save blob from any bytes, written out into a private download folder. The list
// of save names mixes the ordinary ones with names that try to leave the folder. After
// every input: no file anywhere in the fenced tree but the download folder's (and the
// settings store), no hostile name written, and the blob written whole or not at all, each
// file holding exactly its entry's bytes.
// Byte 0 picks the list (bit 0: hostile names in, bit 1: main save first), byte 1 the
// player state's save version; the rest is the blob.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "SaveNames.h"
#include "engine/RXFile2.h"
#include "engine/RXSaveDataFiles.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/UserDefault.h"

namespace {

namespace fs = std::filesystem;

// Four levels between the fence and the download folder, so every "../" name below still
// lands inside the fence, where the walk sees it.
const std::string& fence() {
    static const std::string path = fuzzfolder::root() + "cloud/";
    return path;
}

const std::string& downloadFolder() {
    static const std::string folder = [] {
        // What an earlier process left behind (one that stopped on a finding) would read as
        // written by this one.
        fs::remove_all(fence());
        std::string writable = fence() + "a/b/writable/";
        fs::create_directories(writable);
        platform::FileUtils::getInstance()->setWritablePath(writable);
        platform::setLogSink([](const std::string&) {});
        std::string made = RXFile2::Instance()->downloadFolder;
        if (made != writable + "asset_tamsel/" || !fs::is_directory(made)) __builtin_trap();
        return made;
    }();
    return folder;
}

bool inside(const std::string& path, const std::string& folder) { return path.compare(0, folder.size(), folder) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > (1u << 16)) return 0;
    const std::string& download = downloadFolder();
    const std::vector<fuzzsaves::Name> list = fuzzsaves::names(data[0], fence());
    RXSaveDataFiles* saves = RXSaveDataFiles::Instance();
    saves->fileList.clear();
    for (const fuzzsaves::Name& n : list) saves->fileList.push_back(n.name);
    saves->currentSaveVersion = static_cast<std::int8_t>(data[1]);
    saves->cloudData.assign(data + 2, data + size);
    const std::vector<unsigned char> blob = saves->cloudData;

    saves->cloudLoadDataParseWrite();
    if (!saves->cloudData.empty()) __builtin_trap();

    // Nothing outside the download folder but the settings store (and its replacement file).
    const std::string store = platform::UserDefault::getInstance()->filePath();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(fence(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string path = it->path().string();
        if (!inside(path, download) && !inside(path, store)) __builtin_trap();
    }
    if (ec) __builtin_trap();

    // The blob's entries as laid out (length, bytes), as far as they are whole.
    std::size_t at = 0, written = 0, expected = 0;
    for (const fuzzsaves::Name& n : list) {
        if (at + 4 > blob.size()) break;
        const std::size_t len =
            static_cast<std::size_t>(RXSaveDataFiles::ChangeByteToUInt32(blob.data(), static_cast<int>(at)));
        if (len > blob.size() - at - 4) break;
        const std::string path = download + n.name;
        if (n.hostile) {
            if (fs::exists(path, ec)) __builtin_trap();
        } else if (len > 0) {
            ++expected;
            if (fs::exists(path, ec)) {
                ++written;
                const std::string bytes = fuzzfolder::readFile(path);
                if (bytes.size() != len ||
                    bytes.compare(0, len, reinterpret_cast<const char*>(blob.data() + at + 4), len) != 0)
                    __builtin_trap();
            }
        }
        at += 4 + len;
    }
    if (written != 0 && written != expected) __builtin_trap();
    if (platform::UserDefault::getInstance()->getBoolForKey("CLOUD_DATA_WRITING", true)) __builtin_trap();

    fuzzfolder::empty(download);
    return 0;
}
