#pragma once
#include <string>
#include <vector>

// Integrity of the data tables: the check the title asks at boot, and SHA-256 digests of
// the stored table files written to "dathash.json" in the download folder.
class RXFileHash {
public:
    std::string downloadFolder;

    static RXFileHash* Instance();

    // Whether every data table the game reads decodes against its header: each shipped name
    // (its download-folder copy first) and each a load found damaged. A damaged table is
    // named in the log; a damaged download-folder copy is removed, to be fetched again.
    bool verifyFileIntegrity();
    // The tables whose digests the digest file lists, in file order.
    std::vector<std::string> getFileList() const;
    // Digest of the stored (still scrambled) bytes of "res/Data/" + name, the download
    // folder's copy first, as 64 lower-case hexadecimal digits; "" for a missing file.
    std::string calculateSHA256(const std::string& name);
    // Every non-empty digest of getFileList() as one compact JSON object {name: digest}.
    bool saveFileHashes();

private:
    RXFileHash();
};
