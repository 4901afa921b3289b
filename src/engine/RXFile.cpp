/*
 * Moves whole files between the download folder and memory, as raw buffers, text, JSON or a list
 * of texts. The JSON functions go through the text functions, which refuse an unsafe name before
 * joining it to downloadFolder. Reads into raw buffers leave their length in the shared dataSize,
 * so a caller takes it before the next load replaces it.
 */
#include "engine/RXFile.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "platform/FileUtils.h"

RXFile::RXFile() { initDownloadFolder(); }

RXFile* RXFile::Instance() {
    static RXFile instance;
    return &instance;
}

unsigned char* RXFile::readApplicationData(const std::string& name) {
    return readApplicationDataCapped(name, kApplicationDataCap);
}

std::string RXFile::readApplicationStrData(const std::string& name) {
    if (!isSafeName(name)) return std::string();
    return platform::FileUtils::getInstance()->getStringFromFile(downloadFolder + name);
}

bool RXFile::readApplicationJsonData(Json::Value& out, const std::string& name) {
    std::string text = readApplicationStrData(name);
    if (text.empty()) return false;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // jsoncpp throws on nesting beyond its stack limit instead of failing the parse.
    try {
        return reader->parse(text.data(), text.data() + text.size(), &out, nullptr);
    } catch (const std::exception&) {
        return false;
    }
}

bool RXFile::writeApplicationJsonData(const Json::Value& value, const std::string& name) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // A value read with its comments would be written as "// note{...}" on one line, which no
    // reader can take back: the file keeps the data only.
    builder["commentStyle"] = "None";
    return writeApplicationStrData(Json::writeString(builder, value), name);
}

bool RXFile::writeApplicationStrData(const std::string& text, const std::string& name) {
    if (!isSafeName(name)) return false;
    makeDownloadFolder();
    return platform::FileUtils::getInstance()->writeStringToFile(text, downloadFolder + name);
}

unsigned char* RXFile::loadFileFromDownloadFolder(const std::string& name) {
    // Reset before the look-up, so the cursor is at 0 even when the load fails; dataSize changes
    // only on success.
    readCursor = 0;
    if (!findApplicationData(name)) return nullptr;
    platform::Data data = platform::FileUtils::getInstance()->getDataFromFile(downloadFolder + name);
    if (data.isNull()) return nullptr;
    // An empty file still gets one byte, because null stands for a failed load. The caller
    // releases the buffer with std::free.
    auto* out = static_cast<unsigned char*>(std::malloc(data.getSize() ? data.getSize() : 1));
    if (!out) return nullptr;
    if (data.getSize()) std::memcpy(out, data.getBytes(), data.getSize());
    dataSize = static_cast<int>(data.getSize());
    return out;
}

bool RXFile::loadStringData(tagSTRINGDATA* out, const std::string& name, const std::string& folder) {
    if (!out) return false;
    // What out holds is freed first, so it must be default-initialised or come from an earlier
    // load.
    freeStringData(out);
    unsigned char* data = loadFileFromRes(name, folder);
    if (!data) return false;
    bool ok = loadStringData(out, data, dataSize);
    std::free(data);
    return ok;
}

bool RXFile::loadStringData(tagSTRINGDATA* out, const unsigned char* data, int size) {
    if (!out) return false;
    freeStringData(out);
    if (!data || size < 0) return false;
    // A local reader leaves the cursors of the shared instance alone and lets this overload be
    // static.
    RXFileBase reader;
    reader.dataSize = size;
    int count = reader.fsReadSint32J(data);
    // Each text takes at least its 4 length bytes.
    long long room = (static_cast<long long>(size) - reader.readCursor + 3) / 4;
    if (count < 0) count = 0;
    // With size 10 the cursor stands at 4, so room is (10 - 4 + 3) / 4 = 2 and a count of 1000
    // becomes 2. Rounding up keeps a last text whose length bytes are cut; it reads as empty.
    if (count > room) count = static_cast<int>(room < 0 ? 0 : room);
    out->texts = static_cast<char**>(std::calloc(static_cast<std::size_t>(count ? count : 1), sizeof(char*)));
    if (!out->texts) return false;
    std::string text;
    for (int i = 0; i < count; ++i) {
        reader.fsReadSTDStringJ(data, &text);
        char* copy = static_cast<char*>(std::malloc(text.size() + 1));
        if (!copy) break;
        std::memcpy(copy, text.c_str(), text.size() + 1);
        out->texts[i] = copy;
        // Raised only once the text is stored, so freeStringData walks filled entries alone if an
        // allocation stops the loop.
        out->count = i + 1;
    }
    return true;
}

void RXFile::freeStringData(tagSTRINGDATA* data) {
    if (!data) return;
    for (int i = 0; i < data->count; ++i) std::free(data->texts[i]);
    std::free(data->texts);
    data->texts = nullptr;
    data->count = 0;
}
