// The gzip inflater over any bytes: it returns or throws one of its two errors; and the
// bytes themselves, gzip-compressed here, inflate back to the same bytes.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "online/HttpRequestInfo.h"

namespace {

std::string gzip(const std::string& bytes) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) __builtin_trap();
    std::string out(deflateBound(&zs, static_cast<uLong>(bytes.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END) __builtin_trap();
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A small stream can inflate a thousandfold; keep the output within a few megabytes.
    if (size > 4096) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        decompressGzip(bytes);
    } catch (const std::runtime_error& e) {
        if (std::strcmp(e.what(), "inflate failed") != 0 && std::strcmp(e.what(), "inflateInit2 failed") != 0)
            __builtin_trap();
    }
    if (decompressGzip(gzip(bytes)) != bytes) __builtin_trap();
    return 0;
}
