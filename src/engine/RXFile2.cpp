/*
 * Keeps a second process-wide reader whose application files are cut at 1500 bytes.
 */
#include "engine/RXFile2.h"

RXFile2::RXFile2() { initDownloadFolder(); }

RXFile2* RXFile2::Instance() {
    static RXFile2 instance;
    return &instance;
}

unsigned char* RXFile2::readApplicationData(const std::string& name) {
    return readApplicationDataCapped(name, kApplicationDataCap);
}
