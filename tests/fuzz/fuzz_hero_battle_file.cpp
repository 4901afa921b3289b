// The hero battle's local file of any bytes, unscrambled and read as the record's load does:
// it reads or refuses, never a crash or a read past the bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/CCipher.h"
#include "growth/HeroBattleInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > HeroBattleInfo::kFileBuffer * 4) return 0;
    static HeroBattleInfo* record = [] {
        auto* r = new HeroBattleInfo();  // kept for the process, as the player state keeps it
        r->init(5);
        return r;
    }();
    // An exact-size copy, so a read past the end is caught.
    std::vector<unsigned char> plain(data, data + size);
    if (!plain.empty()) CCipher::Decrypt(plain.data(), plain.data(), static_cast<int>(plain.size()), nullptr);
    record->readFile(plain.data(), plain.size());
    return 0;
}
