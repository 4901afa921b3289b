// Writes the seeds of the fuzz targets whose inputs the project's own writers make: save
// blobs, settings stores, application JSON files, pictures and base64 texts. scripts/fuzz
// runs it into the build folder before every run, so the seeds follow the writers.
//   make_seeds OUTDIR     (OUTDIR/<target>/<seed>; OUTDIR/work is scratch space)
#include <png.h>

#include <json/json.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "SaveNames.h"
#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "engine/RXFile2.h"
#include "engine/RXFileBase.h"
#include "engine/RXSaveDataFiles.h"
#include "engine/RXUtil.h"
#include "platform/Data.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Output root, joined to target and file names by plain concatenation, so it has to end in a
// slash. main sets it before the first seed is written.
std::string g_out;

// The other two overloads end here. A failed open or write leaves the stream in a failed state, so
// the single check after flush covers opening, writing and flushing. A failure ends the program
// with status 1 rather than leaving a partial set of seeds behind a success status.
void seed(const std::string& target, const std::string& name, const void* data, std::size_t size) {
    fs::create_directories(g_out + target);
    std::ofstream out(g_out + target + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) {
        std::fprintf(stderr, "make_seeds: cannot write %s/%s\n", target.c_str(), name.c_str());
        std::exit(1);
    }
}

// Takes the length from the string object, so zero bytes inside a text are written too.
void seed(const std::string& target, const std::string& name, const std::string& text) {
    seed(target, name, text.data(), text.size());
}

