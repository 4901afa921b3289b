#pragma once
// What the file-touching fuzz targets share: a private folder for the run and small file
// helpers. scripts/fuzz hands every target its own folder in FUZZ_WORKDIR (one process uses
// it at a time: fork mode with one job); a target run by hand (to replay a finding) makes a
// fresh one under TMPDIR.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzzfolder {

namespace fs = std::filesystem;

// The run's folder (created, with a trailing slash), the same for every call.
inline const std::string& root() {
    static const std::string folder = [] {
        std::string path;
        if (const char* work = std::getenv("FUZZ_WORKDIR"); work && *work) {
            path = work;
        } else {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/rxfuzz-XXXXXX";
            if (!mkdtemp(pattern.data())) std::abort();
            path = pattern;
        }
        if (path.back() != '/') path += '/';
        std::error_code ec;
        fs::create_directories(path, ec);
        return path;
    }();
    return folder;
}

inline bool writeFile(const std::string& path, const unsigned char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out.flush());
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Removes everything inside folder, keeping the folder itself.
inline void empty(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace fuzzfolder
