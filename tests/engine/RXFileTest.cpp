/*
 * Exercises the byte readers and writers, the length-prefixed texts and the file functions built
 * on them. Readers and writers take the buffer on each call and keep just a cursor and a size in
 * the object, so the tests set dataSize and readCursor by hand to reach the edges. Whole-file
 * loads fill in that size and return memory the caller must free. The file tests work on the
 * shared RXFile and RXFile2 instances, so they first switch the platform paths to temporary
 * folders and reset a cursor where its old position would matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXFile.h"
#include "engine/RXFile2.h"
#include "engine/RXFileBase.h"
#include "support/TempDir.h"

namespace {

using Buffer = std::unique_ptr<unsigned char, decltype(&std::free)>;
// Takes over a buffer that a load returned and releases it with free(), not delete. A null result
// is fine, because unique_ptr doesn't call its deleter for null.
Buffer owned(unsigned char* p) { return Buffer(p, &std::free); }

// One reader and what it must do near the end of the data. The result is widened to long long so
// that signed and unsigned readers fit in the same table.
struct EndCase {
    const char* reader;
    std::function<long long(RXFileBase&, const unsigned char*)> read;
    long long value;
    int cursorAfter;
};

// dataSize 6, cursor 4: only two bytes are left.
TEST(RXFileReaders, EachReaderKeepsItsOwnRuleAtTheEndOfTheBuffer) {
    // The array is longer than dataSize and filled with nines. A reader that ignored the limit
    // would stay inside the array and return something other than 0, so the mistake shows as a
    // wrong value.
    const unsigned char bytes[12] = {1, 2, 3, 4, 0x34, 0x12, 9, 9, 9, 9, 9, 9};
    // Among the 32-bit readers fsReadSint32 alone stays at 4 when the data runs out; the others
    // return 0 and still move on to 8. Code that relies on the cursor after a failed read must
    // know which one it called. The two bytes left are 0x34 0x12, so the plain 16-bit readers give
    // 0x1234 and the J reader 0x3412.
    const std::vector<EndCase> cases = {
        {"fsReadSint32", [](RXFileBase& f, const unsigned char* b) { return f.fsReadSint32(b); }, 0, 4},
        {"fsReadUint32", [](RXFileBase& f, const unsigned char* b) { return f.fsReadUint32(b); }, 0, 8},
        {"fsReadSint32J", [](RXFileBase& f, const unsigned char* b) { return f.fsReadSint32J(b); }, 0, 8},
        {"fsReadUint32J", [](RXFileBase& f, const unsigned char* b) { return f.fsReadUint32J(b); }, 0, 8},
        {"fsReadUint64",
         [](RXFileBase& f, const unsigned char* b) { return static_cast<long long>(f.fsReadUint64(b)); }, 0, 12},
        {"fsReadUint16", [](RXFileBase& f, const unsigned char* b) { return f.fsReadUint16(b); }, 0x1234, 6},
        {"fsReadSint16", [](RXFileBase& f, const unsigned char* b) { return f.fsReadSint16(b); }, 0x1234, 6},
        {"fsReadUint16J", [](RXFileBase& f, const unsigned char* b) { return f.fsReadUint16J(b); }, 0x3412, 6},
        {"fsReadUint8", [](RXFileBase& f, const unsigned char* b) { return f.fsReadUint8(b); }, 0x34, 5},
    };
    for (const EndCase& c : cases) {
        RXFileBase f;
        f.dataSize = 6;
        f.readCursor = 4;
        EXPECT_EQ(c.read(f, bytes), c.value) << c.reader;
        EXPECT_EQ(f.readCursor, c.cursorAfter) << c.reader;
    }

    // At the very end the byte and 16-bit readers fail without moving.
    RXFileBase f;
    f.dataSize = 6;
    f.readCursor = 6;
    EXPECT_EQ(f.fsReadUint8(bytes), 0);
    EXPECT_EQ(f.fsReadSint8(bytes), 0);
    // One byte is left, which is too little for 16 bits, so the cursor must stay at 5.
    f.readCursor = 5;
    EXPECT_EQ(f.fsReadUint16(bytes), 0);
    EXPECT_EQ(f.fsReadUint16J(bytes), 0);
    EXPECT_EQ(f.readCursor, 5);

    // fsReadBuff leaves dst alone but still moves on.
    unsigned char dst[4] = {7, 7, 7, 7};
    f.readCursor = 4;
    // The return value is 4 even though nothing was copied, so a caller can't detect the failure
    // from it.
    EXPECT_EQ(f.fsReadBuff(bytes, dst, 4), 4);
    EXPECT_EQ(f.readCursor, 8);
    EXPECT_EQ(dst[0], 7);
    // Bytes 2 to 5 end exactly at dataSize, the last position from which four bytes can be copied.
    f.readCursor = 2;
    EXPECT_EQ(f.fsReadBuff(bytes, dst, 4), 4);
    EXPECT_EQ(std::memcmp(dst, bytes + 2, 4), 0);
}

TEST(RXFileReaders, BigAndLittleEndianReadTheSameBytesDifferently) {
    // Read with the high byte first, the bytes make 0x00000102 = 258; with the low byte first they
    // make 0x02010000 = 33619968. The J readers use the first order.
    const unsigned char bytes[4] = {0x00, 0x00, 0x01, 0x02};
    RXFileBase f;
    f.dataSize = 4;
    EXPECT_EQ(f.fsReadSint32J(bytes), 258);
    f.readCursor = 0;
    EXPECT_EQ(f.fsReadSint32(bytes), 33619968);
    f.readCursor = 0;
    EXPECT_EQ(f.fsReadUint32(bytes), 33619968u);
    f.readCursor = 2;
    EXPECT_EQ(f.fsReadUint16J(bytes), 0x0102);

    const unsigned char negative[4] = {0xFF, 0xFF, 0xFF, 0xFE};
    // The object isn't tied to a buffer: with the cursor set back, the same reader goes on to a
    // different array.
    f.readCursor = 0;
    EXPECT_EQ(f.fsReadSint32J(negative), -2);
    f.readCursor = 0;
    EXPECT_EQ(f.fsReadSint8(negative), -1);
}

TEST(RXFileWriters, StoreEveryWidthAndReadBack) {
    unsigned char buf[64] = {};
    RXFileBase f;
    f.fsWriteSint8(buf, -3);
    f.fsWriteUint8(buf, 200);
    f.fsWriteSint16(buf, -1234);
    f.fsWriteUint16(buf, 0xBEEF);
    f.fsWriteUint16J(buf, 0xBEEF);
    f.fsWriteSint32(buf, -123456789);
    f.fsWriteUint32(buf, 0xDEADBEEF);
    f.fsWriteUint32J(buf, 0xDEADBEEF);
    f.fsWriteUint64(buf, 0x0102030405060708ULL);
    // The sizes also give the positions checked next: 1 + 1 + 2 + 2 = 6 is where the big-endian
    // 16-bit value starts, and 6 + 2 + 4 + 4 + 4 = 20 is the start of the 64-bit one.
    EXPECT_EQ(f.writeCursor, 1 + 1 + 2 + 2 + 2 + 4 + 4 + 4 + 8);
    EXPECT_EQ(buf[6], 0xBE);  // big-endian high byte first
    EXPECT_EQ(buf[20], 0x08);  // 64 bits, least significant first

    // Reads are limited by dataSize, which is set here to the amount written. The values must then
    // be read in the order they were written, since nothing in the buffer marks their types.
    f.dataSize = f.writeCursor;
    EXPECT_EQ(f.fsReadSint8(buf), -3);
    EXPECT_EQ(f.fsReadUint8(buf), 200);
    EXPECT_EQ(f.fsReadSint16(buf), -1234);
    EXPECT_EQ(f.fsReadUint16(buf), 0xBEEF);
    EXPECT_EQ(f.fsReadUint16J(buf), 0xBEEF);
    EXPECT_EQ(f.fsReadSint32(buf), -123456789);
    EXPECT_EQ(f.fsReadUint32(buf), 0xDEADBEEFu);
    EXPECT_EQ(f.fsReadUint32J(buf), 0xDEADBEEFu);
    EXPECT_EQ(f.fsReadUint64(buf), 0x0102030405060708ULL);
    EXPECT_EQ(f.readCursor, f.writeCursor);
}

TEST(RXFileStrings, LengthPrefixedTextRoundTripsAndFollowsItsRules) {
    unsigned char buf[32] = {};
    RXFileBase w;
    std::string abc = "abc";
    w.fsWriteSTDStringJ(buf, abc);
    // Four length bytes, high byte first, plus three characters, with no closing zero. The second
    // text adds 4 + 2 and brings the cursor to 13.
    EXPECT_EQ(w.writeCursor, 7);
    const unsigned char expected[7] = {0, 0, 0, 3, 'a', 'b', 'c'};
    EXPECT_EQ(std::memcmp(buf, expected, 7), 0);
    w.fsWriteStringJ(buf, "xy");
    EXPECT_EQ(w.writeCursor, 13);

    RXFileBase r;
    r.dataSize = w.writeCursor;
    // Starting with old text shows that the read replaces the string and doesn't append to it.
    std::string out = "stale";
    r.fsReadSTDStringJ(buf, &out);
    EXPECT_EQ(out, "abc");
    char chars[8] = {};
    EXPECT_EQ(r.fsReadStringJ(buf, chars, sizeof chars), 2);
    EXPECT_STREQ(chars, "xy");
    EXPECT_EQ(r.readCursor, 13);
}

TEST(RXFileStrings, DamagedLengthsYieldEmptyTextsAndNeverReadPastTheEnd) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::string text;
        int cursorAfter;
    };
    // A length of 9 after the four length bytes moves the cursor to 13, although the buffer has
    // six bytes. With the largest length, 4 + 0x7FFFFFFF would overflow an int, so the cursor
    // stops at 0x7FFFFFFF.
    const std::vector<Case> cases = {
        {"length -1 consumes only the length", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, "", 4},
        {"length 0", {0, 0, 0, 0, 'a'}, "", 4},
        {"embedded zero cuts the text, the cursor skips the whole length", {0, 0, 0, 4, 'a', 0, 'b', 'c'}, "a", 8},
        {"bytes past the end: empty, the cursor still moves", {0, 0, 0, 9, 'a', 'b'}, "", 13},
        {"length bytes do not fit", {0, 0, 3}, "", 4},
        {"huge length does not overflow the cursor", {0x7F, 0xFF, 0xFF, 0xFF, 'a'}, "", 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        // An exact-size heap copy, so a read past the end trips the address checker.
        std::vector<unsigned char> exact(c.bytes);
        RXFileBase r;
        r.dataSize = static_cast<int>(exact.size());
        std::string out = "stale";
        r.fsReadSTDStringJ(exact.data(), &out);
        EXPECT_EQ(out, c.text) << c.what;
        EXPECT_EQ(r.readCursor, c.cursorAfter) << c.what;
        // Further reads stay harmless.
        r.fsReadSTDStringJ(exact.data(), &out);
        EXPECT_EQ(out, "") << c.what;
        // The cursor may grow or stay but not go back. A second read from 0x7FFFFFFF that simply
        // added 4 would turn it negative and make later bounds tests pass.
        EXPECT_GE(r.readCursor, c.cursorAfter) << c.what;
    }
}

TEST(RXFileWholeFiles, DownloadFolderWinsOverTheResources) {
    testsupport::ScopedPlatformPaths paths;
    RXFile* file = RXFile::Instance();
    EXPECT_EQ(file->downloadFolder, paths.writablePath() + "asset_tamsel/");
    testsupport::writeFile(paths.resourceRoot() + "res/Data/t.dat", "resource");
    // A leftover position from an earlier read: the load must set it back to 0, or the first reads
    // of the new file would start at byte 5.
    file->readCursor = 5;
    Buffer a = owned(file->loadFileFromRes("t.dat", "res/Data/"));
    ASSERT_TRUE(a);
    // The length comes from dataSize, because the bytes are raw file content and may lack a
    // closing zero.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(a.get()), static_cast<std::size_t>(file->dataSize)), "resource");
    EXPECT_EQ(file->readCursor, 0);

    testsupport::writeFile(file->downloadFolder + "t.dat", "downloaded!");
    // Same name and folder as before; the copy in the download folder is enough to change the
    // result.
    Buffer b = owned(file->loadFileFromRes("t.dat", "res/Data/"));
    ASSERT_TRUE(b);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.get()), static_cast<std::size_t>(file->dataSize)), "downloaded!");
    EXPECT_EQ(file->getFullPath("t.dat"), file->downloadFolder + "t.dat");
    // No x.gap has been written, so a returned path says where a file belongs and not that it
    // exists.
    EXPECT_EQ(file->getFullPath("x.gap"), "res/Ani/x.gap");

    // A missing file: null, dataSize kept.
    int size = file->dataSize;
    EXPECT_EQ(file->loadFileFromRes("none.dat", "res/Data/"), nullptr);
    EXPECT_EQ(file->dataSize, size);
}

TEST(RXFileWholeFiles, ApplicationDataIsCutAtEachReadersCap) {
    testsupport::ScopedPlatformPaths paths;
    std::string big(120000, 'x');
    // A repeating alphabet instead of one letter, so that a read from the wrong offset doesn't
    // compare equal.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    testsupport::writeFile(RXFile::Instance()->downloadFolder + "big.dat", big);

    RXFile* one = RXFile::Instance();
    Buffer a = owned(one->readApplicationData("big.dat"));
    ASSERT_TRUE(a);
    // The cut gives no error: the pointer is valid, and the size sitting at the cap is the sign
    // that bytes may be missing.
    EXPECT_EQ(one->dataSize, 99999);
    EXPECT_EQ(std::memcmp(a.get(), big.data(), 99999), 0);

    RXFile2* two = RXFile2::Instance();
    Buffer b = owned(two->readApplicationData("big.dat"));
    ASSERT_TRUE(b);
    EXPECT_EQ(two->dataSize, 1500);
    EXPECT_EQ(std::memcmp(b.get(), big.data(), 1500), 0);
    EXPECT_EQ(one->dataSize, 99999);  // separate cursors and sizes

    EXPECT_EQ(one->readApplicationData("missing.dat"), nullptr);
    EXPECT_EQ(two->readApplicationData("missing.dat"), nullptr);
}

TEST(RXFileWholeFiles, WriteFindListAndRemoveApplicationFiles) {
    testsupport::ScopedPlatformPaths paths;
    RXFile* file = RXFile::Instance();
    unsigned char buf[16] = {};
    // The instance is shared, so its write cursor may stand anywhere. It must be 0 here, because
    // it sets where the value goes and how many bytes are saved.
    file->writeCursor = 0;
    file->fsWriteUint32J(buf, 42);
    ASSERT_TRUE(file->writeApplicationData(buf, "save.dat"));
    EXPECT_EQ(file->writeCursor, 4);
    EXPECT_TRUE(file->findApplicationData("save.dat"));
    EXPECT_TRUE(file->isFileExistInDownloadFolder("save.dat"));
    // Four bytes are stored and not the whole 16-byte buffer. The expected text needs its explicit
    // length, as it begins with zero bytes.
    EXPECT_EQ(testsupport::readFile(file->downloadFolder + "save.dat"), std::string("\0\0\0\x2a", 4));
    EXPECT_EQ(file->getListFiles(), std::vector<std::string>{file->downloadFolder + "save.dat"});

    EXPECT_TRUE(file->removeApplicationData("save.dat"));
    EXPECT_FALSE(file->findApplicationData("save.dat"));
    // Removing a file that is already gone reports false.
    EXPECT_FALSE(file->removeApplicationData("save.dat"));

    testsupport::writeFile(file->downloadFolder + "old.zip", "z");
    EXPECT_TRUE(file->deleteFileInDownloadFolder(file->downloadFolder + "old.zip"));
    EXPECT_FALSE(file->deleteFileInDownloadFolder(file->downloadFolder + "old.zip"));
}

TEST(RXFileWholeFiles, TextAndJsonFiles) {
    testsupport::ScopedPlatformPaths paths;
    RXFile* file = RXFile::Instance();
    Json::Value value;
    // A missing file and an empty one both read as an empty text, so this call can't tell them
    // apart.
    EXPECT_EQ(file->readApplicationStrData("none.json"), "");
    EXPECT_FALSE(file->readApplicationJsonData(value, "none.json"));

    Json::Value doc;
    doc["GOLD"] = 12;
    doc["NAME"] = "Ünal";
    ASSERT_TRUE(file->writeApplicationJsonData(doc, "doc.json"));
    // Documents are written on a single line.
    EXPECT_EQ(file->readApplicationStrData("doc.json").find('\n'), std::string::npos);
    ASSERT_TRUE(file->readApplicationJsonData(value, "doc.json"));
    EXPECT_EQ(value, doc);

    ASSERT_TRUE(file->writeApplicationStrData("// note\n{\"A\": 1}", "c.json"));
    EXPECT_TRUE(file->readApplicationJsonData(value, "c.json"));
    EXPECT_EQ(value["A"].asInt(), 1);
    // What was read with its comment writes back as a file that reads again.
    ASSERT_TRUE(file->writeApplicationJsonData(value, "c2.json"));
    Json::Value again;
    ASSERT_TRUE(file->readApplicationJsonData(again, "c2.json")) << file->readApplicationStrData("c2.json");
    EXPECT_EQ(again["A"].asInt(), 1);
    ASSERT_TRUE(file->writeApplicationStrData("", "empty.json"));
    EXPECT_FALSE(file->readApplicationJsonData(value, "empty.json"));
    ASSERT_TRUE(file->writeApplicationStrData("{\"A\": ", "broken.json"));
    EXPECT_FALSE(file->readApplicationJsonData(value, "broken.json"));
    // Deep nesting makes the JSON reader throw; the read just fails.
    ASSERT_TRUE(file->writeApplicationStrData(std::string(5000, '[') + std::string(5000, ']'), "deep.json"));
    EXPECT_FALSE(file->readApplicationJsonData(value, "deep.json"));
}

TEST(RXFileWholeFiles, NamesThatLeaveTheirFolderAreRefused) {
    testsupport::ScopedPlatformPaths paths;
    RXFile* file = RXFile::Instance();
    // A real file lies where "../outside.dat" leads from the download folder. The null results
    // therefore come from refusing the name and not from a missing file.
    testsupport::writeFile(paths.writablePath() + "outside.dat", "secret");
    testsupport::writeFile(paths.resourceRoot() + "outside.dat", "secret");
    unsigned char buf[4] = {1, 2, 3, 4};
    // Gives writeApplicationData four bytes to store, so a name that was let through would really
    // overwrite something.
    file->writeCursor = 4;
    // "a/../../" goes down one level and up two, so it leaves the folder without starting with
    // "..". The empty name would stand for the folder itself.
    for (const std::string name : {"../outside.dat", "a/../../outside.dat", "/etc/passwd", ""}) {
        EXPECT_EQ(file->loadFileFromRes(name, "res/Data/"), nullptr) << name;
        EXPECT_EQ(file->readApplicationData(name), nullptr) << name;
        EXPECT_EQ(file->readApplicationStrData(name), "") << name;
        EXPECT_FALSE(file->findApplicationData(name)) << name;
        EXPECT_FALSE(file->writeApplicationData(buf, name)) << name;
        EXPECT_FALSE(file->removeApplicationData(name)) << name;
    }
    // The name is harmless here and the folder argument leads out of res, so both parts have to be
    // checked. A file does exist at the place this path reaches.
    EXPECT_EQ(file->loadFileFromRes("outside.dat", "res/../"), nullptr);
    // The unchanged content shows that neither the writes nor the removals got through.
    EXPECT_EQ(testsupport::readFile(paths.writablePath() + "outside.dat"), "secret");
    // Dots inside a name are fine.
    EXPECT_TRUE(RXFileBase::isSafeName("a..b/c.dat"));
}

TEST(RXFileWholeFiles, StringDataFile) {
    testsupport::ScopedPlatformPaths paths;
    RXFile* file = RXFile::Instance();
    unsigned char buf[64] = {};
    // A separate object does the writing, so the shared instance's cursors play no part in
    // building the file. The layout is a big-endian count followed by that many length-prefixed
    // texts.
    RXFileBase w;
    w.fsWriteUint32J(buf, 3);
    std::string a = "one", b = "", c = "three";
    w.fsWriteSTDStringJ(buf, a);
    w.fsWriteSTDStringJ(buf, b);
    w.fsWriteSTDStringJ(buf, c);
    testsupport::writeFile(paths.resourceRoot() + "res/list.bin",
                           std::string(reinterpret_cast<char*>(buf), static_cast<std::size_t>(w.writeCursor)));
    tagSTRINGDATA data;
    ASSERT_TRUE(file->loadStringData(&data, "list.bin", "res/"));
    ASSERT_EQ(data.count, 3);
    EXPECT_STREQ(data.texts[0], "one");
    EXPECT_STREQ(data.texts[1], "");
    EXPECT_STREQ(data.texts[2], "three");
    // The texts belong to the caller until this call. It also sets the count to 0, and the same
    // struct is then filled again below.
    RXFile::freeStringData(&data);
    EXPECT_EQ(data.count, 0);

    // A count far beyond the bytes is bounded by them.
    const unsigned char huge[8] = {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1};
    ASSERT_TRUE(file->loadStringData(&data, huge, 8));
    // After the count, four bytes remain, just enough for one length field. That makes 1 the most
    // texts the data could hold, whatever the count claims.
    EXPECT_EQ(data.count, 1);
    RXFile::freeStringData(&data);
    EXPECT_FALSE(file->loadStringData(&data, "none.bin", "res/"));
}

TEST(RXFileCrc, IsTheStandardCrc32) {
    const std::string check = "123456789";
    // 0xCBF43926 is the published check value of CRC-32 for the digits 1 to 9.
    EXPECT_EQ(RXFileBase::crc32(reinterpret_cast<const unsigned char*>(check.data()), 9), 0xCBF43926u);
    // With a length of zero or less there is nothing to read, and the result is 0.
    EXPECT_EQ(RXFile::crc32(reinterpret_cast<const unsigned char*>(check.data()), 0), 0u);
    EXPECT_EQ(RXFile::crc32(reinterpret_cast<const unsigned char*>(check.data()), -1), 0u);
}

}  // namespace