void seed(const std::string& target, const std::string& name, const Bytes& bytes) {
    seed(target, name, bytes.data(), bytes.size());
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- cloud-save blobs: [pick][save version][blob]

// A main save file as the player state stores it: scrambled, its version text at offset 4.
Bytes mainSave(const std::string& version) {
    RXFileBase writer;
    // Zero-filled, with room beyond the text: version "15" gives 8 + 2 + 16 = 26 bytes.
    Bytes plain(8 + version.size() + 16, 0);
    // The cursor decides where the text is written; the four bytes before it stay zero.
    writer.writeCursor = 4;
    std::string text = version;
    writer.fsWriteSTDStringJ(plain.data(), text);
    Bytes stored(plain.size());
    CCipher::Encrypt(stored.data(), plain.data(), static_cast<int>(plain.size()), nullptr);
    return stored;
}

// Each case empties the download folder, writes the files its names call for, packs them with the
// save code and puts the two leading bytes in front. It needs the writable path set beforehand.
void cloudSeeds() {
    RXFile2* file = RXFile2::Instance();
    RXSaveDataFiles* saves = RXSaveDataFiles::Instance();
    // pick both selects the name list packed here and becomes the first input byte, so the two
    // agree. current becomes the second byte, and version goes into the main save.
    struct Case {
        const char* name;
        unsigned char pick;
        signed char current;
        const char* version;
    };
    // "newer" and "older" pack the same version 15 and differ in the second byte: 3 is below it,
    // 20 above.
    for (const Case& c : {Case{"newer", 0, 3, "15"}, Case{"older", 0, 20, "15"}, Case{"main-first", 2, 0, "7"},
                          Case{"hostile", 1, 3, "15"}, Case{"hostile-main-first", 3, -1, "1"}}) {
        // Files left by the previous case must not mix with this one's. The iterator throws if the
        // folder does not exist.
        for (const auto& entry : fs::directory_iterator(file->downloadFolder)) fs::remove_all(entry.path());
        // The blob is packed from real files; a hostile name's entry comes from a stand-in file
        // at its place in the list (the packer refuses to read such a name).
        saves->fileList.clear();
        for (const fuzzsaves::Name& n : fuzzsaves::names(c.pick, "/")) {
            // Files other than the main save hold their own name as content, which makes each
            // entry recognisable in the blob.
            Bytes bytes = n.name == fuzzsaves::kMainSave ? mainSave(c.version) : Bytes(n.name.begin(), n.name.end());
            const std::string stored = n.hostile ? "stand-in-" + std::to_string(saves->fileList.size()) : n.name;
            // The write call below takes no length, so the cursor carries it and must be set
            // first.
            file->writeCursor = static_cast<int>(bytes.size());
            file->writeApplicationData(bytes.data(), stored);
            saves->fileList.push_back(stored);
        }
        // The buffer belongs to the caller and comes with its length in totalSize; it is copied
        // before being freed.
        unsigned char* packed = saves->getTotalSaveData();
        Bytes blob(packed, packed + saves->totalSize);
        std::free(packed);
        // A negative version is stored as its byte pattern: pick 3 with current -1 starts the
        // input with 03 FF.
        Bytes input = {c.pick, static_cast<unsigned char>(c.current)};
        input.insert(input.end(), blob.begin(), blob.end());
        seed("fuzz_cloud_save", c.name, input);
    }
    // A server's error page instead of a blob.
    seed("fuzz_cloud_save", "xml", std::string("\x00\x00<?xml version=\"1.0\"?><error/>", 31));
}

// ---- settings stores, written by the store itself

void settingsSeeds(const std::string& work) {
    platform::UserDefault* store = platform::UserDefault::getInstance();
    // The name serves as both seed name and scratch folder. fill is a plain function pointer, so
    // the lambdas may not capture anything.
    struct Setter {
        const char* name;
        void (*fill)(platform::UserDefault*);
    };
    const Setter setters[] = {
        {"empty", [](platform::UserDefault*) {}},
        {"game",
         [](platform::UserDefault* s) {
             s->setStringForKey("LANGUAGE", "1");
             s->setStringForKey("LOWGRAPHIC", "HIGH");
             s->setStringForKey("TEST_PLAYER_ID", "NONE");
             s->setBoolForKey("CLOUD_DATA_WRITING", false);
             platform::Data version;
             CCipher::EncryptString(&version, "15", nullptr);
             s->setDataForKey("RVersion", version);
         }},
        {"numbers",
         [](platform::UserDefault* s) {
             // The smallest 32-bit int, written as a difference because 2147483648 does not fit an
             // int literal.
             s->setIntegerForKey("a", -2147483647 - 1);
             // Far below the range of float, so it survives only if handled as a double.
             s->setDoubleForKey("0", 1e-300);
             s->setFloatForKey("LANGUAGE", 0.1f);
             // An empty key, and a value with a non-ASCII character, a line break, a quote and a
             // backslash, which JSON text has to escape in part.
             s->setStringForKey("", "\xEC\x95\x88\n\"\\");
         }},
    };
    for (const Setter& setter : setters) {
        const std::string folder = work + "settings-" + setter.name + "/";
        fs::create_directories(folder);
        platform::FileUtils::getInstance()->setWritablePath(folder);
        // Reloading after the path change drops the previous setter's values, so each seed holds
        // just its own settings.
        store->reload();
        setter.fill(store);
        store->flush();
        // Read after the flush, since the seed is the file on disk and not the store's memory.
        seed("fuzz_user_default", setter.name, readWhole(store->filePath()));
    }
    seed("fuzz_user_default", "not-an-object", std::string("[\"LANGUAGE\", 1]"));
    seed("fuzz_user_default", "not-a-text", std::string("{\"LANGUAGE\": 1, \"a\": {\"b\": null}}"));
}

// ---- application JSON files, written by the game's writer

void jsonSeeds(const std::string& work) {
    const std::string writable = work + "appjson/";
    fs::create_directories(writable);
    platform::FileUtils::getInstance()->setWritablePath(writable);
    RXFile* file = RXFile::Instance();
    fs::create_directories(file->downloadFolder);

    Json::Value doc(Json::objectValue);
    doc["name"] = "\xEA\xB0\x80 \"quoted\" \\ \t";
    doc["count"] = -42;
    // The largest unsigned 64-bit value, which does not fit a signed one.
    doc["big"] = Json::UInt64(18446744073709551615ull);
    doc["rate"] = 0.1;
    doc["on"] = true;
    doc["none"] = Json::Value();
    doc["list"].append(1);
    doc["list"].append(Json::Value(Json::arrayValue));
    doc["list"].append(Json::Value(Json::objectValue));
    // Copied before the key is added, so the document nests exactly one level and does not contain
    // itself.
    Json::Value nested = doc;
    doc["nested"] = nested;
    file->writeApplicationJsonData(doc, "doc.json");
    seed("fuzz_app_json", "doc", readWhole(file->downloadFolder + "doc.json"));
    file->writeApplicationJsonData(Json::Value(Json::arrayValue), "array.json");
    seed("fuzz_app_json", "array", readWhole(file->downloadFolder + "array.json"));
    seed("fuzz_app_json", "comments", std::string("// settings\n{\"a\": 1, /* inline */ \"b\": [2, 3]}\n"));
}

// ---- pictures, through libpng's writer

Bytes png(int width, int height, png_uint_32 format, unsigned char fill) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // The size is in bytes, also for 16-bit samples: 3 x 3 linear RGBA needs 3 * 3 * 4 * 2 = 72.
    Bytes pixels(PNG_IMAGE_SIZE(image));
    // The cast wraps at 256: a fill of 200 gives 200, 237, 18, 55.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(fill + i * 37);
    Bytes colormap(PNG_IMAGE_COLORMAP_SIZE(image) ? PNG_IMAGE_COLORMAP_SIZE(image) : 1, 0x80);
    image.colormap_entries = (format & PNG_FORMAT_FLAG_COLORMAP) ? 16 : 0;
    if (format & PNG_FORMAT_FLAG_COLORMAP)
        for (auto& p : pixels) p %= 16;
    png_alloc_size_t size = 0;
    const void* map = (format & PNG_FORMAT_FLAG_COLORMAP) ? colormap.data() : nullptr;
    // With no buffer the call just reports the size needed; the second call writes into a buffer
    // of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map)) std::exit(1);
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, map)) std::exit(1);
    out.resize(size);
    return out;
}

