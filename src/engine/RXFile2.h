#pragma once
#include <string>

#include "engine/RXFileBase.h"

// A second file reader with cursors of its own, so the save-file code never disturbs a
// parse that runs through RXFile. No text or JSON functions.
class RXFile2 : public RXFileBase {
public:
    static constexpr int kApplicationDataCap = 1500;

    static RXFile2* Instance();

    // downloadFolder + name into a new buffer of kApplicationDataCap bytes (a longer file is
    // cut there); dataSize becomes the byte count.
    unsigned char* readApplicationData(const std::string& name);

private:
    RXFile2();
};
