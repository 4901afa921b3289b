/*
 * Packs the listed save files into one length-prefixed blob, and unpacks such a blob to disk when
 * its main save is newer. Both directions walk fileList in order and the blob carries no names, so
 * packing and unpacking need the same list in the same order. Only the main save is decrypted,
 * into a scratch buffer, to learn its version; the entries are written out as they came.
 */
#include "engine/RXSaveDataFiles.h"

#include <cstdlib>
#include <cstring>

#include "engine/CCipher.h"
#include "engine/RXFile2.h"
#include "engine/RXFileBase.h"
#include "engine/RXUtil.h"
#include "platform/UserDefault.h"

namespace {

const char kMainSaveFile[] = "quorvane2.dat";

struct Entry {
    std::size_t offset;
    unsigned int length;
};

}  // namespace

RXSaveDataFiles* RXSaveDataFiles::Instance() {
    static RXSaveDataFiles instance;
    return &instance;
}

// Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01. The
// caller provides four bytes from index on.
void RXSaveDataFiles::convertUint32ToByte(unsigned char* buf, unsigned int value, int index) {
    for (int i = 0; i < 4; ++i) buf[index + i] = static_cast<unsigned char>(value >> (8 * i));
}

unsigned int RXSaveDataFiles::ChangeByteToUInt32(const unsigned char* buf, int index) {
    unsigned int v = 0;
    // The cast comes before the shift because a byte would otherwise promote to signed int, and
    // 0x80 or more shifted by 24 does not fit one.
    for (int i = 0; i < 4; ++i) v |= static_cast<unsigned int>(buf[index + i]) << (8 * i);
    return v;
}

unsigned char* RXSaveDataFiles::getTotalSaveData() {
    RXFile2* file = RXFile2::Instance();
    std::vector<unsigned char> blob;
    for (const std::string& name : fileList) {
        unsigned char* data = file->readApplicationData(name);
        // Taken before the next read, which goes through the same RXFile2 object. A null buffer
        // counts as length 0 whatever dataSize holds.
        unsigned int len = data ? static_cast<unsigned int>(file->dataSize) : 0;
        // An offset rather than a pointer, since resize can move the storage. Files of 3 and 0
        // bytes give 4 + 3 + 4 = 11 bytes.
        std::size_t at = blob.size();
        blob.resize(at + 4 + len);
        convertUint32ToByte(blob.data(), len, static_cast<int>(at));
        if (len) std::memcpy(blob.data() + at + 4, data, len);
        std::free(data);
    }
    totalSize = static_cast<int>(blob.size());
    // Asks for at least one byte, so an empty list still yields a buffer and null means only that
    // the allocation failed.
    auto* out = static_cast<unsigned char*>(std::malloc(blob.empty() ? 1 : blob.size()));
    if (out && !blob.empty()) std::memcpy(out, blob.data(), blob.size());
    return out;
}

void RXSaveDataFiles::cloudLoadDataParseWrite() {
    static const unsigned char kXml[5] = {'<', '?', 'x', 'm', 'l'};
    std::vector<unsigned char> blob;
    // The swap empties cloudData at once, so a blob is handled a single time whichever path
    // follows.
    blob.swap(cloudData);
    bool isXml = blob.size() >= 5 && std::memcmp(blob.data(), kXml, 5) == 0;
    if (!isXml) {
        // Entries in list order, as far as the blob holds them whole.
        std::vector<Entry> entries;
        std::size_t at = 0;
        for (std::size_t i = 0; i < fileList.size() && at + 4 <= blob.size(); ++i) {
            unsigned int len = ChangeByteToUInt32(blob.data(), static_cast<int>(at));
            // Compared with the bytes left, because at + 4 + len could wrap with a 32-bit size. In
            // a 10-byte blob, a first length of 7 exceeds the 6 left and ends the walk.
            if (len > blob.size() - at - 4) break;
            entries.push_back({at + 4, len});
            at += 4 + len;
        }

        int version = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Entry i belongs to name i, as the walk above adds entries from the first name on
            // without skipping one.
            if (fileList[i] != kMainSaveFile) continue;
            std::vector<unsigned char> plain(entries[i].length);
            CCipher::Decrypt(plain.data(), blob.data() + entries[i].offset, static_cast<int>(plain.size()), nullptr);
            RXFileBase reader;
            reader.dataSize = static_cast<int>(plain.size());
            reader.readCursor = 4;
            std::string text;
            reader.fsReadSTDStringJ(plain.data(), &text);
            version = RXUtil::StringToInt(text);
            break;
        }

        // Equal versions write nothing. The version stays 0 when no main save was found among the
        // entries.
        if (version > currentSaveVersion) {
            RXFile2* file = RXFile2::Instance();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                // A length of 0 marks a file missing at packing time, so the local copy is left
                // alone rather than emptied.
                if (entries[i].length == 0) continue;
                // The entry's length is handed to the write through the shared writeCursor, whose
                // earlier value is then put back for whoever was using it.
                int saved = file->writeCursor;
                file->writeCursor = static_cast<int>(entries[i].length);
                file->writeApplicationData(blob.data() + entries[i].offset, fileList[i]);
                file->writeCursor = saved;
            }
        }
    }
    platform::UserDefault::getInstance()->setBoolForKey("CLOUD_DATA_WRITING", false);
}
