#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Data.h"

// Cursor-based reader and writer of fixed-width fields in caller-owned byte buffers, and the
// whole-file access that RXFile and RXFile2 share. Fields are little-endian except in the
// functions whose names end in "J" (big-endian). Buffers handed out by the loads belong to
// the caller, who releases them with free().
//
// The readers never touch a byte at or beyond dataSize: a field that does not fit reads as
// 0 (or leaves the destination alone), and each reader has its own rule for whether the
// cursor still moves on (see the .cpp). A cursor that moves past the end stays there, so
// every later read fails the same way. A plain object (not RXFile or RXFile2) has no
// download folder and is only a field reader, for parsing a buffer on its own.
class RXFileBase {
public:
    int readCursor = 0;
    int writeCursor = 0;
    int dataSize = 0;
    // The writable path followed by "asset_tamsel/".
    std::string downloadFolder;

    RXFileBase() = default;

    // Readers: 0 and the cursor left alone when the field does not fit.
    signed char fsReadSint8(const unsigned char* buf);
    unsigned char fsReadUint8(const unsigned char* buf);
    short fsReadSint16(const unsigned char* buf);
    unsigned short fsReadUint16(const unsigned char* buf);
    unsigned short fsReadUint16J(const unsigned char* buf);
    int fsReadSint32(const unsigned char* buf);
    // Readers: 0, but the cursor still moves on by the field's size.
    unsigned int fsReadUint32(const unsigned char* buf);
    int fsReadSint32J(const unsigned char* buf);
    unsigned int fsReadUint32J(const unsigned char* buf);
    std::uint64_t fsReadUint64(const unsigned char* buf);
    // n raw bytes into dst, which stays untouched when they do not fit; the cursor moves on by
    // n either way. Returns n; a negative n reads nothing and returns 0.
    int fsReadBuff(const unsigned char* src, unsigned char* dst, int n);
    // A signed big-endian 32-bit length L and L bytes; out gets them up to the first zero
    // byte. A length of 0 or less ends the read after the 4 length bytes; for L > 0 the
    // cursor moves past the L bytes whether or not they fit (out stays empty when not).
    void fsReadSTDStringJ(const unsigned char* buf, std::string* out);
    // The same into a char array with no terminator: at most capacity bytes are copied.
    // Returns the number of bytes copied.
    int fsReadStringJ(const unsigned char* buf, char* out, int capacity);

    // Writers check no bound: the caller's buffer holds everything it writes.
    void fsWriteSint8(unsigned char* buf, signed char v);
    void fsWriteUint8(unsigned char* buf, unsigned char v);
    void fsWriteSint16(unsigned char* buf, short v);
    void fsWriteUint16(unsigned char* buf, unsigned short v);
    void fsWriteUint16J(unsigned char* buf, unsigned short v);
    void fsWriteSint32(unsigned char* buf, int v);
    void fsWriteUint32(unsigned char* buf, unsigned int v);
    void fsWriteUint32J(unsigned char* buf, unsigned int v);
    void fsWriteUint64(unsigned char* buf, std::uint64_t v);
    void fsWriteBuff(unsigned char* dst, const unsigned char* src, int n);
    void fsWriteSTDStringJ(unsigned char* buf, const std::string& text);
    void fsWriteStringJ(unsigned char* buf, const char* text);

    // The whole file, from the download folder when it holds the name, else folder + name
    // among the resources (folder ends with "/", for example "res/Data/"). readCursor
    // becomes 0 and dataSize the byte count; null (dataSize kept) when neither exists.
    unsigned char* loadFileFromRes(const std::string& name, const std::string& folder);
    // The same file found the same way, as the bytes themselves (null when neither exists),
    // with one open and one read; the cursors and dataSize are left alone.
    platform::Data readFromRes(const std::string& name, const std::string& folder) const;
    // While one lives, readFromRes on its thread takes the download folder's names from one
    // listing made at its start, so a name the folder lacks costs no failed open. For a
    // batch of loads during which nothing is downloaded (the start-up tables).
    class DownloadListing {
    public:
        explicit DownloadListing(const RXFileBase& file);
        ~DownloadListing();
        DownloadListing(const DownloadListing&) = delete;
        DownloadListing& operator=(const DownloadListing&) = delete;
        const std::string& folder() const { return m_folder; }
        // Whether the folder held name when listed (a name with a folder part always might).
        bool holds(const std::string& name) const;

    private:
        std::string m_folder;
        std::vector<std::string> m_names;  // sorted
        const DownloadListing* m_outer;
    };
    // Writes the first writeCursor bytes of buffer to the download folder.
    bool writeApplicationData(const unsigned char* buffer, const std::string& name);
    bool removeApplicationData(const std::string& name);
    bool findApplicationData(const std::string& name) const;
    bool isFileExistInDownloadFolder(const std::string& name) const;
    // path is a full path that must lie inside the download folder (downloadFolder followed
    // by a name isSafeName accepts); true when the file existed and was removed. Any other
    // path is refused and nothing is removed.
    bool deleteFileInDownloadFolder(const std::string& path);
    // The download folder's copy of name when there is one, else "res/Ani/" + name ("" for
    // a name that isSafeName refuses).
    std::string getFullPath(const std::string& name) const;
    std::vector<std::string> getListFiles() const;
    // zlib's CRC-32; 0 for len 0 or less.
    static unsigned int crc32(const unsigned char* data, int len);

    // Names joined to the download folder or a resource folder must stay inside it: not
    // empty, not absolute, no ".." component. Every file function refuses other names.
    static bool isSafeName(const std::string& name);

protected:
    // Builds downloadFolder from the platform's writable path, creates the folder and turns
    // off the platform's notice for missing files (the loads probe for optional files).
    void initDownloadFolder();
    void makeDownloadFolder();
    // downloadFolder + name into a new buffer of cap bytes; a longer file is cut at cap.
    unsigned char* readApplicationDataCapped(const std::string& name, int cap);
};
