#pragma once
#include <string>
#include <utility>
#include <vector>

// Writes a zip archive with minizip's writer: each entry is stored under its name exactly as
// given (folders included, "a/b/c.dat"), deflated. The archive is written to a temporary file
// beside path and renamed over it once complete. Used by the build to pack the sample content
// and by tests to make archives, well-formed or not.
namespace gameserver {

struct ZipEntry {
    std::string name;
    std::string bytes;
};

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string* error);

}  // namespace gameserver
