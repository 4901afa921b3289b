#include "ZipWriter.h"

#include <minizip/zip.h>
#include <unistd.h>

#include <cstdio>

namespace gameserver {

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string* error) {
    std::string tmp = path + ".part";
    auto fail = [&](const std::string& why, zipFile zf) {
        if (zf) zipClose(zf, nullptr);
        ::unlink(tmp.c_str());
        if (error) *error = why;
        return false;
    };
    zipFile zf = zipOpen64(tmp.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return fail("cannot create " + tmp, nullptr);
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, e.bytes.size() >= 0xffffffffu) != ZIP_OK) {
            return fail("cannot add " + e.name, zf);
        }
        if (!e.bytes.empty() &&
            zipWriteInFileInZip(zf, e.bytes.data(), static_cast<unsigned>(e.bytes.size())) != ZIP_OK) {
            return fail("cannot write " + e.name, zf);
        }
        if (zipCloseFileInZip(zf) != ZIP_OK) return fail("cannot finish " + e.name, zf);
    }
    if (zipClose(zf, nullptr) != ZIP_OK) return fail("cannot finish " + tmp, nullptr);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename " + tmp + " to " + path, nullptr);
    return true;
}

}  // namespace gameserver
