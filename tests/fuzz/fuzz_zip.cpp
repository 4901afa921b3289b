// Any bytes as a content archive: extraction into a fresh folder must refuse or extract, and
// nothing may appear outside that folder. The archive lives beside the target folder, so an
// entry that escaped by one or more parents would show up next to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/RXDownloadManager.h"

namespace fs = std::filesystem;

namespace {

const fs::path& root() {
    static fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "fuzz-zip-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(root(), ec);
        });
        return fs::path(tmpl);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path work = root() / "work";
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work / "out");
    {
        std::ofstream zip(work / "in.zip", std::ios::binary);
        zip.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    RXDownloadManager::Instance()->uncompress((work / "in.zip").string(), (work / "out").string() + "/");

    for (const auto& e : fs::directory_iterator(root())) {
        if (e.path().filename() != "work") __builtin_trap();
    }
    for (const auto& e : fs::directory_iterator(work)) {
        if (e.path().filename() != "in.zip" && e.path().filename() != "out") __builtin_trap();
    }
    return 0;
}
