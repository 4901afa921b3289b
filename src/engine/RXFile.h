#pragma once
#include <json/json.h>

#include <string>

#include "engine/RXFileBase.h"

// A count of texts, each a zero-terminated buffer from malloc.
struct tagSTRINGDATA {
    int count = 0;
    char** texts = nullptr;
};

// The file access of the game: whole files from the download folder or the resources,
// small application files in the download folder, and field parsing with one shared pair
// of cursors. It takes no lock: parses run on one thread at a time.
class RXFile : public RXFileBase {
public:
    static constexpr int kApplicationDataCap = 99999;

    // Created on first use: builds and creates the download folder and switches off the
    // platform's missing-file notice. Lives until the process ends.
    static RXFile* Instance();

    // downloadFolder + name into a new buffer of kApplicationDataCap bytes (a longer file is
    // cut there); dataSize becomes the byte count, readCursor is left alone.
    unsigned char* readApplicationData(const std::string& name);
    // The whole text of downloadFolder + name; "" when missing.
    std::string readApplicationStrData(const std::string& name);
    // false for a missing or empty file; otherwise whether the text parses (comments kept).
    bool readApplicationJsonData(Json::Value& out, const std::string& name);
    // Compact JSON (no indentation) through writeApplicationStrData.
    bool writeApplicationJsonData(const Json::Value& value, const std::string& name);
    bool writeApplicationStrData(const std::string& text, const std::string& name);
    // The whole file from the download folder only; readCursor 0 and dataSize as for
    // loadFileFromRes.
    unsigned char* loadFileFromDownloadFolder(const std::string& name);

    // A big-endian count and that many big-endian length-prefixed texts, from the file
    // (looked up as loadFileFromRes does) or from a buffer. The count is bounded by the
    // bytes that follow it. false when there is no file; out is emptied first.
    bool loadStringData(tagSTRINGDATA* out, const std::string& name, const std::string& folder);
    static bool loadStringData(tagSTRINGDATA* out, const unsigned char* data, int size);
    static void freeStringData(tagSTRINGDATA* data);

private:
    RXFile();
};