void imageSeeds() {
    seed("fuzz_image", "rgba-1x1", png(1, 1, PNG_FORMAT_RGBA, 200));
    seed("fuzz_image", "rgb-4x3", png(4, 3, PNG_FORMAT_RGB, 10));
    seed("fuzz_image", "gray-5x2", png(5, 2, PNG_FORMAT_GRAY, 3));
    seed("fuzz_image", "gray-alpha-2x2", png(2, 2, PNG_FORMAT_GA, 90));
    seed("fuzz_image", "linear16-3x3", png(3, 3, PNG_FORMAT_LINEAR_RGB_ALPHA, 1));
    seed("fuzz_image", "colormap-6x2", png(6, 2, PNG_FORMAT_RGB_COLORMAP, 0));
    // The eight signature bytes with no chunk after them, so a reader gets past the signature and
    // finds no header.
    seed("fuzz_image", "signature-only", std::string("\x89PNG\r\n\x1a\n", 8));
}

// ---- base64 texts

void base64Seeds() {
    std::string all;
    // Includes the zero byte. 256 is no multiple of three, so the last group is incomplete.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    seed("fuzz_base64", "all-bytes", RXUtil::base64Encode(all));
    seed("fuzz_base64", "coupon", RXUtil::base64Encode(RXUtil::encryptString("WELCOME2024")));
    // Padding in the middle of the text, not just at its end.
    seed("fuzz_base64", "padded", std::string("YQ==YWI="));
    seed("fuzz_base64", "foreign", std::string("QUJD$REVG\nR0hJ"));
    seed("fuzz_base64", "empty", std::string());
}

}  // namespace

// A wrong argument count returns 2, a failed write exits with 1. The cloud seeds come before the
// JSON and settings seeds because those two move the writable path to folders of their own.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds OUTDIR\n");
        return 2;
    }
    g_out = fs::absolute(argv[1]).string();
    if (g_out.back() != '/') g_out += '/';
    const std::string work = g_out + "work/";
    // Clears scratch files an interrupted run may have left, which would otherwise feed into the
    // new seeds.
    fs::remove_all(work);
    const std::string writable = work + "cloud/";
    fs::create_directories(writable);
    platform::FileUtils::getInstance()->setWritablePath(writable);

    cloudSeeds();
    imageSeeds();
    base64Seeds();
    jsonSeeds(work);
    settingsSeeds(work);
    fs::remove_all(work);
    return 0;
}
