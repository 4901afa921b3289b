#pragma once
#include <string>
#include <vector>

// The names of the local save files (relative to the download folder), which the player
// state fills and the clean-ups walk; and the packing of those files into one blob for a
// cloud save, which nothing calls yet.
//
// Blob layout: for every listed name, in order, the file's length as a 32-bit little-endian
// number and then its bytes (a missing file is a length of 0).
class RXSaveDataFiles {
public:
    std::vector<std::string> fileList;
    // A blob of the layout above, as a cloud load handed it over.
    std::vector<unsigned char> cloudData;
    // Bytes of the last blob getTotalSaveData built.
    int totalSize = 0;
    // The save-file version of the player state's own main save; a cloud blob is written
    // only when its version is newer.
    int currentSaveVersion = 0;

    static RXSaveDataFiles* Instance();

    // A new buffer from malloc (caller frees) holding the blob of the listed files, each read
    // through RXFile2::readApplicationData (at most 1,500 bytes); its size goes to totalSize.
    unsigned char* getTotalSaveData();
    // Writes the entries of cloudData to their files when the blob's main save is newer than
    // currentSaveVersion; an XML text (a server's error page) is dropped. Entries that run
    // past the blob's end end the walk. Drops the blob and stores "CLOUD_DATA_WRITING" false.
    void cloudLoadDataParseWrite();

    static void convertUint32ToByte(unsigned char* buf, unsigned int value, int index);
    static unsigned int ChangeByteToUInt32(const unsigned char* buf, int index);

private:
    RXSaveDataFiles() = default;
};
